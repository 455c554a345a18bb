// The nine request lists against their OIDs in order, the global bindings and the sysObjectID test.
#include "core/request_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/snmp_library.h"

namespace {

// Compares what BuildRequestList, RequestListSize and RequestListOid give for a tag with a
// hand-written table of OIDs, so a changed, missing or reordered entry in a request list shows up
// here. The suite starts the SNMP library and sets up the global bindings once, and the tests rely
// on that: the two discovery lists begin with a copy of a parsed global binding. The last tests
// check those globals themselves and the numeric test that decides whether a sysObjectID belongs
// to enterprise 935 or 13409.
class RequestListsTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The library is started first because
    // InitGlobalBindings leaves the global OIDs in parsed form.
    static void SetUpTestSuite() {
        StartSnmpLibrary("Ravelund");
        ASSERT_TRUE(InitGlobalBindings());
    }
};

const std::string U = ".1.3.6.1.4.1.935.1.1.1.";
const std::string E = ".1.3.6.1.4.1.13409.1.";
const std::string kObjectId = ".1.3.6.1.2.1.1.2.0", kUpTime = ".1.3.6.1.2.1.1.3.0",
                  kContact = ".1.3.6.1.2.1.1.4.0", kName = ".1.3.6.1.2.1.1.5.0",
                  kLocation = ".1.3.6.1.2.1.1.6.0", kManufacturer = ".1.3.6.1.2.1.33.1.1.1.0",
                  kInputFreq = ".1.3.6.1.2.1.33.1.9.2.0";

struct ListCase {
    int tag;
    std::vector<std::string> oids;
};

// clang-format off
const std::vector<ListCase>& Cases() {
    // Tag 20 is kObjectId followed by the first 20 OIDs of tag 1, so a change to that shared part
    // touches both entries.
    static const std::vector<ListCase> cases = {
        {1022, {kObjectId}},
        {1023, {U + "3.1.1.0"}},
        {101,
         {kUpTime, kContact, kName, kLocation, U + "1.1.1.0", U + "2.1.1.0", U + "4.1.1.0", U + "2.1.2.0",
          U + "5.2.1.0"}},
        {1,
         {kUpTime, kContact, kName, kLocation, U + "1.1.1.0", U + "3.2.1.0", U + "4.2.1.0", U + "4.2.3.0",
          U + "2.2.3.0", U + "3.2.4.0", U + "2.1.1.0", U + "4.1.1.0", U + "2.2.2.0", U + "2.2.1.0",
          U + "5.2.1.0", U + "1.2.1.0", U + "7.2.3.0", U + "5.2.10.0", U + "5.2.11.0", U + "7.2.1.0",
          U + "2.2.6.0", kInputFreq, kManufacturer}},
        {100,
         {U + "8.1.2.0", U + "8.1.5.0", U + "8.2.1.0", U + "8.2.2.0", U + "8.2.3.0", U + "8.2.4.0",
          U + "8.3.1.0", U + "8.3.2.0", U + "8.3.3.0", U + "8.3.4.0", U + "8.3.5.0", U + "8.3.6.0",
          U + "8.3.7.0", U + "8.4.1.0", U + "8.4.2.0", U + "8.4.3.0", U + "8.4.4.0", U + "8.6.1.0",
          U + "8.6.2.0", U + "8.6.3.0", U + "8.6.4.0", U + "8.6.5.0", U + "5.2.10.0", U + "5.2.11.0",
          U + "7.2.1.0", U + "7.2.3.0", U + "1.2.1.0", kUpTime, kContact, kName, kLocation, U + "1.1.1.0",
          U + "8.1.3.0", U + "8.1.4.0", U + "8.1.1.0", U + "2.1.1.0", U + "4.1.1.0", kManufacturer}},
        {1021,
         {kUpTime, kContact, kName, kLocation, E + "1.1.0", E + "1.2.0", E + "2.2.0", E + "2.3.0", E + "2.4.0",
          E + "2.5.0"}},
        {1025, {E + "1.8.0", E + "1.9.0", E + "1.10.0", E + "2.1.0"}},
        {20,
         {kObjectId, kUpTime, kContact, kName, kLocation, U + "1.1.1.0", U + "3.2.1.0", U + "4.2.1.0",
          U + "4.2.3.0", U + "2.2.3.0", U + "3.2.4.0", U + "2.1.1.0", U + "4.1.1.0", U + "2.2.2.0",
          U + "2.2.1.0", U + "5.2.1.0", U + "1.2.1.0", U + "7.2.3.0", U + "5.2.10.0", U + "5.2.11.0",
          U + "7.2.1.0"}},
        {1020, {kObjectId, kUpTime, kContact, kName, kLocation, E + "1.1.0", E + "1.2.0", E + "2.1.0"}},
    };
    return cases;
}
// clang-format on

size_t SubIdCount(const std::string& text) {
    // The texts start with a dot, so dots and sub-identifiers are equal in number:
    // .1.3.6.1.2.1.1.2.0 gives 9.
    size_t n = 0;
    for (char c : text) n += c == '.';
    return n;
}

