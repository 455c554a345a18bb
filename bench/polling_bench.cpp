// Polling engine at scale: one snmpsim process serving 1000 loopback addresses, each a single-phase UPS
// of the engine's tree. Prints the time until every device is identified and has its first status,
// the engine's CPU time per request, and the resident memory per device.
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/all_node_list.h"
#include "core/config_header.h"
#include "core/smart_ups.h"
#include "core/tree_node.h"
#include "core/yumo_snmp.h"
#include "platform/text.h"
#include "tests/support/polling_peers.h"
#include "tests/support/snmp_agents.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDevices = 1000;
constexpr DWORD kDefaultIntervalMs = 5000;
constexpr auto kIdentifyLimit = std::chrono::seconds(90);
constexpr auto kSteadyMin = std::chrono::seconds(15);

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// CPU of the whole process less the calling (view) thread: the polling thread and the SNMP worker.
double EngineCpuUs() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    const double process =
        (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e6 + ru.ru_utime.tv_usec + ru.ru_stime.tv_usec;
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return process - (ts.tv_sec * 1e6 + ts.tv_nsec / 1e3);
}

double ThreadCpuUs(std::thread& t) {
    clockid_t id;
    timespec ts{};
    if (pthread_getcpuclockid(t.native_handle(), &id) != 0 || clock_gettime(id, &ts) != 0) return 0;
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

}  // namespace

