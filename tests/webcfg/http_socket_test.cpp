// The HTTP client and the web login test against raw-socket servers on loopback.
#include "webcfg/http_socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/support/raw_http_peer.h"

using testpeers::RawHttpPeer;
using Clock = std::chrono::steady_clock;

namespace {

// Runs TestWebLogin and CHttpSocket against small local servers and checks the bytes sent, the
// result codes and the time taken. The login tests start a peer, make one call and then read what
// the peer recorded. The socket tests drive the client step by step: format the header, open,
// connect, send, then read the answer by field or by line. These header lines stand in the
// expected requests after the Host line and any referer, and before the login, cookie and range
// lines.
const char kHead[] =
    "Accept:*/*\r\n"
    "User-Agent:Mozilla/4.0 (compatible; MSIE 5.00; Windows 98)\r\n"
    "Connection:Keep-Alive\r\n";

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

}  // namespace

// Just the status code 401 means refused, whatever the HTTP version or reason text, even with no
// reason at all. 4010 must not match by its first three digits, and a 404 or a redirect still
// counts as a web server that let the login through. The last reply has no line end, yet it is
// taken as an answer.
TEST(WebLogin, StatusLinesDecideTheResult) {
    // clang-format off
    const struct { const char* reply; int result; } kCases[] = {
        {"HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\"\r\n\r\n", WEBLOGIN_REFUSED},
        {"HTTP/1.0 401 Unauthorized\r\n\r\n",                                       WEBLOGIN_REFUSED},
        {"HTTP/1.1 401 Authorization Required\r\n\r\n",                             WEBLOGIN_REFUSED},
        {"HTTP/1.1 401\r\n\r\n",                                                    WEBLOGIN_REFUSED},
        {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",                          WEBLOGIN_OK},
        {"HTTP/1.1 302 Found\r\nLocation: /index.htm\r\n\r\n",                      WEBLOGIN_OK},
        {"HTTP/1.1 404 Not Found\r\n\r\n",                                          WEBLOGIN_OK},
        {"HTTP/1.1 4010 Odd\r\n\r\n",                                               WEBLOGIN_OK},
        {"HTTP/1.1 200 OK",                                                         WEBLOGIN_OK},
    };
    // clang-format on
    for (const auto& c : kCases) {
        RawHttpPeer peer(RawHttpPeer::Mode::Reply, c.reply);
        EXPECT_EQ(TestWebLogin(peer.Port(), "127.0.0.1", TRUE, "admin:secret"), c.result) << c.reply;
        // One connection per test: a 401 does not lead to a second try.
        EXPECT_EQ(peer.Connections(), 1);
    }
}

// With authorize FALSE the credentials are left out even when given. The three logins cover the
// Base64 endings: 12 bytes need no padding, the 5 of "user:" need one "=", and the 7 of "abcde:f"
// need two.
TEST(WebLogin, RequestBytesWithAndWithoutLogin) {
    // clang-format off
    const struct { BOOL authorize; const char* credentials; const char* authLine; } kCases[] = {
        {FALSE, "",             ""},
        {FALSE, "ignored:pw",   ""},
        {TRUE,  "admin:secret", "Authorization: Basic YWRtaW46c2VjcmV0\r\n"},
        {TRUE,  "user:",        "Authorization: Basic dXNlcjo=\r\n"},
        {TRUE,  "abcde:f",      "Authorization: Basic YWJjZGU6Zg==\r\n"},
    };
    // clang-format on
    for (const auto& c : kCases) {
        RawHttpPeer peer(RawHttpPeer::Mode::Reply, "HTTP/1.1 200 OK\r\n\r\n");
        ASSERT_EQ(TestWebLogin(peer.Port(), "127.0.0.1", c.authorize, c.credentials), WEBLOGIN_OK);
        // The peer may note the request later than the client returns, and at(0) throws on an
        // empty list, so the test waits first.
        ASSERT_TRUE(peer.WaitForRequests(1, std::chrono::seconds(5)));
        // The Host line carries the address alone, whatever the port.
        const std::string expected =
            std::string("GET / HTTP/1.1\r\nHost:127.0.0.1\r\n") + kHead + c.authLine + "\r\n";
        // On port 80 a Host line without a port would prove nothing, so the test makes sure the
        // peer has another one.
        EXPECT_NE(peer.Port(), 80);
        EXPECT_EQ(peer.Requests().at(0), expected) << c.credentials;
    }
}

// The Host line carries the address alone also on the port 8080 (on a loopback address of this process's
// own, so that a server of another program on 127.0.0.1:8080 does not get in the way).
TEST(WebLogin, HostLineOnPort8080) {
    const std::string address =
        "127." + std::to_string(1 + getpid() % 250) + "." + std::to_string(getpid() / 250 % 250) + ".7";
    std::unique_ptr<RawHttpPeer> peer;
    try {
        peer = std::make_unique<RawHttpPeer>(RawHttpPeer::Mode::Reply, "HTTP/1.1 200 OK\r\n\r\n",
                                             address.c_str(), 8080);
    } catch (const std::runtime_error&) {
        // A port that cannot be had says nothing about the client, so the test is skipped and does
        // not fail.
        GTEST_SKIP() << address << ":8080 is taken";
    }
    ASSERT_EQ(TestWebLogin(8080, address, TRUE, "admin:"), WEBLOGIN_OK);
    ASSERT_TRUE(peer->WaitForRequests(1, std::chrono::seconds(5)));
    EXPECT_EQ(peer->Requests().at(0),
              "GET / HTTP/1.1\r\nHost:" + address + "\r\n" + kHead + "Authorization: Basic YWRtaW46\r\n\r\n");
}

TEST(WebLogin, LongLoginIsSentWhole) {
    const std::string credentials = std::string(3000, 'u') + ":" + std::string(3000, 'p');
    RawHttpPeer peer(RawHttpPeer::Mode::Reply, "HTTP/1.1 401 Unauthorized\r\n\r\n");
    EXPECT_EQ(TestWebLogin(peer.Port(), "127.0.0.1", TRUE, credentials), WEBLOGIN_REFUSED);
    ASSERT_TRUE(peer.WaitForRequests(1, std::chrono::seconds(5)));
    const std::string req = peer.Requests().at(0);
    const size_t at = req.find("Authorization: Basic ");
    ASSERT_NE(at, std::string::npos);
    // 21 is the length of "Authorization: Basic ", so what remains up to the line end is the
    // encoded login alone, unbroken by line ends.
    EXPECT_EQ(req.find("\r\n", at) - at - 21, 8004u);  // 4 * ceil(6001 / 3)
}

TEST(WebLogin, ClosedPortGivesNoConnection) {
    const auto t0 = Clock::now();
    EXPECT_EQ(TestWebLogin(RawHttpPeer::ClosedPort(), "127.0.0.1", FALSE, ""), WEBLOGIN_NO_CONNECT);
    // A refused connection must be reported at once and not after a timeout.
    EXPECT_LT(SecondsSince(t0), 5.0);
}

// Here the connection itself succeeds, so the result differs from that of a closed port. The 2 s
// limit shows that the end of the stream ends the wait, not the 10 s deadline.
TEST(WebLogin, AcceptThenCloseGivesNoAnswerAtOnce) {
    RawHttpPeer peer(RawHttpPeer::Mode::AcceptClose);
    const auto t0 = Clock::now();
    EXPECT_EQ(TestWebLogin(peer.Port(), "127.0.0.1", TRUE, "admin:x"), WEBLOGIN_NO_ANSWER);
    EXPECT_LT(SecondsSince(t0), 2.0);
}

TEST(WebLogin, SilentServerGivesNoAnswerAfterTheDeadline) {
    RawHttpPeer peer(RawHttpPeer::Mode::Silent);
    const auto t0 = Clock::now();
    EXPECT_EQ(TestWebLogin(peer.Port(), "127.0.0.1", FALSE, ""), WEBLOGIN_NO_ANSWER);
    const double s = SecondsSince(t0);
    // The two limits bracket the 10 s deadline, with room for a slow machine above it.
    EXPECT_GE(s, 9.5);
    EXPECT_LT(s, 13.0);
    // The request did reach the server, so the missing answer is what was timed.
    EXPECT_EQ(peer.Requests().size(), 1u);
}

// A server that sends a byte every 400 ms never ends its header: the 10 s deadline covers the whole
// header, not each receive.
TEST(WebLogin, TricklingServerIsBoundedByOneDeadline) {
    // The trickle needs a peer that writes on its own schedule: a thread with its own listening socket.
    const int srv = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one; getsockname then writes it back into
    // the same structure for the client to use.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(srv, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // Listening starts before the thread does, so the client can connect even if accept has not
    // been reached yet.
    ASSERT_EQ(::listen(srv, 1), 0);
    socklen_t len = sizeof a;
    ::getsockname(srv, reinterpret_cast<sockaddr*>(&a), &len);
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        const int c = ::accept(srv, nullptr, nullptr);
        while (c >= 0 && !done) {
            // The client closes its end when the deadline passes; MSG_NOSIGNAL turns a send after
            // that into an error that ends the loop, where SIGPIPE would end the process.
            if (::send(c, "H", 1, MSG_NOSIGNAL) != 1) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        }
        if (c >= 0) ::close(c);
    });
    const auto t0 = Clock::now();
    EXPECT_EQ(TestWebLogin(ntohs(a.sin_port), "127.0.0.1", FALSE, ""), WEBLOGIN_OK);  // a line of H's
    const double s = SecondsSince(t0);
    // The flag is set before the join so that the loop can end, after at most one more 400 ms
    // pause. The listening socket is closed once the thread no longer uses it.
    done = true;
    trickle.join();
    ::close(srv);
    EXPECT_GE(s, 9.5);
    EXPECT_LT(s, 13.0);
}

