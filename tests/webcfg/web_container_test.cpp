// The hidden browser against the agent web server on loopback: what each agent page receives for the UPS
// settings, in every layout, with and without login; several forms; the events query; pages that fail.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/support/agent_web_server.h"
#include "tests/webcfg/browser_test_support.h"
#include "tests/webcfg/ups_settings_fixture.h"
#include "webcfg/browser_fill_script.h"
#include "webcfg/page_kinds.h"
#include "webcfg/page_request.h"
#include "webcfg/ups_filler.h"
#include "webcfg/web_container_dlg.h"
#include "webcfg/web_container_host.h"

using testpeers::AgentLogEntry;
using testpeers::AgentWebOptions;
using testpeers::AgentWebServer;

namespace {

// What the agent's UPS page holds before anything is written, by field.
// clang-format off
const std::map<std::string, std::string> kAgentValues = {
    {"$ups_type", "1"}, {"$numbattery", "2"}, {"$batt_charge_volt", "27.4"}, {"$batt_low_charge_volt", "20.0"},
    {"$curr_batt_lst_dat", "2020/01/01"}, {"$rec_data_rtm", "10"}, {"$config_test_period", "3"},
    {"$config_test_weekly", "1"}, {"$config_test_time", "08:00"}, {"$config_test_type", "0"},
    {"$config_test_pre_time", "5"}, {"$dis_ups_trap", "2"}, {"$ups_max_ovload", "95"}, {"$ups_max_temp_c", "40"},
    {"$ups_min_capacity", "20"},
};
// Fields of the page that no row may change.
const std::map<std::string, std::string> kDecoys = {
    {"$numbatt", "prefix-keep"}, {"$ups_max_temp_c_confirm", "decoy-keep"}, {"submit", "named-submit-keep"},
    {"js_confirm", "true"}, {"js_prompt", "agent"},
};
// clang-format on

using testfixtures::AllTicked;

// Keeps the values of AllTicked and clears only the flags, so a value written without its tick
// shows up against the agent's own: the battery count would arrive as 16 where the agent holds 2.
_CfgUPS NoneTicked() {
    _CfgUPS c = AllTicked();
    c.m_bUpsType = c.m_bBatteryCount = c.m_bFullChargeVolt = c.m_bLowChargeVolt = c.m_bBatteryDate = FALSE;
    c.m_bDataLog = c.m_bTestPeriod = c.m_bTestWeekday = c.m_bTestTime = c.m_bTestType = FALSE;
    c.m_bTimeout = c.m_bCriticalLoad = c.m_bCriticalTemp = c.m_bCriticalCapacity = FALSE;
    return c;
}

// Some ticked, a text that would end a script's string literal or its element, test type 1 (so the minutes
// stay the agent's), period "2 Weeks".
_CfgUPS Mixed() {
    _CfgUPS c = NoneTicked();
    c.m_bBatteryCount = TRUE;
    c.m_strBatteryCount = "4'\"\\</script><b>";
    c.m_bTestPeriod = TRUE;
    // Position 2 is sent as code 2, which differs from the agent's 3, so a missed write is
    // noticed.
    c.m_nTestPeriod = 2;
    c.m_bTestType = TRUE;
    c.m_nTestType = 1;
    // Must not arrive: with type 1 the plan has no minutes row and the agent's 5 stays.
    c.m_strTestMinutes = "99";
    c.m_bCriticalTemp = TRUE;
    // Empty but ticked, so the field must arrive empty and not with the agent's 40.
    c.m_strCriticalTemp = "";
    return c;
}

// The value each of the 15 fields must arrive with: the plan's value where a row was written, the agent's
// own otherwise.
std::map<std::string, std::string> Expected(const _CfgUPS& c) {
    // Starts from the agent's values and lays the plan's rows over them. As the plan comes from
    // the same MakePlan the pages use, this checks delivery through the browser; what the plan
    // itself should hold is checked in ups_filler_test.cpp.
    std::map<std::string, std::string> out = kAgentValues;
    for (const CFillPlanRow& r : CUpsFiller::MakePlan(c).m_rows)
        out[r.strName] =
            r.value.kind == FillValueKind::Text ? r.value.strText : std::to_string(r.value.nNumber);
    return out;
}

class WebContainerTest : public ::testing::Test {
protected:
    // Runs before each test body, so the application is there before a test makes its host.
    void SetUp() override { BrowserTestApp(); }
};

}  // namespace

