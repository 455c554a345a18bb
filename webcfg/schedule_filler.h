// The filler of the agent's on/off schedule page "schedule.htm": weekly times, dated rows, the warning time
// before a scheduled shutdown and the Wake-on-LAN hosts.
#pragma once

#include "webcfg/cfg_data.h"
#include "webcfg/fill_plan.h"

class CScheduleFiller {
public:
    // The page's plan for the schedule record of cfg: every ticked row's fields, every form submitted.
    static CFillPlan MakePlan(const _CfgData& cfg);

    // Minutes before a scheduled shutdown for a warning list position; 0 for a position outside the list.
    static long WarningMinutes(WORD nWarning);
};
