// The SNMP engine: one GET per session, broadcast discovery, the trap listener, and a worker thread
// that expires sessions and reads replies and traps (unless the notify window's thread reads them
// itself), posting their bindings to the notify window in batches.
#pragma once

#include <net-snmp/library/large_fd_set.h>
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <sys/epoll.h>

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/oid_struct.h"
#include "core/snmp_results.h"
#include "platform/message.h"
#include "platform/sync.h"
#include "platform/win_types.h"

class CSnmpQuery;

// One result: wParam its code, lParam a COIDMib* valid only during the call. The notify window's
// procedure handles it for each entry of a WM_SNMP_RESULTS; other code may send it directly.
constexpr UINT WM_SNMP_RESULT = WM_USER + 100;
constexpr WPARAM SNMPRES_REPLY = 0;
constexpr WPARAM SNMPRES_TRAP = 4;
// Posted to g_hSnmpNotifyWnd by the thread that read the results, never while it holds the session lock,
// so the reader never waits for the receiver: lParam a CSnmpResults* that the receiver takes over
// (CSnmpResults::Take); a post that never arrives is freed by CSnmpResults::Free. Posts keep their order, so
// every sender's results arrive in the order they were read, and none is dropped while the target lives.
// While SNMP_MAX_PENDING_RESULTS posted results wait to be handled the worker reads nothing more, which
// bounds the memory of a receiver that falls behind; it still reads every session due to expire before
// closing it, so the backlog never costs a reply that came within its session's lifetime.
constexpr UINT WM_SNMP_RESULTS = WM_USER + 102;

// A unicast request session is closed in the pass that read its reply; a broadcast one (which
// waits for every agent) and an unanswered one this long after the GET was sent. Nothing is ever
// retransmitted.
constexpr DWORD SNMP_REQUEST_LIFETIME_MS = 2000;
constexpr int SNMP_MAX_PENDING_RESULTS = 128;
// The worker waits until the oldest request session is due to expire, or one session lifetime while
// none is open, so a send rarely has to wake it: only the first after a whole lifetime without any, when
// the worker waits without end. At most this long when it has no wake-up counter for Stop and sends,
// and this is its pause after a failed wait.
constexpr int SNMP_WORKER_WAIT_MS = 50;

class CYumoSnmp {
public:
    struct _Session {
        netsnmp_session* m_pSession;
        DWORD m_dwSendTick;  // 0 for the trap listener, which never expires
        // A unicast request is done with its reply; a broadcast one waits for every agent's answer
        // until it expires.
        BOOL m_bBroadcast;
        BOOL m_bAnswered;
        // The library's single-session handle: sessions stay out of its global list, so opening,
        // reading and closing one never walks the others.
        void* m_pHandle = nullptr;
        int m_nSocket = -1;
        // Names this entry in the sockets' wait set; a stale event of a closed socket matches no entry.
        std::uint32_t m_nSerial = 0;
        // Place in m_sessions (requests only), which is kept in send order.
        std::list<_Session*>::iterator m_pos;
    };

    // Starts the library ("Ravelund") and the worker, then fills the global bindings.
    CYumoSnmp();
    CYumoSnmp(const CYumoSnmp&) = delete;
    CYumoSnmp& operator=(const CYumoSnmp&) = delete;
    virtual ~CYumoSnmp();

    BOOL Enable(BOOL b);
    // Starts the worker; TRUE (also when it already runs).
    BOOL Start();
    // Sets the stop flag, joins the worker, then closes every session, the trap listener included.
    // Does nothing on a stopped engine. Returns nFlag.
    int Stop(int nFlag);

    void InitStaticOids();
    void SetNotifyWnd(HWND hWnd);

    // Makes the calling thread the reader of the replies and traps: its GetMessage waits on the
    // sessions' sockets beside its queue and reads them whenever it has nothing queued, posting the
    // results as the worker does, so a reply costs no hand-over from the worker; the worker then only
    // expires sessions (reading what came before closing them). Meant for the notify window's thread
    // running GetMessage, whose queue empties before it reads again, so the backlog stays bounded
    // without the worker's limit. That thread calls DetachReader before its loop ends and before the
    // engine goes; until then the worker reads.
    void AttachReader();
    // On the attached thread: the worker reads again. Does nothing on any other thread.
    void DetachReader();

