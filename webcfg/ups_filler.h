// The filler of the agent's UPS page "ups_property.htm": its field table over _CfgUPS and the plan it yields.
#pragma once

#include "webcfg/cfg_data.h"
#include "webcfg/fill_plan.h"

class CUpsFiller {
public:
    // The rows of the page whose condition holds for the record, in the page's order.
    static CFillPlan MakePlan(const _CfgUPS& cfg);

    // The agent's code of a test period list position: none 4, every week 3, every two weeks 2, any other 0.
    static long TestPeriodCode(WORD nTestPeriod);
};
