// Polling engine at scale: N single-phase UPS agents on loopback addresses (127.0.x.y), served by snmpd
// (1000 addresses per process) or by snmpsim, each a device of the engine's tree. Prints the time until
// every device is identified and has its first status, the share of steady polls answered, the engine's
// CPU per device per interval and per second, and the resident memory per device.
//
// polling_bench [devices=1000] [interval_ms=5000] [snmpd|snmpsim] [steady_s=max(3 intervals, 15)]
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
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

constexpr size_t kAddressesPerAgent = 1000;
// Identification at 10,000 devices takes seconds, not minutes: this only bounds a run that went wrong.
constexpr auto kIdentifyLimit = std::chrono::seconds(300);
// Agents that are still answering more addresses are waited for; only one that stalls this long fails.
constexpr auto kAgentStall = std::chrono::seconds(60);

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

std::string Join(const std::vector<std::string>& addresses, size_t from, size_t to, std::uint16_t port) {
    std::string s;
    for (size_t i = from; i < to; ++i)
        s += (s.empty() ? "udp:" : ",udp:") + addresses[i] + ":" + std::to_string(port);
    return s;
}

// Probes until every address answers, as long as more of them answer within kAgentStall.
bool WaitForAddresses(std::vector<std::string> pending, std::uint16_t port) {
    auto lastProgress = Clock::now();
    while (!pending.empty()) {
        const size_t before = pending.size();
        pending = testpeers::ProbeAgents(pending, port, "vormed", 300 + 2 * static_cast<int>(pending.size()));
        if (pending.size() < before) lastProgress = Clock::now();
        if (Clock::now() - lastProgress > kAgentStall) {
            std::printf("%zu addresses never answered, first %s\n", pending.size(), pending.front().c_str());
            return false;
        }
    }
    return true;
}

// snmpd processes, each listening on up to kAddressesPerAgent of the addresses at one port.
class SnmpdFarm {
public:
    bool Start(const std::vector<std::string>& addresses) {
        std::string conf = "rocommunity vormed default\n";
        for (const testpeers::SnmpdOverride& o : polltest::AgentOverrides(polltest::kSinglePhase)) {
            const std::string value = o.type == "octet_str" ? "\"" + o.value + "\"" : o.value;
            conf += "override " + o.oid + " " + o.type + " " + value + "\n";
        }
        const std::string confFile = m_dir.Path() + "/snmpd.conf";
        std::ofstream(confFile) << conf;
        m_port = testpeers::FreeUdpPort(addresses.front());
        for (size_t from = 0; from < addresses.size(); from += kAddressesPerAgent) {
            const size_t to = std::min(addresses.size(), from + kAddressesPerAgent);
            const std::string n = std::to_string(m_procs.size());
            const std::string state = m_dir.Path() + "/state" + n, log = m_dir.Path() + "/snmpd" + n + ".log";
            mkdir(state.c_str(), 0700);
            m_procs.push_back(std::make_unique<testpeers::ChildProcess>());
            if (!m_procs.back()->Start(
                    {"snmpd", "-f", "-C", "-c", confFile, "-Lf", log, Join(addresses, from, to, m_port)}, log,
                    {"SNMP_PERSISTENT_DIR=" + state}))
                return false;
        }
        return WaitForAddresses(addresses, m_port);
    }
    std::uint16_t Port() const { return m_port; }

private:
    testpeers::TempDir m_dir{"pembrosk-bench-snmpd"};
    std::vector<std::unique_ptr<testpeers::ChildProcess>> m_procs;
    std::uint16_t m_port = 0;
};

// snmpsim processes, kAddressesPerAgent endpoints each, each process on a port of its own.
class SnmpsimFarm {
public:
    bool Start(const std::vector<std::string>& addresses) {
        for (size_t from = 0; from < addresses.size(); from += kAddressesPerAgent) {
            const size_t to = std::min(addresses.size(), from + kAddressesPerAgent);
            m_agents.push_back(std::make_unique<testpeers::SnmpsimAgents>());
            const std::vector<std::string> part(addresses.begin() + from, addresses.begin() + to);
            // Indexing 1000 endpoints takes snmpsim minutes on a loaded machine: wait as long as it needs.
            if (!m_agents.back()->Start(part, {polltest::AgentRows(polltest::kSinglePhase)}, "vormed", 0,
                                        1800000)) {
                std::printf("snmpsim did not come up: %s\n", m_agents.back()->LastError().c_str());
                return false;
            }
            for (size_t i = from; i < to; ++i) m_ports.push_back(m_agents.back()->Port());
        }
        return true;
    }
    std::uint16_t Port(size_t device) const { return m_ports[device]; }

private:
    std::vector<std::unique_ptr<testpeers::SnmpsimAgents>> m_agents;
    std::vector<std::uint16_t> m_ports;
};

}  // namespace