TEST_F(WebContainerTest, EveryUpsFieldArrivesAsTheTableSaysInEveryLayoutWithAndWithoutLogin) {
    struct Login {
        const char* user;
        const char* password;
    };
    const char* layouts[] = {"plain", "frameset", "iframe"};
    const Login logins[] = {{"", ""}, {"operator", "p@ss:w/rd"}};
    const std::vector<_CfgUPS> settings = {AllTicked(), NoneTicked(), Mixed()};

    CWebContainerHost host;
    HostLog log(host);
    std::vector<std::unique_ptr<AgentWebServer>> servers;
    std::vector<AgentWebOptions> options;
    DWORD node = 1;
    for (const char* layout : layouts) {
        for (const Login& login : logins) {
            AgentWebOptions o;
            o.layout = layout;
            o.user = login.user;
            o.password = login.password;
            servers.push_back(std::make_unique<AgentWebServer>());
            ASSERT_TRUE(servers.back()->Start(o)) << servers.back()->LastError();
            options.push_back(o);
            // Three pages to one agent, in the job's order.
            for (const _CfgUPS& c : settings)
                host.Request(AgentTarget(*servers.back(), CFGPAGE_UPS, o, node), CUpsFiller::MakePlan(c));
            ++node;
        }
    }
    const size_t pages = servers.size() * settings.size();
    ASSERT_TRUE(WaitUntil([&] { return log.idle > 0 && host.LivePages() == 0; }, 90000));
    EXPECT_EQ(log.submitted.size(), pages);
    EXPECT_TRUE(log.failed.empty()) << (log.texts.empty() ? "" : log.texts.front());
    EXPECT_LE(host.PeakFillingPages(), CWebContainerHost::kDefaultMaxLivePages);
    EXPECT_LE(host.PeakLivePages(), 2 * CWebContainerHost::kDefaultMaxLivePages);
    EXPECT_LE(host.PeakLoadingPages(), CWebContainerHost::kMaxLoadingPages);

    for (size_t s = 0; s < servers.size(); ++s) {
        const AgentWebServer& server = *servers[s];
        const std::string where = options[s].layout + (options[s].user.empty() ? "" : " with login");
        const std::vector<AgentLogEntry> fields = server.Fields("/set/ups");
        const std::vector<AgentLogEntry> posts = Posts(server, "/set/ups");
        ASSERT_EQ(posts.size(), settings.size()) << where;
        for (size_t k = 0; k < settings.size(); ++k) {
            const auto got = testpeers::FieldsOf(fields, posts[k].seq);
            for (const auto& [name, value] : Expected(settings[k])) {
                // "$numbattery" comes twice: the text field first, then the hidden field of that name.
                ASSERT_EQ(got.count(name), name == "$numbattery" ? 2u : 1u)
                    << where << " setting " << k << " " << name;
                EXPECT_EQ(got.find(name)->second, value) << where << " setting " << k << " " << name;
            }
            for (const auto& [name, value] : kDecoys) {
                ASSERT_EQ(got.count(name), 1u) << where << " " << name;
                EXPECT_EQ(got.find(name)->second, value) << where << " " << name;
            }
            // The hidden field of the same name as a row keeps its value beside the text field.
            auto range = got.equal_range("$numbattery");
            std::multiset<std::string> numbattery;
            for (auto it = range.first; it != range.second; ++it) numbattery.insert(it->second);
            EXPECT_EQ(numbattery.count("hidden-keep"), 1u) << where;
        }
        // Names and types in other letter case are matched; the form with no elements is still submitted.
        const std::vector<AgentLogEntry> casePosts = Posts(server, "/set/ups_case");
        ASSERT_EQ(casePosts.size(), settings.size()) << where;
        const auto caseFields = testpeers::FieldsOf(server.Fields("/set/ups_case"), casePosts[0].seq);
        EXPECT_EQ(caseFields.find("$NUMBATTERY")->second, "16") << where;
        EXPECT_EQ(caseFields.find("$UPS_TYPE")->second, "7") << where;
        EXPECT_EQ(caseFields.find("$Ups_Min_Capacity")->second, "30") << where;
        EXPECT_EQ(Posts(server, "/set/ups_empty").size(), settings.size()) << where;

        // The outer document's forms come after its frames' and keep their values.
        const std::string outer = options[s].layout == "frameset" ? "/set/_menu"
                                  : options[s].layout == "iframe" ? "/set/_outer"
                                                                  : "";
        if (!outer.empty()) {
            const std::vector<AgentLogEntry> outerPosts = Posts(server, outer);
            ASSERT_EQ(outerPosts.size(), settings.size()) << where;
            const auto outerFields = testpeers::FieldsOf(server.Fields(outer), outerPosts[0].seq);
            EXPECT_EQ(outerFields.find("$numbattery")->second,
                      options[s].layout == "frameset" ? "menu-keep" : "outer-keep");
            if (options[s].layout == "iframe") {
                for (size_t k = 0; k < settings.size(); ++k)
                    EXPECT_GT(outerPosts[k].seq, posts[k].seq) << where;
            }
        }
        for (const AgentLogEntry& r : server.Requests()) {
            EXPECT_FALSE(r.credentialsInLine) << where << " " << r.raw;
            // A login answered to the engine, not put in the URL, sends no form twice.
            if (r.method == "POST") {
                EXPECT_TRUE(r.authorized) << where << " " << r.raw;
            }
            EXPECT_NE(r.path, "/favicon.ico") << where;
        }
    }
}

