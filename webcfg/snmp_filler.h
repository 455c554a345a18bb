// The filler of the agent's SNMP page "snmp_setting.htm": its field table over _CfgSNMP and the plan it
// yields.
#pragma once

#include "webcfg/cfg_data.h"
#include "webcfg/fill_plan.h"

class CSnmpFiller {
public:
    // The rows of the page whose gate holds for the record.
    static CFillPlan MakePlan(const _CfgSNMP& cfg);
};
