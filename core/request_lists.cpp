// The OID table, the nine request lists as rows of table indexes, and the global bindings.
#include "core/request_lists.h"

#include <algorithm>
#include <iterator>

namespace {

// U_a_b_c is .1.3.6.1.4.1.935.1.1.1.a.b.c.0 (the UPS subtree of enterprise 935), E_a_b is
// .1.3.6.1.4.1.13409.1.a.b.0; the system and UPS-MIB objects go by their MIB names.
// clang-format off
enum OidIndex {
    // Each enumerator is the index of its text in g_szOidTable, so both must list the OIDs in the
    // same order: U_1_1_1 is 7 here and entry 7 there. The static_assert below compares the
    // counts, not the order, so a new OID goes into the same place in both.
    sysObjectID, sysUpTime, sysContact, sysName, sysLocation,
    upsIdentManufacturer, upsConfigInputFreq,
    U_1_1_1, U_1_2_1,
    U_2_1_1, U_2_1_2, U_2_2_1, U_2_2_2, U_2_2_3, U_2_2_6,
    U_3_1_1, U_3_2_1, U_3_2_4,
    U_4_1_1, U_4_2_1, U_4_2_3,
    U_5_2_1, U_5_2_10, U_5_2_11,
    U_7_2_1, U_7_2_3,
    U_8_1_1, U_8_1_2, U_8_1_3, U_8_1_4, U_8_1_5,
    U_8_2_1, U_8_2_2, U_8_2_3, U_8_2_4,
    U_8_3_1, U_8_3_2, U_8_3_3, U_8_3_4, U_8_3_5, U_8_3_6, U_8_3_7,
    U_8_4_1, U_8_4_2, U_8_4_3, U_8_4_4,
    U_8_6_1, U_8_6_2, U_8_6_3, U_8_6_4, U_8_6_5,
    E_1_1, E_1_2, E_1_8, E_1_9, E_1_10,
    E_2_1, E_2_2, E_2_3, E_2_4, E_2_5,
    // Stays last: its value is the number of enumerators before it, now 61.
    OID_COUNT
};
// clang-format on

}  // namespace