// Serves pages with two and four forms and checks that each form is posted exactly once, in
// document order, with the battery count filled in wherever a form has that field.
TEST_F(WebContainerTest, EveryFormOfAPageIsSubmittedOnce) {
    struct Case {
        const char* file;
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {"ups_two_forms.htm", {"/set/two_1", "/set/two_2"}},
        {"ups_four_forms.htm", {"/set/four_1", "/set/four_2", "/set/four_3", "/set/four_4"}},
    };
    _CfgUPS c;
    c.m_bBatteryCount = TRUE;
    c.m_strBatteryCount = "8";
    for (const Case& k : cases) {
        AgentWebServer server;
        AgentWebOptions o;
        // Answers the UPS page's name with another file, so the target and the plan stay those of
        // the UPS page.
        o.serve["ups_property.htm"] = k.file;
        ASSERT_TRUE(server.Start(o)) << server.LastError();
        CWebContainerHost host;
        HostLog log(host);
        host.Request(AgentTarget(server, CFGPAGE_UPS, o), CUpsFiller::MakePlan(c));
        ASSERT_TRUE(WaitUntil([&] { return log.idle > 0; }, 30000)) << k.file;
        // The signal is counted for the page, not for the form: four forms still give one.
        ASSERT_EQ(log.submitted.size(), 1u) << k.file;
        long lastSeq = 0;
        for (const std::string& action : k.actions) {
            std::vector<AgentLogEntry> hits;
            for (const AgentLogEntry& r : server.Requests())
                if (r.path == action) hits.push_back(r);
            ASSERT_EQ(hits.size(), 1u) << k.file << " " << action;
            // Sequence numbers must rise from one action to the next. As lastSeq begins at 0, the
            // first one has to be above 0.
            EXPECT_GT(hits[0].seq, lastSeq) << "forms are submitted in their order: " << action;
            lastSeq = hits[0].seq;
            const auto got = testpeers::FieldsOf(server.Fields(action), hits[0].seq);
            // The forms do not all carry the same fields, so each check applies only where the
            // field was sent.
            if (got.count("$numbattery")) {
                EXPECT_EQ(got.find("$numbattery")->second, "8") << action;
            }
            if (got.count("elements")) {
                // A field named "elements" hides the form's own list of that name from page
                // script. The value only has to begin with "keep", which is what rfind at position
                // 0 tests.
                EXPECT_EQ(got.find("elements")->second.rfind("keep", 0), 0u) << action;
            }
            if (got.count("unrelated")) {
                EXPECT_EQ(got.find("unrelated")->second, "one") << action;
            }
        }
    }
}

