// The e-mail page's field table: the SMTP server, its authentication (whose account and password go only
// with "YES"), the event recipients (only while sending on events is applied with "YES"), the daily report
// recipients and time, and the log overflow mails.
#include "webcfg/mail_filler.h"

#include "webcfg/fill_family_row.h"

namespace {

using E = _CfgEmail;

bool AuthYes(const E& c) { return c.m_bAuth && c.m_wAuth == 1; }
bool DailyYes(const E& c) { return c.m_bDailyReport && c.m_wDailyReport == 1; }
bool Recipient(const E& c, int i) { return c.m_bSendOnEvent && c.m_wSendOnEvent == 1 && c.m_bRecipient[i]; }
bool Report(const E& c, int i) { return c.m_bReport[i]; }
// The overflow lists count from 1 on the page ("YES" 1, "NO" 2).
CFillValue Plus1(WORD w) { return FillI4(static_cast<WORD>(w + 1)); }

// clang-format off
const CFillRow<E> kRows[] = {
//   form field             element type  written when                 value put
    {"$email_serv_ip",     "text",       When<&E::m_bServer>,          Text<&E::m_strServer>},
    {"$email_serv_port",   "text",       When<&E::m_bPort>,            Text<&E::m_strPort>},
    {"$cmdSmtpSSL",        "select-one", When<&E::m_bSsl>,             UI2<&E::m_wSsl>},
    {"$email_sender",      "text",       When<&E::m_bSender>,          Text<&E::m_strSender>},
    {"$cmdEHLO",           "select-one", When<&E::m_bAuth>,            UI2<&E::m_wAuth>},
    {"$username",          "text",       AuthYes,                      Text<&E::m_strAccount>},
    {"$password",          "password",   AuthYes,                      Text<&E::m_strPassword>},
    {"$email_send_trap",   "select-one", When<&E::m_bSendOnEvent>,     UI2<&E::m_wSendOnEvent>},
    {"$email_send_daily",  "select-one", When<&E::m_bDailyReport>,     UI2<&E::m_wDailyReport>},
    {"$email_daily_time",  "text",       DailyYes,                     Text<&E::m_strReportTime>},
    {"$eventlog_overflow", "select-one", When<&E::m_bEventLogOverflow>, [](const E& c) { return Plus1(c.m_wEventLogOverflow); }},
    {"$datalog_overflow",  "select-one", When<&E::m_bDataLogOverflow>, [](const E& c) { return Plus1(c.m_wDataLogOverflow); }},
};

const CFamilyFillRow<E> kFamilies[] = {
//   form fields          n  element type  written when  value put
    {"$email_recpt%d",    8, "text",       Recipient,    [](const E& c, int i) { return FillText(c.m_strRecipient[i]); }},
    {"$report_recpt%d",   4, "text",       Report,       [](const E& c, int i) { return FillText(c.m_strReport[i]); }},
};
// clang-format on

}  // namespace

CFillPlan CMailFiller::MakePlan(const _CfgEmail& cfg) {
    CFillPlan plan = MakeFillPlan(CFGPAGE_EMAIL, kRows, cfg);
    AppendFamilyRows(plan, kFamilies, cfg);
    return plan;
}
