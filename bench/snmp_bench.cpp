// GET replies per second, client CPU per reply and reply latency through CYumoSnmp, beside the floor
// of a bare snmp_open/snmp_send/snmp_read/snmp_close loop against the same snmpd agents in the same
// run; the engine both with the polling thread reading the replies (as the program runs it) and with
// its worker reading them. Floor and engine take turns (after a warm-up of each), so a change in the
// machine's load meets all; the ratios printed are the medians of the rounds', with their range. Needs
// snmpd (started here on loopback ports chosen at run time).
//
// snmp_bench [GETs per run=5000] [rounds=5]
#include <sys/resource.h>
#include <sys/select.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/request_lists.h"
#include "core/snmp_library.h"
#include "core/snmp_query.h"
#include "core/yumo_snmp.h"
#include "platform/message.h"
#include "platform/text.h"
#include "tests/support/snmp_agents.h"

using Clock = std::chrono::steady_clock;

namespace {

double CpuMicros() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e6 + u.ru_utime.tv_usec + u.ru_stime.tv_usec;
}

struct Figures {
    int replies = 0;
    double seconds = 0;
    double cpuPerReply = 0;
    double medianUs = 0;
    double p90Us = 0;
};

void Print(const char* what, int window, const Figures& f) {
    std::printf(
        "%-22s window %3d  %6d replies  %8.0f replies/s  %7.1f us CPU/reply  latency median %7.1f us"
        "  p90 %7.1f us\n",
        what, window, f.replies, f.replies / f.seconds, f.cpuPerReply, f.medianUs, f.p90Us);
}

void Percentiles(std::vector<double> v, Figures& f) {
    if (v.empty()) return;
    std::sort(v.begin(), v.end());
    f.medianUs = v[v.size() / 2];
    f.p90Us = v[v.size() * 9 / 10];
}

const oid kUpTime[] = {1, 3, 6, 1, 2, 1, 1, 3, 0};

// The floor: what the library itself costs for one GET on a session of its own, closed on its reply.
struct FloorRun {
    std::vector<Clock::time_point> sent, got;
    int outstanding = 0;
    std::vector<netsnmp_session*> done;

    static int Callback(int op, netsnmp_session* ss, int reqid, netsnmp_pdu*, void* magic) {
        auto* run = static_cast<FloorRun*>(magic);
        if (op == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE && reqid > 0 && size_t(reqid) <= run->got.size()) {
            run->got[reqid - 1] = Clock::now();
            run->done.push_back(ss);
        }
        return 1;
    }

    bool Send(const std::string& peer, int reqid) {
        netsnmp_session s;
        snmp_sess_init(&s);
        s.version = SNMP_VERSION_1;
        std::string community = "vormed", name = peer;
        s.community = reinterpret_cast<u_char*>(community.data());
        s.community_len = community.size();
        s.peername = name.data();
        s.callback = &FloorRun::Callback;
        s.callback_magic = this;
        netsnmp_session* ss = snmp_open(&s);
        if (!ss) return false;
        netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_GET);
        snmp_add_null_var(pdu, kUpTime, 9);
        pdu->reqid = reqid;
        sent[reqid - 1] = Clock::now();
        if (!snmp_send(ss, pdu)) {
            snmp_free_pdu(pdu);
            snmp_close(ss);
            return false;
        }
        ++outstanding;
        return true;
    }
};

Figures Floor(const std::vector<std::string>& peers, int total, int window) {
    FloorRun run;
    run.sent.resize(total);
    run.got.resize(total);
    const double cpu0 = CpuMicros();
    const auto t0 = Clock::now();
    int next = 1, replies = 0;
    while (replies < total) {
        while (run.outstanding < window && next <= total) {
            run.Send(peers[next % peers.size()], next);
            ++next;
        }
        fd_set fds;
        FD_ZERO(&fds);
        int numfds = 0, block = 0;
        timeval tv = {0, 0};
        snmp_select_info(&numfds, &fds, &tv, &block);
        timeval wait = {1, 0};
        if (select(numfds, &fds, nullptr, nullptr, &wait) <= 0) break;
        snmp_read(&fds);
        for (netsnmp_session* ss : run.done) {
            snmp_close(ss);
            --run.outstanding;
            ++replies;
        }
        run.done.clear();
    }
    Figures f;
    f.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    f.replies = replies;
    f.cpuPerReply = (CpuMicros() - cpu0) / std::max(replies, 1);
    std::vector<double> lat;
    for (int i = 0; i < total; ++i)
        if (run.got[i] > run.sent[i])
            lat.push_back(std::chrono::duration<double, std::micro>(run.got[i] - run.sent[i]).count());
    Percentiles(lat, f);
    return f;
}

