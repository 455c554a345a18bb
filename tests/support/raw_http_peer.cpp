// The raw-socket test server: one thread, poll over the listening socket, the open connections and a
// stop pipe.
#include "tests/support/raw_http_peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <stdexcept>

namespace testpeers {

namespace {

// The address and port are converted to network byte order here, so callers pass the port in host
// order. Port 0 asks the system to choose one.
sockaddr_in Loopback(unsigned short port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    return a;
}

unsigned short BoundPort(int fd) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

// send may accept only part of the bytes, so the loop continues from sent. MSG_NOSIGNAL makes a
// connection closed by the client an error return instead of a SIGPIPE that would end the test
// process; such an error ends the sending quietly.
void SendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t r = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return;
        sent += static_cast<size_t>(r);
    }
}

}  // namespace

RawHttpPeer::RawHttpPeer(Mode mode, std::string reply, const char* address, unsigned short port)
    : m_mode(mode), m_reply(std::move(reply)) {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = Loopback(port);
    ::inet_pton(AF_INET, address, &a.sin_addr);
    // The tests run in order and stop at the first failure. A constructor that throws gets no
    // destructor call, so the listening socket is closed here by hand.
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(m_listen, 16) != 0 || ::pipe2(m_stop, O_CLOEXEC) != 0) {
        if (m_listen >= 0) ::close(m_listen);
        throw std::runtime_error("test HTTP peer cannot listen");
    }
    m_port = BoundPort(m_listen);
    // Started last, because Run reads the descriptors, mode and reply set up above.
    m_thread = std::thread([this] { Run(); });
}

// The byte makes the stop pipe readable and so ends the poll in Run, which has no timeout. The
// join must come before the closes, since Run still uses these descriptors; after it m_open needs
// no lock.
RawHttpPeer::~RawHttpPeer() {
    const char c = 'x';
    (void)!::write(m_stop[1], &c, 1);
    m_thread.join();
    for (int fd : m_open) ::close(fd);
    ::close(m_listen);
    ::close(m_stop[0]);
    ::close(m_stop[1]);
}

std::vector<std::string> RawHttpPeer::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

// Looks every 5 ms and succeeds with n or more requests. A limit of zero returns false without
// looking.
bool RawHttpPeer::WaitForRequests(size_t n, std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_requests.size() >= n) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

unsigned short RawHttpPeer::ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in a = Loopback(0);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a);
    const unsigned short port = BoundPort(fd);
    ::close(fd);
    return port;
}

void RawHttpPeer::Run() {
    std::map<int, std::string> reading;  // connections whose request header is still arriving
    for (;;) {
        // Rebuilt each round: index 0 is the stop pipe, 1 the listener, and from 2 on the
        // connections in reading.
        std::vector<pollfd> fds = {{m_stop[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
        for (const auto& r : reading) fds.push_back({r.first, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[0].revents) break;
        if (fds[1].revents) {
            const int c = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0) {
                ++m_connections;
                if (m_mode == Mode::AcceptClose) {
                    ::close(c);
                } else {
                    // Creates an empty entry, which puts the connection into the next round's poll
                    // set.
                    reading[c];
                }
            }
        }
        for (size_t i = 2; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            const int fd = fds[i].fd;
            std::string& got = reading[fd];
            char buf[4096];
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n > 0) got.append(buf, static_cast<size_t>(n));
            const size_t end = got.find("\r\n\r\n");
            // A header may come in pieces, so wait for its empty line. End of stream or an error
            // (n <= 0) goes on and records what has arrived, even if empty.
            if (n > 0 && end == std::string::npos) continue;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // The 4 keeps the empty line and drops later bytes: "GET / HTTP/1.1" with its
                // empty line has end = 14, so 18 characters are kept.
                m_requests.push_back(end == std::string::npos ? got : got.substr(0, end + 4));
            }
            if (n > 0 && m_mode == Mode::Reply) SendAll(fd, m_reply);
            if (n > 0 && m_mode == Mode::Silent) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_open.push_back(fd);
            } else {
                ::close(fd);
            }
            reading.erase(fd);
        }
    }
    for (const auto& r : reading) ::close(r.first);
}

}  // namespace testpeers
