// The SNMP engine on Net-SNMP. Every library call is made under m_csSessions (the library is not
// re-entrant); the reading thread waits for the sockets without it and posts results only after leaving it.
#include "core/yumo_snmp.h"

#include <net-snmp/library/large_fd_set.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "core/request_lists.h"
#include "core/snmp_library.h"
#include "core/snmp_query.h"
#include "platform/text.h"
#include "platform/tick.h"

std::atomic<HWND> g_hSnmpNotifyWnd{nullptr};

namespace {

// Sockets read per pass: bounds one batch and how long one pass holds the session lock against senders.
constexpr int kMaxEventsPerPass = 32;

// An event's data: the entry's serial in the high half, its socket in the low.
std::uint64_t EventKey(std::uint32_t serial, int fd) {
    return static_cast<std::uint64_t>(serial) << 32 | static_cast<std::uint32_t>(fd);
}

}  // namespace

CYumoSnmp::CYumoSnmp() : m_bTrapOpen(FALSE), m_bStop(TRUE), m_pTrapSession(nullptr) {
    netsnmp_large_fd_set_init(&m_readSet, FD_SETSIZE);
    Enable(TRUE);
    InitStaticOids();
}

CYumoSnmp::~CYumoSnmp() {
    Enable(FALSE);
    if (m_epoll >= 0) close(m_epoll);
    netsnmp_large_fd_set_cleanup(&m_readSet);
}

BOOL CYumoSnmp::Enable(BOOL b) {
    if (b)
        Start();
    else
        Stop(1);
    return b;
}

BOOL CYumoSnmp::Start() {
    if (m_pThread.joinable()) return TRUE;
    StartSnmpLibrary("Ravelund");
    if (!m_backlog) m_backlog = std::make_shared<CSnmpResults::Backlog>();
    if (m_epoll < 0) m_epoll = epoll_create1(EPOLL_CLOEXEC);
    m_bStop = FALSE;
    m_pThread = std::thread(&CYumoSnmp::WorkerThreadProc, this);
    return TRUE;
}

int CYumoSnmp::Stop(int nFlag) {
    if (!m_pThread.joinable()) return nFlag;
    m_bStop = nFlag;
    // A flag of 0 would leave the worker running and this wait endless.
    if (!m_bStop) m_bStop = TRUE;
    Wake();
    m_pThread.join();
    CSingleLock lock(m_csSessions);
    while (!m_sessions.empty()) CloseEntry(m_sessions.back());
    if (m_pTrapSession) CloseEntry(m_pTrapSession);
    m_results.reset();
    return nFlag;
}

void CYumoSnmp::InitStaticOids() {
    CSingleLock lock(m_csSessions);
    InitGlobalBindings();
}

void CYumoSnmp::SetNotifyWnd(HWND hWnd) { g_hSnmpNotifyWnd = hWnd; }

void CYumoSnmp::Wake() {
    if (m_backlog) m_backlog->Wake();
}

void CYumoSnmp::AttachReader() {
    if (m_epoll < 0) return;
    {
        CSingleLock lock(m_csSessions);
        if (m_bReaderAttached) return;
        // From here the worker drops the events it was given: the reader gets them again.
        m_bReaderAttached = true;
        m_readerQueue = CurrentThreadQueueId();
    }
    if (!SetQueueWaitDescriptor(m_epoll, [this] { ReadOnReader(); })) {
        CSingleLock lock(m_csSessions);
        m_bReaderAttached = false;
        return;
    }
    // The worker leaves its wait on the sockets.
    Wake();
}

void CYumoSnmp::DetachReader() {
    {
        CSingleLock lock(m_csSessions);
        if (!m_bReaderAttached || m_readerQueue != CurrentThreadQueueId()) return;
    }
    // Ended before the worker takes over, so no socket has two readers at once.
    SetQueueWaitDescriptor(-1, nullptr);
    {
        CSingleLock lock(m_csSessions);
        m_bReaderAttached = false;
    }
    Wake();
}

void CYumoSnmp::ReadOnReader() {
    epoll_event events[kMaxEventsPerPass];
    const int n = epoll_wait(m_epoll, events, kMaxEventsPerPass, 0);
    ReadReady(events, n > 0 ? n : 0, true);
    DeliverResults();
}

