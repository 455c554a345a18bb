// Tab "Part 1" of the SNMP page: the MIB system texts and eight access-control rows with their SNMP
// version and SNMPv3 credentials.
#pragma once

#include "config/cfg_tab.h"

class CSnmpChild1 : public CCfgTab {
public:
    static constexpr int kRows = 8;
    explicit CSnmpChild1(QWidget* parent = nullptr);

    // Apply flags: system name, contact, location, then access rows 1 to 8.
    BOOL m_bSysName = FALSE;
    BOOL m_bSysContact = FALSE;
    BOOL m_bSysLocation = FALSE;
    BOOL m_bAccess[kRows] = {};
    CString m_strSysName;
    CString m_strSysContact;
    CString m_strSysLocation;
    CString m_strManagerIP[kRows];
    CString m_strCommunity[kRows];
    int m_nPermission[kRows];
    int m_nVersion[kRows];
    int m_nAuth[kRows];
    int m_nPrivacy[kRows];
    CString m_strUser[kRows];
    CString m_strPassword[kRows];
    CString m_strDescription[kRows];

    // Control ids of access row r (0-based): apply box, then IP, version, community, permission, user,
    // password, authentication, privacy, description.
    static const UINT kAccessIds[kRows][10];
};
