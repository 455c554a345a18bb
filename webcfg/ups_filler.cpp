// The UPS page's field table: which agent field each setting of the UPS page goes to, when, and as what.
#include "webcfg/ups_filler.h"

namespace {

CFillValue TestPeriod(const _CfgUPS& c) { return FillI4(CUpsFiller::TestPeriodCode(c.m_nTestPeriod)); }

// The deep battery test alone takes minutes.
bool DeepTestMinutes(const _CfgUPS& c) { return c.m_bTestType && c.m_nTestType == 2; }

using U = _CfgUPS;

// clang-format off
const CFillRow<_CfgUPS> kRows[] = {
//   form field                element type  written when               value put
    {"$ups_type",             "select-one", When<&U::m_bUpsType>,       UI2<&U::m_nUpsType>},
    {"$numbattery",           "text",       When<&U::m_bBatteryCount>,  Text<&U::m_strBatteryCount>},
    {"$batt_charge_volt",     "text",       When<&U::m_bFullChargeVolt>, Text<&U::m_strFullChargeVolt>},
    {"$batt_low_charge_volt", "text",       When<&U::m_bLowChargeVolt>, Text<&U::m_strLowChargeVolt>},
    {"$curr_batt_lst_dat",    "text",       When<&U::m_bBatteryDate>,   Text<&U::m_strBatteryDate>},
    {"$rec_data_rtm",         "text",       When<&U::m_bDataLog>,       Text<&U::m_strDataLog>},
    {"$config_test_period",   "select-one", When<&U::m_bTestPeriod>,    TestPeriod},
    {"$config_test_weekly",   "select-one", When<&U::m_bTestWeekday>,   UI2<&U::m_nTestWeekday>},
    {"$config_test_time",     "text",       When<&U::m_bTestTime>,      Text<&U::m_strTestTime>},
    {"$config_test_type",     "select-one", When<&U::m_bTestType>,      UI2<&U::m_nTestType>},
    {"$config_test_pre_time", "text",       DeepTestMinutes,            Text<&U::m_strTestMinutes>},
    {"$dis_ups_trap",         "select-one", When<&U::m_bTimeout>,       UI2<&U::m_nTimeout>},
    {"$ups_max_ovload",       "text",       When<&U::m_bCriticalLoad>,  Text<&U::m_strCriticalLoad>},
    {"$ups_max_temp_c",       "text",       When<&U::m_bCriticalTemp>,  Text<&U::m_strCriticalTemp>},
    {"$ups_min_capacity",     "text",       When<&U::m_bCriticalCapacity>, Text<&U::m_strCriticalCapacity>},
};

// Position in the page's list (none, week, two weeks) -> the agent's code.
const long kTestPeriodCodes[] = {4, 3, 2};
// clang-format on

}  // namespace

long CUpsFiller::TestPeriodCode(WORD nTestPeriod) {
    return nTestPeriod < sizeof(kTestPeriodCodes) / sizeof(kTestPeriodCodes[0])
               ? kTestPeriodCodes[nTestPeriod]
               : 0;
}

CFillPlan CUpsFiller::MakePlan(const _CfgUPS& cfg) { return MakeFillPlan(CFGPAGE_UPS, kRows, cfg); }