// clang-format off
const char* const g_szOidTable[] = {
    ".1.3.6.1.2.1.1.2.0",  // sysObjectID.0
    ".1.3.6.1.2.1.1.3.0",  // sysUpTime.0
    ".1.3.6.1.2.1.1.4.0",  // sysContact.0
    ".1.3.6.1.2.1.1.5.0",  // sysName.0
    ".1.3.6.1.2.1.1.6.0",  // sysLocation.0
    ".1.3.6.1.2.1.33.1.1.1.0",  // upsIdentManufacturer.0
    ".1.3.6.1.2.1.33.1.9.2.0",  // upsConfigInputFreq.0
    ".1.3.6.1.4.1.935.1.1.1.1.1.1.0",
    ".1.3.6.1.4.1.935.1.1.1.1.2.1.0",
    ".1.3.6.1.4.1.935.1.1.1.2.1.1.0",
    ".1.3.6.1.4.1.935.1.1.1.2.1.2.0",
    ".1.3.6.1.4.1.935.1.1.1.2.2.1.0",
    ".1.3.6.1.4.1.935.1.1.1.2.2.2.0",
    ".1.3.6.1.4.1.935.1.1.1.2.2.3.0",
    ".1.3.6.1.4.1.935.1.1.1.2.2.6.0",
    ".1.3.6.1.4.1.935.1.1.1.3.1.1.0",
    ".1.3.6.1.4.1.935.1.1.1.3.2.1.0",
    ".1.3.6.1.4.1.935.1.1.1.3.2.4.0",
    ".1.3.6.1.4.1.935.1.1.1.4.1.1.0",
    ".1.3.6.1.4.1.935.1.1.1.4.2.1.0",
    ".1.3.6.1.4.1.935.1.1.1.4.2.3.0",
    ".1.3.6.1.4.1.935.1.1.1.5.2.1.0",
    ".1.3.6.1.4.1.935.1.1.1.5.2.10.0",
    ".1.3.6.1.4.1.935.1.1.1.5.2.11.0",
    ".1.3.6.1.4.1.935.1.1.1.7.2.1.0",
    ".1.3.6.1.4.1.935.1.1.1.7.2.3.0",
    ".1.3.6.1.4.1.935.1.1.1.8.1.1.0",
    ".1.3.6.1.4.1.935.1.1.1.8.1.2.0",
    ".1.3.6.1.4.1.935.1.1.1.8.1.3.0",
    ".1.3.6.1.4.1.935.1.1.1.8.1.4.0",
    ".1.3.6.1.4.1.935.1.1.1.8.1.5.0",
    ".1.3.6.1.4.1.935.1.1.1.8.2.1.0",
    ".1.3.6.1.4.1.935.1.1.1.8.2.2.0",
    ".1.3.6.1.4.1.935.1.1.1.8.2.3.0",
    ".1.3.6.1.4.1.935.1.1.1.8.2.4.0",
    ".1.3.6.1.4.1.935.1.1.1.8.3.1.0",
    ".1.3.6.1.4.1.935.1.1.1.8.3.2.0",
    ".1.3.6.1.4.1.935.1.1.1.8.3.3.0",
    ".1.3.6.1.4.1.935.1.1.1.8.3.4.0",
    ".1.3.6.1.4.1.935.1.1.1.8.3.5.0",
    ".1.3.6.1.4.1.935.1.1.1.8.3.6.0",
    ".1.3.6.1.4.1.935.1.1.1.8.3.7.0",
    ".1.3.6.1.4.1.935.1.1.1.8.4.1.0",
    ".1.3.6.1.4.1.935.1.1.1.8.4.2.0",
    ".1.3.6.1.4.1.935.1.1.1.8.4.3.0",
    ".1.3.6.1.4.1.935.1.1.1.8.4.4.0",
    ".1.3.6.1.4.1.935.1.1.1.8.6.1.0",
    ".1.3.6.1.4.1.935.1.1.1.8.6.2.0",
    ".1.3.6.1.4.1.935.1.1.1.8.6.3.0",
    ".1.3.6.1.4.1.935.1.1.1.8.6.4.0",
    ".1.3.6.1.4.1.935.1.1.1.8.6.5.0",
    ".1.3.6.1.4.1.13409.1.1.1.0",
    ".1.3.6.1.4.1.13409.1.1.2.0",
    ".1.3.6.1.4.1.13409.1.1.8.0",
    ".1.3.6.1.4.1.13409.1.1.9.0",
    ".1.3.6.1.4.1.13409.1.1.10.0",
    ".1.3.6.1.4.1.13409.1.2.1.0",
    ".1.3.6.1.4.1.13409.1.2.2.0",
    ".1.3.6.1.4.1.13409.1.2.3.0",
    ".1.3.6.1.4.1.13409.1.2.4.0",
    ".1.3.6.1.4.1.13409.1.2.5.0",
};
// clang-format on
const size_t g_nOidTableSize = std::size(g_szOidTable);
static_assert(std::size(g_szOidTable) == OID_COUNT, "one text per OidIndex");

