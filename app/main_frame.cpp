// The main frame: builds the menu, toolbar, status bar, group bar and splitter from the resources,
// routes commands to the list view and asks before the program quits.
#include "app/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "app/about_dlg.h"
#include "app/clock_pane.h"
#include "app/command_table.h"
#include "app/device_commands.h"
#include "app/dir_tree_ctrl.h"
#include "app/flow_bar.h"
#include "app/lanterwick_doc.h"
#include "app/lanterwick_view.h"
#include "app/list_ctrl.h"
#include "app/map_view.h"
#include "app/my_ex_splitter_wnd.h"
#include "app/settings_command.h"
#include "core/device_tree.h"
#include "res/app_resources.h"
#include "res/message_box.h"
#include "res/res_tables.h"
#include "res/resource.h"

namespace {

// The toolbar's twelve positions: command (0 = separator), image index, text string.
struct ToolbarRow {
    UINT command;
    int image;
    UINT text;
};
const ToolbarRow kToolbar[] = {
    {ID_ENUMERATE_DEVICE, 0, IDS_TB_ENUMERATE},
    {ID_ADD_DEVICE, 2, IDS_TB_ADD_DEVICE},
    {ID_DELETE, 7, IDS_TB_DELETE},
    {0, 0, 0},
    {ID_GROUP_BUTTON, 8, IDS_GROUP},
    {0, 0, 0},
    {ID_SETTINGS, 4, IDS_TB_DEVICE_SETTING},
    {ID_BROWSE_DEVICE, 5, IDS_TB_BROWSE},
    {0, 0, 0},
    {ID_VIEW_BUTTON, 9, IDS_TB_VIEW},
    {0, 0, 0},
    {ID_SYSTEM_OPTIONS, 6, IDS_TB_SYSTEM_SETTING},
};

// The ten icons of the toolbar's image lists, by image index.
const UINT kToolbarImages[] = {IDI_TB_ENUMERATE,      IDI_TB_DEVICE, IDI_TB_ADD_DEVICE,     IDI_TB_ADD_GROUP,
                               IDI_TB_DEVICE_SETTING, IDI_TB_BROWSE, IDI_TB_SYSTEM_SETTING, IDI_TB_DELETE,
                               IDI_TB_GROUP,          IDI_TB_VIEW};

// Status-bar panes: indicator id (its string is the initial text) and fixed width (0 = that of the text).
struct PaneRow {
    UINT id;
    int width;
};
const PaneRow kPanes[CMainFrame::kPaneCount] = {
    {ID_INDICATOR_BLANK, 185}, {ID_INDICATOR_SELECTION, 0},  {ID_INDICATOR_DEVICES, 0},
    {ID_INDICATOR_CLOCK, 0},   {ID_INDICATOR_PROGRESS, 120},
};

// Room the pane's sunken frame takes around its text.
constexpr int kPaneMargin = 8;
// The narrowest a text pane gets in a narrow window.
constexpr int kPaneMinWidth = 16;

// The clock pane is as wide as the widest time it can show and its initial text in every language, so a
// tick never changes the status bar's layout.
int ClockPaneWidth(const QFontMetrics& fm) {
    QChar widest = QLatin1Char('0');
    for (char c = '1'; c <= '9'; ++c)
        if (fm.horizontalAdvance(QLatin1Char(c)) > fm.horizontalAdvance(widest)) widest = QLatin1Char(c);
    const QString digits(2, widest);
    int width = fm.horizontalAdvance(digits + QLatin1Char(':') + digits + QLatin1Char(':') + digits);
    for (size_t i = 0; i < g_stringTableSize; ++i) {
        if (g_stringTable[i].id != ID_INDICATOR_CLOCK) continue;
        for (const char* t :
             {g_stringTable[i].text.en, g_stringTable[i].text.zhTW, g_stringTable[i].text.zhCN})
            if (t) width = qMax(width, fm.horizontalAdvance(QString::fromUtf8(t)));
    }
    return width + kPaneMargin;
}

}  // namespace

CMainFrame::CMainFrame(CLanterwickDoc& doc) : QMainWindow(nullptr), m_doc(doc) {
    setObjectName(QStringLiteral("mainFrame"));
    // The caption is always the title alone, never the document's name.
    setWindowTitle(QStringLiteral("Pembrosk"));
    setWindowIcon(CAppResources::LoadIcon(IDR_MAINFRAME));
    setContextMenuPolicy(Qt::NoContextMenu);
    // The frame starts maximised; its normal placement (what a restore returns to) is three quarters of
    // the screen's free area, centred, so a restored window keeps its title and status bar on screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, free.size() * 3 / 4, free));
    }
    OnCreate();
    // Held weakly: a frame deleted first leaves the document nothing to close.
    m_doc.SetWindowCloser([frame = QPointer<CMainFrame>(this)] {
        if (frame) frame->DestroyWindow();
    });
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::MakeAction(UINT id, const QString& text) { return m_pCommands->MakeAction(id, text); }

