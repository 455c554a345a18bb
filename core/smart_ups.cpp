// The polling engine: thread and hidden target, timer pass, device list, and the dispatch of replies,
// traps and discovery answers into the device records.
#include "core/smart_ups.h"

#include <cstdio>
#include <system_error>

#include "core/all_node_list.h"
#include "core/config_header.h"
#include "core/poll_schedule.h"
#include "core/reply_mapping.h"
#include "core/request_lists.h"
#include "core/tree_node.h"
#include "core/yumo_snmp.h"
#include "platform/text.h"
#include "platform/tick.h"

// Polls the listed devices and turns incoming SNMP results into record updates and notifications
// for the view window. Start creates a thread with a message target; its timer walks the device
// list and sends the requests that are due, and results arrive at the same target as messages,
// where the tag of a reply's first binding picks the handler. The record is found by IP address,
// and the view is told a code and a node id. Message handling takes the message lock first and the
// list lock inside it. The static callbacks reach the engine through this pointer.
CSmartUPS* g_pSmartUPS = nullptr;

namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr BYTE kAsnOctetString = 0x04;

}  // namespace

void FreeUpsEvent(LPARAM lParam) { delete reinterpret_cast<CAOIDStruct*>(lParam); }

// The list lock is the one inside m_devices, so code that locks the device list directly excludes
// the timer pass too. The engine constructed last owns the global pointer.
CSmartUPS::CSmartUPS() : m_csList(m_devices.m_csList), m_csMsg(m_csOwnMsg) { g_pSmartUPS = this; }

// The caller's lock must outlive the engine, which keeps a reference to it.
CSmartUPS::CSmartUPS(CCriticalSection& csMsg) : m_csList(m_devices.m_csList), m_csMsg(csMsg) {
    g_pSmartUPS = this;
}

CSmartUPS::~CSmartUPS() {
    // The thread is joined first because its timer pass walks the list that Clear empties and uses
    // members that are destroyed next.
    StopWindowThread();
    Clear();
    if (g_pSmartUPS == this) g_pSmartUPS = nullptr;
}

void CSmartUPS::Start(HWND hView, CYumoSnmp* pSnmp) {
    if (m_pThread.joinable()) return;  // once: the running thread reads both
    m_pSnmp = pSnmp;
    m_hViewWnd = hView;
    try {
        m_pThread = std::thread(&CSmartUPS::WindowThreadProc, this);
    } catch (const std::system_error&) {
        return;
    }
    // Blocks until the new thread has tried to create its target; m_hWnd is null when that failed,
    // and then no notify window is set. The return above must skip this wait, since without a
    // thread nothing would set the event.
    m_hReady.Wait();
    if (m_hWnd && m_pSnmp) m_pSnmp->SetNotifyWnd(m_hWnd);
}

// Must not be called on the polling thread or while holding the list or message lock: the thread
// may need either to finish its current work, and the join would then wait for ever. Without a
// target, WM_QUIT goes to the thread's queue instead.
void CSmartUPS::StopWindowThread() {
    if (!m_pThread.joinable()) return;
    // The target destroys itself on its own thread, which kills the timer and ends the loop.
    if (!m_hWnd || !PostMessage(m_hWnd, WM_CLOSE, 0, 0)) PostThreadMessage(m_threadQueue, WM_QUIT, 0, 0);
    m_pThread.join();
}

void CSmartUPS::WindowThreadProc(void* pEngine) {
    CSmartUPS* e = static_cast<CSmartUPS*>(pEngine);
    e->m_threadQueue = CurrentThreadQueueId();
    HWND h = CreateMessageTarget(&CSmartUPS::WndProc);
    if (!h) {
        // No box here: the GUI thread is waiting for the ready event.
        std::fprintf(stderr, "CreateWindow error.\n");
        e->m_hReady.SetEvent();
        return;
    }
    e->m_hWnd = h;
    // Replies are read here, between this thread's messages, rather than handed over by the worker.
    if (e->m_pSnmp) e->m_pSnmp->AttachReader();
    e->m_hReady.SetEvent();
    RunMessageLoop();
    if (e->m_pSnmp) e->m_pSnmp->DetachReader();
}

LRESULT CSmartUPS::WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    CSmartUPS* e = g_pSmartUPS;
    return e ? e->OnMessage(hWnd, nMsg, wParam, lParam) : 0;
}

