// The schedule, time, modem and environment settings from the "Configure" sheet's widgets to the agent web
// server on loopback through the real browser engine: every field arrives as the page's table says, the
// modem type's guard holds back the right form, the modem page's scripts run right after their puts, and
// frames and dial-in values send nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/modem_set_page.h"
#include "config/sorvandik2_page.h"
#include "config/sys_time_set_page.h"
#include "config/ups_schedule_page.h"
#include "platform/text.h"
#include "tests/config/periphery_sheet_driver.h"
#include "tests/support/agent_web_server.h"
#include "webcfg/page_kinds.h"
#include "webcfg/web_container_host.h"

using testpeers::AgentLogEntry;
using testpeers::AgentWebOptions;
using testpeers::AgentWebServer;
using namespace sheetdriver;

namespace {

// Takes settings from widget clicks to the form posts a local agent server receives. A choice
// function works the sheet, FromSheet returns its record, and MakePagePlan turns that into a plan,
// which Expected lays over the agent's starting values. SendAll then serves and submits the pages,
// and CheckArrived compares the posts with those expectations. As the expectations come from the
// plan itself, literal spot checks in the tests tie the plan to the settings. The one QApplication
// made here must exist before any sheet or page, so the fixture asks for it first.
QApplication* App() {
    static QApplication* app = [] {
        // Must precede the constructor, which loads the platform plugin; a platform already set in
        // the environment is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt honours this attribute only if it is set before the application object exists.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        // QApplication keeps referring to argc and argv for as long as it lives, so they must
        // outlast this call.
        static int argc = 1;
        static char name[] = "periphery_agent_pages_test";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return app;
}

std::string Lower(std::string s) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The values the agent's pages hold before anything is written, by form action and field name (lower case).
using FieldValues = std::map<std::string, std::string>;
using FormValues = std::map<std::string, FieldValues>;

FormValues ScheduleAgent() {
    FormValues f;
    // The agent counts Sunday as day 7, while the sheet starts its week with it. The values name
    // their own day, so a time written to the wrong day shows up.
    const int agentDays[] = {7, 1, 2, 3, 4, 5, 6};
    for (int d : agentDays) {
        f["/set/schedule_weekly"]["$sched_" + std::to_string(d) + "_on_1"] = "agent-on-" + std::to_string(d);
        f["/set/schedule_weekly"]["$sched_" + std::to_string(d) + "_off_1"] =
            "agent-off-" + std::to_string(d);
    }
    // The dated rows differ from one another as well, so a mix-up between rows or between date, on
    // and off cannot pass.
    for (int k = 1; k <= 7; ++k) {
        const std::string n = std::to_string(k);
        f["/set/schedule_dated"]["$sched_d_" + n] = "agent-d-" + n;
        f["/set/schedule_dated"]["$sched_on_" + n] = "agent-on-" + n;
        f["/set/schedule_dated"]["$sched_off_" + n] = "agent-off-" + n;
    }
    f["/set/schedule_dated"]["$sche_bef_min"] = "15";
    for (int n = 1; n <= 8; ++n)
        f["/set/schedule_wol"]["$wol_host_0" + std::to_string(n)] = "agent-wol-" + std::to_string(n);
    // A ninth host that the plan does not fill: the 44 rows of the full schedule are 14 weekly, 21
    // dated, the warning and 8 hosts. It must come back as it was.
    f["/set/schedule_wol"]["$wol_host_09"] = "agent-hidden";
    return f;
}

FormValues TimeAgent() {
    FormValues f;
    // Starting numbers such as 99 and 9999 differ from what the choices produce, so a field that
    // was not written is noticed.
    f["/set/time_server"] = {
        {"$nchecktimeevery", "5"}, {"$time_select", "99"}, {"$ntimezone", "9999"}, {"$time_dst", "9"}};
    f["/set/time_clock"] = {{"$systime", "agent-clock"}};
    f["/set/time_restart"] = {{"$autorestarttime", "agent-restart"}, {"$autorestartunit", "1"}};
    // A form without listed fields is still expected to be submitted once.
    f["/set/time_sync"] = {};
    return f;
}

// The argument is the modem type the agent shows at first, which the plan's guard is compared
// with.
FormValues ModemAgent(const std::string& modem) {
    FormValues f;
    f["/set/ppp_modem"] = {{"$modem", modem},
                           {"$sms_modem", "7"},
                           {"$sim_password", "agent-pin"},
                           {"$sim_con_password", "agent-pin2"}};
    FieldValues& s = f["/set/ppp_switch"];
    s = {{"rpm_machine", "77"}, {"$isw_newadr", "77"}, {"$ident_name", "agent-ident"}};
    // Eight outlets with five fields each make 40, and with the three above the form has 43.
    for (char c = 'a'; c <= 'h'; ++c) {
        const std::string x(1, c);
        s["$ident_out" + x + "_name"] = "agent-name-" + x;
        s["$ol" + x + "ctrl"] = "7";
        s["$ident_out" + x + "_shut"] = "7";
        s["$ident_out" + x + "_time"] = "agent-time-" + x;
        s["$ident_out" + x + "_resume"] = "agent-resume-" + x;
    }
    // These fields are there to prove that dial-in settings stay unsent: the form is submitted,
    // but with the agent's own values.
    f["/set/ppp_dialin"] = {{"$ppp_login", "agent-login"},
                            {"$ppp_password", "agent-password"},
                            {"$ppp_server", "agent-server"},
                            {"$ppp_ip", "agent-ip"},
                            {"$ppp_script", "agent-script"}};
    return f;
}

// Four limits and seven labels, the 11 rows of a fully ticked environment plan.
FormValues EnvironmentAgent() {
    FormValues f;
    f["/set/envir_thresholds"] = {{"$envr_min_humb", "agent-hum-low"},
                                  {"$envr_max_humb", "agent-hum-high"},
                                  {"$envr_min_temp_c", "agent-temp-low"},
                                  {"$envr_max_temp_c", "agent-temp-high"}};
    for (int k = 1; k <= 7; ++k)
        f["/set/envir_labels"]["$security_s" + std::to_string(k)] = "agent-label-" + std::to_string(k);
    return f;
}

// The agent's values with the plan's puts over them (a held-back "$Modem" row puts nothing).
FormValues Expected(FormValues agent, const CFillPlan& plan) {
    for (const CFillPlanRow& row : plan.m_rows) {
        // A row with another action, such as HoldForm, writes no value, so it leaves the
        // expectation alone.
        if (row.action != RowAction::Put) continue;
        // Plans and pages may spell a name in different case, as in "$Modem" and "$modem", so
        // names are compared in lower case.
        const std::string name = Lower(row.strName);
        for (auto& [form, fields] : agent) {
            auto it = fields.find(name);
            // The row does not say which form its field is in, so all forms are searched for it.
            if (it == fields.end()) continue;
            // Mirrors the test the page makes before a put: if the leading number the agent shows
            // equals the operand, the field keeps its value. atol stops at the first character
            // that is not a digit and yields 0 for text without a number.
            if (row.test == CurrentTest::LeadingNumberNotEquals &&
                std::atol(it->second.c_str()) == row.nTestOperand)
                continue;
            // Numbers reach the form as decimal text, so the WORD or int behind them no longer
            // matters.
            it->second =
                row.value.kind == FillValueKind::Text ? row.value.strText : std::to_string(row.value.nNumber);
        }
    }
    return agent;
}

// One agent page of one sheet's settings: what to send, to which agent, and what should arrive.
struct PageCase {
    std::string what;
    // Chooses the plan's table, the page kind of the request and the entry in g_strAgentPages.
    int kind = 0;
    AgentWebOptions options;
    CFillPlan plan;
    // Holds all fields of the agent's forms, not just those written, so a field changed by mistake
    // is caught too.
    FormValues expected;
    std::vector<std::string> silentForms;  // forms whose submit must never arrive
    // Created by SendAll and kept here, because its log is read after the pages are gone. The
    // pointer makes a case movable but not copyable.
    std::unique_ptr<AgentWebServer> server;
};

std::vector<AgentLogEntry> Posts(const AgentWebServer& s, const std::string& path) {
    std::vector<AgentLogEntry> out;
    for (const AgentLogEntry& e : s.Requests())
        if (e.path == path && e.method == "POST") out.push_back(e);
    return out;
}

// Sends every case's page to its own agent and waits until all have been submitted.
void SendAll(const std::vector<PageCase*>& cases) {
    CWebContainerHost host;
    int submitted = 0, failed = 0;
    QObject::connect(&host, &CWebContainerHost::PageSubmitted, [&](int, DWORD, int) { ++submitted; });
    QObject::connect(&host, &CWebContainerHost::PageFailed, [&](int, DWORD, int, const QString& text) {
        ++failed;
        ADD_FAILURE() << text.toStdString();
    });
    DWORD node = 1;
    for (PageCase* pc : cases) {
        PageCase& c = *pc;
        c.server = std::make_unique<AgentWebServer>();
        ASSERT_TRUE(c.server->Start(c.options)) << c.server->LastError();
        CPageRequest t;
        t.m_dwIP = text::InetAddr("127.0.0.1");
        t.m_nPort = c.server->Port();
        t.m_nPageKind = static_cast<WORD>(c.kind);
        t.m_nNodeId = node++;
        host.Request(t, c.plan);
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return submitted + failed == int(cases.size()) && host.LivePages() == 0; }, 150000));
}

