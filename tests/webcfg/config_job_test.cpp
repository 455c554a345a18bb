// The settings job with its real thread against raw HTTP servers on loopback: the pages a device gets, in
// order and paced, the devices a login test turns away, stopping, and the job list it starts from.
#include "webcfg/config_job.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/tree_node.h"
#include "platform/message.h"
#include "platform/text.h"
#include "tests/support/raw_http_peer.h"
#include "webcfg/page_request.h"

using testpeers::RawHttpPeer;
using Clock = std::chrono::steady_clock;

namespace {

// Runs CConfigJob against loopback servers and judges it by the messages it posts. CCollector owns
// the target window; its handler runs in the test thread's loop, stores each message, takes over
// the page requests and quits the loop after the wanted number of done messages. With
// CSteppedPacer the pauses arrive as messages too and add up to a job clock, so times can be
// compared exactly; without it the arrival times are measured. The last tests cover the job list
// and a thread that cannot be made.
constexpr UINT kPauseMark = WM_USER + 1;  // posted by the stepped pacer: wParam the pause in ms

// A pacer that does not wait: it posts each pause to the collector, which so knows the job's time at each
// of its messages (posts from one thread arrive in order).
class CSteppedPacer : public CJobPacer {
public:
    explicit CSteppedPacer(HWND target) : m_hTarget(target) {}
    // Returns at once. After a stop it posts no mark and answers false, so the collector's clock
    // counts only pauses the job was granted.
    bool Pause(DWORD ms) override {
        if (Stopped()) return false;
        PostMessage(m_hTarget, kPauseMark, ms, 0);
        return true;
    }

private:
    HWND m_hTarget;
};

// One message as the collector got it. For a page message req holds the request taken out of
// lParam, so read the page through req; for the other messages req is null.
struct Received {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    DWORD jobMs;  // sum of the pauses before it (stepped pacer only)
    // Time of handling on the test thread, which may lie a little after the post.
    Clock::time_point at;
    std::shared_ptr<CPageRequest> req;
};

// Stands in for the list view: owns the message target on the test thread and collects what the job posts.
class CCollector {
public:
    CCollector() {
        m_hWnd = CreateMessageTarget([this](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
            if (msg == kPauseMark) {
                // A mark is not stored; it only moves the clock that the next stored message is
                // stamped with.
                m_jobMs += static_cast<DWORD>(w);
            } else if (msg == WM_TIMER) {
                // Exit code 1 is how RunUntilDone recognises that its limit passed.
                PostQuitMessage(1);
            } else if (msg == WM_CONFIG_WEBPAGE || msg == WM_CONFIG_PROGRESS || msg == WM_CONFIG_DONE) {
                Received r{msg, w, l, m_jobMs, Clock::now(), nullptr};
                // Taking the request ties its life to the entry in m_got, so clearing the vector
                // lets the request go.
                if (msg == WM_CONFIG_WEBPAGE) r.req = CPageRequest::Take(l);
                m_got.push_back(std::move(r));
                // The comparison is for equality, so the quit is posted once. The start value -1
                // matches no count.
                if (msg == WM_CONFIG_DONE && ++m_done == m_doneWanted) PostQuitMessage(0);
                // The callback gets a reference into m_got, which is good only until the vector
                // grows or is cleared.
                if (m_onMessage) m_onMessage(m_got.back());
            }
            return 0;
        });
    }
    ~CCollector() { DestroyWindow(m_hWnd); }

    // Runs the test thread's loop until `devices` devices are done; false when the limit passed first.
    bool RunUntilDone(int devices, UINT limitMs) {
        m_doneWanted = devices;
        // The count runs from the collector's making, not from this call. If it is already
        // reached, no further quit would come and the loop would run into its limit.
        if (m_done >= devices) return true;
        SetTimer(m_hWnd, 1, limitMs, nullptr);
        const int code = RunMessageLoop();
        KillTimer(m_hWnd, 1);
        // A callback may also end the loop with code 0, so true does not prove by itself that the
        // devices are done; the stop test makes use of this.
        return code == 0;
    }

