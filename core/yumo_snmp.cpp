// The SNMP engine on Net-SNMP. Every library call is made under m_csSessions (the library is not
// re-entrant); the worker waits in select without it and sends results only after leaving it.
#include "core/yumo_snmp.h"

#include <net-snmp/library/large_fd_set.h>
#include <fcntl.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>

#include "core/request_lists.h"
#include "core/snmp_library.h"
#include "core/snmp_query.h"
#include "platform/tick.h"

CYumoSnmp* g_pSnmp = nullptr;
std::atomic<HWND> g_hSnmpNotifyWnd{nullptr};

CYumoSnmp::CYumoSnmp() : m_bTrapOpen(FALSE), m_bStop(TRUE), m_pTrapSession(nullptr), m_wakePipe{-1, -1} {
    g_pSnmp = this;
    Enable(TRUE);
    InitStaticOids();
}

CYumoSnmp::~CYumoSnmp() {
    Enable(FALSE);
    if (m_wakePipe[0] >= 0) close(m_wakePipe[0]);
    if (m_wakePipe[1] >= 0) close(m_wakePipe[1]);
    if (g_pSnmp == this) g_pSnmp = nullptr;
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
    if (m_wakePipe[0] < 0 && pipe2(m_wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) m_wakePipe[0] = m_wakePipe[1] = -1;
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
    while (!m_sessions.empty()) {
        _Session* p = m_sessions.back();
        snmp_close(p->m_pSession);
        RemoveEntry(p);
    }
    m_results.clear();
    m_answered.clear();
    return nFlag;
}

void CYumoSnmp::InitStaticOids() {
    CSingleLock lock(m_csSessions);
    InitGlobalBindings();
}

void CYumoSnmp::SetNotifyWnd(HWND hWnd) { g_hSnmpNotifyWnd = hWnd; }

void CYumoSnmp::Wake() {
    if (m_wakePipe[1] < 0) return;
    const char c = 0;
    [[maybe_unused]] ssize_t n = write(m_wakePipe[1], &c, 1);
}

void CYumoSnmp::WakeForNewSession() {
    if (m_bWaitSetBuilt.exchange(false)) Wake();
}

void CYumoSnmp::RemoveEntry(_Session* p) {
    if (p == m_pTrapSession) {
        m_pTrapSession = nullptr;
        m_bTrapOpen = FALSE;
    }
    m_sessions.erase(std::remove(m_sessions.begin(), m_sessions.end(), p), m_sessions.end());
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
    // The port goes into the peer name: the library ignores remote_port.
    const std::string host = pQuery->IsBroadcast() ? std::string("255.255.255.255") : pQuery->m_strAddress;
    std::string peer = host + ":" + std::to_string(pQuery->m_wPort);
    s.peername = peer.data();
    if (pQuery->IsBroadcast()) s.flags |= SNMP_FLAGS_UDP_BROADCAST;
    s.callback = &CYumoSnmp::SessionCallback;
    s.callback_magic = this;

    netsnmp_session* ss = snmp_open(&s);
    if (!ss) return 0;
    netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_GET);
    for (const CAOIDStruct* b : *pOids)
        snmp_add_null_var(pdu, b->m_oid, static_cast<size_t>(std::clamp(b->m_nOidLen, 0, OIDSTRUCT_MAX_SUBIDS)));
    pdu->reqid = pOids->GetTail()->m_nTag;
    const int reqid = pdu->reqid;
    if (!snmp_send(ss, pdu)) {
        snmp_free_pdu(pdu);
        snmp_close(ss);
        return 0;
    }
    // 0 marks the listener, so a request sent at tick 0 takes tick 1.
    const DWORD tick = GetTickCount();
    m_sessions.push_back(new _Session{ss, tick ? tick : 1, pQuery->IsBroadcast(), FALSE});
    WakeForNewSession();
    return reqid;
}

