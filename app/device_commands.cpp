// The device list's command bodies and their enable rules.
#include "app/device_commands.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <ctime>
#include <vector>

#include "app/add_new_host.h"
#include "app/add_new_sation.h"
#include "app/browse_devices.h"
#include "app/change_station_map.h"
#include "app/command_table.h"
#include "app/command_view.h"
#include "app/dev_pass_port_dlg.h"
#include "app/device_addresses.h"
#include "app/dir_tree_ctrl.h"
#include "app/lanterwick_doc.h"
#include "app/list_ctrl.h"
#include "app/lost_counts.h"
#include "app/map_file_copy.h"
#include "app/map_view.h"
#include "app/sation_property.h"
#include "app/settings_command.h"
#include "app/status_text.h"
#include "app/sys_set_dlg.h"
#include "core/all_node_list.h"
#include "core/config_header.h"
#include "core/device_list.h"
#include "core/device_record.h"
#include "core/device_tree.h"
#include "core/smart_ups.h"
#include "core/tree_file.h"
#include "core/tree_guard.h"
#include "core/tree_node.h"
#include "platform/qt/qt_text.h"
#include "platform/text.h"
#include "res/app_resources.h"
#include "res/message_box.h"
#include "res/resource.h"
#include "webcfg/cfg_data.h"

namespace {

// The poll interval and trap port that "&System Options..." gives every device and the header.
constexpr DWORD kSystemInterval = 180000;
constexpr DWORD kSystemTrapPort = 162;
// Pop-ups of menu 157.
constexpr int kPopTree = 0;
constexpr int kPopSelection = 1;
constexpr int kPopNoSelection = 2;

// A device that does not answer, or whose last update reported a fault, counts in its groups.
bool IsCounted(const _CSmartUPSINF& r) {
    return !r.m_Status.IsConnected() || CLostCounts::IsCountedForFault(r);
}

// The contents text of the property dialog: "A" the groups below, "B" the devices.
CString ContentText(int nGroups, int nDevices) {
    // Groups come first here, while CountChildren fills devices first; a single device is
    // therefore ContentText(0, 1).
    return CStatusText::SelectionText(CAppResources::LoadStringA(IDS_GROUP_CONTENTS), nGroups, nDevices);
}

}  // namespace

CDeviceCommands::CDeviceCommands(CLanterwickDoc& doc, CCommandView& view) : m_doc(doc), m_view(view) {}

// Answers from the live selection and current group, with nothing cached, so the result holds only
// for the moment of the call. CCommandTable asks once to enable an action and again before it runs
// the command.
BOOL CDeviceCommands::IsRuleMet(EnableRule rule) const {
    const CListCtrl* list = m_view.GetListCtrl();
    switch (rule) {
        case RULE_ALWAYS:
            return TRUE;
        case RULE_NEED_SELECTION:
            return list->GetSelectedCount() > 0 ? TRUE : FALSE;
        case RULE_CHANGE_MAP: {
            const std::vector<int> rows = list->GetSelectedItems();
            // With no row selected the command applies to the current group, which OnChangeMap
            // picks in the same way.
            if (rows.empty()) return TRUE;
            if (rows.size() != 1) return FALSE;
            CTreeGuard guard(m_doc.Tree());
            // The row stores a node id, not a pointer; the node may be gone by now, and then the
            // rule is not met.
            const CTreeNode* p = guard.Node(list->GetItemData(rows.front()));
            return p && !p->IsDevice() ? TRUE : FALSE;
        }
        case RULE_NOT_ROOT_ITEM: {
            const CDirTreeCtrl* tree = m_view.GetTreeCtrl();
            return tree && m_view.GetCurrentGroupItem() != tree->GetRootItem() ? TRUE : FALSE;
        }
    }
    return FALSE;
}

BOOL CDeviceCommands::IsRuleMetFor(EnableRule rule, const CTreeNode* pNode) const {
    switch (rule) {
        case RULE_NEED_SELECTION:
            return pNode ? TRUE : FALSE;
        case RULE_CHANGE_MAP:
            return !pNode || !pNode->IsDevice() ? TRUE : FALSE;
        case RULE_ALWAYS:
        case RULE_NOT_ROOT_ITEM:
            break;
    }
    return IsRuleMet(rule);
}

