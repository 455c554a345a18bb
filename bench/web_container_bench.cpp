// A settings job's UPS page for 20 devices, each on an agent web server of its own on loopback: wall time
// over the floor of the pages' pauses, the GUI thread's longest stall, peak memory of the program and its
// browser processes, and the pages alive at once, for each cap given (default 1, 4, 8 and 20). The caps take
// turns round after round ("--rounds N", default 5), and each figure is the median with min and max.
#include <dirent.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/browser_job_bench.h"
#include "bench/spread.h"
#include "tests/support/agent_web_server.h"
#include "webcfg/ups_filler.h"
#include "webcfg/web_container_host.h"

namespace {

constexpr int kDevices = 20;
constexpr int kFormsOfUpsPage = 3;  // agent_pages/ups_property.htm

// Resident memory of this process and every process below it (the browser's helper processes), in KiB.
long TreeRssKiB() {
    std::map<int, int> parent;
    std::map<int, long> rss;
    DIR* d = opendir("/proc");
    if (!d) return 0;
    while (dirent* e = readdir(d)) {
        const int pid = std::atoi(e->d_name);
        if (pid <= 0) continue;
        std::ifstream status("/proc/" + std::string(e->d_name) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            std::istringstream in(line);
            std::string key;
            in >> key;
            if (key == "PPid:") in >> parent[pid];
            if (key == "VmRSS:") in >> rss[pid];
        }
    }
    closedir(d);
    const int self = getpid();
    long total = 0;
    for (const auto& [pid, kib] : rss) {
        for (int p = pid; p > 1; p = parent.count(p) ? parent[p] : 0) {
            if (p == self) {
                total += kib;
                break;
            }
        }
    }
    return total;
}

_CfgUPS AllTicked() {
    _CfgUPS c;
    c.m_bUpsType = c.m_bBatteryCount = c.m_bFullChargeVolt = c.m_bLowChargeVolt = c.m_bBatteryDate = TRUE;
    c.m_bDataLog = c.m_bTestPeriod = c.m_bTestWeekday = c.m_bTestTime = c.m_bTestType = TRUE;
    c.m_bTimeout = c.m_bCriticalLoad = c.m_bCriticalTemp = c.m_bCriticalCapacity = TRUE;
    c.m_strBatteryCount = "16";
    c.m_nTestType = 2;
    c.m_strTestMinutes = "12";
    return c;
}

struct Figures : benchjob::JobFigures {
    int peakPages = 0;
};

Figures RunJob(const std::vector<std::uint16_t>& ports, int cap) {
    CWebContainerHost host(cap);
    Figures f;
    static_cast<benchjob::JobFigures&>(f) =
        benchjob::RunUpsJob(host, CUpsFiller::MakePlan(AllTicked()), ports, TreeRssKiB, 180000);
    f.peakPages = host.PeakLivePages();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    benchjob::PrepareBrowserApp();
    QApplication app(argc, argv);
    if (!benchjob::BrowserCanStart()) return 2;
    std::vector<int> caps;
    int rounds = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            caps.push_back(std::atoi(argv[i]));
    }
    if (caps.empty()) caps = {1, 4, 8, 20};

    std::vector<std::unique_ptr<testpeers::AgentWebServer>> servers;
    std::vector<std::uint16_t> ports;
    for (int i = 0; i < kDevices; ++i) {
        servers.push_back(std::make_unique<testpeers::AgentWebServer>());
        if (!servers.back()->Start()) {
            std::fprintf(stderr, "%s\n", servers.back()->LastError().c_str());
            return 1;
        }
        ports.push_back(servers.back()->Port());
    }
    // The floor: every page's pauses (100 ms after each form), pages side by side up to the cap. The
    // close waits only for the agent's answers; with a fixed 2000 ms close the floor would be the second.
    const int pausesMs = kFormsOfUpsPage * 100;
    const int fixedCloseMs = pausesMs + CWebContainerDlg::kCloseDelayMs;
    std::printf("devices %d, UPS page of %d forms: %d ms of pauses per page (%d ms with a fixed close)\n",
                kDevices, kFormsOfUpsPage, pausesMs, fixedCloseMs);
    // The engine's start-up is paid once, by a first job that is not counted.
    RunJob({ports.front()}, 1);
    std::map<int, std::vector<Figures>> runs;
    for (int r = 0; r < rounds; ++r)
        for (int cap : caps) runs[cap].push_back(RunJob(ports, cap));
    for (int cap : caps) {
        const int waves = (kDevices + cap - 1) / cap;
        const double floorMs = static_cast<double>(waves) * pausesMs;
        std::vector<double> ratio, stall, rss;
        int peakPages = 0, submitted = 0, failed = 0;
        for (const Figures& f : runs[cap]) {
            ratio.push_back(f.wallMs / floorMs);
            stall.push_back(f.longestStallMs);
            rss.push_back(f.peakRssKiB / 1024.0);
            peakPages = std::max(peakPages, f.peakPages);
            submitted += f.submitted;
            failed += f.failed;
        }
        const Spread x = SpreadOf(ratio), g = SpreadOf(stall), m = SpreadOf(rss);
        std::printf("cap %2d: %d rounds; pauses' floor %5.0f ms (%6.0f ms with a fixed close)\n", cap, rounds,
                    floorMs, static_cast<double>(waves) * fixedCloseMs);
        std::printf("  wall over the floor %.3fx [%.3f, %.3f]; longest GUI stall %.1f ms [%.1f, %.1f]\n",
                    x.median, x.min, x.max, g.median, g.min, g.max);
        std::printf(
            "  peak memory %.1f MiB [%.1f, %.1f]; pages alive at once at most %d; submitted %d, failed %d\n",
            m.median, m.min, m.max, peakPages, submitted, failed);
    }
    return 0;
}