    // The pointers lead into m_got: collect them after the loop has ended and drop them before the
    // vector changes.
    std::vector<const Received*> Of(UINT msg) const {
        std::vector<const Received*> out;
        for (const auto& r : m_got)
            if (r.msg == msg) out.push_back(&r);
        return out;
    }

    HWND m_hWnd = nullptr;
    std::vector<Received> m_got;
    std::function<void(const Received&)> m_onMessage;

private:
    DWORD m_jobMs = 0;
    int m_done = 0;
    int m_doneWanted = -1;
};

// With an empty user the login test sends no Authorization header.
_JobDevice Device(DWORD nodeId, unsigned short port, const char* user = "", const char* password = "") {
    _JobDevice d;
    d.m_nNodeId = nodeId;
    d.m_dwIP = text::InetAddr("127.0.0.1");
    d.m_nWebPort = port;
    d.m_strWebUser = user;
    d.m_strWebPassword = password;
    return d;
}

const char kOk[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";

// Sets the global running flag before each test, as the job is expected to clear it when it ends.
// TearDown clears it again, so a test that fails halfway does not leave it set for the next one.
class ConfigJobTest : public ::testing::Test {
protected:
    void SetUp() override { g_bConfiguring = true; }
    void TearDown() override { g_bConfiguring = false; }
};

}  // namespace

TEST_F(ConfigJobTest, PagesInTheirOrderWithTheirPauses) {
    RawHttpPeer agent(RawHttpPeer::Mode::Reply, kOk);
    _CfgData cfg;
    cfg.m_bPartUPS = cfg.m_bPartSchedule = cfg.m_bPartSNMP = cfg.m_bPartEmail = cfg.m_bPartSMS = TRUE;
    cfg.m_bPartTime = cfg.m_bPartModem = cfg.m_bPartEnvironment = TRUE;
    cfg.m_SNMP.m_bTrapEventsChosen[1] = cfg.m_SNMP.m_bTrapEventsChosen[4] = TRUE;  // receivers 2 and 5
    cfg.m_Email.m_bEmailEventsChosen[0] = TRUE;                                    // recipient 1
    cfg.m_UPS.m_strBatteryCount = "4";
    _CfgData upsOnly;
    upsOnly.m_bPartUPS = TRUE;

    CCollector view;
    CIPsToSetList records = BuildIPsToSetList(cfg, {Device(11, agent.Port(), "admin", "pw")});
    CIPsToSetList second = BuildIPsToSetList(upsOnly, {Device(12, agent.Port())});
    records.push_back(std::move(second.at(0)));
    const auto snapshot = CPageRequest::Snapshot(cfg);
    CConfigJob job(view.m_hWnd, snapshot, std::move(records), std::make_unique<CSteppedPacer>(view.m_hWnd));
    ASSERT_TRUE(job.Start());
    cfg.m_UPS.m_strBatteryCount = "9";  // a later sheet: the job's pages keep what the job started with
    ASSERT_TRUE(view.RunUntilDone(2, 60000));

    // clang-format off
    const struct { UINT msg; int code; int type; int id; DWORD jobMs; DWORD node; } kExpected[] = {
        {WM_CONFIG_PROGRESS, CFGPROG_STARTED,     0, 0,     0, 11},
        {WM_CONFIG_WEBPAGE,  CFGPAGE_UPS,         0, 0,     0, 11},
        {WM_CONFIG_WEBPAGE,  CFGPAGE_SCHEDULE,    0, 0,  1200, 11},
        {WM_CONFIG_WEBPAGE,  CFGPAGE_EVENTS,      2, 1,  2400, 11},
        {WM_CONFIG_WEBPAGE,  CFGPAGE_EMAIL,       0, 0,  4400, 11},
        {WM_CONFIG_WEBPAGE,  CFGPAGE_SMS,         0, 0,  6600, 11},  // no phone chosen: the pause all the same
        {WM_CONFIG_WEBPAGE,  CFGPAGE_TIME,        0, 0,  7800, 11},
        {WM_CONFIG_WEBPAGE,  CFGPAGE_PPP,         0, 0,  9000, 11},
        {WM_CONFIG_WEBPAGE,  CFGPAGE_ENVIRONMENT, 0, 0, 10200, 11},
        {WM_CONFIG_WEBPAGE,  CFGPAGE_EVENTS,      1, 2, 11400, 11},
        {WM_CONFIG_WEBPAGE,  CFGPAGE_EVENTS,      1, 5, 12400, 11},
        {WM_CONFIG_WEBPAGE,  CFGPAGE_SNMP,        0, 0, 14400, 11},
        {WM_CONFIG_PROGRESS, CFGPROG_FINISHED,    0, 0, 15600, 11},
        {WM_CONFIG_DONE,     0,                   0, 0, 15600, 0},
        {WM_CONFIG_PROGRESS, CFGPROG_STARTED,     0, 0, 16100, 12},
        {WM_CONFIG_WEBPAGE,  CFGPAGE_UPS,         0, 0, 16100, 12},
        {WM_CONFIG_PROGRESS, CFGPROG_FINISHED,    0, 0, 17300, 12},
        {WM_CONFIG_DONE,     0,                   0, 0, 17300, 0},
    };
    // clang-format on
    ASSERT_EQ(view.m_got.size(), std::size(kExpected));
    for (size_t i = 0; i < std::size(kExpected); ++i) {
        const auto& e = kExpected[i];
        const Received& r = view.m_got[i];
        SCOPED_TRACE("message " + std::to_string(i));
        EXPECT_EQ(r.msg, e.msg);
        EXPECT_EQ(static_cast<int>(r.wParam), e.code);
        EXPECT_EQ(r.jobMs, e.jobMs);
        if (r.msg == WM_CONFIG_PROGRESS) {
            EXPECT_EQ(static_cast<DWORD>(r.lParam), e.node);
        }
        if (r.msg == WM_CONFIG_DONE) {
            EXPECT_EQ(static_cast<DWORD>(r.lParam), text::InetAddr("127.0.0.1"));
        }
        if (r.msg != WM_CONFIG_WEBPAGE) continue;
        const CPageRequest& q = *r.req;
        EXPECT_EQ(q.m_nPageKind, e.code);
        EXPECT_EQ(q.m_nEventType, e.type);
        EXPECT_EQ(q.m_nEventId, e.id);
        EXPECT_EQ(q.m_nNodeId, e.node);
        EXPECT_EQ(q.m_strAddress, "127.0.0.1");
        EXPECT_EQ(q.m_nPort, agent.Port());
        EXPECT_EQ(q.m_strUser, e.node == 11 ? "admin" : "");
        EXPECT_EQ(q.m_strPassword, e.node == 11 ? "pw" : "");
        EXPECT_EQ(q.m_pCfg, snapshot);
        EXPECT_EQ(q.m_pCfg->m_UPS.m_strBatteryCount, "4");
    }
    job.Stop();
    EXPECT_FALSE(g_bConfiguring);
    // The login went out with the device's credentials, and the finished job keeps no password.
    ASSERT_EQ(agent.Requests().size(), 2u);
    EXPECT_NE(agent.Requests()[0].find("Authorization: Basic YWRtaW46cHc=\r\n"), std::string::npos);
    EXPECT_EQ(agent.Requests()[1].find("Authorization"), std::string::npos);
    for (const auto& rec : job.Records()) EXPECT_TRUE(rec->m_strPassword.empty());
}

TEST_F(ConfigJobTest, LoginTestDecidesWhetherADeviceGetsItsPages) {
    RawHttpPeer refusing(RawHttpPeer::Mode::Reply, "HTTP/1.1 401 Unauthorized\r\n\r\n");
    RawHttpPeer silent(RawHttpPeer::Mode::Silent);
    RawHttpPeer closing(RawHttpPeer::Mode::AcceptClose);
    RawHttpPeer answering(RawHttpPeer::Mode::Reply, "HTTP/1.0 200 OK\r\n\r\n");
    // clang-format off
    const struct { DWORD node; unsigned short port; int code; bool pages; } kDevices[] = {
        {21, refusing.Port(),           CFGPROG_LOGIN_FAILED, false},
        {22, RawHttpPeer::ClosedPort(), CFGPROG_NO_HTTP,      false},
        {23, silent.Port(),             CFGPROG_FINISHED,     true},   // no status line: configured
        {24, closing.Port(),            CFGPROG_FINISHED,     true},
        {25, answering.Port(),          CFGPROG_FINISHED,     true},
    };
    // clang-format on
    _CfgData cfg;
    // No e-mail recipient is chosen, so a device that passes gets the UPS and e-mail pages without
    // an events page between them.
    cfg.m_bPartUPS = cfg.m_bPartEmail = TRUE;
    std::vector<_JobDevice> devices;
    for (const auto& d : kDevices) devices.push_back(Device(d.node, d.port, "u", "p"));
    CCollector view;
    CConfigJob job(view.m_hWnd, CPageRequest::Snapshot(cfg), BuildIPsToSetList(cfg, devices),
                   std::make_unique<CSteppedPacer>(view.m_hWnd));
    ASSERT_TRUE(job.Start());
    // Devices that are turned away report done as well, so all five are waited for.
    ASSERT_TRUE(view.RunUntilDone(static_cast<int>(std::size(kDevices)), 60000));

    for (const auto& d : kDevices) {
        SCOPED_TRACE("node " + std::to_string(d.node));
        std::vector<std::string> seen;
        // The devices share one message stream; their messages are picked out by node id, from
        // lParam for progress and from the request for pages.
        for (const auto& r : view.m_got) {
            if (r.msg == WM_CONFIG_PROGRESS && static_cast<DWORD>(r.lParam) == d.node)
                seen.push_back("progress " + std::to_string(r.wParam));
            if (r.msg == WM_CONFIG_WEBPAGE && r.req->m_nNodeId == d.node)
                seen.push_back("page " + std::to_string(r.wParam));
        }
        std::vector<std::string> expected = {"progress 1"};
        if (d.pages) expected.insert(expected.end(), {"page 1", "page 4"});
        // A device turned away goes straight from its start to its failure code, for example node
        // 21 with "progress 1" and then the login failure.
        expected.push_back("progress " + std::to_string(d.code));
        EXPECT_EQ(seen, expected);
    }
    EXPECT_EQ(view.Of(WM_CONFIG_DONE).size(), std::size(kDevices));
}

TEST_F(ConfigJobTest, RealTimePausesSeparateThePages) {
    RawHttpPeer agent(RawHttpPeer::Mode::Reply, kOk);
    _CfgData cfg;
    cfg.m_bPartUPS = cfg.m_bPartEmail = TRUE;
    cfg.m_Email.m_bEmailEventsChosen[7] = TRUE;
    CCollector view;
    // No pacer is passed, so the job really waits.
    CConfigJob job(view.m_hWnd, CPageRequest::Snapshot(cfg),
                   BuildIPsToSetList(cfg, {Device(31, agent.Port())}));
    ASSERT_TRUE(job.Start());
    ASSERT_TRUE(view.RunUntilDone(1, 30000));

    const auto pages = view.Of(WM_CONFIG_WEBPAGE);
    const auto progress = view.Of(WM_CONFIG_PROGRESS);
    ASSERT_EQ(pages.size(), 3u);
    ASSERT_EQ(progress.size(), 2u);
    // Row 7 becomes id 8, the ids being counted from 1.
    EXPECT_EQ(pages[1]->req->m_nEventId, 8);
    const auto ms = [](const Received* a, const Received* b) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(b->at - a->at).count();
    };
    // Measured where the posts arrive, so a few ms of delivery jitter are allowed below each pause.
    constexpr long kJitter = 30;
    // Only lower bounds are checked, here 1170 ms, since a busy machine can deliver a message late
    // at any time.
    EXPECT_GE(ms(pages[0], pages[1]), 1200 - kJitter);         // after the UPS page
    EXPECT_GE(ms(pages[1], pages[2]), 1000 + 1000 - kJitter);  // events page, then before the e-mail page
    EXPECT_GE(ms(pages[2], progress[1]), 1200 - kJitter);      // after the e-mail page
    job.Stop();
}

