// Notify window and UDP responder of the SNMP engine tests.
#include "tests/snmp/snmp_test_util.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace snmptest {

namespace {

constexpr UINT kReadFor = WM_USER + 1;

}  // namespace

// Gives the tests a receiving window on its own thread and a UDP peer whose answers they script.
// The constructor waits until Run has created the window and noted its queue, so Wnd() can be used
// as soon as it returns; results are then stored under m_mutex, which WaitFor and the other
// readers share. UdpResponder polls one socket on its thread and sends back what the reply
// function returns, often a message made by ResponseTo.
ResultSink::ResultSink() {
    m_thread = std::thread(&ResultSink::Run, this);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cv.wait(lock, [this] { return m_ready; });
}

ResultSink::~ResultSink() {
    // WM_QUIT ends RunMessageLoop, so Run destroys the window on the thread that made it; the join
    // keeps the members alive until then.
    PostThreadMessage(m_queue, WM_QUIT, 0, 0);
    m_thread.join();
}

void ResultSink::Run() {
    auto keep = [this](WPARAM code, const COIDMib* list) {
        Result r{code, {}, std::chrono::steady_clock::now()};
        if (list)
            for (const CAOIDStruct* b : *list) r.bindings.push_back(*b);
        if (m_onResult) m_onResult(r);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_results.push_back(std::move(r));
        m_cv.notify_all();
    };
    m_hWnd = CreateMessageTarget([this, keep](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (msg == WM_SNMP_RESULTS) CSnmpResults::Take(lParam, keep);
        if (msg == WM_SNMP_RESULT) keep(wParam, reinterpret_cast<const COIDMib*>(lParam));
        if (msg == kReadFor) {
            if (m_reader) m_reader->DetachReader();
            m_reader = reinterpret_cast<CYumoSnmp*>(lParam);
            if (m_reader) m_reader->AttachReader();
        }
        return 0;
    });
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue = CurrentThreadQueueId();
        m_ready = true;
        m_cv.notify_all();
    }
    RunMessageLoop();
    if (m_reader) m_reader->DetachReader();
    DestroyWindow(m_hWnd);
    EndThreadQueue();
}

void ResultSink::ReadFor(CYumoSnmp* engine) {
    SendMessage(m_hWnd, kReadFor, 0, reinterpret_cast<LPARAM>(engine));
}

size_t ResultSink::WaitFor(size_t n, int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate also covers results that came before the call; after a timeout the returned
    // count is below n.
    m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_results.size() >= n; });
    return m_results.size();
}

std::vector<Result> ResultSink::Results() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_results;
}

size_t ResultSink::Count() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_results.size();
}

void ResultSink::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_results.clear();
}

UdpResponder::UdpResponder(std::function<Reply(const std::string&)> reply, const std::string& address) {
    m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, address.c_str(), &a.sin_addr);
    socklen_t len = sizeof(a);
    // The port is still 0 here, so the system picks a free one, which getsockname then reads back.
    bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this, reply] {
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            // The 20 ms limit lets an idle thread notice m_stop.
            if (poll(&p, 1, 20) != 1) continue;
            char buf[65536];
            sockaddr_in from{};
            socklen_t flen = sizeof(from);
            const ssize_t n = recvfrom(m_fd, buf, sizeof(buf), 0, reinterpret_cast<sockaddr*>(&from), &flen);
            if (n <= 0) continue;
            ++m_requests;
            // Delays add up: an entry's delay starts when the one before it has been sent, and new
            // requests wait in the socket meanwhile.
            for (const auto& [delay, bytes] : reply(std::string(buf, static_cast<size_t>(n)))) {
                const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay);
                while (!m_stop && std::chrono::steady_clock::now() < end)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                if (m_stop) return;
                sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&from), flen);
            }
        }
    });
}

UdpResponder::~UdpResponder() {
    m_stop = true;
    m_thread.join();
    close(m_fd);
}

namespace {

// Position just behind a BER tag and length at pos; npos when the bytes end first.
size_t SkipHeader(const std::string& s, size_t pos) {
    if (pos + 2 > s.size()) return std::string::npos;
    const unsigned char l = static_cast<unsigned char>(s[pos + 1]);
    pos += 2;
    // In the long form the low seven bits count the length bytes: 30 82 01 0A has two, so the body
    // starts at pos + 4.
    if (l & 0x80) pos += l & 0x7F;
    return pos <= s.size() ? pos : std::string::npos;
}

size_t SkipTlv(const std::string& s, size_t pos) {
    const size_t body = SkipHeader(s, pos);
    if (body == std::string::npos) return body;
    const unsigned char l = static_cast<unsigned char>(s[pos + 1]);
    size_t len = l;
    if (l & 0x80) {
        len = 0;
        // The length bytes are big-endian: 01 0A gives 1 << 8 | 10 = 266. SkipHeader has already
        // checked that they lie inside the string.
        for (size_t i = 0; i < (l & 0x7Fu); ++i) len = len << 8 | static_cast<unsigned char>(s[pos + 2 + i]);
    }
    return body + len <= s.size() ? body + len : std::string::npos;
}

}  // namespace

std::string ResponseTo(const std::string& request) {
    size_t pos = SkipHeader(request, 0);  // message sequence
    if (pos == std::string::npos) return {};
    pos = SkipTlv(request, pos);  // version
    if (pos == std::string::npos) return {};
    pos = SkipTlv(request, pos);  // community
    if (pos == std::string::npos || pos >= request.size() || static_cast<unsigned char>(request[pos]) != 0xA0)
        return {};
    std::string response = request;
    // 0xA0 marks a GetRequest and 0xA2 a GetResponse. With a two-byte sequence header, the version
    // 02 01 00 and a six-letter community, this byte is at 2 + 3 + 8 = 13.
    response[pos] = static_cast<char>(0xA2);
    return response;
}

DWORD Loopback(const char* address) {
    in_addr a{};
    inet_pton(AF_INET, address, &a);
    return a.s_addr;
}

}  // namespace snmptest
