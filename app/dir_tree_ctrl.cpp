// The group tree control: fills itself from the device tree, keeps sibling groups in the order a
// sorting insert gives, renames groups through label editing and saves the tree file.
#include "app/dir_tree_ctrl.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "app/fault_notice.h"
#include "app/lanterwick_doc.h"
#include "core/device_tree.h"
#include "core/tree_file.h"
#include "core/tree_guard.h"
#include "core/tree_node.h"
#include "platform/qt/qt_text.h"
#include "platform/sync.h"
#include "platform/text.h"
#include "res/app_resources.h"
#include "res/log_categories.h"
#include "res/message_box.h"
#include "res/res_tables.h"
#include "res/resource.h"

namespace {

constexpr int kRoleNodeId = Qt::UserRole;
constexpr int kRoleImage = Qt::UserRole + 1;

// Icons of the image list, by index: group, group lost, root, root lost, current, current lost.
const UINT kTreeImages[] = {IDI_TREE_GROUP, IDI_TREE_GROUP,   IDI_TREE_ROOT,
                            IDI_TREE_ROOT,  IDI_TREE_CURRENT, IDI_TREE_CURRENT};

CString g_strTreeDirectory;

// The box of a save at Quit that failed. %1: the tree file, %2: the reason.
// clang-format off
const ResText kQuitSaveFailedText = {
    "The tree file \"%1\" could not be saved: %2.\n\n"
    "Stay to keep the program running (free some space or repair the folder, then quit again), or quit "
    "anyway and lose the changes since the last save.",
    "無法儲存樹狀檔案「%1」：%2。\n\n"
    "選擇「留下」讓程式繼續執行（釋放空間或修復資料夾後再結束），或選擇「仍要結束」並捨棄上次儲存後的變更。",
    "无法保存树文件“%1”：%2。\n\n"
    "选择“留下”让程序继续运行（释放空间或修复文件夹后再退出），或选择“仍要退出”并放弃上次保存后的更改。",
};
const ResText kStayButton = {"Stay", "留下", "留下"};
const ResText kQuitAnywayButton = {"Quit Anyway", "仍要結束", "仍要退出"};

// Why a save failed, by errno, for the faults a user can mend; other errors in the system's words.
struct SaveFailure {
    int error;
    ResText reason;
};
const SaveFailure kSaveFailures[] = {
    {ENOSPC, {"the disk is full", "磁碟已滿", "磁盘已满"}},
    {EDQUOT, {"the disk quota is used up", "磁碟配額已用完", "磁盘配额已用完"}},
    {EFBIG,  {"the file would exceed the file size allowed", "檔案將超過允許的大小", "文件将超过允许的大小"}},
    {EACCES, {"the folder may not be written to", "沒有寫入資料夾的權限", "没有写入文件夹的权限"}},
    {EPERM,  {"the folder may not be written to", "沒有寫入資料夾的權限", "没有写入文件夹的权限"}},
    {EROFS,  {"the disk is read-only", "磁碟為唯讀", "磁盘为只读"}},
    {ENOENT, {"the folder no longer exists", "資料夾已不存在", "文件夹已不存在"}},
    {ENOTDIR, {"the folder no longer exists", "資料夾已不存在", "文件夹已不存在"}},
    {0,      {"an unexpected error", "發生未預期的錯誤", "发生意外错误"}},
};
// clang-format on

QString SaveFailureReason(int error) {
    for (const SaveFailure& f : kSaveFailures)
        if (f.error == error) return CAppResources::Text(f.reason);
    return QString::fromLocal8Bit(std::strerror(error));
}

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
        for (CTreeNode* n : guard.Nodes()) n->m_hItem = nullptr;
    }
    ClearItems();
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
    ClearItems();
    const CString path = TreeFilePath(fileName);
    bool unreadable = false;
    if (!m_tree.Load(path, bNoDefault, &unreadable)) return FALSE;
    // The default tree stands in for a file that could not be read; the file itself goes out of the way
    // of the next save, which would otherwise replace it for good.
    if (unreadable) {
        const CString kept = KeepUnreadableTreeFile(path, std::time(nullptr));
        const QString shown = QString::fromLocal8Bit(path.c_str());
        CFaultNotice::Post(this, kept.empty() ? CFaultNotice::Text(CFaultNotice::TreeFileNotKept, shown)
                                              : CFaultNotice::Text(CFaultNotice::TreeFileKept, shown,
                                                                   QString::fromLocal8Bit(kept.c_str())));
    }
    {
        CTreeGuard guard(m_tree);
        FillTree(guard.Root(), nullptr);
    }
    if (HTREEITEM hRoot = GetRootItem()) hRoot->setExpanded(true);
    return TRUE;
}