int main(int argc, char** argv) {
    const size_t devices = argc > 1 ? std::stoul(argv[1]) : 1000;
    const DWORD intervalMs = argc > 2 ? static_cast<DWORD>(std::stoul(argv[2])) : 5000;
    const bool useSnmpsim = argc > 3 && std::string(argv[3]) == "snmpsim";
    const auto steadyRun =
        argc > 4 ? std::chrono::seconds(std::stoul(argv[4]))
                 : std::max(std::chrono::seconds(15), std::chrono::seconds(3 * intervalMs / 1000));
    if (devices == 0 || devices > 250 * 150) {
        std::printf("devices: 1 to %d\n", 250 * 150);
        return 2;
    }
    // One socket per request for up to two seconds: more than the default 1024 descriptors.
    rlimit lim{};
    getrlimit(RLIMIT_NOFILE, &lim);
    lim.rlim_cur = lim.rlim_max;
    setrlimit(RLIMIT_NOFILE, &lim);

    std::vector<std::string> addresses;
    for (size_t i = 0; i < devices; ++i)
        addresses.push_back("127.0." + std::to_string(100 + i / 250) + "." + std::to_string(1 + i % 250));
    SnmpdFarm snmpd;
    SnmpsimFarm snmpsim;
    std::printf("starting %s for %zu addresses...\n", useSnmpsim ? "snmpsim" : "snmpd", devices);
    std::fflush(stdout);
    const auto agentStart = Clock::now();
    if (useSnmpsim ? !snmpsim.Start(addresses) : !snmpd.Start(addresses)) {
        std::printf("the agents did not come up\n");
        return 1;
    }
    std::printf("agents answer on every address after %.1f s\n",
                std::chrono::duration<double>(Clock::now() - agentStart).count());

    CYumoSnmp snmp;
    CCAllNodeList nodes;
    _UPSConfigHeader header;
    header.m_dwInterval = intervalMs;
    CSmartUPS engine;
    CTreeNode* root = new CTreeNode;
    root->m_dwId = nodes.GetNextId();
    nodes.AddTail(root);
    engine.m_pHeader = &header;
    engine.SetCurrentGroup(root, root);
    engine.SetNodeList(&nodes);
    polltest::View view(&engine, &FreeUpsEvent);

    malloc_trim(0);
    const long rssBefore = ResidentKb();
    std::vector<_CSmartUPSINF*> records;
    {
        CSingleLock lock(*engine.GetLock());
        for (size_t i = 0; i < devices; ++i) {
            BOOL bNew = FALSE;
            CTreeNode* n = engine.AddDevice(text::InetAddr(addresses[i].c_str()), &bNew, 0);
            n->m_pInfo->m_Query.m_wPort = useSnmpsim ? snmpsim.Port(i) : snmpd.Port();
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

    // Steady polling: every device once per interval. A request that gets no answer is counted when
    // its session expires, one lifetime after it was sent: those counts are taken one lifetime late.
    const auto lifetime = std::chrono::milliseconds(SNMP_REQUEST_LIFETIME_MS + 100);
    auto pump = [&](Clock::duration d) {
        view.WaitFor([] { return false; }, std::chrono::duration_cast<std::chrono::milliseconds>(d));
    };
    const unsigned sent1 = engine.GetRequestCount();
    const double cpu1 = EngineCpuUs();
    const double pollCpu1 = ThreadCpuUs(engine.m_pThread);
    const auto s0 = Clock::now();
    pump(lifetime);
    const unsigned lost1 = snmp.GetUnansweredCount();
    pump(s0 + steadyRun - Clock::now());
    const double steadyS = std::chrono::duration<double>(Clock::now() - s0).count();
    const unsigned sentSteady = engine.GetRequestCount() - sent1;
    const double cpuSteady = EngineCpuUs() - cpu1;
    const double pollCpuSteady = ThreadCpuUs(engine.m_pThread) - pollCpu1;
    const long rssSteady = ResidentKb();
    pump(lifetime);
    const unsigned lostSteady = snmp.GetUnansweredCount() - lost1;

    engine.StopWindowThread();
    snmp.Stop(1);

    const double n = static_cast<double>(devices);
    const double intervals = steadyS * 1000.0 / intervalMs;
    std::printf("devices:                                %zu (interval %u ms, agents %s)\n", devices,
                intervalMs, useSnmpsim ? "snmpsim" : "snmpd");
    if (identified)
        std::printf("all identified with first status after: %.2f s\n", tIdentify);
    else
        std::printf("NOT all identified within %.0f s: %zu of %zu have a status\n", tIdentify,
                    withStatus.size(), devices);
    std::printf("requests until then:                    %u (%.2f per device), engine CPU %.1f us each\n",
                sentIdentify, sentIdentify / n, sentIdentify ? cpuIdentify / sentIdentify : 0.0);
    std::printf(
        "steady run %.1f s:                      %u requests, %u unanswered: %.2f %% answered\n", steadyS,
        sentSteady, lostSteady,
        sentSteady ? std::max(0.0, 100.0 * (1.0 - static_cast<double>(lostSteady) / sentSteady)) : 0.0);
    std::printf("engine CPU per device per interval:     %.1f us (polling thread %.1f, SNMP worker %.1f)\n",
                cpuSteady / n / intervals, pollCpuSteady / n / intervals,
                (cpuSteady - pollCpuSteady) / n / intervals);
    std::printf("engine CPU per second:                  %.1f us (%.3f %% of one core)\n",
                cpuSteady / steadyS, cpuSteady / steadyS / 1e4);
    std::printf("resident memory per device:             %.2f KB (records %.2f KB, running %.2f KB)\n",
                (rssSteady - rssBefore) / n, (rssRecords - rssBefore) / n, (rssSteady - rssRecords) / n);
    engine.Clear();
    nodes.m_pDeviceList = nullptr;
    return identified ? 0 : 1;
}
