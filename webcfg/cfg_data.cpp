// Start values of the settings records, the agent page names and the job-running flag.
#include "webcfg/cfg_data.h"

#include "res/resource.h"

namespace {

// The reference parameter keeps both array bounds in the type, so a table of any other size does
// not compile.
void ClearEventRows(int (&rows)[CFG_EVENT_ROWS][CFG_EVENT_COUNT]) {
    for (auto& row : rows) {
        // Zero would not do as the start value, because 0 is the choice "No" and would switch the
        // event off.
        for (int& entry : row) entry = CFG_EVENT_UNCHANGED;
    }
}

}  // namespace

// The header gives the event table no initializer, so this call alone gives its 8 x 21 entries
// defined values.
_CfgSNMP::_CfgSNMP() { ClearEventRows(m_nTrapEvents); }

_CfgEmail::_CfgEmail() { ClearEventRows(m_nEmailEvents); }

_CfgSMS::_CfgSMS() { ClearEventRows(m_nSmsEvents); }

bool _CfgData::AnyPart() const {
    // A new part's flag must be added here too, or AnyPart() returns false for a sheet with only
    // that part.
    return m_bPartUPS || m_bPartSchedule || m_bPartSNMP || m_bPartEmail || m_bPartSMS || m_bPartTime ||
           m_bPartModem || m_bPartEnvironment;
}

// Searches by code, not position, so row order is free: 3 matches CFGPROG_NO_HTTP and gives
// IDS_HTTP_PORT_ERROR, while 5 matches no row.
UINT CfgProgressStringId(int code) {
    // clang-format off
    static const struct { int code; UINT id; } kTexts[] = {
        {CFGPROG_STARTED,      IDS_SETTING_STARTED},
        {CFGPROG_LOGIN_FAILED, IDS_LOGIN_ERROR},
        {CFGPROG_NO_HTTP,      IDS_HTTP_PORT_ERROR},
        {CFGPROG_FINISHED,     IDS_SETTING_FINISHED},
    };
    // clang-format on
    for (const auto& t : kTexts)
        if (t.code == code) return t.id;
    return 0;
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
