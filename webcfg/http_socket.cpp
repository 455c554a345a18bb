// The HTTP client over a POSIX TCP socket and the web login test built on it.
#include "webcfg/http_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>

#include "webcfg/base64_coder.h"

namespace {

// Uses the steady clock, so a change of the system time cannot shorten or stretch a deadline. The
// values are good only for comparing with each other.
long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Reads the current flags first, so that changing O_NONBLOCK leaves the others as they were. False
// means one of the two fcntl calls failed.
bool SetBlocking(int fd, bool blocking) {
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0) return false;
    return fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK)) == 0;
}

// An HTTP/1.x status line with the status 401, whatever its protocol minor version and reason text.
bool IsUnauthorized(std::string_view line) {
    constexpr std::string_view kProto = "HTTP/1.";
    // The shortest match, "HTTP/1.1 401", has 12 characters; this length test makes the fixed
    // positions 7 to 11 below valid.
    if (line.size() < 12 || line.substr(0, kProto.size()) != kProto) return false;
    const char minor = line[7];
    if (minor < '0' || minor > '9' || line[8] != ' ' || line.substr(9, 3) != "401") return false;
    // The code must end here, so "HTTP/1.1 4010" does not match.
    return line.size() == 12 || line[12] == ' ' || line[12] == '\r' || line[12] == '\n';
}

}  // namespace

CHttpSocket::CHttpSocket()
    : m_szResponse{},
      m_nPort(80),
      m_szIPAddress{},
      m_bConnected(FALSE),
      m_socket(-1),
      m_nLineIndex(0),
      m_bResponded(FALSE),
      m_nResponseLength(-1),
      m_nRecvTimeoutMs(0),
      m_nSendTimeoutMs(0),
      m_nAbortFd(-1) {}

// The default constructor runs first, because the assignment closes the target's socket and so
// needs m_socket to be -1 already.
CHttpSocket::CHttpSocket(const CHttpSocket& other) : CHttpSocket() { *this = other; }

CHttpSocket& CHttpSocket::operator=(const CHttpSocket& other) {
    if (this == &other) return *this;
    CloseSocket();
    m_strRequest = other.m_strRequest;
    std::memcpy(m_szResponse, other.m_szResponse, sizeof m_szResponse);
    m_nPort = other.m_nPort;
    std::memcpy(m_szIPAddress, other.m_szIPAddress, sizeof m_szIPAddress);
    m_nLineIndex = other.m_nLineIndex;
    m_bResponded = other.m_bResponded;
    m_nResponseLength = other.m_nResponseLength;
    m_nRecvTimeoutMs = other.m_nRecvTimeoutMs;
    m_nSendTimeoutMs = other.m_nSendTimeoutMs;
    m_nAbortFd = other.m_nAbortFd;
    return *this;
}

CHttpSocket::~CHttpSocket() { CloseSocket(); }

// Refuses while connected; a descriptor left from an earlier call that never connected is closed
// first. SOCK_CLOEXEC keeps the descriptor out of programs started by exec.
BOOL CHttpSocket::Socket() {
    if (m_bConnected) return FALSE;
    if (m_socket != -1) CloseSocket();
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    return m_socket != -1;
}

// Waits until the socket reports something. The deadline is a NowMs() time, and a negative one
// means no limit. False stands for time-out, abort or a failed poll alike.
bool CHttpSocket::WaitFor(short events, long long deadlineMs) const {
    for (;;) {
        pollfd fds[2] = {{m_socket, events, 0}, {m_nAbortFd, POLLIN, 0}};
        // The second entry counts only when an abort descriptor is set.
        const nfds_t n = m_nAbortFd >= 0 ? 2 : 1;
        int timeout = -1;
        if (deadlineMs >= 0) {
            // Worked out anew on each pass, so a wait interrupted by signals still ends at the
            // same moment.
            const long long left = deadlineMs - NowMs();
            if (left <= 0) return false;
            timeout = static_cast<int>(left);
        }
        const int r = ::poll(fds, n, timeout);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        // Tested before the socket's own events, so an abort wins even when data is ready.
        if (n == 2 && fds[1].revents) return false;
        // Errors and hang-ups are left for the following call on the socket to report.
        return fds[0].revents != 0;
    }
}

