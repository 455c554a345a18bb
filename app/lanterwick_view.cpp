// The device list view: rows of the current group, display modes, and the monitoring that keeps rows,
// counts, map icons and the status bar up to date from the polling engine's notifications.
#include "app/lanterwick_view.h"

#include <QLayout>
#include <QTableView>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include <unordered_map>

#include "app/comm_watchdog.h"
#include "app/device_commands.h"
#include "app/dir_tree_ctrl.h"
#include "app/engine_notices.h"
#include "app/event_catalogue.h"
#include "app/fault_notice.h"
#include "app/lanterwick_doc.h"
#include "app/list_ctrl.h"
#include "app/list_drag.h"
#include "app/lost_counts.h"
#include "app/settings_command.h"
#include "app/status_text.h"
#include "core/all_node_list.h"
#include "core/config_header.h"
#include "core/device_list.h"
#include "core/device_record.h"
#include "core/device_tree.h"
#include "core/oid_struct.h"
#include "core/smart_ups.h"
#include "core/tree_guard.h"
#include "core/tree_node.h"
#include "core/yumo_snmp.h"
#include "platform/qt/qt_text.h"
#include "platform/text.h"
#include "platform/tick.h"
#include "res/app_resources.h"
#include "res/resource.h"

namespace {

// Icon resources of both image lists, by image index.
const UINT kListIcons[] = {
    IDI_LIST_UPS,        IDI_LIST_UPS_WARNING, IDI_LIST_GROUP,     IDI_LIST_UPS_BATTERY,
    IDI_LIST_UPS_BYPASS, IDI_LIST_UPS_OUTPUT,  IDI_LIST_UPS_TEST,  IDI_LIST_UPS_OFF,
    IDI_LIST_UPS_LOST,   IDI_LIST_GROUP,       IDI_LIST_UPS_SLEEP,
};

// Headers of the information report, in column order.
const UINT kInfoColumns[] = {IDS_COL_UPS_IP, IDS_COL_HOST_NAME, IDS_COL_MANAGER, IDS_COL_LOCATION,
                             IDS_COL_SETTING_PROGRESS};

// Status-bar panes the view writes.
constexpr int kPaneSelection = 1;
constexpr int kPaneCounts = 2;
constexpr int kPaneClock = 3;

// Label limits of the large-icon display (column 0 and column 1 texts).
constexpr size_t kLabelText0Bytes = 254;
constexpr size_t kLabelText1Bytes = 39;

constexpr int kFaultStatus = CLostCounts::kFaultStatus;
constexpr int kBatteryNormal = 2;

// Rows of nodes below the current group, groups and devices alike, are drawn in this colour; a row keeps
// it, so painting never looks a node up.
const QColor kRowBlue(0, 0, 255);

// A device row's image: lost, output fault or normal.
int RowImage(const _CSmartUPSINF& r) {
    if (!r.m_Status.IsConnected()) return CLanterwickView::IMG_UPS_LOST;
    if (!r.m_Status.IsOutputOk()) return CLanterwickView::IMG_UPS_OUTPUT_FAULT;
    return CLanterwickView::IMG_UPS;
}

// The current group's children by node id, for walks over every row of a large group.
class ChildIndex {
public:
    explicit ChildIndex(CTreeNode* group) : m_pGroup(group) {
        if (group)
            for (CTreeNode* c : group->m_children) m_children.emplace(c->m_dwId, c);
    }
    // A direct child first (ids are unique); else the node anywhere below the group.
    CTreeNode* Find(DWORD id) const {
        auto it = m_children.find(id);
        if (it != m_children.end()) return it->second;
        CTreeNode* p = nullptr;
        if (m_pGroup) m_pGroup->FindNode(id, &p);
        return p;
    }
    CTreeNode* FindChild(DWORD id) const {
        auto it = m_children.find(id);
        return it != m_children.end() ? it->second : nullptr;
    }

private:
    CTreeNode* m_pGroup;
    std::unordered_map<DWORD, CTreeNode*> m_children;
};

}  // namespace

