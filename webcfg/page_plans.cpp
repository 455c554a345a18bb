// One line per page kind: the filler that turns the job's settings into that page's plan.
#include "webcfg/page_plans.h"

#include "webcfg/ups_filler.h"

namespace {

using PlanFn = CFillPlan (*)(const _CfgData& cfg, int nEventType, int nEventId);

CFillPlan UpsPlan(const _CfgData& cfg, int, int) { return CUpsFiller::MakePlan(cfg.m_UPS); }

// Indexed by page kind; a null entry has no filler yet. Each page kind keeps a line of its own.
// clang-format off
const PlanFn kPlans[CFGPAGE_COUNT] = {
    nullptr,
    // CFGPAGE_UPS
    UpsPlan,
    // CFGPAGE_SCHEDULE
    nullptr,
    // CFGPAGE_SNMP
    nullptr,
    // CFGPAGE_EMAIL
    nullptr,
    // CFGPAGE_SMS
    nullptr,
    // CFGPAGE_TIME
    nullptr,
    // CFGPAGE_EVENTS
    nullptr,
    // CFGPAGE_PPP
    nullptr,
    // CFGPAGE_ENVIRONMENT
    nullptr,
};
// clang-format on

}  // namespace

CFillPlan MakePagePlan(const _CfgData& cfg, int nPageKind, int nEventType, int nEventId) {
    if (nPageKind < 1 || nPageKind >= CFGPAGE_COUNT) return CFillPlan::ForPage(0);
    if (!kPlans[nPageKind]) return CFillPlan::ForPage(static_cast<WORD>(nPageKind));
    return kPlans[nPageKind](cfg, nEventType, nEventId);
}
