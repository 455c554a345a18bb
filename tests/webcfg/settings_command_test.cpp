// "&Settings..." in the real main window (offscreen, information report) with the real browser engine,
// against agent web servers and raw TCP peers on loopback: the sheet driven through its widgets, the job
// to every selected device, its progress texts and bar, the refusals, and quitting during a job.
#include "app/settings_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/cfg_sheet.h"
#include "config/cfg_sheet_page.h"
#include "core/device_record.h"
#include "platform/qt/qt_text.h"
#include "res/app_resources.h"
#include "res/resource.h"
#include "tests/app/list_view_fixture.h"
#include "tests/config/config_test_util.h"
#include "tests/support/agent_web_server.h"
#include "tests/support/raw_http_peer.h"
#include "tests/webcfg/settings_job_fixture.h"
#include "webcfg/web_container_host.h"

using listtest::TreeBuilder;
using testpeers::AgentWebOptions;
using testpeers::AgentWebServer;
using testpeers::RawHttpPeer;
using namespace std::chrono_literals;

namespace {

// One apply box ticked on a tab of the sheet, and the texts typed into the edits it enables.
struct SheetEntry {
    int tab;
    UINT check;
    std::vector<std::pair<UINT, const char*>> edits;
};

// clang-format off
const std::vector<SheetEntry> kUpsEntries = {
    {0, 1006, {{1100, "6"}}},   // Number of Batteries
    {0, 1028, {{1029, "44"}}},  // Critical Temperature
};
const std::vector<SheetEntry> kUpsAndSensorEntries = {
    {0, 1006, {{1100, "6"}}},
    {0, 1028, {{1029, "44"}}},
    {7, 1035, {{1100, "20"}, {1003, "80"}}},  // humidity limits of the environment sensor
};
// clang-format on

// Ticks and types on the sheet the way a user does, then presses OK.
void FillSheetAndConfirm(QDialog* dlg, const std::vector<SheetEntry>& entries) {
    auto* sheet = dynamic_cast<CCfgSheet*>(dlg);
    ASSERT_NE(sheet, nullptr);
    for (const SheetEntry& e : entries) {
        sheet->TabControl()->setCurrentIndex(e.tab);
        QWidget* page = sheet->GetPage(e.tab);
        auto* box = ControlById<QCheckBox>(page, e.check);
        ASSERT_NE(box, nullptr) << e.check;
        QTest::mouseClick(box, Qt::LeftButton);
        for (const auto& [id, text] : e.edits) {
            auto* edit = ControlById<QLineEdit>(page, id);
            ASSERT_NE(edit, nullptr) << id;
            ASSERT_TRUE(edit->isEnabled()) << id;
            edit->clear();
            QTest::keyClicks(edit, text);
        }
    }
    for (QAbstractButton* b : sheet->Buttons()->buttons())
        if (sheet->Buttons()->buttonRole(b) == QDialogButtonBox::AcceptRole) b->click();
}

// The values of each field submitted to path, in the form's order (a name may come more than once).
std::map<std::string, std::vector<std::string>> Submitted(const AgentWebServer& agent,
                                                          const std::string& path) {
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& f : agent.Fields(path)) out[f.name].push_back(f.value);
    return out;
}
using Values = std::vector<std::string>;

QString Text(UINT id) { return CAppResources::LoadString(id); }

