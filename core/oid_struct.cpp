// Variable bindings and their owned lists.
#include "core/oid_struct.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/text.h"

// Turns OID text into sub-identifiers for requests and received library bindings into names and
// fixed-size value bytes, which the getters decode again. A new binding's length is 128 because
// ParseOid reads it as the room available; after ParseOid or SetName it is the real count. COIDMib
// holds heap copies of such bindings and parses them in order.
CAOIDStruct::CAOIDStruct()
    : m_byType(0),
      m_value{},
      m_dwIP(0),
      m_nTag(0),
      m_oid{},
      m_nOidLen(OIDSTRUCT_MAX_SUBIDS),
      m_nValueOidLen(0) {}

// The default constructor runs first because assignment copies only the counted sub-identifiers;
// the rest of the new array is then zero, not indeterminate.
CAOIDStruct::CAOIDStruct(const CAOIDStruct& o) : CAOIDStruct() { *this = o; }

CAOIDStruct::~CAOIDStruct() = default;

CAOIDStruct& CAOIDStruct::operator=(const CAOIDStruct& o) {
    if (this == &o) return *this;
    m_strOid = o.m_strOid;
    m_nTag = o.m_nTag;
    m_nOidLen = o.m_nOidLen;
    // Only the copy count is clamped; the length itself is taken over unchanged.
    const int n = std::clamp(o.m_nOidLen, 0, OIDSTRUCT_MAX_SUBIDS);
    std::copy(o.m_oid, o.m_oid + n, m_oid);
    m_byType = o.m_byType;
    std::memcpy(m_value, o.m_value, sizeof(m_value));
    m_nValueOidLen = o.m_nValueOidLen;
    m_dwIP = o.m_dwIP;
    return *this;
}

// Stores the text only: the sub-identifiers still describe the previous name until ParseOid
// succeeds.
void CAOIDStruct::SetOid(const CString& strOid) { m_strOid = strOid; }

namespace {

// Every request list is parsed again for each send, from the same few dozen texts: each thread keeps what
// the library made of a text (with the full room) and answers a smaller room as the library would, by
// refusing an OID that does not fit. Texts the library refuses are not kept.
constexpr size_t kParseCacheLimit = 1024;

struct ParsedOid {
    size_t nLen;
    DWORD ids[OIDSTRUCT_MAX_SUBIDS];
};

// The cache is per thread, so it needs no lock. The returned pointer stays valid only until a
// later call on the same thread empties the cache, so callers copy from it at once.
const ParsedOid* ParseCached(const CString& text) {
    thread_local std::unordered_map<CString, std::unique_ptr<ParsedOid>> cache;
    auto it = cache.find(text);
    if (it != cache.end()) return it->second.get();
    oid parsed[OIDSTRUCT_MAX_SUBIDS];
    size_t len = OIDSTRUCT_MAX_SUBIDS;
    if (!read_objid(text.c_str(), parsed, &len)) return nullptr;
    auto entry = std::make_unique<ParsedOid>();
    entry->nLen = len;
    for (size_t i = 0; i < len; ++i) entry->ids[i] = static_cast<DWORD>(parsed[i]);
    // At 1024 entries the whole cache is dropped before the new text is added, which bounds its
    // memory without tracking use.
    if (cache.size() >= kParseCacheLimit) cache.clear();
    return cache.emplace(text, std::move(entry)).first->second.get();
}

}  // namespace

BOOL CAOIDStruct::ParseOid() {
    const size_t room = static_cast<size_t>(std::clamp(m_nOidLen, 0, OIDSTRUCT_MAX_SUBIDS));
    const ParsedOid* parsed = ParseCached(m_strOid);
    // Refusing before the copy leaves both the old sub-identifiers and the length untouched.
    if (!parsed || parsed->nLen > room) return FALSE;
    std::copy(parsed->ids, parsed->ids + parsed->nLen, m_oid);
    // The count replaces the room, so a later parse on this object accepts at most this many
    // sub-identifiers unless the length is raised again.
    m_nOidLen = static_cast<int>(parsed->nLen);
    return TRUE;
}

size_t CAOIDStruct::GetName(oid* pOut, size_t nRoom) const {
    const size_t n = std::min(static_cast<size_t>(std::clamp(m_nOidLen, 0, OIDSTRUCT_MAX_SUBIDS)), nRoom);
    std::copy(m_oid, m_oid + n, pOut);
    return n;
}

// Every received name goes through here: decimal digits by hand, as printf costs more than the rest.
static void AppendSubId(DWORD v, CString& str) {
    // The longest result, a dot and the ten digits of 4294967295, takes 11 bytes.
    char buf[12];
    char* p = buf + sizeof(buf);
    // Digits are written backwards from the buffer's end: 935 stores 5, 3, 9 and then the dot,
    // giving ".935". Testing after the first pass makes 0 come out as ".0".
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    *--p = '.';
    str.append(p, static_cast<size_t>(buf + sizeof(buf) - p));
}

template <typename T>
static void AppendUpToZero(const T* pOid, CString& str) {
    // The array must contain a 0 or hold 128 elements, as no length is passed. The 0 is itself
    // appended: 1, 3, 0 gives ".1.3.0".
    for (int i = 0; i < OIDSTRUCT_MAX_SUBIDS; ++i) {
        AppendSubId(static_cast<DWORD>(pOid[i]), str);
        if (pOid[i] == 0) break;
    }
}

template <typename T>
static void AppendExactly(const T* pOid, size_t nLen, CString& str) {
    nLen = std::min<size_t>(nLen, OIDSTRUCT_MAX_SUBIDS);
    for (size_t i = 0; i < nLen; ++i) AppendSubId(static_cast<DWORD>(pOid[i]), str);
}