// The polling window's stand-in, on a thread of its own as the polling thread is: it reads the replies
// between its messages as the polling thread does (or leaves them to the worker), sends the GETs and
// handles their replies, sending the next GET from the reply's handler so that `window` requests are out
// at any time.
class PollingThread {
public:
    PollingThread(CYumoSnmp& engine, const std::vector<testpeers::SnmpdAgent*>& agents, int total, int window,
                  bool bReads)
        : m_engine(engine), m_total(total), m_window(window), m_sent(total), m_got(total) {
        for (testpeers::SnmpdAgent* a : agents) {
            m_queries.emplace_back();
            m_queries.back().m_strAddress = a->Address();
            m_queries.back().m_dwIP = text::InetAddr(a->Address().c_str());
            m_queries.back().m_wPort = a->Port();
        }
        m_thread = std::thread([this, bReads] {
            m_hWnd = CreateMessageTarget([this](HWND, UINT msg, WPARAM, LPARAM lParam) -> LRESULT {
                if (msg == kStart) {
                    while (m_next <= m_window && m_next <= m_total) SendNext();
                } else if (msg == WM_SNMP_RESULTS) {
                    CSnmpResults::Take(lParam, [this](WPARAM c, const COIDMib* list) {
                        if (c == SNMPRES_REPLY) OnReply(*list);
                    });
                }
                return 0;
            });
            if (bReads) m_engine.AttachReader();
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_queue = CurrentThreadQueueId();
                m_cv.notify_all();
            }
            RunMessageLoop();
            m_engine.DetachReader();
            DestroyWindow(m_hWnd);
        });
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [this] { return m_queue != 0; });
    }
    ~PollingThread() {
        PostThreadMessage(m_queue, WM_QUIT, 0, 0);
        m_thread.join();
    }

    Figures Run() {
        m_engine.SetNotifyWnd(m_hWnd);
        const double cpu0 = CpuMicros();
        const auto t0 = Clock::now();
        PostMessage(m_hWnd, kStart, 0, 0);
        int replies;
        {
            // A reply lost on the way ends the run after a quiet second.
            std::unique_lock<std::mutex> lock(m_mutex);
            int seen = -1;
            while (m_replies < m_total && m_replies != seen) {
                seen = m_replies;
                m_cv.wait_for(lock, std::chrono::seconds(1), [&] { return m_replies == m_total; });
            }
            replies = m_replies;
        }
        // Closing the sessions is part of what a reply costs.
        while (m_engine.GetSessionCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Figures f;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            f.seconds = std::chrono::duration<double>(m_last - t0).count();
        }
        f.replies = replies;
        f.cpuPerReply = (CpuMicros() - cpu0) / std::max(replies, 1);
        m_engine.SetNotifyWnd(nullptr);
        std::vector<double> lat;
        for (int i = 0; i < m_total; ++i)
            if (m_got[i] > m_sent[i])
                lat.push_back(std::chrono::duration<double, std::micro>(m_got[i] - m_sent[i]).count());
        Percentiles(lat, f);
        return f;
    }