void CheckArrived(const PageCase& c) {
    // A form in this list may still stand in the expectations, as "/set/ppp_modem" does when it is
    // held back; the loop below skips it.
    for (const std::string& form : c.silentForms)
        EXPECT_TRUE(Posts(*c.server, form).empty()) << c.what << " " << form;
    for (const auto& [form, fields] : c.expected) {
        if (std::find(c.silentForms.begin(), c.silentForms.end(), form) != c.silentForms.end()) continue;
        const std::vector<AgentLogEntry> posts = Posts(*c.server, form);
        // Exactly one post: a second submit of the same form is as wrong as none.
        ASSERT_EQ(posts.size(), 1u) << c.what << " " << form;
        std::map<std::string, std::string> got;
        // The sequence number picks out the fields that belong to this one post. Fields the
        // expectations do not name are not compared.
        for (const auto& [name, value] : testpeers::FieldsOf(c.server->Fields(form), posts[0].seq))
            got[Lower(name)] = value;
        for (const auto& [name, value] : fields) {
            // Presence is checked first because got[name] would create an empty entry for a
            // missing field, which would pass where an empty value is expected.
            ASSERT_EQ(got.count(name), 1u) << c.what << " " << form << " " << name;
            EXPECT_EQ(got[name], value) << c.what << " " << form << " " << name;
        }
    }
}

