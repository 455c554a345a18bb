// Start values of the settings records, the agent page names (from the page kinds' table) and the
// job-running flag.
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
    for (const CfgPageKindRow& kind : g_cfgPageKinds)
        if (kind.cfgPart && this->*kind.cfgPart) return true;
    return false;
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

namespace {

std::array<CString, CFGPAGE_COUNT> AgentPageNames() {
    std::array<CString, CFGPAGE_COUNT> names;
    for (int kind = 0; kind < CFGPAGE_COUNT; ++kind) names[size_t(kind)] = g_cfgPageKinds[kind].pszPage;
    return names;
}

}  // namespace

const std::array<CString, CFGPAGE_COUNT> g_strAgentPages = AgentPageNames();

std::atomic<bool> g_bConfiguring{false};