TEST(WebLogin, AbortDescriptorEndsASilentWaitAtOnce) {
    RawHttpPeer peer(RawHttpPeer::Mode::Silent);
    // The counter starts at zero, so the descriptor is not readable until the stopper writes to
    // it. An eventfd takes writes of eight bytes, hence the uint64_t.
    const int abortFd = ::eventfd(0, EFD_CLOEXEC);
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const uint64_t one = 1;
        (void)!::write(abortFd, &one, sizeof one);
    });
    const auto t0 = Clock::now();
    EXPECT_EQ(TestWebLogin(peer.Port(), "127.0.0.1", FALSE, "", abortFd), WEBLOGIN_NO_ANSWER);
    // The stop comes after 0.3 s; a wait that ignored the descriptor would last about 10 s.
    EXPECT_LT(SecondsSince(t0), 3.0);
    // The thread writes to the descriptor, so it has to finish before the close.
    stopper.join();
    ::close(abortFd);
}

TEST(HttpSocket, LongHeaderIsCutAtTheBufferAndStaysTerminated) {
    const std::string longValue(1500, 'a');
    // The whole header is 24 + 8 + 1500 + 4 = 1536 bytes, more than the client keeps, so the cut
    // falls inside the long value.
    RawHttpPeer peer(RawHttpPeer::Mode::Reply, "HTTP/1.1 404 Not Found\r\nX-Long: " + longValue + "\r\n\r\n");
    CHttpSocket http;
    long length = 0;
    http.FormatRequestHeader("127.0.0.1", "/", length);
    ASSERT_TRUE(http.Socket());
    ASSERT_TRUE(http.SetTimeout(5000, 0));
    ASSERT_TRUE(http.Connect("127.0.0.1", peer.Port()));
    // Without arguments the call sends the header formatted above, so FormatRequestHeader has to
    // come first.
    ASSERT_TRUE(http.SendRequest());
    int n = 0;
    const char* header = http.GetResponseHeader(n);
    EXPECT_EQ(n, CHttpSocket::kResponseMax);
    // The terminator sits behind kResponseMax bytes of text, so the buffer has one byte more than
    // that.
    EXPECT_EQ(header[n], '\0');
    EXPECT_EQ(http.GetServerState(), 404);

    char value[2000];
    const int valueLength = http.GetField("X-Long", value, sizeof value);
    EXPECT_EQ(valueLength, CHttpSocket::kResponseMax - 24 - 8);  // after the status line and "X-Long: "
    EXPECT_EQ(std::string(value), std::string(static_cast<size_t>(valueLength), 'a'));
    char small[8];
    // The return value is the field's full length even when the buffer is too small: 8 bytes take
    // seven characters and a terminator. Comparing the two reveals a cut, and -1 means there is no
    // such field.
    EXPECT_EQ(http.GetField("X-Long", small, sizeof small), valueLength);
    EXPECT_STREQ(small, "aaaaaaa");
    EXPECT_EQ(http.GetField("Missing", value, sizeof value), -1);

    // Lines: the status line, then the cut field in pieces of at most the buffer given; after the last
    // line -1 once, then the first line again.
    char line[256];
    EXPECT_EQ(http.GetResponseLine(line, sizeof line), 24);
    int total = 24;
    int r;
    while ((r = http.GetResponseLine(line, sizeof line)) > 0) total += r;
    // The pieces add up to exactly the bytes kept, so none is lost or read twice where a long line
    // is split. The sum starts at 24 for the status line already read.
    EXPECT_EQ(total, CHttpSocket::kResponseMax);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(http.GetResponseLine(line, sizeof line), 24);
    EXPECT_EQ(std::string(line, 24), "HTTP/1.1 404 Not Found\r\n");
}