TEST_F(WebContainerTest, TheEventsPageOfAJobsRequestIsAskedForWithItsQueryWrittenLiterally) {
    AgentWebServer server;
    AgentWebOptions o;
    o.serve["select_event.cgi"] = "ups_two_forms.htm";
    ASSERT_TRUE(server.Start(o)) << server.LastError();
    CPageRequest request;
    request.m_nPageKind = CFGPAGE_EVENTS;
    request.m_nEventType = CFGEVENT_TRAP;
    request.m_nEventId = 3;
    request.m_dwIP = text::InetAddr("127.0.0.1");
    request.m_strAddress = "127.0.0.1";
    request.m_nPort = server.Port();
    request.m_nNodeId = 5;
    request.m_pCfg = CPageRequest::Snapshot(_CfgData());
    const std::string url =
        "http://127.0.0.1:" + std::to_string(server.Port()) + "/select_event.cgi?$event_type=1&$event_id=3";
    CPageRequest t = AgentTarget(server, CFGPAGE_EVENTS, o);
    t.m_nEventType = CFGEVENT_TRAP;
    t.m_nEventId = 3;
    EXPECT_EQ(CWebContainerDlg::PageUrl(t).toString().toStdString(), url);

    CWebContainerHost host;
    HostLog log(host);
    host.Request(request);
    ASSERT_TRUE(WaitUntil([&] { return log.idle > 0; }, 30000));
    ASSERT_EQ(log.submitted.size(), 1u);
    const std::vector<AgentLogEntry> requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].path, "/select_event.cgi");
    EXPECT_EQ(requests[0].query, "$event_type=1&$event_id=3");
    EXPECT_EQ(requests[0].raw, "GET /select_event.cgi?$event_type=1&$event_id=3 HTTP/1.1");
}

TEST_F(WebContainerTest, APageThatDoesNotLoadIsClosedAndReported) {
    struct Case {
        const char* what;
        AgentWebOptions options;
        bool refusedPort;
        const char* reason;
    };
    AgentWebOptions hang, error, login;
    hang.hang = {"ups_property.htm"};
    error.status["ups_property.htm"] = 500;
    login.user = "operator";
    login.password = "right";
    const Case cases[] = {
        {"never answers", hang, false, "no answer"},
        {"refuses the connection", {}, true, "ups_property.htm"},
        {"HTTP error", error, false, "HTTP 500"},
        {"login refused", login, false, "login refused"},
    };
    for (const Case& k : cases) {
        AgentWebServer server;
        ASSERT_TRUE(server.Start(k.options)) << server.LastError();
        CPageRequest t = AgentTarget(server, CFGPAGE_UPS, k.options);
        if (!k.options.user.empty()) t.m_strPassword = "wrong";
        if (k.refusedPort) {
            QTcpServer probe;
            ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
            t.m_nPort = probe.serverPort();
            probe.close();
        }
        CWebContainerHost host;
        host.SetLoadLimitMs(3000);
        HostLog log(host);
        // A second page of the same device still follows the failed one.
        host.Request(t, CUpsFiller::MakePlan(AllTicked()));
        ASSERT_TRUE(WaitUntil([&] { return log.idle > 0; }, 20000)) << k.what;
        EXPECT_EQ(host.LivePages(), 0) << k.what;
        ASSERT_EQ(log.failed.size(), 1u) << k.what;
        EXPECT_TRUE(log.submitted.empty()) << k.what;
        EXPECT_NE(log.texts[0].find("ups_property.htm"), std::string::npos) << log.texts[0];
        EXPECT_NE(log.texts[0].find(k.reason), std::string::npos) << k.what << ": " << log.texts[0];
        EXPECT_EQ(server.Count("/set/ups"), 0) << k.what;
        // A refused login is tried once, not again and again.
        if (!k.options.user.empty()) {
            EXPECT_LE(server.Count("/ups_property.htm"), 2) << k.what;
        }
    }
}