int CYumoSnmp::DiscoverFamily935(CSnmpQuery* pQuery) {
    if (!pQuery) return 0;
    COIDMib list;
    BuildRequestList(SNMPTAG_DISCOVER_935, list);
    pQuery->SetBroadcast();
    return SendRequest(&list, pQuery);
}

int CYumoSnmp::DiscoverFamily13409(CSnmpQuery* pQuery) {
    if (!pQuery) return 0;
    COIDMib list;
    BuildRequestList(SNMPTAG_DISCOVER_13409, list);
    pQuery->SetBroadcast();
    return SendRequest(&list, pQuery);
}

BOOL CYumoSnmp::OpenTrapSession(CSnmpQuery* pQuery, BOOL bV2c) {
    if (!pQuery || m_bStop) return FALSE;
    if (m_pTrapSession) {
        CloseSession(m_pTrapSession);
        WaitForSelectPass();
    }
    if (pQuery->m_dwTrapPort > 65535) return FALSE;
    CSingleLock lock(m_csSessions);
    if (m_bStop) return FALSE;

    netsnmp_session s;
    snmp_sess_init(&s);
    s.version = bV2c ? SNMP_VERSION_2c : SNMP_VERSION_1;
    s.callback = &CYumoSnmp::SessionCallback;
    s.callback_magic = this;
    // session.local_port binds nothing in this library version: the listener needs a server transport.
    const std::string endpoint = "udp:0.0.0.0:" + std::to_string(pQuery->m_dwTrapPort);
    netsnmp_transport* t = netsnmp_transport_open_server("snmptrap", endpoint.c_str());
    if (!t) return FALSE;
    netsnmp_session* ss = snmp_add(&s, t, nullptr, nullptr);
    if (!ss) return FALSE;
    m_pTrapSession = new _Session{ss, 0, FALSE, FALSE};
    m_sessions.push_back(m_pTrapSession);
    m_bTrapOpen = TRUE;
    WakeForNewSession();
    return TRUE;
}

void CYumoSnmp::CloseSession(_Session* p) {
    if (!p) return;
    CSingleLock lock(m_csSessions);
    if (std::find(m_sessions.begin(), m_sessions.end(), p) == m_sessions.end()) return;
    snmp_close(p->m_pSession);
    RemoveEntry(p);
}

void CYumoSnmp::WaitForSelectPass() {
    if (!m_pThread.joinable() || std::this_thread::get_id() == m_pThread.get_id()) return;
    std::unique_lock<std::mutex> lock(m_passMutex);
    const unsigned start = m_nSelectPasses;
    Wake();
    m_passCv.wait_for(lock, std::chrono::milliseconds(4 * SNMP_WORKER_WAIT_MS),
                      [&] { return m_nSelectPasses != start; });
}

size_t CYumoSnmp::GetSessionCount() {
    CSingleLock lock(m_csSessions);
    return m_sessions.size();
}