CYumoSnmp::_Session* CYumoSnmp::AddEntry(void* pHandle, DWORD dwSendTick, BOOL bBroadcast) {
    const netsnmp_transport* t = snmp_sess_transport(pHandle);
    const int fd = t ? t->sock : -1;
    if (fd < 0 || m_epoll < 0) return nullptr;
    if (++m_nNextSerial == 0) ++m_nNextSerial;
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = EventKey(m_nNextSerial, fd);
    if (epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &ev) != 0) return nullptr;
    auto* p = new _Session;
    p->m_pSession = snmp_sess_session(pHandle);
    p->m_dwSendTick = dwSendTick;
    p->m_bBroadcast = bBroadcast;
    p->m_bAnswered = FALSE;
    p->m_pHandle = pHandle;
    p->m_nSocket = fd;
    p->m_nSerial = m_nNextSerial;
    if (static_cast<size_t>(fd) >= m_bySocket.size()) m_bySocket.resize(static_cast<size_t>(fd) + 1, nullptr);
    m_bySocket[static_cast<size_t>(fd)] = p;
    if (dwSendTick != 0) p->m_pos = m_sessions.insert(m_sessions.end(), p);
    return p;
}

void CYumoSnmp::CloseEntry(_Session* p) {
    // Closing the socket takes it out of the wait set (the library holds no other descriptor of it), so
    // a session is registered once, when it opens.
    if (m_bySocket[static_cast<size_t>(p->m_nSocket)] == p)
        m_bySocket[static_cast<size_t>(p->m_nSocket)] = nullptr;
    if (p == m_pTrapSession) {
        m_pTrapSession = nullptr;
        m_bTrapOpen = FALSE;
    } else {
        m_sessions.erase(p->m_pos);
    }
    if (m_pReading == p) m_pReading = nullptr;
    snmp_sess_close(p->m_pHandle);
    delete p;
}

int CYumoSnmp::SendRequest(COIDMib* pOids, CSnmpQuery* pQuery) {
    if (!pOids || !pQuery || m_bStop) return 0;
    CSingleLock lock(m_csSessions);
    // Stop may have closed every session while this call waited for the lock.
    if (m_bStop) return 0;
    // A text the library cannot read would go out as a name of zeros.
    if (!pOids->ParseAll() || pOids->IsEmpty()) return 0;

    netsnmp_session s;
    snmp_sess_init(&s);
    s.version = SNMP_VERSION_1;
    CString community = pQuery->m_strCommunity;
    s.community = reinterpret_cast<u_char*>(community.data());
    s.community_len = community.size();
    // The peer name is always made here from the numeric address: the library reads a prefix of the
    // stored text ("tcp:", "unix:", ...) as another transport, and a name as a host to look up, either of
    // which would block the polling thread under its locks. The port goes into the name, as the library
    // ignores remote_port. A device with no usable address is not asked.
    std::string host = "255.255.255.255";
    if (!pQuery->IsBroadcast()) {
        if (pQuery->m_dwIP == 0 || pQuery->m_dwIP == 0xFFFFFFFFu) return 0;
        host = text::InetNtoa(pQuery->m_dwIP);
    }
    std::string peer = "udp:" + host + ":" + std::to_string(pQuery->m_wPort);
    s.peername = peer.data();
    if (pQuery->IsBroadcast()) s.flags |= SNMP_FLAGS_UDP_BROADCAST;
    s.callback = &CYumoSnmp::SessionCallback;
    s.callback_magic = this;

    void* handle = snmp_sess_open(&s);
    if (!handle) return 0;
    // Watched before the GET leaves, so no answer can come before its socket is.
    _Session* entry = AddEntry(handle, 1, pQuery->IsBroadcast());
    if (!entry) {
        snmp_sess_close(handle);
        return 0;
    }
    netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_GET);
    oid name[OIDSTRUCT_MAX_SUBIDS];
    for (const CAOIDStruct* b : *pOids) snmp_add_null_var(pdu, name, b->GetName(name, OIDSTRUCT_MAX_SUBIDS));
    pdu->reqid = pOids->GetTail()->m_nTag;
    const int reqid = pdu->reqid;
    if (!snmp_sess_send(handle, pdu)) {
        snmp_free_pdu(pdu);
        CloseEntry(entry);
        return 0;
    }
    // A GET stays in the session's request list until the session closes, there only to match the reply
    // by its request id and to be retransmitted, which this engine never lets the library do. Its
    // variables (over 1 KB each in the library's layout, so about 26 KB for a status list) are not used
    // again once the packet is out; an unanswered request would otherwise hold them for 2000 ms.
    snmp_free_varbind(pdu->variables);
    pdu->variables = nullptr;
    // 0 marks the listener, so a request sent at tick 0 takes tick 1. Taken under the lock, the ticks
    // along m_sessions never decrease.
    const DWORD tick = GetTickCount();
    entry->m_dwSendTick = tick ? tick : 1;
    // While sends keep coming the worker waits at most a lifetime and needs no wake-up for them.
    m_bSentSinceWait = true;
    if (m_bWaitingIdle) {
        m_bWaitingIdle = false;
        Wake();
    }
    return reqid;
}

