// The device list in the upper row of the main window: display modes and the commands the frame routes here.
#pragma once

#include <QPoint>
#include <QWidget>

#include "platform/win_types.h"

class CMainFrame;
class CMapView;
class CDirTreeCtrl;
class CListCtrl;
class CTreeNode;

class CLanterwickView : public QWidget {
    Q_OBJECT
public:
    explicit CLanterwickView(QWidget* parent = nullptr);
    ~CLanterwickView() override;

    // Called once after the frame has created both views.
    virtual void OnInitialUpdate();
    // Called by the frame's shut-down sequence before any widget is destroyed.
    virtual void OnDestroy();

    // Display modes: 1 large icons, 2 information report, 4 map.
    void SetLargeIconMode();
    void SetInfoMode();
    // 4 -> 1, 1 -> 2, 2 -> 4; returns the new mode.
    int NextViewMode();
    void FitColumnWidths();

    // Commands the frame forwards, whichever view is active.
    void OnEnumerateDevice();
    void OnAddGroup();
    void OnAddDevice();
    void OnDelete();
    void OnBrowseDevice();
    void OnSystemOptions();
    void OnChangeMap();
    void OnProperty();
    void OnAuthentication();
    void OnSettings();
    // Enable rules of the commands; TRUE for the commands that are always available.
    BOOL IsCommandEnabled(UINT id) const;

    // Clicks in the group tree, at the point given in the tree's viewport coordinates.
    void OnTreeClick(const QPoint& pt);
    void OnTreeRClick(const QPoint& pt);
    // Rewrites the selection text of status pane 1.
    void ShowSelectionStatus();
    // Opens the first selected row: a group is shown, a device's web page browsed.
    void OpenSelected();

    int m_nViewMode = 2;
    int m_nJobDevices = 0;
    CMapView* m_pMapView = nullptr;
    CMainFrame* m_pFrame = nullptr;
    CDirTreeCtrl* m_pTreeCtrl = nullptr;
    CTreeNode* m_pCurGroup = nullptr;
    CListCtrl* m_pListCtrl = nullptr;
};