TEST_F(RequestListsTest, EveryListSendsItsOidsInOrderWithItsTag) {
    std::vector<size_t> counts;
    for (const ListCase& c : Cases()) {
        SCOPED_TRACE("tag " + std::to_string(c.tag));
        COIDMib list;
        ASSERT_TRUE(BuildRequestList(c.tag, list));
        counts.push_back(list.GetCount());
        // Stops at a wrong length, because the loop below uses the same i for the list and the
        // table.
        ASSERT_EQ(list.GetCount(), c.oids.size());
        EXPECT_EQ(RequestListSize(c.tag), c.oids.size());
        ASSERT_TRUE(list.ParseAll());
        EXPECT_EQ(list.m_bParsed, 1);
        for (size_t i = 0; i < c.oids.size(); ++i) {
            const CAOIDStruct& b = *list.GetAt(i);
            EXPECT_EQ(b.m_strOid, c.oids[i]) << "position " << i;
            EXPECT_STREQ(RequestListOid(c.tag, i), c.oids[i].c_str());
            EXPECT_EQ(b.m_nTag, c.tag) << "position " << i;
            EXPECT_EQ(b.m_dwIP, 0u);
            EXPECT_EQ(b.m_byType, 0);
            ASSERT_EQ(static_cast<size_t>(b.m_nOidLen), SubIdCount(c.oids[i]));
            CString back;
            // Turns the sub-identifiers back into text, which catches a number parsed wrongly even
            // where the length fits.
            CAOIDStruct::OidToString(b.m_oid, back);
            EXPECT_EQ(back, c.oids[i]);
        }
    }
    // The counts are written out by hand, so an entry dropped from both the table and the list is
    // still noticed.
    EXPECT_EQ(counts, (std::vector<size_t>{1, 1, 9, 23, 38, 10, 4, 21, 8}));
}

TEST_F(RequestListsTest, UnknownTagBuildsNothing) {
    // Several of these lie next to real tags, such as 21 beside 20 and 1024 between 1023 and 1025,
    // so a range test in place of an exact match would fail.
    for (int tag : {0, 2, 21, 102, 1024, 1026, -1}) {
        COIDMib list;
        EXPECT_FALSE(BuildRequestList(tag, list)) << tag;
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_EQ(RequestListSize(tag), 0u);
        EXPECT_EQ(RequestListOid(tag, 0), nullptr);
    }
    // Tag 1022 has one OID, so index 1 is the first one past its end.
    EXPECT_EQ(RequestListOid(1022, 1), nullptr);
}

TEST_F(RequestListsTest, DiscoveryListsOpenWithTheParsedGlobalBinding) {
    for (int tag : {20, 1020}) {
        COIDMib list;
        ASSERT_TRUE(BuildRequestList(tag, list));
        const CAOIDStruct& head = *list.GetHead();
        EXPECT_EQ(head.m_strOid, kObjectId);
        EXPECT_EQ(head.m_nTag, tag);
        // Already parsed when copied: the sub-identifiers travel with the copy.
        ASSERT_EQ(head.m_nOidLen, 9);
        const oid objectId[] = {1, 3, 6, 1, 2, 1, 1, 2, 0};
        oid name[9];
        ASSERT_EQ(head.GetName(name, 9), 9u);
        EXPECT_EQ(snmp_oid_compare(name, 9, objectId, 9), 0);
    }
}

TEST_F(RequestListsTest, GlobalBindings) {
    struct {
        const CAOIDStruct& b;
        const char* text;
        int tag;
        int len;
    } rows[] = {
        {g_oidDiscover935, ".1.3.6.1.2.1.1.2.0", 20, 9},
        {g_oidDiscover13409, ".1.3.6.1.2.1.1.2.0", 1020, 9},
        {g_oidEnterprise935, ".1.3.6.1.4.1.935.0", 0, 8},
        {g_oidEnterprise13409, ".1.3.6.1.4.1.13409.0", 0, 8},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.b.m_strOid, r.text);
        EXPECT_EQ(r.b.m_nTag, r.tag);
        EXPECT_EQ(r.b.m_nOidLen, r.len);
    }
}

// The comparison is by number, not by text: 9350 begins with the characters 935, and 1340 is the
// start of 13409, yet both are refused. .1.3.6.1.4.1 has six sub-identifiers, too few to name an
// enterprise.
TEST_F(RequestListsTest, SysObjectIdTestLooksAtTheFirstSevenSubIds) {
    struct {
        const char* value;
        bool under;
    } cases[] = {
        {".1.3.6.1.4.1.935.10", true},
        {".1.3.6.1.4.1.935", true},
        {".1.3.6.1.4.1.935.1.1.1.2.3.4.5", true},
        {".1.3.6.1.4.1.13409.1.2", true},
        {".1.3.6.1.4.1.9.1", false},
        {".1.3.6.1.4.1.311.1.1", false},
        {".1.3.6.1.4.1.9350.1", false},
        {".1.3.6.1.4.1.1340.9", false},
        {".1.3.6.1.4.1", false},
        {".1.3.6.1.2.1.1.2.0", false},
        {".0.0", false},
    };
    for (const auto& c : cases) {
        oid value[MAX_OID_LEN];
        // read_objid takes the room in len and leaves the count there, so it is set afresh for
        // each value.
        size_t len = MAX_OID_LEN;
        ASSERT_TRUE(read_objid(c.value, value, &len)) << c.value;
        EXPECT_EQ(bool(IsEnterpriseSysObjectID(value, len)), c.under) << c.value;
    }
    EXPECT_FALSE(IsEnterpriseSysObjectID(nullptr, 0));
}

}  // namespace