// The settings of one sheet, chosen through its widgets; returns the sheet's record after OK.
using SheetChoices = std::function<void(CCfgSheet&)>;

_CfgData FromSheet(const SheetChoices& choose) {
    // A newly opened sheet per case, so the choices begin from its opening state.
    auto sheet = OpenSheet();
    choose(*sheet);
    return Ok(*sheet);
}

// ---- the choices ----

void ScheduleAll(CCfgSheet& sheet) {
    auto* page = Open<CUPSSchedulePage>(sheet);
    // The control ids follow no pattern, so they are listed by day with Sunday first. For d = 3
    // this ticks 1035 and types 03:13 into 1005 and 23:43 into 1027.
    const UINT on[] = {1100, 1010, 1102, 1005, 1029, 1039, 1041};
    const UINT off[] = {1003, 1012, 1103, 1027, 1031, 1040, 1042};
    for (int d = 0; d < 7; ++d) {
        Click(page->m_tabWeekly, 1032 + d);
        Type(page->m_tabWeekly, on[d], QStringLiteral("0%1:1%1").arg(d));
        // The remainder keeps the hour between 20 and 23; d = 6 gives 22:42.
        Type(page->m_tabWeekly, off[d], QStringLiteral("2%1:4%1").arg(d % 4));
    }
    page->EmbeddedSheet()->setCurrentWidget(page->m_tabDated);
    for (int k = 1; k <= 7; ++k) {
        Click(page->m_tabDated, 1063 + k);
        // Three controls per row in sequence: row 5 has its date in 1055, its on time in 1056 and
        // its off time in 1057. For k = 3 the texts are 2027/03/13, 03:03 and 13:53.
        Type(page->m_tabDated, 1040 + 3 * k, QStringLiteral("2027/0%1/1%1").arg(k));
        Type(page->m_tabDated, 1041 + 3 * k, QStringLiteral("0%1:0%1").arg(k));
        Type(page->m_tabDated, 1042 + 3 * k, QStringLiteral("1%1:5%1").arg(k));
    }
    Click(page->m_tabDated, 1071);
    Choose(page->m_tabDated, 1004, "30 minutes");
    for (int n = 1; n <= 8; ++n) {
        // Host n has its box at 1071 + n and its text at 1079 + n, so host 8 uses 1079 and 1087.
        Click(page->m_tabDated, 1071 + n);
        Type(page->m_tabDated, 1079 + n, QStringLiteral("192.168.40.%1").arg(n));
    }
}

