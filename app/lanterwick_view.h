// The device list in the upper row of the main window: the rows of the current group in three display
// modes, and the monitoring behind them (the engines' notices, the communication watchdog, lost counts,
// events and the status-bar texts). Its commands' bodies are the device commands'.
#pragma once

#include <QPoint>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "app/command_view.h"
#include "app/row_refresh_threads.h"
#include "core/snmp_query.h"
#include "platform/sync.h"
#include "platform/win_types.h"

class CMapView;
class CSettingsCommand;
class QTimer;
class QTreeWidgetItem;
class CDirTreeCtrl;
class CLanterwickDoc;
class CListCtrl;
class CSmartUPS;
class CYumoSnmp;
class CTreeNode;
class CDeviceCommands;
class CDeviceList;
class CCAllNodeList;
struct _CSmartUPSINF;
struct _UPSConfigHeader;

// What the list view and its commands reach of the window that holds them; the main frame gives it.
class CViewFrame {
public:
    virtual CDirTreeCtrl* TreeCtrl() const = 0;
    virtual CMapView* MapView() const = 0;
    // The width the group bar takes from the window.
    virtual int GroupBarWidth() const = 0;
    virtual void SetPaneText(int pane, const QString& text) = 0;
    // Empties the progress bar and its count of finished devices.
    virtual void ResetProgress() = 0;
    // The window itself, whose width and layout the list's columns follow.
    virtual QWidget* FrameWindow() = 0;

protected:
    ~CViewFrame() = default;
};

class CLanterwickView : public QWidget, public CCommandView {
    Q_OBJECT
public:
    // Images of both image lists, in the order they are added.
    enum ListImage {
        IMG_UPS = 0,
        IMG_GROUP = 2,
        IMG_UPS_OUTPUT_FAULT = 5,
        IMG_UPS_LOST = 8,
        IMG_GROUP_LOST = 9,
    };
    static constexpr UINT kClockTimer = 3;
    static constexpr UINT kClockTimerMs = 1000;

    // The view of the document's tree in frame's window; the view uses the frame from its first update on.
    CLanterwickView(CLanterwickDoc& doc, CViewFrame& frame, QWidget* parent = nullptr);
    ~CLanterwickView() override;

    // Called once after the frame has created both views: starts the monitoring.
    virtual void OnInitialUpdate();
    // Called by the frame's shut-down sequence, after the engines have stopped and before any widget is
    // destroyed: saves the tree file, ends the row-refresh workers and the timers.
    virtual void OnDestroy();

    // Display modes: 1 large icons, 2 information report, 4 map.
    void SetLargeIconMode();
    void SetInfoMode();
    void SetupInfoColumns();
    // 4 -> 1, 1 -> 2, 2 -> 4; returns the new mode.
    int NextViewMode();
    void FitColumnWidths();
    void RefreshInfoColumns();
    void CreateImageLists();

    // Rows.
    void ShowGroup(DWORD nodeId) override;
    void InsertGroupRow(int nMode, CListCtrl* pList, CTreeNode* pGroup) override;
    void FillUpsRow(int nMode, CListCtrl* pList, CTreeNode* pNode, int nRow) override;
    void UpdateUpsRow(int nMode, CListCtrl* pList, _CSmartUPSINF* pInfo);
    void ShowSelectionStatus();
    static void IpToString(DWORD dwIP, CString& str);

    // Monitoring: the engine's notices, by node id or with their values.
    void OnDataNotify(DWORD dwNodeId);
    void OnNewDevice(DWORD dwNodeId);
    void OnEvent(DWORD dwIP, const CString& strText);
    void OnTimer(UINT_PTR nIDEvent);
    void CheckCommunication();
    void ShowClock();
    void ShowCountStatus(int nLost);
    void IncLostCount(CTreeNode* pNode) override;
    void DecLostCount(CTreeNode* pNode, int n) override;
    BOOL RaiseEvent(DWORD dwIP, UINT nStringId);
    void TranslateEventText(CString& strOut, const CString& strIn);
    void RefreshRowIcon(_CSmartUPSINF* pInfo, int nRow);
    void KillRefreshThreads();

    CSettingsCommand& Settings() override { return *m_pSettings; }
    CDeviceCommands& Commands() { return *m_pCommands; }

    // Clicks in the group tree, at the point given in the tree's viewport coordinates.
    void OnTreeClick(const QPoint& pt);
    void OnTreeRClick(const QPoint& pt);
    // Opens the first selected row: a group is shown, a device's web page browsed.
    void OpenSelected();

