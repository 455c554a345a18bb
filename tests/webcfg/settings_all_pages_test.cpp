// One "&Settings..." job with a setting on every page of the sheet, event rows chosen for a recipient, a
// phone and a trap receiver, to three devices (one behind a group) in the real main window with the real
// browser engine: each agent gets its pages in the job's order, each page's values, and the bar ends at 100.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/settings_command.h"
#include "config/cfg_sheet.h"
#include "config/email_set_page.h"
#include "config/modem_set_page.h"
#include "config/sel_event_dlg.h"
#include "config/sms_set_page.h"
#include "config/snmp_set_page.h"
#include "config/sorvandik2_page.h"
#include "config/sys_time_set_page.h"
#include "config/ups_config_page.h"
#include "config/ups_schedule_page.h"
#include "core/device_record.h"
#include "platform/qt/qt_text.h"
#include "res/app_resources.h"
#include "res/resource.h"
#include "tests/app/list_view_fixture.h"
#include "tests/config/config_test_util.h"
#include "tests/config/event_chooser_driver.h"
#include "tests/config/periphery_sheet_driver.h"
#include "tests/support/agent_web_server.h"
#include "tests/webcfg/settings_job_fixture.h"
#include "webcfg/cfg_data.h"
#include "webcfg/web_container_host.h"

using listtest::TreeBuilder;
using testpeers::AgentLogEntry;
using testpeers::AgentWebOptions;
using testpeers::AgentWebServer;
using namespace sheetdriver;
using namespace std::chrono_literals;

namespace {

// One setting on each of the eight pages, and one events row on each page that has them.
void FillEveryPage(CCfgSheet& sheet) {
    auto* ups = Open<CUPSConfigPage>(sheet);
    Click(ups, 1006);  // number of batteries
    Type(ups, 1100, "6");

    auto* schedule = Open<CUPSSchedulePage>(sheet);
    Click(schedule->m_tabWeekly, 1032);  // Sunday
    Type(schedule->m_tabWeekly, 1100, "06:00");

    auto* snmp = Open<CSNMPSetPage>(sheet);
    snmp->EmbeddedSheet()->setCurrentWidget(&snmp->m_tabPart2);
    Click(&snmp->m_tabPart2, 1065);  // trap receiver 2
    Type(&snmp->m_tabPart2, 1042, "10.20.30.2");
    ChooseEventsNext([](int k) { return k < 20; });
    Click(&snmp->m_tabPart2, 1138);

    auto* mail = Open<CEmailSetPage>(sheet);
    mail->EmbeddedSheet()->setCurrentWidget(&mail->m_tabPart1);
    Click(&mail->m_tabPart1, 1064);  // send on event: yes
    ChooseAt(&mail->m_tabPart1, 1018, 1);
    Click(&mail->m_tabPart1, 1065);  // recipient 1
    Type(&mail->m_tabPart1, 1102, "ops@example.net");
    ChooseEventsNext([](int) { return false; });
    Click(&mail->m_tabPart1, 1030);

    auto* sms = Open<CSMSSetPage>(sheet);
    Click(sms, 1095);  // send on event: yes
    ChooseAt(sms, 1004, 1);
    Click(sms, 1036);  // phone 1
    Type(sms, 1103, "0911222333");
    ChooseEventsNext([](int) { return true; });
    Click(sms, 1030);

    auto* time = Open<CSysTimeSetPage>(sheet);
    Click(time, 1092);
    Choose(time, 1018, "GMT-3:30");

    auto* modem = Open<CModemSetPage>(sheet);
    Click(modem, 1035);
    Click(modem, 1091);

    auto* sensor = Open<CSorvandik2Page>(sheet);
    Click(sensor, 1035);
    Type(sensor, 1100, "15");
}

// A page of the job: what the agent is asked for, and a form of it that must be submitted once after that.
struct JobStep {
    std::string request;  // path and query as the agent logs them
    std::string form;
};

// clang-format off
const std::vector<JobStep> kJobOrder = {
    {"/ups_property.htm",                            "/set/ups"},
    {"/schedule.htm",                                "/set/schedule_weekly"},
    {"/select_event.cgi?$event_type=2&$event_id=1",  "/set/events"},
    {"/mailsetting.htm",                             "/set/mail1"},
    {"/select_event.cgi?$event_type=3&$event_id=1",  "/set/events"},
    {"/smssetting.htm",                              "/set/sms"},
    {"/timeserver.htm",                              "/set/time_server"},
    {"/ppp.htm",                                     "/set/ppp_modem"},
    {"/envir_inspect.htm",                           "/set/envir_thresholds"},
    {"/select_event.cgi?$event_type=1&$event_id=2",  "/set/events"},
    {"/snmp_setting.htm",                            "/set/snmp1"},
};

// A value the sheet wrote, found in the submission of its form.
struct Written {
    std::string form, field, value;
};
const std::vector<Written> kWritten = {
    {"/set/ups",              "$numbattery",     "6"},
    {"/set/schedule_weekly",  "$sched_7_on_1",   "06:00"},
    {"/set/mail1",            "$email_recpt1",   "ops@example.net"},
    {"/set/sms",              "$sms_recpt1",     "0911222333"},
    {"/set/time_server",      "$ntimezone",      "-330"},
    {"/set/envir_thresholds", "$envr_min_humb",  "15"},
    {"/set/snmp1",            "$trap_ip2",       "10.20.30.2"},
};

// The events rows chosen, by the event type of the query: the values of events 20 and 21 in the chooser's
// order (the agent holds No and Yes there).
const std::map<std::string, std::pair<std::string, std::string>> kEventRows = {
    {"2", {"0", "0"}},  // the recipient: all No
    {"3", {"1", "1"}},  // the phone: all Yes
    {"1", {"1", "0"}},  // the trap receiver: Yes up to event 20
};
// clang-format on

bool IsAgentPage(const std::string& path) {
    for (int kind = 1; kind < CFGPAGE_COUNT; ++kind)
        if (path == "/" + std::string(g_strAgentPages[kind])) return true;
    return false;
}

class SettingsAllPagesTest : public SettingsJobFixture {
protected:
    QString Column4(CTreeNode* n) const { return text::ToQString(m_list->GetItemText(Row(n), 4)); }
    QString Progress(CTreeNode* n) const { return text::ToQString(n->m_pInfo->m_strProgress); }
    int Bar() const { return m_frame->Progress()->value(); }

