// The schedule, system time, modem and environment pages driven through their widgets inside a real
// "Configure" sheet, up to the settings record and the plan the agent's page gets from it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config/modem_set_page.h"
#include "config/sorvandik2_page.h"
#include "config/sys_time_set_page.h"
#include "config/ups_schedule_page.h"
#include "tests/app/qt_test_app.h"
#include "tests/config/periphery_sheet_driver.h"
#include "webcfg/page_kinds.h"

namespace {

using namespace sheetdriver;

class PeripheryPages : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        m_sheet = OpenSheet();
    }
    void TearDown() override { m_sheet.reset(); }

    template <class Page>
    Page* Open() {
        return sheetdriver::Open<Page>(*m_sheet);
    }
    _CfgData Ok() { return sheetdriver::Ok(*m_sheet); }

    std::unique_ptr<CCfgSheet> m_sheet;
};

std::map<std::string, CFillPlanRow> PlanRows(const _CfgData& cfg, int kind) {
    std::map<std::string, CFillPlanRow> rows;
    for (const CFillPlanRow& row : MakePagePlan(cfg, kind).m_rows) rows.emplace(row.strName, row);
    return rows;
}

// ---- schedule ----

TEST_F(PeripheryPages, ScheduleDatedRowsKeepTheirOwnTimes) {
    CUPSSchedulePage* page = Open<CUPSSchedulePage>();
    ASSERT_EQ(page->EmbeddedSheet()->count(), 2);
    EXPECT_EQ(page->EmbeddedSheet()->tabText(0), "Part 1");
    EXPECT_EQ(page->EmbeddedSheet()->tabText(1), "Page2");
    const CScheduleChild2* dated = page->m_tabDated;
    page->EmbeddedSheet()->setCurrentWidget(page->m_tabDated);
    Click(dated, 1064);
    Type(dated, 1043, "2027/03/01");
    Type(dated, 1044, "08:00");
    Type(dated, 1045, "18:00");
    Click(dated, 1065);
    Type(dated, 1046, "2027/03/02");
    Type(dated, 1047, "09:30");
    Type(dated, 1048, "21:45");
    _CfgData cfg = Ok();
    EXPECT_TRUE(cfg.m_bPartSchedule);
    EXPECT_EQ(cfg.m_Schedule.m_strDateOff[0], "18:00");
    EXPECT_EQ(cfg.m_Schedule.m_strDateOff[1], "21:45");
    auto rows = PlanRows(cfg, CFGPAGE_SCHEDULE);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows["$sched_off_1"].value.strText, "18:00");
    EXPECT_EQ(rows["$sched_off_2"].value.strText, "21:45");
    EXPECT_EQ(rows["$sched_on_2"].value.strText, "09:30");
    EXPECT_EQ(rows["$sched_d_2"].value.strText, "2027/03/02");
}

TEST_F(PeripheryPages, ScheduleOnlyRowFiveTickedSendsOnlyRowFive) {
    CUPSSchedulePage* page = Open<CUPSSchedulePage>();
    const CScheduleChild2* dated = page->m_tabDated;
    page->EmbeddedSheet()->setCurrentWidget(page->m_tabDated);
    // Row 4 typed but left unticked: its texts travel in the record, nothing of it to the agent.
    Click(dated, 1067);
    Type(dated, 1052, "2027/04/04");
    Click(dated, 1067);
    EXPECT_FALSE(Enabled(dated, 1052));
    Click(dated, 1068);
    EXPECT_EQ(EnabledOf(dated, {1052, 1053, 1054, 1055, 1056, 1057, 1058}),
              (std::set<UINT>{1055, 1056, 1057}));
    Type(dated, 1055, "2027/05/05");
    Type(dated, 1056, "05:05");
    Type(dated, 1057, "23:05");
    _CfgData cfg = Ok();
    EXPECT_TRUE(page->m_bDate5);
    EXPECT_TRUE(page->DateFlag(5));
    EXPECT_TRUE(cfg.m_bPartSchedule);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(cfg.m_Schedule.m_bDate[k], k == 4) << k;
    EXPECT_EQ(cfg.m_Schedule.m_strDate[3], "2027/04/04");
    auto rows = PlanRows(cfg, CFGPAGE_SCHEDULE);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows["$sched_d_5"].value.strText, "2027/05/05");
    EXPECT_EQ(rows["$sched_on_5"].value.strText, "05:05");
    EXPECT_EQ(rows["$sched_off_5"].value.strText, "23:05");
}

