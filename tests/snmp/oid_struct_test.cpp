// Variable bindings: copies, parsing, OID text, and values as the SNMP library hands them over,
// including the limits of the 100-byte value area and of 128 sub-identifiers.
#include "core/oid_struct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/snmp_library.h"
#include "platform/text.h"

namespace {

// These tests drive one variable binding through its whole life: OID text is parsed into
// sub-identifiers, a received name and value are stored, and the stored bytes are read back as
// integer, text or OID. Received values are real library variables, wrapped so that they are freed
// at the end of their scope. The helpers look at the raw value area, because bytes left over from
// an earlier value would otherwise go unnoticed. List tests add that copies are independent of
// their source.
class OidStructTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartSnmpLibrary("Ravelund"); }

    // A received variable as the library builds it.
    struct Var {
        // Must be null before the add call: the library then starts a new one-element list, which
        // the destructor frees.
        netsnmp_variable_list* v = nullptr;
        Var(u_char type, const void* value, size_t len) {
            const oid name[] = {1, 3, 6, 1, 2, 1, 1, 5, 0};
            v = snmp_varlist_add_variable(&v, name, 9, type, value, len);
        }
        ~Var() { snmp_free_varbind(v); }
    };

    // Checks from an offset to the end of the area, so a test can pass the length of the value it
    // stored and prove that nothing was written behind it.
    static bool AreaIsZero(const CAOIDStruct& b, size_t from = 0) {
        for (size_t i = from; i < sizeof(b.m_value); ++i)
            if (b.m_value[i]) return false;
        return true;
    }
};

TEST_F(OidStructTest, ConstructionDefaults) {
    CAOIDStruct b;
    EXPECT_EQ(b.m_strOid, "");
    EXPECT_EQ(b.m_nTag, 0);
    EXPECT_EQ(b.m_dwIP, 0u);
    EXPECT_EQ(b.m_byType, 0);
    // An unparsed binding holds the full capacity here, not zero; a successful parse replaces it
    // with the real count.
    EXPECT_EQ(b.m_nOidLen, 128);
    EXPECT_TRUE(AreaIsZero(b));
    for (oid s : b.m_oid) EXPECT_EQ(s, 0u);
}

TEST_F(OidStructTest, ParsedCopyKeepsSubIdsAndParsesAgainInTheRoomItHas) {
    CAOIDStruct t;
    t.SetOid(".1.3.6.1.4.1.935.1.1.1.8.6.5.0");
    t.m_nTag = 100;
    ASSERT_TRUE(t.ParseOid());
    ASSERT_EQ(t.m_nOidLen, 14);

    COIDMib list;
    ASSERT_TRUE(list.AddCopy(t));
    CAOIDStruct& c = *list.GetHead();
    EXPECT_NE(&c, &t);
    EXPECT_EQ(c.m_nOidLen, 14);
    EXPECT_TRUE(std::equal(c.m_oid, c.m_oid + 14, t.m_oid));
    // The second parse starts with a length of 14 instead of 128, and the text has exactly 14
    // sub-identifiers, so it still fits.
    EXPECT_TRUE(list.ParseAll());
    EXPECT_EQ(c.m_nOidLen, 14);
    EXPECT_EQ(c.m_nTag, 100);
}

TEST_F(OidStructTest, AssignmentCopiesOnlyTheValidSubIds) {
    CAOIDStruct src;
    src.SetOid(".1.3.6");
    ASSERT_TRUE(src.ParseOid());
    src.m_byType = ASN_INTEGER;
    // The last byte of the area: a copy that stopped at a terminator or at the first zero byte
    // would miss it.
    src.m_value[99] = 7;
    src.m_dwIP = 0x0100007F;

    CAOIDStruct dst;
    // Each slot gets a recognisable value, so slots past the three copied ones must still read
    // 1003 to 1127 after the assignment.
    for (int i = 0; i < 128; ++i) dst.m_oid[i] = 1000 + i;
    dst = src;
    EXPECT_EQ(dst.m_strOid, ".1.3.6");
    EXPECT_EQ(dst.m_nOidLen, 3);
    EXPECT_EQ(dst.m_oid[2], 6u);
    EXPECT_EQ(dst.m_oid[3], 1003u);
    EXPECT_EQ(dst.m_oid[127], 1127u);
    EXPECT_EQ(dst.m_value[99], 7);
    EXPECT_EQ(dst.m_byType, ASN_INTEGER);
    EXPECT_EQ(dst.m_dwIP, 0x0100007Fu);
}