void CAOIDStruct::OidToString(const oid* pOid, CString& str) { AppendUpToZero(pOid, str); }
void CAOIDStruct::OidToString(const DWORD* pOid, CString& str) { AppendUpToZero(pOid, str); }
void CAOIDStruct::OidToString(const oid* pOid, size_t nLen, CString& str) { AppendExactly(pOid, nLen, str); }
void CAOIDStruct::OidToString(const DWORD* pOid, size_t nLen, CString& str) {
    AppendExactly(pOid, nLen, str);
}

void CAOIDStruct::SetName(const oid* pName, size_t nLen) {
    nLen = std::min<size_t>(nLen, OIDSTRUCT_MAX_SUBIDS);
    for (size_t i = 0; i < nLen; ++i) m_oid[i] = static_cast<DWORD>(pName[i]);
    m_nOidLen = static_cast<int>(nLen);
    m_strOid.clear();
    // Room for sub-identifiers of up to three digits, so a received name grows its text at most once.
    m_strOid.reserve(nLen * 4);
    OidToString(m_oid, nLen, m_strOid);
}

// Shifting the bytes out one by one fixes the order as little-endian whatever the host; GetWord is
// the exact inverse.
static void PutWord(BYTE* p, DWORD v) {
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
    p[2] = static_cast<BYTE>(v >> 16);
    p[3] = static_cast<BYTE>(v >> 24);
}

static DWORD GetWord(const BYTE* p) {
    return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
           static_cast<DWORD>(p[3]) << 24;
}

void CAOIDStruct::SetValue(const netsnmp_variable_list& var) {
    m_byType = var.type;
    // Zeroing first removes the previous value, supplies the terminator for shorter text and gives
    // unhandled types a value of 0 and empty text.
    std::memset(m_value, 0, sizeof(m_value));
    m_nValueOidLen = 0;
    switch (var.type) {
        case ASN_BOOLEAN:
        case ASN_INTEGER:
        case ASN_TIMETICKS:
            // The library keeps these values in a long, so a shorter value is not read and stays
            // 0. Only the low 32 bits are kept.
            if (var.val.integer && var.val_len >= sizeof(long))
                PutWord(m_value, static_cast<DWORD>(*var.val.integer));
            break;
        case ASN_OCTET_STR:
            // Cut one byte short of the area, so the text still ends inside it, and never inside a
            // double-byte character of the code page.
            if (var.val.string) {
                // A 150-byte text is first limited to 100 bytes and then cut to at most 99,
                // leaving a zero at the end.
                const size_t n = std::min<size_t>(var.val_len, sizeof(m_value));
                const CString cut = text::LeftBytes(CString(reinterpret_cast<const char*>(var.val.string), n),
                                                    sizeof(m_value) - 1);
                std::memcpy(m_value, cut.data(), cut.size());
            }
            break;
        case ASN_BIT_STR:
        case ASN_IPADDRESS:
            if (var.val.string)
                std::memcpy(m_value, var.val.string, std::min<size_t>(var.val_len, sizeof(m_value) - 1));
            break;
        case ASN_OBJECT_ID:
            if (var.val.objid) {
                // The library gives the length in bytes, so it is divided by its own
                // sub-identifier size. At 4 bytes each the area holds 25; a value of 30 keeps the
                // first 25, and 25 is recorded as its count.
                const size_t n = std::min<size_t>(var.val_len / sizeof(oid), sizeof(m_value) / 4);
                for (size_t i = 0; i < n; ++i) PutWord(m_value + 4 * i, static_cast<DWORD>(var.val.objid[i]));
                m_nValueOidLen = static_cast<int>(n);
            }
            break;
        default:
            break;
    }
}

LONG CAOIDStruct::GetInteger() const { return static_cast<LONG>(GetWord(m_value)); }

CString CAOIDStruct::GetText() const {
    // The search is bounded by the area, since a value copied by assignment or filled directly
    // need not contain a zero. Octets after an embedded zero are not returned.
    const void* end = std::memchr(m_value, 0, sizeof(m_value));
    const size_t n = end ? static_cast<const BYTE*>(end) - m_value : sizeof(m_value);
    return CString(reinterpret_cast<const char*>(m_value), n);
}

size_t CAOIDStruct::GetOidValue(oid* pOut, size_t nRoom) const {
    const size_t n = static_cast<size_t>(m_nValueOidLen);
    // The return value can exceed what was written: with 25 held and room for 10, 10 are stored
    // and 25 is returned, so callers must limit their reads to the room.
    for (size_t i = 0; i < n && i < nRoom; ++i) pOut[i] = GetWord(m_value + 4 * i);
    return n;
}

COIDMib::COIDMib() : m_bParsed(0) { m_list.reserve(10); }

COIDMib::~COIDMib() { RemoveAll(); }

BOOL COIDMib::AddCopy(const CAOIDStruct& o) {
    // The smart pointer owns the copy until the vector has accepted it, so a throwing push_back
    // does not leak it.
    auto p = std::make_unique<CAOIDStruct>(o);
    m_list.push_back(p.get());
    p.release();
    return TRUE;
}

CAOIDStruct* COIDMib::AddNew() {
    auto p = std::make_unique<CAOIDStruct>();
    m_list.push_back(p.get());
    return p.release();
}

BOOL COIDMib::ParseAll() {
    // Elements ahead of the failing one keep their newly parsed names.
    for (CAOIDStruct* p : m_list)
        if (!p->ParseOid()) return FALSE;
    m_bParsed = 1;
    return TRUE;
}

void COIDMib::RemoveAll() {
    // The vector holds plain pointers, so each copy is deleted by hand; clearing afterwards leaves
    // an empty list that can be refilled or destroyed without a second delete.
    for (CAOIDStruct* p : m_list) delete p;
    m_list.clear();
}
