// The UPS page's plan without a browser: which of its 15 fields are written for which settings, and as what.
#include "webcfg/ups_filler.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/webcfg/ups_settings_fixture.h"
#include "webcfg/page_kinds.h"

namespace {

using testfixtures::AllTicked;

// Checks the rows that CUpsFiller::MakePlan produces from _CfgUPS settings, with no browser or
// server involved. A test sets up the settings, from AllTicked or from a default _CfgUPS with a
// few members set, makes the plan and looks its rows up by field name. The full table is compared
// through a string that joins value kind and content, so the right number under the wrong kind
// fails as well. The last test goes through MakePagePlan instead, to check the page name for the
// page kinds and for kinds out of range.
std::map<std::string, CFillPlanRow> RowsByName(const CFillPlan& plan) {
    std::map<std::string, CFillPlanRow> out;
    for (const CFillPlanRow& r : plan.m_rows) out[r.strName] = r;
    return out;
}

// A kind that is neither Text nor UI2 is shown with the i4 prefix.
std::string Shown(const CFillValue& v) {
    return v.kind == FillValueKind::Text
               ? "text:" + v.strText
               : (v.kind == FillValueKind::UI2 ? "ui2:" : "i4:") + std::to_string(v.nNumber);
}

}  // namespace

TEST(UpsFiller, EveryTickedSettingWritesItsFieldAsTheTableSays) {
    const CFillPlan plan = CUpsFiller::MakePlan(AllTicked());
    EXPECT_EQ(plan.strPage, "ups_property.htm");
    EXPECT_EQ(plan.nPauseMs, 100);
    EXPECT_TRUE(plan.bFillFrames);
    // clang-format off
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"$ups_type",             {"select-one", "ui2:7"}},
        {"$numbattery",           {"text",       "text:16"}},
        {"$batt_charge_volt",     {"text",       "text:54.6"}},
        {"$batt_low_charge_volt", {"text",       "text:"}},
        {"$curr_batt_lst_dat",    {"text",       "text:2026/12/01"}},
        {"$rec_data_rtm",         {"text",       "text:15"}},
        {"$config_test_period",   {"select-one", "i4:4"}},
        {"$config_test_weekly",   {"select-one", "ui2:6"}},
        {"$config_test_time",     {"text",       "text:23:45"}},
        {"$config_test_type",     {"select-one", "ui2:2"}},
        {"$config_test_pre_time", {"text",       "text:12"}},
        {"$dis_ups_trap",         {"select-one", "ui2:10"}},
        {"$ups_max_ovload",       {"text",       "text:80"}},
        {"$ups_max_temp_c",       {"text",       "text:45"}},
        {"$ups_min_capacity",     {"text",       "text:30"}},
    };
    // clang-format on
    const auto rows = RowsByName(plan);
    // The size is taken from the plan, not from the map, because the map folds rows of the same
    // name into one. Equal sizes plus every expected name found mean no extra and no repeated row.
    ASSERT_EQ(plan.m_rows.size(), expected.size());
    for (const auto& [name, typeValue] : expected) {
        ASSERT_TRUE(rows.count(name)) << name;
        EXPECT_EQ(rows.at(name).strType, typeValue.first) << name;
        EXPECT_EQ(Shown(rows.at(name).value), typeValue.second) << name;
        EXPECT_TRUE(rows.at(name).strScript.empty()) << name;
    }
}

TEST(UpsFiller, NothingTickedWritesNothing) {
    // The values stay filled in, so only the cleared flags can keep the rows out.
    _CfgUPS c = AllTicked();
    c.m_bUpsType = c.m_bBatteryCount = c.m_bFullChargeVolt = c.m_bLowChargeVolt = c.m_bBatteryDate = FALSE;
    c.m_bDataLog = c.m_bTestPeriod = c.m_bTestWeekday = c.m_bTestTime = c.m_bTestType = FALSE;
    c.m_bTimeout = c.m_bCriticalLoad = c.m_bCriticalTemp = c.m_bCriticalCapacity = FALSE;
    EXPECT_TRUE(CUpsFiller::MakePlan(c).m_rows.empty());
}

// The minutes are written only when the test type is ticked and is 2. Empty minutes still give a
// row, which clears the field.
TEST(UpsFiller, TestMinutesGoOnlyWithTheDeepTest) {
    struct Case {
        BOOL bTestType;
        WORD nTestType;
        const char* minutes;
        bool written;
    };
    // clang-format off
    const Case cases[] = {
        {TRUE,  0, "12", false},
        {TRUE,  1, "12", false},
        {TRUE,  2, "",   true},
        {TRUE,  2, "12", true},
        {FALSE, 2, "12", false},
    };
    // clang-format on
    for (const Case& k : cases) {
        _CfgUPS c;
        c.m_bTestType = k.bTestType;
        c.m_nTestType = k.nTestType;
        c.m_strTestMinutes = k.minutes;
        const auto rows = RowsByName(CUpsFiller::MakePlan(c));
        // The type row depends on the tick alone, whatever the type is.
        EXPECT_EQ(rows.count("$config_test_type") == 1, k.bTestType != 0) << k.nTestType;
        EXPECT_EQ(rows.count("$config_test_pre_time") == 1, k.written) << k.nTestType << " " << k.minutes;
        if (k.written) {
            EXPECT_EQ(rows.at("$config_test_pre_time").value.strText, k.minutes);
        }
    }
}

// The codes are not simply 4 less the position: position 2 gives 2, but position 3 gives 0. The
// largest WORD, 65535, lies outside the list and gives 0 too.
TEST(UpsFiller, TestPeriodPositionsBecomeTheAgentsCodes) {
    // clang-format off
    const std::pair<WORD, long> cases[] = {{0, 4}, {1, 3}, {2, 2}, {3, 0}, {65535, 0}};
    // clang-format on
    for (const auto& [position, code] : cases) {
        _CfgUPS c;
        c.m_bTestPeriod = TRUE;
        c.m_nTestPeriod = position;
        const auto rows = RowsByName(CUpsFiller::MakePlan(c));
        // Stops here if the row is absent, since at() below would throw.
        ASSERT_EQ(rows.count("$config_test_period"), 1u);
        EXPECT_EQ(rows.at("$config_test_period").value.kind, FillValueKind::I4);
        EXPECT_EQ(rows.at("$config_test_period").value.nNumber, code) << position;
    }
}

TEST(PagePlans, EveryPageKindGivesItsPageAndTheUpsKindItsFiller) {
    _CfgData cfg;
    cfg.m_UPS = AllTicked();
    EXPECT_EQ(MakePagePlan(cfg, CFGPAGE_UPS).m_rows.size(), 15u);
    // Starts at 1 because kind 0, like CFGPAGE_COUNT, has no page and must give an empty name.
    for (int kind = 1; kind < CFGPAGE_COUNT; ++kind)
        EXPECT_EQ(MakePagePlan(cfg, kind).strPage, g_strAgentPages[kind]) << kind;
    EXPECT_EQ(MakePagePlan(cfg, 0).strPage, "");
    EXPECT_EQ(MakePagePlan(cfg, CFGPAGE_COUNT).strPage, "");
}
