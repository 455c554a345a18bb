// Start values of the settings records and the agent page names.
#include "webcfg/cfg_data.h"

#include <gtest/gtest.h>

#include <type_traits>

// Checks what fresh settings records hold and what the lookups of agent pages and progress texts
// return. The records' start values are compared at run time and their field types at compile
// time. The two table tests also cover a kind without a page and codes without a text.
TEST(CfgData, StartsWithNoPartAndEveryEventLeftUnchanged) {
    _CfgData cfg;
    EXPECT_FALSE(cfg.AnyPart());
    for (int r = 0; r < CFG_EVENT_ROWS; ++r) {
        EXPECT_FALSE(cfg.m_SNMP.m_bTrapEventsChosen[r]);
        EXPECT_FALSE(cfg.m_Email.m_bEmailEventsChosen[r]);
        EXPECT_FALSE(cfg.m_SMS.m_bSmsEventsChosen[r]);
        for (int k = 0; k < CFG_EVENT_COUNT; ++k) {
            EXPECT_EQ(cfg.m_SNMP.m_nTrapEvents[r][k], -1);
            EXPECT_EQ(cfg.m_Email.m_nEmailEvents[r][k], -1);
            EXPECT_EQ(cfg.m_SMS.m_nSmsEvents[r][k], -1);
        }
    }
    // The event rows still hold their start values here, so the part flag alone must turn the
    // answer.
    cfg.m_bPartEnvironment = TRUE;
    EXPECT_TRUE(cfg.AnyPart());
}

TEST(CfgData, FieldWidthsFollowTheAgentPages) {
    // These checks run at compile time: a field that changes its type stops the build, and the
    // test body has nothing left to do.
    static_assert(std::is_same_v<decltype(_CfgUPS::m_nUpsType), WORD>);
    static_assert(std::is_same_v<decltype(_CfgSchedule::m_nWarning), WORD>);
    // The version field is an array, so its bound is stripped and the element type compared.
    static_assert(std::is_same_v<std::remove_extent_t<decltype(_CfgSNMP::m_nVersion)>, int>);
    static_assert(std::is_same_v<decltype(_CfgSNMPAccess::m_wPermission), WORD>);
    static_assert(std::is_same_v<decltype(_CfgEmail::m_wAuth), WORD>);
    static_assert(std::is_same_v<decltype(_CfgTime::m_nTimeZone), WORD>);
    static_assert(std::is_same_v<decltype(_CfgModem::m_nSwitchSelect), int>);
    static_assert(std::is_copy_assignable_v<_CfgData>);
    SUCCEED();
}

TEST(IPsToSet, StartValues) {
    _IPsToSet rec;
    EXPECT_EQ(rec.m_nPort, 80);
    EXPECT_EQ(rec.m_nEventType, 0);
    EXPECT_EQ(rec.m_nEventId, 0);
    EXPECT_TRUE(rec.m_strUser.empty());
    EXPECT_TRUE(rec.m_strPassword.empty());
    EXPECT_EQ(rec.m_nNodeId, 0u);
    for (int r = 0; r < CFG_EVENT_ROWS; ++r) EXPECT_FALSE(rec.m_bTrapEventsChosen[r]);
}

// The kind is the index into the page table, so the table's order and the kind constants must
// change together. Kind 0 holds a single space, not an empty string.
TEST(CfgData, AgentPagesByKind) {
    // clang-format off
    const struct { int kind; const char* page; } kPages[] = {
        {0, " "},
        {CFGPAGE_UPS, "ups_property.htm"},       {CFGPAGE_SCHEDULE, "schedule.htm"},
        {CFGPAGE_SNMP, "snmp_setting.htm"},      {CFGPAGE_EMAIL, "mailsetting.htm"},
        {CFGPAGE_SMS, "smssetting.htm"},         {CFGPAGE_TIME, "timeserver.htm"},
        {CFGPAGE_EVENTS, "select_event.cgi"},    {CFGPAGE_PPP, "ppp.htm"},
        {CFGPAGE_ENVIRONMENT, "envir_inspect.htm"},
    };
    // clang-format on
    for (const auto& p : kPages) EXPECT_EQ(g_strAgentPages[p.kind], p.page) << p.kind;
}

// A code without a text gives string id 0, as 0 and 5 do here.
TEST(CfgData, ProgressTexts) {
    // clang-format off
    const struct { int code; UINT id; } kTexts[] = {
        {CFGPROG_STARTED, 57766}, {CFGPROG_LOGIN_FAILED, 57761}, {CFGPROG_NO_HTTP, 57762},
        {CFGPROG_FINISHED, 57765}, {0, 0}, {5, 0},
    };
    // clang-format on
    for (const auto& t : kTexts) EXPECT_EQ(CfgProgressStringId(t.code), t.id) << t.code;
}