QWidget* CDeviceCommands::Parent() const { return m_view.Widget().window(); }

void CDeviceCommands::SetCommands(CCommandTable* table) { m_pTable = table; }

CMapView* CDeviceCommands::Map() const { return m_view.MapView(); }

bool CDeviceCommands::FocusOnListOrMap() const {
    const QWidget* f = QApplication::focusWidget();
    if (!f) return false;
    const QWidget* list = m_view.GetListCtrl();
    const QWidget* map = Map();
    return f == list || list->isAncestorOf(f) || (map && (f == map || map->isAncestorOf(f)));
}

// The handlers here call this after their CTreeGuard scope has closed, so the file is not written
// under a guard of theirs.
void CDeviceCommands::SaveTree() {
    if (CDirTreeCtrl* tree = m_view.GetTreeCtrl()) tree->SaveTree();
}

// ---------------------------------------------------------------------------------------------------
// Finding and adding

void CDeviceCommands::OnEnumerateDevice() {
    if (CSettingsCommand::RefuseWhileConfiguring(Parent())) return;
    ResetProgressColumn();
    m_view.ResetProgress();
    StartDiscovery();
}

void CDeviceCommands::StartDiscovery() {
    // Sent without the tree's lock: the SNMP engine is another thread's.
    if (CSmartUPS* engine = m_doc.GetSmartUPS()) engine->Discover(&m_view.Query());
}

void CDeviceCommands::ResetProgressColumn() { m_view.Settings().ResetProgressColumn(); }

void CDeviceCommands::OnAddGroup() {
    CDeviceTree& tree = m_doc.Tree();
    CAddNewSation dlg(Parent());
    dlg.m_pTree = &tree;
    if (dlg.DoModal() != IDOK) return;
    CDirTreeCtrl* treeCtrl = m_view.GetTreeCtrl();
    {
        CTreeGuard guard(tree);
        CTreeNode* group = m_view.GetCurrentGroup();
        if (!group || !treeCtrl) return;
        CTreeNode* node = treeCtrl->AddGroupNode(dlg.m_strName, group);
        if (!node) return;
        if (dlg.m_bMap) node->m_strMapFile = dlg.m_strMapFile;
        m_view.InsertGroupRow(m_view.GetViewMode(), m_view.GetListCtrl(), node);
        m_view.RedrawDevice(node->m_pInfo);
        treeCtrl->InsertNode(node, m_view.GetCurrentGroupItem());
    }
    SaveTree();
}

void CDeviceCommands::OnAddDevice() {
    CAddNewHost dlg(Parent());
    {
        CTreeGuard guard(m_doc.Tree());
        dlg.m_strCommunity = guard.Header().m_strCommunity;
    }
    if (dlg.DoModal() != IDOK) return;
    // The dialog has looked the name up once; its answer is the one the devices are added with.
    if (!IsDeviceAddress(dlg.m_dwHostIP)) return;
    const std::vector<DeviceToAdd> devices =
        ConsecutiveDevices(dlg.m_dwHostIP, dlg.m_nCount, dlg.m_dwIP == INADDR_NONE ? dlg.m_strAddress : "");
    CSmartUPS* engine = m_doc.GetSmartUPS();
    {
        CTreeGuard guard(m_doc.Tree());
        for (const DeviceToAdd& d : devices) {
            BOOL bNew = FALSE;
            CTreeNode* node = engine->AddDevice(d.dwIP, &bNew, 0);
            if (!node || !bNew) continue;
            _CSmartUPSINF* r = node->m_pInfo;
            {
                // The polling thread's timer pass reads the query under the list lock alone.
                CDeviceListGuard listGuard(*engine->GetDeviceList());
                if (!d.strHostName.empty()) {
                    r->m_Query.m_bUseHostName = TRUE;
                    r->m_Query.m_strHostName = d.strHostName;
                }
                r->m_Status.m_nAgentUpTime = 0;
                r->m_BasicInfo.m_bThreePhase = dlg.m_b3Phase;
                r->m_Query.m_strCommunity = dlg.m_strCommunity;
            }
            // It has not answered yet.
            m_view.IncLostCount(r->m_BasicInfo.m_pParentNode);
            m_view.FillUpsRow(m_view.GetViewMode(), m_view.GetListCtrl(), node, -1);
            m_view.RedrawDevice(r);
        }
    }
    SaveTree();
}