BOOL CDirTreeCtrl::SaveTree(int* pError) {
    const CString path = TreeFilePath(kTreeFileName);
    int error = 0;
    if (m_tree.Save(path, &error)) {
        emit treeSaved();
        return TRUE;
    }
    // The old file stays as it was.
    qCWarning(lcTree) << "the tree file could not be written:" << text::ToQString(path)
                      << std::strerror(error);
    if (pError) *pError = error;
    return FALSE;
}

BOOL CDirTreeCtrl::SaveTreeAtQuit() {
    int error = 0;
    if (SaveTree(&error)) return TRUE;
    const QString path = QString::fromLocal8Bit(TreeFilePath(kTreeFileName).c_str());
    QMessageBox box(QMessageBox::Warning, CAppResources::LoadString(IDS_APP_TITLE),
                    CAppResources::Text(kQuitSaveFailedText).arg(path, SaveFailureReason(error)),
                    QMessageBox::Cancel | QMessageBox::Discard, window());
    box.setObjectName(QStringLiteral("quitSaveFailed"));
    box.button(QMessageBox::Cancel)->setText(CAppResources::Text(kStayButton));
    box.button(QMessageBox::Discard)->setText(CAppResources::Text(kQuitAnywayButton));
    // Staying is the choice that loses nothing.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    CheckNoLockHeld("A message box");
    return box.exec() == QMessageBox::Discard ? TRUE : FALSE;
}

void CDirTreeCtrl::FillTree(CTreeNode* pNode, HTREEITEM hParent) {
    if (!pNode) return;
    // A tree read from a file may be a chain of any depth or hold any number of groups side by side:
    // every walk here keeps its own list, and each group's device count is summed once from its
    // children's, so filling stays linear.
    std::vector<CTreeNode*> groups{pNode};
    for (size_t i = 0; i < groups.size(); ++i)
        for (CTreeNode* child : groups[i]->m_children)
            if (!child->IsDevice()) groups.push_back(child);
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        CTreeNode* g = *it;
        int devices = 0;
        for (CTreeNode* child : g->m_children) devices += child->IsDevice() ? 1 : child->m_nLostCount;
        g->m_nLostCount = devices;
        // The map icon follows the count from the start, not only from its first change.
        g->UpdateIcon(FALSE);
    }

    // The items are built apart from the control and handed to it in one step at the end; siblings go
    // in the order one sorting insert after the other gives, which is a stable sort of their labels.
    HTREEITEM hTop = nullptr;
    if (!hParent) {
        hTop = new QTreeWidgetItem;
        hTop->setText(0, text::ToQString(pNode->m_strName));
        hTop->setFlags(hTop->flags() | Qt::ItemIsEditable);
        SetItemImage(hTop, pNode->m_nLostCount > 0 ? IMG_ROOT_LOST : IMG_ROOT);
        SetItemData(hTop, pNode->m_dwId);
        pNode->m_hItem = hTop;
    }
    QList<QTreeWidgetItem*> firstLevel;
    std::vector<std::pair<CTreeNode*, HTREEITEM>> pending{{pNode, hTop}};
    while (!pending.empty()) {
        const auto [node, item] = pending.back();
        pending.pop_back();
        QList<QTreeWidgetItem*> kids;
        for (CTreeNode* child : node->m_children) {
            if (child->IsDevice()) continue;
            HTREEITEM hChild = MakeGroupItem(child);
            kids.append(hChild);
            pending.emplace_back(child, hChild);
        }
        std::stable_sort(kids.begin(), kids.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
            return QString::compare(a->text(0), b->text(0), Qt::CaseInsensitive) < 0;
        });
        if (item)
            item->addChildren(kids);
        else
            firstLevel = kids;
    }
    if (hTop) {
        addTopLevelItem(hTop);
        return;
    }
    if (hParent->childCount() == 0) {
        hParent->addChildren(firstLevel);
        return;
    }
    for (QTreeWidgetItem* item : firstLevel)
        hParent->insertChild(SortedPosition(hParent, item->text(0)), item);
}