QAction* CMainFrame::Action(UINT id) const { return m_pCommands ? m_pCommands->Action(id) : nullptr; }

int CMainFrame::OnCreate() {
    if (!OnCreateClient()) return -1;
    m_pCommands = new CCommandTable(*this, *this, m_pListView->Commands());
    m_pMapView->SetCommands(m_pCommands);
    m_pListView->Commands().SetCommands(m_pCommands);
    CAppResources::FillMenuBar(IDR_MAINFRAME, menuBar(),
                               [this](UINT id, const QString& text) { return MakeAction(id, text); });
    for (QMenu* m : menuBar()->findChildren<QMenu*>())
        connect(m, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
    if (!CreateToolBar()) return -1;
    if (!CreateStatusBar()) return -1;

    m_wndFlowBar = new CFlowBar(m_doc, this);
    connect(m_wndFlowBar, &CFlowBar::closeReleased, this, &CMainFrame::OnFlowBarClosed);
    if (!m_wndFlowBar->InitBar()) return -1;
    addDockWidget(Qt::LeftDockWidgetArea, m_wndFlowBar);
    resizeDocks({m_wndFlowBar}, {m_wndFlowBar->m_nWidth}, Qt::Horizontal);
    m_pTreeCtrl = m_wndFlowBar->Tree();
    connect(m_pTreeCtrl, &CDirTreeCtrl::treeClicked, this, [this](const QPoint& pt) {
        if (!m_pListView) return;
        m_pListView->setFocus();
        m_pListView->OnTreeClick(pt);
    });
    connect(m_pTreeCtrl, &CDirTreeCtrl::treeRightClicked, this, [this](const QPoint& pt) {
        if (!m_pListView) return;
        m_pListView->setFocus();
        m_pListView->OnTreeRClick(pt);
    });
    m_wndFlowBar->setVisible(m_bShowGroupTree);
    SetGroupButtonPressed(m_bShowGroupTree);
    UpdateCommandUI();
    return 0;
}

BOOL CMainFrame::OnCreateClient() {
    m_wndSplitter = new CMyExSplitterWnd(this);
    m_wndSplitter->setObjectName(QStringLiteral("splitter"));
    m_pListView = new CLanterwickView(m_doc, *this, m_wndSplitter);
    m_pMapView = new CMapView(m_doc, m_wndSplitter);
    m_wndSplitter->AddRow(m_pListView);
    m_wndSplitter->AddRow(m_pMapView);
    setCentralWidget(m_wndSplitter);
    // The map follows the list's current group and devices; the list follows the map's selection.
    connect(m_pListView, &CLanterwickView::currentGroupChanged, m_pMapView,
            [this](quint32 id, bool bRedraw) { m_pMapView->SetCurrentGroup(id, bRedraw ? TRUE : FALSE); });
    // Devices changed under the tree's lock are drawn once it is let go.
    m_doc.Tree().SetChangeListener(
        [map = m_pMapView](const std::vector<DWORD>& ids) { map->RedrawNodes(ids); });
    CSettingsCommand* settings = &m_pListView->Settings();
    connect(settings, &CSettingsCommand::progressBarSet, this, [this](int pos) {
        if (m_wndProgress) m_wndProgress->setValue(pos);
    });
    connect(settings, &CSettingsCommand::progressCountCleared, this, [this] { m_dProgressCount = 0; });
    connect(settings, &CSettingsCommand::progressStepped, this, &CMainFrame::StepProgress);
    connect(m_pMapView, &CMapView::selectRequested, m_pListView, &CLanterwickView::SelectNode);
    connect(m_pMapView, &CMapView::openRequested, m_pListView, &CLanterwickView::OpenSelected);
    connect(m_pMapView, &CMapView::mouseMoved, m_pListView, &CLanterwickView::ShowSelectionStatus);
    // Enable states follow the selection and the group shown, not only the opening of a menu.
    connect(m_pListView->GetListCtrl(), &CListCtrl::SelectionChanged, this, &CMainFrame::UpdateCommandUI);
    connect(m_pListView, &CLanterwickView::currentGroupChanged, this, &CMainFrame::UpdateCommandUI);
    ShowMapView(FALSE);
    m_pListView->setFocus();
    return TRUE;
}

BOOL CMainFrame::CreateToolBar() {
    m_wndToolBar = new QToolBar(this);
    m_wndToolBar->setObjectName(QStringLiteral("toolBar"));
    m_wndToolBar->setFloatable(false);
    m_wndToolBar->setAllowedAreas(Qt::TopToolBarArea);
    m_wndToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_wndToolBar->setIconSize(QSize(20, 20));
    m_wndToolBar->toggleViewAction()->setEnabled(false);
    for (const ToolbarRow& row : kToolbar) {
        if (row.command == 0) {
            m_wndToolBar->addSeparator();
            continue;
        }
        QAction* a = MakeAction(row.command, CAppResources::LoadString(row.text));
        a->setIconText(CAppResources::LoadString(row.text));
        a->setToolTip(CAppResources::LoadString(row.text));
        a->setIcon(CAppResources::LoadIcon(kToolbarImages[row.image]));
        a->setProperty("toolbarImage", row.image);
        m_wndToolBar->addAction(a);
    }
    m_pViewPopup = CAppResources::LoadPopup(
        IDR_MAINFRAME, 2, this, [this](UINT id, const QString& text) { return MakeAction(id, text); });
    connect(m_pViewPopup, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
    if (QToolButton* b = ViewButton()) {
        b->setMenu(m_pViewPopup);
        b->setPopupMode(QToolButton::MenuButtonPopup);
    }
    for (QAction* a : m_wndToolBar->actions())
        if (QWidget* w = m_wndToolBar->widgetForAction(a)) w->setMinimumWidth(30);
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    return TRUE;
}

QToolButton* CMainFrame::ViewButton() const {
    QAction* a = Action(ID_VIEW_BUTTON);
    return a && m_wndToolBar ? qobject_cast<QToolButton*>(m_wndToolBar->widgetForAction(a)) : nullptr;
}

BOOL CMainFrame::CreateStatusBar() {
    m_wndStatusBar = statusBar();
    m_wndStatusBar->setSizeGripEnabled(false);
    for (int i = 0; i < kPaneCount; ++i) {
        const QString text = CAppResources::LoadString(kPanes[i].id);
        QLabel* pane = kPanes[i].id == ID_INDICATOR_CLOCK ? new CClockPane(text, m_wndStatusBar)
                                                          : new QLabel(text, m_wndStatusBar);
        pane->setObjectName(QStringLiteral("pane%1").arg(i));
        pane->setProperty("indicatorId", kPanes[i].id);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setTextFormat(Qt::PlainText);
        if (kPanes[i].width) {
            pane->setFixedWidth(kPanes[i].width);
        } else if (kPanes[i].id == ID_INDICATOR_CLOCK) {
            // Fixed in both directions a new text asks for no layout, and filling its own background the
            // pane repaints alone, without the status bar behind it.
            pane->setFixedSize(ClockPaneWidth(pane->fontMetrics()), pane->sizeHint().height());
            pane->setAutoFillBackground(true);
        } else {
            // As wide as its text while there is room; in a narrow window the text panes give way (their
            // text is cut at the pane's edge) so that no pane is ever drawn over another.
            pane->setMaximumWidth(pane->fontMetrics().horizontalAdvance(pane->text()) + kPaneMargin);
            pane->setMinimumWidth(kPaneMinWidth);
            pane->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        }
        m_wndStatusBar->addWidget(pane, 0);
        m_panes[i] = pane;
    }
    // The progress bar covers the last pane and follows it.
    m_wndProgress = new QProgressBar(m_panes[kPaneCount - 1]);
    m_wndProgress->setObjectName(QStringLiteral("progress"));
    m_wndProgress->setProperty("controlId", IDC_PROGRESS);
    m_wndProgress->setRange(0, 100);
    m_wndProgress->setValue(0);
    m_wndProgress->setTextVisible(false);
    m_panes[kPaneCount - 1]->installEventFilter(this);
    m_wndProgress->setGeometry(m_panes[kPaneCount - 1]->rect());
    return TRUE;
}

QLabel* CMainFrame::Pane(int pane) const { return pane >= 0 && pane < kPaneCount ? m_panes[pane] : nullptr; }

void CMainFrame::SetPaneText(int pane, const QString& text) {
    if (QLabel* l = Pane(pane)) l->setText(text);
}

QString CMainFrame::GetPaneText(int pane) const {
    QLabel* l = Pane(pane);
    return l ? l->text() : QString();
}

void CMainFrame::ShowMapView(BOOL bShow) {
    if (!m_pListView || !m_pMapView) return;
    if (bShow) {
        m_pListView->hide();
        m_pMapView->show();
    } else {
        m_pMapView->hide();
        m_pListView->show();
    }
}

void CMainFrame::ShowGroupTree(int nCmdShow) {
    if (m_wndFlowBar) m_wndFlowBar->setVisible(nCmdShow != SW_HIDE);
}

void CMainFrame::SetGroupButtonPressed(BOOL bPressed) {
    if (QAction* a = Action(ID_GROUP_BUTTON)) a->setChecked(bPressed != FALSE);
}

void CMainFrame::StepProgress() {
    m_dProgressCount += 1;
    // A job without devices has no share to show; the division would not be a number.
    if (!m_pListView || m_pListView->GetJobDevices() <= 0 || !m_wndProgress) return;
    const double pos = m_dProgressCount / m_pListView->GetJobDevices() * 100;
    m_wndProgress->setValue(static_cast<int>(qBound(0.0, pos, 100.0)));
}

void CMainFrame::ResetProgress() {
    m_dProgressCount = 0;
    if (m_wndProgress) m_wndProgress->setValue(0);
}

void CMainFrame::OnFlowBarClosed() {
    ShowGroupTree(SW_HIDE);
    m_bShowGroupTree = FALSE;
    SetGroupButtonPressed(FALSE);
}

void CMainFrame::OnGroupButton() {
    m_bShowGroupTree = !m_bShowGroupTree;
    ShowGroupTree(m_bShowGroupTree ? SW_SHOW : SW_HIDE);
    SetGroupButtonPressed(m_bShowGroupTree);
    if (m_pListView && m_pListView->isVisible()) m_pListView->FitColumnWidths();
}

void CMainFrame::OnLargeIcons() { OnViewCommand(ID_LARGE_ICONS); }

void CMainFrame::OnSmallIcons() { OnViewCommand(ID_SMALL_ICONS); }

void CMainFrame::OnMapBackground() { OnViewCommand(ID_MAP_BACKGROUND); }

void CMainFrame::OnAppExit() { close(); }

void CMainFrame::OnAppAbout() { CAboutDlg::ShowModal(this); }

void CMainFrame::OnViewCommand(UINT id) {
    if (!m_pListView) return;
    switch (id) {
        case ID_LARGE_ICONS:
            ShowMapView(FALSE);
            m_pListView->SetLargeIconMode();
            break;
        case ID_SMALL_ICONS:
            ShowMapView(FALSE);
            m_pListView->SetViewMode(1);
            m_pListView->NextViewMode();
            break;
        case ID_MAP_BACKGROUND:
            ShowMapView(TRUE);
            m_pListView->SetViewMode(4);
            break;
        default:
            break;
    }
    UpdateCommandUI();
}

void CMainFrame::OnViewButton() {
    if (!m_pListView) return;
    const int mode = m_pListView->NextViewMode();
    ShowMapView(mode == 4 ? TRUE : FALSE);
    UpdateCommandUI();
}

void CMainFrame::OnCommand(UINT id) {
    if (m_pCommands) m_pCommands->Run(id);
}

int CMainFrame::GroupBarWidth() const {
    return m_bShowGroupTree && m_wndFlowBar ? m_wndFlowBar->m_nWidth : 0;
}

BOOL CMainFrame::IsCommandEnabled(UINT id) const { return m_pCommands ? m_pCommands->IsEnabled(id) : FALSE; }

void CMainFrame::UpdateCommandUI() {
    if (!m_pListView || !m_pCommands) return;
    m_pCommands->UpdateStates();
    const int mode = m_pListView->GetViewMode();
    if (QAction* a = Action(ID_LARGE_ICONS)) a->setChecked(mode == 1);
    if (QAction* a = Action(ID_SMALL_ICONS)) a->setChecked(mode == 2);
    if (QAction* a = Action(ID_MAP_BACKGROUND)) a->setChecked(mode == 4);
    SetGroupButtonPressed(m_bShowGroupTree);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // The progress bar is laid over the whole of the last pane whenever the pane changes.
    if (watched == m_panes[kPaneCount - 1] && event->type() == QEvent::Resize && m_wndProgress)
        m_wndProgress->setGeometry(m_panes[kPaneCount - 1]->rect());
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The bar can never be wider than half the frame.
    if (m_wndFlowBar) m_wndFlowBar->setMaximumWidth(qMax(11, width() / 2));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (m_bDestroying) {
        event->accept();
        return;
    }
    if (CMessageBox::Show(this, QMessageBox::Question, IDS_APP_TITLE, IDS_QUIT_QUESTION,
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                          "quitQuestion") != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    // Saved while everything still runs, so that after a failed save the user can still stay.
    if (m_pTreeCtrl && !m_pTreeCtrl->SaveTreeAtQuit()) {
        event->ignore();
        return;
    }
    event->accept();
    m_doc.OnCloseDocument();
}

void CMainFrame::DestroyWindow() {
    if (m_bDestroying) return;
    m_bDestroying = true;
    if (m_pListView) m_pListView->OnDestroy();
    m_doc.Tree().SetChangeListener(nullptr);
    // The commands' bodies go with the list view.
    delete m_pCommands;
    m_pCommands = nullptr;
    delete m_wndSplitter;
    m_wndSplitter = nullptr;
    m_pListView = nullptr;
    m_pMapView = nullptr;
    m_pTreeCtrl = nullptr;
    delete m_wndFlowBar;
    m_wndFlowBar = nullptr;
    hide();
    deleteLater();
}