LRESULT CSmartUPS::OnMessage(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    if (nMsg == WM_SNMP_RESULTS) {
        // Each result as if it had come alone, the lock taken for each, so the GUI thread never waits
        // for a whole batch.
        CSnmpResults::Take(lParam, [&](WPARAM code, COIDMib* list) {
            OnMessage(hWnd, WM_SNMP_RESULT, code, reinterpret_cast<LPARAM>(list));
        });
        return 0;
    }
    // Taken after the batch branch, which calls back into this method per result. The lock has to
    // be re-entrant: DestroyWindow below delivers WM_DESTROY to this method on the same thread
    // while it is held.
    CSingleLock lock(m_csMsg);
    switch (nMsg) {
        case WM_CREATE:
            m_nTimerId = SetTimer(hWnd, kTimerId, kTimerMs, &CSmartUPS::TimerProc);
            return 0;
        case WM_CLOSE:
            DestroyWindow(hWnd);
            return 0;
        case WM_DESTROY:
            KillTimer(hWnd, m_nTimerId);
            PostQuitMessage(0);
            return 0;
        case WM_SNMP_RESULT:
            if (wParam == SNMPRES_REPLY && lParam)
                OnReply(reinterpret_cast<COIDMib*>(lParam));
            else if (wParam == SNMPRES_TRAP && lParam)
                OnTrap(reinterpret_cast<COIDMib*>(lParam));
            return 0;
        default:
            return 0;
    }
}

void CSmartUPS::TimerProc(HWND, UINT, UINT_PTR, DWORD) {
    CSmartUPS* e = g_pSmartUPS;
    if (!e) return;
    // The whole walk, sends included, under the list lock: no device is polled while it is removed.
    CSingleLock lock(e->m_csList);
    for (_CSmartUPSINF* r : e->m_devices.m_devices) {
        // The same value goes into the due test and m_dwLastPoll, so the time spent sending does
        // not shift the interval.
        const DWORD now = GetTickCount();
        if (!ScheduleTick(*r, now)) continue;
        e->PollDevice(r);
        r->m_Query.m_dwLastPoll = now;
    }
}

BOOL CSmartUPS::PollDevice(_CSmartUPSINF* pInfo) {
    int tags[kMaxRequestsPerPoll];
    const int n = ChooseRequests(*pInfo, tags);
    for (int i = 0; i < n; ++i) {
        // A request that cannot be sent still counts as made: the schedule asks again.
        if (m_pSnmp && m_pSnmp->SendRequest(RequestList(tags[i]), &pInfo->m_Query)) ++m_nRequestsSent;
    }
    return TRUE;
}

COIDMib* CSmartUPS::RequestList(int nTag) {
    std::unique_ptr<COIDMib>& list = m_requestLists[nTag];
    if (!list) {
        // An unknown tag keeps an empty list, which is never sent.
        list = std::make_unique<COIDMib>();
        BuildRequestList(nTag, *list);
    }
    return list.get();
}

void CSmartUPS::SetCurrentGroup(CTreeNode* pRoot, CTreeNode* pGroup) {
    // AddDevice reads both on the polling thread under the list lock.
    CSingleLock lock(m_csList);
    m_pRootNode = pRoot;
    m_pCurrentGroup = pGroup;
}

void CSmartUPS::SetNodeList(CCAllNodeList* pList) {
    CSingleLock lock(m_csList);
    m_pNodeList = pList;
    // Rebuilt from scratch in list order. A null list leaves the engine without devices, and
    // AddDevice then refuses new ones.
    m_devices.Clear();
    if (!pList) return;
    pList->m_pDeviceList = &m_devices;
    for (CTreeNode* node : *pList)
        if (node->IsDevice()) m_devices.Add(node->m_pInfo);
}

void CSmartUPS::Clear() {
    CSingleLock lock(m_csList);
    m_devices.Clear();
}

_CSmartUPSINF* CSmartUPS::FindByIP(DWORD dwIP) {
    CSingleLock lock(m_csList);
    return m_devices.Find(dwIP);
}

CTreeNode* CSmartUPS::FindNodeByIP(DWORD dwIP) {
    CSingleLock lock(m_csList);
    if (!m_pNodeList) return nullptr;
    for (CTreeNode* node : *m_pNodeList)
        if (node->IsDevice() && node->m_pInfo->m_Query.m_dwIP == dwIP) return node;
    return nullptr;
}