class SettingsCommandTest : public SettingsJobFixture {
protected:
    // A device of the root or of a group, reached over its web port with the login given.
    struct Device {
        CTreeNode* node;
        WORD webPort;
        std::string user, password;
    };
    void StartProgram(TreeBuilder& tree, const std::vector<Device>& devices) {
        Start(tree);
        for (const Device& d : devices) {
            CTreeNode* n = Node(d.node->m_dwId);
            ASSERT_NE(n, nullptr);
            n->m_pInfo->m_nWebPort = d.webPort;
            n->m_pInfo->m_strWebUser = d.user;
            n->m_pInfo->m_strWebPassword = d.password;
        }
        ASSERT_EQ(m_view->GetViewMode(), 2);
    }
    void Select(const std::vector<CTreeNode*>& nodes) {
        m_list->ClearSelection();
        for (CTreeNode* n : nodes) {
            ASSERT_GE(Row(n), 0);
            m_list->SetItemSelected(Row(n), true);
        }
    }
    // "&Settings..." through the frame's command, the sheet filled and confirmed when it shows.
    void RunSettings(const std::vector<SheetEntry>& entries) {
        DriveNextModal([entries](QDialog* dlg) { FillSheetAndConfirm(dlg, entries); });
        m_frame->OnCommand(ID_SETTINGS);
    }
    // A command expected to answer with a message box instead of the sheet; returns its text.
    QString RunRefused(UINT command = ID_SETTINGS) {
        QString text;
        bool sheetShown = false;
        auto* watch = new QTimer;
        QObject::connect(watch, &QTimer::timeout, [&sheetShown] {
            if (dynamic_cast<CCfgSheet*>(QApplication::activeModalWidget())) sheetShown = true;
        });
        watch->start(5);
        AnswerNextMessageBox(QMessageBox::Ok, [this, &text](QMessageBox* box) {
            text = box->text();
            m_refusal = {box->icon(), box->windowTitle(), box->standardButtons()};
        });
        m_frame->OnCommand(command);
        delete watch;
        EXPECT_FALSE(sheetShown);
        return text;
    }
    // How the last refusal's box looked, besides its text.
    struct BoxLook {
        QMessageBox::Icon icon = QMessageBox::Critical;
        QString title;
        QMessageBox::StandardButtons buttons;
    } m_refusal;
    QString Column4(CTreeNode* n) const { return text::ToQString(m_list->GetItemText(Row(n), 4)); }
    QString Progress(CTreeNode* n) const { return text::ToQString(n->m_pInfo->m_strProgress); }
    int Bar() const { return m_frame->Progress()->value(); }
    bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        return WaitUntil(done, limit);
    }
};

// While a job runs, "&Settings..." and "&Enumerate Device" both answer with one and the same box: the
// message, the program's title, OK only and no icon.
TEST_F(SettingsCommandTest, BothCommandsRefusedWhileConfiguringShowOneBox) {
    TreeBuilder tree;
    CTreeNode* device = tree.Device(tree.Root(), "127.0.0.1", 1, 600000, "device");
    StartProgram(tree, {});
    Select({Node(device->m_dwId)});
    g_bConfiguring = true;
    // clang-format off
    const struct { UINT command; const char* name; } kCommands[] = {
        {ID_SETTINGS,         "&Settings..."},
        {ID_ENUMERATE_DEVICE, "&Enumerate Device"},
    };
    // clang-format on
    for (const auto& c : kCommands) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunRefused(c.command), Text(IDS_CONFIGURING_RETRY));
        EXPECT_EQ(m_refusal.icon, QMessageBox::NoIcon);
        EXPECT_EQ(m_refusal.title, QStringLiteral("Pembrosk"));
        EXPECT_EQ(m_refusal.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    g_bConfiguring = false;
}