// Optional argument: the poll interval in ms (default 5000); the steady run lasts at least one interval.
int main(int argc, char** argv) {
    const DWORD kIntervalMs = argc > 1 ? static_cast<DWORD>(std::stoul(argv[1])) : kDefaultIntervalMs;
    const auto kSteadyRun = std::max(kSteadyMin, std::chrono::seconds(kIntervalMs / 1000 + 2));
    // One socket per request for up to two seconds: more than the default 1024 descriptors.
    rlimit lim{};
    getrlimit(RLIMIT_NOFILE, &lim);
    lim.rlim_cur = lim.rlim_max;
    setrlimit(RLIMIT_NOFILE, &lim);

    std::vector<std::string> addresses;
    for (int i = 0; i < kDevices; ++i)
        addresses.push_back("127.0." + std::to_string(100 + i / 250) + "." + std::to_string(1 + i % 250));
    testpeers::SnmpsimAgents agents;
    std::printf("starting snmpsim with %d endpoints...\n", kDevices);
    std::fflush(stdout);
    const auto agentStart = Clock::now();
    if (!agents.Start(addresses, {polltest::AgentRows(polltest::kSinglePhase)}, "vormed", 0, 120000)) {
        std::printf("snmpsim did not come up: %s\n", agents.LastError().c_str());
        return 1;
    }
    std::printf("snmpsim answers on every address after %.1f s\n",
                std::chrono::duration<double>(Clock::now() - agentStart).count());

    CYumoSnmp snmp;
    CCAllNodeList nodes;
    _UPSConfigHeader header;
    header.m_dwInterval = kIntervalMs;
    CSmartUPS engine;
    CTreeNode* root = new CTreeNode;
    root->m_dwId = nodes.GetNextId();
    nodes.AddTail(root);
    engine.m_pHeader = &header;
    engine.SetCurrentGroup(root, root);
    engine.SetNodeList(&nodes);
    polltest::View view(&engine, &FreeUpsEvent);

    const long rssBefore = ResidentKb();
    std::vector<_CSmartUPSINF*> records;
    {
        CSingleLock lock(*engine.GetLock());
        for (const std::string& a : addresses) {
            BOOL bNew = FALSE;
            CTreeNode* n = engine.AddDevice(text::InetAddr(a.c_str()), &bNew, 0);
            n->m_pInfo->m_Query.m_wPort = agents.Port();
            records.push_back(n->m_pInfo);
        }
    }
    const long rssRecords = ResidentKb();

    const unsigned sent0 = engine.GetRequestCount();
    const double cpu0 = EngineCpuUs();
    const auto t0 = Clock::now();
    engine.Start(view.Handle(), &snmp);

    // Done when every device is past identification and its first status notice has arrived.
    std::set<LPARAM> withStatus;
    size_t seen = 0;
    const bool identified = view.WaitFor(
        [&] {
            const auto& notices = view.Notices();
            for (; seen < notices.size(); ++seen)
                if (notices[seen].code == UPSN_DATA_935) withStatus.insert(notices[seen].lParam);
            if (withStatus.size() < records.size()) return false;
            for (const _CSmartUPSINF* r : records)
                if (r->m_Status.GetState() == UIS_UNIDENTIFIED) return false;
            return true;
        },
        std::chrono::duration_cast<std::chrono::milliseconds>(kIdentifyLimit));
    const double tIdentify = std::chrono::duration<double>(Clock::now() - t0).count();
    const unsigned sentIdentify = engine.GetRequestCount() - sent0;
    const double cpuIdentify = EngineCpuUs() - cpu0;
    const long rssRunning = ResidentKb();

    // Steady polling: every device once per interval.
    const unsigned sent1 = engine.GetRequestCount();
    const double cpu1 = EngineCpuUs();
    const double pollCpu1 = ThreadCpuUs(engine.m_pThread);
    const size_t notices1 = view.Notices().size();
    view.WaitFor([] { return false; }, std::chrono::duration_cast<std::chrono::milliseconds>(kSteadyRun));
    const unsigned sentSteady = engine.GetRequestCount() - sent1;
    const double cpuSteady = EngineCpuUs() - cpu1;
    const double pollCpuSteady = ThreadCpuUs(engine.m_pThread) - pollCpu1;
    const size_t repliesSteady = view.Notices().size() - notices1;
    const long rssSteady = ResidentKb();

    engine.StopWindowThread();
    snmp.Stop(1);
    // What stays once no request is in flight and freed memory has gone back to the system.
    malloc_trim(0);
    const long rssRest = ResidentKb();

    std::printf("devices:                               %d (interval %u ms)\n", kDevices, kIntervalMs);
    if (identified)
        std::printf("all identified with first status after: %.2f s\n", tIdentify);
    else
        std::printf("NOT all identified within %.0f s: %zu of %d have a status\n", tIdentify,
                    withStatus.size(), kDevices);
    std::printf("requests until then:                   %u (%.2f per device)\n", sentIdentify,
                static_cast<double>(sentIdentify) / kDevices);
    std::printf("engine CPU per request, start-up:      %.1f us\n",
                sentIdentify ? cpuIdentify / sentIdentify : 0.0);
    std::printf("steady run %lld s:                      %u requests, %zu status replies\n",
                static_cast<long long>(kSteadyRun.count()), sentSteady, repliesSteady);
    std::printf("engine CPU per request, steady:        %.1f us (polling thread %.1f, SNMP worker %.1f)\n",
                sentSteady ? cpuSteady / sentSteady : 0.0, sentSteady ? pollCpuSteady / sentSteady : 0.0,
                sentSteady ? (cpuSteady - pollCpuSteady) / sentSteady : 0.0);
    std::printf("record + node size:                    %zu bytes per device\n",
                sizeof(_CSmartUPSINF) + sizeof(CTreeNode));
    std::printf("resident growth for the records:       %.2f KB per device\n",
                static_cast<double>(rssRecords - rssBefore) / kDevices);
    std::printf("resident growth at start-up's peak:    %.2f KB per device beyond the records\n",
                static_cast<double>(rssRunning - rssRecords) / kDevices);
    std::printf("resident growth after the steady run:  %.2f KB per device beyond the records\n",
                static_cast<double>(rssSteady - rssRecords) / kDevices);
    std::printf("resident growth at rest after stopping: %.2f KB per device beyond the records\n",
                static_cast<double>(rssRest - rssRecords) / kDevices);
    engine.Clear();
    nodes.m_pDeviceList = nullptr;
    return identified ? 0 : 1;
}
