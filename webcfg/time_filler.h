// The filler of the agent's time page "timeserver.htm": update period, time server, time zone, daylight
// saving, the agent's clock and its automatic restart.
#pragma once

#include "webcfg/cfg_data.h"
#include "webcfg/fill_plan.h"

class CTimeFiller {
public:
    // The page's plan for the time record of cfg. Every form is submitted, as on the other agent pages,
    // followed by the page's 1000 ms pause.
    static CFillPlan MakePlan(const _CfgData& cfg);

    // Minutes between automatic updates for an update period position; 0 outside the list.
    static long UpdateMinutes(WORD nUpdatePeriod);
    // The agent's value of a time zone position: the offset from GMT as hours x 100 + minutes, signed;
    // 0 outside the list.
    static long TimeZoneValue(WORD nTimeZone);
    // The restart unit in seconds: 60 for minutes (0), 3600 for any other position.
    static long RestartUnitSeconds(WORD nRestartUnit);
};
