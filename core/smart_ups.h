// The polling engine: the list of every device record, the polling thread with its hidden message target
// and 1000 ms timer, the schedule, and the handling of replies, traps and discovery.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <unordered_map>

#include "core/device_list.h"
#include "core/device_record.h"
#include "core/oid_struct.h"
#include "platform/message.h"
#include "platform/sync.h"
#include "platform/win_types.h"

class CTreeNode;
class CCAllNodeList;
class CYumoSnmp;
struct _UPSConfigHeader;

// Posted by the polling thread to the GUI side's notice target. A notice names its device by node id,
// never by address in memory: ids are never handed out twice, so a notice that outlives its device
// finds nothing instead of the device that was added after it.
constexpr UINT WM_UPS_NOTIFY = WM_USER + 101;
enum UpsNotifyCode : WPARAM {
    UPSN_EVENT = 4,        // lParam: a copy of the event (sender, text), a CAOIDStruct the receiver deletes
    UPSN_DATA_935 = 40,    // lParam: the node id of a known device whose record has new data
    UPSN_NEW_935 = 41,     // lParam: the node id of a device new from discovery
    UPSN_DATA_13409 = 49,  // as 40, for enterprise-13409 agents
    UPSN_NEW_13409 = 50,   // as 41, for enterprise-13409 agents
};

// The free function of a posted UPSN_EVENT, for receivers and for posts that never arrive.
void FreeUpsEvent(LPARAM lParam);

class CSmartUPS {
public:
    static constexpr const char* kWindowClass = "SNMP_UPS_WINDOW_CLASS";
    static constexpr UINT kTimerMs = 1000;

    // With a lock of its own (an engine alone), or with the device tree's message lock.
    CSmartUPS();
    explicit CSmartUPS(CCriticalSection& csMsg);
    virtual ~CSmartUPS();
    CSmartUPS(const CSmartUPS&) = delete;
    CSmartUPS& operator=(const CSmartUPS&) = delete;

    // Starts the polling thread and returns once its hidden target exists (or could not be made); then
    // SNMP results are directed to it.
    void Start(HWND hView, CYumoSnmp* pSnmp);
    // Has the hidden target destroyed on its own thread and joins the thread; nothing when not running.
    // Call without holding the message or the list lock.
    void StopWindowThread();

    CDeviceList* GetDeviceList() { return &m_devices; }
    // The message lock: held for every message of the hidden target, and by the GUI thread around every
    // change of the tree and every read of a record's texts.
    CCriticalSection* GetLock() { return &m_csMsg; }
    HWND GetWindow() const { return m_hWnd; }
    // Requests that polls have handed to the SNMP engine and it sent, since construction.
    unsigned GetRequestCount() const { return m_nRequestsSent.load(); }
    // Replies (not traps) that the polling thread has handled, since construction.
    unsigned GetReplyCount() const { return m_nRepliesHandled.load(); }

    void SetCurrentGroup(CTreeNode* pRoot, CTreeNode* pGroup);
    // Points the all-node list at this engine's device list and refills it with the record of every
    // device node of pList, in list order.
    void SetNodeList(CCAllNodeList* pList);
    void Clear();
    _CSmartUPSINF* FindByIP(DWORD dwIP);
    CTreeNode* FindNodeByIP(DWORD dwIP);
    // Removes the device with that address, a child of the current group, from the list, the tree and
    // the current group, and deletes its node and record.
    void RemoveDevice(DWORD dwIP);

    // Sends the request lists that the device's state chooses. Called under the list lock.
    BOOL PollDevice(_CSmartUPSINF* pInfo);
    // The timer pass: called by the polling thread's loop every 1000 ms, directly (not through WndProc);
    // reaches the engine through g_pSmartUPS.
    static void TimerProc(HWND hWnd, UINT nMsg, UINT_PTR nId, DWORD dwTime);
    static LRESULT WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
    static void WindowThreadProc(void* pEngine);

    // Broadcasts both discovery requests with pQuery's community and port; the second result.
    int Discover(CSnmpQuery* pQuery);
    // The node of the device with that address, anywhere in the tree; made in the current group when
    // there is none (*pbNew TRUE). Search and addition are one step under the list lock.
    CTreeNode* AddDevice(DWORD dwIP, BOOL* pbNew, int nFamily);
    // Stores a status or identification reply into its sender's record; NULL when no device has it.
    _CSmartUPSINF* ParseStatus(COIDMib* pReply);
    void ParseDiscovery(COIDMib* pReply, _CSmartUPSINF* pInfo);
    CTreeNode* OnDiscoveryReply(COIDMib* pReply, BOOL* pbNew, int nFamily);

    CTreeNode* m_pCurrentGroup = nullptr;
    CTreeNode* m_pRootNode = nullptr;
    CCAllNodeList* m_pNodeList = nullptr;
    UINT_PTR m_nTimerId = 0;
    // Declared before the reference to its lock, so that the list exists when the reference is bound.
    CDeviceList m_devices;
    CCriticalSection& m_csList;  // the device list's lock
    CCriticalSection m_csOwnMsg;
    CCriticalSection& m_csMsg;  // m_csOwnMsg, or the lock the engine was made with
    std::thread m_pThread;
    CEvent m_hReady;
    _UPSConfigHeader* m_pHeader = nullptr;
    HWND m_hViewWnd = nullptr;
    HWND m_hWnd = nullptr;
    CYumoSnmp* m_pSnmp = nullptr;

private:
    LRESULT OnMessage(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
    void OnReply(COIDMib* pReply);
    void OnTrap(COIDMib* pTrap);
    void Notify(WPARAM nCode, DWORD dwNodeId);
    // The request list of a tag, built and parsed once: every poll of every device sends one of a few.
    COIDMib* RequestList(int nTag);

    // The polling thread's queue, so that a stop can end its loop even without the target.
    std::atomic<ThreadQueueId> m_threadQueue{0};
    std::atomic<unsigned> m_nRequestsSent{0};
    std::atomic<unsigned> m_nRepliesHandled{0};
    std::unordered_map<int, std::unique_ptr<COIDMib>> m_requestLists;  // under the list lock
};

// The one engine, set by its constructor; the window and timer procedures reach it through this.
extern CSmartUPS* g_pSmartUPS;