// ---------------------------------------------------------------------------------------------------
// Deleting

void CDeviceCommands::OnDelete() {
    if (!FocusOnListOrMap()) return;
    CListCtrl* list = m_view.GetListCtrl();
    const std::vector<int> rows = list->GetSelectedItems();
    if (!rows.empty()) {
        bool anyGroup = false;
        {
            CTreeGuard guard(m_doc.Tree());
            for (int row : rows)
                if (CTreeNode* p = m_view.FindRowNode(row)) anyGroup = anyGroup || !p->IsDevice();
        }
        // A group among the rows takes its devices with it: that question is asked, whichever row is first.
        const UINT question = anyGroup ? IDS_DELETE_GROUP_QUESTION : IDS_DELETE_DEVICE_QUESTION;
        if (CMessageBox::Show(Parent(), QMessageBox::Warning, IDS_WARNING, question,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton,
                              "deleteQuestion") != QMessageBox::Yes)
            return;
        CMapView* map = Map();
        CDirTreeCtrl* treeCtrl = m_view.GetTreeCtrl();
        CTreeGuard guard(m_doc.Tree());
        CTreeNode* group = m_view.GetCurrentGroup();
        std::vector<int> deleted;
        // The selection may have changed while the question was open: the rows are taken again.
        for (int row : list->GetSelectedItems()) {
            CTreeNode* p = m_view.FindRowNode(row);
            if (!p || !group) continue;
            if (map) {
                map->EraseNode(p);
                map->m_pContextNode = nullptr;
            }
            const DWORD id = p->m_dwId;
            if (p->IsDevice()) {
                if (IsCounted(*p->m_pInfo)) m_view.DecLostCount(p->m_pInfo->m_BasicInfo.m_pParentNode, 1);
            } else {
                m_view.DecLostCount(p, p->m_nLostCount);
                if (treeCtrl)
                    if (HTREEITEM item = treeCtrl->FindChildItemByData(m_view.GetCurrentGroupItem(), id))
                        treeCtrl->DeleteBranch(item);
            }
            // By node: a tree file may hold one address twice, and the row is this node's.
            group->DeleteSubtree(id, &guard.Nodes());
            deleted.push_back(row);
        }
        for (auto it = deleted.rbegin(); it != deleted.rend(); ++it) list->DeleteItem(*it);
    }
    SaveTree();
}

void CDeviceCommands::OnDeleteGroup() {
    CDirTreeCtrl* treeCtrl = m_view.GetTreeCtrl();
    // The root is never deleted, however the command was reached.
    if (!treeCtrl || !m_view.GetCurrentGroupItem() || m_view.GetCurrentGroupItem() == treeCtrl->GetRootItem())
        return;
    if (CMessageBox::Show(Parent(), QMessageBox::Warning, IDS_WARNING, IDS_DELETE_GROUP_QUESTION,
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton,
                          "deleteGroupQuestion") != QMessageBox::Yes)
        return;
    {
        CTreeGuard guard(m_doc.Tree());
        HTREEITEM item = m_view.GetCurrentGroupItem();
        CTreeNode* g = m_view.GetCurrentGroup();
        if (!item || item == treeCtrl->GetRootItem() || !g) return;
        CTreeNode* parent = guard.Nodes().FindParent(g->m_dwId);
        if (!parent) return;
        if (CMapView* map = Map()) map->m_pContextNode = nullptr;
        m_view.DecLostCount(g, g->m_nLostCount);
        const DWORD parentId = parent->m_dwId;
        m_view.SetCurrentGroupItem(item->parent() ? item->parent() : treeCtrl->GetRootItem());
        treeCtrl->DeleteBranch(item);
        parent->DeleteSubtree(g->m_dwId, &guard.Nodes());
        // Shown before the lock goes, so that neither the view nor the polling engine is left with the
        // deleted group as its current one.
        m_view.ShowGroup(parentId);
    }
    SaveTree();
}