void CSmartUPS::RemoveDevice(DWORD dwIP) {
    CSingleLock lock(m_csList);
    // The record leaves the polling list before DeleteNodes frees it, so that no later timer pass
    // meets a freed record.
    m_devices.RemoveFirst(dwIP);
    if (!m_pNodeList) return;
    for (CTreeNode* node : *m_pNodeList) {
        if (!node->IsDevice() || node->m_pInfo->m_Query.m_dwIP != dwIP) continue;
        if (m_pCurrentGroup) {
            CTreeNode* removed = nullptr;
            size_t pos = 0;
            m_pCurrentGroup->RemoveChild(node->m_dwId, &removed, &pos);
        }
        // Leaves the all-node list and every child list, and is freed with its record.
        m_pNodeList->DeleteNodes({node});
        // DeleteNodes has changed the list being iterated, so the loop must not go on; one call
        // removes one node.
        return;
    }
}

int CSmartUPS::Discover(CSnmpQuery* pQuery) {
    if (!m_pSnmp) return 0;
    m_pSnmp->DiscoverFamily935(pQuery);
    return m_pSnmp->DiscoverFamily13409(pQuery);
}

CTreeNode* CSmartUPS::AddDevice(DWORD dwIP, BOOL* pbNew, int nFamily) {
    *pbNew = TRUE;
    // Search and insertion share one hold of the lock, so two callers cannot both add the same
    // address. A known address returns its existing node with *pbNew FALSE and its settings
    // untouched.
    CSingleLock lock(m_csList);
    if (!m_pNodeList) {
        *pbNew = FALSE;
        return nullptr;
    }
    for (CTreeNode* node : *m_pNodeList) {
        if (node->m_pInfo && node->m_pInfo->m_Query.m_dwIP == dwIP) {
            *pbNew = FALSE;
            return node;
        }
    }
    // Before any group is shown there is no current group: the device goes to the root then.
    CTreeNode* group = m_pCurrentGroup ? m_pCurrentGroup : m_pRootNode;

    _CSmartUPSINF* r = new _CSmartUPSINF;
    r->m_nFamily = nFamily;
    r->m_bUpsLost = FALSE;
    r->m_Query.m_dwIP = dwIP;
    r->m_EmailSender.m_dwIP = dwIP;
    r->m_SmsSender.m_dwIP = dwIP;
    r->m_Query.m_strAddress = text::InetNtoa(dwIP);

    CTreeNode* node = new CTreeNode(r);
    node->m_dwId = m_pNodeList->GetNextId();
    m_pNodeList->AddTail(node);
    r->m_BasicInfo.m_dwNodeId = node->m_dwId;
    // Listed once its node id is set, which the list indexes.
    m_devices.Add(r);
    r->m_BasicInfo.m_pParentNode = group;

    const DWORD interval = m_pHeader ? m_pHeader->m_dwInterval : CSnmpQuery::kDefaultInterval;
    r->m_Query.m_dwInterval = interval;
    r->m_Query.m_wDisplayMode = m_pHeader ? m_pHeader->m_wDisplayMode : 0;
    r->m_Query.m_nPhase = CSnmpQuery::StartPhase(interval);
    node->UpdateIcon(TRUE);
    if (group) group->AddChild(node);
    return node;
}

_CSmartUPSINF* CSmartUPS::ParseStatus(COIDMib* pReply) {
    if (!pReply || pReply->IsEmpty()) return nullptr;
    // The first binding stands for the whole reply: its address finds the record and its tag
    // chooses the mapping. An address not in the list, such as that of a device just removed,
    // gives nullptr and the reply is dropped.
    const CAOIDStruct& head = *pReply->GetHead();
    _CSmartUPSINF* r = FindByIP(head.m_dwIP);
    if (!r) return nullptr;

    switch (head.m_nTag) {
        case SNMPTAG_IDENTIFY: {
            oid value[OIDSTRUCT_MAX_SUBIDS];
            const size_t n = head.GetOidValue(value, OIDSTRUCT_MAX_SUBIDS);
            const size_t len = n < static_cast<size_t>(OIDSTRUCT_MAX_SUBIDS) ? n : OIDSTRUCT_MAX_SUBIDS;
            // The two prefixes differ in the seventh sub-identifier, so at most one test succeeds.
            // An agent under neither keeps its state and family.
            if (IsUnderEnterprise(value, len, g_oidEnterprise935)) {
                r->m_Status.SetState(UIS_ENT935);
                r->m_nFamily = 0;
            }
            if (IsUnderEnterprise(value, len, g_oidEnterprise13409)) {
                r->m_Status.SetState(UIS_ENT13409);
                r->m_nFamily = 1;
            }
            break;
        }
        case SNMPTAG_PHASES:
            // Any other count, such as 1, leaves the state as it was and does not clear the flag.
            // Family 0 is set either way, as the phase count is an object of enterprise 935.
            if (head.GetInteger() == 3) {
                r->m_Status.SetState(UIS_THREE_PHASE);
                r->m_BasicInfo.m_bThreePhase = TRUE;
            }
            r->m_nFamily = 0;
            break;
        case SNMPTAG_STATUS:
        case SNMPTAG_STATUS_3PHASE:
        case SNMPTAG_STATUS_REDUCED:
        case SNMPTAG_STATUS_13409:
        case SNMPTAG_READINGS_13409:
            // These five tags all have an entry in the map table; a tag added to these cases needs
            // one too, because the lookup result is dereferenced directly.
            StoreReply(*FindReplyMap(head.m_nTag), *pReply, *r);
            break;
        default:
            break;
    }
    return r;
}