namespace {

// One binding is enough, since ParseStatus takes the identify answer from the first binding of the
// reply.
const OidIndex kIdentify[] = {sysObjectID};

// A value of 3 here makes ParseStatus mark the device as three-phase.
const OidIndex kPhases[] = {U_3_1_1};

// The order is a contract with the table for the same tag in reply_mapping.cpp, which goes by
// position alone. U_2_1_2 stands at position 7 and row 7 there stores it; moving one without the
// other puts values into the wrong fields. The same holds for the status, readings and discovery
// lists below.
const OidIndex kStatusReduced[] = {
    sysUpTime, sysContact, sysName, sysLocation, U_1_1_1, U_2_1_1, U_4_1_1, U_2_1_2, U_5_2_1,
};

// clang-format off
const OidIndex kStatus[] = {
    sysUpTime, sysContact, sysName, sysLocation, U_1_1_1, U_3_2_1, U_4_2_1, U_4_2_3,
    U_2_2_3, U_3_2_4, U_2_1_1, U_4_1_1, U_2_2_2, U_2_2_1, U_5_2_1, U_1_2_1,
    U_7_2_3, U_5_2_10, U_5_2_11, U_7_2_1, U_2_2_6, upsConfigInputFreq, upsIdentManufacturer,
};
// clang-format on

// clang-format off
const OidIndex kStatus3Phase[] = {
    U_8_1_2, U_8_1_5, U_8_2_1, U_8_2_2, U_8_2_3, U_8_2_4, U_8_3_1, U_8_3_2,
    U_8_3_3, U_8_3_4, U_8_3_5, U_8_3_6, U_8_3_7, U_8_4_1, U_8_4_2, U_8_4_3,
    U_8_4_4, U_8_6_1, U_8_6_2, U_8_6_3, U_8_6_4, U_8_6_5, U_5_2_10, U_5_2_11,
    U_7_2_1, U_7_2_3, U_1_2_1, sysUpTime, sysContact, sysName, sysLocation, U_1_1_1,
    U_8_1_3, U_8_1_4, U_8_1_1, U_2_1_1, U_4_1_1, upsIdentManufacturer,
};
// clang-format on

const OidIndex kStatus13409[] = {
    sysUpTime, sysContact, sysName, sysLocation, E_1_1, E_1_2, E_2_2, E_2_3, E_2_4, E_2_5,
};

const OidIndex kReadings13409[] = {E_1_8, E_1_9, E_1_10, E_2_1};

// Behind the list's global sysObjectID.0 binding.
// clang-format off
const OidIndex kDiscover935[] = {
    sysUpTime, sysContact, sysName, sysLocation, U_1_1_1, U_3_2_1, U_4_2_1, U_4_2_3,
    U_2_2_3, U_3_2_4, U_2_1_1, U_4_1_1, U_2_2_2, U_2_2_1, U_5_2_1, U_1_2_1,
    U_7_2_3, U_5_2_10, U_5_2_11, U_7_2_1,
};
// clang-format on

const OidIndex kDiscover13409[] = {
    sysUpTime, sysContact, sysName, sysLocation, E_1_1, E_1_2, E_2_1,
};

struct RequestList {
    int nTag;
    const CAOIDStruct* pHead;  // global binding that opens a discovery list
    const OidIndex* pOids;
    size_t nOids;
};

// N comes from the array argument, so the stored length follows the list when OIDs are added. The
// array and the head are kept as pointers and have to outlive the table.
template <size_t N>
constexpr RequestList Row(int tag, const CAOIDStruct* head, const OidIndex (&oids)[N]) {
    return {tag, head, oids, N};
}

// Holds the addresses of the two discovery heads, not their contents. They are read when a list is
// built, so building a discovery list needs InitGlobalBindings to have run before.
const RequestList kLists[] = {
    Row(SNMPTAG_IDENTIFY, nullptr, kIdentify),
    Row(SNMPTAG_PHASES, nullptr, kPhases),
    Row(SNMPTAG_STATUS_REDUCED, nullptr, kStatusReduced),
    Row(SNMPTAG_STATUS, nullptr, kStatus),
    Row(SNMPTAG_STATUS_3PHASE, nullptr, kStatus3Phase),
    Row(SNMPTAG_STATUS_13409, nullptr, kStatus13409),
    Row(SNMPTAG_READINGS_13409, nullptr, kReadings13409),
    Row(SNMPTAG_DISCOVER_935, &g_oidDiscover935, kDiscover935),
    Row(SNMPTAG_DISCOVER_13409, &g_oidDiscover13409, kDiscover13409),
};

const RequestList* FindList(int nTag) {
    for (const RequestList& l : kLists)
        if (l.nTag == nTag) return &l;
    return nullptr;
}

}  // namespace