CLanterwickView::CLanterwickView(CLanterwickDoc& doc, CViewFrame& frame, QWidget* parent)
    : QWidget(parent),
      m_doc(doc),
      m_pCommands(std::make_unique<CDeviceCommands>(doc, *this)),
      m_pSmartUPS(doc.GetSmartUPS()),
      m_pSnmp(doc.GetSnmp()),
      m_pHeader(doc.GetHeader()),
      m_pDeviceList(doc.GetSmartUPS()->GetDeviceList()),
      m_frame(frame) {
    setObjectName(QStringLiteral("listView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pListCtrl = new CListCtrl(this);
    m_pListCtrl->setObjectName(QStringLiteral("listCtrl"));
    layout->addWidget(m_pListCtrl);
    setFocusProxy(m_pListCtrl->ReportView());
    m_pSettings = std::make_unique<CSettingsCommand>(doc, *this);

    connect(m_pListCtrl, &CListCtrl::MouseMoved, this, &CLanterwickView::ShowSelectionStatus);
    connect(m_pListCtrl, &CListCtrl::SelectionChanged, this, &CLanterwickView::ShowSelectionStatus);
    connect(m_pListCtrl, &CListCtrl::ItemDoubleClicked, this, [this](int) { m_pCommands->OnDblClk(); });
    connect(m_pListCtrl, &CListCtrl::ContextMenuAt, this,
            [this](int, const QPoint& pos) { m_pCommands->OnRClick(pos); });
    auto* drag = new CListDrag(this, *m_pListCtrl);
    connect(drag, &CListDrag::moved, this, &CLanterwickView::ShowSelectionStatus);

    m_pClockTimer = new QTimer(this);
    m_pClockTimer->setInterval(static_cast<int>(kClockTimerMs));
    connect(m_pClockTimer, &QTimer::timeout, this, [this] { OnTimer(kClockTimer); });
}

CLanterwickView::~CLanterwickView() { OnDestroy(); }

// ---------------------------------------------------------------------------------------------------
// Start-up and shut-down

void CLanterwickView::OnInitialUpdate() {
    m_pFrame = &m_frame;
    m_dwDragNodeId = 0;
    m_bDragging = FALSE;
    CEngineNotices& notices = m_doc.Notices();
    connect(&notices, &CEngineNotices::deviceChanged, this, [this](quint32 id, int) { OnDataNotify(id); });
    connect(&notices, &CEngineNotices::deviceDiscovered, this, [this](quint32 id, int) { OnNewDevice(id); });
    connect(&notices, &CEngineNotices::agentEvent, this, &CLanterwickView::OnEvent);
    m_pSmartUPS->m_pHeader = m_pHeader;
    m_pSmartUPS->Start(notices.GetSafeHwnd(), m_pSnmp);

    if (m_pFrame) m_pTreeCtrl = m_pFrame->TreeCtrl();
    m_pListCtrl->SetGridLines(true);
    m_pListCtrl->SetFullRowSelect(true);
    m_pListCtrl->SetShowSelectionAlways(true);
    CreateImageLists();

    if (m_pTreeCtrl) {
        m_pTreeCtrl->InitTree();
        m_hCurGroupItem = m_pTreeCtrl->GetRootItem();
    }
    // The query takes the header as the tree file has set it, so the listener opens on the stored
    // trap port.
    m_Query.m_strCommunity = m_pHeader->m_strCommunity;
    m_Query.m_dwTrapPort = m_pHeader->m_dwTrapPort;
    m_Query.m_wPort = m_pHeader->m_wSnmpPort;
    SetInfoMode();
    ShowGroup(0);
    FitColumnWidths();
    m_bFitOnFirstShow = !isVisible();
    m_pListCtrl->CurrentView()->setFocus();

    m_pClockTimer->start();

    // Without its port the program gets no traps at all; the user hears of it once, at start.
    if (!m_pSnmp->OpenTrapSession(&m_Query, m_pHeader->m_bTrapV2c))
        CFaultNotice::Post(
            this, CFaultNotice::Text(CFaultNotice::TrapPortTaken, QString::number(m_Query.m_dwTrapPort)));
}

void CLanterwickView::OnDestroy() {
    if (m_bDestroyed) return;
    m_bDestroyed = true;
    // A running settings job and its pages end before the tree and the view go.
    m_pSettings->Stop();
    m_bSavePending = false;
    if (m_pTreeCtrl) m_pTreeCtrl->SaveTree();
    // Workers only post; once joined, none is left when the tree and its records are freed.
    m_listRefreshThreads.JoinAll();
    m_pClockTimer->stop();
    // Notices still queued reach no handler of this view from now on.
    disconnect(&m_doc.Notices(), nullptr, this, nullptr);
    m_pCurGroup = nullptr;
}

void CLanterwickView::CreateImageLists() {
    std::vector<QIcon> images;
    for (UINT id : kListIcons) images.push_back(CAppResources::LoadIcon(id));
    m_pListCtrl->SetImageList(std::move(images));
}

// ---------------------------------------------------------------------------------------------------
// Display modes

void CLanterwickView::SetLargeIconMode() {
    m_nViewMode = 1;
    m_pListCtrl->SetRedraw(FALSE);
    m_pListCtrl->SetViewType(CListCtrl::LVS_ICON);
    m_pListCtrl->SetAutoArrange(true);
    // A device's label is its system name, a blank and its address; a group's a blank and its name.
    // Labels are made from the nodes, not from the rows' texts, so entering the mode again keeps them.
    CTreeGuard guard(m_doc.Tree());
    const ChildIndex nodes(m_pCurGroup);
    const int n = m_pListCtrl->GetItemCount();
    for (int i = 0; i < n; ++i) {
        CTreeNode* p = nodes.Find(m_pListCtrl->GetItemData(i));
        CString t0, t1;
        if (!p) {
            t0 = m_pListCtrl->GetItemText(i, 0, kLabelText0Bytes);
        } else if (p->IsDevice()) {
            t0 = text::LeftBytes(UpsRowText(2, *p->m_pInfo), kLabelText0Bytes);
            t1 = text::LeftBytes(p->m_pInfo->m_BasicInfo.m_strSysName, kLabelText1Bytes);
        } else {
            t0 = text::LeftBytes(p->m_strName, kLabelText0Bytes);
        }
        m_pListCtrl->SetItemText(i, 0, p && t1 != t0 ? t1 + " " + t0 : t0);
    }
    m_pListCtrl->SetRedraw(TRUE);
}

void CLanterwickView::SetInfoMode() {
    m_pListCtrl->SetViewType(CListCtrl::LVS_REPORT);
    SetupInfoColumns();
}

void CLanterwickView::SetupInfoColumns() {
    for (size_t c = 0; c < std::size(kInfoColumns); ++c)
        m_pListCtrl->InsertColumn(static_cast<int>(c), CAppResources::LoadString(kInfoColumns[c]));
    const int w = static_cast<std::int16_t>(width() / 5);
    for (size_t c = 0; c < std::size(kInfoColumns); ++c) m_pListCtrl->SetColumnWidth(static_cast<int>(c), w);

    const int n = m_pListCtrl->GetItemCount();
    if (!n || !m_pCurGroup) return;
    CTreeGuard guard(m_doc.Tree());
    const ChildIndex nodes(m_pCurGroup);
    m_pListCtrl->SetRedraw(FALSE);
    for (int i = 0; i < n; ++i) {
        CTreeNode* p = nodes.FindChild(m_pListCtrl->GetItemData(i));
        m_pListCtrl->SetItemText(i, 0,
                                 !p              ? CString()
                                 : p->IsDevice() ? UpsRowText(2, *p->m_pInfo)
                                                 : p->m_strName);
    }
    m_pListCtrl->SetRedraw(TRUE);
}

int CLanterwickView::NextViewMode() {
    switch (m_nViewMode) {
        case 4:
            m_nViewMode = 1;
            SetLargeIconMode();
            break;
        case 1:
            m_nViewMode = 2;
            for (int c = m_pListCtrl->GetColumnCount() - 1; c >= 0; --c) m_pListCtrl->DeleteColumn(c);
            SetInfoMode();
            RefreshInfoColumns();
            break;
        case 2:
            m_nViewMode = 4;
            break;
        default:
            break;
    }
    return m_nViewMode;
}

void CLanterwickView::FitColumnWidths() {
    const int n = m_pListCtrl->GetColumnCount();
    if (!n || !m_pFrame) return;
    // The columns share the width the list shows them in: the frame's width less the whole group bar,
    // its edge, the list's frame and scroll bar. (The frame less the tree alone left the last column cut
    // under a horizontal scroll bar.) Before the window is first shown nothing is laid out yet, and the
    // frame less the bar is the nearest measure; the first show fits the columns again.
    int w;
    QTableView* report = m_pListCtrl->ReportView();
    if (report->isVisible()) {
        if (QLayout* frameLayout = m_pFrame->FrameWindow()->layout()) frameLayout->activate();
        w = report->viewport()->width();
    } else {
        w = m_pFrame->FrameWindow()->width();
        w -= m_pFrame->GroupBarWidth();
    }
    const int each = static_cast<std::int16_t>(w / n);
    for (int c = 0; c < n; ++c) m_pListCtrl->SetColumnWidth(c, each);
}

void CLanterwickView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_bFitOnFirstShow) return;
    m_bFitOnFirstShow = false;
    FitColumnWidths();
}