// ---------------------------------------------------------------------------------------------------
// Renaming, maps and properties

void CDeviceCommands::OnRename() {
    CDirTreeCtrl* treeCtrl = m_view.GetTreeCtrl();
    if (!treeCtrl) return;
    // Renaming works on the tree's own current item and ignores the list's selection.
    HTREEITEM item = treeCtrl->currentItem();
    if (!item) return;
    treeCtrl->setCurrentItem(item);
    treeCtrl->EditLabel(item);
}

void CDeviceCommands::OnChangeMap() {
    CListCtrl* list = m_view.GetListCtrl();
    CChangeStationMap dlg(Parent());
    DWORD nodeId;
    CString oldMap;
    {
        CTreeGuard guard(m_doc.Tree());
        const std::vector<int> rows = list->GetSelectedItems();
        CTreeNode* node = rows.empty() ? m_view.GetCurrentGroup() : m_view.FindRowNode(rows.front());
        // A device has no map of its own.
        if (!node || node->IsDevice()) return;
        nodeId = node->m_dwId;
        oldMap = node->m_strMapFile;
        dlg.m_strGroupName = node->m_strName;
        dlg.m_strMapPath = oldMap;
    }
    if (dlg.DoModal() != IDOK) return;
    const MapCopyResult result =
        CopyMapFile(dlg.m_strMapPath, oldMap, GetAppDirectory(CDirTreeCtrl::TreeFilePath(kTreeFileName)),
                    std::time(nullptr));
    {
        CTreeGuard guard(m_doc.Tree());
        if (CTreeNode* node = guard.Node(nodeId)) node->m_strMapFile = result.strMapFile;
    }
    if (CMapView* map = Map()) map->LoadMapBitmap(m_view.GetViewMode() == 4 ? TRUE : FALSE);
    // Written at once: the copy in "MAPBMP" is what the file names from now on.
    SaveTree();
    if (result.bFailed) {
        QMessageBox box(
            QMessageBox::Warning, CAppResources::LoadString(IDS_WARNING),
            CAppResources::LoadString(IDS_MAP_COPY_FAILED) + "\n" + text::ToQString(result.strError),
            QMessageBox::Ok, Parent());
        box.setObjectName(QStringLiteral("mapCopyFailed"));
        CheckNoLockHeld("The map copy's message box");
        box.exec();
    }
}

void CDeviceCommands::OnGroupProperty() {
    CSationProperty dlg(Parent());
    {
        CTreeGuard guard(m_doc.Tree());
        CTreeNode* g = m_view.GetCurrentGroup();
        if (!g) return;
        HTREEITEM item = m_view.GetCurrentGroupItem();
        // The location is the label of the parent's tree item. The root has no parent and shows
        // its own name instead.
        dlg.m_strLocation =
            item && item->parent() ? text::FromQString(item->parent()->text(0)) : g->m_strName;
        dlg.m_strName = g->m_strName;
        dlg.m_bDevice = FALSE;
        dlg.m_strType = CAppResources::LoadStringA(IDS_GROUP);
        int nDevices = 0, nGroups = 0;
        g->CountChildren(&nDevices, &nGroups);
        dlg.m_strContent = ContentText(nGroups, nDevices);
        dlg.m_strMap = g->m_strMapFile;
    }
    // The dialog works on the copied texts without the lock, and its result is ignored: nothing is
    // written back to the tree here.
    dlg.DoModal();
}

