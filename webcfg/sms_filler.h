// The filler of the agent's SMS page "smssetting.htm": its field table over _CfgSMS and the plan it yields.
#pragma once

#include "webcfg/cfg_data.h"
#include "webcfg/fill_plan.h"

class CSmsFiller {
public:
    static CFillPlan MakePlan(const _CfgSMS& cfg);
};
