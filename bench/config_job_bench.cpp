// Prints the settings job's figures against local agents: the login test's time per device, the job's
// wall time above its pause floor, and how long stopping a running job takes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/message.h"
#include "platform/text.h"
#include "tests/support/raw_http_peer.h"
#include "webcfg/config_job_host.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    const int devices = argc > 1 ? std::atoi(argv[1]) : 6;
    std::vector<std::unique_ptr<testpeers::RawHttpPeer>> agents;
    std::vector<_JobDevice> list;
    for (int i = 0; i < devices; ++i) {
        agents.push_back(std::make_unique<testpeers::RawHttpPeer>(testpeers::RawHttpPeer::Mode::Reply,
                                                                  "HTTP/1.1 200 OK\r\n\r\n"));
        _JobDevice d;
        d.m_nNodeId = static_cast<DWORD>(i + 1);
        d.m_dwIP = text::InetAddr("127.0.0.1");
        d.m_nWebPort = agents.back()->Port();
        d.m_strWebUser = "admin";
        d.m_strWebPassword = "password";
        list.push_back(d);
    }
    _CfgData cfg;
    cfg.m_bPartUPS = TRUE;

    CConfigJobHost host;
    std::vector<Clock::time_point> started(devices + 1), firstPage(devices + 1);
    int done = 0;
    host.m_onProgress = [&](int code, DWORD node) {
        if (code == CFGPROG_STARTED) started[node] = Clock::now();
    };
    host.m_onWebPage = [&](std::unique_ptr<CPageRequest> req) { firstPage[req->m_nNodeId] = Clock::now(); };
    host.m_onDone = [&](DWORD) {
        if (++done == devices) PostQuitMessage(0);
    };
    const auto t0 = Clock::now();
    if (host.Start(cfg, list) != CConfigJobHost::StartResult::Started) return 1;
    RunMessageLoop();
    const double wall = Ms(Clock::now() - t0);
    // The last device's 500 ms pause after "done" is not part of the measured span.
    const double floor =
        devices * double(CConfigJob::kPagePauseMs + CConfigJob::kDevicePauseMs) - CConfigJob::kDevicePauseMs;
    double loginSum = 0, loginMax = 0;
    for (int i = 1; i <= devices; ++i) {
        const double ms = Ms(firstPage[i] - started[i]);
        loginSum += ms;
        loginMax = ms > loginMax ? ms : loginMax;
    }
    std::printf("devices: %d (UPS page only)\n", devices);
    std::printf("login test to first page request: mean %.2f ms, max %.2f ms\n", loginSum / devices,
                loginMax);
    std::printf("job wall time: %.0f ms, pause floor %.0f ms, above the floor %.2f %%\n", wall, floor,
                (wall - floor) / floor * 100);

    // Stopping: a job in a pause ends within the time of a wake-up, not of the pause.
    while (CConfigJobHost::Busy()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    host.m_onWebPage = [&](std::unique_ptr<CPageRequest>) { PostQuitMessage(0); };
    host.m_onDone = nullptr;
    if (host.Start(cfg, list) != CConfigJobHost::StartResult::Started) return 1;
    RunMessageLoop();
    const auto s0 = Clock::now();
    host.Stop();
    std::printf("stopping a job during its pause: %.2f ms\n", Ms(Clock::now() - s0));
    return 0;
}