// Resolves the host to an IPv4 address and connects within kConnectTimeoutMs. It uses a socket
// already made by Socket(), so options set on that one stay in force. Success leaves the socket in
// blocking mode.
BOOL CHttpSocket::Connect(const char* host, int port) {
    if (!host) return FALSE;
    if (m_bConnected) CloseSocket();
    m_nPort = port;
    if (port <= 0 || port > 65535) return FALSE;

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return FALSE;
    // Takes the first address found, copied because the list is freed next.
    sockaddr_in addr = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    ::freeaddrinfo(found);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_ntop(AF_INET, &addr.sin_addr, m_szIPAddress, sizeof m_szIPAddress);

    if (m_socket == -1) {
        if (!Socket()) return FALSE;
        // A new descriptor starts without the old one's options, so the remembered receive
        // time-out is set again.
        if (m_nRecvTimeoutMs > 0) SetTimeout(m_nRecvTimeoutMs, 0);
    }
    int r = SetBlocking(m_socket, false)
                ? ::connect(m_socket, reinterpret_cast<const sockaddr*>(&addr), sizeof addr)
                : -1;
    if (r != 0 && errno == EINPROGRESS) {
        r = -1;
        if (WaitFor(POLLOUT, NowMs() + kConnectTimeoutMs)) {
            int err = 0;
            socklen_t len = sizeof err;
            // A socket also becomes writable when its connect fails; SO_ERROR tells the two apart.
            r = (::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) ? 0 : -1;
        }
    }
    if (r != 0 || !SetBlocking(m_socket, true)) {
        // A socket whose connect failed is not used again; the next Connect makes a fresh one.
        CloseSocket();
        return FALSE;
    }
    m_bConnected = TRUE;
    return TRUE;
}

BOOL CHttpSocket::SetTimeout(int ms, int kind) {
    if (m_socket == -1 || ms < 0) return FALSE;
    timeval tv{};
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    if (::setsockopt(m_socket, SOL_SOCKET, kind == 0 ? SO_RCVTIMEO : SO_SNDTIMEO, &tv, sizeof tv) != 0)
        return FALSE;
    (kind == 0 ? m_nRecvTimeoutMs : m_nSendTimeoutMs) = ms;
    return TRUE;
}

const char* CHttpSocket::BuildRequestHeader(const char* server, const char* object, const char* token,
                                            long& length, const char* cookie, const char* referer, long from,
                                            long to) {
    m_strRequest.Wipe();
    CSecretString& h = m_strRequest;
    h += "GET ";
    h += object ? object : "/";
    h += " HTTP/1.1\r\n";
    h += "Host:";
    h += server ? server : "";
    h += "\r\n";
    if (referer) {
        h += "Referer:";
        h += referer;
        h += "\r\n";
    }
    h += "Accept:*/*\r\n";
    h += "User-Agent:Mozilla/4.0 (compatible; MSIE 5.00; Windows 98)\r\n";
    h += "Connection:Keep-Alive\r\n";
    if (token) {
        h += "Authorization: Basic ";
        h += token;
        h += "\r\n";
    }
    if (cookie) {
        h += "Set Cookie:0";
        h += cookie;
        h += "\r\n";
    }
    if (from > 0) {
        h += "Range: bytes=" + std::to_string(from) + "-";
        if (to > from) h += std::to_string(to);
        h += "\r\n";
    }
    h += "\r\n";
    length = static_cast<long>(h.size());
    return h.c_str();
}

const char* CHttpSocket::FormatRequestHeader(const char* server, const char* object, long& length,
                                             const char* cookie, const char* referer, long from, long to,
                                             int) {
    return BuildRequestHeader(server, object, nullptr, length, cookie, referer, from, to);
}

const char* CHttpSocket::FormatRequestHeader2(const char* server, const char* object, const char* token,
                                              long& length, const char* cookie, const char* referer,
                                              long from, long to, int) {
    // A null token becomes an empty one, so this form writes an Authorization line in every case,
    // unlike FormatRequestHeader().
    return BuildRequestHeader(server, object, token ? token : "", length, cookie, referer, from, to);
}

