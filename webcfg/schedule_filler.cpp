// The schedule page's field table. The agent numbers the weekdays 1 (Monday) to 7 (Sunday) in its field
// names, while the record keeps Sunday first; the warning goes to the agent as minutes, not as a position.
#include "webcfg/schedule_filler.h"

#include <iterator>

namespace {

// Turns the schedule record into the list of form fields to fill on the agent's schedule page. A
// row of kRows joins a field name to a gate, which decides from the record whether the field is
// written, and to a getter, which makes the value put there. MakePlan hands the table and the
// record to MakeFillPlan and returns the resulting plan. The weekday rows use the small templates,
// because a day's flag and its two texts sit together in one array element; the warning row has
// its own getter, because its value must be converted first.
template <size_t D>
bool DayApplied(const _CfgSchedule& r) {
    // One flag gates both the on and the off field of a day, so the two are written or left out
    // together. The gate looks at the flag alone, not at the texts.
    return r.m_Weekly[D].m_bApply != 0;
}
// The day is a template parameter because a row's getter receives nothing but the record. D is the
// index in the record, not the agent's day number: DayOn with D = 0 feeds $sched_7_on_1 (Sunday),
// with D = 1 $sched_1_on_1 (Monday).
template <size_t D>
CFillValue DayOn(const _CfgSchedule& r) {
    return FillText(r.m_Weekly[D].m_strOn);
}
// A row needs the same D in its gate and its getter, or one day's flag would release another day's
// time. From D = 1 to 6 the index equals the number in the field name; only 0 differs, going to 7.
template <size_t D>
CFillValue DayOff(const _CfgSchedule& r) {
    return FillText(r.m_Weekly[D].m_strOff);
}

// Whether the field is written is decided by m_bWarning in the row, not here; this only converts
// the stored position, so position 3 is put as 10.
CFillValue WarningValue(const _CfgSchedule& r) {
    return FillI4(CScheduleFiller::WarningMinutes(r.m_nWarning));
}

// clang-format off
const CFillRow<_CfgSchedule> kRows[] = {
//  form field           type          written when                           value put
    {"$sched_7_on_1",  "text",       DayApplied<0>, DayOn<0>},
    {"$sched_7_off_1", "text",       DayApplied<0>, DayOff<0>},
    {"$sched_1_on_1",  "text",       DayApplied<1>, DayOn<1>},
    {"$sched_1_off_1", "text",       DayApplied<1>, DayOff<1>},
    {"$sched_2_on_1",  "text",       DayApplied<2>, DayOn<2>},
    {"$sched_2_off_1", "text",       DayApplied<2>, DayOff<2>},
    {"$sched_3_on_1",  "text",       DayApplied<3>, DayOn<3>},
    {"$sched_3_off_1", "text",       DayApplied<3>, DayOff<3>},
    {"$sched_4_on_1",  "text",       DayApplied<4>, DayOn<4>},
    {"$sched_4_off_1", "text",       DayApplied<4>, DayOff<4>},
    {"$sched_5_on_1",  "text",       DayApplied<5>, DayOn<5>},
    {"$sched_5_off_1", "text",       DayApplied<5>, DayOff<5>},
    {"$sched_6_on_1",  "text",       DayApplied<6>, DayOn<6>},
    {"$sched_6_off_1", "text",       DayApplied<6>, DayOff<6>},
    {"$sched_d_1",      "text",       WhenAt<&_CfgSchedule::m_bDate, 0>, TextAt<&_CfgSchedule::m_strDate, 0>},
    {"$sched_on_1",     "text",       WhenAt<&_CfgSchedule::m_bDate, 0>, TextAt<&_CfgSchedule::m_strDateOn, 0>},
    {"$sched_off_1",    "text",       WhenAt<&_CfgSchedule::m_bDate, 0>, TextAt<&_CfgSchedule::m_strDateOff, 0>},
    {"$sched_d_2",      "text",       WhenAt<&_CfgSchedule::m_bDate, 1>, TextAt<&_CfgSchedule::m_strDate, 1>},
    {"$sched_on_2",     "text",       WhenAt<&_CfgSchedule::m_bDate, 1>, TextAt<&_CfgSchedule::m_strDateOn, 1>},
    {"$sched_off_2",    "text",       WhenAt<&_CfgSchedule::m_bDate, 1>, TextAt<&_CfgSchedule::m_strDateOff, 1>},
    {"$sched_d_3",      "text",       WhenAt<&_CfgSchedule::m_bDate, 2>, TextAt<&_CfgSchedule::m_strDate, 2>},
    {"$sched_on_3",     "text",       WhenAt<&_CfgSchedule::m_bDate, 2>, TextAt<&_CfgSchedule::m_strDateOn, 2>},
    {"$sched_off_3",    "text",       WhenAt<&_CfgSchedule::m_bDate, 2>, TextAt<&_CfgSchedule::m_strDateOff, 2>},
    {"$sched_d_4",      "text",       WhenAt<&_CfgSchedule::m_bDate, 3>, TextAt<&_CfgSchedule::m_strDate, 3>},
    {"$sched_on_4",     "text",       WhenAt<&_CfgSchedule::m_bDate, 3>, TextAt<&_CfgSchedule::m_strDateOn, 3>},
    {"$sched_off_4",    "text",       WhenAt<&_CfgSchedule::m_bDate, 3>, TextAt<&_CfgSchedule::m_strDateOff, 3>},
    {"$sched_d_5",      "text",       WhenAt<&_CfgSchedule::m_bDate, 4>, TextAt<&_CfgSchedule::m_strDate, 4>},
    {"$sched_on_5",     "text",       WhenAt<&_CfgSchedule::m_bDate, 4>, TextAt<&_CfgSchedule::m_strDateOn, 4>},
    {"$sched_off_5",    "text",       WhenAt<&_CfgSchedule::m_bDate, 4>, TextAt<&_CfgSchedule::m_strDateOff, 4>},
    {"$sched_d_6",      "text",       WhenAt<&_CfgSchedule::m_bDate, 5>, TextAt<&_CfgSchedule::m_strDate, 5>},
    {"$sched_on_6",     "text",       WhenAt<&_CfgSchedule::m_bDate, 5>, TextAt<&_CfgSchedule::m_strDateOn, 5>},
    {"$sched_off_6",    "text",       WhenAt<&_CfgSchedule::m_bDate, 5>, TextAt<&_CfgSchedule::m_strDateOff, 5>},
    {"$sched_d_7",      "text",       WhenAt<&_CfgSchedule::m_bDate, 6>, TextAt<&_CfgSchedule::m_strDate, 6>},
    {"$sched_on_7",     "text",       WhenAt<&_CfgSchedule::m_bDate, 6>, TextAt<&_CfgSchedule::m_strDateOn, 6>},
    {"$sched_off_7",    "text",       WhenAt<&_CfgSchedule::m_bDate, 6>, TextAt<&_CfgSchedule::m_strDateOff, 6>},
    {"$sche_bef_min",   "select-one", When<&_CfgSchedule::m_bWarning>, WarningValue},
    {"$wol_host_01",   "text",       WhenAt<&_CfgSchedule::m_bWolHost, 0>, TextAt<&_CfgSchedule::m_strWolHost, 0>},
    {"$wol_host_02",   "text",       WhenAt<&_CfgSchedule::m_bWolHost, 1>, TextAt<&_CfgSchedule::m_strWolHost, 1>},
    {"$wol_host_03",   "text",       WhenAt<&_CfgSchedule::m_bWolHost, 2>, TextAt<&_CfgSchedule::m_strWolHost, 2>},
    {"$wol_host_04",   "text",       WhenAt<&_CfgSchedule::m_bWolHost, 3>, TextAt<&_CfgSchedule::m_strWolHost, 3>},
    {"$wol_host_05",   "text",       WhenAt<&_CfgSchedule::m_bWolHost, 4>, TextAt<&_CfgSchedule::m_strWolHost, 4>},
    {"$wol_host_06",   "text",       WhenAt<&_CfgSchedule::m_bWolHost, 5>, TextAt<&_CfgSchedule::m_strWolHost, 5>},
    {"$wol_host_07",   "text",       WhenAt<&_CfgSchedule::m_bWolHost, 6>, TextAt<&_CfgSchedule::m_strWolHost, 6>},
    {"$wol_host_08",   "text",       WhenAt<&_CfgSchedule::m_bWolHost, 7>, TextAt<&_CfgSchedule::m_strWolHost, 7>},
};

// Warning list position -> minutes.
const long kWarningMinutes[] = {1, 3, 5, 10, 15, 30};
// clang-format on

}  // namespace

// Positions count from 0 in the order of kWarningMinutes, so inserting or moving an entry there
// changes the meaning of positions already stored in a record.
long CScheduleFiller::WarningMinutes(WORD nWarning) {
    // WORD is unsigned, so the upper bound is the only check needed: 0 gives 1, 5 gives 30, and 6
    // or 65535 gives 0 without reading past the array.
    return nWarning < std::size(kWarningMinutes) ? kWarningMinutes[nWarning] : 0;
}

// Reads the schedule record only. The submit rule and pause stay as MakeFillPlan sets them,
// whereas the time page sets its rule itself.
CFillPlan CScheduleFiller::MakePlan(const _CfgData& cfg) {
    return MakeFillPlan(CFGPAGE_SCHEDULE, kRows, cfg.m_Schedule);
}
