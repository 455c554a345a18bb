// The program's only top-level window: menu, toolbar, status bar with progress, the group bar and the
// list/map splitter.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include "app/command_table.h"
#include "app/lanterwick_view.h"
#include "platform/win_types.h"

class CDirTreeCtrl;
class CFlowBar;
class CLanterwickDoc;
class CMapView;
class CMyExSplitterWnd;
class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QStatusBar;
class QToolBar;
class QToolButton;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

class CMainFrame : public QMainWindow, public CFrameCommands, public CViewFrame {
    Q_OBJECT
public:
    // The frame is made for its document, which destroys it when it closes; OnCreate builds it.
    explicit CMainFrame(CLanterwickDoc& doc);
    ~CMainFrame() override;

    // Shows the map row (TRUE) or the list row (FALSE); exactly one of them is visible.
    void ShowMapView(BOOL bShow);
    // SW_SHOW or SW_HIDE on the group bar.
    void ShowGroupTree(int nCmdShow);
    void SetGroupButtonPressed(BOOL bPressed);
    // One more finished device of the running settings job.
    void StepProgress();
    // Empties the progress bar and its count of finished devices (start of a job or an enumeration).
    void ResetProgress() override;

    // The command behind a menu item, accelerator, toolbar button or pop-up item (the command table's).
    void OnCommand(UINT id);
    // The frame's own commands, as the command table calls them.
    void OnLargeIcons() override;
    void OnSmallIcons() override;
    void OnMapBackground() override;
    void OnViewButton() override;
    void OnGroupButton() override;
    void OnAppExit() override;
    void OnAppAbout() override;
    // The group bar's own close button was released over it.
    void OnFlowBarClosed();
    // Brings enabled states and check marks up to date, as the framework does when it is idle.
    void UpdateCommandUI() override;
    // The enable rule of a command; TRUE for the commands that are always available.
    BOOL IsCommandEnabled(UINT id) const;

    CLanterwickDoc* GetDocument() const { return &m_doc; }
    CLanterwickView* ListView() const { return m_pListView; }
    CMapView* MapView() const override { return m_pMapView; }
    CDirTreeCtrl* TreeCtrl() const override { return m_pTreeCtrl; }
    QWidget* FrameWindow() override { return this; }
    CFlowBar* FlowBar() const { return m_wndFlowBar; }
    CMyExSplitterWnd* Splitter() const { return m_wndSplitter; }
    QProgressBar* Progress() const { return m_wndProgress; }
    QStatusBar* StatusBar() const { return m_wndStatusBar; }
    BOOL IsGroupTreeShown() const { return m_bShowGroupTree; }
    // The width the group bar takes from the frame: its width while it is shown, else 0.
    int GroupBarWidth() const override;
    // The action of a command id (shared by menu, toolbar and accelerator); nullptr for unknown ids.
    QAction* Action(UINT id) const;
    CCommandTable* Commands() const { return m_pCommands; }
    QToolBar* GetToolBar() const { return m_wndToolBar; }
    QToolButton* ViewButton() const;
    // Status-bar panes 0 to 4.
    void SetPaneText(int pane, const QString& text) override;
    QString GetPaneText(int pane) const;
    QLabel* Pane(int pane) const;
    static constexpr int kPaneCount = 5;

    // The explicit shut-down of the window: the list view's destroy step first (it saves the tree file),
    // then the views, then the group bar with the tree and every node; the frame itself is deleted later.
    void DestroyWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int OnCreate();
    BOOL OnCreateClient();
    BOOL CreateToolBar();
    BOOL CreateStatusBar();
    QAction* MakeAction(UINT id, const QString& text);
    void OnViewCommand(UINT id);

    CLanterwickDoc& m_doc;
    QStatusBar* m_wndStatusBar = nullptr;
    CFlowBar* m_wndFlowBar = nullptr;
    CDirTreeCtrl* m_pTreeCtrl = nullptr;
    BOOL m_bShowGroupTree = TRUE;
    CMapView* m_pMapView = nullptr;
    CLanterwickView* m_pListView = nullptr;
    QProgressBar* m_wndProgress = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    CMyExSplitterWnd* m_wndSplitter = nullptr;
    CCommandTable* m_pCommands = nullptr;
    QMenu* m_pViewPopup = nullptr;
    QLabel* m_panes[kPaneCount] = {};
    bool m_bDestroying = false;
    // Finished devices of the running settings job, which the progress bar shows as a share.
    double m_dProgressCount = 0;
};