// Copies at most maximum bytes and adds no terminating zero; the returned count is the length.
int CHttpSocket::GetRequestHeader(char* buffer, int maximum) const {
    if (!buffer || maximum <= 0) return 0;
    const size_t n = std::min(m_strRequest.size(), static_cast<size_t>(maximum));
    std::memcpy(buffer, m_strRequest.data(), n);
    return static_cast<int>(n);
}

BOOL CHttpSocket::SendRequest(const char* header, long length) {
    if (!m_bConnected) return FALSE;
    if (!header) {
        header = m_strRequest.c_str();
        if (length <= 0) length = static_cast<long>(m_strRequest.size());
    } else if (length <= 0) {
        length = static_cast<long>(std::strlen(header));
    }
    // Bounded like the connect when no send time-out was set, so an agent that reads nothing cannot hold
    // the caller.
    const long long deadline = NowMs() + (m_nSendTimeoutMs > 0 ? m_nSendTimeoutMs : kConnectTimeoutMs);
    long sent = 0;
    while (sent < length) {
        if (!WaitFor(POLLOUT, deadline)) return FALSE;
        // MSG_NOSIGNAL: a peer that has closed must give an error here, not end the program.
        const ssize_t r = ::send(m_socket, header + sent, static_cast<size_t>(length - sent), MSG_NOSIGNAL);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return FALSE;
        sent += static_cast<long>(r);
    }
    int n = 0;
    GetResponseHeader(n);
    return TRUE;
}

// Reads the header from the socket once; while m_bResponded is set, the stored text is returned.
const char* CHttpSocket::GetResponseHeader(int& length) {
    if (!m_bResponded) {
        int stored = 0;
        // One deadline for the whole header, so a server that sends it slowly byte by byte cannot
        // extend the wait.
        const long long deadline = m_nRecvTimeoutMs > 0 ? NowMs() + m_nRecvTimeoutMs : -1;
        // One byte per receive, so that nothing after the header's empty line is taken from the socket.
        while (m_bConnected && stored < kResponseMax) {
            if (!WaitFor(POLLIN, deadline)) break;
            char c;
            const ssize_t r = ::recv(m_socket, &c, 1, 0);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            m_szResponse[stored++] = c;
            if (stored >= 4 && std::memcmp(m_szResponse + stored - 4, "\r\n\r\n", 4) == 0) break;
        }
        // stored can reach kResponseMax, so the array needs one byte more than that for this zero.
        m_szResponse[stored] = 0;
        // A header cut short by time-out, abort or close is kept as far as it came; the length is
        // 0 when nothing did.
        m_nResponseLength = stored;
        m_bResponded = TRUE;
    }
    length = m_nResponseLength;
    return m_szResponse;
}

// Hands out the stored header line by line, each with its '\n' and without a terminating zero. A
// line longer than maximum comes in pieces over several calls. At the end it returns -1 and
// rewinds, so the next call starts at the first line again.
int CHttpSocket::GetResponseLine(char* buffer, int maximum) {
    if (m_nLineIndex >= m_nResponseLength) {
        m_nLineIndex = 0;
        return -1;
    }
    if (!buffer || maximum <= 0) return 0;
    int n = 0;
    while (n < maximum && m_nLineIndex < m_nResponseLength) {
        const char c = m_szResponse[m_nLineIndex++];
        buffer[n++] = c;
        if (c == '\n') break;
    }
    return n;
}

// Reads the three digits at positions 9 to 11 of the status line: "HTTP/1.1 404" builds 4, 40,
// 404. A short header or a character that is no digit gives -1.
int CHttpSocket::GetServerState() const {
    if (!m_bResponded || m_nResponseLength < 12) return -1;
    int code = 0;
    for (int i = 9; i < 12; ++i) {
        const char c = m_szResponse[i];
        if (c < '0' || c > '9') return -1;
        code = code * 10 + (c - '0');
    }
    return code;
}