// An object that was never opened answers with -1, FALSE or 0 and does not fail, and closing it
// succeeds. The second half needs no connection either, since formatting a header is work on text
// alone.
TEST(HttpSocket, StateBeforeAndWithoutAnAnswer) {
    CHttpSocket http;
    EXPECT_EQ(http.GetServerState(), -1);
    EXPECT_FALSE(http.IsConnected());
    char line[16];
    EXPECT_EQ(http.GetResponseLine(line, sizeof line), -1);
    EXPECT_FALSE(http.SendRequest());
    EXPECT_EQ(http.Receive(line, sizeof line), 0);
    EXPECT_TRUE(http.CloseSocket());
    EXPECT_FALSE(http.Connect(nullptr, 80));

    // Range, referer and cookie lines, and a request header longer than any fixed buffer.
    long length = 0;
    const std::string object = "/" + std::string(5000, 'o');
    // The cookie is passed before the referer, but in the header the referer comes first and the
    // cookie follows the fixed lines.
    const char* h = http.FormatRequestHeader("h", object.c_str(), length, "c=1", "http://r/", 10, 20);
    const std::string expected = "GET " + object + " HTTP/1.1\r\nHost:h\r\nReferer:http://r/\r\n" + kHead +
                                 "Set Cookie:0c=1\r\nRange: bytes=10-20\r\n\r\n";
    EXPECT_EQ(std::string(h), expected);
    EXPECT_EQ(length, static_cast<long>(expected.size()));
    char copy[10];
    // The copy fills all ten bytes and leaves no terminator, so the text must be read by the
    // returned length, unlike a value from GetField.
    EXPECT_EQ(http.GetRequestHeader(copy, sizeof copy), 10);
    EXPECT_EQ(std::string(copy, 10), "GET /ooooo");
    // An end below the start, here 3 after 7, gives an open range from byte 7 on.
    EXPECT_NE(std::string(http.FormatRequestHeader("h", "/", length, nullptr, nullptr, 7, 3))
                  .find("Range: bytes=7-\r\n"),
              std::string::npos);
}

// Sending into a connection the peer has closed reports a failure instead of ending the process with
// SIGPIPE; a copy of a connected object never owns its socket.
TEST(HttpSocket, SendToAClosedPeerFailsQuietlyAndCopiesDoNotShareTheSocket) {
    RawHttpPeer peer(RawHttpPeer::Mode::AcceptClose);
    CHttpSocket http;
    ASSERT_TRUE(http.Socket());
    ASSERT_TRUE(http.Connect("127.0.0.1", peer.Port()));
    // The copy takes over the address but not the connection.
    CHttpSocket copy(http);
    EXPECT_FALSE(copy.IsConnected());
    EXPECT_STREQ(copy.IPAddress(), "127.0.0.1");
    // Gives the peer time to close its end before the send.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // 4 MiB is meant to exceed what the system buffers by itself; a short send could be taken
    // before the close is noticed and so report success.
    const std::string big(4 << 20, 'x');
    EXPECT_FALSE(http.SendRequest(big.c_str(), static_cast<long>(big.size())));
    // Closing the copy first must leave the original able to close its own socket.
    EXPECT_TRUE(copy.CloseSocket());
    EXPECT_TRUE(http.CloseSocket());
}