TEST_F(OidStructTest, ParseAllStopsAtTheFirstBadText) {
    COIDMib list;
    CAOIDStruct t;
    for (const char* text : {".1.3.6.1.2.1.1.3.0", ".1.3.x.1", ".1.3.6.1.2.1.1.5.0"}) {
        t.SetOid(text);
        list.AddCopy(t);
    }
    EXPECT_FALSE(list.ParseAll());
    EXPECT_EQ(list.m_bParsed, 0);
    EXPECT_EQ(list.GetAt(0)->m_nOidLen, 9);
    // Both entries show 128 for different reasons: the parse of the second failed, and the third,
    // though valid, was not reached.
    EXPECT_EQ(list.GetAt(1)->m_nOidLen, 128);
    EXPECT_EQ(list.GetAt(2)->m_nOidLen, 128);
}

TEST_F(OidStructTest, ParseRefusesMoreThan128SubIds) {
    std::string text;
    // 129 sub-identifiers, one too many. Dropping the first two characters below leaves 128, the
    // largest OID that parses, and the same object can be used again because the failure left its
    // length at 128.
    for (int i = 0; i < 129; ++i) text += ".1";
    CAOIDStruct b;
    b.SetOid(text);
    EXPECT_FALSE(b.ParseOid());
    EXPECT_EQ(b.m_nOidLen, 128);
    b.SetOid(text.substr(2));
    EXPECT_TRUE(b.ParseOid());
    EXPECT_EQ(b.m_nOidLen, 128);
}

TEST_F(OidStructTest, OidToString) {
    struct {
        std::vector<oid> ids;
        const char* text;
    } cases[] = {
        {{1, 3, 6, 1, 2, 1, 1, 3, 0}, ".1.3.6.1.2.1.1.3.0"},
        {{1, 3, 6, 1, 4, 1, 935, 0, 5, 0}, ".1.3.6.1.4.1.935.0"},  // the first 0 ends the text
        {{0}, ".0"},
        {{4294967295UL, 0}, ".4294967295.0"},
    };
    for (const auto& c : cases) {
        // Zero-filled because this overload gets no length: it writes sub-identifiers up to and
        // including the first 0 after the start, so {0} gives ".0".
        oid ids[128] = {};
        std::copy(c.ids.begin(), c.ids.end(), ids);
        // The text is appended, so the "x" must survive in front.
        CString s = "x";
        CAOIDStruct::OidToString(ids, s);
        EXPECT_EQ(s, std::string("x") + c.text);
    }
    // With no 0 in the array, only the limit of 128 can end the loop.
    oid ones[128];
    std::fill(std::begin(ones), std::end(ones), 1);
    CString s;
    CAOIDStruct::OidToString(ones, s);
    EXPECT_EQ(s.size(), 256u);  // 128 times ".1", nothing read past the array

    // With an explicit length a 0 is an ordinary sub-identifier, so the 5 behind it is kept,
    // unlike in the table above.
    const oid name[] = {1, 3, 6, 1, 4, 1, 935, 0, 5};
    CString exact;
    CAOIDStruct::OidToString(name, 9, exact);
    EXPECT_EQ(exact, ".1.3.6.1.4.1.935.0.5");
}

TEST_F(OidStructTest, ReceivedNameIsCutTo128SubIds) {
    oid name[200];
    // Values start at 1, so none is 0 and each tells its position: the last one kept, at index
    // 127, is 128.
    for (int i = 0; i < 200; ++i) name[i] = i + 1;
    CAOIDStruct b;
    b.SetName(name, 200);
    EXPECT_EQ(b.m_nOidLen, 128);
    EXPECT_EQ(b.m_oid[127], 128u);
    EXPECT_EQ(b.m_strOid.rfind(".128"), b.m_strOid.size() - 4);

    // A shorter name on the same object must replace the old text and length, not add to them.
    b.SetName(name, 3);
    EXPECT_EQ(b.m_strOid, ".1.2.3");
    EXPECT_EQ(b.m_nOidLen, 3);
}