// Finds the first place where name occurs, case included, and copies what follows up to the line
// end. The result is the full length of the value, so one of maximum or more means the copy was
// cut: a value of 5 characters in a buffer of 4 leaves 3 and a zero, and returns 5.
int CHttpSocket::GetField(const char* name, char* buffer, int maximum) const {
    if (!m_bResponded || !name || !*name) return -1;
    const std::string_view header(m_szResponse, static_cast<size_t>(m_nResponseLength));
    const size_t at = header.find(name);
    if (at == std::string_view::npos) return -1;
    // Skips the name and the ": " after it; the limit keeps start inside the header when the name
    // stands at its very end.
    const size_t start = std::min(at + std::strlen(name) + 2, header.size());
    size_t end = header.find("\r\n", start);
    if (end == std::string_view::npos) end = header.size();
    const std::string_view value = header.substr(start, end - start);
    if (buffer && maximum > 0) {
        const size_t n = std::min(value.size(), static_cast<size_t>(maximum - 1));
        std::memcpy(buffer, value.data(), n);
        buffer[n] = 0;
    }
    return static_cast<int>(value.size());
}

// Returns the bytes of one receive, which may be fewer than length. Bad arguments or no connection
// give 0, as does a peer that has closed; time-out, abort and errors give -1.
long CHttpSocket::Receive(char* buffer, long length) {
    if (!m_bConnected || !buffer || length <= 0) return 0;
    const long long deadline = m_nRecvTimeoutMs > 0 ? NowMs() + m_nRecvTimeoutMs : -1;
    ssize_t r = -1;
    if (WaitFor(POLLIN, deadline)) {
        do {
            r = ::recv(m_socket, buffer, static_cast<size_t>(length), 0);
        } while (r < 0 && errno == EINTR);
    }
    // Both an end and a failure close the connection, so later calls return 0 at once.
    if (r <= 0) CloseSocket();
    return static_cast<long>(r);
}

// May be called again without harm: with no descriptor it just reports success. The stored request
// and response stay readable after it.
BOOL CHttpSocket::CloseSocket() {
    if (m_socket == -1) {
        m_bConnected = FALSE;
        return TRUE;
    }
    // The descriptor is released by close() even when it reports an error, so it is never closed twice.
    const int r = ::close(m_socket);
    m_socket = -1;
    m_bConnected = FALSE;
    return r == 0;
}

// Sends one GET, with the credentials in Base64 when bAuthorize is set, and judges the login by
// the status line alone.
int TestWebLogin(WORD port, const CString& host, BOOL bAuthorize, const CString& credentials, int abortFd) {
    // "http://" + host split into server and object: the server ends at the first '/' or ':'.
    const size_t end = host.find_first_of("/:");
    // For "ups1:8080/a/b" the server is "ups1" and the object "/a/b"; the 8080 is dropped, as the
    // port comes from the parameter. Without '/' or ':' the whole text is the server.
    const CString server = host.substr(0, end);
    CString object = "/";
    if (end != CString::npos) {
        const size_t slash = host.find('/', end);
        if (slash != CString::npos) object = host.substr(slash);
    }

    CHttpSocket http;
    http.SetAbortFd(abortFd);
    long length = 0;
    if (bAuthorize) {
        CBase64Coder coder;
        coder.Encode(reinterpret_cast<const BYTE*>(credentials.data()),
                     static_cast<DWORD>(credentials.size()));
        http.FormatRequestHeader2(server.c_str(), object.c_str(),
                                  coder.EncodedMessage() ? coder.EncodedMessage() : "", length);
    } else {
        http.FormatRequestHeader(server.c_str(), object.c_str(), length);
    }
    // The socket is made before Connect() because SetTimeout() needs an open one.
    if (!http.Socket()) return WEBLOGIN_NO_CONNECT;
    http.SetTimeout(WEBLOGIN_TIMEOUT_MS, 0);
    if (!http.Connect(server.c_str(), port)) return WEBLOGIN_NO_CONNECT;
    if (!http.SendRequest(nullptr, 0)) return WEBLOGIN_NO_ANSWER;

    char line[256];
    // One byte is held back for the zero written at line[n].
    const int n = http.GetResponseLine(line, sizeof line - 1);
    http.CloseSocket();
    if (n <= 0) return WEBLOGIN_NO_ANSWER;
    line[n] = 0;
    // Any first line other than a 401 counts as WEBLOGIN_OK, so a 404 does too.
    return IsUnauthorized(std::string_view(line, static_cast<size_t>(n))) ? WEBLOGIN_REFUSED : WEBLOGIN_OK;
}
