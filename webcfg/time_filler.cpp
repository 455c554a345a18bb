// The time page's field table with its mappings from list positions to the numbers the agent's lists carry.
#include "webcfg/time_filler.h"

#include <iterator>

namespace {

// clang-format off
// Update period position -> minutes: "NO", "1 Hour", "3 Hours", "12 Hours", "1 Day", "10 Day", "30 Day".
const long kUpdateMinutes[] = {0, 60, 180, 720, 1440, 14400, 43200};

// Time zone position -> offset, "GMT-12:00" to "GMT+13:00".
const long kTimeZoneValues[] = {
    -1200, -1100, -1000, -900, -800, -700, -600, -500, -400, -330, -300, -200, -100, 0, 100, 200, 300,
    330, 400, 430, 500, 530, 545, 600, 630, 700, 800, 900, 930, 1000, 1100, 1200, 1300,
};
// clang-format on

CFillValue UpdatePeriodValue(const _CfgTime& r) {
    return FillI4(CTimeFiller::UpdateMinutes(r.m_nUpdatePeriod));
}
CFillValue TimeZoneValue(const _CfgTime& r) { return FillI4(CTimeFiller::TimeZoneValue(r.m_nTimeZone)); }
CFillValue RestartUnitValue(const _CfgTime& r) {
    return FillI4(CTimeFiller::RestartUnitSeconds(r.m_nRestartUnit));
}

// clang-format off
const CFillRow<_CfgTime> kRows[] = {
//  form field           type          written when                        value put
    {"$nchecktimeevery", "select-one", When<&_CfgTime::m_bUpdatePeriod>,   UpdatePeriodValue},
    {"$time_select",     "select-one", When<&_CfgTime::m_bTimeServer>,     UI2<&_CfgTime::m_nTimeServer>},
    {"$ntimezone",       "select-one", When<&_CfgTime::m_bTimeZone>,       TimeZoneValue},
    {"$time_dst",        "select-one", When<&_CfgTime::m_bDaylightSaving>, UI2<&_CfgTime::m_nDaylightSaving>},
    {"$systime",         "text",       When<&_CfgTime::m_bSystemTime>,     Text<&_CfgTime::m_strSystemTime>},
    {"$autorestarttime", "text",       When<&_CfgTime::m_bAutoRestart>,    Text<&_CfgTime::m_strRestartPeriod>},
    {"$autorestartunit", "select-one", When<&_CfgTime::m_bAutoRestart>,    RestartUnitValue},
};
// clang-format on

}  // namespace

long CTimeFiller::UpdateMinutes(WORD nUpdatePeriod) {
    return nUpdatePeriod < std::size(kUpdateMinutes) ? kUpdateMinutes[nUpdatePeriod] : 0;
}

long CTimeFiller::TimeZoneValue(WORD nTimeZone) {
    return nTimeZone < std::size(kTimeZoneValues) ? kTimeZoneValues[nTimeZone] : 0;
}

long CTimeFiller::RestartUnitSeconds(WORD nRestartUnit) { return nRestartUnit == 0 ? 60 : 3600; }

CFillPlan CTimeFiller::MakePlan(const _CfgData& cfg) {
    CFillPlan plan = MakeFillPlan(CFGPAGE_TIME, kRows, cfg.m_Time);
    plan.submitRule = SubmitRule::Always;
    return plan;
}
