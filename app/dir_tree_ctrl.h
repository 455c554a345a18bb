// The group tree of the left pane: the root and every group below it (never devices), placed in sorted
// order when inserted, item data = node id. It shows the document's device tree and has it loaded and
// saved.
#pragma once

#include <QIcon>
#include <QPoint>
#include <QTreeWidget>
#include <vector>

#include "platform/win_types.h"

class CDeviceTree;
class CLanterwickDoc;
class CTreeNode;
using HTREEITEM = QTreeWidgetItem*;

class CDirTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    // Images of the image list.
    enum TreeImage {
        IMG_GROUP = 0,
        IMG_GROUP_LOST = 1,
        IMG_ROOT = 2,
        IMG_ROOT_LOST = 3,
        IMG_CURRENT = 4,
        IMG_CURRENT_LOST = 5,
    };

    explicit CDirTreeCtrl(CLanterwickDoc& doc, QWidget* parent = nullptr);
    ~CDirTreeCtrl() override;

    // Builds the image list, then loads the tree file (called once by the list view's first update).
    void InitTree();
    // Loads the tree file into the document's tree and header and fills the control; the file name is
    // looked up in the program's directory. With bNoDefault a file that cannot be read gives FALSE and no
    // tree; otherwise it gives the single group "Root".
    BOOL LoadTree(const CString& fileName, BOOL bNoDefault);
    // Writes the whole tree file; a failure is logged, not shown. FALSE on failure, with the reason's errno
    // in *pError when given.
    BOOL SaveTree(int* pError = nullptr);
    // The save at the user's Quit; TRUE to go on closing. When the file cannot be written the user is told
    // which file and why, and chooses to stay (FALSE: the program runs on and Quit can be tried again) or
    // to quit anyway.
    BOOL SaveTreeAtQuit();
    // With no parent: the node as the root item and every group below it; else the node's groups under
    // the parent item. Every group filled gets the number of devices below it as its lost count.
    void FillTree(CTreeNode* pNode, HTREEITEM hParent);
    // One group item under *phParent (nullptr: top level) at its sorted place; text is the name cut to 20
    // bytes; the node's lost count becomes the number of devices below it, and its map icon follows.
    HTREEITEM InsertNodeItem(CTreeNode* pNode, HTREEITEM* phParent);
    // InsertNodeItem, then item data := node id and the node keeps its item.
    HTREEITEM InsertNode(CTreeNode* pNode, HTREEITEM hParent);
    // A new group node named name under pParent, in the tree, with the next id; no item is made.
    // The caller holds the tree's lock.
    CTreeNode* AddGroupNode(const CString& name, CTreeNode* pParent);
    // Deletes the item's children with their subtrees, then the item.
    void DeleteBranch(HTREEITEM hItem);
    HTREEITEM FindChildItemByData(HTREEITEM hParent, DWORD data) const;
    // The user ended editing a label with text (nullptr: editing cancelled).
    void OnEndLabelEdit(HTREEITEM hItem, const QString* pText);
    // Starts editing the item's label, as the tree's own editing does.
    void EditLabel(HTREEITEM hItem);

    // The framework's item operations used by the views.
    static DWORD GetItemData(HTREEITEM hItem);
    static void SetItemData(HTREEITEM hItem, DWORD data);
    void SetItemImage(HTREEITEM hItem, int nImage);
    static int GetItemImage(HTREEITEM hItem);
    HTREEITEM GetRootItem() const { return topLevelItemCount() ? topLevelItem(0) : nullptr; }
    // The node of that id in the document's tree; call under the tree's lock.
    CTreeNode* FindNodeById(DWORD dwId) const;
    // The image of a group's item for its alarm state: the root's, the current group's (hCurrent) or
    // another group's.
    void SetAlarmImage(HTREEITEM hItem, HTREEITEM hCurrent, bool bLost);
    // The directory of the tree file; empty (the default) means the program's own directory. Tests
    // point it at a scratch directory.
    static void SetTreeDirectory(const CString& dir);
    static CString TreeFilePath(const CString& fileName);
    // The group names that the label cut keeps: at most this many bytes of the ANSI code page.
    static constexpr size_t kMaxLabelBytes = 20;

signals:
    // A left or right click released in the tree (the frame forwards it to the list view).
    void treeClicked(const QPoint& pt);
    void treeRightClicked(const QPoint& pt);
    // The tree file was written (after a rename, or when asked).
    void treeSaved();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The edited text goes to OnEndLabelEdit instead of into the item.
    void commitData(QWidget* editor) override;

private:
    HTREEITEM InsertSorted(HTREEITEM hParent, const QString& text);
    // Where a sorting insert puts an item of that label under hParent (nullptr: top level).
    int SortedPosition(HTREEITEM hParent, const QString& label) const;
    // A group's item, not yet in the control: the cut name, the image of its count, its id both ways.
    HTREEITEM MakeGroupItem(CTreeNode* pNode);
    // Deletes an item that is in no control, with everything below it, without one call per level.
    static void DeleteDetachedItem(HTREEITEM hItem);
    // Empties the control the same way.
    void ClearItems();

    CDeviceTree& m_tree;
    std::vector<QIcon> m_imageList;
};