HTREEITEM CDirTreeCtrl::MakeGroupItem(CTreeNode* pNode) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, text::ToQString(text::LeftBytes(pNode->m_strName, kMaxLabelBytes)));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    SetItemImage(item, pNode->m_nLostCount > 0 ? IMG_GROUP_LOST : IMG_GROUP);
    SetItemData(item, pNode->m_dwId);
    pNode->m_hItem = item;
    return item;
}

int CDirTreeCtrl::SortedPosition(HTREEITEM hParent, const QString& label) const {
    // The place a sorting insert gives: after every sibling whose text is not greater, ignoring case.
    // Later renames do not move items.
    const int count = hParent ? hParent->childCount() : topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* sibling = hParent ? hParent->child(i) : topLevelItem(i);
        if (QString::compare(sibling->text(0), label, Qt::CaseInsensitive) > 0) return i;
    }
    return count;
}

void CDirTreeCtrl::DeleteDetachedItem(HTREEITEM hItem) {
    // Qt deletes an item's children from its own destructor, one call deeper per level; a deep chain is
    // taken apart from its leaves up instead. In breadth-first order every item comes before the items
    // below it, so walking the order backwards only ever takes children that have none left.
    std::vector<HTREEITEM> order{hItem};
    for (size_t i = 0; i < order.size(); ++i)
        for (int c = 0; c < order[i]->childCount(); ++c) order.push_back(order[i]->child(c));
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        for (QTreeWidgetItem* child : (*it)->takeChildren()) delete child;
    delete hItem;
}

void CDirTreeCtrl::ClearItems() {
    for (QTreeWidgetItem* top : invisibleRootItem()->takeChildren()) DeleteDetachedItem(top);
}

HTREEITEM CDirTreeCtrl::InsertSorted(HTREEITEM hParent, const QString& label) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, label);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    const int pos = SortedPosition(hParent, label);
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
    return CTreeGuard::Unlocked::AddGroupNode(m_tree, name, pParent);
}

void CDirTreeCtrl::DeleteBranch(HTREEITEM hItem) {
    if (!hItem) return;
    std::unordered_set<HTREEITEM> items{hItem};
    std::vector<HTREEITEM> walk{hItem};
    while (!walk.empty()) {
        HTREEITEM it = walk.back();
        walk.pop_back();
        for (int c = 0; c < it->childCount(); ++c) {
            items.insert(it->child(c));
            walk.push_back(it->child(c));
        }
    }
    {
        CTreeGuard guard(m_tree);
        for (CTreeNode* n : guard.Nodes())
            if (n->m_hItem && items.count(static_cast<HTREEITEM>(n->m_hItem))) n->m_hItem = nullptr;
    }
    if (QTreeWidgetItem* parent = hItem->parent())
        parent->removeChild(hItem);
    else
        takeTopLevelItem(indexOfTopLevelItem(hItem));
    DeleteDetachedItem(hItem);
}

HTREEITEM CDirTreeCtrl::FindChildItemByData(HTREEITEM hParent, DWORD data) const {
    if (!hParent) return nullptr;
    for (int i = 0; i < hParent->childCount(); ++i)
        if (GetItemData(hParent->child(i)) == data) return hParent->child(i);
    return nullptr;
}

CTreeNode* CDirTreeCtrl::FindNodeById(DWORD dwId) const { return CTreeGuard::Unlocked::Node(m_tree, dwId); }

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
        exists = std::any_of(guard.Nodes().begin(), guard.Nodes().end(),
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