// Three selected devices, one of them behind a selected group, one with a login that needs escaping in a
// URL: each agent gets both pages in the job's order with the values typed into the sheet, the rows of
// the shown group end "Finished", the deeper device keeps "Ready", and the bar ends at 100.
TEST_F(SettingsCommandTest, SheetDrivenJobReachesEveryAgent) {
    AgentWebOptions plainOpts, loginOpts, framesOpts;
    loginOpts.user = "admin";
    loginOpts.password = "p@ss:w/rd";
    framesOpts.layout = "frameset";
    AgentWebServer plain, login, frames;
    ASSERT_TRUE(plain.Start(plainOpts)) << plain.LastError();
    ASSERT_TRUE(login.Start(loginOpts)) << login.LastError();
    ASSERT_TRUE(frames.Start(framesOpts)) << frames.LastError();

    TreeBuilder tree;
    CTreeNode* d1 = tree.Device(tree.Root(), "127.0.0.1", 1, 600000, "plain-agent");
    CTreeNode* group = tree.Group("Rack", tree.Root());
    CTreeNode* d3 = tree.Device(group, "127.0.0.1", 3, 600000, "framed-agent");
    CTreeNode* d2 = tree.Device(tree.Root(), "127.0.0.1", 2, 600000, "login-agent");
    StartProgram(tree, {{d1, plain.Port(), "", ""},
                        {d2, login.Port(), loginOpts.user, loginOpts.password},
                        {d3, frames.Port(), "", ""}});
    d1 = Node(d1->m_dwId);
    d2 = Node(d2->m_dwId);
    d3 = Node(d3->m_dwId);
    Select({d1, Node(group->m_dwId), d2});

    QElapsedTimer clock;
    clock.start();
    RunSettings(kUpsAndSensorEntries);
    EXPECT_TRUE(g_bConfiguring.load());
    EXPECT_EQ(m_view->GetJobDevices(), 3);
    EXPECT_EQ(Column4(d1), "Ready");
    EXPECT_EQ(Column4(d2), "Ready");

    ASSERT_TRUE(WaitFor([&] { return Bar() == 100 && !g_bConfiguring.load(); }, 40s));
    // Two pages of 1200 ms each for every device and 500 ms after each but the last.
    EXPECT_GE(clock.elapsed(), 3 * 2400 + 2 * 500);
    // The sensor page is filled in the top document only, so the framed agent's sensor form stays as it is.
    for (AgentWebServer* agent : {&plain, &login})
        ASSERT_TRUE(WaitFor([&] { return agent->Count("/set/envir_thresholds", "POST") > 0; }, 30s));
    ASSERT_TRUE(WaitFor([&] { return frames.Count("/_page/envir_inspect.htm") > 0; }, 30s));

    for (AgentWebServer* agent : {&plain, &login, &frames}) {
        SCOPED_TRACE(agent->Port());
        long upsPage = 0, sensorPage = 0;
        for (const auto& r : agent->Requests()) {
            EXPECT_FALSE(r.credentialsInLine) << r.raw;
            if (r.path.find("ups_property.htm") != std::string::npos && !upsPage) upsPage = r.seq;
            if (r.path.find("envir_inspect.htm") != std::string::npos && !sensorPage) sensorPage = r.seq;
        }
        ASSERT_GT(upsPage, 0);
        EXPECT_GT(sensorPage, upsPage) << "the UPS page comes first";
        EXPECT_EQ(agent->Count("/set/ups", "POST"), 1);
        const auto ups = Submitted(*agent, "/set/ups");
        EXPECT_EQ(ups.at("$numbattery"), (Values{"6", "hidden-keep"}))
            << "the hidden field of that name stays";
        EXPECT_EQ(ups.at("$ups_max_temp_c"), Values{"44"});
        EXPECT_EQ(ups.at("$ups_type"), Values{"1"}) << "an unticked setting keeps the agent's value";
        if (agent == &frames) {
            EXPECT_EQ(agent->Count("/set/envir_thresholds"), 0);
            continue;
        }
        EXPECT_EQ(agent->Count("/set/envir_thresholds", "POST"), 1);
        const auto sensor = Submitted(*agent, "/set/envir_thresholds");
        EXPECT_EQ(sensor.at("$envr_min_humb"), Values{"20"});
        EXPECT_EQ(sensor.at("$ENVR_MAX_HUMB"), Values{"80"});
        EXPECT_EQ(sensor.at("$envr_min_temp_c"), Values{"agent-temp-low"});
    }
    EXPECT_EQ(Column4(d1), "Finished");
    EXPECT_EQ(Column4(d2), "Finished");
    EXPECT_EQ(Progress(d1), "Finished");
    // Not a row of the shown group: configured, but its text stays as the reset left it.
    EXPECT_EQ(Progress(d3), "Ready");
    EXPECT_EQ(Bar(), 100);
}