int CYumoSnmp::DiscoverFamily935(CSnmpQuery* pQuery) { return Discover(SNMPTAG_DISCOVER_935, pQuery); }

int CYumoSnmp::DiscoverFamily13409(CSnmpQuery* pQuery) { return Discover(SNMPTAG_DISCOVER_13409, pQuery); }

int CYumoSnmp::Discover(int nTag, CSnmpQuery* pQuery) {
    if (!pQuery) return 0;
    COIDMib list;
    BuildRequestList(nTag, list);
    pQuery->SetBroadcast();
    return SendRequest(&list, pQuery);
}

BOOL CYumoSnmp::OpenTrapSession(CSnmpQuery* pQuery, BOOL bV2c) {
    if (!pQuery || m_bStop) return FALSE;
    CSingleLock lock(m_csSessions);
    if (m_bStop) return FALSE;
    // The old listener's socket is out of the wait set and closed here, so its port can be bound again
    // at once; an event of it still in a finished wait names a closed entry and is skipped.
    if (m_pTrapSession) CloseEntry(m_pTrapSession);
    if (pQuery->m_dwTrapPort > 65535) return FALSE;

    netsnmp_session s;
    snmp_sess_init(&s);
    s.version = bV2c ? SNMP_VERSION_2c : SNMP_VERSION_1;
    s.callback = &CYumoSnmp::SessionCallback;
    s.callback_magic = this;
    // session.local_port binds nothing in this library version: the listener needs a server transport.
    const std::string endpoint = "udp:0.0.0.0:" + std::to_string(pQuery->m_dwTrapPort);
    netsnmp_transport* t = netsnmp_transport_open_server("snmptrap", endpoint.c_str());
    if (!t) return FALSE;
    void* handle = snmp_sess_add(&s, t, nullptr, nullptr);
    if (!handle) return FALSE;
    _Session* entry = AddEntry(handle, 0, FALSE);
    if (!entry) {
        snmp_sess_close(handle);
        return FALSE;
    }
    m_pTrapSession = entry;
    m_bTrapOpen = TRUE;
    return TRUE;
}

void CYumoSnmp::CloseSession(_Session* p) {
    if (!p) return;
    CSingleLock lock(m_csSessions);
    if (p != m_pTrapSession && std::find(m_sessions.begin(), m_sessions.end(), p) == m_sessions.end()) return;
    CloseEntry(p);
}

size_t CYumoSnmp::GetSessionCount() {
    CSingleLock lock(m_csSessions);
    return m_sessions.size() + (m_pTrapSession ? 1 : 0);
}

namespace {

DWORD SenderAddress(const netsnmp_pdu* pdu) {
    if (!pdu->transport_data ||
        pdu->transport_data_length < static_cast<int>(sizeof(netsnmp_indexed_addr_pair)))
        return 0;
    const auto* pair = static_cast<const netsnmp_indexed_addr_pair*>(pdu->transport_data);
    return pair->remote_addr.sa.sa_family == AF_INET ? pair->remote_addr.sin.sin_addr.s_addr : 0;
}

}  // namespace