void CLanterwickView::RefreshInfoColumns() {
    if (!m_pCurGroup) return;
    CTreeGuard guard(m_doc.Tree());
    const ChildIndex nodes(m_pCurGroup);
    const int n = m_pListCtrl->GetItemCount();
    m_pListCtrl->SetRedraw(FALSE);
    for (int i = 0; i < n; ++i) {
        CTreeNode* p = nodes.Find(m_pListCtrl->GetItemData(i));
        if (p && p->IsDevice()) SetDeviceColumns(i, *p->m_pInfo);
    }
    m_pListCtrl->SetRedraw(TRUE);
}

// ---------------------------------------------------------------------------------------------------
// Rows

void CLanterwickView::IpToString(DWORD dwIP, CString& str) { str = text::InetNtoa(dwIP); }

CString CLanterwickView::UpsRowText(int nMode, const _CSmartUPSINF& r) const {
    CString t;
    if (r.m_Query.m_bUseHostName)
        t = r.m_Query.m_strHostName;
    else
        IpToString(r.m_Query.m_dwIP, t);
    if (nMode == 1) t = r.m_BasicInfo.m_strSysName + " " + t;
    return t;
}

void CLanterwickView::SetDeviceColumns(int nRow, const _CSmartUPSINF& r) {
    m_pListCtrl->SetItemText(nRow, 1, r.m_BasicInfo.m_strSysName);
    m_pListCtrl->SetItemText(nRow, 2, r.m_BasicInfo.m_strSysContact);
    m_pListCtrl->SetItemText(nRow, 3, r.m_BasicInfo.m_strSysLocation);
    m_pListCtrl->SetItemText(nRow, 4, r.m_strProgress);
}

