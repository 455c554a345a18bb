// One line per page kind: the filler that turns the job's settings into that page's plan.
#include "webcfg/page_plans.h"

#include "webcfg/event_filler.h"
#include "webcfg/mail_filler.h"
#include "webcfg/sms_filler.h"
#include "webcfg/snmp_filler.h"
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

// Indexed by page kind; a null entry has no filler yet. Each page kind keeps a line of its own.
// clang-format off
const PlanFn kPlans[CFGPAGE_COUNT] = {
    nullptr,
    // CFGPAGE_UPS
    UpsPlan,
    // CFGPAGE_SCHEDULE
    nullptr,
    // CFGPAGE_SNMP
    SnmpPlan,
    // CFGPAGE_EMAIL
    MailPlan,
    // CFGPAGE_SMS
    SmsPlan,
    // CFGPAGE_TIME
    nullptr,
    // CFGPAGE_EVENTS
    EventPlan,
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
