// The filler of the agent's modem page "ppp.htm": modem type, SMS modem settings, the power switch's
// selection, address and identification, and its eight outlets.
#pragma once

#include "webcfg/cfg_data.h"
#include "webcfg/fill_plan.h"

class CModemFiller {
public:
    // The modem type of the power switch.
    static constexpr int kSwitchType = 2;

    // The page's plan for the modem record of cfg. A form whose "$Modem" already shows the power switch
    // while the power switch is chosen is filled but not submitted, so an agent that already works with the
    // switch is never sent that selection again. The PPP dial-in values are never written to the agent;
    // the page's frames are walked but not filled.
    static CFillPlan MakePlan(const _CfgData& cfg);
};
