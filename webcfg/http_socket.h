// CHttpSocket: a small HTTP/1.1 client over one TCP socket (one GET request header, the response header
// read byte by byte), exported from the executable; and TestWebLogin, the settings job's web login test.
#pragma once

#include "platform/secret_string.h"
#include "platform/win_types.h"

#ifndef PEMBROSK_EXPORT
#define PEMBROSK_EXPORT __attribute__((visibility("default")))
#endif

class PEMBROSK_EXPORT CHttpSocket {
public:
    static constexpr int kResponseMax = 1024;  // bytes of response header kept
    static constexpr int kConnectTimeoutMs = 10000;

    CHttpSocket();
    // Copies take the buffers and state but never the socket: two objects closing one descriptor would
    // close whatever the system handed out under that number in between.
    CHttpSocket(const CHttpSocket& other);
    CHttpSocket& operator=(const CHttpSocket& other);
    virtual ~CHttpSocket();

    BOOL Socket();
    // Resolves the host (first IPv4 address) and connects within kConnectTimeoutMs; an abort descriptor
    // that becomes readable ends the wait at once with FALSE.
    BOOL Connect(const char* host, int port);
    // kind 0: receive time-out, which also bounds the whole response header read; other kinds: send
    // time-out, which bounds a whole request (10 s when none is set).
    BOOL SetTimeout(int ms, int kind);
    // A descriptor (or -1) whose readability ends every wait of this socket at once, so a job being
    // stopped is not held by a silent agent.
    void SetAbortFd(int fd) { m_nAbortFd = fd; }

    const char* FormatRequestHeader(const char* server, const char* object, long& length,
                                    const char* cookie = nullptr, const char* referer = nullptr,
                                    long from = 0, long to = 0, int serverType = 0);
    const char* FormatRequestHeader2(const char* server, const char* object, const char* token, long& length,
                                     const char* cookie = nullptr, const char* referer = nullptr,
                                     long from = 0, long to = 0, int serverType = 0);
    int GetRequestHeader(char* buffer, int maximum) const;
    BOOL SendRequest(const char* header = nullptr, long length = 0);
    const char* GetResponseHeader(int& length);
    int GetResponseLine(char* buffer, int maximum);
    int GetServerState() const;
    int GetField(const char* name, char* buffer, int maximum) const;
    long Receive(char* buffer, long length);
    BOOL CloseSocket();

    BOOL IsConnected() const { return m_bConnected; }
    const char* IPAddress() const { return m_szIPAddress; }
    int Port() const { return m_nPort; }

private:
    const char* BuildRequestHeader(const char* server, const char* object, const char* token, long& length,
                                   const char* cookie, const char* referer, long from, long to);
    // Waits until fd is ready for events or the deadline (ms from the steady clock, -1 none) passes;
    // false on time-out, abort or error.
    bool WaitFor(short events, long long deadlineMs) const;

    CSecretString m_strRequest;           // carries the Base64 text of a web login
    char m_szResponse[kResponseMax + 1];  // kept zero-terminated
    int m_nPort;
    char m_szIPAddress[256];
    BOOL m_bConnected;
    int m_socket;  // -1 when there is none: descriptor 0 is a valid socket
    int m_nLineIndex;
    BOOL m_bResponded;
    int m_nResponseLength;
    int m_nRecvTimeoutMs;
    int m_nSendTimeoutMs;
    int m_nAbortFd;
};

// Results of TestWebLogin.
constexpr int WEBLOGIN_OK = 1;          // the server answered, not with status 401
constexpr int WEBLOGIN_REFUSED = -1;    // an HTTP/1.x status line with status 401
constexpr int WEBLOGIN_NO_CONNECT = 0;  // no connection to the host and port
constexpr int WEBLOGIN_NO_ANSWER = -2;  // connected, but no status line arrived (closed, silent, send failed)
constexpr int WEBLOGIN_TIMEOUT_MS = 10000;  // the whole response header

// One GET of "/" on host:port, with Basic authorization carrying credentials ("user:password") when
// bAuthorize is set. abortFd (or -1): readable ends the test at once with WEBLOGIN_NO_CONNECT or
// WEBLOGIN_NO_ANSWER.
PEMBROSK_EXPORT int TestWebLogin(WORD port, const CString& host, BOOL bAuthorize, const CString& credentials,
                                 int abortFd = -1);