int CYumoSnmp::SessionCallback(int op, netsnmp_session* ss, int /*reqid*/, netsnmp_pdu* pdu, void* magic) {
    auto* engine = static_cast<CYumoSnmp*>(magic);
    if (op != NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE || !pdu || !engine) return 0;
    WPARAM code;
    switch (pdu->command) {
        case SNMP_MSG_RESPONSE:
            code = SNMPRES_REPLY;
            break;
        case SNMP_MSG_TRAP:
        case SNMP_MSG_TRAP2:
            code = SNMPRES_TRAP;
            break;
        default:
            return 0;
    }
    if (code == SNMPRES_REPLY && engine->m_pReading && engine->m_pReading->m_pSession == ss)
        engine->m_pReading->m_bAnswered = TRUE;
    if (pdu->errstat != 0) return 0;
    auto list = std::make_unique<COIDMib>();
    const DWORD sender = SenderAddress(pdu);
    // An SNMPv1 trap has no request id.
    const int tag = pdu->command == SNMP_MSG_TRAP ? 0 : static_cast<int>(pdu->reqid);
    oid sysObjectId[OIDSTRUCT_MAX_SUBIDS];
    const size_t sysObjectIdLen = g_oidDiscover935.GetName(sysObjectId, OIDSTRUCT_MAX_SUBIDS);
    // Each binding is filled where the receiver reads it, not copied there from a template.
    for (const netsnmp_variable_list* v = pdu->variables; v; v = v->next_variable) {
        if (code == SNMPRES_REPLY &&
            snmp_oid_compare(v->name, v->name_length, sysObjectId, sysObjectIdLen) == 0) {
            const bool isOid = v->type == ASN_OBJECT_ID && v->val.objid;
            if (!isOid || !IsEnterpriseSysObjectID(v->val.objid, v->val_len / sizeof(oid))) return 0;
        }
        CAOIDStruct& b = *list->AddNew();
        b.m_nTag = tag;
        b.SetName(v->name, v->name_length);
        b.m_dwIP = sender;
        b.SetValue(*v);
    }
    if (!engine->m_results) engine->m_results = std::make_unique<CSnmpResults>(engine->m_backlog);
    engine->m_results->Add(code, std::move(list));
    return 0;
}

DWORD CYumoSnmp::WorkerThreadProc(void* pEngine) {
    static_cast<CYumoSnmp*>(pEngine)->WorkerLoop();
    return 0;
}

void CYumoSnmp::WorkerLoop() {
    epoll_event events[kMaxEventsPerPass];
    const int wakeFd = m_backlog->wakeFd;
    while (!m_bStop) {
        if (m_backlog->pending >= SNMP_MAX_PENDING_RESULTS) {
            WaitForReceiver();
            continue;
        }
        int wait;
        bool watchSockets;
        {
            CSingleLock lock(m_csSessions);
            wait = NextWaitMs();
            // Nothing open and nothing sent during the last wait: the engine is idle, and the worker
            // sleeps until the next send wakes it instead of waking every lifetime.
            m_bWaitingIdle = m_sessions.empty() && !m_bSentSinceWait && wakeFd >= 0;
            if (m_bWaitingIdle) wait = -1;
            m_bSentSinceWait = false;
            watchSockets = !m_bReaderAttached && m_epoll >= 0;
        }
        // Without the counter Stop could not end a wait of a whole lifetime: the worker then waits in steps.
        if (wakeFd < 0) wait = std::min(wait, SNMP_WORKER_WAIT_MS);
        pollfd fds[2] = {{wakeFd, POLLIN, 0}, {watchSockets ? m_epoll : -1, POLLIN, 0}};
        const int r = poll(fds, 2, wait);
        if (r < 0 && errno != EINTR) usleep(SNMP_WORKER_WAIT_MS * 1000);
        int n = 0;
        if (r > 0 && (fds[0].revents & POLLIN)) {
            std::uint64_t count;
            [[maybe_unused]] ssize_t got = read(wakeFd, &count, sizeof count);
        }
        if (r > 0 && (fds[1].revents & POLLIN))
            n = std::max(epoll_wait(m_epoll, events, kMaxEventsPerPass, 0), 0);
        ReadReady(events, n, false);
        DeliverResults();
    }
}

