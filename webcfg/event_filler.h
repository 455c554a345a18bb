// The filler of the agent's events page "select_event.cgi": one event row of the trap, e-mail or SMS table
// into the page's radio groups.
#pragma once

#include "webcfg/cfg_data.h"
#include "webcfg/fill_plan.h"

class CEventFiller {
public:
    // The plan for the row nEventId (1..8) of the table of nEventType (CFGEVENT_TRAP, _EMAIL, _SMS). A type
    // or id out of range fills nothing; the page's form is still submitted.
    static CFillPlan MakePlan(const _CfgData& cfg, int nEventType, int nEventId);

    // The row itself; nullptr for a type or id out of range.
    static const int* EventRow(const _CfgData& cfg, int nEventType, int nEventId);
};