void CLanterwickView::ShowGroup(DWORD nodeId) {
    KillRefreshThreads();
    if (!NodeList()) return;
    {
        CTreeGuard guard(m_doc.Tree());
        CTreeNode* group = guard.Node(nodeId);
        if (group) {
            m_pListCtrl->SetRedraw(FALSE);
            m_pListCtrl->DeleteAllItems();
            m_pCurGroup = group;
            // The map loads the group's picture once the tree's lock is let go.
            const DWORD groupId = group->m_dwId;
            const bool bRedraw = m_nViewMode == 4;
            CTreeGuard::AfterUnlock([this, groupId, bRedraw] { emit currentGroupChanged(groupId, bRedraw); });
            if (m_pTreeCtrl && m_hCurGroupItem && m_hCurGroupItem != m_pTreeCtrl->GetRootItem())
                m_pTreeCtrl->SetItemImage(m_hCurGroupItem, group->m_nLostCount == 0
                                                               ? CDirTreeCtrl::IMG_CURRENT
                                                               : CDirTreeCtrl::IMG_CURRENT_LOST);
            m_pSmartUPS->SetCurrentGroup(RootNode(), group);
            m_pSmartUPS->SetNodeList(NodeList());
            for (CTreeNode* child : group->m_children) {
                if (child->IsDevice())
                    FillUpsRow(m_nViewMode, m_pListCtrl, child, -1);
                else
                    InsertGroupRow(m_nViewMode, m_pListCtrl, child);
            }
            m_pListCtrl->SetRedraw(TRUE);
        }
    }
    if (m_pTreeCtrl && m_hCurGroupItem) m_pTreeCtrl->setCurrentItem(m_hCurGroupItem);
}

void CLanterwickView::InsertGroupRow(int, CListCtrl* pList, CTreeNode* pGroup) {
    const int row = pList->InsertItem(pList->GetItemCount(), pGroup->m_strName,
                                      pGroup->m_nLostCount > 0 ? IMG_GROUP_LOST : IMG_GROUP, kRowBlue);
    pList->SetItemData(row, pGroup->m_dwId);
}

void CLanterwickView::FillUpsRow(int nMode, CListCtrl* pList, CTreeNode* pNode, int) {
    const _CSmartUPSINF& r = *pNode->m_pInfo;
    const int row = pList->InsertItem(pList->GetItemCount(), UpsRowText(nMode, r), RowImage(r), kRowBlue);
    pList->SetItemData(row, pNode->m_dwId);
    if (nMode == 2)
        SetDeviceColumns(row, r);
    else
        pList->SetItemText(row, 1, r.m_BasicInfo.m_strSysName);
}