TEST_F(PeripheryPages, ScheduleWeekdayWarningAndUnopenedTab) {
    CUPSSchedulePage* page = Open<CUPSSchedulePage>();
    const CScheduleChild1* weekly = page->m_tabWeekly;
    // Sunday: the agent calls it day 7.
    EXPECT_EQ(EnabledOf(weekly, {1100, 1003, 1010, 1012}), std::set<UINT>{});
    Click(weekly, 1032);
    EXPECT_EQ(EnabledOf(weekly, {1100, 1003, 1010, 1012}), (std::set<UINT>{1100, 1003}));
    Type(weekly, 1100, "07:15");
    Type(weekly, 1003, "19:45");
    // The dated tab is never opened, yet it exists with its list at the first entry.
    auto* warning = qobject_cast<QComboBox*>(Item(page->m_tabDated, 1004));
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->currentIndex(), 0);
    EXPECT_FALSE(warning->isEnabled());
    _CfgData cfg = Ok();
    EXPECT_EQ(page->m_nWarning, 0);
    auto rows = PlanRows(cfg, CFGPAGE_SCHEDULE);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows["$sched_7_on_1"].value.strText, "07:15");
    EXPECT_EQ(rows["$sched_7_off_1"].value.strText, "19:45");
}

TEST_F(PeripheryPages, PagesNeverShownKeepTheirStartValues) {
    _CfgData cfg = Ok();
    auto* schedule = m_sheet->FindPage<CUPSSchedulePage>();
    auto* time = m_sheet->FindPage<CSysTimeSetPage>();
    ASSERT_TRUE(schedule && time);
    EXPECT_EQ(schedule->m_nWarning, -1);
    EXPECT_EQ(time->m_nTimeZone, -1);
    EXPECT_FALSE(cfg.m_bPartSchedule || cfg.m_bPartTime || cfg.m_bPartModem || cfg.m_bPartEnvironment);
}

// ---- system time ----

TEST_F(PeripheryPages, TimeZoneAndUpdatePeriodReachTheAgentAsNumbers) {
    const struct {
        const char* zone;
        long value;
        const char* period;
        long minutes;
    } cases[] = {
        {"GMT+5:45", 545, "30 Day", 43200}, {"GMT-3:30", -330, "NO", 0}, {"GMT", 0, "10 Day", 14400}};
    for (const auto& c : cases) {
        SetUp();
        CSysTimeSetPage* page = Open<CSysTimeSetPage>();
        Click(page, 1092);
        Choose(page, 1018, c.zone);
        Click(page, 1035);
        Choose(page, 1004, c.period);
        _CfgData cfg = Ok();
        auto rows = PlanRows(cfg, CFGPAGE_TIME);
        ASSERT_EQ(rows.size(), 2u) << c.zone;
        EXPECT_EQ(rows["$ntimezone"].value.nNumber, c.value) << c.zone;
        EXPECT_EQ(rows["$nchecktimeevery"].value.nNumber, c.minutes) << c.period;
    }
}

TEST_F(PeripheryPages, TimeRestartBoxDrivesPeriodAndUnitTogether) {
    CSysTimeSetPage* page = Open<CSysTimeSetPage>();
    const std::initializer_list<UINT> values = {1004, 1005, 1018, 1022, 1100, 1003, 1025};
    EXPECT_EQ(EnabledOf(page, values), std::set<UINT>{});
    Click(page, 1095);
    EXPECT_EQ(EnabledOf(page, values), (std::set<UINT>{1003, 1025}));
    Type(page, 1003, "0");
    Choose(page, 1025, "Hour(s)");
    Click(page, 1095);
    EXPECT_EQ(EnabledOf(page, values), std::set<UINT>{});
    Click(page, 1095);
    Click(page, 1092);  // ticked, nothing chosen: the first zone
    _CfgData cfg = Ok();
    auto rows = PlanRows(cfg, CFGPAGE_TIME);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows["$autorestarttime"].value.strText, "0");
    EXPECT_EQ(rows["$autorestartunit"].value.nNumber, 3600);
    EXPECT_EQ(rows["$ntimezone"].value.nNumber, -1200);
    EXPECT_EQ(page->m_nTimeServer, 0);
}

