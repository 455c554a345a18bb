// Tab "Part 3" of the SNMP page: the repetition of the restore traps, four connected devices and the
// agent's two UDP ports.
#pragma once

#include "config/cfg_tab.h"

class CSnmpChild3 : public CCfgTab {
public:
    static constexpr int kDevices = 4;
    explicit CSnmpChild3(QWidget* parent = nullptr);

    BOOL m_bRestoreTraps = FALSE;
    BOOL m_bDevice[kDevices] = {};
    BOOL m_bAgentPort = FALSE;
    BOOL m_bTrapPort = FALSE;
    int m_nConnected[kDevices];
    CString m_strRestoreTimes;
    CString m_strRestoreInterval;
    CString m_strDeviceName[kDevices];
    CString m_strDeviceRating[kDevices];
    CString m_strAgentPort;
    CString m_strTrapPort;

    // Control ids of device row r (0-based): apply box, name, rating, connected.
    static const UINT kDeviceIds[kDevices][4];

protected:
    // The connected lists show "NO", the others their first entry.
    void OnInitDialog() override;
};