void CDeviceCommands::OnProperty() {
    CSationProperty dlg(Parent());
    {
        CTreeGuard guard(m_doc.Tree());
        CTreeNode* g = m_view.GetCurrentGroup();
        if (!g) return;
        const std::vector<int> rows = m_view.GetListCtrl()->GetSelectedItems();
        // The first selected row is described, or the current group when no row is selected.
        CTreeNode* p = rows.empty() ? g : m_view.FindRowNode(rows.front());
        if (!p) return;
        if (p->IsDevice()) {
            const _CSmartUPSINF& r = *p->m_pInfo;
            // The list shows the current group's members, so a selected device lies in that group.
            dlg.m_strLocation = g->m_strName;
            dlg.m_strName = r.m_BasicInfo.m_strSysName;
            // The host name is shown if the device is polled by name, otherwise the address in
            // dotted form.
            dlg.m_strDevice =
                r.m_Query.m_bUseHostName ? r.m_Query.m_strHostName : text::InetNtoa(r.m_Query.m_dwIP);
            dlg.m_bDevice = TRUE;
            dlg.m_strType = CAppResources::LoadStringA(IDS_UPS);
            dlg.m_strContent = ContentText(0, 1);
        } else {
            HTREEITEM item = m_view.GetCurrentGroupItem();
            // A group selected in the list lies in the current group. If the current group itself
            // is described, its location comes from the tree item above it, as in OnGroupProperty.
            if (p != g)
                dlg.m_strLocation = g->m_strName;
            else
                dlg.m_strLocation =
                    item && item->parent() ? text::FromQString(item->parent()->text(0)) : g->m_strName;
            dlg.m_strName = p->m_strName;
            dlg.m_bDevice = FALSE;
            dlg.m_strType = CAppResources::LoadStringA(IDS_GROUP);
            int nDevices = 0, nGroups = 0;
            p->CountChildren(&nDevices, &nGroups);
            dlg.m_strContent = ContentText(nGroups, nDevices);
        }
        dlg.m_strMap = p->m_strMapFile;
    }
    dlg.DoModal();
}

// ---------------------------------------------------------------------------------------------------
// Browsing, login and options

void CDeviceCommands::OnBrowseDevice() {
    // Only addresses leave the guarded block, so browsing needs neither the lock nor a node
    // pointer. Selected groups are skipped, which can leave the list empty.
    std::vector<DWORD> ips;
    {
        CTreeGuard guard(m_doc.Tree());
        for (int row : m_view.GetListCtrl()->GetSelectedItems()) {
            CTreeNode* p = m_view.FindRowNode(row);
            if (p && p->IsDevice()) ips.push_back(p->m_pInfo->m_Query.m_dwIP);
        }
    }
    BrowseDevicesInBackground(ips);
}

void CDeviceCommands::OnAuthentication() {
    CDevPassPortDlg dlg(Parent());
    if (dlg.DoModal() != IDOK) return;
    // Taken after the dialog has closed; the selection is read then too, so the login goes to the
    // rows selected at that moment.
    CTreeGuard guard(m_doc.Tree());
    for (int row : m_view.GetListCtrl()->GetSelectedItems())
        SetLoginForNode(m_view.FindRowNode(row), dlg.m_nHttpPort, dlg.m_strAccount, dlg.m_strPassword);
}

void CDeviceCommands::SetLoginForNode(CTreeNode* pNode, UINT nPort, const CString& strUser,
                                      const CString& strPassword) {
    if (!pNode) return;
    // OnAuthentication already holds a guard on this tree when it calls, so the lock has to allow
    // nesting on one thread.
    CTreeGuard guard(m_doc.Tree());
    // Depth first with a stack of its own: a deep tree never runs the call stack out.
    std::vector<CTreeNode*> stack{pNode};
    while (!stack.empty()) {
        CTreeNode* p = stack.back();
        stack.pop_back();
        if (p->IsDevice()) {
            _CSmartUPSINF& r = *p->m_pInfo;
            // A device that is not connected keeps the login it had.
            if (!r.m_Status.IsConnected()) continue;
            r.m_strWebUser = strUser;
            r.m_strWebPassword = strPassword;
            r.m_nWebPort = static_cast<int>(nPort);
            continue;
        }
        // Pushed in reverse so that they are popped in order: children A, B, C go on as C, B, A,
        // and A is handled first with all its descendants.
        for (auto it = p->m_children.rbegin(); it != p->m_children.rend(); ++it) stack.push_back(*it);
    }
}

