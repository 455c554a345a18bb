// The SMS page's field table: the gateway with its port and login, and the phones, which are written only
// while sending on events is applied with "YES".
#include "webcfg/sms_filler.h"

#include "webcfg/fill_family_row.h"

namespace {

using M = _CfgSMS;

bool Phone(const M& c, int i) { return c.m_bSendOnEvent && c.m_wSendOnEvent == 1 && c.m_bPhone[i]; }

// clang-format off
const CFillRow<M> kRows[] = {
//   form field          element type  written when              value put
    {"$sms_ipAddr",     "text",       When<&M::m_bServer>,       Text<&M::m_strServer>},
    {"$sms_http_port",  "text",       When<&M::m_bPort>,         Text<&M::m_strPort>},
    {"$sms_http_user",  "text",       When<&M::m_bAccount>,      Text<&M::m_strAccount>},
    {"$sms_password",   "password",   When<&M::m_bPassword>,     Text<&M::m_strPassword>},
    {"$sms_sendEnable", "select-one", When<&M::m_bSendOnEvent>,  UI2<&M::m_wSendOnEvent>},
};

const CFamilyFillRow<M> kFamilies[] = {
//   form fields       n  element type  written when  value put
    {"$sms_recpt%d",   8, "text",       Phone,        [](const M& c, int i) { return FillText(c.m_strPhone[i]); }},
};
// clang-format on

}  // namespace

CFillPlan CSmsFiller::MakePlan(const _CfgSMS& cfg) {
    CFillPlan plan = MakeFillPlan(CFGPAGE_SMS, kRows, cfg);
    AppendFamilyRows(plan, kFamilies, cfg);
    return plan;
}
