// The UPS settings with every apply box ticked and a value in each field, as the filler and browser tests
// of the UPS page share them.
#pragma once

#include "webcfg/cfg_data.h"

namespace testfixtures {

inline _CfgUPS AllTicked() {
    _CfgUPS c;
    c.m_bUpsType = c.m_bBatteryCount = c.m_bFullChargeVolt = c.m_bLowChargeVolt = c.m_bBatteryDate = TRUE;
    c.m_bDataLog = c.m_bTestPeriod = c.m_bTestWeekday = c.m_bTestTime = c.m_bTestType = TRUE;
    c.m_bTimeout = c.m_bCriticalLoad = c.m_bCriticalTemp = c.m_bCriticalCapacity = TRUE;
    c.m_nUpsType = 7;
    c.m_strBatteryCount = "16";
    c.m_strFullChargeVolt = "54.6";
    c.m_strLowChargeVolt = "";
    c.m_strBatteryDate = "2026/12/01";
    c.m_strDataLog = "15";
    c.m_nTestPeriod = 0;
    c.m_nTestWeekday = 6;
    c.m_strTestTime = "23:45";
    c.m_nTestType = 2;
    c.m_strTestMinutes = "12";
    c.m_nTimeout = 10;
    c.m_strCriticalLoad = "80";
    c.m_strCriticalTemp = "45";
    c.m_strCriticalCapacity = "30";
    return c;
}

}  // namespace testfixtures
