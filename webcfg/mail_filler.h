// The filler of the agent's e-mail page "mailsetting.htm": its field table over _CfgEmail and the plan it
// yields.
#pragma once

#include "webcfg/cfg_data.h"
#include "webcfg/fill_plan.h"

class CMailFiller {
public:
    static CFillPlan MakePlan(const _CfgEmail& cfg);
};
