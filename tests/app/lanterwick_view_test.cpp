// The device list view in the running program, without agents: rows of a group, the three display
// modes with their labels and the selection text, lost counts driven by data notifications and the
// watchdog, notifications of deleted devices, and row-refresh posts for a list that was rebuilt.
#include "app/lanterwick_view.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>
#include <utility>
#include <vector>

#include "app/flow_bar.h"
#include "core/device_record.h"
#include "core/oid_struct.h"
#include "core/tree_guard.h"
#include "event_tally.h"
#include "list_view_fixture.h"
#include "platform/tick.h"
#include "res/resource.h"

namespace {

using listtest::ListViewFixture;
using listtest::TreeBuilder;
using namespace std::chrono_literals;

// Nobody answers on these addresses: every device stays as the view makes it.
constexpr std::uint16_t kSilentPort = 9;

class ListViewTest : public ListViewFixture {
protected:
    // What a working single-phase UPS reports: readings present, output and battery normal.
    static void Healthy(_CSmartUPSINF* r) {
        r->m_Status.SetFloat(SP_INPUT_VOLTAGE, 220.0f);
        r->m_Status.SetInt(SP_OUTPUT_STATUS, 2);
        r->m_Status.SetInt(SP_BATTERY_STATUS, 2);
    }
    // A data notification as the polling thread posts it, handled at once.
    void Notify(_CSmartUPSINF* r) {
        SendMessage(NoticeTarget(), WM_UPS_NOTIFY, UPSN_DATA_935,
                    static_cast<LPARAM>(r->m_BasicInfo.m_dwNodeId));
    }
    std::vector<int> Counts(std::initializer_list<CTreeNode*> nodes) {
        std::vector<int> v;
        for (CTreeNode* n : nodes) v.push_back(n->m_nLostCount);
        return v;
    }
    std::string Text(int row, int col) { return m_list->GetItemText(row, col); }
};

TEST_F(ListViewTest, ModesKeepRowsLabelsAndSelectionText) {
    TreeBuilder t;
    CTreeNode* g = t.Group("Beta group", t.Root());
    CTreeNode* d1 = t.Device(t.Root(), "10.0.0.1", kSilentPort, 180000, "alpha");
    CTreeNode* d2 = t.Device(t.Root(), "10.0.0.2", kSilentPort, 180000);
    t.Device(g, "10.0.0.3", kSilentPort, 180000);
    const DWORD gid = g->m_dwId, id1 = d1->m_dwId, id2 = d2->m_dwId;
    Start(t);

    // The report: one row per child in child order, the node id as item data.
    ASSERT_EQ(m_list->GetItemCount(), 3);
    EXPECT_EQ(m_list->GetItemData(0), gid);
    EXPECT_EQ(m_list->GetItemData(1), id1);
    EXPECT_EQ(m_list->GetItemData(2), id2);
    EXPECT_EQ(Text(0, 0), "Beta group");
    EXPECT_EQ(m_list->GetItemImage(0), CLanterwickView::IMG_GROUP_LOST);  // its device has not answered
    EXPECT_EQ(Text(1, 0), "10.0.0.1");
    EXPECT_EQ(Text(1, 1), "alpha");
    EXPECT_EQ(Text(1, 4), "Ready");
    EXPECT_EQ(m_list->GetItemImage(1), CLanterwickView::IMG_UPS_LOST);
    ASSERT_EQ(m_list->GetColumnCount(), 5);
    EXPECT_EQ(m_list->Model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("UPS IP"));
    EXPECT_EQ(m_list->Model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Setting Progress"));
    EXPECT_EQ(m_list->Model()->data(m_list->Model()->index(2, 0), Qt::ForegroundRole).value<QColor>(),
              QColor(0, 0, 255));

    for (int i = 0; i < 3; ++i) m_list->SetItemSelected(i, true);
    const QString selected = QStringLiteral("2 UPS,1 UPS group has been selected");
    EXPECT_EQ(Pane(1), selected);

    // View button: 2 -> 4 (map) -> 1 (large icons) -> 2 (report).
    m_frame->OnCommand(ID_VIEW_BUTTON);
    EXPECT_EQ(m_view->GetViewMode(), 4);
    EXPECT_EQ(m_list->GetItemCount(), 3);
    m_frame->OnCommand(ID_VIEW_BUTTON);
    EXPECT_EQ(m_view->GetViewMode(), 1);
    EXPECT_EQ(m_list->GetViewType(), CListCtrl::LVS_ICON);
    EXPECT_EQ(Text(0, 0), " Beta group");
    EXPECT_EQ(Text(1, 0), "alpha 10.0.0.1");
    EXPECT_EQ(Text(2, 0), " 10.0.0.2");
    // Large icons chosen again: the labels do not grow.
    m_frame->OnCommand(ID_LARGE_ICONS);
    EXPECT_EQ(Text(1, 0), "alpha 10.0.0.1");
    EXPECT_EQ(m_list->GetSelectedItems(), (std::vector<int>{0, 1, 2}));
    m_view->ShowSelectionStatus();
    EXPECT_EQ(Pane(1), selected);

    m_frame->OnCommand(ID_VIEW_BUTTON);
    EXPECT_EQ(m_view->GetViewMode(), 2);
    EXPECT_EQ(m_list->GetViewType(), CListCtrl::LVS_REPORT);
    ASSERT_EQ(m_list->GetColumnCount(), 5);
    EXPECT_EQ(Text(0, 0), "Beta group");
    EXPECT_EQ(Text(0, 1), "");
    EXPECT_EQ(Text(1, 0), "10.0.0.1");
    EXPECT_EQ(Text(1, 1), "alpha");
    EXPECT_EQ(Text(2, 4), "Ready");
    EXPECT_EQ(m_list->GetSelectedItems(), (std::vector<int>{0, 1, 2}));
    m_view->ShowSelectionStatus();
    EXPECT_EQ(Pane(1), selected);

    // Rows built while in large-icon mode carry the label from the start; groups keep their plain name.
    m_frame->OnCommand(ID_LARGE_ICONS);
    m_view->ShowGroup(0);
    EXPECT_EQ(Text(0, 0), "Beta group");
    EXPECT_EQ(Text(1, 0), "alpha 10.0.0.1");
    EXPECT_EQ(Text(2, 0), " 10.0.0.2");
    EXPECT_EQ(m_list->GetSelectedCount(), 0);
    m_view->ShowSelectionStatus();
    EXPECT_EQ(Pane(1), QStringLiteral("0 UPS,0 UPS group has been selected"));

    // Modes and rebuilt rows change no count: three devices below the root, one below the group.
    EXPECT_EQ(Node(0)->m_nLostCount, 3);
    EXPECT_EQ(Node(gid)->m_nLostCount, 1);

    // A group shown: its own child only; an empty group gives an empty list.
    m_view->ShowGroup(gid);
    EXPECT_EQ(m_list->GetItemCount(), 1);
    EXPECT_EQ(m_view->GetCurrentGroup(), Node(gid));
}

TEST_F(ListViewTest, OpeningARowWaitsForAGroupBeingAddedToTheCurrentGroup) {
    TreeBuilder t;
    Start(t);
    // The row is there; its node is being added on another thread under the message lock, as the polling
    // thread adds a discovered device. Opening the row meanwhile finds the node once the addition is done.
    CTreeNode* root = Node(0);
    const DWORD id = CTreeGuard(m_doc->Tree()).Nodes().GetNextId();
    const int row = m_list->InsertItem(m_list->GetItemCount(), "New group", 2);
    m_list->SetItemData(row, id);
    m_list->SetItemSelected(row, true);
    // Opening acts with the keyboard focus on the list, as a double click leaves it.
    m_frame->activateWindow();
    m_list->CurrentView()->setFocus();
    QCoreApplication::processEvents();
    CTreeNode* added = nullptr;
    std::promise<void> held;
    std::thread adder([&] {
        CSingleLock lock(*Engine()->GetLock());
        held.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        auto* n = new CTreeNode;
        n->m_dwId = id;
        n->m_strName = "New group";
        n->m_pInfo->m_BasicInfo.m_dwNodeId = id;
        n->m_pInfo->m_BasicInfo.m_pParentNode = root;
        CTreeGuard(m_doc->Tree()).Nodes().AddTail(n);
        root->AddChild(n);
        added = n;
    });
    held.get_future().wait();
    m_view->OpenSelected();
    adder.join();
    EXPECT_EQ(m_view->GetCurrentGroup(), added);
}

TEST_F(ListViewTest, ColumnsShareTheWidthTheListShowsWithOrWithoutTheGroupTree) {
    TreeBuilder t;
    Start(t);
    Pump(50);
    auto total = [&] {
        int sum = 0;
        for (int c = 0; c < m_list->GetColumnCount(); ++c) sum += m_list->GetColumnWidth(c);
        return sum;
    };
    auto visible = [&] { return m_list->ReportView()->viewport()->width(); };
    // The five columns fill the list without running under its edge (no horizontal scroll bar).
    ASSERT_EQ(m_list->GetColumnCount(), 5);
    EXPECT_LE(total(), visible());
    EXPECT_GT(total(), visible() - 5);
    EXPECT_EQ(m_list->GetColumnWidth(0), m_list->GetColumnWidth(4));
    const int withTree = total();

    // The Group button hides the tree: the columns share the wider list at once.
    m_frame->OnCommand(ID_GROUP_BUTTON);
    ASSERT_FALSE(m_frame->FlowBar()->isVisible());
    EXPECT_LE(total(), visible());
    EXPECT_GT(total(), visible() - 5);
    EXPECT_GT(total(), withTree + m_tree->width());
    m_frame->OnCommand(ID_GROUP_BUTTON);
    EXPECT_EQ(total(), withTree);
}

TEST_F(ListViewTest, NoAtTheQuitQuestionLeavesTheMonitoringRunningAndSavesNothing) {
    TreeBuilder t;
    t.Device(t.Root(), "127.0.65.20", kSilentPort, 2000);
    Start(t);
    QFile file(QString::fromStdString(TreePath()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const unsigned uptime = m_view->GetUptime();

    QString asked;
    AnswerNextMessageBox(QMessageBox::No, [&](QMessageBox* box) { asked = box->text(); });
    EXPECT_FALSE(m_frame->close());
    EXPECT_EQ(asked, QStringLiteral("Are you sure to quit ?"));
    EXPECT_FALSE(m_doc->IsClosed());
    EXPECT_TRUE(m_frame->isVisible());
    // Both engines go on: the polling thread with its window, the SNMP worker with the trap listener.
    EXPECT_TRUE(Engine()->m_pThread.joinable());
    EXPECT_TRUE(IsWindow(Engine()->GetWindow()));
    EXPECT_TRUE(m_doc->GetSnmp()->IsRunning());
    EXPECT_TRUE(m_doc->GetSnmp()->IsTrapOpen());
    // So do the view's timers; and nothing was written.
    EXPECT_TRUE(WaitUntil([&] { return m_view->GetUptime() > uptime; }, 5s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// root > g1 > g2 > c, and b directly in g1; the root shows g1.
class CountsTest : public ListViewTest {
protected:
    void SetUp() override {
        ListViewTest::SetUp();
        TreeBuilder t;
        CTreeNode* g1 = t.Group("G1", t.Root());
        CTreeNode* g2 = t.Group("G2", g1);
        b = t.Device(g1, "127.0.65.2", kSilentPort, 2000)->m_dwId;
        c = t.Device(g2, "127.0.65.3", kSilentPort, 2000)->m_dwId;
        g1id = g1->m_dwId;
        g2id = g2->m_dwId;
        Start(t);
    }
    _CSmartUPSINF* R(DWORD id) { return Node(id)->m_pInfo; }
    std::vector<int> Counts() { return ListViewTest::Counts({Node(0), Node(g1id), Node(g2id)}); }
    int G1Image() { return m_list->GetItemImage(Row(Node(g1id))); }

    DWORD b = 0, c = 0, g1id = 0, g2id = 0;
};

TEST_F(CountsTest, RepliesFaultsAndSilenceMoveEveryCountAboveTheDevice) {
    CSingleLock lock(*Engine()->GetLock());
    // Loaded: every device counts as lost in every group above it.
    EXPECT_EQ(Counts(), (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(G1Image(), CLanterwickView::IMG_GROUP_LOST);

    Healthy(R(c));
    Notify(R(c));
    EXPECT_TRUE(R(c)->m_Status.IsConnected());
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(G1Image(), CLanterwickView::IMG_GROUP_LOST);
    Healthy(R(b));
    Notify(R(b));
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(G1Image(), CLanterwickView::IMG_GROUP);
    Notify(R(b));  // a second reply changes nothing
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));

    // Battery low: counted once, however many updates report it.
    R(c)->m_Status.SetInt(SP_BATTERY_STATUS, 3);
    Notify(R(c));
    Notify(R(c));
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(R(c)->m_Status.IsBatteryOk());
    EXPECT_EQ(G1Image(), CLanterwickView::IMG_GROUP_LOST);

    // Then silent past its limit: lost, but still counted once, its fault flags gone.
    R(c)->m_Query.m_tLastReply = GetCurrentTime64() - 100;
    m_view->CheckCommunication();
    EXPECT_FALSE(R(c)->m_Status.IsConnected());
    EXPECT_EQ(R(c)->m_Status.GetState(), UIS_UNIDENTIFIED);
    EXPECT_TRUE(R(c)->m_Status.IsBatteryOk());
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Pane(2), QStringLiteral("  2 UPS in the list. 1 UPS  lost communication.    "));

    // Answering again without the fault brings every count back.
    Healthy(R(c));
    Notify(R(c));
    EXPECT_TRUE(R(c)->m_Status.IsConnected());
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
    m_view->CheckCommunication();
    EXPECT_EQ(Pane(2), QStringLiteral("  2 UPS in the list. 0 UPS  lost communication.    "));

    // An agent that answers without UPS data counts until its data is back.
    R(b)->m_Status.SetFloat(SP_INPUT_VOLTAGE, 0.0f);
    Notify(R(b));
    EXPECT_TRUE(R(b)->IsUpsLost());
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 0}));
    Healthy(R(b));
    Notify(R(b));
    EXPECT_FALSE(R(b)->IsUpsLost());
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
}

TEST_F(CountsTest, TreeImagesAndMapIconsOfGroupsFollowTheirCounts) {
    CSingleLock lock(*Engine()->GetLock());
    auto image = [&](DWORD id) {
        return CDirTreeCtrl::GetItemImage(static_cast<HTREEITEM>(Node(id)->m_hItem));
    };
    auto mapIcon = [&](DWORD id) { return MapIconOf(Node(id)->m_pInfo->m_Status.m_hIcon); };
    auto images = [&] { return std::vector<int>{image(0), image(g1id), image(g2id)}; };
    auto mapIcons = [&] { return std::vector<UINT>{mapIcon(g1id), mapIcon(g2id)}; };
    // Loaded: no device has answered yet, so every group shows its alarm.
    EXPECT_EQ(images(), (std::vector<int>{3, 1, 1}));
    EXPECT_EQ(mapIcons(), (std::vector<UINT>{253, 253}));

    // c answers: G2 is clear, G1 and the root still hold b.
    Healthy(R(c));
    Notify(R(c));
    EXPECT_EQ(images(), (std::vector<int>{3, 1, 0}));
    EXPECT_EQ(mapIcons(), (std::vector<UINT>{253, 252}));
    Healthy(R(b));
    Notify(R(b));
    EXPECT_EQ(images(), (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(mapIcons(), (std::vector<UINT>{252, 252}));

    // G1 shown as the current group takes the current group's pictures; c lost again raises every
    // group above it, and G1's list shows G2's row with its alarm.
    m_view->SetCurrentGroupItem(static_cast<HTREEITEM>(Node(g1id)->m_hItem));
    m_view->ShowGroup(g1id);
    EXPECT_EQ(images(), (std::vector<int>{2, 4, 0}));
    R(c)->m_Query.m_tLastReply = GetCurrentTime64() - 100;
    m_view->CheckCommunication();
    EXPECT_EQ(images(), (std::vector<int>{3, 5, 1}));
    EXPECT_EQ(mapIcons(), (std::vector<UINT>{253, 253}));
    EXPECT_EQ(m_list->GetItemImage(Row(Node(g2id))), CLanterwickView::IMG_GROUP_LOST);
    Notify(R(c));
    EXPECT_EQ(images(), (std::vector<int>{2, 4, 0}));
    EXPECT_EQ(m_list->GetItemImage(Row(Node(g2id))), CLanterwickView::IMG_GROUP);
}

// The view's own events reach their handlers after the watchdog and the data notification have let go of
// the message and list locks: another thread can take both while a handler runs.
TEST_F(CountsTest, LocalEventsAreHandledWithoutTheMessageOrListLock) {
    CCriticalSection* msgLock = Engine()->GetLock();
    CCriticalSection* listLock = &Engine()->GetDeviceList()->m_csList;
    std::vector<bool> free;
    const auto othersCanLock = [&] {
        const bool msg = msgLock->try_lock();
        if (msg) msgLock->unlock();
        const bool list = listLock->try_lock();
        if (list) listLock->unlock();
        return msg && list;
    };
    QObject::connect(m_view, &CLanterwickView::eventHandled, m_view,
                     [&](quint32, const QString&, const QString&) {
                         free.push_back(std::async(std::launch::async, othersCanLock).get());
                     });
    _CSmartUPSINF* rc = R(c);
    m_view->SetUptime(1000);
    Healthy(rc);
    Notify(rc);  // restored
    rc->m_Query.m_tLastReply = GetCurrentTime64() - 100;
    m_view->CheckCommunication();  // lost
    Notify(rc);                    // restored
    rc->m_Status.SetFloat(SP_INPUT_VOLTAGE, 0.0f);
    Notify(rc);  // no UPS behind the agent
    EXPECT_EQ(free, (std::vector<bool>{true, true, true, true}));
}

// The events the view raises itself name their device; the restore event waits until the view has run
// longer than one and a half of the device's intervals (the uptime grows by 2 a second).
TEST_F(CountsTest, LocalEventsNameTheirDeviceAndTheRestoreEventWaitsForTheUptime) {
    std::vector<std::pair<DWORD, QString>> events;
    QObject::connect(
        m_view, &CLanterwickView::eventHandled, m_view,
        [&](quint32 ip, const QString&, const QString& shown) { events.emplace_back(ip, shown); });
    using Events = std::vector<std::pair<DWORD, QString>>;
    CSingleLock lock(*Engine()->GetLock());
    _CSmartUPSINF* rc = R(c);
    _CSmartUPSINF* rb = R(b);
    const DWORD ipc = rc->m_Query.m_dwIP, ipb = rb->m_Query.m_dwIP;
    // The default interval: restore events from an uptime above 180000 x 1.5 / 1000 = 270. Two devices
    // give k = 4, so 720 s of silence are allowed.
    rc->m_Query.m_dwInterval = 180000;
    m_view->SetUptime(270);
    Healthy(rc);
    Notify(rc);
    EXPECT_TRUE(rc->m_Status.IsConnected());
    EXPECT_EQ(events, Events{});

    rc->m_Query.m_tLastReply = GetCurrentTime64() - 720;
    m_view->CheckCommunication();
    EXPECT_EQ(events, Events{});
    rc->m_Query.m_tLastReply = GetCurrentTime64() - 721;
    m_view->CheckCommunication();
    EXPECT_EQ(events, (Events{{ipc, QStringLiteral("Unable to access the device by network.")}}));

    events.clear();
    m_view->SetUptime(272);
    Notify(rc);
    EXPECT_EQ(events, (Events{{ipc, QStringLiteral("Restore the communication with the UPS.")}}));

    // An agent that answers without UPS data, and then with it again.
    Healthy(rb);
    Notify(rb);
    events.clear();
    rb->m_Status.SetFloat(SP_INPUT_VOLTAGE, 0.0f);
    Notify(rb);
    Notify(rb);
    EXPECT_EQ(events, (Events{{ipb, QStringLiteral("Quillfen is not able to connect to UPS.")}}));
    events.clear();
    Healthy(rb);
    Notify(rb);
    EXPECT_EQ(events, (Events{{ipb, QStringLiteral("Quillfen connection with UPS restored!")}}));
}

TEST_F(CountsTest, SilenceExactlyAtTheLimitIsStillConnected) {
    CSingleLock lock(*Engine()->GetLock());
    Healthy(R(c));
    Notify(R(c));
    // Two devices: k = 4, 2000 ms x 4 = 8 s.
    R(c)->m_Query.m_tLastReply = GetCurrentTime64() - 8;
    m_view->CheckCommunication();
    EXPECT_TRUE(R(c)->m_Status.IsConnected());
    R(c)->m_Query.m_tLastReply = GetCurrentTime64() - 9;
    m_view->CheckCommunication();
    EXPECT_FALSE(R(c)->m_Status.IsConnected());
    EXPECT_EQ(R(c)->m_Query.m_nQuickTicks, 0);
    EXPECT_EQ(Counts(), (std::vector<int>{2, 2, 1}));
    // A reply stamped in the future reads as very old.
    Healthy(R(b));
    Notify(R(b));
    R(b)->m_Query.m_tLastReply = GetCurrentTime64() + 30;
    m_view->CheckCommunication();
    EXPECT_FALSE(R(b)->m_Status.IsConnected());
}

TEST_F(CountsTest, ADiscoveredDeviceJoinsTheShownGroupConnectedAndUncounted) {
    m_view->ShowGroup(g1id);
    CTreeNode* found = nullptr;
    {
        CSingleLock lock(*Engine()->GetLock());
        BOOL bNew = FALSE;
        found = Engine()->AddDevice(text::InetAddr("127.0.65.9"), &bNew, 0);
        ASSERT_TRUE(bNew);
    }
    const int rows = m_list->GetItemCount();
    SendMessage(NoticeTarget(), WM_UPS_NOTIFY, UPSN_NEW_935, static_cast<LPARAM>(found->m_dwId));
    EXPECT_TRUE(found->m_pInfo->m_Status.IsConnected());
    ASSERT_EQ(m_list->GetItemCount(), rows + 1);
    EXPECT_EQ(m_list->GetItemData(rows), found->m_dwId);
    EXPECT_EQ(m_list->GetItemText(rows, 0), "127.0.65.9");
    EXPECT_EQ(m_list->GetItemImage(rows), CLanterwickView::IMG_UPS);
    EXPECT_EQ(Counts(), (std::vector<int>{2, 2, 1}));
    // The tree file holds it once the notices of the moment have been handled.
    QCoreApplication::processEvents();
    _UPSConfigHeader header;
    CCAllNodeList reloaded;
    ASSERT_NE(LoadTreeFile(TreePath(), &header, &reloaded, TRUE), nullptr);
    bool stored = false;
    for (CTreeNode* n : reloaded)
        stored = stored || n->m_pInfo->m_Query.m_dwIP == text::InetAddr("127.0.65.9");
    EXPECT_TRUE(stored);

    // A second notice for a device that another group shows now adds no row here.
    m_view->ShowGroup(0);
    const int rootRows = m_list->GetItemCount();
    SendMessage(NoticeTarget(), WM_UPS_NOTIFY, UPSN_NEW_13409, static_cast<LPARAM>(found->m_dwId));
    EXPECT_EQ(m_list->GetItemCount(), rootRows);
}

TEST_F(CountsTest, ABurstOfDiscoveredDevicesIsSavedOnceAfterAll) {
    m_view->ShowGroup(g1id);
    QSignalSpy saved(m_tree, &CDirTreeCtrl::treeSaved);
    std::vector<CTreeNode*> found;
    for (int i = 1; i <= 50; ++i) {
        CSingleLock lock(*Engine()->GetLock());
        BOOL bNew = FALSE;
        found.push_back(
            Engine()->AddDevice(text::InetAddr(("127.0.66." + std::to_string(i)).c_str()), &bNew, 0));
    }
    for (CTreeNode* n : found)
        PostMessage(NoticeTarget(), WM_UPS_NOTIFY, UPSN_NEW_935, static_cast<LPARAM>(n->m_dwId));
    for (int waited = 0; saved.count() == 0 && waited < 5000; waited += 10) QTest::qWait(10);
    QTest::qWait(50);
    EXPECT_EQ(saved.count(), 1) << "one save after the whole burst";
    _UPSConfigHeader header;
    CCAllNodeList reloaded;
    ASSERT_NE(LoadTreeFile(TreePath(), &header, &reloaded, TRUE), nullptr);
    int stored = 0;
    for (CTreeNode* n : reloaded)
        for (CTreeNode* f : found) stored += n->m_pInfo->m_Query.m_dwIP == f->m_pInfo->m_Query.m_dwIP;
    EXPECT_EQ(stored, 50);
}

TEST_F(CountsTest, EventTextsAreTranslatedAndUnknownSendersChangeNothing) {
    CString out;
    m_view->TranslateEventText(out, "UPS batteries are charging.");
    EXPECT_EQ(out, "The UPS has returned from a low battery.");
    m_view->TranslateEventText(out, "Something else happened.");
    EXPECT_EQ(out, "Something else happened.");
    // An event from an address of no device: deleted, no flag anywhere.
    auto* e = new CAOIDStruct;
    e->m_dwIP = text::InetAddr("127.0.99.99");
    std::strcpy(reinterpret_cast<char*>(e->m_value), "Internal diagnostic self-test failed.");
    SendMessage(NoticeTarget(), WM_UPS_NOTIFY, UPSN_EVENT, reinterpret_cast<LPARAM>(e));
    EXPECT_FALSE(R(b)->m_Status.SelfTestFailed());
    EXPECT_FALSE(R(c)->m_Status.SelfTestFailed());
    // A local event is raised through the same handler and changes no flag either.
    EXPECT_TRUE(m_view->RaiseEvent(R(b)->m_Query.m_dwIP, IDS_EVT_NETWORK_LOST));
    EXPECT_FALSE(R(b)->m_Status.SelfTestFailed());
}

TEST_F(CountsTest, NotificationsOfDeletedDevicesAreIgnored) {
    {
        CSingleLock lock(*Engine()->GetLock());
        Node(g2id)->DeleteSubtree(c, &CTreeGuard(m_doc->Tree()).Nodes());
    }
    SendMessage(NoticeTarget(), WM_UPS_NOTIFY, UPSN_DATA_935, static_cast<LPARAM>(c));
    SendMessage(NoticeTarget(), WM_UPS_NOTIFY, UPSN_NEW_935, static_cast<LPARAM>(c));
    SendMessage(NoticeTarget(), WM_UPS_NOTIFY, 77, 0);
    EXPECT_EQ(Counts(), (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(m_list->GetItemCount(), 1);
}

TEST_F(CountsTest, ANoticeQueuedForADeletedDeviceNeverTouchesTheDeviceAddedAfterIt) {
    // The polling thread's notices wait in the queue while the user deletes the device they are for;
    // the allocator may give the next device the freed memory, but never the freed id.
    m_view->ShowGroup(g2id);
    PostMessage(NoticeTarget(), WM_UPS_NOTIFY, UPSN_DATA_935, static_cast<LPARAM>(c));
    PostMessage(NoticeTarget(), WM_UPS_NOTIFY, UPSN_NEW_935, static_cast<LPARAM>(c));
    CTreeNode* next = nullptr;
    {
        CSingleLock lock(*Engine()->GetLock());
        Node(g2id)->DeleteSubtree(c, &CTreeGuard(m_doc->Tree()).Nodes());
        BOOL bNew = FALSE;
        next = Engine()->AddDevice(text::InetAddr("127.0.65.30"), &bNew, 0);
        ASSERT_TRUE(bNew);
        ASSERT_NE(next->m_dwId, c);
    }
    const std::vector<int> counts = Counts();
    const int rows = m_list->GetItemCount();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    CSingleLock lock(*Engine()->GetLock());
    EXPECT_FALSE(next->m_pInfo->m_Status.IsConnected()) << "it never answered";
    EXPECT_EQ(m_list->GetItemCount(), rows) << "no row for a device nobody announced";
    EXPECT_EQ(Counts(), counts);
}

TEST_F(CountsTest, RowRefreshPostsForARebuiltListChangeNothing) {
    m_view->ShowGroup(g1id);
    const int row = Row(Node(b));
    ASSERT_GE(row, 0);
    {
        CSingleLock lock(*Engine()->GetLock());
        Healthy(R(b));
        Notify(R(b));
        // Battery back to normal while the flag still says low: the icon is tested again by a worker.
        R(b)->m_Status.SetBatteryOk(FALSE);
        m_list->SetItemImage(row, CLanterwickView::IMG_UPS_LOST);
        m_view->RefreshRowIcon(R(b), -1);
    }
    EXPECT_EQ(m_list->GetItemImage(row), CLanterwickView::IMG_UPS_LOST);
    EXPECT_TRUE(WaitUntil([&] { return m_list->GetItemImage(row) == CLanterwickView::IMG_UPS; }, 5s));

    // The same, but the list is rebuilt before the worker's post is handled.
    {
        CSingleLock lock(*Engine()->GetLock());
        m_view->RefreshRowIcon(R(b), -1);
        // The worker's post is queued for the old list meanwhile.
        const auto until = std::chrono::steady_clock::now() + 2s;
        while (m_view->RefreshThreads().Count() > 0 && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(10ms);
            m_view->RefreshThreads().Reap();
        }
        m_view->ShowGroup(g1id);
        m_list->SetItemImage(Row(Node(b)), CLanterwickView::IMG_UPS_LOST);
    }
    Pump(200);
    EXPECT_EQ(m_list->GetItemImage(Row(Node(b))), CLanterwickView::IMG_UPS_LOST);
}

TEST_F(CountsTest, ClockAndCountPanesFollowTheTimer) {
    EXPECT_EQ(Pane(3), QStringLiteral("00:00:00"));
    EXPECT_TRUE(WaitUntil([&] { return m_view->GetUptime() >= 2; }, 5s));
    Pump(50);
    EXPECT_NE(Pane(3), QStringLiteral("00:00:00"));
    EXPECT_EQ(Pane(3).size(), 8);
    EXPECT_EQ(Pane(2), QStringLiteral("  2 UPS in the list. 2 UPS  lost communication.    "));
}

// While nothing changes, a tick of the timer repaints the clock and nothing else: the count pane keeps its
// text and the status bar is not laid out again.
TEST_F(CountsTest, TickWithoutChangesRepaintsOnlyTheClock) {
    EXPECT_TRUE(WaitUntil([&] { return m_view->GetUptime() >= 2; }, 5s));
    QWidget* clock = m_frame->Pane(3);
    const std::vector<QWidget*> others = {m_frame,          m_frame->StatusBar(), m_frame->Pane(1),
                                          m_frame->Pane(2), m_frame->Progress(),  m_list};
    EventTally tally;
    tally.Watch({clock});
    for (QWidget* w : others) tally.Watch({w});
    // A text no tick writes, so that the tick's time is new to the pane.
    m_frame->SetPaneText(3, QStringLiteral("--:--:--"));
    ASSERT_TRUE(WaitUntil([&] { return tally.Count(clock, QEvent::Paint) > 0; }, 5s));
    Pump(50);
    const QString counts = Pane(2);
    tally.Clear();
    m_view->OnTimer(CLanterwickView::kClockTimer);
    ASSERT_TRUE(WaitUntil([&] { return tally.Count(clock, QEvent::Paint) > 0; }, 5s));
    Pump(50);
    EXPECT_EQ(Pane(2), counts);
    for (QWidget* w : others) {
        EXPECT_EQ(tally.Count(w, QEvent::Paint), 0) << w->metaObject()->className();
        EXPECT_EQ(tally.Count(w, QEvent::LayoutRequest), 0) << w->metaObject()->className();
    }
}

}  // namespace