// Covers boxes ticked with their fields partly or wholly empty. A ticked row counts as chosen, so
// an empty time is sent as an empty text and replaces the agent's value.
void ScheduleMixed(CCfgSheet& sheet) {
    auto* page = Open<CUPSSchedulePage>(sheet);
    Click(page->m_tabWeekly, 1032);  // Sunday, the agent's day 7
    Type(page->m_tabWeekly, 1100, "06:00");
    Click(page->m_tabWeekly, 1037);  // Friday, times left empty
    page->EmbeddedSheet()->setCurrentWidget(page->m_tabDated);
    Click(page->m_tabDated, 1068);  // row 5
    Type(page->m_tabDated, 1055, "2027/05/05");
    Type(page->m_tabDated, 1056, "05:05");
    Type(page->m_tabDated, 1057, "23:05");
    Click(page->m_tabDated, 1071);  // warning at its first entry, 1 minute
    Click(page->m_tabDated, 1079);  // host 8
    // An IPv6 address, to show that the field is not limited to the dotted form.
    Type(page->m_tabDated, 1087, "fe80::1");
}

// Six boxes lead to seven fields, since the restart box 1095 covers both the number and its unit.
// "30 Day" becomes 43200, which is 30 * 24 * 60 minutes, and "GMT+5:45" becomes 545, hours times
// 100 plus minutes.
void TimeAll(CCfgSheet& sheet) {
    auto* page = Open<CSysTimeSetPage>(sheet);
    for (UINT box : {1035u, 1091u, 1092u, 1093u, 1094u, 1095u}) Click(page, box);
    Choose(page, 1004, "30 Day");
    ChooseAt(page, 1005, 24);
    Choose(page, 1018, "GMT+5:45");
    Choose(page, 1022, "YES");
    Type(page, 1100, "2027/01/02 03:04:05");
    Type(page, 1003, "12");
    Choose(page, 1025, "Hour(s)");
}

// The negative zone keeps its sign over hours and minutes together: "GMT-3:30" becomes -330. The
// restart unit is not chosen, so its first setting, 60, is sent with the time 0.
void TimeMixed(CCfgSheet& sheet) {
    auto* page = Open<CSysTimeSetPage>(sheet);
    Click(page, 1092);
    Choose(page, 1018, "GMT-3:30");
    Click(page, 1095);
    Type(page, 1003, "0");
}