// The agent receives the first form but never replies to it. The page must still count as
// submitted, send its remaining forms and close by itself.
TEST_F(WebContainerTest, AFormTheAgentNeverAnswersStillLetsThePageClose) {
    AgentWebServer server;
    AgentWebOptions o;
    o.hang = {"set/ups"};
    ASSERT_TRUE(server.Start(o)) << server.LastError();
    CWebContainerHost host;
    HostLog log(host);
    QElapsedTimer sinceSubmitted;
    // Starts the clock when the page reports its forms sent. It is read after the host has gone
    // idle, so it covers the time the page stayed open.
    QObject::connect(&host, &CWebContainerHost::PageSubmitted,
                     [&](int, DWORD, int) { sinceSubmitted.start(); });
    host.Request(AgentTarget(server, CFGPAGE_UPS, o), CUpsFiller::MakePlan(AllTicked()));
    ASSERT_TRUE(WaitUntil([&] { return log.idle > 0; }, 20000));
    EXPECT_EQ(log.submitted.size(), 1u);
    // A missing answer to a form is no failure, unlike a missing answer to the page itself in the
    // test above.
    EXPECT_TRUE(log.failed.empty());
    EXPECT_EQ(host.LivePages(), 0);
    // The forms after the one left unanswered are submitted all the same.
    for (const char* action : {"/set/ups", "/set/ups_case", "/set/ups_empty"})
        EXPECT_EQ(server.Count(action), 1) << action;
    // Without the agent's answer the page waits the whole close delay before it goes.
    EXPECT_GE(sinceSubmitted.elapsed(), CWebContainerDlg::kCloseDelayMs - 100);
}