void CYumoSnmp::ReadReady(const epoll_event* pEvents, int nEvents, bool bReader) {
    CSingleLock lock(m_csSessions);
    // The sockets are blocking: only the one reader of the moment reads what its wait reported, or a
    // socket that the other has read already would block the library under the lock.
    if (bReader != m_bReaderAttached) nEvents = 0;
    // The library reads a session only when its socket is in the set it is given: one bit at a time.
    for (int i = 0; i < nEvents; ++i) {
        const std::uint32_t serial = static_cast<std::uint32_t>(pEvents[i].data.u64 >> 32);
        const size_t fd = static_cast<std::uint32_t>(pEvents[i].data.u64);
        if (fd >= m_bySocket.size()) continue;
        _Session* p = m_bySocket[fd];
        // Closed since the wait reported it (its descriptor may already belong to a new session).
        if (!p || p->m_nSerial != serial) continue;
        ReadSession(p);
        // Never inside the callback: the library still uses the session until the read returns.
        if (m_pReading && p->m_bAnswered && p->m_dwSendTick != 0 && !p->m_bBroadcast) CloseEntry(p);
        m_pReading = nullptr;
    }
    ExpireSessions();
}

void CYumoSnmp::ReadSession(_Session* p) {
    netsnmp_large_fd_setfd(p->m_nSocket, &m_readSet);
    m_pReading = p;
    snmp_sess_read2(p->m_pHandle, &m_readSet);
    netsnmp_large_fd_clr(p->m_nSocket, &m_readSet);
}

void CYumoSnmp::WaitForReceiver() {
    CSnmpResults::Backlog& b = *m_backlog;
    b.waiting = true;
    // Checked again after the flag is up: a batch freed in between either shows in the count or wakes.
    if (b.pending >= SNMP_MAX_PENDING_RESULTS && !m_bStop) {
        int wait;
        {
            CSingleLock lock(m_csSessions);
            wait = NextWaitMs();
        }
        pollfd pfd{b.wakeFd, POLLIN, 0};
        poll(&pfd, 1, wait);
        std::uint64_t count;
        [[maybe_unused]] ssize_t r = read(b.wakeFd, &count, sizeof count);
    }
    b.waiting = false;
    {
        CSingleLock lock(m_csSessions);
        ExpireSessions();
    }
    DeliverResults();
}

void CYumoSnmp::ExpireSessions() {
    const DWORD now = GetTickCount();
    while (!m_sessions.empty() && now - m_sessions.front()->m_dwSendTick > SNMP_REQUEST_LIFETIME_MS) {
        _Session* p = m_sessions.front();
        // A reply that came within the lifetime may still wait in the socket (the pass read only so
        // many sockets, or the worker waited for its receiver): it is read before the session goes.
        pollfd pfd{p->m_nSocket, POLLIN, 0};
        while (poll(&pfd, 1, 0) == 1 && (pfd.revents & POLLIN)) {
            ReadSession(p);
            m_pReading = nullptr;
            if (!p->m_bBroadcast) break;
        }
        if (!p->m_bBroadcast && !p->m_bAnswered) ++m_nUnanswered;
        CloseEntry(p);
    }
}

int CYumoSnmp::NextWaitMs() {
    // A session opened during this wait is due one lifetime after it was sent, so later than the wait
    // ends: that send needs not wake the worker.
    if (m_sessions.empty()) return static_cast<int>(SNMP_REQUEST_LIFETIME_MS);
    // Sessions are in send order: the first one is the next to expire, one tick past its lifetime.
    const DWORD age = GetTickCount() - m_sessions.front()->m_dwSendTick;
    return age > SNMP_REQUEST_LIFETIME_MS ? 0 : static_cast<int>(SNMP_REQUEST_LIFETIME_MS - age + 1);
}

void CYumoSnmp::DeliverResults() {
    // Taken and posted in one step, so the reader's and the worker's batches keep the order they were read.
    std::lock_guard<std::mutex> deliver(m_deliverLock);
    std::unique_ptr<CSnmpResults> results;
    {
        CSingleLock lock(m_csSessions);
        results.swap(m_results);
    }
    if (!results || results->empty()) return;
    const HWND hWnd = g_hSnmpNotifyWnd;
    // With no notify window the results go nowhere, as a post to a closed window does.
    if (!hWnd) return;
    CSnmpResults* batch = results.release();
    batch->MarkPosted();
    PostMessage(hWnd, WM_SNMP_RESULTS, 0, reinterpret_cast<LPARAM>(batch), &CSnmpResults::Free);
}