// The job's own pauses never run short, on the steady clock, whatever their length; a stopped pacer
// pauses no more.
TEST(JobPacer, PausesNeverRunShort) {
    CJobPacer pacer;
    for (DWORD ms : {1u, 20u, 250u, 1200u}) {
        const Clock::time_point start = Clock::now();
        EXPECT_TRUE(pacer.Pause(ms));
        EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(ms)) << ms;
    }
    pacer.Stop();
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(pacer.Pause(60000));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
}

TEST_F(ConfigJobTest, StoppingEndsTheJobAtOnce) {
    // clang-format off
    const struct { const char* name; RawHttpPeer::Mode mode; UINT stopAfter; } kCases[] = {
        {"during the login test of a silent agent", RawHttpPeer::Mode::Silent, WM_CONFIG_PROGRESS},
        {"during the pause after a page",           RawHttpPeer::Mode::Reply,  WM_CONFIG_WEBPAGE},
    };
    // clang-format on
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The stop in the case before has cleared the flag.
        g_bConfiguring = true;
        RawHttpPeer agent(c.mode, kOk);
        _CfgData cfg;
        cfg.m_bPartUPS = cfg.m_bPartSNMP = cfg.m_bPartTime = TRUE;
        const auto snapshot = CPageRequest::Snapshot(cfg);
        // A weak pointer watches the snapshot without counting as an owner.
        std::weak_ptr<const _CfgData> watch = snapshot;
        CCollector view;
        // Held by pointer, so that the test can destroy the job before it counts the snapshot's
        // owners.
        auto job = std::make_unique<CConfigJob>(
            view.m_hWnd, snapshot, BuildIPsToSetList(cfg, {Device(41, agent.Port(), "u", "secret")}));
        double stopSeconds = -1;
        view.m_onMessage = [&](const Received& r) {
            // A stop time of 0 or more means that the stop is done, so a later message of the same
            // kind does not stop twice.
            if (r.msg != c.stopAfter || stopSeconds >= 0) return;
            // The progress message comes before the login request. Waiting for the request makes
            // sure that the stop hits the job while it waits for the silent agent; in the other
            // case the request has long arrived.
            EXPECT_TRUE(agent.WaitForRequests(1, std::chrono::seconds(5)));  // the login test is under way
            const auto t0 = Clock::now();
            // Called from inside the message handler, so the loop stands still meanwhile: Stop has
            // to finish without this thread handling another message.
            job->Stop();
            stopSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
            // A stopped device sends no done message, so the loop has to be ended here.
            PostQuitMessage(0);
        };
        ASSERT_TRUE(job->Start());
        // Fails when the loop ended with code 0 and nothing was stopped. Running into the limit
        // passes here and is caught by the next line.
        EXPECT_FALSE(view.RunUntilDone(1, 20000) && stopSeconds < 0);
        EXPECT_GE(stopSeconds, 0.0);
        EXPECT_LT(stopSeconds, 1.0);
        EXPECT_FALSE(job->Running());
        EXPECT_FALSE(g_bConfiguring);
        EXPECT_TRUE(view.Of(WM_CONFIG_DONE).empty());
        // No page in the first case, one in the second: nothing may follow the page that triggered
        // the stop.
        EXPECT_LE(view.Of(WM_CONFIG_WEBPAGE).size(), 1u);
        // The password is wiped after a stop just as after a full run.
        EXPECT_TRUE(job->Records().at(0)->m_strPassword.empty());
        job.reset();
        view.m_got.clear();  // the last page request goes, and with it the settings snapshot
        // The one owner left is the local snapshot; a higher count would mean that a request or
        // the job's data lives on.
        EXPECT_EQ(watch.use_count(), 1);
    }
}