CAOIDStruct g_oidDiscover935;
CAOIDStruct g_oidDiscover13409;
CAOIDStruct g_oidEnterprise935;
CAOIDStruct g_oidEnterprise13409;

BOOL InitGlobalBindings() {
    struct Global {
        CAOIDStruct* p;
        const char* text;
        int tag;
    };
    // The enterprise prefixes end in an extra 0, which IsUnderEnterprise leaves out of its
    // comparison. They carry tag 0 because they head no request list.
    const Global globals[] = {
        {&g_oidDiscover935, ".1.3.6.1.2.1.1.2.0", SNMPTAG_DISCOVER_935},
        {&g_oidDiscover13409, ".1.3.6.1.2.1.1.2.0", SNMPTAG_DISCOVER_13409},
        {&g_oidEnterprise935, ".1.3.6.1.4.1.935.0", 0},
        {&g_oidEnterprise13409, ".1.3.6.1.4.1.13409.0", 0},
    };
    BOOL ok = TRUE;
    // A binding that does not parse turns the result to FALSE, but the rest are still set. Each is
    // reset first, so nothing of an earlier call remains.
    for (const Global& g : globals) {
        *g.p = CAOIDStruct();
        g.p->SetOid(g.text);
        g.p->m_nTag = g.tag;
        if (!g.p->ParseOid()) ok = FALSE;
    }
    return ok;
}

BOOL BuildRequestList(int nTag, COIDMib& list) {
    const RequestList* l = FindList(nTag);
    // An unknown tag leaves list as it was.
    if (!l) return FALSE;
    if (l->pHead) list.AddCopy(*l->pHead);
    // One template serves all rows: AddCopy stores a copy, so the next SetOid does not touch the
    // bindings already added.
    CAOIDStruct tmpl;
    tmpl.m_nTag = nTag;
    for (size_t i = 0; i < l->nOids; ++i) {
        tmpl.SetOid(g_szOidTable[l->pOids[i]]);
        list.AddCopy(tmpl);
    }
    return TRUE;
}

// Counts the head too: tag 20 gives 20 + 1 = 21, tag 1020 gives 7 + 1 = 8, and tag 1, without a
// head, gives 23.
size_t RequestListSize(int nTag) {
    const RequestList* l = FindList(nTag);
    return l ? l->nOids + (l->pHead ? 1 : 0) : 0;
}

const char* RequestListOid(int nTag, size_t i) {
    const RequestList* l = FindList(nTag);
    if (!l || i >= RequestListSize(nTag)) return nullptr;
    // With a head, position 0 is sysObjectID.0 and the rest shift by one: for tag 20, i = 1
    // becomes row 0, sysUpTime.0. The text comes from the table, so this works before the globals
    // are set.
    if (l->pHead) {
        if (i == 0) return g_szOidTable[sysObjectID];
        --i;
    }
    return g_szOidTable[l->pOids[i]];
}

BOOL IsUnderEnterprise(const oid* pValue, size_t nLen, const CAOIDStruct& prefix) {
    // A prefix of length 0 gives n = 0, and the n > 0 test below then answers FALSE; comparing
    // zero sub-identifiers would match any value.
    const size_t n = prefix.m_nOidLen > 0 ? static_cast<size_t>(prefix.m_nOidLen) - 1 : 0;
    oid name[OIDSTRUCT_MAX_SUBIDS];
    // The length test comes before the comparison because that reads n entries of pValue. Numbers
    // are compared, not text: .1.3.6.1.4.1.935.10 matches the 935 prefix in its first 7, while
    // .1.3.6.1.4.1.9350 differs at the seventh.
    return n > 0 && nLen >= n && prefix.GetName(name, n) == n && snmp_oid_compare(pValue, n, name, n) == 0;
}

BOOL IsEnterpriseSysObjectID(const oid* pValue, size_t nLen) {
    return IsUnderEnterprise(pValue, nLen, g_oidEnterprise935) ||
           IsUnderEnterprise(pValue, nLen, g_oidEnterprise13409);
}
