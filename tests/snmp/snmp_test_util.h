// What the SNMP engine tests share: a notify window on a thread of its own that keeps a copy of every
// WM_SNMP_RESULT, and a small UDP responder whose answers the test decides.
#pragma once

#include <arpa/inet.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/yumo_snmp.h"
#include "platform/message.h"

namespace snmptest {

struct Result {
    WPARAM code;
    std::vector<CAOIDStruct> bindings;
    std::chrono::steady_clock::time_point at;
};

// A message target owned by its own thread, as the polling window is.
class ResultSink {
public:
    ResultSink();
    ~ResultSink();
    HWND Wnd() const { return m_hWnd; }
    // Waits until at least n results arrived or timeoutMs passed; returns how many arrived.
    size_t WaitFor(size_t n, int timeoutMs);
    std::vector<Result> Results();
    size_t Count();
    void Clear();
    // Called on the sink's thread inside the handler, after the result is kept; set it before the
    // first request goes out.
    void OnResult(std::function<void(const Result&)> fn) { m_onResult = std::move(fn); }
    // Makes the sink's thread the reader of engine's replies (CYumoSnmp::AttachReader), or with nullptr
    // hands the reading back to the engine's worker; done on the sink's thread before this returns.
    void ReadFor(CYumoSnmp* engine);

private:
    void Run();
    // The engine whose replies the sink's thread reads; that thread's own.
    CYumoSnmp* m_reader = nullptr;
    std::function<void(const Result&)> m_onResult;
    std::thread m_thread;
    ThreadQueueId m_queue = 0;
    HWND m_hWnd = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<Result> m_results;
    bool m_ready = false;
};

// Answers datagrams on address:Port() (127.0.0.1 unless given) with whatever the reply function
// returns: a list of (delay in ms, bytes) sent in order to the request's source.
class UdpResponder {
public:
    using Reply = std::vector<std::pair<int, std::string>>;
    explicit UdpResponder(std::function<Reply(const std::string& request)> reply,
                          const std::string& address = "127.0.0.1");
    ~UdpResponder();
    std::uint16_t Port() const { return m_port; }
    int Requests() const { return m_requests; }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

// The GET-RESPONSE to an SNMPv1 GET: the same message with the PDU type changed, so every variable
// comes back as NULL with error status 0 and the request id of the GET. Empty when request is no GET.
std::string ResponseTo(const std::string& request);

DWORD Loopback(const char* address = "127.0.0.1");

}  // namespace snmptest