// A refused login gets no page, a closed port none either, an agent that never answers the login test is
// configured all the same (its page is asked for, and the device marked when it does not load); a second
// Settings during the job is refused and drops the bar to 0 until the next device finishes; "&Enumerate
// Device" is refused meanwhile.
TEST_F(SettingsCommandTest, LoginOutcomesRefusalAndBar) {
    AgentWebOptions guarded;
    guarded.user = "admin";
    guarded.password = "secret";
    AgentWebServer refusing;
    ASSERT_TRUE(refusing.Start(guarded)) << refusing.LastError();
    RawHttpPeer silent(RawHttpPeer::Mode::Silent);
    const WORD closedPort = RawHttpPeer::ClosedPort();

    TreeBuilder tree;
    CTreeNode* refused = tree.Device(tree.Root(), "127.0.0.1", 1, 600000, "refused");
    CTreeNode* closed = tree.Device(tree.Root(), "127.0.0.1", 2, 600000, "closed");
    CTreeNode* quiet = tree.Device(tree.Root(), "127.0.0.1", 3, 600000, "silent");
    StartProgram(tree, {{refused, refusing.Port(), "admin", "wrong"},
                        {closed, closedPort, "", ""},
                        {quiet, silent.Port(), "", ""}});
    refused = Node(refused->m_dwId);
    closed = Node(closed->m_dwId);
    quiet = Node(quiet->m_dwId);
    Select({refused, closed, quiet});
    m_view->Settings().SetPageLoadLimitMs(2000);

    RunSettings(kUpsEntries);
    ASSERT_TRUE(g_bConfiguring.load());
    // The silent agent holds its login test for the receive time-out: the first two are done by then.
    ASSERT_TRUE(WaitFor([&] { return Bar() == 66; }, 10s));
    EXPECT_EQ(Column4(refused), "Account or password error");
    EXPECT_EQ(Column4(closed), "Http port error or off-line");
    ASSERT_TRUE(WaitFor([&] { return Column4(quiet) == "Setting Started"; }, 5s))
        << Column4(quiet).toStdString();

    EXPECT_EQ(RunRefused(), Text(IDS_CONFIGURING_RETRY));
    EXPECT_EQ(Bar(), 0);
    EXPECT_TRUE(g_bConfiguring.load()) << "the running job is not touched";
    EXPECT_EQ(RunRefused(ID_ENUMERATE_DEVICE), Text(IDS_CONFIGURING_RETRY));
    EXPECT_EQ(Column4(refused), "Account or password error") << "a refused enumeration resets nothing";

    // Its page never answers: the bar reaches 100 only once that page has failed, the device says which
    // page failed instead of "Finished", and no page stays alive.
    ASSERT_TRUE(WaitFor([&] { return Bar() == 100 && !g_bConfiguring.load(); }, 20s));
    EXPECT_TRUE(Column4(quiet).startsWith("Page failed: ups_property.htm")) << Column4(quiet).toStdString();
    EXPECT_EQ(m_view->Settings().WebHost()->LivePages(), 0);
    ASSERT_TRUE(silent.WaitForRequests(2, 5s));
    EXPECT_NE(silent.Requests()[1].find("GET /ups_property.htm"), std::string::npos) << silent.Requests()[1];

    EXPECT_EQ(refusing.Count("/ups_property.htm"), 0) << "a refused login gets no page";
    EXPECT_EQ(Column4(refused), "Account or password error");
}

// A device whose page redirects to another server gets nothing filled there: its row says where the page
// went, the second server receives nothing, and the next device of the job is configured.
TEST_F(SettingsCommandTest, APageThatLeavesItsDeviceIsReportedOnItsRow) {
    AgentWebServer other, honest, moved;
    ASSERT_TRUE(other.Start()) << other.LastError();
    ASSERT_TRUE(honest.Start()) << honest.LastError();
    const std::string otherAddress = "127.0.0.1:" + std::to_string(other.Port());
    AgentWebOptions movedOpts;
    movedOpts.user = "admin";
    movedOpts.password = "secret";
    movedOpts.redirect["ups_property.htm"] = {302, "http://" + otherAddress + "/ups_property.htm"};
    ASSERT_TRUE(moved.Start(movedOpts)) << moved.LastError();

    TreeBuilder tree;
    CTreeNode* first = tree.Device(tree.Root(), "127.0.0.1", 1, 600000, "moved-agent");
    CTreeNode* second = tree.Device(tree.Root(), "127.0.0.1", 2, 600000, "honest-agent");
    StartProgram(tree, {{first, moved.Port(), "admin", "secret"}, {second, honest.Port(), "", ""}});
    first = Node(first->m_dwId);
    second = Node(second->m_dwId);
    Select({first, second});

    RunSettings(kUpsEntries);
    const QString left = QString("Page failed: ups_property.htm: the page left 127.0.0.1:%1 for %2")
                             .arg(moved.Port())
                             .arg(QString::fromStdString(otherAddress));
    ASSERT_TRUE(WaitFor([&] { return Bar() == 100 && !g_bConfiguring.load(); }, 40s));
    ASSERT_TRUE(WaitFor([&] { return Column4(first) == left; }, 20s)) << Column4(first).toStdString();
    ASSERT_TRUE(WaitFor([&] { return m_view->Settings().WebHost()->LivePages() == 0; }, 20s));
    EXPECT_EQ(Column4(second), "Finished");
    EXPECT_EQ(honest.Count("/set/ups", "POST"), 1);
    EXPECT_TRUE(other.Requests().empty()) << other.Requests().front().raw;
    EXPECT_EQ(moved.Count("/set/ups"), 0);
}

