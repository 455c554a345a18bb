// Idle cost of the real program: the built pembrosk started offscreen on a scratch tree file, with 20
// devices polled every 5 s by snmpd agents on loopback and with an empty window (no devices). Prints the
// CPU per second of all its threads (from their schedstat) per round, then median, min and max.
//
// idle_bench [--seconds N=60] [--rounds R=3] [--devices D=20] [--settle S=10] [program ...]
// With several programs (an older build first, say) each round measures every one in turn.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/spread.h"
#include "core/tree_file.h"
#include "tests/support/polling_peers.h"
#include "tests/support/snmp_agents.h"
#include "tests/support/tree_files.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr DWORD kIntervalMs = 5000;
const char* const kInPkts = "1.3.6.1.2.1.11.1.0";  // snmpInPkts of the agent

struct Options {
    int seconds = 60;
    int rounds = 3;
    int devices = 20;
    int settle = 10;
    std::vector<std::string> programs;
};

// What the kernel counts for one thread: nanoseconds on a CPU and the times it was given a CPU.
struct ThreadTime {
    unsigned long long ns = 0;
    unsigned long long runs = 0;
};

// Every thread of pid by thread id; *names gets their names, the GUI thread's "main" and unnamed ones
// "thread N" in the order they were started.
std::map<int, ThreadTime> ThreadTimes(pid_t pid, std::map<int, std::string>* names) {
    std::map<int, ThreadTime> out;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(dir.c_str());
    if (!d) return out;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        const int tid = std::atoi(e->d_name);
        std::ifstream f(dir + "/" + e->d_name + "/schedstat");
        ThreadTime t;
        unsigned long long waited = 0;
        if (f >> t.ns >> waited >> t.runs) out[tid] = t;
        if (names->count(tid)) continue;
        std::ifstream c(dir + "/" + e->d_name + "/comm");
        std::string name;
        std::getline(c, name);
        if (tid == pid)
            name = "main";
        else if (name == "pembrosk")
            name = "thread " + std::to_string(names->size());
        (*names)[tid] = name;
    }
    closedir(d);
    return out;
}

// The agent's count of packets received; -1 when it does not answer.
long InPackets(const testpeers::SnmpdAgent& agent) {
    std::string out;
    if (!testpeers::RunCommand({"snmpget", "-v1", "-c", "vormed", "-Oqv", agent.PeerName(), kInPkts}, &out,
                               3000))
        return -1;
    return std::atol(out.c_str());
}

struct Sample {
    double cpuMsPerS = 0;
    double requestsPerDevicePerInterval = 0;
    // By thread name: ms of CPU and times given a CPU, per second.
    std::map<std::string, std::pair<double, double>> byThread;
};

// One run of program on a fresh scratch directory: settles, then measures for the given seconds.
bool Measure(const std::string& program, const std::vector<std::unique_ptr<testpeers::SnmpdAgent>>& agents,
             const Options& opt, Sample* sample) {
    testpeers::TempDir dir("pembrosk-idle-bench");
    for (const char* d : {"bin", "config", "data", "run"}) mkdir((dir.Path() + "/" + d).c_str(), 0700);
    const std::string bin = dir.Path() + "/bin/pembrosk";
    std::error_code ec;
    std::filesystem::copy_file(program, bin, ec);
    if (ec) {
        std::fprintf(stderr, "cannot copy %s: %s\n", program.c_str(), ec.message().c_str());
        return false;
    }
    std::vector<testpeers::TreeDevice> devices;
    for (const auto& a : agents) devices.push_back({a->Address(), a->Port(), kIntervalMs});
    if (!testpeers::WriteTreeFileWithDevices(dir.Path() + "/bin/" + kTreeFileName, devices,
                                             testpeers::FreeUdpPort("0.0.0.0"))) {
        std::fprintf(stderr, "cannot write the tree file\n");
        return false;
    }
    testpeers::ChildProcess proc;
    if (!proc.Start({bin}, dir.Path() + "/program.log",
                    {"QT_QPA_PLATFORM=offscreen", "TMPDIR=" + dir.Path() + "/run",
                     "XDG_RUNTIME_DIR=" + dir.Path() + "/run", "XDG_CONFIG_HOME=" + dir.Path() + "/config",
                     "XDG_DATA_HOME=" + dir.Path() + "/data"})) {
        std::fprintf(stderr, "cannot start %s\n", bin.c_str());
        return false;
    }
    std::this_thread::sleep_for(std::chrono::seconds(opt.settle));
    if (!proc.Running()) {
        std::fprintf(stderr, "%s ended during its start\n", program.c_str());
        return false;
    }
    std::vector<long> before;
    for (const auto& a : agents) before.push_back(InPackets(*a));

    std::map<int, std::string> names;
    const auto start = ThreadTimes(proc.Pid(), &names);
    auto last = start;
    const auto t0 = Clock::now();
    const auto end = t0 + std::chrono::seconds(opt.seconds);
    // Sampled every second so that a thread ending in between keeps its last figure.
    while (Clock::now() < end) {
        std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::seconds(1), end - Clock::now()));
        for (const auto& [tid, t] : ThreadTimes(proc.Pid(), &names)) last[tid] = t;
    }
    const double elapsedS = std::chrono::duration<double>(Clock::now() - t0).count();
    if (!proc.Running()) {
        std::fprintf(stderr, "%s ended while measured\n", program.c_str());
        return false;
    }
    double totalNs = 0;
    sample->byThread.clear();
    for (const auto& [tid, t] : last) {
        auto s = start.find(tid);
        const ThreadTime t0 = s != start.end() ? s->second : ThreadTime{};
        const double d = static_cast<double>(t.ns - t0.ns);
        totalNs += d;
        auto& figures = sample->byThread[names[tid]];
        figures.first += d / 1e6 / elapsedS;
        figures.second += static_cast<double>(t.runs - t0.runs) / elapsedS;
    }
    sample->cpuMsPerS = totalNs / 1e6 / elapsedS;

    long requests = 0;
    for (size_t i = 0; i < agents.size(); ++i) {
        const long after = InPackets(*agents[i]);
        // The second read counts itself.
        if (before[i] >= 0 && after >= 0) requests += after - before[i] - 1;
    }
    sample->requestsPerDevicePerInterval = agents.empty() ? 0
                                                          : static_cast<double>(requests) /
                                                                static_cast<double>(agents.size()) /
                                                                elapsedS * kIntervalMs / 1000;
    proc.Stop();
    return true;
}

