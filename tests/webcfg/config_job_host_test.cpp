// The list view's side of the settings job on the test thread's message loop, with real job threads and
// raw HTTP servers on loopback.
#include "webcfg/config_job_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/text.h"
#include "tests/support/raw_http_peer.h"

using testpeers::RawHttpPeer;
using Clock = std::chrono::steady_clock;

namespace {

// Starts settings jobs through CConfigJobHost and lets the test thread's message loop carry the
// job's messages to the host's callbacks. One test records the callbacks in order and quits the
// loop from the last one; the other destroys the host while its job waits for a reply. Busy is
// static and so shared by all hosts, which is why both tests end by checking that no job is left.
_JobDevice Device(DWORD nodeId, unsigned short port) {
    _JobDevice d;
    d.m_nNodeId = nodeId;
    d.m_dwIP = text::InetAddr("127.0.0.1");
    d.m_nWebPort = port;
    return d;
}

// Runs the calling thread's loop until a callback quits it or limitMs pass; true when a callback quit it.
bool RunLoop(HWND timerTarget, UINT limitMs) {
    // The timer callback captures nothing and can reach only a static, which is therefore reset on
    // each call.
    static bool timedOut;
    timedOut = false;
    SetTimer(timerTarget, 77, limitMs, [](HWND, UINT, UINT_PTR, DWORD) {
        timedOut = true;
        PostQuitMessage(1);
    });
    RunMessageLoop();
    // Without this a late tick could quit the loop of a later call.
    KillTimer(timerTarget, 77);
    // Both ways out end the loop with a quit message; the flag tells them apart.
    return !timedOut;
}

}  // namespace

TEST(ConfigJobHost, RunsOneJobAtATimeAndHandsOverItsMessages) {
    RawHttpPeer agent(RawHttpPeer::Mode::Reply, "HTTP/1.1 200 OK\r\n\r\n");
    CConfigJobHost host;
    std::vector<std::string> seen;
    int done = 0;
    host.m_onProgress = [&](int code, DWORD node) {
        seen.push_back("progress " + std::to_string(code) + " node " + std::to_string(node));
    };
    host.m_onWebPage = [&](std::unique_ptr<CPageRequest> req) {
        seen.push_back("page " + std::to_string(req->m_nPageKind) + " node " +
                       std::to_string(req->m_nNodeId));
    };
    host.m_onDone = [&](DWORD) {
        // The job below has two devices and each reports done once.
        if (++done == 2) PostQuitMessage(0);
    };

    _CfgData cfg;
    EXPECT_EQ(host.Start(cfg, {Device(1, agent.Port())}), CConfigJobHost::StartResult::NoParts);
    cfg.m_bPartUPS = TRUE;
    EXPECT_EQ(host.Start(cfg, {}), CConfigJobHost::StartResult::NoDevices);
    EXPECT_FALSE(CConfigJobHost::Busy());

    ASSERT_EQ(host.Start(cfg, {Device(1, agent.Port()), Device(2, agent.Port())}),
              CConfigJobHost::StartResult::Started);
    EXPECT_TRUE(CConfigJobHost::Busy());
    EXPECT_EQ(host.JobDevices(), 2);
    // The refused start must leave the running job alone: node 3 does not appear in the expected
    // list.
    EXPECT_EQ(host.Start(cfg, {Device(3, agent.Port())}), CConfigJobHost::StartResult::Busy);
    ASSERT_TRUE(RunLoop(host.Target(), 30000));

    // Progress 1 is the start of a device and 4 its finish; page 1 is the UPS page, the one part
    // chosen.
    const std::vector<std::string> expected = {"progress 1 node 1", "page 1 node 1", "progress 4 node 1",
                                               "progress 1 node 2", "page 1 node 2", "progress 4 node 2"};
    EXPECT_EQ(seen, expected);
    // The job ends after its last device's pause; then the next one may start.
    for (int i = 0; i < 300 && CConfigJobHost::Busy(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(CConfigJobHost::Busy());
    cfg.m_bPartUPS = FALSE;
    EXPECT_EQ(host.Start(cfg, {Device(1, agent.Port())}), CConfigJobHost::StartResult::NoParts);
    EXPECT_EQ(host.JobDevices(), 0);
}

TEST(ConfigJobHost, GoingAwayDuringAJobEndsItAtOnce) {
    RawHttpPeer silent(RawHttpPeer::Mode::Silent);
    _CfgData cfg;
    cfg.m_bPartSNMP = TRUE;
    auto host = std::make_unique<CConfigJobHost>();
    ASSERT_EQ(host->Start(cfg, {Device(1, silent.Port()), Device(2, silent.Port())}),
              CConfigJobHost::StartResult::Started);
    // From here the job thread is waiting for a reply that does not come.
    ASSERT_TRUE(silent.WaitForRequests(1, std::chrono::seconds(5)));
    const auto t0 = Clock::now();
    host.reset();
    // The wait has to be broken off; sitting out a long time-out would exceed this second.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - t0).count(), 1.0);
    EXPECT_FALSE(CConfigJobHost::Busy());
}
