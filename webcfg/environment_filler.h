// The filler of the agent's environment sensor page "envir_inspect.htm": humidity and temperature alarm
// thresholds and the seven security labels.
#pragma once

#include "webcfg/cfg_data.h"
#include "webcfg/fill_plan.h"

class CEnvironmentFiller {
public:
    // The page's plan for the environment record of cfg; the page's frames are walked but not filled.
    static CFillPlan MakePlan(const _CfgData& cfg);
};