    // The agent's requests for its pages and its form submissions, checked against the job's order.
    void CheckAgent(const AgentWebServer& agent) {
        const std::vector<AgentLogEntry> log = agent.Requests();
        std::vector<std::string> asked;
        std::vector<long> askedAt;
        for (const AgentLogEntry& r : log) {
            EXPECT_FALSE(r.credentialsInLine) << r.raw;
            // The engine sends a login only once the agent asked for it (401): the page it then gets counts.
            if (r.method != "GET" || !IsAgentPage(r.path) || !r.authorized) continue;
            asked.push_back(r.path + (r.query.empty() ? "" : "?" + r.query));
            askedAt.push_back(r.seq);
            if (r.path == "/select_event.cgi") {
                EXPECT_EQ(r.raw, "GET " + asked.back() + " HTTP/1.1") << "the query goes as it is";
            }
        }
        std::vector<std::string> want;
        for (const JobStep& s : kJobOrder) want.push_back(s.request);
        ASSERT_EQ(asked, want);

        // Each page's form is submitted once after its page was asked for; the events pages each once.
        for (size_t i = 0; i < kJobOrder.size(); ++i) {
            int posts = 0, later = 0;
            for (const AgentLogEntry& r : log)
                if (r.method == "POST" && r.path == kJobOrder[i].form && r.seq > askedAt[i]) ++posts;
            for (size_t j = i + 1; j < kJobOrder.size(); ++j) later += kJobOrder[j].form == kJobOrder[i].form;
            EXPECT_EQ(posts, later + 1) << kJobOrder[i].request;
        }

        for (const Written& w : kWritten) {
            const auto posts = PostedFields(agent, log, w.form);
            ASSERT_EQ(posts.size(), 1u) << w.form;
            EXPECT_EQ(ValueOf(posts[0], w.field), w.value) << w.form << " " << w.field;
        }

        // The events submissions come in the order of their pages, each with its own row.
        std::vector<std::string> types;
        for (const JobStep& s : kJobOrder)
            if (s.form == "/set/events") types.push_back(s.request.substr(s.request.find('=') + 1, 1));
        const auto events = PostedFields(agent, log, "/set/events");
        ASSERT_EQ(events.size(), types.size());
        for (size_t i = 0; i < events.size(); ++i) {
            const auto& [v20, v21] = kEventRows.at(types[i]);
            EXPECT_EQ(ValueOf(events[i], "$ev_ckbx21"), v20) << "event type " << types[i];
            EXPECT_EQ(ValueOf(events[i], "$ev_ckbx22"), v21) << "event type " << types[i];
        }
    }
};

// Three devices, the third behind a selected group, one asking for a login: all eight pages and the three
// events pages reach every agent in the job's order, the rows of the shown group end "Finished", the
// deeper device is configured with its text left as the reset made it, and the bar ends at 100.
TEST_F(SettingsAllPagesTest, EveryPageOnThreeDevicesInTheJobsOrder) {
    AgentWebOptions plainOpts, loginOpts;
    loginOpts.user = "admin";
    loginOpts.password = "p@ss:w/rd";
    AgentWebServer plain, login, grouped;
    ASSERT_TRUE(plain.Start(plainOpts)) << plain.LastError();
    ASSERT_TRUE(login.Start(loginOpts)) << login.LastError();
    ASSERT_TRUE(grouped.Start(plainOpts)) << grouped.LastError();

    TreeBuilder tree;
    CTreeNode* d1 = tree.Device(tree.Root(), "127.0.0.1", 1, 600000, "plain-agent");
    CTreeNode* group = tree.Group("Rack", tree.Root());
    CTreeNode* d3 = tree.Device(group, "127.0.0.1", 3, 600000, "grouped-agent");
    CTreeNode* d2 = tree.Device(tree.Root(), "127.0.0.1", 2, 600000, "login-agent");
    Start(tree);
    struct Login {
        CTreeNode* node;
        WORD port;
        std::string user, password;
    };
    for (const Login& l :
         {Login{d1, plain.Port(), "", ""}, Login{d2, login.Port(), loginOpts.user, loginOpts.password},
          Login{d3, grouped.Port(), "", ""}}) {
        CTreeNode* n = Node(l.node->m_dwId);
        ASSERT_NE(n, nullptr);
        n->m_pInfo->m_nWebPort = l.port;
        n->m_pInfo->m_strWebUser = l.user;
        n->m_pInfo->m_strWebPassword = l.password;
    }
    ASSERT_EQ(m_view->GetViewMode(), 2);
    d1 = Node(d1->m_dwId);
    d2 = Node(d2->m_dwId);
    d3 = Node(d3->m_dwId);
    m_list->ClearSelection();
    for (CTreeNode* n : {d1, Node(group->m_dwId), d2}) {
        ASSERT_GE(Row(n), 0);
        m_list->SetItemSelected(Row(n), true);
    }

    _CfgData copied;
    FillNextSheet(FillEveryPage, copied);
    QElapsedTimer clock;
    clock.start();
    m_frame->OnCommand(ID_SETTINGS);
    for (BOOL _CfgData::*part : {&_CfgData::m_bPartUPS, &_CfgData::m_bPartSchedule, &_CfgData::m_bPartSNMP,
                                 &_CfgData::m_bPartEmail, &_CfgData::m_bPartSMS, &_CfgData::m_bPartTime,
                                 &_CfgData::m_bPartModem, &_CfgData::m_bPartEnvironment})
        ASSERT_TRUE(copied.*part) << "every page has a setting ticked";
    ASSERT_TRUE(g_bConfiguring.load());
    EXPECT_EQ(m_view->GetJobDevices(), 3);

    ASSERT_TRUE(WaitUntil([&] { return Bar() == 100 && !g_bConfiguring.load(); }, 200s)) << "bar " << Bar();
    // Eight pages of 1200 ms, three 1000 ms pauses and three events pages of 1000 ms for every device,
    // 500 ms after each.
    EXPECT_GE(clock.elapsed(), 3 * (8 * 1200 + 3 * 1000 + 3 * 1000 + 500) - 500);
    ASSERT_TRUE(WaitUntil([&] { return m_view->Settings().WebHost()->LivePages() == 0; }, 30s));

    for (AgentWebServer* agent : {&plain, &login, &grouped}) {
        SCOPED_TRACE(agent->Port());
        CheckAgent(*agent);
    }
    EXPECT_EQ(Column4(d1), "Finished");
    EXPECT_EQ(Column4(d2), "Finished");
    EXPECT_EQ(Progress(d1), "Finished");
    EXPECT_EQ(Progress(d2), "Finished");
    // Not a row of the shown group: configured (its agent saw every page), its text as the reset left it.
    EXPECT_EQ(Progress(d3), "Ready");
    EXPECT_EQ(Bar(), 100);
}

}  // namespace