void CLanterwickView::UpdateUpsRow(int nMode, CListCtrl* pList, _CSmartUPSINF* pInfo) {
    const int row = pList->FindItemByData(pInfo->m_BasicInfo.m_dwNodeId);
    if (row >= 0) {
        pList->SetItemText(row, 0, UpsRowText(nMode, *pInfo));
        if (nMode == 2) SetDeviceColumns(row, *pInfo);
        RefreshRowIcon(pInfo, row);
        RefreshRowIcon(pInfo, -1);
    }
    FaultCheck(pInfo);
}

CMapView* CLanterwickView::MapView() const { return m_frame.MapView(); }

void CLanterwickView::ResetProgress() { m_frame.ResetProgress(); }

CTreeNode* CLanterwickView::FindRowNode(int nRow) {
    if (!m_pCurGroup || nRow < 0 || nRow >= m_pListCtrl->GetItemCount()) return nullptr;
    CTreeNode* p = nullptr;
    m_pCurGroup->FindNode(m_pListCtrl->GetItemData(nRow), &p);
    return p;
}

void CLanterwickView::ShowSelectionStatus() {
    if (!m_pFrame) return;
    int nUps = 0, nGroups = 0;
    const std::vector<int> rows = m_pListCtrl->GetSelectedItems();
    if (m_pCurGroup && !rows.empty()) {
        CTreeGuard guard(m_doc.Tree());
        const ChildIndex nodes(m_pCurGroup);
        for (int row : rows) {
            CTreeNode* p = nodes.Find(m_pListCtrl->GetItemData(row));
            if (!p) continue;
            if (p->IsDevice())
                ++nUps;
            else
                ++nGroups;
        }
    }
    SetPane(kPaneSelection,
            CStatusText::SelectionText(CAppResources::LoadStringA(IDS_SELECTION_STATUS), nUps, nGroups));
}

// ---------------------------------------------------------------------------------------------------
// Notifications

_CSmartUPSINF* CLanterwickView::FindDeviceRecord(DWORD dwNodeId) {
    // Every device node of the tree has its record in the engine's list, and only those.
    return m_pDeviceList ? m_pDeviceList->FindByNodeId(dwNodeId) : nullptr;
}

CTreeNode* CLanterwickView::FindListedNode(DWORD dwNodeId) {
    // A notice may name a device deleted since: the device list tells at once, where a miss in the
    // tree's index would walk every node.
    if (!m_pDeviceList) return nullptr;
    {
        CDeviceListGuard listGuard(*m_pDeviceList);
        if (!m_pDeviceList->FindByNodeId(dwNodeId)) return nullptr;
    }
    return CTreeGuard::Unlocked::Node(m_doc.Tree(), dwNodeId);
}

void CLanterwickView::OnDataNotify(DWORD dwNodeId) {
    if (!m_pSmartUPS || !m_pDeviceList) return;
    // The events of this update are sent once both locks are released.
    CTreeGuard guard(m_doc.Tree());
    // The polling thread's timer pass reads the connected flag under the list lock alone.
    CDeviceListGuard listGuard(*m_pDeviceList);
    // Posted: the device may have been deleted since, and then its id names nothing.
    _CSmartUPSINF* r = FindDeviceRecord(dwNodeId);
    if (!r) return;
    // The engine's notices come in bursts (a whole interval's replies, every device back at once): the
    // rows they change reach the views together once the burst is handled.
    m_pListCtrl->Model()->DeferChanges();
    r->m_Query.m_tLastReply = GetCurrentTime64();
    if (r->m_Status.IsConnected()) {
        UpdateUpsRow(m_nViewMode, m_pListCtrl, r);
        RedrawDevice(r);
        return;
    }
    CTreeNode* parent = r->m_BasicInfo.m_pParentNode;
    DecLostCount(parent, 1);
    SetGroupRowImage(r);
    r->m_Status.SetConnected(TRUE);
    UpdateUpsRow(m_nViewMode, m_pListCtrl, r);
    // Back from a loss the row shows what the device reports now, as a new row of it would.
    const int row = m_pListCtrl->FindItemByData(dwNodeId);
    if (row >= 0) m_pListCtrl->SetItemImage(row, RowImage(*r));
    RedrawDevice(r);
    if (static_cast<double>(m_nUptime) > static_cast<double>(r->m_Query.m_dwInterval) * 1.5 / 1000)
        RaiseEvent(r->m_Query.m_dwIP, IDS_EVT_COMM_RESTORED);
}