void ModemAll(CCfgSheet& sheet) {
    auto* page = Open<CModemSetPage>(sheet);
    Click(page, 1035);
    // This entry makes the modem type 2; the SMS fields stay unticked and thus out of the plan.
    Choose(page, 1004, "Quorvint");
    for (UINT box : {1066u, 1067u, 1068u}) Click(page, box);
    Choose(page, 1018, "Index16");
    Choose(page, 1022, "Quorvint09");
    Type(page, 1031, "rack 4");
    // The four lists run in parallel, with entry n belonging to outlet n. For n = 4 the box is
    // 1073, the name "outlet E" goes into 1016, and 14 and 24 go into 1040 and 1041.
    const UINT name[] = {1012, 1013, 1014, 1015, 1016, 1017, 1019, 1020};
    const UINT phone[] = {1025, 1026, 1034, 1039, 1042, 1045, 1048, 1051};
    const UINT off[] = {1027, 1028, 1032, 1037, 1040, 1043, 1046, 1049};
    const UINT res[] = {1029, 1030, 1033, 1038, 1041, 1044, 1047, 1050};
    for (int n = 0; n < 8; ++n) {
        Click(page, 1069 + n);
        Type(page, name[n], QStringLiteral("outlet %1").arg(QChar('A' + n)));
        // Lists of two and three entries are cycled, so neighbouring outlets differ and a shifted
        // index is noticed.
        ChooseAt(page, phone[n], n % 2);
        ChooseAt(page, 1083 + n, n % 3);
        Type(page, off[n], QString::number(10 + n));
        Type(page, res[n], QString::number(20 + n));
    }
}

// The SMS group and the PPP dial-in group, then the SMS type applied again.
void ModemSmsWithDialIn(CCfgSheet& sheet) {
    auto* page = Open<CModemSetPage>(sheet);
    Click(page, 1035);
    Choose(page, 1004, "PPP Dial-in");
    // The dial-in boxes are ticked and filled while their type is selected, so the sheet really
    // holds values that must not be sent.
    for (UINT box : {1094u, 1095u, 1036u, 1064u, 1065u}) Click(page, box);
    Type(page, 1100, "dial-user");
    Type(page, 1101, "dial-secret");
    Type(page, 1102, "10.9.9.1");
    Type(page, 1103, "10.9.9.2");
    Type(page, 1104, "ATDT555");
    // The type chosen last is the one that counts; the dial-in entries above were made before the
    // switch.
    Choose(page, 1004, "SMS");
    for (UINT box : {1091u, 1092u, 1093u}) Click(page, box);
    Choose(page, 1005, "CDMA");
    Type(page, 1003, "1234");
    Type(page, 1010, "1234");
}

void EnvironmentAll(CCfgSheet& sheet) {
    auto* page = Open<CSorvandik2Page>(sheet);
    Click(page, 1035);
    Click(page, 1091);
    Type(page, 1100, "20");
    Type(page, 1003, "80");
    Type(page, 1010, "5");
    Type(page, 1012, "40");
    // Label k has its box at 1092 + k and its text at 1102 + k; k = 2 is the pair 1094 and 1104
    // used in the mixed case.
    for (int k = 0; k < 7; ++k) {
        Click(page, 1092 + k);
        Type(page, 1102 + k, QStringLiteral("Door %1").arg(k + 1));
    }
}

// One box, 1035, covers both humidity limits, so ticking it with one of them empty still writes
// the other field.
void EnvironmentMixed(CCfgSheet& sheet) {
    auto* page = Open<CSorvandik2Page>(sheet);
    Click(page, 1035);
    Type(page, 1100, "15");  // the over-run left empty is written empty
    Click(page, 1094);
    Type(page, 1104, "Window 3");
}

