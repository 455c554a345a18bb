// The configuration header at the head of the tree file: format tag, discovery community and port, trap
// port, poll interval, trap-listener version, map label mode and values that are only kept.
#pragma once

#include "core/com_port_setting.h"
#include "platform/archive.h"
#include "platform/win_types.h"

struct _UPSConfigHeader {
    static constexpr const char* kTag10 = "YumoUPSConfigHeaderVer1.0";
    static constexpr const char* kTag11 = "YumoUPSConfigHeaderVer1.1";
    static constexpr const char* kTag12 = "YumoUPSConfigHeaderVer1.2";

    void SetDefaults();
    // The header record; the interval and the SNMPv2c flag share one DWORD (interval << 1 | flag).
    void Serialize(CArchive& ar);

    CString m_strTag = kTag12;
    DWORD m_dwReserved1 = 0;
    DWORD m_dwReserved2 = 0;
    DWORD m_dwReserved3 = 5;
    CString m_strCommunity = "vormed";
    DWORD m_dwTrapPort = 162;
    WORD m_wSnmpPort = 161;
    DWORD m_dwReserved4 = 0;
    DWORD m_dwReserved5 = 0;
    DWORD m_dwReserved6 = 0;
    DWORD m_dwInterval = 180000;
    WORD m_wDisplayMode = 0;
    BOOL m_bTrapV2c = FALSE;
    _ComPortSetting m_ComPort;
};
