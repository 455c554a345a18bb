// The events page's field table: one radio group per event, named by a fixed field number that does not
// follow the events' order (Turn Off UPS is field 01, Capacity Underrun 31, Bypass 11, the sensor events
// 15 to 22). Both buttons of a pair take the row's entry, so the pair sends it whichever of them is
// selected; an entry of -1 leaves the agent's choice alone.
#include "webcfg/event_filler.h"

namespace {

// clang-format off
// Form field of event k, in the event chooser's order.
const char* const kEventFields[CFG_EVENT_COUNT] = {
    "$ev_ckbx00",  // Schedule Shutdown Event
    "$ev_ckbx02",  // UPS Failure
    "$ev_ckbx03",  // UPS entering Test mode
    "$ev_ckbx04",  // UPS entering Sleeping mode
    "$ev_ckbx05",  // UPS entering Boost mode
    "$ev_ckbx06",  // UPS Load Overrun
    "$ev_ckbx07",  // UPS Communication Lost
    "$ev_ckbx01",  // Turn Off UPS
    "$ev_ckbx08",  // AC Power Failed
    "$ev_ckbx09",  // UPS Battery Low
    "$ev_ckbx10",  // UPS Temperature Overrun
    "$ev_ckbx31",  // UPS Capacity Underrun
    "$ev_ckbx11",  // UPS entering Bypass mode
    "$ev_ckbx15",  // Smoke Alarm
    "$ev_ckbx16",  // Water Alarm
    "$ev_ckbx17",  // Gas Alarm
    "$ev_ckbx18",  // Security Alarm
    "$ev_ckbx19",  // Environmental Temperature Overrun
    "$ev_ckbx20",  // Environmental Temperature Underrun
    "$ev_ckbx21",  // Environmental Humidity Overrun
    "$ev_ckbx22",  // Environmental Humidity Underrun
};
// clang-format on

}  // namespace

const int* CEventFiller::EventRow(const _CfgData& cfg, int nEventType, int nEventId) {
    if (nEventId < 1 || nEventId > CFG_EVENT_ROWS) return nullptr;
    switch (nEventType) {
        case CFGEVENT_TRAP:
            return cfg.m_SNMP.m_nTrapEvents[nEventId - 1];
        case CFGEVENT_EMAIL:
            return cfg.m_Email.m_nEmailEvents[nEventId - 1];
        case CFGEVENT_SMS:
            return cfg.m_SMS.m_nSmsEvents[nEventId - 1];
        default:
            return nullptr;
    }
}

CFillPlan CEventFiller::MakePlan(const _CfgData& cfg, int nEventType, int nEventId) {
    CFillPlan plan = CFillPlan::ForPage(CFGPAGE_EVENTS);
    const int* row = EventRow(cfg, nEventType, nEventId);
    if (!row) return plan;
    for (int k = 0; k < CFG_EVENT_COUNT; ++k) {
        if (row[k] == CFG_EVENT_UNCHANGED) continue;
        plan.m_rows.push_back(MakePlanRow(kEventFields[k], "radio", FillI4(row[k]), nullptr,
                                          CurrentTest::None, 0, RowAction::Put));
    }
    return plan;
}