// ---- modem ----

// Every control of the modem page but the type's own box.
const std::initializer_list<UINT> kModemControls = {
    1004, 1091, 1005, 1092, 1003, 1093, 1010, 1094, 1100, 1095, 1101, 1036, 1102, 1064, 1103,
    1065, 1104, 1066, 1018, 1067, 1022, 1068, 1031, 1069, 1070, 1071, 1072, 1073, 1074, 1075,
    1076, 1012, 1013, 1014, 1015, 1016, 1017, 1019, 1020, 1025, 1026, 1034, 1039, 1042, 1045,
    1048, 1051, 1083, 1084, 1085, 1086, 1087, 1088, 1089, 1090, 1027, 1028, 1032, 1037, 1040,
    1043, 1046, 1049, 1029, 1030, 1033, 1038, 1041, 1044, 1047, 1050};

TEST_F(PeripheryPages, ModemStartsWithOnlyTheTypeBoxAndFirstEntries) {
    CModemSetPage* page = Open<CModemSetPage>();
    EXPECT_TRUE(Enabled(page, 1035));
    EXPECT_EQ(EnabledOf(page, kModemControls), std::set<UINT>{});
    for (UINT id : {1004u, 1005u, 1018u, 1022u, 1025u, 1083u, 1090u})
        EXPECT_EQ(qobject_cast<QComboBox*>(Item(page, id))->currentIndex(), 0) << id;
    Click(page, 1035);
    EXPECT_EQ(EnabledOf(page, kModemControls), (std::set<UINT>{1004, 1091, 1092, 1093}));
}

TEST_F(PeripheryPages, ModemOutletDEnablesExactlyItsFiveControls) {
    CModemSetPage* page = Open<CModemSetPage>();
    Click(page, 1035);
    Choose(page, 1004, "Quorvint");
    const std::set<UINT> switchBoxes = {1066, 1067, 1068, 1069, 1070, 1071, 1072, 1073, 1074, 1075, 1076};
    std::set<UINT> expected = switchBoxes;
    expected.insert(1004);
    EXPECT_EQ(EnabledOf(page, kModemControls), expected);
    Click(page, 1072);
    for (UINT id : {1015u, 1039u, 1086u, 1037u, 1038u}) expected.insert(id);
    EXPECT_EQ(EnabledOf(page, kModemControls), expected);
    Type(page, 1015, "Server D");
    Choose(page, 1039, "YES");
    Choose(page, 1086, "safe reboot");
    Type(page, 1037, "30");
    Type(page, 1038, "60");
    _CfgData cfg = Ok();
    auto rows = PlanRows(cfg, CFGPAGE_PPP);
    EXPECT_EQ(rows["$ident_outd_name"].value.strText, "Server D");
    EXPECT_EQ(rows["$oldctrl"].value.nNumber, 1);
    EXPECT_EQ(rows["$ident_outd_shut"].value.nNumber, 2);
    EXPECT_EQ(rows["$ident_outd_shut"].strScript, "ConType_enable(2,4)");
    EXPECT_EQ(rows["$ident_outd_time"].value.strText, "30");
    EXPECT_EQ(rows["$ident_outd_resume"].value.strText, "60");
    EXPECT_EQ(rows.count("$ident_outc_name") + rows.count("$ident_oute_name"), 0u);
}

TEST_F(PeripheryPages, ModemClearingTheTypeBoxUnderPppDisablesOnlyThePppGroup) {
    CModemSetPage* page = Open<CModemSetPage>();
    Click(page, 1035);
    Click(page, 1092);  // SMS group: the PIN box ticked, its edit open
    Choose(page, 1004, "PPP Dial-in");
    Click(page, 1094);
    EXPECT_EQ(EnabledOf(page, kModemControls), (std::set<UINT>{1004, 1094, 1100, 1095, 1036, 1064, 1065}));
    Click(page, 1035);
    EXPECT_EQ(EnabledOf(page, kModemControls), std::set<UINT>{});
    Click(page, 1035);
    EXPECT_EQ(EnabledOf(page, kModemControls), (std::set<UINT>{1004, 1094, 1100, 1095, 1036, 1064, 1065}));
}