void CLanterwickView::OnNewDevice(DWORD dwNodeId) {
    if (!m_pSmartUPS) return;
    {
        CTreeGuard guard(m_doc.Tree());
        CTreeNode* pNode = FindListedNode(dwNodeId);
        if (!pNode || !pNode->IsDevice()) return;
        {
            CDeviceListGuard listGuard(*m_pSmartUPS->GetDeviceList());
            pNode->m_pInfo->m_Status.SetConnected(TRUE);
        }
        // Discovery adds to the group shown when its reply came; only a child of the group shown now
        // gets a row.
        if (m_pCurGroup && pNode->m_pInfo->m_BasicInfo.m_pParentNode == m_pCurGroup)
            FillUpsRow(m_nViewMode, m_pListCtrl, pNode, -1);
        RedrawDevice(pNode->m_pInfo);
    }
    // One broadcast can find hundreds of agents, whose notices arrive together: one save after them
    // all, instead of one full write with its flushes to disk per device on the GUI thread.
    if (!m_pTreeCtrl || m_bSavePending) return;
    m_bSavePending = true;
    QTimer::singleShot(0, this, [this] {
        if (!m_bSavePending || m_bDestroyed) return;
        m_bSavePending = false;
        if (m_pTreeCtrl) m_pTreeCtrl->SaveTree();
    });
}

void CLanterwickView::OnEvent(DWORD dwIP, const CString& strText) {
    CString strDisplay;
    TranslateEventText(strDisplay, strText);
    // Only the two self-test texts change anything; no local event is one of them, so the lookup of
    // the sender is spared for those.
    const int change = CEventCatalogue::SelfTestChange(strText);
    if (m_pSmartUPS && change >= 0) {
        CTreeGuard guard(m_doc.Tree());
        if (CTreeNode* p = m_pSmartUPS->FindNodeByIP(dwIP))
            p->m_pInfo->m_Status.SetSelfTestFailed(change == 1 ? TRUE : FALSE);
    }
    emit eventHandled(dwIP, text::ToQString(strText), text::ToQString(strDisplay));
}

void CLanterwickView::TranslateEventText(CString& strOut, const CString& strIn) {
    strOut = strIn;
    if (const UINT id = CEventCatalogue::FindStringId(strIn)) {
        const CString s = CAppResources::LoadStringA(id);
        if (!s.empty()) strOut = s;
    }
}

BOOL CLanterwickView::RaiseEvent(DWORD dwIP, UINT nStringId) {
    // Raised under the tree's lock (a pass of the watchdog, an update), the event is sent once the lock is
    // let go, so no event handler runs under it. The text is cut as an agent's event value is.
    CTreeGuard::AfterUnlock([this, dwIP, nStringId] {
        if (!m_bDestroyed)
            m_doc.Notices().RaiseLocalEvent(
                dwIP, text::LeftBytes(CAppResources::LoadStringA(nStringId), OIDSTRUCT_VALUE_BYTES - 1));
    });
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// Timer, watchdog and counts

void CLanterwickView::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kClockTimer) {
        m_nUptime += 2;
        ShowClock();
        CheckCommunication();
    }
}

void CLanterwickView::ShowClock() { SetPane(kPaneClock, CStatusText::ClockText(GetCurrentTime64())); }

void CLanterwickView::CheckCommunication() {
    if (!m_pSmartUPS || !m_pDeviceList) return;
    int nLost;
    {
        // The rows of every device lost in this pass reach the views as one change.
        CListRowModel* rows = m_pListCtrl->Model();
        const bool batch = !rows->InBatch();
        if (batch) rows->BeginBatch();
        // The lost events are sent once the pass has let go of the message and list locks.
        CTreeGuard guard(m_doc.Tree());
        nLost = CCommWatchdog::Pass(
            &m_doc.Tree().Lock(), m_pDeviceList, GetCurrentTime64(), [this](_CSmartUPSINF* r) {
                if (CLostCounts::IsCountedForFault(*r)) {
                    CLostCounts::ClearFaultFlags(*r);
                } else {
                    IncLostCount(r->m_BasicInfo.m_pParentNode);
                    SetGroupRowImage(r);
                }
                const int row = m_pListCtrl->FindItemByData(r->m_BasicInfo.m_dwNodeId, true);
                // The row shows the loss now, not only once its group is shown again.
                if (row >= 0) m_pListCtrl->SetItemImage(row, RowImage(*r));
                if (row >= 0 && m_nViewMode == 2) SetDeviceColumns(row, *r);
                RedrawDevice(r);
                RaiseEvent(r->m_Query.m_dwIP, IDS_EVT_NETWORK_LOST);
            });
        if (batch) rows->EndBatch();
    }
    ShowCountStatus(nLost);
}