// Accepts the sheet untouched, which shows what a plan does to the agent when no box was ticked.
void Nothing(CCfgSheet&) {}

PageCase Case(const std::string& what, int kind, const SheetChoices& choose, const FormValues& agent,
              const char* serveAs = nullptr) {
    PageCase c;
    c.what = what;
    c.kind = kind;
    c.plan = MakePagePlan(FromSheet(choose), kind);
    c.expected = Expected(agent, c.plan);
    // Keeps the requested page name but lets the server answer it with another of its pages, for
    // an agent in a different state.
    if (serveAs) c.options.serve[g_strAgentPages[kind]] = serveAs;
    return c;
}

class PeripheryAgentPages : public ::testing::Test {
protected:
    // Runs before each test; App creates the application on the first call and returns the same
    // one later.
    void SetUp() override { App(); }
};

}  // namespace

TEST_F(PeripheryAgentPages, EveryFieldArrivesAsTheTablesSay) {
    // The checks further down address the cases by position, so a new case belongs at the end or
    // the indexes must change with it.
    std::vector<PageCase> cases;
    cases.push_back(Case("schedule all", CFGPAGE_SCHEDULE, ScheduleAll, ScheduleAgent()));
    cases.push_back(Case("schedule none", CFGPAGE_SCHEDULE, Nothing, ScheduleAgent()));
    cases.push_back(Case("schedule mixed", CFGPAGE_SCHEDULE, ScheduleMixed, ScheduleAgent()));
    cases.push_back(Case("time all", CFGPAGE_TIME, TimeAll, TimeAgent()));
    cases.push_back(Case("time none", CFGPAGE_TIME, Nothing, TimeAgent()));
    cases.push_back(Case("time mixed", CFGPAGE_TIME, TimeMixed, TimeAgent()));
    cases.push_back(Case("modem all", CFGPAGE_PPP, ModemAll, ModemAgent("0")));
    cases.push_back(Case("modem none", CFGPAGE_PPP, Nothing, ModemAgent("0")));
    cases.push_back(Case("modem sms and dial-in", CFGPAGE_PPP, ModemSmsWithDialIn, ModemAgent("0")));
    cases.push_back(Case("environment all", CFGPAGE_ENVIRONMENT, EnvironmentAll, EnvironmentAgent()));
    cases.push_back(Case("environment none", CFGPAGE_ENVIRONMENT, Nothing, EnvironmentAgent()));
    cases.push_back(Case("environment mixed", CFGPAGE_ENVIRONMENT, EnvironmentMixed, EnvironmentAgent()));
    // The frames of the modem and environment pages are walked but never filled or submitted.
    for (PageCase& c : cases) {
        // Set for the untouched sheets as well, because a frame must stay unsent whatever the plan
        // holds.
        if (c.kind == CFGPAGE_PPP) c.silentForms = {"/set/ppp_frame"};
        if (c.kind == CFGPAGE_ENVIRONMENT) c.silentForms = {"/set/envir_frame"};
    }
    // The all-ticked plans hold every field of their page.
    EXPECT_EQ(cases[0].plan.m_rows.size(), 44u);
    // Four fields of the time server form, the clock, and the restart time with its unit.
    EXPECT_EQ(cases[3].plan.m_rows.size(), 7u);
    EXPECT_EQ(cases[9].plan.m_rows.size(), 11u);
    size_t modemFields = 0;
    // Adds 1 for a put and 0 for other rows, so a row that just holds a form is not counted as a
    // field. The expected 44 are the 43 fields of the switch form and "$modem".
    for (const CFillPlanRow& row : cases[6].plan.m_rows) modemFields += row.action == RowAction::Put;
    EXPECT_EQ(modemFields, 44u);  // every field of the page but the SMS group's three
    // One page kind after another: pages of the modem and environment kinds holding a frame of their own
    // were seen never to finish loading when started together with pages of other kinds.
    for (int kind : {CFGPAGE_SCHEDULE, CFGPAGE_TIME, CFGPAGE_PPP, CFGPAGE_ENVIRONMENT}) {
        // The pointers stay valid because the vector of cases no longer grows.
        std::vector<PageCase*> batch;
        for (PageCase& c : cases)
            if (c.kind == kind) batch.push_back(&c);
        SendAll(batch);
    }
    // Checking waits until all batches are through; the servers, and with them the logs, are still
    // held by the cases.
    for (const PageCase& c : cases) CheckArrived(c);

    // Spot checks of the mappings as the agent got them.
    auto field = [](const PageCase& c, const std::string& form, const std::string& name) {
        return c.expected.at(form).at(name);
    };
    // Sunday is d = 0 in the sheet, hence 00:10, and day 7 at the agent.
    EXPECT_EQ(field(cases[0], "/set/schedule_weekly", "$sched_7_on_1"), "00:10");
    EXPECT_EQ(field(cases[0], "/set/schedule_dated", "$sche_bef_min"), "30");
    // The box was ticked without a choice, so the first entry's minute is sent in place of the
    // agent's 15.
    EXPECT_EQ(field(cases[2], "/set/schedule_dated", "$sche_bef_min"), "1");
    // Friday was ticked without times: the empty text replaces "agent-off-5".
    EXPECT_EQ(field(cases[2], "/set/schedule_weekly", "$sched_5_off_1"), "");
    EXPECT_EQ(field(cases[3], "/set/time_server", "$ntimezone"), "545");
    EXPECT_EQ(field(cases[3], "/set/time_server", "$nchecktimeevery"), "43200");
    // An hour in seconds; the default unit checked below is a minute, 60.
    EXPECT_EQ(field(cases[3], "/set/time_restart", "$autorestartunit"), "3600");
    EXPECT_EQ(field(cases[5], "/set/time_server", "$ntimezone"), "-330");
    EXPECT_EQ(field(cases[5], "/set/time_restart", "$autorestartunit"), "60");
    EXPECT_EQ(field(cases[6], "/set/ppp_modem", "$modem"), "2");
    EXPECT_EQ(field(cases[8], "/set/ppp_modem", "$sms_modem"), "1");
    EXPECT_EQ(field(cases[11], "/set/envir_thresholds", "$envr_max_humb"), "");

    // Dial-in values typed and ticked reach no request of the agent.
    for (const AgentLogEntry& e : cases[8].server->Log())
        for (const char* dialIn : {"dial-user", "dial-secret", "10.9.9.1", "10.9.9.2", "ATDT555"})
            EXPECT_EQ(e.value.find(dialIn), std::string::npos) << e.name;
}