void CDeviceCommands::OnSystemOptions() {
    CSysSetDlg dlg(Parent());
    {
        CTreeGuard guard(m_doc.Tree());
        const _UPSConfigHeader& h = guard.Header();
        dlg.m_strCommunity = h.m_strCommunity;
        dlg.m_nSnmpPort = h.m_wSnmpPort;
        dlg.m_nNameFormat = h.m_wDisplayMode;
    }
    if (dlg.DoModal() != IDOK) return;
    bool repaint = false;
    {
        CTreeGuard guard(m_doc.Tree());
        _UPSConfigHeader& h = guard.Header();
        CSnmpQuery& q = m_view.Query();
        h.m_dwTrapPort = kSystemTrapPort;
        q.m_dwTrapPort = kSystemTrapPort;
        h.m_wSnmpPort = static_cast<WORD>(dlg.m_nSnmpPort);
        q.m_wPort = static_cast<WORD>(dlg.m_nSnmpPort);
        // Only a format the map knows is stored; a damaged one the user left alone stays as it was.
        const bool formatChanged =
            (dlg.m_nNameFormat == 0 || dlg.m_nNameFormat == 1) && dlg.m_nNameFormat != h.m_wDisplayMode;
        if (formatChanged) h.m_wDisplayMode = static_cast<WORD>(dlg.m_nNameFormat);
        h.m_dwInterval = kSystemInterval;
        CDeviceList* devices = m_doc.GetSmartUPS()->GetDeviceList();
        {
            CDeviceListGuard listGuard(*devices);
            for (_CSmartUPSINF* r : devices->m_devices) {
                if (formatChanged) r->m_Query.m_wDisplayMode = h.m_wDisplayMode;
                r->m_Query.m_dwInterval = kSystemInterval;
                r->m_Query.m_nPhase = 0;
            }
        }
        h.m_strCommunity = dlg.m_strCommunity;
        q.m_strCommunity = dlg.m_strCommunity;
        repaint = formatChanged;
    }
    if (repaint)
        if (CMapView* map = Map()) map->InvalidateMap();
    SaveTree();
}

void CDeviceCommands::OnSettings() { m_view.Settings().OnSettings(); }

// ---------------------------------------------------------------------------------------------------
// Opening, clicks and pop-ups

void CDeviceCommands::OpenSelected() {
    if (!FocusOnListOrMap()) return;
    const std::vector<int> rows = m_view.GetListCtrl()->GetSelectedItems();
    if (rows.empty()) return;
    bool browse = false;
    {
        CTreeGuard guard(m_doc.Tree());
        // Only the first selected row decides between opening a group and browsing.
        CTreeNode* p = m_view.FindRowNode(rows.front());
        if (!p) return;
        if (!p->IsDevice()) {
            CDirTreeCtrl* treeCtrl = m_view.GetTreeCtrl();
            HTREEITEM cur = m_view.GetCurrentGroupItem();
            if (treeCtrl && cur) {
                CTreeNode* g = m_view.GetCurrentGroup();
                // The group being left gets the icon that matches its lost count, as it is no
                // longer the open one. The root's icon is left alone.
                if (cur != treeCtrl->GetRootItem())
                    treeCtrl->SetItemImage(cur, g && g->m_nLostCount > 0 ? CDirTreeCtrl::IMG_GROUP_LOST
                                                                         : CDirTreeCtrl::IMG_GROUP);
                // The tree's current item moves first and the list is filled after it, so both
                // panes end on the same group. If no child item has this id, only the list
                // changes.
                if (HTREEITEM item = treeCtrl->FindChildItemByData(cur, p->m_dwId))
                    m_view.SetCurrentGroupItem(item);
            }
            m_view.ShowGroup(p->m_dwId);
            return;
        }
        // Kept in a flag so that the guard ends before browsing starts or the offline message
        // waits for the user.
        browse = p->m_pInfo->m_Status.IsConnected() != FALSE;
    }
    if (browse) {
        // This browses all selected devices, not just the first one that was tested above.
        OnBrowseDevice();
        return;
    }
    CMessageBox::Show(Parent(), QMessageBox::Critical, IDS_WARNING, IDS_UPS_OFFLINE, QMessageBox::Ok,
                      QMessageBox::Ok, "offlineMessage");
}