void CSmartUPS::ParseDiscovery(COIDMib* pReply, _CSmartUPSINF* pInfo) {
    // Chooses by family and not by the tag of the reply, so OnDiscoveryReply has to set m_nFamily
    // first.
    const ReplyMap* map = FindReplyMap(pInfo->m_nFamily == 0 ? SNMPTAG_DISCOVER_935 : SNMPTAG_DISCOVER_13409);
    StoreReply(*map, *pReply, *pInfo);
}

CTreeNode* CSmartUPS::OnDiscoveryReply(COIDMib* pReply, BOOL* pbNew, int nFamily) {
    *pbNew = FALSE;
    if (!pReply || pReply->IsEmpty()) return nullptr;
    CTreeNode* node = AddDevice(pReply->GetHead()->m_dwIP, pbNew, nFamily);
    if (!node) return nullptr;
    // AddDevice sets the family of a new record; this line covers a known device that now answers
    // the other family's discovery.
    node->m_pInfo->m_nFamily = nFamily;
    ParseDiscovery(pReply, node->m_pInfo);
    return node;
}

void CSmartUPS::OnReply(COIDMib* pReply) {
    ++m_nRepliesHandled;
    if (pReply->IsEmpty()) return;
    BOOL bNew = FALSE;
    switch (pReply->GetHead()->m_nTag) {
        case SNMPTAG_STATUS:
        case SNMPTAG_STATUS_3PHASE:
        case SNMPTAG_STATUS_REDUCED:
            if (_CSmartUPSINF* r = ParseStatus(pReply)) Notify(UPSN_DATA_935, r->m_BasicInfo.m_dwNodeId);
            break;
        case SNMPTAG_STATUS_13409:
            if (_CSmartUPSINF* r = ParseStatus(pReply)) Notify(UPSN_DATA_13409, r->m_BasicInfo.m_dwNodeId);
            break;
        // Stored without telling the view, which hears of the device when a status or discovery
        // reply is handled.
        case SNMPTAG_IDENTIFY:
        case SNMPTAG_PHASES:
        case SNMPTAG_READINGS_13409:
            ParseStatus(pReply);
            break;
        case SNMPTAG_DISCOVER_935:
            if (CTreeNode* node = OnDiscoveryReply(pReply, &bNew, 0)) {
                if (bNew)
                    Notify(UPSN_NEW_935, node->m_dwId);
                else
                    Notify(UPSN_DATA_935, node->m_dwId);
            }
            break;
        case SNMPTAG_DISCOVER_13409:
            if (CTreeNode* node = OnDiscoveryReply(pReply, &bNew, 1)) {
                if (bNew)
                    Notify(UPSN_NEW_13409, node->m_dwId);
                else
                    Notify(UPSN_DATA_13409, node->m_dwId);
            }
            break;
        default:
            break;
    }
}

void CSmartUPS::OnTrap(COIDMib* pTrap) {
    // A null target would make the post a message of this thread's own queue.
    if (!m_hViewWnd) return;
    // One event per trap, made from its first octet string; a trap without one posts nothing.
    for (const CAOIDStruct* o : *pTrap) {
        if (o->m_byType != kAsnOctetString) continue;
        // The receiver deletes it; a post that cannot be delivered frees it through FreeUpsEvent.
        CAOIDStruct* event = new CAOIDStruct(*o);
        PostMessage(m_hViewWnd, WM_UPS_NOTIFY, UPSN_EVENT, reinterpret_cast<LPARAM>(event), &FreeUpsEvent);
        return;
    }
}

// Sends the node id instead of a pointer, so a message handled after the device was removed does
// not carry the address of a freed node.
void CSmartUPS::Notify(WPARAM nCode, DWORD dwNodeId) {
    if (m_hViewWnd) PostMessage(m_hViewWnd, WM_UPS_NOTIFY, nCode, static_cast<LPARAM>(dwNodeId));
}