    CListCtrl* GetListCtrl() const override { return m_pListCtrl; }
    CDirTreeCtrl* GetTreeCtrl() const override { return m_pTreeCtrl; }
    CTreeNode* GetCurrentGroup() const override { return m_pCurGroup; }
    // The group tree item of the current group.
    QTreeWidgetItem* GetCurrentGroupItem() const override { return m_hCurGroupItem; }
    void SetCurrentGroupItem(QTreeWidgetItem* hItem) override { m_hCurGroupItem = hItem; }
    // Selects exactly the row of that node; (DWORD)-1 selects none.
    void SelectNode(DWORD dwNodeId);
    // The node of a row, looked up below the current group by the row's item data; NULL when none.
    CTreeNode* FindRowNode(int nRow) override;
    CRowRefreshThreads& RefreshThreads() { return m_listRefreshThreads; }

    // Display mode: 1 large icons, 2 information report, 4 map.
    int GetViewMode() const override { return m_nViewMode; }
    void SetViewMode(int nMode) { m_nViewMode = nMode; }
    // Devices of the running settings job (0: none), which the frame's progress bar counts.
    int GetJobDevices() const { return m_nJobDevices; }
    void SetJobDevices(int n) override { m_nJobDevices = n; }
    // Seconds since the monitoring started, in the clock's steps of two.
    unsigned GetUptime() const { return m_nUptime; }
    void SetUptime(unsigned n) { m_nUptime = n; }
    // The query of "Enumerate Device" and of the trap listener.
    CSnmpQuery& Query() override { return m_Query; }

signals:
    // The group shown changed (its node id); with bRedraw the map shows its picture at once.
    void currentGroupChanged(quint32 dwNodeId, bool bRedraw);
    // An event was handled, an agent's trap or one the view raised itself: the sender's address in
    // network byte order, the agent's text and the text the string table gives for it.
    void eventHandled(quint32 dwIP, const QString& strText, const QString& strDisplay);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget& Widget() override { return *this; }
    CMapView* MapView() const override;
    void ResetProgress() override;
    void OnRowRefresh(unsigned nGeneration, DWORD dwNodeId);
    void FaultCheck(_CSmartUPSINF* pInfo);
    void SetDeviceColumns(int nRow, const _CSmartUPSINF& r);
    CString UpsRowText(int nMode, const _CSmartUPSINF& r) const;
    // The row of the current group's child group that holds the device follows that group's count.
    void SetGroupRowImage(const _CSmartUPSINF* r);
    void SetTreeAlarm(CTreeNode* pNode, bool bLost);
    void RedrawDevice(_CSmartUPSINF* pInfo) override;
    // The record or node of that node id; NULL when the device is gone. Call under a guard of the tree
    // (and for the record, the list lock).
    _CSmartUPSINF* FindDeviceRecord(DWORD dwNodeId);
    CTreeNode* FindListedNode(DWORD dwNodeId);
    CCAllNodeList* NodeList() const;
    CTreeNode* RootNode() const;
    void SetPane(int nPane, const CString& text);

    int m_nViewMode = 2;
    int m_nJobDevices = 0;
    unsigned int m_nUptime = 0;
    // The counts the count pane shows (-1: none yet).
    int m_nShownDevices = -1;
    int m_nShownLost = -1;
    DWORD m_dwDragNodeId = 0;
    BOOL m_bDragging = FALSE;
    CRowRefreshThreads m_listRefreshThreads;
    // Community and ports come from the header.
    CSnmpQuery m_Query;
    CLanterwickDoc& m_doc;
    std::unique_ptr<CDeviceCommands> m_pCommands;
    CSmartUPS* const m_pSmartUPS;
    CYumoSnmp* const m_pSnmp;
    _UPSConfigHeader* const m_pHeader;
    CDeviceList* const m_pDeviceList;
    CListCtrl* m_pListCtrl = nullptr;
    CTreeNode* m_pCurGroup = nullptr;
    QTreeWidgetItem* m_hCurGroupItem = nullptr;
    CDirTreeCtrl* m_pTreeCtrl = nullptr;  // the frame's, from the first update on
    CViewFrame& m_frame;
    CViewFrame* m_pFrame = nullptr;  // m_frame, from the first update on

    QTimer* m_pClockTimer = nullptr;
    bool m_bDestroyed = false;
    // A save of the tree file is queued for after the notices being handled now (see OnNewDevice).
    bool m_bSavePending = false;
    bool m_bFitOnFirstShow = false;
    std::unique_ptr<CSettingsCommand> m_pSettings;
};
