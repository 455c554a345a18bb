// Tab "Part 2" of the SNMP page: eight trap receivers, each with its events chosen through the event
// chooser, and the SNMP inform request.
#pragma once

#include "config/cfg_tab.h"
#include "config/sel_event_dlg.h"

class CSnmpChild2 : public CCfgTab {
public:
    static constexpr int kRows = 8;
    explicit CSnmpChild2(QWidget* parent = nullptr);

    // The rows' event choices (1 Yes, 0 No), set through the rows' "Select" buttons.
    BOOL m_bEventsChosen[kRows] = {};
    int m_nEvents[kRows][kEventCount] = {};
    BOOL m_bTrap[kRows] = {};
    BOOL m_bInformRetries = FALSE;
    BOOL m_bInformTimeout = FALSE;
    CString m_strInformRetries;
    CString m_strInformTimeout;
    CString m_strDestIP[kRows];
    CString m_strCommunity[kRows];
    int m_nTrapType[kRows];
    int m_nSeverity[kRows];
    int m_nAccept[kRows];
    CString m_strDescription[kRows];

    // Control ids of trap row r (0-based): apply box, IP, community, trap type, severity, accept,
    // description, "Select".
    static const UINT kTrapIds[kRows][8];

protected:
    // The rows' "Select" buttons.
    void OnCommand(UINT id) override;
};