// A device is done only once every page it asked for has ended: while its page still loads after the job
// has moved on, it reads "Setting Started" and has no share of the bar, although the next device is
// done; a page that fails, before or after the job's "Finished" came, leaves its text standing.
TEST_F(SettingsCommandTest, ADeviceIsDoneOnlyOnceItsPagesHaveEnded) {
    struct Case {
        const char* what;
        AgentWebOptions options;
        bool pageOutlivesJob;  // the page is still under way when the next device is done
        const char* lastText;  // the start of the device's text once its page has ended
        int heldPosts;         // forms its agent got
    };
    AgentWebOptions slow, hanging, failing;
    slow.delay = {{"ups_property.htm", 6000}};
    hanging.hang = {"ups_property.htm"};
    failing.status = {{"ups_property.htm", 500}};
    const Case cases[] = {
        {"a page that loads slowly", slow, true, "Finished", 1},
        {"a page that never answers", hanging, true, "Page failed: ups_property.htm", 0},
        {"a page that fails at once", failing, false, "Page failed: ups_property.htm: HTTP 500", 0},
    };
    TreeBuilder tree;
    CTreeNode* first = tree.Device(tree.Root(), "127.0.0.1", 1, 600000, "held-page");
    CTreeNode* second = tree.Device(tree.Root(), "127.0.0.1", 2, 600000, "plain-agent");
    Start(tree);
    first = Node(first->m_dwId);
    second = Node(second->m_dwId);
    m_view->Settings().SetPageLoadLimitMs(10000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AgentWebServer held, plain;
        ASSERT_TRUE(held.Start(c.options)) << held.LastError();
        ASSERT_TRUE(plain.Start()) << plain.LastError();
        first->m_pInfo->m_nWebPort = held.Port();
        second->m_pInfo->m_nWebPort = plain.Port();
        Select({first, second});

        RunSettings(kUpsEntries);
        ASSERT_TRUE(WaitFor([&] { return Column4(second) == "Finished"; }, 20s))
            << Column4(second).toStdString();
        if (c.pageOutlivesJob) {
            ASSERT_EQ(m_view->Settings().WebHost()->LivePages(), 1)
                << "the first device's page is still alive";
            EXPECT_EQ(Column4(first), "Setting Started");
            EXPECT_EQ(Progress(first), "Setting Started");
            EXPECT_EQ(Bar(), 50) << "only the second device is done";
        }
        ASSERT_TRUE(WaitFor([&] { return Bar() == 100 && !g_bConfiguring.load(); }, 30s));
        EXPECT_EQ(m_view->Settings().WebHost()->LivePages(), 0);
        EXPECT_TRUE(Column4(first).startsWith(c.lastText)) << Column4(first).toStdString();
        EXPECT_EQ(Progress(first), Column4(first));
        EXPECT_EQ(plain.Count("/set/ups", "POST"), 1);
        EXPECT_EQ(held.Count("/set/ups", "POST"), c.heldPosts);
    }
}