private:
    static constexpr UINT kStart = WM_USER + 1;

    void OnReply(const COIDMib& list) {
        const int tag = list.IsEmpty() ? 0 : list.GetHead()->m_nTag;
        if (tag > 0 && tag <= m_total) m_got[tag - 1] = Clock::now();
        if (m_next <= m_total) SendNext();
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_replies;
        m_last = Clock::now();
        if (m_replies == m_total) m_cv.notify_all();
    }

    void SendNext() {
        COIDMib list;
        CAOIDStruct b;
        b.SetOid(".1.3.6.1.2.1.1.3.0");
        b.m_nTag = m_next;
        list.AddCopy(b);
        m_sent[m_next - 1] = Clock::now();
        m_engine.SendRequest(&list, &m_queries[m_next % m_queries.size()]);
        ++m_next;
    }

    CYumoSnmp& m_engine;
    const int m_total, m_window;
    std::vector<CSnmpQuery> m_queries;
    std::vector<Clock::time_point> m_sent, m_got;
    int m_next = 1;
    std::thread m_thread;
    HWND m_hWnd = nullptr;
    ThreadQueueId m_queue = 0;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    int m_replies = 0;
    Clock::time_point m_last;
};

}  // namespace

int main(int argc, char** argv) {
    const int total = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    rlimit lim;
    getrlimit(RLIMIT_NOFILE, &lim);
    lim.rlim_cur = lim.rlim_max;
    setrlimit(RLIMIT_NOFILE, &lim);

    constexpr int kAgents = 4;
    std::vector<std::unique_ptr<testpeers::SnmpdAgent>> owned;
    std::vector<testpeers::SnmpdAgent*> agents;
    std::vector<std::string> peers;
    for (int i = 0; i < kAgents; ++i) {
        owned.push_back(std::make_unique<testpeers::SnmpdAgent>());
        if (!owned.back()->Start({})) {
            std::fprintf(stderr, "snmpd did not start: %s\n", owned.back()->LastError().c_str());
            return 1;
        }
        agents.push_back(owned.back().get());
        peers.push_back(owned.back()->PeerName());
    }
    std::printf("%d snmpd agents on 127.0.0.1, %d GETs of sysUpTime.0 per run, descriptor limit %lu\n",
                kAgents, total, static_cast<unsigned long>(lim.rlim_cur));

    StartSnmpLibrary("Ravelund");
    const int windows[] = {1, 16};
    // Each engine run has an engine of its own, gone before the next floor run: the library is not
    // re-entrant and the floor takes no lock.
    auto engineRun = [&](int n, int window, bool bReads) {
        CYumoSnmp engine;
        PollingThread poller(engine, agents, n, window, bReads);
        return poller.Run();
    };
    // The program's way (the polling thread reads the replies) and the worker's, each against the floor.
    const struct {
        const char* name;
        bool bReads;
    } ways[] = {{"CYumoSnmp", true}, {"CYumoSnmp, worker reads", false}};
    for (int w = 0; w < 2; ++w) {
        Floor(peers, total / 10, windows[w]);
        for (const auto& way : ways) engineRun(total / 10, windows[w], way.bReads);
        std::vector<double> ratios[2];
        std::vector<double> arrival;
        for (int r = 0; r < rounds; ++r) {
            const Figures floor = Floor(peers, total, windows[w]);
            Print("bare library (floor)", windows[w], floor);
            for (int k = 0; k < 2; ++k) {
                const Figures eng = engineRun(total, windows[w], ways[k].bReads);
                Print(ways[k].name, windows[w], eng);
                ratios[k].push_back(eng.cpuPerReply / floor.cpuPerReply);
                // With one request out the agent's share of a round trip is the floor's; the rest is the
                // engine's way from the reply's arrival to the handler. (With more out, replies queue.)
                if (w == 0 && k == 0) arrival.push_back(eng.medianUs - floor.medianUs);
            }
        }
        if (w == 0) {
            std::sort(arrival.begin(), arrival.end());
            std::printf("latency from arrival to handler (window 1): median %.1f us (%.1f to %.1f)\n",
                        arrival[arrival.size() / 2], arrival.front(), arrival.back());
        }
        for (int k = 0; k < 2; ++k) {
            std::vector<double>& v = ratios[k];
            std::sort(v.begin(), v.end());
            std::printf("window %2d: %s CPU per reply %.2fx the floor (median of %d rounds; %.2f to %.2f)\n",
                        windows[w], k == 0 ? "engine" : "engine, worker reads,", v[v.size() / 2], rounds,
                        v.front(), v.back());
        }
    }
    return 0;
}