// The pause after each form is never shorter than the page's own: the agent receives the forms of the time
// page at least 1000 ms apart and those of the modem page at least 1500 ms apart.
TEST_F(WebContainerTest, FormsOfAPageReachTheAgentNoCloserThanItsPause) {
    struct Case {
        WORD kind;
        int pauseMs;
        size_t forms;  // submitted by a plan without rows
    };
    const Case cases[] = {{CFGPAGE_TIME, 1000, 4}, {CFGPAGE_PPP, 1500, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(g_strAgentPages[k.kind]);
        AgentWebServer server;
        ASSERT_TRUE(server.Start()) << server.LastError();
        const CFillPlan plan = CFillPlan::ForPage(k.kind);
        ASSERT_EQ(plan.nPauseMs, k.pauseMs);
        CWebContainerHost host;
        HostLog log(host);
        host.Request(AgentTarget(server, k.kind, {}), plan);
        ASSERT_TRUE(WaitUntil([&] { return log.idle > 0; }, 30000));
        EXPECT_TRUE(log.failed.empty());
        std::vector<double> received;
        for (const AgentLogEntry& r : server.Requests())
            if (r.method == "POST" && r.path.rfind("/set/", 0) == 0) received.push_back(r.receivedMs);
        ASSERT_EQ(received.size(), k.forms);
        std::sort(received.begin(), received.end());
        for (size_t i = 1; i < received.size(); ++i)
            EXPECT_GE(received[i] - received[i - 1], k.pauseMs) << "form " << i + 1;
    }
}

// Each case serves the same file under its kind's page name and changes one thing: a row that
// holds a form back, the submit rule, or a page kind whose frames are left alone. The servers'
// counts then show which forms were sent.
TEST_F(WebContainerTest, PageRulesDecideWhichFormsAreFilledAndSubmitted) {
    struct Case {
        const char* what;
        WORD kind;
        const char* layout;
        SubmitRule rule;
        bool holdOnModem2;
        std::vector<std::string> submitted;
        std::vector<std::string> notSubmitted;
    };
    // clang-format off
    const Case cases[] = {
        {"a row holds its form back", CFGPAGE_UPS, "plain", SubmitRule::Always, true,
         {"/set/rows_1", "/set/rows_2"}, {"/set/rows_0"}},
        {"only forms placed below their element count less one", CFGPAGE_UPS, "plain",
         SubmitRule::PositionBelowElementsMinusOne, false, {"/set/rows_0"}, {"/set/rows_1", "/set/rows_2"}},
        {"kinds that fill no frame", CFGPAGE_ENVIRONMENT, "iframe", SubmitRule::Always, false,
         {"/set/_outer"}, {"/set/rows_0", "/set/rows_1", "/set/rows_2"}},
    };
    // clang-format on
    for (const Case& k : cases) {
        AgentWebServer server;
        AgentWebOptions o;
        o.layout = k.layout;
        o.serve[g_strAgentPages[k.kind]] = "fill_rules.htm";
        ASSERT_TRUE(server.Start(o)) << server.LastError();
        // The frame setting is left as ForPage gives it for the kind, and the third case depends
        // on that: in the iframe layout only the outer form may be posted.
        CFillPlan plan = CFillPlan::ForPage(k.kind);
        plan.submitRule = k.rule;
        if (k.holdOnModem2) {
            // Writes nothing. It looks at the current value of "$modem" and holds back the form
            // where that begins with the number 2, which in this file is the form posting to
            // /set/rows_0.
            plan.m_rows.push_back(MakePlanRow("$modem", "SELECT-ONE", FillI4(0), nullptr,
                                              CurrentTest::LeadingNumberEquals, 2, RowAction::HoldForm));
        }
        plan.m_rows.push_back(MakePlanRow("$numbattery", "text", FillText("7"), "mark()", CurrentTest::None,
                                          0, RowAction::Put));
        CWebContainerHost host;
        HostLog log(host);
        host.Request(AgentTarget(server, k.kind, o), plan);
        ASSERT_TRUE(WaitUntil([&] { return log.idle > 0; }, 20000)) << k.what;
        // The page is reported as submitted even though some of its forms were held back.
        ASSERT_EQ(log.submitted.size(), 1u) << k.what;
        for (const std::string& action : k.submitted)
            EXPECT_EQ(server.Count(action), 1) << k.what << " " << action;
        for (const std::string& action : k.notSubmitted)
            EXPECT_EQ(server.Count(action), 0) << k.what << " " << action;
        // The row's page script runs right after its put, in the form's own document.
        if (server.Count("/set/rows_1") == 1) {
            const auto fields =
                testpeers::FieldsOf(server.Fields("/set/rows_1"), server.Fields("/set/rows_1")[0].seq);
            // The log holds the 7 just put in, so the script saw the new value and ran once.
            EXPECT_EQ(fields.find("js_log")->second, "7;") << k.what;
        }
    }
}

TEST_F(WebContainerTest, TheCapBoundsPagesFilledAndEachAgentsPagesKeepTheirOrder) {
    std::vector<std::unique_ptr<AgentWebServer>> servers;
    for (int i = 0; i < 4; ++i) {
        servers.push_back(std::make_unique<AgentWebServer>());
        ASSERT_TRUE(servers.back()->Start()) << servers.back()->LastError();
    }
    CWebContainerHost host(2);
    HostLog log(host);
    int most = 0;
    QObject::connect(&host, &CWebContainerHost::PageSubmitted,
                     [&](int, DWORD, int) { most = std::max(most, host.LivePages()); });
    // Two pages for each agent: the battery count says which of the two arrived.
    for (const char* count : {"first", "second"}) {
        _CfgUPS c;
        c.m_bBatteryCount = TRUE;
        c.m_strBatteryCount = count;
        for (auto& s : servers) host.Request(AgentTarget(*s, CFGPAGE_UPS, {}), CUpsFiller::MakePlan(c));
    }
    ASSERT_TRUE(WaitUntil([&] { return log.idle > 0; }, 60000));
    EXPECT_EQ(log.submitted.size(), 8u);
    EXPECT_EQ(host.PeakFillingPages(), 2);
    // Beside the pages being filled, as many load or close.
    EXPECT_LE(host.PeakLivePages(), 4);
    EXPECT_LE(most, 4);
    for (auto& s : servers) {
        const std::vector<AgentLogEntry> posts = Posts(*s, "/set/ups");
        ASSERT_EQ(posts.size(), 2u);
        const auto fields = s->Fields("/set/ups");
        EXPECT_EQ(testpeers::FieldsOf(fields, posts[0].seq).find("$numbattery")->second, "first");
        EXPECT_EQ(testpeers::FieldsOf(fields, posts[1].seq).find("$numbattery")->second, "second");
    }
}

// The next pages load while the pages being filled pause, so each is ready when a page ends; a page of an
// agent that is still being filled is not even asked for, since it would show the agent's old values.
TEST_F(WebContainerTest, TheNextPagesLoadDuringThePausesButNoPageOfABusyAgent) {
    struct Case {
        const char* what;
        int cap;
        std::vector<int> agentOfPage;  // index of the agent of each page, in the job's order
        // Pages asked for (by the agent's GET) when the first page has submitted its last form.
        int askedAtFirstSubmit;
    };
    // clang-format off
    const Case cases[] = {
        {"other agents load ahead",             1, {0, 1, 2},    2},
        {"the same agent waits for its page",   1, {0, 0, 1},    2},
        {"ahead up to the cap",                 2, {0, 1, 2, 3}, 4},
    };
    // clang-format on
    for (const Case& k : cases) {
        std::vector<std::unique_ptr<AgentWebServer>> servers;
        for (int i = 0; i <= *std::max_element(k.agentOfPage.begin(), k.agentOfPage.end()); ++i) {
            servers.push_back(std::make_unique<AgentWebServer>());
            ASSERT_TRUE(servers.back()->Start()) << servers.back()->LastError();
        }
        CWebContainerHost host(k.cap);
        HostLog log(host);
        int askedAtFirst = -1;
        QObject::connect(&host, &CWebContainerHost::PageSubmitted, [&](int, DWORD, int) {
            if (askedAtFirst >= 0) return;
            askedAtFirst = 0;
            for (auto& s : servers) askedAtFirst += s->Count("/ups_property.htm");
        });
        CFillPlan plan = CUpsFiller::MakePlan(AllTicked());
        // Pauses long enough for any load on a loaded machine.
        plan.nPauseMs = 1000;
        for (int agent : k.agentOfPage) host.Request(AgentTarget(*servers[agent], CFGPAGE_UPS, {}), plan);
        ASSERT_TRUE(WaitUntil([&] { return log.idle > 0; }, 60000)) << k.what;
        EXPECT_EQ(log.submitted.size(), k.agentOfPage.size()) << k.what;
        EXPECT_EQ(askedAtFirst, k.askedAtFirstSubmit) << k.what;
        EXPECT_EQ(host.PeakFillingPages(), k.cap) << k.what;
    }
}

// However many pages may be filled at once, no more than five load at once: six or more loading on one
// profile were seen never to finish.
TEST_F(WebContainerTest, NoMoreThanFivePagesLoadAtOnce) {
    constexpr int kAgents = 8;
    std::vector<std::unique_ptr<AgentWebServer>> servers;
    CWebContainerHost host(kAgents);
    HostLog log(host);
    for (int i = 0; i < kAgents; ++i) {
        servers.push_back(std::make_unique<AgentWebServer>());
        ASSERT_TRUE(servers.back()->Start()) << servers.back()->LastError();
        host.Request(AgentTarget(*servers.back(), CFGPAGE_UPS, {}, i + 1), CUpsFiller::MakePlan(AllTicked()));
    }
    ASSERT_TRUE(WaitUntil([&] { return log.idle > 0; }, 60000));
    EXPECT_EQ(log.submitted.size(), size_t(kAgents));
    EXPECT_TRUE(log.failed.empty()) << (log.texts.empty() ? "" : log.texts.front());
    EXPECT_EQ(host.PeakLoadingPages(), CWebContainerHost::kMaxLoadingPages);
    for (auto& s : servers) EXPECT_EQ(Posts(*s, "/set/ups").size(), 1u);
}

// Uses no fixture, because it only asks whether the engine could start and opens no page. Chromium
// refuses to run as root with its sandbox on, so the answer hangs on the user and on two
// environment variables.
TEST(WebContainerHost, AsRootTheEngineStartsOnlyWithItsSandboxOff) {
    // Both values are kept and put back at the end, since the environment belongs to the whole
    // process and later tests would see the changes.
    const QByteArray sandbox = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const bool root = geteuid() == 0;
    struct Case {
        const char* sandbox;  // nullptr: unset
        const char* flags;
        bool startsAsRoot;
    };
    // clang-format off
    const Case cases[] = {
        {nullptr, nullptr,        false},
        {"1",     nullptr,        true},
        {"0",     nullptr,        false},
        {nullptr, "--no-sandbox", true},
    };
    // clang-format on
    for (const Case& k : cases) {
        // Both variables are set or unset for every case, so nothing carries over from the case
        // before.
        if (k.sandbox)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", k.sandbox);
        else
            qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        if (k.flags)
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", k.flags);
        else
            qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        // For an ordinary user every case must be able to start. As root, only "1" and the
        // --no-sandbox flag count; the value "0" leaves the sandbox on.
        EXPECT_EQ(CWebContainerHost::EngineCanStart(), !root || k.startsAsRoot)
            << (k.sandbox ? k.sandbox : "unset") << " " << (k.flags ? k.flags : "");
    }
    // A null value means the variable was unset, so it is removed again and not left behind as an
    // empty one. The checks above do not end the test early, so this point is reached even after a
    // mismatch.
    if (sandbox.isNull())
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    else
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", sandbox);
    if (flags.isNull())
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    else
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

namespace {

// Runs a script in a world of the page and waits for its answer.
QVariant RunIn(QWebEnginePage& page, const QString& script, quint32 world) {
    QVariant answer;
    bool done = false;
    page.runJavaScript(script, world, [&](const QVariant& v) {
        answer = v;
        done = true;
    });
    EXPECT_TRUE(WaitUntil([&] { return done; }, 10000)) << script.left(80).toStdString();
    return answer;
}

bool LoadInto(QWebEnginePage& page, const QUrl& url) {
    bool loaded = false, ok = false;
    const QMetaObject::Connection c = QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool b) {
        loaded = true;
        ok = b;
    });
    page.load(url);
    const bool finished = WaitUntil([&] { return loaded; }, 10000);
    QObject::disconnect(c);
    return finished && ok;
}

}  // namespace