// Changing the type neither clears nor resets the other groups: what was ticked under one type reaches the
// record and the agent's page by its own flag, whichever type is chosen in the end.
TEST_F(PeripheryPages, ModemBoxesTickedUnderAnotherTypeAreWritten) {
    CModemSetPage* page = Open<CModemSetPage>();
    Click(page, 1035);
    Click(page, 1092);
    Type(page, 1003, "4321");
    Choose(page, 1004, "Quorvint");
    EXPECT_FALSE(Enabled(page, 1092));  // ticked, and left so while another type is chosen
    EXPECT_FALSE(Enabled(page, 1003));
    Click(page, 1068);
    Type(page, 1031, "rack 9");
    Choose(page, 1004, "PPP Dial-in");
    Click(page, 1094);
    Type(page, 1100, "dialer");
    Choose(page, 1004, "Quorvint");
    _CfgData cfg = Ok();
    EXPECT_TRUE(cfg.m_bPartModem);
    EXPECT_TRUE(cfg.m_Modem.m_bSimPin);
    EXPECT_EQ(cfg.m_Modem.m_strSimPin, "4321");
    EXPECT_TRUE(cfg.m_Modem.m_bIdentification);
    EXPECT_TRUE(cfg.m_Modem.m_bLoginName);
    EXPECT_EQ(cfg.m_Modem.m_strLoginName, "dialer");
    EXPECT_EQ(cfg.m_Modem.m_nModemType, 2);
    auto rows = PlanRows(cfg, CFGPAGE_PPP);
    EXPECT_EQ(rows["$sim_password"].value.strText, "4321");
    EXPECT_EQ(rows["$ident_name"].value.strText, "rack 9");
    EXPECT_EQ(rows.count("$ppp_login"), 0u) << "the dial-in values stay in the record";

    // Only a box of another type left ticked and the type's own box cleared: that box still counts.
    SetUp();
    page = Open<CModemSetPage>();
    Click(page, 1035);
    Click(page, 1091);
    Choose(page, 1004, "Quorvint");
    Click(page, 1035);
    _CfgData sms = Ok();
    EXPECT_TRUE(sms.m_bPartModem);
    EXPECT_FALSE(sms.m_Modem.m_bModemType);
    EXPECT_TRUE(sms.m_Modem.m_bSmsMode);
    auto smsRows = PlanRows(sms, CFGPAGE_PPP);
    EXPECT_EQ(smsRows["$sms_modem"].value.nNumber, 0);
}

// ---- environment ----

TEST_F(PeripheryPages, EnvironmentBoxesDriveTheirEdits) {
    CSorvandik2Page* page = Open<CSorvandik2Page>();
    const std::initializer_list<UINT> edits = {1100, 1003, 1010, 1012, 1102, 1103,
                                               1104, 1105, 1106, 1107, 1108};
    EXPECT_EQ(EnabledOf(page, edits), std::set<UINT>{});
    Click(page, 1035);
    EXPECT_EQ(EnabledOf(page, edits), (std::set<UINT>{1100, 1003}));
    Type(page, 1100, "15");
    Click(page, 1035);
    EXPECT_EQ(EnabledOf(page, edits), std::set<UINT>{});
    Click(page, 1098);
    EXPECT_EQ(EnabledOf(page, edits), std::set<UINT>{1108});
    Type(page, 1108, "Back door");
    _CfgData cfg = Ok();
    EXPECT_TRUE(cfg.m_bPartEnvironment);
    EXPECT_EQ(cfg.m_Environment.m_strHumidityLow, "15");
    for (int k = 0; k < 7; ++k) EXPECT_EQ(cfg.m_Environment.m_bLabel[k], k == 6) << k;
    auto rows = PlanRows(cfg, CFGPAGE_ENVIRONMENT);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows["$Security_s7"].value.strText, "Back door");
}

}  // namespace