void CDeviceCommands::OnDblClk() {
    if (m_view.GetListCtrl()->GetSelectedCount() > 0) OpenSelected();
}

void CDeviceCommands::ShowPopup(QMenu* menu, const QPoint& globalPos) {
    if (!menu) return;
    if (m_pPopup) m_pPopup->close();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_pPopup = menu;
    m_view.Widget().activateWindow();
    // Shown without waiting: the chosen item's action runs the command when it is triggered.
    menu->popup(globalPos);
}

void CDeviceCommands::OnRClick(const QPoint& globalPos) {
    CCommandTable* table = m_pTable;
    if (!table) return;
    table->UpdateCommandUI();
    QWidget* frame = &table->Window();
    // The frame owns these pop-ups: each item follows its command's rule, as in the main menu.
    std::vector<QAction*> actions;
    const auto actionFor = [frame, table, &actions](UINT id, const QString& text) -> QAction* {
        QAction* a = table->MakePopupAction(id, text, frame);
        if (QAction* shared = table->Action(id); shared && shared->isCheckable()) {
            a->setCheckable(true);
            a->setChecked(shared->isChecked());
        }
        actions.push_back(a);
        return a;
    };
    const int pop = m_view.GetListCtrl()->GetSelectedCount() > 0 ? kPopSelection : kPopNoSelection;
    QMenu* menu = CAppResources::LoadPopup(IDR_POPUP_MENUS, pop, frame, actionFor);
    for (QAction* a : actions) a->setParent(menu);
    ShowPopup(menu, globalPos);
}

bool CDeviceCommands::SelectTreeItemAt(const QPoint& pt) {
    CDirTreeCtrl* treeCtrl = m_view.GetTreeCtrl();
    if (!treeCtrl) return false;
    HTREEITEM item = treeCtrl->itemAt(pt);
    // A click on empty space selects nothing and leaves the current group as it was; OnTreeRClick
    // then shows no pop-up.
    if (!item) return false;
    treeCtrl->setCurrentItem(item);
    HTREEITEM prev = m_view.GetCurrentGroupItem();
    if (prev && prev != treeCtrl->GetRootItem()) {
        CTreeGuard guard(m_doc.Tree());
        // This still gives the group being left, so its icon has to be set before the two calls
        // below change the current group.
        const CTreeNode* g = m_view.GetCurrentGroup();
        treeCtrl->SetItemImage(
            prev, g && g->m_nLostCount > 0 ? CDirTreeCtrl::IMG_GROUP_LOST : CDirTreeCtrl::IMG_GROUP);
    }
    m_view.SetCurrentGroupItem(item);
    m_view.ShowGroup(CDirTreeCtrl::GetItemData(item));
    return true;
}

void CDeviceCommands::OnTreeClick(const QPoint& pt) { SelectTreeItemAt(pt); }

void CDeviceCommands::OnTreeRClick(const QPoint& pt) {
    if (!SelectTreeItemAt(pt)) return;
    CDirTreeCtrl* treeCtrl = m_view.GetTreeCtrl();
    const bool onRoot = m_view.GetCurrentGroupItem() == treeCtrl->GetRootItem();
    // The view owns this pop-up: only its own rule applies, "&Delete Group" is grayed on the root.
    std::vector<QAction*> actions;
    const auto actionFor = [this, onRoot, &actions](UINT id, const QString& text) -> QAction* {
        auto* a = new QAction(text, &m_view.Widget());
        a->setData(id);
        a->setEnabled(!(id == ID_DELETE_GROUP && onRoot));
        QObject::connect(a, &QAction::triggered, &m_view.Widget(), [this, id] {
            const CCommandTable::Row* row = CCommandTable::FindRow(id);
            if (row && row->onDevice) (this->*(row->onDevice))();
        });
        actions.push_back(a);
        return a;
    };
    QMenu* menu = CAppResources::LoadPopup(IDR_POPUP_MENUS, kPopTree, &m_view.Widget(), actionFor);
    for (QAction* a : actions) a->setParent(menu);
    ShowPopup(menu, treeCtrl->viewport()->mapToGlobal(pt) + QPoint(1, 1));
}
