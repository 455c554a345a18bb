// The list view as the device commands and the settings command reach it: its list, group tree and
// current group, the rows they add and remove, and the window parts beside it.
#pragma once

#include "platform/win_types.h"

class CDirTreeCtrl;
class CListCtrl;
class CMapView;
class CSettingsCommand;
class CSnmpQuery;
class CTreeNode;
class QTreeWidgetItem;
class QWidget;
struct _CSmartUPSINF;

class CCommandView {
public:
    // The view itself: the parent of the commands' dialogs and the owner of their pop-ups.
    virtual QWidget& Widget() = 0;
    virtual CListCtrl* GetListCtrl() const = 0;
    virtual CDirTreeCtrl* GetTreeCtrl() const = 0;
    virtual CTreeNode* GetCurrentGroup() const = 0;
    virtual QTreeWidgetItem* GetCurrentGroupItem() const = 0;
    virtual void SetCurrentGroupItem(QTreeWidgetItem* hItem) = 0;
    virtual CTreeNode* FindRowNode(int nRow) = 0;
    virtual void ShowGroup(DWORD nodeId) = 0;
    // Display mode: 1 large icons, 2 information report, 4 map.
    virtual int GetViewMode() const = 0;
    virtual void SetJobDevices(int n) = 0;
    virtual CSnmpQuery& Query() = 0;

    // The rows and lost counts the commands change as they add and remove nodes.
    virtual void InsertGroupRow(int nMode, CListCtrl* pList, CTreeNode* pGroup) = 0;
    virtual void FillUpsRow(int nMode, CListCtrl* pList, CTreeNode* pNode, int nRow) = 0;
    virtual void RedrawDevice(_CSmartUPSINF* pInfo) = 0;
    virtual void IncLostCount(CTreeNode* pNode) = 0;
    virtual void DecLostCount(CTreeNode* pNode, int n) = 0;

    virtual CSettingsCommand& Settings() = 0;
    // The window's map, and its progress bar emptied with its count of finished devices.
    virtual CMapView* MapView() const = 0;
    virtual void ResetProgress() = 0;

protected:
    ~CCommandView() = default;
};