// Cancel changes nothing but the bar; OK with nothing ticked resets the progress texts and empties the job
// list, but starts no job.
TEST_F(SettingsCommandTest, CancelOrNothingTickedStartsNoJob) {
    TreeBuilder tree;
    CTreeNode* d = tree.Device(tree.Root(), "127.0.0.1", 1, 600000, "device");
    StartProgram(tree, {{d, RawHttpPeer::ClosedPort(), "", ""}});
    d = Node(d->m_dwId);
    Select({d});
    RunSettings(kUpsEntries);
    ASSERT_TRUE(WaitFor([&] { return Bar() == 100 && !g_bConfiguring.load(); }, 15s));
    ASSERT_EQ(Column4(d), "Http port error or off-line");

    struct Case {
        const char* name;
        bool confirm;
        const char* column4;
        int jobDevices;  // of the job list kept
    };
    // clang-format off
    const Case cases[] = {
        {"cancel",          false, "Http port error or off-line", 1},
        {"nothing ticked",  true,  "Ready",                       0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriveNextModal([confirm = c.confirm](QDialog* dlg) {
            if (confirm)
                FillSheetAndConfirm(dlg, {});
            else
                dlg->reject();
        });
        m_frame->OnCommand(ID_SETTINGS);
        EXPECT_EQ(Bar(), 0);
        EXPECT_FALSE(g_bConfiguring.load());
        EXPECT_EQ(Column4(d), c.column4);
        EXPECT_EQ(m_view->Settings().JobHost().JobDevices(), c.jobDevices);
    }
}

// Outside the information report the job changes no progress text, neither the record's nor a row's:
// after it they read "Ready" from the reset of its start.
TEST_F(SettingsCommandTest, ProgressShowsOnlyInTheInformationReport) {
    TreeBuilder tree;
    CTreeNode* d = tree.Device(tree.Root(), "127.0.0.1", 1, 600000, "device");
    StartProgram(tree, {{d, RawHttpPeer::ClosedPort(), "", ""}});
    d = Node(d->m_dwId);
    d->m_pInfo->m_strProgress = "earlier job";
    m_frame->OnCommand(ID_LARGE_ICONS);
    ASSERT_EQ(m_view->GetViewMode(), 1);
    Select({d});
    RunSettings(kUpsEntries);
    ASSERT_TRUE(WaitFor([&] { return Bar() == 100 && !g_bConfiguring.load(); }, 15s));
    EXPECT_EQ(Progress(d), "Ready");
    m_frame->OnCommand(ID_SMALL_ICONS);
    ASSERT_EQ(m_view->GetViewMode(), 2);
    EXPECT_EQ(Column4(d), "Ready");
}

// Closing the program while the job waits on an agent and a page is still loading: the job ends at once,
// the live page goes before its profile, and nothing is left running.
TEST_F(SettingsCommandTest, QuittingDuringAJobEndsIt) {
    AgentWebOptions hanging;
    hanging.hang = {"ups_property.htm"};
    AgentWebServer stuck;
    ASSERT_TRUE(stuck.Start(hanging)) << stuck.LastError();
    RawHttpPeer silent(RawHttpPeer::Mode::Silent);

    TreeBuilder tree;
    CTreeNode* first = tree.Device(tree.Root(), "127.0.0.1", 1, 600000, "hanging-page");
    CTreeNode* second = tree.Device(tree.Root(), "127.0.0.1", 2, 600000, "silent");
    StartProgram(tree, {{first, stuck.Port(), "", ""}, {second, silent.Port(), "", ""}});
    Select({Node(first->m_dwId), Node(second->m_dwId)});

    RunSettings(kUpsEntries);
    ASSERT_TRUE(
        WaitFor([&] { return stuck.Count("/ups_property.htm") > 0 && silent.Connections() > 0; }, 15s));
    ASSERT_TRUE(g_bConfiguring.load());
    EXPECT_EQ(m_view->Settings().WebHost()->LivePages(), 1);

    QElapsedTimer clock;
    clock.start();
    Close();
    // The login test would hold the job for its 10 s receive time-out.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(g_bConfiguring.load());
}

// Started as root with the browser's sandbox on, the engine would end the program at its first page:
// "&Settings..." says so instead of opening the sheet, and the program goes on.
TEST_F(SettingsCommandTest, RootWithoutSandboxSettingIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "only a root run has the engine refuse its sandbox";
    TreeBuilder tree;
    CTreeNode* d = tree.Device(tree.Root(), "127.0.0.1", 1, 600000, "device");
    StartProgram(tree, {{d, 80, "", ""}});
    Select({Node(d->m_dwId)});

    std::optional<std::string> saved;
    if (const char* v = std::getenv("QTWEBENGINE_DISABLE_SANDBOX")) saved = v;
    unsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    ASSERT_FALSE(CWebContainerHost::EngineCanStart());
    const QString text = RunRefused();
    if (saved) setenv("QTWEBENGINE_DISABLE_SANDBOX", saved->c_str(), 1);
    EXPECT_TRUE(text.contains("sandbox")) << text.toStdString();
    EXPECT_TRUE(text.contains("monitoring goes on")) << text.toStdString();
    EXPECT_FALSE(g_bConfiguring.load());
    EXPECT_EQ(m_view->Settings().WebHost(), nullptr) << "no engine was started";
    EXPECT_TRUE(m_frame->isVisible());
}

}  // namespace