TEST_F(PeripheryAgentPages, ModemTypeGuardAndScriptsRightAfterTheirPuts) {
    // Power switch chosen (applied or not) on an agent that shows it: the form holding "$Modem" is not
    // submitted, the other forms are. Power switch or SMS chosen on an agent that shows SMS, or SMS chosen
    // on one that shows the switch: submitted.
    auto switchApplied = [](CCfgSheet& sheet) {
        auto* page = Open<CModemSetPage>(sheet);
        Click(page, 1035);
        Choose(page, 1004, "Quorvint");
        Click(page, 1066);
        // The number in the entry's name is what the script receives, as changeNum(3).
        Choose(page, 1018, "Index3");
        Click(page, 1067);  // put right after the script: the script still sees the agent's address
        Choose(page, 1022, "Quorvint05");
        Click(page, 1072);  // outlet D
        Type(page, 1015, "Server D");
        // Outlet D is the fourth, so its script is called with 1 for this choice and 4 for the
        // outlet.
        Choose(page, 1086, "safe shutdown");
        // Put after the outlet's script has run, which is why the script still sees
        // "agent-time-d".
        Type(page, 1037, "30");
        Click(page, 1076);  // outlet H
        Choose(page, 1090, "instant shutdown");
    };
    auto switchNotApplied = [](CCfgSheet& sheet) {
        auto* page = Open<CModemSetPage>(sheet);
        Click(page, 1035);
        Choose(page, 1004, "Quorvint");
        Click(page, 1068);
        Type(page, 1031, "rack 7");
        // The second click unticks the box again: the type stays chosen but is not to be written.
        // The guard has to hold the form back all the same.
        Click(page, 1035);
    };
    auto smsApplied = [](CCfgSheet& sheet) {
        auto* page = Open<CModemSetPage>(sheet);
        // No type is chosen, so the ticked box sends the first one, SMS, as 0.
        Click(page, 1035);
        Click(page, 1091);
    };
    std::vector<PageCase> cases;
    cases.push_back(
        Case("switch on switch", CFGPAGE_PPP, switchApplied, ModemAgent("2"), "ppp_switch_mode.htm"));
    // With the type already at 2 the form holding it must not be submitted, but the switch form is
    // still expected with its new values.
    cases.back().silentForms = {"/set/ppp_modem", "/set/ppp_frame"};
    cases.push_back(Case("switch not applied on switch", CFGPAGE_PPP, switchNotApplied, ModemAgent("2"),
                         "ppp_switch_mode.htm"));
    cases.back().silentForms = {"/set/ppp_modem", "/set/ppp_frame"};
    cases.push_back(Case("switch on sms", CFGPAGE_PPP, switchApplied, ModemAgent("0")));
    cases.back().silentForms = {"/set/ppp_frame"};
    // The reverse change, from 2 to 0, must be submitted; the guard holds the form back for the
    // power switch alone.
    cases.push_back(Case("sms on switch", CFGPAGE_PPP, smsApplied, ModemAgent("2"), "ppp_switch_mode.htm"));
    cases.back().silentForms = {"/set/ppp_frame"};
    std::vector<PageCase*> all;
    // Addresses are taken after the last push_back, since growing the vector would move the cases.
    // They are all of one kind and can go in one batch.
    for (PageCase& c : cases) all.push_back(&c);
    SendAll(all);
    for (const PageCase& c : cases) CheckArrived(c);
    EXPECT_EQ(cases[2].expected.at("/set/ppp_modem").at("$modem"), "2");
    EXPECT_EQ(cases[3].expected.at("/set/ppp_modem").at("$modem"), "0");

    // The scripts noted what they saw: the value just put, and the next field still as the agent had it.
    const char* log =
        "changeNum(3) address=77;ConType_enable(1,4) shut=1 time=agent-time-d;"
        "ConType_enable(0,8) shut=0 time=agent-time-h";
    // Both cases made the same choices, but one had its modem form held back. The same log in both
    // shows that the hold does not stop the scripts of the switch form. In the log, shut=1 is the
    // value just put over the agent's 7, while address=77 is still the old one.
    for (size_t i : {size_t(0), size_t(2)}) {
        const std::vector<AgentLogEntry> posts = Posts(*cases[i].server, "/set/ppp_switch");
        ASSERT_EQ(posts.size(), 1u) << cases[i].what;
        const auto got = testpeers::FieldsOf(cases[i].server->Fields("/set/ppp_switch"), posts[0].seq);
        // Asserted before find, whose result is dereferenced without a further check.
        ASSERT_EQ(got.count("script_log"), 1u);
        EXPECT_EQ(got.find("script_log")->second, log) << cases[i].what;
    }
    // No script runs where nothing was put.
    const std::vector<AgentLogEntry> posts = Posts(*cases[1].server, "/set/ppp_switch");
    // This case filled just the identification name, so its form arrives with an empty script log.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(testpeers::FieldsOf(cases[1].server->Fields("/set/ppp_switch"), posts[0].seq)
                  .find("script_log")
                  ->second,
              "");
}