TEST_F(OidStructTest, IntegerTypesAreSignedLittleEndianWords) {
    struct {
        u_char type;
        long value;
        LONG expect;
    } cases[] = {
        {ASN_INTEGER, -1, -1},
        {ASN_INTEGER, 2147483647L, 2147483647},
        {ASN_INTEGER, 0x01020304, 0x01020304},
        {ASN_TIMETICKS, 123456, 123456},
    };
    for (const auto& c : cases) {
        // The library takes the value as a long, but only four bytes may reach the area: even for
        // -1, bytes 4 to 99 stay zero.
        Var v(c.type, &c.value, sizeof(c.value));
        CAOIDStruct b;
        b.SetValue(*v.v);
        EXPECT_EQ(b.m_byType, c.type);
        EXPECT_EQ(b.GetInteger(), c.expect);
        EXPECT_TRUE(AreaIsZero(b, 4));
    }
    long v = 0x01020304;
    Var var(ASN_INTEGER, &v, sizeof(v));
    CAOIDStruct b;
    b.SetValue(*var.v);
    EXPECT_EQ(b.m_value[0], 0x04);
    EXPECT_EQ(b.m_value[3], 0x01);
}

TEST_F(OidStructTest, TextFitsOrIsCutAndStaysTerminated) {
    // The lengths surround the limit: 99 bytes fit with their terminator, while 100 already loses
    // its last byte.
    for (size_t len : {0, 1, 98, 99, 100, 101, 300, 1000}) {
        SCOPED_TRACE(len);
        std::string text(len, 'A');
        // Cycling letters make a shifted or repeated copy visible, which a run of one letter would
        // hide.
        for (size_t i = 0; i < len; ++i) text[i] = static_cast<char>('A' + i % 26);
        Var v(ASN_OCTET_STR, text.data(), len);
        CAOIDStruct b;
        b.SetValue(*v.v);
        EXPECT_EQ(b.m_byType, ASN_OCTET_STR);
        EXPECT_EQ(b.GetText(), text.substr(0, std::min<size_t>(len, 99)));
        EXPECT_EQ(b.m_value[99], 0);
    }
}

TEST_F(OidStructTest, CutTextNeverEndsInsideADoubleByteCharacter) {
    // The code page is shared by the whole process, so it is saved here and put back at the end;
    // otherwise later tests would cut text by CP936 rules.
    const std::string before = text::AnsiCodePage();
    text::SetAnsiCodePage("CP936");
    for (size_t lead : {97, 98}) {
        SCOPED_TRACE(lead);
        // A two-byte character at lead, lead + 1: at 98 it would be split by a cut at 99 bytes.
        std::string s(lead, 'A');
        s += "\xB0\xA1";
        s += std::string(50, 'B');
        Var v(ASN_OCTET_STR, s.data(), s.size());
        CAOIDStruct b;
        b.SetValue(*v.v);
        // With lead 97 the character fills bytes 97 and 98 and is kept whole, giving 99 bytes.
        // With lead 98 its second byte would land on the terminator's place, so the whole
        // character goes and 98 bytes remain.
        EXPECT_EQ(b.GetText(), lead == 97 ? s.substr(0, 99) : s.substr(0, 98));
    }
    text::SetAnsiCodePage(before);
}

TEST_F(OidStructTest, ReaderStopsAtTheAreaEvenWithoutATerminator) {
    CAOIDStruct b;
    // Written directly into the area, since storing text through SetValue leaves byte 99 zero; the
    // reader must stop at 100 bytes by itself.
    std::memset(b.m_value, 'z', sizeof(b.m_value));
    EXPECT_EQ(b.GetText(), std::string(100, 'z'));
}