void CLanterwickView::ShowCountStatus(int nLost) {
    int nDevices = 0, nGroups = 0;
    if (m_pSmartUPS) {
        CTreeGuard guard(m_doc.Tree());
        if (CTreeNode* root = RootNode()) root->CountChildren(&nDevices, &nGroups);
    }
    // The pane is this view's alone: while neither count changes its text is the same, and building it
    // converts the template from the table's text once more.
    if (!m_pFrame || (nDevices == m_nShownDevices && nLost == m_nShownLost)) return;
    m_nShownDevices = nDevices;
    m_nShownLost = nLost;
    SetPane(kPaneCounts,
            CStatusText::CountText(CAppResources::LoadStringA(IDS_DEVICE_COUNT_STATUS), nDevices, nLost));
}

void CLanterwickView::IncLostCount(CTreeNode* pNode) {
    CLostCounts::Inc(pNode, [this](CTreeNode* p, bool bLost) { SetTreeAlarm(p, bLost); });
}

void CLanterwickView::DecLostCount(CTreeNode* pNode, int n) {
    CLostCounts::Dec(pNode, n, [this](CTreeNode* p, bool bLost) { SetTreeAlarm(p, bLost); });
}

void CLanterwickView::SetTreeAlarm(CTreeNode* p, bool bLost) {
    if (m_pTreeCtrl) m_pTreeCtrl->SetAlarmImage(static_cast<HTREEITEM>(p->m_hItem), m_hCurGroupItem, bLost);
}

void CLanterwickView::SetGroupRowImage(const _CSmartUPSINF* r) {
    // The child of the current group that holds the device is the last group on the way up from the
    // device; a device that is a child itself, or lies outside the current group, has none.
    CTreeNode* child = nullptr;
    CTreeNode* p = r->m_BasicInfo.m_pParentNode;
    // No path is longer than the tree has nodes, even if a damaged link made a loop.
    for (size_t steps = NodeList() ? NodeList()->size() : 0; p && p != m_pCurGroup && steps; --steps) {
        child = p;
        p = p->m_pInfo ? p->m_pInfo->m_BasicInfo.m_pParentNode : nullptr;
    }
    if (!m_pCurGroup || p != m_pCurGroup || !child) return;
    const int row = m_pListCtrl->FindItemByData(child->m_dwId);
    if (row < 0) return;
    // The row shows the alarm of its own group, which may hold other counted devices than this one.
    m_pListCtrl->SetItemImage(row, child->m_nLostCount > 0 ? IMG_GROUP_LOST : IMG_GROUP);
    RedrawDevice(child->m_pInfo);
}

void CLanterwickView::FaultCheck(_CSmartUPSINF* r) {
    const int out = CLostCounts::OutputStatus(*r);
    const int batt = CLostCounts::BatteryStatus(*r);
    const bool faultNow = CLostCounts::ReportsFault(*r);
    const bool faultBefore = CLostCounts::IsCountedForFault(*r);
    CTreeNode* parent = r->m_BasicInfo.m_pParentNode;
    if (faultBefore && !faultNow) {
        DecLostCount(parent, 1);
        SetGroupRowImage(r);
    }
    if (faultNow && !faultBefore) {
        IncLostCount(parent);
        if (parent && parent->m_nLostCount == 1) {
            // The tree opens down to the group that now has an alarm (the root opens itself).
            if (auto* item = static_cast<HTREEITEM>(parent->m_hItem))
                (item->parent() ? item->parent() : item)->setExpanded(true);
        }
        SetGroupRowImage(r);
    }
    r->m_Status.SetOutputOk(out != kFaultStatus);
    r->m_Status.SetBatteryOk(batt != kFaultStatus);
    const bool noReadings = r->HasNoUpsReadings();
    if (noReadings && !r->IsUpsLost()) {
        r->SetUpsLost(TRUE);
        RaiseEvent(r->m_Query.m_dwIP, IDS_AGENT_NO_UPS);
    } else if (!noReadings && r->IsUpsLost()) {
        r->SetUpsLost(FALSE);
        RaiseEvent(r->m_Query.m_dwIP, IDS_EVT_AGENT_UPS_RESTORED);
    }
}

