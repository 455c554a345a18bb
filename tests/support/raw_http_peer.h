// A TCP server on loopback written on raw sockets, for tests of the HTTP client and the settings job: it
// answers each connection with bytes given by the test (status lines exactly as written), stays silent,
// or closes at once, and records every request header it received.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testpeers {

class RawHttpPeer {
public:
    enum class Mode {
        Reply,        // read the request header, send the reply bytes, close
        Silent,       // read the request header, send nothing, keep the connection open
        AcceptClose,  // close each connection as soon as it is accepted
    };

    // Listens on 127.0.0.1 at a port the system chooses, or on the loopback address and port given
    // (throws std::runtime_error when they are taken).
    explicit RawHttpPeer(Mode mode, std::string reply = {}, const char* address = "127.0.0.1",
                         unsigned short port = 0);
    ~RawHttpPeer();
    RawHttpPeer(const RawHttpPeer&) = delete;
    RawHttpPeer& operator=(const RawHttpPeer&) = delete;

    unsigned short Port() const { return m_port; }
    // Request headers received so far, each up to its empty line (or what came before the peer closed).
    std::vector<std::string> Requests() const;
    int Connections() const { return m_connections.load(); }
    // Waits (bounded) until n requests have arrived.
    bool WaitForRequests(size_t n, std::chrono::milliseconds limit) const;

    // A port on 127.0.0.1 on which nothing listens (bound once, then closed).
    static unsigned short ClosedPort();

private:
    void Run();

    Mode m_mode;
    std::string m_reply;
    int m_listen = -1;
    int m_stop[2] = {-1, -1};
    unsigned short m_port = 0;
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::vector<int> m_open;  // silent connections, closed when the peer stops
    std::thread m_thread;
};

}  // namespace testpeers
