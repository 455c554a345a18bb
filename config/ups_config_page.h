// The "UPS Configuration" page of the "Configure" sheet: UPS communication type, battery data, data log,
// the automatic UPS test and the warning thresholds, each with its apply box.
#pragma once

#include "config/cfg_sheet_page.h"

class CUPSConfigPage : public CCfgSheetPage {
public:
    explicit CUPSConfigPage(QWidget* parent = nullptr);

    BOOL m_bUpsType = 0;
    BOOL m_bBatteryCount = 0;
    BOOL m_bFullChargeVolt = 0;
    BOOL m_bLowChargeVolt = 0;
    BOOL m_bBatteryDate = 0;
    BOOL m_bDataLog = 0;
    BOOL m_bTestPeriod = 0;
    BOOL m_bTestWeekday = 0;
    BOOL m_bTestTime = 0;
    BOOL m_bTestType = 0;
    BOOL m_bTimeout = 0;
    BOOL m_bCriticalLoad = 0;
    BOOL m_bCriticalTemp = 0;
    BOOL m_bCriticalCapacity = 0;
    int m_nUpsType = -1;
    CString m_strBatteryCount;
    CString m_strFullChargeVolt;
    CString m_strLowChargeVolt;
    CString m_strBatteryDate;
    CString m_strDataLog;
    int m_nTestPeriod = -1;
    int m_nTestWeekday = -1;
    CString m_strTestTime;
    int m_nTestType = -1;
    CString m_strTestMinutes;
    int m_nTimeout = -1;
    CString m_strCriticalLoad;
    CString m_strCriticalTemp;
    CString m_strCriticalCapacity;

protected:
    void EnableSetting(UINT applyId, bool ticked) override;
    void OnSelChange(UINT id) override;

private:
    // The deep battery test's minutes are typed only while its apply box is ticked and that test is chosen.
    void EnableTestMinutes();
};
