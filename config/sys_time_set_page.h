// The "System Time" page of the Configure sheet: automatic time updates from a time server, time zone,
// daylight saving, the agent's clock and its periodic automatic restart.
#pragma once

#include "config/cfg_page_ids.h"
#include "config/cfg_sheet_page.h"
#include "webcfg/cfg_data.h"

class CSysTimeSetPage : public CCfgSheetPage {
public:
    static constexpr UINT IDD = IDD_CFG_TIME;

    explicit CSysTimeSetPage(QWidget* parent = nullptr);

    BOOL m_bUpdatePeriod = FALSE;
    BOOL m_bTimeServer = FALSE;
    BOOL m_bTimeZone = FALSE;
    BOOL m_bDaylightSaving = FALSE;
    BOOL m_bSystemTime = FALSE;
    BOOL m_bAutoRestart = FALSE;
    int m_nUpdatePeriod = -1;
    int m_nTimeServer = -1;
    int m_nTimeZone = -1;
    int m_nDaylightSaving = -1;
    CString m_strSystemTime;
    CString m_strRestartPeriod;
    int m_nRestartUnit = -1;
};
