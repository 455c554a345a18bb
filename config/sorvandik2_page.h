// The "Sorvandik II" page of the Configure sheet: the environment sensor's humidity and temperature alarm
// thresholds and its seven security labels.
#pragma once

#include "config/cfg_page_ids.h"
#include "config/cfg_sheet_page.h"
#include "webcfg/cfg_data.h"

class CSorvandik2Page : public CCfgSheetPage {
public:
    static constexpr UINT IDD = IDD_CFG_ENVIRONMENT;
    static constexpr int kLabels = _CfgEnvironment::kLabels;

    explicit CSorvandik2Page(QWidget* parent = nullptr);

    BOOL m_bHumidity = FALSE;
    BOOL m_bTemperature = FALSE;
    BOOL m_bLabel[kLabels] = {};
    CString m_strHumidityLow;
    CString m_strHumidityHigh;
    CString m_strTemperatureLow;
    CString m_strTemperatureHigh;
    CString m_strLabel[kLabels];
};
