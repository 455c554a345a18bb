// The bodies of the device list's commands (finding, adding, deleting, opening and configuring devices
// and groups), whichever menu, key, toolbar button or pop-up gives them, and the enable rules they share.
#pragma once

#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <vector>

#include "platform/win_types.h"

class CCommandTable;
class CLanterwickDoc;
class CLanterwickView;
class CMapView;
class CTreeNode;
class QWidget;

class CDeviceCommands {
public:
    // When a command may run; evaluated from the list's selection and the group tree's current item.
    enum EnableRule {
        RULE_ALWAYS,
        RULE_NEED_SELECTION,  // a row is selected
        RULE_CHANGE_MAP,      // no row selected, or exactly one and it is a group
        RULE_NOT_ROOT_ITEM,   // the group tree's current item is not the root
    };

    CDeviceCommands(CLanterwickDoc& doc, CLanterwickView& view);
    CDeviceCommands(const CDeviceCommands&) = delete;
    CDeviceCommands& operator=(const CDeviceCommands&) = delete;

    BOOL IsRuleMet(EnableRule rule) const;
    // The table whose actions and rules the list's pop-up menu shows; without one it shows none.
    void SetCommands(CCommandTable* table);

    // The commands, each a body of its own.
    void OnEnumerateDevice();
    void OnAddGroup();
    void OnAddDevice();
    void OnDelete();
    void OnBrowseDevice();
    void OnDeleteGroup();
    void OnRename();
    void OnChangeMap();
    void OnGroupProperty();
    void OnProperty();
    void OnAuthentication();
    void OnSettings();
    void OnSystemOptions();

    // Broadcasts the discovery requests with the view's query; answering agents arrive as notices.
    void StartDiscovery();
    // Every device's progress text back to "Ready", and the report's progress column of the rows of
    // identified devices.
    void ResetProgressColumn();
    // The web login of the node's device when it answers, or of every answering device below a group.
    void SetLoginForNode(CTreeNode* pNode, UINT nPort, const CString& strUser, const CString& strPassword);

    // Opens the first selected row: a group is shown, an answering device browsed.
    void OpenSelected();
    // The list's double click and right click (the row under the cursor or -1, at a screen position).
    void OnDblClk();
    void OnRClick(const QPoint& globalPos);
    // Clicks in the group tree at a point in the tree's viewport coordinates.
    void OnTreeClick(const QPoint& pt);
    void OnTreeRClick(const QPoint& pt);

    // The pop-up menu shown last by a right click (list or tree), while it is open; for those who drive it.
    QMenu* LastPopup() const { return m_pPopup; }

private:
    QWidget* Parent() const;
    CMapView* Map() const;
    // Delete and open act only when the keyboard focus is on the list or on the map.
    bool FocusOnListOrMap() const;
    // Makes the clicked tree item the current group; false when there is no item at pt.
    bool SelectTreeItemAt(const QPoint& pt);
    void ShowPopup(QMenu* menu, const QPoint& globalPos);
    void SaveTree();

    CLanterwickDoc& m_doc;
    CLanterwickView& m_view;
    QPointer<QMenu> m_pPopup;
    QPointer<CCommandTable> m_pTable;
};
