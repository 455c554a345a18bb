// Request tags, the OID table and the request lists built from it, the four global bindings of
// discovery and of the sysObjectID test, and that test.
#pragma once

#include "core/oid_struct.h"

// Sent as the request id of every GET; a reply carries it back and is dispatched by it.
enum SnmpRequestTag {
    SNMPTAG_NONE = 0,
    SNMPTAG_STATUS = 1,
    SNMPTAG_DISCOVER_935 = 20,
    SNMPTAG_STATUS_3PHASE = 100,
    SNMPTAG_STATUS_REDUCED = 101,
    SNMPTAG_DISCOVER_13409 = 1020,
    SNMPTAG_STATUS_13409 = 1021,
    SNMPTAG_IDENTIFY = 1022,
    SNMPTAG_PHASES = 1023,
    SNMPTAG_READINGS_13409 = 1025,
};

// Numeric OID texts the request lists are built from, indexed by OidIndex.
extern const char* const g_szOidTable[];
extern const size_t g_nOidTableSize;

// sysObjectID.0 with tag 20 and tag 1020 (heads of the discovery lists; the first also names a
// sysObjectID.0 binding in replies) and the two enterprise prefixes of the sysObjectID test.
// Written once by InitGlobalBindings after the SNMP library has started; read-only afterwards.
extern CAOIDStruct g_oidDiscover935;
extern CAOIDStruct g_oidDiscover13409;
extern CAOIDStruct g_oidEnterprise935;
extern CAOIDStruct g_oidEnterprise13409;

// Sets and parses the four global bindings, in the order above. The SNMP library must be started.
BOOL InitGlobalBindings();

// Appends the request list of tag to list: every binding carries the tag, in the list's OID order; a
// discovery list starts with a copy of its global binding. FALSE for a number that is no list's tag.
// The bindings are not parsed (COIDMib::ParseAll does that when the list is sent).
BOOL BuildRequestList(int nTag, COIDMib& list);

// Number of OIDs of the list of tag (0 for an unknown tag), and the OID text at position i.
size_t RequestListSize(int nTag);
const char* RequestListOid(int nTag, size_t i);

// True when a sysObjectID value lies under the enterprise of prefix (one of the g_oidEnterprise
// bindings): its first n sub-identifiers compare equal with the prefix's first n, n being the prefix
// length less its trailing 0 (7). A value shorter than n lies under none.
BOOL IsUnderEnterprise(const oid* pValue, size_t nLen, const CAOIDStruct& prefix);
// The same for enterprise 935 or 13409.
BOOL IsEnterpriseSysObjectID(const oid* pValue, size_t nLen);
