// One line per page kind: the filler that turns the job's settings into that page's plan.
#include "webcfg/page_plans.h"

#include "webcfg/environment_filler.h"
#include "webcfg/event_filler.h"
#include "webcfg/mail_filler.h"
#include "webcfg/ppp_filler.h"
#include "webcfg/schedule_filler.h"
#include "webcfg/sms_filler.h"
#include "webcfg/snmp_filler.h"
#include "webcfg/time_filler.h"
#include "webcfg/ups_filler.h"

namespace {

using PlanFn = CFillPlan (*)(const _CfgData& cfg, int nEventType, int nEventId);

CFillPlan UpsPlan(const _CfgData& cfg, int, int) { return CUpsFiller::MakePlan(cfg.m_UPS); }
CFillPlan SnmpPlan(const _CfgData& cfg, int, int) { return CSnmpFiller::MakePlan(cfg.m_SNMP); }
CFillPlan MailPlan(const _CfgData& cfg, int, int) { return CMailFiller::MakePlan(cfg.m_Email); }
CFillPlan SmsPlan(const _CfgData& cfg, int, int) { return CSmsFiller::MakePlan(cfg.m_SMS); }
CFillPlan EventPlan(const _CfgData& cfg, int nEventType, int nEventId) {
    return CEventFiller::MakePlan(cfg, nEventType, nEventId);
}
CFillPlan SchedulePlan(const _CfgData& cfg, int, int) { return CScheduleFiller::MakePlan(cfg); }
CFillPlan TimePlan(const _CfgData& cfg, int, int) { return CTimeFiller::MakePlan(cfg); }
CFillPlan PppPlan(const _CfgData& cfg, int, int) { return CPppFiller::MakePlan(cfg); }
CFillPlan EnvironmentPlan(const _CfgData& cfg, int, int) { return CEnvironmentFiller::MakePlan(cfg); }

// Indexed by page kind; entry 0 is no page. Each page kind keeps a line of its own.
// clang-format off
constexpr PlanFn kPlans[CFGPAGE_COUNT] = {
    nullptr,
    // CFGPAGE_UPS
    UpsPlan,
    // CFGPAGE_SCHEDULE
    SchedulePlan,
    // CFGPAGE_SNMP
    SnmpPlan,
    // CFGPAGE_EMAIL
    MailPlan,
    // CFGPAGE_SMS
    SmsPlan,
    // CFGPAGE_TIME
    TimePlan,
    // CFGPAGE_EVENTS
    EventPlan,
    // CFGPAGE_PPP
    PppPlan,
    // CFGPAGE_ENVIRONMENT
    EnvironmentPlan,
};
// clang-format on

constexpr bool EveryPageHasAFiller() {
    for (int kind = 1; kind < CFGPAGE_COUNT; ++kind)
        if (!kPlans[kind]) return false;
    return true;
}
static_assert(EveryPageHasAFiller(), "a page kind without its filler");

}  // namespace

CFillPlan MakePagePlan(const _CfgData& cfg, int nPageKind, int nEventType, int nEventId) {
    if (nPageKind < 1 || nPageKind >= CFGPAGE_COUNT) return CFillPlan::ForPage(0);
    return kPlans[nPageKind](cfg, nEventType, nEventId);
}
