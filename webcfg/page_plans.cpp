// One line per page kind: the filler that turns the job's settings into that page's plan.
#include "webcfg/page_plans.h"

#include "webcfg/environment_filler.h"
#include "webcfg/ppp_filler.h"
#include "webcfg/schedule_filler.h"
#include "webcfg/time_filler.h"
#include "webcfg/ups_filler.h"

namespace {

using PlanFn = CFillPlan (*)(const _CfgData& cfg, int nEventType, int nEventId);

CFillPlan UpsPlan(const _CfgData& cfg, int, int) { return CUpsFiller::MakePlan(cfg.m_UPS); }
CFillPlan SchedulePlan(const _CfgData& cfg, int, int) { return CScheduleFiller::MakePlan(cfg); }
CFillPlan TimePlan(const _CfgData& cfg, int, int) { return CTimeFiller::MakePlan(cfg); }
CFillPlan PppPlan(const _CfgData& cfg, int, int) { return CPppFiller::MakePlan(cfg); }
CFillPlan EnvironmentPlan(const _CfgData& cfg, int, int) { return CEnvironmentFiller::MakePlan(cfg); }

// Indexed by page kind; a null entry has no filler yet. Each page kind keeps a line of its own.
// clang-format off
const PlanFn kPlans[CFGPAGE_COUNT] = {
    nullptr,
    // CFGPAGE_UPS
    UpsPlan,
    // CFGPAGE_SCHEDULE
    SchedulePlan,
    // CFGPAGE_SNMP
    nullptr,
    // CFGPAGE_EMAIL
    nullptr,
    // CFGPAGE_SMS
    nullptr,
    // CFGPAGE_TIME
    TimePlan,
    // CFGPAGE_EVENTS
    nullptr,
    // CFGPAGE_PPP
    PppPlan,
    // CFGPAGE_ENVIRONMENT
    EnvironmentPlan,
};
// clang-format on

}  // namespace

CFillPlan MakePagePlan(const _CfgData& cfg, int nPageKind, int nEventType, int nEventId) {
    if (nPageKind < 1 || nPageKind >= CFGPAGE_COUNT) return CFillPlan::ForPage(0);
    if (!kPlans[nPageKind]) return CFillPlan::ForPage(static_cast<WORD>(nPageKind));
    return kPlans[nPageKind](cfg, nEventType, nEventId);
}