TEST_F(ConfigJobTest, JobWhoseViewIsGoneEndsAndFreesItsRequests) {
    RawHttpPeer agent(RawHttpPeer::Mode::Reply, kOk);
    _CfgData cfg;
    cfg.m_bPartUPS = TRUE;
    auto snapshot = CPageRequest::Snapshot(cfg);
    std::weak_ptr<const _CfgData> watch = snapshot;
    HWND gone = CreateMessageTarget([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    // The job gets a handle that was real once and is dead before the first post.
    DestroyWindow(gone);
    // The snapshot is moved in, so the test keeps no share of it and the weak pointer can expire.
    CConfigJob job(gone, std::move(snapshot), BuildIPsToSetList(cfg, {Device(51, agent.Port())}));
    ASSERT_TRUE(job.Start());
    // There is no loop to wait in, so the thread is polled for up to five seconds.
    for (int i = 0; i < 500 && job.Running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(job.Running());
    EXPECT_FALSE(g_bConfiguring);
    // The job object still exists here, so the ended job must have let go of the settings itself.
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(agent.Requests().empty());  // it stopped at its first post, before the login test
}

TEST(JobList, DevicesOfSelectedRowsGroupsDepthFirst) {
    // Root rows: group G {A, group H {B, C}, D}, then device E.
    auto device = [](DWORD id, DWORD ip, int port, const char* user) {
        auto* n = new CTreeNode();
        n->m_dwId = id;
        n->m_bDevice = TRUE;
        n->m_pInfo->m_Query.m_dwIP = ip;
        n->m_pInfo->m_nWebPort = port;
        n->m_pInfo->m_strWebUser = user;
        n->m_pInfo->m_strWebPassword = *user ? "pw" : "";
        return std::unique_ptr<CTreeNode>(n);
    };
    auto a = device(1, 0x0100007F, 80, ""), b = device(2, 0x0200007F, 8080, "admin"),
         c = device(3, 0x0300007F, 70000, ""), d = device(4, 0x0400007F, 80, ""),
         e = device(5, 0x0500007F, 81, "u");
    CTreeNode g, h, emptyGroup;
    g.m_dwId = 10;
    h.m_dwId = 11;
    h.m_children = {b.get(), c.get()};
    g.m_children = {a.get(), &h, d.get()};

    std::vector<_JobDevice> devices;
    for (CTreeNode* row : {&g, &emptyGroup, e.get(), static_cast<CTreeNode*>(nullptr)})
        CollectJobDevices(row, devices);

    _CfgData cfg;
    cfg.m_bPartSNMP = cfg.m_bPartEmail = TRUE;
    cfg.m_SNMP.m_bTrapEventsChosen[3] = TRUE;
    cfg.m_Email.m_bEmailEventsChosen[0] = TRUE;
    cfg.m_SMS.m_bSmsEventsChosen[2] = TRUE;  // the SMS part is not applied: its rows stay off
    const CIPsToSetList list = BuildIPsToSetList(cfg, devices);

    // clang-format off
    const struct { DWORD node; WORD port; const char* user; } kExpected[] = {
        {1, 80, ""}, {2, 8080, "admin"}, {3, 70000 & 0xFFFF, ""}, {4, 80, ""}, {5, 81, "u"},
    };
    // clang-format on
    ASSERT_EQ(list.size(), std::size(kExpected));
    for (size_t i = 0; i < list.size(); ++i) {
        const _IPsToSet& r = *list[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(r.m_nNodeId, kExpected[i].node);
        EXPECT_EQ(r.m_nPort, kExpected[i].port);
        EXPECT_EQ(r.m_strUser, kExpected[i].user);
        EXPECT_EQ(r.m_strPassword, *kExpected[i].user ? "pw" : "");
        EXPECT_EQ(r.m_dwIP, (kExpected[i].node << 24) | 0x7F);
        EXPECT_TRUE(r.m_bPartSNMP && r.m_bPartEmail && !r.m_bPartSMS && !r.m_bPartUPS);
        for (int row = 0; row < CFG_EVENT_ROWS; ++row) {
            EXPECT_EQ(r.m_bTrapEventsChosen[row], row == 3);
            EXPECT_EQ(r.m_bEmailEventsChosen[row], row == 0);
            EXPECT_FALSE(r.m_bSmsEventsChosen[row]);
        }
        EXPECT_EQ(r.m_nEventType, 0);
        EXPECT_EQ(r.m_nEventId, 0);
    }
    g.m_children.clear();
    h.m_children.clear();
}

// A chain of 100,000 groups, a device at each end of a few levels: collected on a thread with a stack of
// 256 KiB, in the order of a depth-first walk with each group's children in order.
TEST(JobList, AChainOfGroupsAnyDepthIsCollectedOnASmallStack) {
    constexpr int kDepth = 100000;
    const std::set<int> kLevelsWithDevices = {0, 1, kDepth / 2, kDepth - 1};
    std::vector<std::unique_ptr<CTreeNode>> nodes;
    auto make = [&nodes](DWORD id, BOOL bDevice) {
        nodes.push_back(std::make_unique<CTreeNode>());
        CTreeNode* n = nodes.back().get();
        n->m_dwId = id;
        n->m_bDevice = bDevice;
        // A group's record is never read here; without it the chain stays small.
        if (!bDevice) {
            delete n->m_pInfo;
            n->m_pInfo = nullptr;
        }
        return n;
    };
    // Level i: group i with children {device "before" 1,000,000 + i, group i + 1, device "after"
    // 2,000,000 + i} on the levels that have devices, else just group i + 1.
    CTreeNode* top = make(0, FALSE);
    CTreeNode* group = top;
    for (int level = 0; level < kDepth; ++level) {
        CTreeNode* next = level + 1 < kDepth ? make(level + 1, FALSE) : nullptr;
        if (kLevelsWithDevices.count(level)) {
            group->m_children.push_back(make(1000000 + level, TRUE));
            if (next) group->m_children.push_back(next);
            group->m_children.push_back(make(2000000 + level, TRUE));
        } else if (next) {
            group->m_children.push_back(next);
        }
        if (next) group = next;
    }

    struct Walk {
        CTreeNode* top;
        std::vector<_JobDevice> devices;
    } walk{top, {}};
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, 256 * 1024), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attr,
                  [](void* arg) -> void* {
                      auto* w = static_cast<Walk*>(arg);
                      CollectJobDevices(w->top, w->devices);
                      return nullptr;
                  },
                  &walk),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);

    std::vector<DWORD> expected;
    for (int level : kLevelsWithDevices) expected.push_back(1000000 + level);
    for (auto it = kLevelsWithDevices.rbegin(); it != kLevelsWithDevices.rend(); ++it)
        expected.push_back(2000000 + *it);
    std::vector<DWORD> got;
    for (const _JobDevice& d : walk.devices) got.push_back(d.m_nNodeId);
    EXPECT_EQ(got, expected);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
namespace {

// Exits 0 when Start() reports the failure and the running flag is clear again.
[[noreturn]] void StartWithoutAddressSpace() {
    _CfgData cfg;
    cfg.m_bPartUPS = TRUE;
    // Built before the limit is set, so that its own allocations succeed. The null target is no
    // matter, as no thread comes to post to it.
    CConfigJob job(nullptr, CPageRequest::Snapshot(cfg), BuildIPsToSetList(cfg, {Device(1, 80)}));
    g_bConfiguring = true;
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        // The first number in statm is the size of the address space in pages. If it cannot be
        // read, the limit becomes 1 MiB.
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    // Room for a little heap, none for a thread's stack.
    const auto size = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE) + (1 << 20));
    // With 50000 pages of 4096 bytes the limit is 204800000 + 1048576 = 205848576 bytes.
    const rlimit limit{size, size};
    ::setrlimit(RLIMIT_AS, &limit);
    const bool started = job.Start();
    // Leaves without destructors or exit handlers, which would otherwise run under the tight
    // limit.
    std::_Exit(!started && !g_bConfiguring ? 0 : 1);
}

}  // namespace

// A job whose thread cannot be made says so and clears the running flag, so that the next Settings
// command is not refused for good.
TEST(ConfigJobDeathTest, ThreadThatCannotStartClearsTheRunningFlag) {
    // This style starts the test program afresh for the child instead of going on in a fork of a
    // process that has already run threads. The limit binds only the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartWithoutAddressSpace(), ::testing::ExitedWithCode(0), "");
}
#endif
