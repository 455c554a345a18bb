// The bodies of the device list's commands (finding, adding, deleting, opening and configuring devices
// and groups), whichever menu, key, toolbar button or pop-up gives them, and the enable rules they share.
#pragma once

#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <vector>

#include "app/list_commands.h"
#include "platform/win_types.h"

class CCommandTable;
class CCommandView;
class CLanterwickDoc;
class CMapView;
class CTreeNode;
class QWidget;

class CDeviceCommands final : public CListCommands {
public:
    CDeviceCommands(CLanterwickDoc& doc, CCommandView& view);
    CDeviceCommands(const CDeviceCommands&) = delete;
    CDeviceCommands& operator=(const CDeviceCommands&) = delete;

    BOOL IsRuleMet(EnableRule rule) const override;
    BOOL IsRuleMetFor(EnableRule rule, const CTreeNode* pNode) const override;
    // The table whose actions and rules the list's pop-up menu shows; without one it shows none.
    void SetCommands(CCommandTable* table);

    // The commands, each a body of its own.
    void OnEnumerateDevice() override;
    void OnAddGroup() override;
    void OnAddDevice() override;
    void OnDelete() override;
    void OnBrowseDevice() override;
    void OnDeleteGroup() override;
    void OnRename() override;
    void OnChangeMap() override;
    void OnGroupProperty() override;
    void OnProperty() override;
    void OnAuthentication() override;
    void OnSettings() override;
    void OnSystemOptions() override;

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
    CCommandView& m_view;
    QPointer<QMenu> m_pPopup;
    QPointer<CCommandTable> m_pTable;
};
