// A settings job's UPS page over hostile agent pages on loopback (pages that lead to a second server,
// replace the built-ins, hold thousands of forms, frames or elements, or never end), each device with an
// agent of its own: the GUI thread's longest stall, the program's memory growth, how many pages failed, and
// the renderer processes left once the job is over.
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/browser_job_bench.h"
#include "tests/support/agent_web_server.h"
#include "tests/webcfg/browser_test_support.h"
#include "webcfg/ups_filler.h"
#include "webcfg/web_container_host.h"

namespace {

// The hostile pages, each served as the device's UPS page; an empty file is a redirect to the second server.
// clang-format off
const char* const kPages[] = {
    "hostile_builtins.htm", "hostile_many_forms.htm", "hostile_many_steps.htm", "hostile_many_elements.htm",
    "hostile_many_frames.htm", "hostile_replace.htm", "hostile_href.htm", "hostile_refresh.htm",
    "hostile_iframe.htm", "hostile_action.htm", "", "hostile_busy.htm",
};
// clang-format on
constexpr int kRounds = 3;  // each page this many times, as devices of one job
constexpr int kLoadLimitMs = 5000;

long SelfRssKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kib = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> kib;
            break;
        }
    }
    return kib;
}

_CfgUPS Ticked() {
    _CfgUPS c;
    c.m_bBatteryCount = c.m_bCriticalTemp = TRUE;
    c.m_strBatteryCount = "16";
    c.m_strCriticalTemp = "45";
    return c;
}

struct Figures {
    double wallMs = 0;
    double longestStallMs = 0;
    long rssBeforeKiB = 0, peakRssKiB = 0, rssAfterKiB = 0;
    int submitted = 0, failed = 0, renderersLeft = 0;
};

Figures RunJob(const std::vector<std::uint16_t>& ports) {
    Figures f;
    CWebContainerHost host;
    host.SetLoadLimitMs(kLoadLimitMs);
    f.rssBeforeKiB = SelfRssKiB();
    const benchjob::JobFigures job =
        benchjob::RunUpsJob(host, CUpsFiller::MakePlan(Ticked()), ports, SelfRssKiB, 300000);
    f.wallMs = job.wallMs;
    f.longestStallMs = job.longestStallMs;
    f.peakRssKiB = job.peakRssKiB;
    f.submitted = job.submitted;
    f.failed = job.failed;
    // The last renderers end shortly after their pages are deleted.
    WaitUntil([] { return RendererProcesses() == 0; }, 10000);
    f.renderersLeft = RendererProcesses();
    f.rssAfterKiB = SelfRssKiB();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    benchjob::PrepareBrowserApp();
    QApplication app(argc, argv);
    if (!benchjob::BrowserCanStart()) return 2;
    testpeers::AgentWebServer other;
    if (!other.Start()) {
        std::fprintf(stderr, "%s\n", other.LastError().c_str());
        return 1;
    }
    const std::string otherUrl = "http://127.0.0.1:" + std::to_string(other.Port());
    std::vector<std::unique_ptr<testpeers::AgentWebServer>> servers;
    std::vector<std::uint16_t> ports;
    for (int round = 0; round < kRounds; ++round) {
        for (const char* page : kPages) {
            testpeers::AgentWebOptions o;
            o.other = otherUrl;
            if (*page)
                o.serve["ups_property.htm"] = page;
            else
                o.redirect["ups_property.htm"] = {302, otherUrl + "/ups_property.htm"};
            servers.push_back(std::make_unique<testpeers::AgentWebServer>());
            if (!servers.back()->Start(o)) {
                std::fprintf(stderr, "%s\n", servers.back()->LastError().c_str());
                return 1;
            }
            ports.push_back(servers.back()->Port());
        }
    }
    // The engine's start-up is paid once, by an honest page that is not counted.
    testpeers::AgentWebServer honest;
    if (!honest.Start()) return 1;
    RunJob({honest.Port()});
    const Figures f = RunJob(ports);
    std::printf(
        "%zu hostile pages (%d rounds of %zu kinds), 4 at once, load limit %d ms: wall %.0f ms; longest GUI "
        "stall %.1f ms (aim < 100); program memory %.1f MiB before, peak growth %.1f MiB, after %.1f MiB "
        "(aim growth < 100); submitted %d, failed %d; requests that reached the second server %zu; "
        "renderers left %d (aim 0)\n",
        ports.size(), kRounds, std::size(kPages), kLoadLimitMs, f.wallMs, f.longestStallMs,
        f.rssBeforeKiB / 1024.0, (f.peakRssKiB - f.rssBeforeKiB) / 1024.0, f.rssAfterKiB / 1024.0,
        f.submitted, f.failed, other.Requests().size(), f.renderersLeft);
    return 0;
}