// ---------------------------------------------------------------------------------------------------
// Row icons

void CLanterwickView::RefreshRowIcon(_CSmartUPSINF* r, int nRow) {
    if (!r->m_Status.IsConnected()) return;
    const int out = CLostCounts::OutputStatus(*r);
    const int batt = CLostCounts::BatteryStatus(*r);
    if (out != kFaultStatus && batt != kFaultStatus && nRow != -1) m_pListCtrl->SetItemImage(nRow, IMG_UPS);
    const BOOL outOk = r->m_Status.IsOutputOk();
    const BOOL battOk = r->m_Status.IsBatteryOk();
    const bool disagree = (batt == kFaultStatus && battOk) || (batt == kBatteryNormal && !battOk) ||
                          (out == kFaultStatus && battOk && outOk) ||
                          (out != kFaultStatus && !outOk && battOk);
    if (!disagree) return;
    // The workers are joined before the view goes, so the queued call always finds it.
    m_listRefreshThreads.Start(r->m_BasicInfo.m_dwNodeId, [this](DWORD dwNodeId, unsigned nGeneration) {
        QMetaObject::invokeMethod(
            this, [this, dwNodeId, nGeneration] { OnRowRefresh(nGeneration, dwNodeId); },
            Qt::QueuedConnection);
    });
}

void CLanterwickView::OnRowRefresh(unsigned nGeneration, DWORD dwNodeId) {
    m_listRefreshThreads.Reap();
    // A worker started for a list that has been rebuilt since changes nothing.
    if (!m_listRefreshThreads.IsCurrent(nGeneration) || !m_pSmartUPS) return;
    const int row = m_pListCtrl->FindItemByData(dwNodeId);
    if (row < 0) return;
    CTreeGuard guard(m_doc.Tree());
    CTreeNode* p = FindRowNode(row);
    if (!p || !p->IsDevice()) return;
    const _CSmartUPSINF& r = *p->m_pInfo;
    if (r.m_Status.IsConnected() && CLostCounts::OutputStatus(r) != kFaultStatus &&
        CLostCounts::BatteryStatus(r) != kFaultStatus)
        m_pListCtrl->SetItemImage(row, IMG_UPS);
}

void CLanterwickView::KillRefreshThreads() {
    m_listRefreshThreads.Retire();
    m_listRefreshThreads.Reap();
}

// ---------------------------------------------------------------------------------------------------
// Helpers

void CLanterwickView::RedrawDevice(_CSmartUPSINF* pInfo) {
    if (!pInfo) return;
    // The map draws the device once the tree's lock is let go.
    if (CTreeGuard::IsHeld())
        CTreeGuard::Changed(pInfo->m_BasicInfo.m_dwNodeId);
    else
        m_doc.Tree().PublishChanges({pInfo->m_BasicInfo.m_dwNodeId});
}

CCAllNodeList* CLanterwickView::NodeList() const { return &CTreeGuard::Unlocked::Nodes(m_doc.Tree()); }

CTreeNode* CLanterwickView::RootNode() const { return CTreeGuard::Unlocked::Root(m_doc.Tree()); }

void CLanterwickView::SelectNode(DWORD dwNodeId) {
    for (int row : m_pListCtrl->GetSelectedItems()) m_pListCtrl->SetItemSelected(row, false);
    const int row = m_pListCtrl->FindItemByData(dwNodeId);
    if (row >= 0) m_pListCtrl->SetItemSelected(row, true);
}

void CLanterwickView::SetPane(int nPane, const CString& text) {
    if (m_pFrame) m_pFrame->SetPaneText(nPane, text::ToQString(text));
}

// ---------------------------------------------------------------------------------------------------
// Commands of the list (built with the device and group commands)

void CLanterwickView::OnTreeClick(const QPoint& pt) { m_pCommands->OnTreeClick(pt); }
void CLanterwickView::OnTreeRClick(const QPoint& pt) { m_pCommands->OnTreeRClick(pt); }

void CLanterwickView::OpenSelected() { m_pCommands->OpenSelected(); }
