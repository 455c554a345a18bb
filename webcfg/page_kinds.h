// The page kinds' table (g_cfgPageKinds, declared with the settings records in cfg_data.h) and the plan of
// any agent page of a settings job: the page kind's filler applied to the job's settings.
#pragma once

#include "webcfg/cfg_data.h"
#include "webcfg/fill_plan.h"

// The plan for page kind nPageKind (1..9) from cfg; nEventType and nEventId name the row of the events page
// (kind 7). Any other kind yields an empty plan for no page.
CFillPlan MakePagePlan(const _CfgData& cfg, int nPageKind, int nEventType = 0, int nEventId = 0);