Options ParseOptions(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](int* out) {
            if (i + 1 < argc) *out = std::max(1, std::atoi(argv[++i]));
        };
        if (a == "--seconds")
            value(&opt.seconds);
        else if (a == "--rounds")
            value(&opt.rounds);
        else if (a == "--devices")
            value(&opt.devices);
        else if (a == "--settle")
            value(&opt.settle);
        else
            opt.programs.push_back(std::filesystem::absolute(a).string());
    }
    if (opt.programs.empty()) opt.programs.push_back(PEMBROSK_BIN);
    return opt;
}

}  // namespace

int main(int argc, char** argv) {
    const Options opt = ParseOptions(argc, argv);
    std::vector<std::unique_ptr<testpeers::SnmpdAgent>> agents;
    for (int i = 0; i < opt.devices; ++i) {
        agents.push_back(std::make_unique<testpeers::SnmpdAgent>());
        const std::string address = "127.0.0." + std::to_string(10 + i);
        if (!agents.back()->Start(polltest::AgentOverrides(polltest::kSinglePhase), address)) {
            std::fprintf(stderr, "snmpd on %s: %s\n", address.c_str(), agents.back()->LastError().c_str());
            return 1;
        }
    }
    const std::vector<std::unique_ptr<testpeers::SnmpdAgent>> none;
    struct Case {
        std::string name;
        const std::vector<std::unique_ptr<testpeers::SnmpdAgent>>* agents;
    };
    const Case cases[] = {{std::to_string(opt.devices) + " devices every 5 s", &agents},
                          {"empty window", &none}};

    std::printf("idle CPU of the program, %d s per round after %d s of start, %d rounds\n", opt.seconds,
                opt.settle, opt.rounds);
    // results[case][program] holds one figure per round.
    std::vector<std::vector<std::vector<Sample>>> results(
        std::size(cases), std::vector<std::vector<Sample>>(opt.programs.size()));
    for (int round = 0; round < opt.rounds; ++round) {
        for (size_t c = 0; c < std::size(cases); ++c) {
            for (size_t p = 0; p < opt.programs.size(); ++p) {
                Sample s;
                if (!Measure(opt.programs[p], *cases[c].agents, opt, &s)) return 1;
                std::printf("round %d  %-22s %s: %.3f ms CPU per s", round + 1, cases[c].name.c_str(),
                            opt.programs[p].c_str(), s.cpuMsPerS);
                if (!cases[c].agents->empty())
                    std::printf(", %.1f requests per device per 5 s", s.requestsPerDevicePerInterval);
                std::printf("\n");
                std::fflush(stdout);
                results[c][p].push_back(s);
            }
        }
    }
    std::printf("\n");
    for (size_t c = 0; c < std::size(cases); ++c) {
        for (size_t p = 0; p < opt.programs.size(); ++p) {
            std::vector<double> v;
            for (const Sample& s : results[c][p]) v.push_back(s.cpuMsPerS);
            const Spread x = SpreadOf(v);
            std::printf("%-22s %s: median %.3f ms CPU per s (min %.3f, max %.3f)\n", cases[c].name.c_str(),
                        opt.programs[p].c_str(), x.median, x.min, x.max);
            // The threads' shares of the last round.
            std::printf("    by thread, last round (ms CPU per s / runs per s):");
            for (const auto& [name, f] : results[c][p].back().byThread)
                if (f.second > 0) std::printf("  %s %.3f/%.1f", name.c_str(), f.first, f.second);
            std::printf("\n");
        }
    }
    return 0;
}
