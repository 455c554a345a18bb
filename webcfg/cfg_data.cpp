// Start values of the settings records, the agent page names and the job-running flag.
#include "webcfg/cfg_data.h"

namespace {

void ClearEventRows(int (&rows)[CFG_EVENT_ROWS][CFG_EVENT_COUNT]) {
    for (auto& row : rows) {
        for (int& entry : row) entry = CFG_EVENT_UNCHANGED;
    }
}

}  // namespace

_CfgSNMP::_CfgSNMP() { ClearEventRows(m_nTrapEvents); }

_CfgEmail::_CfgEmail() { ClearEventRows(m_nEmailEvents); }

_CfgSMS::_CfgSMS() { ClearEventRows(m_nSmsEvents); }

bool _CfgData::AnyPart() const {
    return m_bPartUPS || m_bPartSchedule || m_bPartSNMP || m_bPartEmail || m_bPartSMS || m_bPartTime ||
           m_bPartModem || m_bPartEnvironment;
}

// clang-format off
const CString g_strAgentPages[CFGPAGE_COUNT] = {
    " ",
    "ups_property.htm",
    "schedule.htm",
    "snmp_setting.htm",
    "mailsetting.htm",
    "smssetting.htm",
    "timeserver.htm",
    "select_event.cgi",
    "ppp.htm",
    "envir_inspect.htm",
};
// clang-format on

std::atomic<bool> g_bConfiguring{false};