// The fill function is sent with a document's first call and kept in the script world of that document
// alone: a later call that only names it runs it, a new document of the same page answers that it has none
// (so the container sends the call again with the function), an element of the page named like it is not
// taken for it, and the page's own scripts never see it.
TEST_F(WebContainerTest, TheFillFunctionIsKeptInItsDocumentsScriptWorldAlone) {
    AgentWebServer server;
    ASSERT_TRUE(server.Start()) << server.LastError();
    const CPageRequest target = AgentTarget(server, CFGPAGE_UPS, {}, 1);
    const QUrl url = CWebContainerDlg::PageUrl(target);
    const QByteArray data = CWebContainerDlg::CallData(
        QJsonObject{{"op", "survey"}},
        QJsonDocument::fromJson(CUpsFiller::MakePlan(AllTicked()).ToJson()).object(),
        CWebContainerDlg::OriginOf(url));
    const auto surveyed = [](const QVariant& answer) {
        return !QJsonDocument::fromJson(answer.toString().toUtf8())
                    .object()
                    .value("docs")
                    .toArray()
                    .isEmpty();
    };

    QWebEngineProfile profile;
    QWebEnginePage page(&profile);
    ASSERT_TRUE(LoadInto(page, url));
    RunIn(page,
          "var e = document.createElement('embed'); e.name = 'pembroskFill'; document.body.appendChild(e);",
          QWebEngineScript::MainWorld);
    const quint32 world = CWebContainerDlg::kFillWorld;
    EXPECT_TRUE(IsMissingFillFunction(RunIn(page, BrowserFillCall(data, false), world)));
    EXPECT_TRUE(surveyed(RunIn(page, BrowserFillCall(data, true), world)));
    EXPECT_TRUE(surveyed(RunIn(page, BrowserFillCall(data, false), world)));
    EXPECT_EQ(RunIn(page, "String(window.pembroskFill).indexOf('fillForm') >= 0 ? 'seen' : 'unseen'",
                    QWebEngineScript::MainWorld)
                  .toString(),
              "unseen");

    ASSERT_TRUE(LoadInto(page, url));
    EXPECT_TRUE(IsMissingFillFunction(RunIn(page, BrowserFillCall(data, false), world)));
    EXPECT_TRUE(surveyed(RunIn(page, BrowserFillCall(data, true), world)));
}
