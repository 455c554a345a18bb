// The group tree control: fills itself from the device tree, keeps sibling groups in the order a
// sorting insert gives, renames groups through label editing and saves the tree file.
#include "app/dir_tree_ctrl.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QTimer>
#include <algorithm>
#include <mutex>

#include "app/app_resources.h"
#include "app/lanterwick_doc.h"
#include "core/device_tree.h"
#include "core/tree_file.h"
#include "core/tree_guard.h"
#include "core/tree_node.h"
#include "platform/qt/qt_text.h"
#include "platform/text.h"
#include "res/log_categories.h"
#include "res/message_box.h"
#include "res/resource.h"

namespace {

constexpr int kRoleNodeId = Qt::UserRole;
constexpr int kRoleImage = Qt::UserRole + 1;

// Icons of the image list, by index: group, group lost, root, root lost, current, current lost.
const UINT kTreeImages[] = {IDI_TREE_GROUP, IDI_TREE_GROUP,   IDI_TREE_ROOT,
                            IDI_TREE_ROOT,  IDI_TREE_CURRENT, IDI_TREE_CURRENT};

CString g_strTreeDirectory;

int DevicesBelow(CTreeNode* pNode) {
    int devices = 0, groups = 0;
    pNode->CountChildren(&devices, &groups);
    return devices;
}

}  // namespace

CDirTreeCtrl::CDirTreeCtrl(CLanterwickDoc& doc, QWidget* parent) : QTreeWidget(parent), m_tree(doc.Tree()) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setIconSize(QSize(16, 16));
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setSortingEnabled(false);
}

CDirTreeCtrl::~CDirTreeCtrl() {
    // The nodes stay with the document; none of them may keep an item of this control.
    {
        CTreeGuard guard(m_tree);
        for (CTreeNode* n : m_tree.Nodes()) n->m_hItem = nullptr;
    }
    clear();
}

void CDirTreeCtrl::SetTreeDirectory(const CString& dir) {
    g_strTreeDirectory = dir;
    if (!g_strTreeDirectory.empty() && g_strTreeDirectory.back() != '/') g_strTreeDirectory += '/';
}

CString CDirTreeCtrl::TreeFilePath(const CString& fileName) {
    return g_strTreeDirectory.empty() ? GetTreeFilePath(fileName) : g_strTreeDirectory + fileName;
}

void CDirTreeCtrl::InitTree() {
    m_imageList.clear();
    for (UINT icon : kTreeImages) m_imageList.push_back(CAppResources::LoadIcon(icon));
    LoadTree(kTreeFileName, FALSE);
}

BOOL CDirTreeCtrl::LoadTree(const CString& fileName, BOOL bNoDefault) {
    if (m_imageList.empty())
        for (UINT icon : kTreeImages) m_imageList.push_back(CAppResources::LoadIcon(icon));
    clear();
    if (!m_tree.Load(TreeFilePath(fileName), bNoDefault)) return FALSE;
    {
        CTreeGuard guard(m_tree);
        FillTree(m_tree.Root(), nullptr);
    }
    if (HTREEITEM hRoot = GetRootItem()) hRoot->setExpanded(true);
    return TRUE;
}

void CDirTreeCtrl::SaveTree() {
    const CString path = TreeFilePath(kTreeFileName);
    if (m_tree.Save(path)) {
        emit treeSaved();
        return;
    }
    // Nothing is shown to the user; the old file stays as it was.
    qCWarning(lcTree) << "the tree file could not be written:" << text::ToQString(path);
}

void CDirTreeCtrl::FillTree(CTreeNode* pNode, HTREEITEM hParent) {
    if (!pNode) return;
    if (!hParent) {
        pNode->m_nLostCount = DevicesBelow(pNode);
        // The map icon follows the count from the start, not only from its first change.
        pNode->UpdateIcon(FALSE);
        auto* item = new QTreeWidgetItem;
        item->setText(0, text::ToQString(pNode->m_strName));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        addTopLevelItem(item);
        SetItemImage(item, pNode->m_nLostCount > 0 ? IMG_ROOT_LOST : IMG_ROOT);
        SetItemData(item, pNode->m_dwId);
        pNode->m_hItem = item;
        hParent = item;
    }
    for (CTreeNode* child : pNode->m_children) {
        if (child->IsDevice()) continue;
        HTREEITEM hChild = InsertNode(child, hParent);
        FillTree(child, hChild);
    }
}

HTREEITEM CDirTreeCtrl::InsertSorted(HTREEITEM hParent, const QString& label) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, label);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // The place a sorting insert gives: after every sibling whose text is not greater, ignoring case.
    // Later renames do not move items.
    const int count = hParent ? hParent->childCount() : topLevelItemCount();
    int pos = count;
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* sibling = hParent ? hParent->child(i) : topLevelItem(i);
        if (QString::compare(sibling->text(0), label, Qt::CaseInsensitive) > 0) {
            pos = i;
            break;
        }
    }
    if (hParent)
        hParent->insertChild(pos, item);
    else
        insertTopLevelItem(pos, item);
    return item;
}