    // One SNMPv1 GET of the list on a new session, to the query's address and port (or, for a
    // broadcast query, to 255.255.255.255 on its port). Returns the request id (the tag of the list's
    // last binding; tags are never 0), or 0 when nothing was sent: an empty list or one with an OID text
    // the library cannot read, the session did not open or the send failed, or the engine is stopped.
    int SendRequest(COIDMib* pOids, CSnmpQuery* pQuery);
    int DiscoverFamily935(CSnmpQuery* pQuery);
    int DiscoverFamily13409(CSnmpQuery* pQuery);

    // Opens the trap listener on every local address at the query's trap port, SNMPv2c when bV2c and
    // SNMPv1 otherwise, closing an open one first. FALSE when the port cannot be had.
    BOOL OpenTrapSession(CSnmpQuery* pQuery, BOOL bV2c);
    void CloseSession(_Session* p);

    static int SessionCallback(int op, netsnmp_session* ss, int reqid, netsnmp_pdu* pdu, void* magic);
    static DWORD WorkerThreadProc(void* pEngine);

    // Open library sessions (requests and listener), for tests and diagnostics.
    size_t GetSessionCount();
    BOOL IsTrapOpen() const { return m_bTrapOpen; }
    BOOL IsRunning() const { return !m_bStop; }
    // Unicast requests whose session expired without an answer, since construction.
    unsigned GetUnansweredCount() const { return m_nUnanswered.load(); }

private:
    // Broadcasts the request list of nTag with pQuery's community and port.
    int Discover(int nTag, CSnmpQuery* pQuery);
    void WorkerLoop();
    // Reads the sessions of the events (only when bReader says who reads now), closes the answered
    // unicast ones and expires old ones.
    void ReadReady(const epoll_event* pEvents, int nEvents, bool bReader);
    // The attached reader's turn, when the sockets' wait set is readable.
    void ReadOnReader();
    // Under m_csSessions.
    void ExpireSessions();
    // Under m_csSessions: milliseconds until the oldest request session expires, one lifetime when none
    // is open.
    int NextWaitMs();
    // Waits until the receiver has caught up, a session is due to expire or Stop; then expires what is
    // due (after reading it) and hands on what that read.
    void WaitForReceiver();
    // Under m_csSessions: reads one session's socket (the reply callback gathers what comes).
    void ReadSession(_Session* p);
    void DeliverResults();
    void Wake();
    // Puts a freshly opened library session into the wait set and the session tables.
    _Session* AddEntry(void* pHandle, DWORD dwSendTick, BOOL bBroadcast);
    void CloseEntry(_Session* p);

    CCriticalSection m_csSessions;
    std::atomic<BOOL> m_bTrapOpen;
    std::atomic<BOOL> m_bStop;
    std::atomic<unsigned> m_nUnanswered{0};
    std::thread m_pThread;
    // Request sessions in send order (so send ticks never decrease along it): expiry stops at the first
    // young one. The trap listener is kept apart, in m_pTrapSession.
    std::list<_Session*> m_sessions;
    _Session* m_pTrapSession;

    // Gathered by the callback under m_csSessions, posted by the reading thread after leaving it.
    std::unique_ptr<CSnmpResults> m_results;
    // The entry whose socket is being read, so the callback can mark it answered.
    _Session* m_pReading = nullptr;
    // Every open session's socket. A socket added while its reader waits is watched at once.
    int m_epoll = -1;
    // Under m_csSessions: a thread other than the worker reads the sockets (AttachReader), and its queue.
    bool m_bReaderAttached = false;
    ThreadQueueId m_readerQueue = 0;
    std::mutex m_deliverLock;
    // Entries by socket, to find an event's entry in constant time.
    std::vector<_Session*> m_bySocket;
    // The descriptor set for the library's read, holding one socket at a time.
    netsnmp_large_fd_set m_readSet;
    std::uint32_t m_nNextSerial = 0;
    // Holds the eventfd written by Stop, by the first send after an idle lifetime and by a freed batch
    // while the worker waits for its receiver; made by the first Start.
    std::shared_ptr<CSnmpResults::Backlog> m_backlog;
    // Under m_csSessions: a request was sent since the worker last began to wait, and the worker waits
    // without end (the engine was idle), so the next send must wake it.
    bool m_bSentSinceWait = false;
    bool m_bWaitingIdle = false;
};

extern std::atomic<HWND> g_hSnmpNotifyWnd;
