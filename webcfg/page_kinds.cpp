// The page kinds' table, one line per kind: the agent page, its filling rules and the filler that turns the
// job's settings into that page's plan, and for the parts their flags, settings record and events rows.
#include "webcfg/page_kinds.h"

#include "webcfg/environment_filler.h"
#include "webcfg/event_filler.h"
#include "webcfg/mail_filler.h"
#include "webcfg/modem_filler.h"
#include "webcfg/schedule_filler.h"
#include "webcfg/sms_filler.h"
#include "webcfg/snmp_filler.h"
#include "webcfg/time_filler.h"
#include "webcfg/ups_filler.h"

namespace {

CFillPlan UpsPlan(const _CfgData& cfg, int, int) { return CUpsFiller::MakePlan(cfg.m_UPS); }
CFillPlan SnmpPlan(const _CfgData& cfg, int, int) { return CSnmpFiller::MakePlan(cfg.m_SNMP); }
CFillPlan MailPlan(const _CfgData& cfg, int, int) { return CMailFiller::MakePlan(cfg.m_Email); }
CFillPlan SmsPlan(const _CfgData& cfg, int, int) { return CSmsFiller::MakePlan(cfg.m_SMS); }
CFillPlan EventPlan(const _CfgData& cfg, int nEventType, int nEventId) {
    return CEventFiller::MakePlan(cfg, nEventType, nEventId);
}
CFillPlan SchedulePlan(const _CfgData& cfg, int, int) { return CScheduleFiller::MakePlan(cfg); }
CFillPlan TimePlan(const _CfgData& cfg, int, int) { return CTimeFiller::MakePlan(cfg); }
CFillPlan PppPlan(const _CfgData& cfg, int, int) { return CModemFiller::MakePlan(cfg); }
CFillPlan EnvironmentPlan(const _CfgData& cfg, int, int) { return CEnvironmentFiller::MakePlan(cfg); }

template <auto Sub>
void* RecordOf(_CfgData& cfg) {
    return &(cfg.*Sub);
}
template <auto Sub, auto Flags>
const BOOL* ChosenOf(const _CfgData& cfg) {
    return (cfg.*Sub).*Flags;
}

constexpr bool EveryPageHasAFiller(const CfgPageKindRow (&kinds)[CFGPAGE_COUNT]) {
    for (int kind = 1; kind < CFGPAGE_COUNT; ++kind)
        if (!kinds[kind].pfnPlan) return false;
    return true;
}

using D = _CfgData;
using J = _IPsToSet;

}  // namespace

// The modem and sensor pages walk their frames but fill none.
// clang-format off
constexpr CfgPageKindRow g_cfgPageKinds[CFGPAGE_COUNT] = {
//   agent page            pause  frames filler           part flag               device's part flag      settings record              events type     events-chosen flags                                   device's events-chosen flags
    {" ",                  0,     false, nullptr,         nullptr,                nullptr,                nullptr,                     0,              nullptr,                                              nullptr},
    {"ups_property.htm",   100,   true,  UpsPlan,         &D::m_bPartUPS,         &J::m_bPartUPS,         RecordOf<&D::m_UPS>,         0,              nullptr,                                              nullptr},
    {"schedule.htm",       100,   true,  SchedulePlan,    &D::m_bPartSchedule,    &J::m_bPartSchedule,    RecordOf<&D::m_Schedule>,    0,              nullptr,                                              nullptr},
    {"snmp_setting.htm",   100,   true,  SnmpPlan,        &D::m_bPartSNMP,        &J::m_bPartSNMP,        RecordOf<&D::m_SNMP>,        CFGEVENT_TRAP,  ChosenOf<&D::m_SNMP, &_CfgSNMP::m_bTrapEventsChosen>, &J::m_bTrapEventsChosen},
    {"mailsetting.htm",    100,   true,  MailPlan,        &D::m_bPartEmail,       &J::m_bPartEmail,       RecordOf<&D::m_Email>,       CFGEVENT_EMAIL, ChosenOf<&D::m_Email, &_CfgEmail::m_bEmailEventsChosen>, &J::m_bEmailEventsChosen},
    {"smssetting.htm",     100,   true,  SmsPlan,         &D::m_bPartSMS,         &J::m_bPartSMS,         RecordOf<&D::m_SMS>,         CFGEVENT_SMS,   ChosenOf<&D::m_SMS, &_CfgSMS::m_bSmsEventsChosen>,    &J::m_bSmsEventsChosen},
    {"timeserver.htm",     1000,  true,  TimePlan,        &D::m_bPartTime,        &J::m_bPartTime,        RecordOf<&D::m_Time>,        0,              nullptr,                                              nullptr},
    {"select_event.cgi",   200,   true,  EventPlan,       nullptr,                nullptr,                nullptr,                     0,              nullptr,                                              nullptr},
    {"ppp.htm",            1500,  false, PppPlan,         &D::m_bPartModem,       &J::m_bPartModem,       RecordOf<&D::m_Modem>,       0,              nullptr,                                              nullptr},
    {"envir_inspect.htm",  100,   false, EnvironmentPlan, &D::m_bPartEnvironment, &J::m_bPartEnvironment, RecordOf<&D::m_Environment>, 0,              nullptr,                                              nullptr},
};
// clang-format on
static_assert(EveryPageHasAFiller(g_cfgPageKinds), "a page kind without its filler");

CFillPlan MakePagePlan(const _CfgData& cfg, int nPageKind, int nEventType, int nEventId) {
    if (nPageKind < 1 || nPageKind >= CFGPAGE_COUNT) return CFillPlan::ForPage(0);
    return g_cfgPageKinds[nPageKind].pfnPlan(cfg, nEventType, nEventId);
}