HTREEITEM CDirTreeCtrl::InsertNodeItem(CTreeNode* pNode, HTREEITEM* phParent) {
    const QString label = text::ToQString(text::LeftBytes(pNode->m_strName, kMaxLabelBytes));
    pNode->m_nLostCount = DevicesBelow(pNode);
    pNode->UpdateIcon(FALSE);
    HTREEITEM item = InsertSorted(phParent ? *phParent : nullptr, label);
    SetItemImage(item, pNode->m_nLostCount > 0 ? IMG_GROUP_LOST : IMG_GROUP);
    SetItemData(item, 0);
    item->setSelected(false);
    item->setExpanded(false);
    return item;
}

HTREEITEM CDirTreeCtrl::InsertNode(CTreeNode* pNode, HTREEITEM hParent) {
    HTREEITEM item = InsertNodeItem(pNode, &hParent);
    SetItemData(item, pNode->m_dwId);
    pNode->m_hItem = item;
    return item;
}

CTreeNode* CDirTreeCtrl::AddGroupNode(const CString& name, CTreeNode* pParent) {
    return m_tree.AddGroupNode(name, pParent);
}

void CDirTreeCtrl::DeleteBranch(HTREEITEM hItem) {
    if (!hItem) return;
    while (hItem->childCount() > 0) DeleteBranch(hItem->child(0));
    {
        CTreeGuard guard(m_tree);
        for (CTreeNode* n : m_tree.Nodes())
            if (n->m_hItem == hItem) n->m_hItem = nullptr;
    }
    delete hItem;
}

HTREEITEM CDirTreeCtrl::FindChildItemByData(HTREEITEM hParent, DWORD data) const {
    if (!hParent) return nullptr;
    for (int i = 0; i < hParent->childCount(); ++i)
        if (GetItemData(hParent->child(i)) == data) return hParent->child(i);
    return nullptr;
}

CTreeNode* CDirTreeCtrl::FindNodeById(DWORD dwId) const { return m_tree.FindNode(dwId); }

void CDirTreeCtrl::SetAlarmImage(HTREEITEM hItem, HTREEITEM hCurrent, bool bLost) {
    if (!hItem) return;
    if (hItem == GetRootItem())
        SetItemImage(hItem, bLost ? IMG_ROOT_LOST : IMG_ROOT);
    else if (hItem == hCurrent)
        SetItemImage(hItem, bLost ? IMG_CURRENT_LOST : IMG_CURRENT);
    else
        SetItemImage(hItem, bLost ? IMG_GROUP_LOST : IMG_GROUP);
}

DWORD CDirTreeCtrl::GetItemData(HTREEITEM hItem) { return hItem ? hItem->data(0, kRoleNodeId).toUInt() : 0; }

void CDirTreeCtrl::SetItemData(HTREEITEM hItem, DWORD data) {
    if (hItem) hItem->setData(0, kRoleNodeId, static_cast<uint>(data));
}

void CDirTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage) {
    if (!hItem) return;
    hItem->setData(0, kRoleImage, nImage);
    if (nImage >= 0 && static_cast<size_t>(nImage) < m_imageList.size())
        hItem->setIcon(0, m_imageList[static_cast<size_t>(nImage)]);
}

int CDirTreeCtrl::GetItemImage(HTREEITEM hItem) { return hItem ? hItem->data(0, kRoleImage).toInt() : -1; }

void CDirTreeCtrl::EditLabel(HTREEITEM hItem) {
    if (!hItem) return;
    setCurrentItem(hItem);
    editItem(hItem, 0);
}

void CDirTreeCtrl::commitData(QWidget* editor) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    const QModelIndex index = indexFromItem(currentItem());
    if (!line || !index.isValid() || editor->property("labelCommitted").toBool()) return;
    // One end of editing per editor, even when both Enter and the focus leaving report it.
    editor->setProperty("labelCommitted", true);
    const QPersistentModelIndex where(index);
    const QString textEntered = line->text();
    // The decision (and its message box) comes once the editor has closed.
    QTimer::singleShot(0, this, [this, where, textEntered] {
        if (!where.isValid()) return;
        OnEndLabelEdit(itemFromIndex(where), &textEntered);
    });
}

void CDirTreeCtrl::OnEndLabelEdit(HTREEITEM hItem, const QString* pText) {
    if (!hItem || !pText || pText->isEmpty()) return;
    const CString name = text::FromQString(*pText);
    // The polling thread adds discovered devices to the node list under the message lock, so the list is
    // read under it too; the box is shown only after it is released.
    bool exists;
    {
        CTreeGuard guard(m_tree);
        exists = std::any_of(m_tree.Nodes().begin(), m_tree.Nodes().end(),
                             [&](const CTreeNode* n) { return n->m_strName == name; });
    }
    if (exists) {
        CMessageBox::Show(this, QMessageBox::NoIcon, IDS_APP_TITLE, IDS_GROUP_NAME_EXISTS);
        return;
    }
    hItem->setText(0, *pText);
    {
        CTreeGuard guard(m_tree);
        CTreeNode* node = FindNodeById(GetItemData(hItem));
        if (!node) return;
        node->m_strName = name;
    }
    SaveTree();
}

void CDirTreeCtrl::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    const QPoint pt = event->position().toPoint();
    if (event->button() == Qt::LeftButton) emit treeClicked(pt);
    if (event->button() == Qt::RightButton) emit treeRightClicked(pt);
}