namespace {

DWORD SenderAddress(const netsnmp_pdu* pdu) {
    if (!pdu->transport_data || pdu->transport_data_length < static_cast<int>(sizeof(netsnmp_indexed_addr_pair)))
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
    if (code == SNMPRES_REPLY) engine->m_answered.push_back(ss);
    if (pdu->errstat != 0) return 0;

    auto list = std::make_unique<COIDMib>();
    const DWORD sender = SenderAddress(pdu);
    // An SNMPv1 trap has no request id.
    const int tag = pdu->command == SNMP_MSG_TRAP ? 0 : static_cast<int>(pdu->reqid);
    CAOIDStruct b;
    for (const netsnmp_variable_list* v = pdu->variables; v; v = v->next_variable) {
        if (code == SNMPRES_REPLY &&
            snmp_oid_compare(v->name, v->name_length, g_oidDiscover935.m_oid,
                             static_cast<size_t>(g_oidDiscover935.m_nOidLen)) == 0) {
            const bool isOid = v->type == ASN_OBJECT_ID && v->val.objid;
            if (!isOid || !IsEnterpriseSysObjectID(v->val.objid, v->val_len / sizeof(oid))) return 0;
        }
        b = CAOIDStruct();
        b.m_nTag = tag;
        b.SetName(v->name, v->name_length);
        b.m_dwIP = sender;
        b.SetValue(*v);
        list->AddCopy(b);
    }
    engine->m_results.emplace_back(code, std::move(list));
    return 0;
}

DWORD CYumoSnmp::WorkerThreadProc(void* pEngine) {
    static_cast<CYumoSnmp*>(pEngine)->WorkerLoop();
    return 0;
}

void CYumoSnmp::WorkerLoop() {
    netsnmp_large_fd_set fds;
    netsnmp_large_fd_set_init(&fds, FD_SETSIZE);
    char drain[64];
    while (!m_bStop) {
        NETSNMP_LARGE_FD_ZERO(&fds);
        int numfds = 0;
        struct timeval tv = {0, 0};
        int block = 0;
        {
            CSingleLock lock(m_csSessions);
            snmp_select_info2(&numfds, &fds, &tv, &block);
            m_bWaitSetBuilt = true;
        }
        if (m_wakePipe[0] >= 0) {
            netsnmp_large_fd_setfd(m_wakePipe[0], &fds);
            numfds = std::max(numfds, m_wakePipe[0] + 1);
        }
        struct timeval wait = {0, SNMP_WORKER_WAIT_MS * 1000};
        int n = netsnmp_large_fd_set_select(numfds, &fds, nullptr, nullptr, &wait);
        m_bWaitSetBuilt = false;
        {
            std::lock_guard<std::mutex> lock(m_passMutex);
            ++m_nSelectPasses;
        }
        m_passCv.notify_all();
        if (n > 0 && m_wakePipe[0] >= 0 && netsnmp_large_fd_is_set(m_wakePipe[0], &fds)) {
            while (read(m_wakePipe[0], drain, sizeof(drain)) > 0) {
            }
            netsnmp_large_fd_clr(m_wakePipe[0], &fds);
            --n;
        }
        if (n > 0) {
            CSingleLock lock(m_csSessions);
            snmp_read2(&fds);
            CloseAnsweredSessions();
        } else if (n < 0 && errno != EINTR && errno != EBADF) {
            // Not a descriptor closed under the wait (the next pass rebuilds the set): do not spin.
            usleep(SNMP_WORKER_WAIT_MS * 1000);
        }
        ExpireSessions();
        DeliverResults();
    }
    netsnmp_large_fd_set_cleanup(&fds);
}

void CYumoSnmp::CloseAnsweredSessions() {
    for (netsnmp_session* ss : m_answered) {
        for (_Session* p : m_sessions) {
            if (p->m_pSession == ss && p->m_dwSendTick != 0 && !p->m_bBroadcast) {
                snmp_close(p->m_pSession);
                RemoveEntry(p);
                break;
            }
        }
    }
    m_answered.clear();
}

void CYumoSnmp::ExpireSessions() {
    CSingleLock lock(m_csSessions);
    const DWORD now = GetTickCount();
    for (size_t i = 0; i < m_sessions.size();) {
        _Session* p = m_sessions[i];
        if (p->m_dwSendTick != 0 && now - p->m_dwSendTick > SNMP_REQUEST_LIFETIME_MS) {
            snmp_close(p->m_pSession);
            RemoveEntry(p);
        } else {
            ++i;
        }
    }
}

void CYumoSnmp::DeliverResults() {
    std::vector<std::pair<WPARAM, std::unique_ptr<COIDMib>>> results;
    {
        CSingleLock lock(m_csSessions);
        results.swap(m_results);
    }
    for (auto& r : results) {
        const HWND hWnd = g_hSnmpNotifyWnd;
        if (hWnd) SendMessage(hWnd, WM_SNMP_RESULT, r.first, reinterpret_cast<LPARAM>(r.second.get()));
    }
}