// clang-format off
TEST_F(OidStructTest, IpAddressBitStringAndObjectIdAreCopiedAsBytes) {
    const u_char ip[4] = {192, 0, 2, 7};
    Var vip(ASN_IPADDRESS, ip, 4);
    CAOIDStruct b;
    b.SetValue(*vip.v);
    EXPECT_EQ(b.m_byType, ASN_IPADDRESS);
    EXPECT_EQ(std::memcmp(b.m_value, ip, 4), 0);
    EXPECT_TRUE(AreaIsZero(b, 4));

    const u_char bits[3] = {0x05, 0xA0, 0x00};
    Var vbits(ASN_BIT_STR, bits, 3);
    CAOIDStruct bs;
    bs.SetValue(*vbits.v);
    EXPECT_EQ(bs.m_byType, ASN_BIT_STR);
    EXPECT_EQ(std::memcmp(bs.m_value, bits, 3), 0);
    EXPECT_TRUE(AreaIsZero(bs, 3));

    const oid id[] = {1, 3, 6, 1, 4, 1, 935, 10};
    // The length is in bytes, not sub-identifiers, as the library expects for OID values.
    Var vid(ASN_OBJECT_ID, id, sizeof(id));
    CAOIDStruct o;
    o.SetValue(*vid.v);
    EXPECT_EQ(o.m_byType, ASN_OBJECT_ID);
    // Each sub-identifier becomes a four-byte little-endian word whatever the size of oid: 935 is
    // 0x3A7, stored as A7 03 00 00.
    const BYTE expect[] = {1, 0, 0, 0, 3, 0, 0, 0, 6, 0, 0, 0, 1, 0, 0, 0,
                           4, 0, 0, 0, 1, 0, 0, 0, 0xA7, 3, 0, 0, 10, 0, 0, 0};
    EXPECT_EQ(std::memcmp(o.m_value, expect, sizeof(expect)), 0);
    oid back[8];
    ASSERT_EQ(o.GetOidValue(back, 8), 8u);
    EXPECT_EQ(snmp_oid_compare(back, 8, id, 8), 0);

    // 100 bytes hold 25 words: a longer OID value is cut there.
    oid longId[60];
    for (int i = 0; i < 60; ++i) longId[i] = i;
    Var vlong(ASN_OBJECT_ID, longId, sizeof(longId));
    CAOIDStruct l;
    l.SetValue(*vlong.v);
    // With room for 0 the call still returns the number of words stored, so the small buffer is
    // enough here. Word 24 starts at byte 96 and holds 24, the last value that fits.
    EXPECT_EQ(l.GetOidValue(back, 0), 25u);
    EXPECT_EQ(l.m_value[96], 24);
}
// clang-format on

TEST_F(OidStructTest, UncopiedTypesLeaveTheAreaZero) {
    const long n = 12345;
    const struct counter64 c64 = {1, 2};
    for (u_char type : {ASN_COUNTER, ASN_GAUGE, ASN_OPAQUE, ASN_NULL, ASN_COUNTER64, SNMP_NOSUCHOBJECT,
                        SNMP_NOSUCHINSTANCE, SNMP_ENDOFMIBVIEW}) {
        SCOPED_TRACE(int(type));
        // A 64-bit counter needs its two-part struct and a null value has no bytes; the others get
        // a nonzero number, so an accidental copy would show.
        const void* value = type == ASN_COUNTER64 ? static_cast<const void*>(&c64) : &n;
        const size_t len = type == ASN_COUNTER64 ? sizeof(c64) : type == ASN_NULL ? 0 : sizeof(n);
        Var v(type, type == ASN_NULL ? nullptr : value, len);
        CAOIDStruct b;
        // Filled with junk first, so the test proves that SetValue clears the area even for types
        // it doesn't copy; a new binding would be zero anyway.
        std::memset(b.m_value, 0xEE, sizeof(b.m_value));
        b.SetValue(*v.v);
        EXPECT_EQ(b.m_byType, type);
        EXPECT_TRUE(AreaIsZero(b));
        EXPECT_EQ(b.GetInteger(), 0);
        EXPECT_EQ(b.GetText(), "");
    }
}

TEST_F(OidStructTest, ListOwnsCopiesAndFreesThemWhenEmptied) {
    COIDMib list;
    CAOIDStruct t;
    for (int i = 0; i < 25; ++i) {
        t.m_nTag = i;
        list.AddCopy(t);
    }
    // Changing the source after the adds must not reach the list, which still yields 0 to 24 in
    // the order of insertion.
    t.m_nTag = 99;
    int expect = 0;
    for (CAOIDStruct* p : list) EXPECT_EQ(p->m_nTag, expect++);
    EXPECT_EQ(list.GetCount(), 25u);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
