// Variable bindings: CAOIDStruct (one OID with its value, sender and request tag) and COIDMib (an owned,
// ordered list of them), the unit of every request, reply and trap.
#pragma once

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <cstddef>
#include <vector>

#include "platform/win_types.h"

constexpr int OIDSTRUCT_MAX_SUBIDS = 128;
constexpr int OIDSTRUCT_VALUE_BYTES = 100;

class CAOIDStruct {
public:
    CAOIDStruct();
    CAOIDStruct(const CAOIDStruct& o);
    virtual ~CAOIDStruct();

    // Copies text, tag, length, that many sub-identifiers (the rest of this array keeps what it held),
    // type, the whole value area and the sender.
    CAOIDStruct& operator=(const CAOIDStruct& o);

    void SetOid(const CString& strOid);
    // read_objid of m_strOid into m_oid, m_nOidLen being the room on entry and the count on success.
    // On failure m_nOidLen keeps its value.
    BOOL ParseOid();

    // Appends "." and the value of each sub-identifier from the first; stops after the first 0 or the
    // 128th. Meant for names that end in 0, as every name of the request lists does.
    static void OidToString(const oid* pOid, CString& str);
    static void OidToString(const DWORD* pOid, CString& str);
    // Appends exactly nLen sub-identifiers (at most 128), whatever their values.
    static void OidToString(const oid* pOid, size_t nLen, CString& str);
    static void OidToString(const DWORD* pOid, size_t nLen, CString& str);

    // The name in the library's sub-identifier width: copies at most nRoom of them into pOut and
    // returns how many were copied.
    size_t GetName(oid* pOut, size_t nRoom) const;

    // Name of a received binding: sub-identifiers (cut to 128), length and text.
    void SetName(const oid* pName, size_t nLen);
    // Type and value of a received binding. The types 0x01, 0x02, 0x03, 0x04, 0x06, 0x40 and 0x43 are
    // copied as far as the area holds (text always keeps a terminating zero inside it); any other type
    // leaves the area zero.
    void SetValue(const netsnmp_variable_list& var);

    // The first 4 value bytes as a signed little-endian word.
    LONG GetInteger() const;
    // The value bytes up to the first zero, never past the area.
    CString GetText() const;
    // An OBJECT IDENTIFIER value as sub-identifiers: copies at most nRoom of them into pOut and
    // returns how many the value holds (0 for any other type).
    size_t GetOidValue(oid* pOut, size_t nRoom) const;

    BYTE m_byType;
    BYTE m_value[OIDSTRUCT_VALUE_BYTES];
    DWORD m_dwIP;
    int m_nTag;
    CString m_strOid;
    // 32-bit as in the record (every sub-identifier the library accepts fits); widened only where a
    // library call takes a name.
    DWORD m_oid[OIDSTRUCT_MAX_SUBIDS];
    int m_nOidLen;
    // Sub-identifiers of an OBJECT IDENTIFIER value (0 for other types), kept beside the value bytes.
    int m_nValueOidLen;
};

// Owns its elements: copies made by AddCopy and bindings made by AddNew, deleted with the list.
class COIDMib {
public:
    using const_iterator = std::vector<CAOIDStruct*>::const_iterator;

    COIDMib();
    COIDMib(const COIDMib&) = delete;
    COIDMib& operator=(const COIDMib&) = delete;
    virtual ~COIDMib();

    BOOL AddCopy(const CAOIDStruct& o);
    // Appends a new binding as constructed and returns it, for a reader that fills it in place rather
    // than copying a filled one.
    CAOIDStruct* AddNew();
    // ParseOid on every element in order; FALSE at the first failure (m_bParsed unchanged).
    BOOL ParseAll();
    void RemoveAll();

    size_t GetCount() const { return m_list.size(); }
    bool IsEmpty() const { return m_list.empty(); }
    CAOIDStruct* GetAt(size_t i) const { return m_list.at(i); }
    CAOIDStruct* GetHead() const { return m_list.front(); }
    CAOIDStruct* GetTail() const { return m_list.back(); }
    const_iterator begin() const { return m_list.begin(); }
    const_iterator end() const { return m_list.end(); }

    BOOL m_bParsed;

private:
    std::vector<CAOIDStruct*> m_list;
};
