// The fillers of the schedule, time, modem and environment pages turned into plans: which rows a record
// gives, with which values, scripts and page rules.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "webcfg/environment_filler.h"
#include "webcfg/modem_filler.h"
#include "webcfg/page_kinds.h"
#include "webcfg/schedule_filler.h"
#include "webcfg/time_filler.h"

namespace {

// Keeps the plan's order and any repeated name, so a comparison with its result checks the order
// of the rows too, which the map from ByName cannot.
std::vector<std::string> Names(const CFillPlan& plan) {
    std::vector<std::string> names;
    for (const CFillPlanRow& row : plan.m_rows) names.push_back(row.strName);
    return names;
}

// The plan's rows by field name; a name that occurs twice fails the test.
std::map<std::string, CFillPlanRow> ByName(const CFillPlan& plan) {
    std::map<std::string, CFillPlanRow> rows;
    // A repeated name is reported but doesn't stop the test: emplace leaves the first row in the
    // map and drops the later one, so the size checks of the callers come out short as well.
    for (const CFillPlanRow& row : plan.m_rows)
        EXPECT_TRUE(rows.emplace(row.strName, row).second) << row.strName;
    return rows;
}

// Checks for an unconditional write: the action must be Put and no test of the field's current
// content may be attached. The row's name is added to each message because callers check several
// rows in a run.
void ExpectText(const CFillPlanRow& row, const char* type, const std::string& text) {
    EXPECT_EQ(row.strType, type) << row.strName;
    EXPECT_EQ(row.value.kind, FillValueKind::Text) << row.strName;
    EXPECT_EQ(row.value.strText, text) << row.strName;
    EXPECT_EQ(row.action, RowAction::Put) << row.strName;
    EXPECT_EQ(row.test, CurrentTest::None) << row.strName;
}

// The kind is a parameter because the fillers send some numbers as I4 and some as UI2. Action,
// test and script are not compared here; tests that depend on them look at the row themselves.
void ExpectNumber(const CFillPlanRow& row, FillValueKind kind, long n) {
    EXPECT_EQ(row.strType, "select-one") << row.strName;
    EXPECT_EQ(row.value.kind, kind) << row.strName;
    EXPECT_EQ(row.value.nNumber, n) << row.strName;
}

// ---- schedule ----

_CfgData ScheduleAllTicked() {
    // Each row gets its own text, so a value taken from the wrong index shows up. Day 3 gets
    // "03:10" and "23:50"; dated row 2 gets "2027/01/03", "02:05" and "12:55". Some are no real
    // clock times, such as "26:50" for day 6, and the tests expect them unchanged in the plan.
    _CfgData cfg;
    _CfgSchedule& s = cfg.m_Schedule;
    for (int d = 0; d < 7; ++d)
        s.m_Weekly[d] = {TRUE, "0" + std::to_string(d) + ":10", "2" + std::to_string(d) + ":50"};
    for (int k = 0; k < 7; ++k) {
        s.m_bDate[k] = TRUE;
        s.m_strDate[k] = "2027/01/0" + std::to_string(k + 1);
        s.m_strDateOn[k] = "0" + std::to_string(k) + ":05";
        s.m_strDateOff[k] = "1" + std::to_string(k) + ":55";
    }
    s.m_bWarning = TRUE;
    // This is a position in the list of warning times, not minutes: position 3 is sent as 10, as
    // WarningIsSentAsMinutes shows.
    s.m_nWarning = 3;
    for (int n = 0; n < 8; ++n) {
        s.m_bWolHost[n] = TRUE;
        s.m_strWolHost[n] = "192.168.7." + std::to_string(n + 1);
    }
    return cfg;
}

TEST(ScheduleFiller, PageRulesAndEveryFieldWhenAllTicked) {
    CFillPlan plan = CScheduleFiller::MakePlan(ScheduleAllTicked());
    EXPECT_EQ(plan.nPageKind, CFGPAGE_SCHEDULE);
    EXPECT_EQ(plan.strPage, "schedule.htm");
    EXPECT_EQ(plan.nPauseMs, 100);
    EXPECT_TRUE(plan.bFillFrames);
    EXPECT_EQ(plan.submitRule, SubmitRule::Always);
    // 7 weekdays with 2 times each, 7 dated rows with 3 texts each, 1 warning and 8 wake-on-LAN
    // hosts: 14 + 21 + 1 + 8 = 44.
    EXPECT_EQ(plan.m_rows.size(), 44u);
    for (const CFillPlanRow& row : plan.m_rows) EXPECT_TRUE(row.strScript.empty()) << row.strName;
    // The same count after grouping by name means that no two rows write to the same field.
    EXPECT_EQ(ByName(plan).size(), 44u);

    // A record as constructed has nothing ticked, and its plan must hold no rows at all.
    _CfgData none;
    EXPECT_TRUE(CScheduleFiller::MakePlan(none).m_rows.empty());
}

TEST(ScheduleFiller, EachWeekdayAloneWritesItsAgentDayNumber) {
    // Record row (Sunday first) -> the agent's day number in the field names.
    const struct {
        int day;
        const char* agentDay;
    } cases[] = {{0, "7"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}};
    for (const auto& c : cases) {
        _CfgData cfg = ScheduleAllTicked();
        // Starts from the fully ticked record and leaves a single weekday applied. The other days
        // keep their texts, so the two rows expected below also show that an unticked day writes
        // nothing.
        for (int d = 0; d < 7; ++d) cfg.m_Schedule.m_Weekly[d].m_bApply = d == c.day;
        for (BOOL& b : cfg.m_Schedule.m_bDate) b = FALSE;
        for (BOOL& b : cfg.m_Schedule.m_bWolHost) b = FALSE;
        cfg.m_Schedule.m_bWarning = FALSE;
        auto rows = ByName(CScheduleFiller::MakePlan(cfg));
        ASSERT_EQ(rows.size(), 2u) << c.day;
        const std::string on = std::string("$sched_") + c.agentDay + "_on_1";
        const std::string off = std::string("$sched_") + c.agentDay + "_off_1";
        // The names must be looked up before rows[...] is used, since operator[] on a map would
        // insert an empty row for a missing name and hide which name was wrong.
        ASSERT_TRUE(rows.count(on) && rows.count(off)) << c.day;
        ExpectText(rows[on], "text", cfg.m_Schedule.m_Weekly[c.day].m_strOn);
        ExpectText(rows[off], "text", cfg.m_Schedule.m_Weekly[c.day].m_strOff);
    }
}

TEST(ScheduleFiller, EachDatedRowAloneWritesItsOwnTexts) {
    // k is the one-based number in the field names, while the record's arrays start at 0: for k =
    // 3 the field "$sched_d_3" must carry m_strDate[2], "2027/01/03".
    for (int k = 1; k <= 7; ++k) {
        _CfgData cfg = ScheduleAllTicked();
        for (auto& day : cfg.m_Schedule.m_Weekly) day.m_bApply = FALSE;
        for (int j = 0; j < 7; ++j) cfg.m_Schedule.m_bDate[j] = j == k - 1;
        for (BOOL& b : cfg.m_Schedule.m_bWolHost) b = FALSE;
        cfg.m_Schedule.m_bWarning = FALSE;
        auto rows = ByName(CScheduleFiller::MakePlan(cfg));
        ASSERT_EQ(rows.size(), 3u) << k;
        const std::string n = std::to_string(k);
        ExpectText(rows["$sched_d_" + n], "text", cfg.m_Schedule.m_strDate[k - 1]);
        ExpectText(rows["$sched_on_" + n], "text", cfg.m_Schedule.m_strDateOn[k - 1]);
        ExpectText(rows["$sched_off_" + n], "text", cfg.m_Schedule.m_strDateOff[k - 1]);
    }
}

TEST(ScheduleFiller, WarningIsSentAsMinutes) {
    const struct {
        WORD index;
        // Positions 0 to 5 have a value. 6 is the first one past them and 0xFFFF the largest a
        // WORD can hold; both must still give a row, with 0 in it.
        long minutes;
    } cases[] = {{0, 1}, {1, 3}, {2, 5}, {3, 10}, {4, 15}, {5, 30}, {6, 0}, {0xFFFF, 0}};
    for (const auto& c : cases) {
        _CfgData cfg;
        cfg.m_Schedule.m_bWarning = TRUE;
        cfg.m_Schedule.m_nWarning = c.index;
        auto rows = ByName(CScheduleFiller::MakePlan(cfg));
        ASSERT_EQ(rows.size(), 1u);
        ExpectNumber(rows["$sche_bef_min"], FillValueKind::I4, c.minutes);
    }
}

TEST(ScheduleFiller, WakeOnLanHostsAndEmptyTexts) {
    // Field numbers are one-based with two digits, so index 0 becomes "$wol_host_01" and index 7
    // "$wol_host_08". The tick alone decides whether a row exists, not the text.
    _CfgData cfg;
    cfg.m_Schedule.m_bWolHost[0] = TRUE;
    cfg.m_Schedule.m_strWolHost[0] = "10.0.0.1";
    cfg.m_Schedule.m_bWolHost[7] = TRUE;  // ticked with nothing typed: an empty text is written
    // Text without its tick: no row for "$wol_host_07" may appear, which the count of 2 below
    // checks.
    cfg.m_Schedule.m_strWolHost[6] = "10.0.0.7";
    auto rows = ByName(CScheduleFiller::MakePlan(cfg));
    ASSERT_EQ(rows.size(), 2u);
    ExpectText(rows["$wol_host_01"], "text", "10.0.0.1");
    ExpectText(rows["$wol_host_08"], "text", "");
}

// ---- time ----

TEST(TimeFiller, UpdatePeriodInMinutes) {
    const struct {
        WORD index;
        // From one hour (60) through one day (1440) to 30 days (43200). Position 0 is sent as 0,
        // and so is 7, the first position past the list.
        long minutes;
    } cases[] = {{0, 0}, {1, 60}, {2, 180}, {3, 720}, {4, 1440}, {5, 14400}, {6, 43200}, {7, 0}};
    for (const auto& c : cases) {
        _CfgData cfg;
        cfg.m_Time.m_bUpdatePeriod = TRUE;
        cfg.m_Time.m_nUpdatePeriod = c.index;
        auto rows = ByName(CTimeFiller::MakePlan(cfg));
        ASSERT_EQ(rows.size(), 1u);
        ExpectNumber(rows["$nchecktimeevery"], FillValueKind::I4, c.minutes);
    }
}

TEST(TimeFiller, TimeZoneValuesFollowTheLabels) {
    // The value is the offset's hours times 100 plus its minutes, with the sign in front, not a
    // count of minutes: 5:45 ahead gives 545. The half-hour and quarter-hour zones make the steps
    // uneven, so the value can't be computed from the position. Position 13 is GMT itself, 0.
    const long expected[33] = {-1200, -1100, -1000, -900, -800, -700, -600, -500, -400, -330, -300,
                               -200,  -100,  0,     100,  200,  300,  330,  400,  430,  500,  530,
                               545,   600,   630,   700,  800,  900,  930,  1000, 1100, 1200, 1300};
    // Runs one step past the 33 zones on purpose. Position 33 must give 0, and the condition in
    // the check below keeps expected[33] from being read.
    for (WORD i = 0; i <= 33; ++i) {
        _CfgData cfg;
        cfg.m_Time.m_bTimeZone = TRUE;
        cfg.m_Time.m_nTimeZone = i;
        auto rows = ByName(CTimeFiller::MakePlan(cfg));
        ASSERT_EQ(rows.size(), 1u);
        ExpectNumber(rows["$ntimezone"], FillValueKind::I4, i < 33 ? expected[i] : 0);
    }
    EXPECT_EQ(CTimeFiller::TimeZoneValue(22), 545);  // "GMT+5:45"
    EXPECT_EQ(CTimeFiller::TimeZoneValue(9), -330);  // "GMT-3:30"
}

TEST(TimeFiller, PositionsClockAndRestartTogether) {
    const struct {
        WORD unit;
        // The unit is sent as its length in seconds: 60 for minutes, 3600 for hours. Position 9,
        // outside the two, is expected to count as hours.
        long seconds;
    } units[] = {{0, 60}, {1, 3600}, {9, 3600}};
    for (const auto& u : units) {
        _CfgData cfg;
        _CfgTime& t = cfg.m_Time;
        t.m_bTimeServer = t.m_bDaylightSaving = t.m_bSystemTime = t.m_bAutoRestart = TRUE;
        t.m_nTimeServer = 24;
        t.m_nDaylightSaving = 1;
        // The filler passes texts on without checking them, so neither this nor the restart period
        // "0" may be dropped or corrected.
        t.m_strSystemTime = "not a time";
        t.m_strRestartPeriod = "0";
        t.m_nRestartUnit = u.unit;
        CFillPlan plan = CTimeFiller::MakePlan(cfg);
        EXPECT_EQ(plan.strPage, "timeserver.htm");
        EXPECT_EQ(plan.nPauseMs, 1000);
        EXPECT_EQ(plan.submitRule, SubmitRule::Always);
        EXPECT_TRUE(plan.bFillFrames);
        auto rows = ByName(plan);
        // Four ticks but five rows: the auto restart tick covers both the period and its unit.
        ASSERT_EQ(rows.size(), 5u);
        // Server and daylight saving are sent as the chosen position itself, of kind UI2, whereas
        // the time zone and the restart unit are translated to a value of kind I4.
        ExpectNumber(rows["$time_select"], FillValueKind::UI2, 24);
        ExpectNumber(rows["$time_dst"], FillValueKind::UI2, 1);
        ExpectText(rows["$systime"], "text", "not a time");
        ExpectText(rows["$autorestarttime"], "text", "0");
        ExpectNumber(rows["$autorestartunit"], FillValueKind::I4, u.seconds);
    }
    // A restart period and unit filled in without the auto restart tick must not reach the page.
    _CfgData cfg;
    cfg.m_Time.m_strRestartPeriod = "5";
    cfg.m_Time.m_nRestartUnit = 1;
    EXPECT_TRUE(CTimeFiller::MakePlan(cfg).m_rows.empty());
}

// ---- modem ----

_CfgModem ModemAllTicked() {
    _CfgModem m;
    m.m_bModemType = m.m_bSmsMode = m.m_bSimPin = m.m_bSimPinConfirm = TRUE;
    m.m_bLoginName = m.m_bLoginPassword = m.m_bPppServer = m.m_bLoginIp = m.m_bModemScript = TRUE;
    m.m_bSwitchSelect = m.m_bAddressChange = m.m_bIdentification = TRUE;
    // With type 0 the plan has one "$Modem" row. Type 2 with its tick gives two rows of that name,
    // a hold and a conditional put, and ByName would then fail the tests that use this record.
    m.m_nModemType = 0;
    m.m_nSmsMode = 1;
    m.m_strSimPin = "1234";
    // Differs from the PIN so that the test can tell the two fields apart; the filler is expected
    // to write both as they are.
    m.m_strSimPinConfirm = "1235";
    m.m_strLoginName = "dial-user";
    m.m_strLoginPassword = "dial-secret";
    m.m_strPppServer = "10.9.9.1";
    m.m_strLoginIp = "10.9.9.2";
    m.m_strModemScript = "ATDT555";
    m.m_nSwitchSelect = 16;
    m.m_nAddressChange = 9;
    m.m_strIdentification = "rack 4";
    // Names and delays differ for each outlet, while phone control and control type cycle through
    // their choices: outlet 2 is "outlet C" with phone control 0, type 2 and the delays "12" and
    // "22".
    for (int n = 0; n < 8; ++n) {
        m.m_bOutlet[n] = TRUE;
        m.m_strOutletName[n] = std::string("outlet ") + char('A' + n);
        m.m_nPhoneControl[n] = n % 2;
        m.m_nControlType[n] = n % 3;
        m.m_strOffDelay[n] = std::to_string(10 + n);
        m.m_strResumeDelay[n] = std::to_string(20 + n);
    }
    return m;
}

// Gathers the rows in a list instead of using ByName, because "$Modem" may properly occur more
// than once in a plan.
std::vector<CFillPlanRow> ModemRows(const CFillPlan& plan) {
    std::vector<CFillPlanRow> rows;
    for (const CFillPlanRow& row : plan.m_rows)
        if (row.strName == "$Modem") rows.push_back(row);
    return rows;
}

TEST(PppFiller, ModemTypeRule) {
    // What the "$Modem" rows do for the chosen type and its apply flag: a power switch chosen holds back a
    // form whose "$Modem" already shows it (flag or not), and puts it where the agent shows another type.
    const struct {
        int type;
        BOOL applied;
        bool holdIfShowsSwitch;
        bool putsAlways;
        bool putsSwitchIfOther;
    } cases[] = {
        {2, TRUE, true, false, true},  {2, FALSE, true, false, false},  {0, TRUE, false, true, false},
        {1, TRUE, false, true, false}, {0, FALSE, false, false, false},
    };
    for (const auto& c : cases) {
        _CfgData cfg;
        cfg.m_Modem.m_nModemType = c.type;
        cfg.m_Modem.m_bModemType = c.applied;
        bool hold = false, always = false, ifOther = false;
        for (const CFillPlanRow& row : ModemRows(CModemFiller::MakePlan(cfg))) {
            EXPECT_EQ(row.strType, "select-one");
            EXPECT_EQ(row.value.kind, FillValueKind::I4);
            if (row.action == RowAction::HoldForm) {
                hold = row.test == CurrentTest::LeadingNumberEquals && row.nTestOperand == 2;
            } else if (row.test == CurrentTest::None) {
                always = row.value.nNumber == c.type;
            } else {
                ifOther = row.test == CurrentTest::LeadingNumberNotEquals && row.nTestOperand == 2 &&
                          row.value.nNumber == 2;
            }
        }
        EXPECT_EQ(hold, c.holdIfShowsSwitch) << c.type << "/" << c.applied;
        EXPECT_EQ(always, c.putsAlways) << c.type << "/" << c.applied;
        EXPECT_EQ(ifOther, c.putsSwitchIfOther) << c.type << "/" << c.applied;
    }
}

TEST(PppFiller, EveryFieldScriptsAndNoDialInValues) {
    _CfgData cfg;
    cfg.m_Modem = ModemAllTicked();
    CFillPlan plan = CModemFiller::MakePlan(cfg);
    EXPECT_EQ(plan.strPage, "ppp.htm");
    EXPECT_EQ(plan.nPauseMs, 1500);
    EXPECT_FALSE(plan.bFillFrames);
    EXPECT_EQ(plan.submitRule, SubmitRule::Always);
    EXPECT_EQ(plan.m_rows.size(), 47u);
    auto rows = ByName(plan);
    ExpectNumber(rows["$sms_modem"], FillValueKind::I4, 1);
    ExpectText(rows["$sim_password"], "password", "1234");
    ExpectText(rows["$sim_con_password"], "password", "1235");
    ExpectNumber(rows["rpm_machine"], FillValueKind::I4, 16);
    EXPECT_EQ(rows["rpm_machine"].strScript, "changeNum()");
    ExpectNumber(rows["$isw_newadr"], FillValueKind::I4, 9);
    ExpectText(rows["$ident_name"], "text", "rack 4");
    for (const CFillPlanRow& row : plan.m_rows) {
        for (const char* dialIn : {"dial-user", "dial-secret", "10.9.9.1", "10.9.9.2", "ATDT555"})
            EXPECT_NE(row.value.strText, dialIn) << row.strName;
        const bool scripted = row.strName == "rpm_machine" || row.strName.find("_shut") != std::string::npos;
        EXPECT_EQ(!row.strScript.empty(), scripted) << row.strName;
    }
}

TEST(PppFiller, EachOutletAloneWritesItsRowAndRunsItsScript) {
    for (int n = 0; n < 8; ++n) {
        _CfgData cfg;
        cfg.m_Modem = ModemAllTicked();
        _CfgModem& m = cfg.m_Modem;
        m.m_bModemType = m.m_bSmsMode = m.m_bSimPin = m.m_bSimPinConfirm = FALSE;
        m.m_bSwitchSelect = m.m_bAddressChange = m.m_bIdentification = FALSE;
        m.m_nModemType = 1;
        for (int j = 0; j < 8; ++j) m.m_bOutlet[j] = j == n;
        m.m_nControlType[n] = 2 - n % 3;
        auto rows = ByName(CModemFiller::MakePlan(cfg));
        ASSERT_EQ(rows.size(), 5u) << n;
        const std::string c(1, char('a' + n));
        ExpectText(rows["$ident_out" + c + "_name"], "text", m.m_strOutletName[n]);
        ExpectNumber(rows["$ol" + c + "ctrl"], FillValueKind::I4, m.m_nPhoneControl[n]);
        ExpectNumber(rows["$ident_out" + c + "_shut"], FillValueKind::I4, m.m_nControlType[n]);
        EXPECT_EQ(
            rows["$ident_out" + c + "_shut"].strScript,
            "ConType_enable(" + std::to_string(m.m_nControlType[n]) + "," + std::to_string(n + 1) + ")");
        ExpectText(rows["$ident_out" + c + "_time"], "text", m.m_strOffDelay[n]);
        ExpectText(rows["$ident_out" + c + "_resume"], "text", m.m_strResumeDelay[n]);
    }
}

// ---- environment ----

TEST(EnvironmentFiller, ThresholdsTogetherLabelsAlone) {
    _CfgData cfg;
    _CfgEnvironment& e = cfg.m_Environment;
    // One tick covers both humidity limits. The temperature limits below have texts but no tick
    // yet, so they must stay out of the plan, as must the label "Window".
    e.m_bHumidity = TRUE;
    e.m_strHumidityLow = "20";  // the over-run left empty is written empty
    e.m_strTemperatureLow = "5";
    e.m_strTemperatureHigh = "40";
    e.m_bLabel[2] = TRUE;
    e.m_strLabel[2] = "Door 3";
    e.m_strLabel[3] = "Window";
    CFillPlan plan = CEnvironmentFiller::MakePlan(cfg);
    EXPECT_EQ(plan.strPage, "envir_inspect.htm");
    EXPECT_EQ(plan.nPauseMs, 100);
    EXPECT_FALSE(plan.bFillFrames);
    // Compares the whole list, so it fixes the order as well: the lower limit, the upper limit,
    // then the labels, whose field numbers are one-based.
    EXPECT_EQ(Names(plan), (std::vector<std::string>{"$envr_min_humb", "$envr_max_humb", "$Security_s3"}));
    auto rows = ByName(plan);
    ExpectText(rows["$envr_min_humb"], "text", "20");
    ExpectText(rows["$envr_max_humb"], "text", "");
    ExpectText(rows["$Security_s3"], "text", "Door 3");

    e.m_bTemperature = TRUE;
    for (BOOL& b : e.m_bLabel) b = TRUE;
    // Two humidity limits, two temperature limits and seven labels: 2 + 2 + 7 = 11.
    EXPECT_EQ(CEnvironmentFiller::MakePlan(cfg).m_rows.size(), 11u);
}

// ---- the job's plan per page kind ----

TEST(PagePlans, EachOfTheFourPageKindsGetsItsFiller) {
    // One record carries a setting for each of the four pages. Since each plan must then hold
    // exactly one name, a filler that picked up another page's setting, or a kind led to the wrong
    // filler, would fail.
    _CfgData cfg;
    cfg.m_Schedule.m_bWarning = TRUE;
    cfg.m_Time.m_bSystemTime = TRUE;
    cfg.m_Modem.m_bSmsMode = TRUE;
    cfg.m_Environment.m_bLabel[6] = TRUE;
    const struct {
        int kind;
        const char* page;
        const char* field;
    } cases[] = {{CFGPAGE_SCHEDULE, "schedule.htm", "$sche_bef_min"},
                 {CFGPAGE_TIME, "timeserver.htm", "$systime"},
                 {CFGPAGE_PPP, "ppp.htm", "$sms_modem"},
                 {CFGPAGE_ENVIRONMENT, "envir_inspect.htm", "$Security_s7"}};
    for (const auto& c : cases) {
        CFillPlan plan = MakePagePlan(cfg, c.kind);
        EXPECT_EQ(plan.strPage, c.page);
        EXPECT_EQ(Names(plan), std::vector<std::string>{c.field}) << c.page;
    }
}

}  // namespace
