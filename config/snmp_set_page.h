// The "SNMP" page of the "Configure" sheet: a container of three tabs (system texts and access rows; trap
// receivers with their events and the inform request; restore traps, connected devices and ports) whose
// OK folds the tabs into the page's flat result members, which the Settings command copies.
#pragma once

#include "config/cfg_container_page.h"
#include "config/sel_event_dlg.h"
#include "config/snmp_child1.h"
#include "config/snmp_child2.h"
#include "config/snmp_child3.h"
#include "webcfg/cfg_data.h"

class CSNMPSetPage : public CCfgContainerPage {
public:
    explicit CSNMPSetPage(QWidget* parent = nullptr);

    // The sheet's OK for a page that was shown: false (with a message shown and the field focused) keeps
    // the sheet open.
    bool OnOK() override;
    // The Settings command's copy into the settings: every result member into the field its tab row names,
    // the page's has-changes flag into the SNMP part flag, and only the chosen event rows.
    void CopyTo(_CfgData& cfg) const override;

    CSnmpChild1 m_tabPart1;
    CSnmpChild2 m_tabPart2;
    CSnmpChild3 m_tabPart3;

    // Result members.
    BOOL m_bTrapEventsChosen[8] = {};
    int m_nTrapEvents[8][kEventCount];
    BOOL m_bSysName = FALSE, m_bSysContact = FALSE, m_bSysLocation = FALSE;
    BOOL m_bAccess[8] = {};
    BOOL m_bTrap[8] = {};
    BOOL m_bRestoreTraps = FALSE;
    BOOL m_bDevice[4] = {};
    BOOL m_bAgentPort = FALSE, m_bTrapPort = FALSE;
    CString m_strSysName, m_strSysContact, m_strSysLocation;
    CString m_strManagerIP[8];
    CString m_strAccessCommunity[8];
    int m_nPermission[8];
    CString m_strAccessDescription[8];
    CString m_strDestIP[8];
    CString m_strTrapCommunity[8];
    int m_nTrapType[8];
    int m_nSeverity[8];
    int m_nAccept[8];
    int m_nConnected[4];
    CString m_strTrapDescription[8];
    CString m_strRestoreTimes, m_strRestoreInterval;
    CString m_strDeviceName[4];
    CString m_strDeviceRating[4];
    CString m_strAgentPort, m_strTrapPort;
    BOOL m_bInformRetries = FALSE, m_bInformTimeout = FALSE;
    CString m_strInformRetries, m_strInformTimeout;
    int m_nVersion[8];
    int m_nAuth[8];
    int m_nPrivacy[8];
    CString m_strUser[8];
    CString m_strPassword[8];

protected:
    // The tabs' rows, and the chosen event rows.
    void CollectResults() override;
};
