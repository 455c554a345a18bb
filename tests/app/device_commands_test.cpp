// The device and group commands in the real main window with the real engines: keys, menus and pop-ups
// reach them under their enable rules, their dialogs are driven through their controls, and rows, lost
// counts, the group tree, the map folder and the tree file come out as the commands promise.
#include "app/device_commands.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

#include "app/add_new_host.h"
#include "app/add_new_sation.h"
#include "app/change_station_map.h"
#include "app/command_table.h"
#include "app/dev_pass_port_dlg.h"
#include "app/device_addresses.h"
#include "app/list_drag.h"
#include "app/sation_property.h"
#include "app/sys_set_dlg.h"
#include "core/device_list.h"
#include "core/tree_file.h"
#include "core/tree_guard.h"
#include "list_view_fixture.h"
#include "res/app_resources.h"
#include "res/resource.h"
#include "tests/support/polling_peers.h"
#include "webcfg/cfg_data.h"

namespace {

namespace fs = std::filesystem;
using listtest::ListViewFixture;
using listtest::TreeBuilder;
using namespace std::chrono_literals;

// The devices placed on this port do not answer in these tests, so they stay in the lost state and
// the expected lost counts are fixed.
constexpr std::uint16_t kSilentPort = 9;
// Short polling interval for the tests with live agents, so that a full polling round fits into a
// short wait.
constexpr DWORD kIntervalMs = 2000;

// Acts on the next visible modal window of type W (a dialog of a command, or a message box), from the
// event loop the command's modal run keeps going. A window that never comes leaves *seen false; one
// still open after the limit is closed, so a test never hangs on it.
// The owner of the waiting handlers of the running test; a handler never outlives its test.
QObject* g_pWaiters = nullptr;

// Call this before starting the command: a modal run blocks the caller, and the handler can act
// only from inside it. The returned flag is shared with the handler, so it stays valid after this
// function has returned, and it can be read once the command is done.
template <class W>
std::shared_ptr<bool> WhenShown(std::function<void(W*)> fn, int limitMs = 15000) {
    auto seen = std::make_shared<bool>(false);
    auto* timer = new QTimer(g_pWaiters);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* w = QApplication::activeModalWidget();
        // Only a visible window of type W is taken. Handlers for a dialog and for a message box
        // can thus wait at the same time without answering each other's window.
        if (W* d = qobject_cast<W*>(w); d && d->isVisible()) {
            // The timer stops before fn runs, because fn may click a button that opens a further
            // modal window; its event loop would otherwise let this handler fire a second time.
            timer->stop();
            timer->deleteLater();
            *seen = true;
            fn(d);
        } else if (clock->elapsed() > limitMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
    return seen;
}

// The next message box: its text goes to *text and the button is pressed.
std::shared_ptr<bool> AnswerBox(QMessageBox::StandardButton button, QString* text = nullptr) {
    // The text is copied before the click, since the click ends the box.
    return WhenShown<QMessageBox>([button, text](QMessageBox* box) {
        if (text) *text = box->text();
        box->button(button)->click();
    });
}

// Dialog controls carry their number as object name, so control 1 is found as "1". The result is
// null when the dialog has no such control or it is of another type than W.
template <class W = QLineEdit>
W* Ctl(QWidget* dlg, unsigned id) {
    return dlg->findChild<W*>(QString::number(id));
}

// A file that cannot be opened reads as an empty string, so a comparison with the expected content
// fails in that case too.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void ClickOk(QWidget* dlg) { Ctl<QAbstractButton>(dlg, 1)->click(); }

// Shared ground of the command tests. A test builds its tree, calls Start, arms handlers for the
// windows it expects and then runs a command by key, menu or call. Afterwards it compares the
// list, the tree, the engine's nodes and the saved file.
class DeviceCommandsTest : public ListViewFixture {
protected:
    void SetUp() override {
        ListViewFixture::SetUp();
        g_pWaiters = new QObject;
    }
    void TearDown() override {
        // The waiting timers go before the window is taken down, so none of them can fire into a
        // half-destroyed program.
        delete g_pWaiters;
        g_pWaiters = nullptr;
        ListViewFixture::TearDown();
    }
    // Runs a command as its menu item does; the command's dialogs are answered by the handlers set before.
    void Run(UINT id) { m_frame->OnCommand(id); }
    // Replaces the selection. Rows are looked up by the id of their node, so the calls do not
    // depend on the order of the rows.
    void Select(std::initializer_list<DWORD> ids) {
        m_list->ClearSelection();
        for (DWORD id : ids) m_list->SetItemSelected(m_list->FindItemByData(id), true);
    }
    // Keys go to the widget that has the focus, and a modal dialog takes it away. The events are
    // processed here so that the activation has taken effect before a key is sent.
    void FocusList() {
        m_frame->activateWindow();
        m_list->CurrentView()->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }
    std::vector<CString> RowTexts() {
        std::vector<CString> out;
        for (int i = 0; i < m_list->GetItemCount(); ++i) out.push_back(m_list->GetItemText(i, 0));
        return out;
    }
    // The tree file as the next start reads it.
    std::unique_ptr<CDeviceTree> Reload() {
        // Read into a fresh tree, so that what is checked comes from the file and not from the
        // program's memory.
        auto t = std::make_unique<CDeviceTree>();
        EXPECT_TRUE(t->Load(TreePath(), TRUE));
        return t;
    }
    int Lost(DWORD id) {
        // The engine changes the counts from its own side, so they are read under its lock.
        CSingleLock lock(*Engine()->GetLock());
        return Node(id)->m_nLostCount;
    }
    // Gives null when no item carries the id, which is also how a test checks that a deleted group
    // has left the tree.
    QTreeWidgetItem* TreeItem(DWORD id) const {
        QTreeWidgetItem* found = nullptr;
        for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
            if (CDirTreeCtrl::GetItemData(*it) == id) found = *it;
        return found;
    }
    // The pop-up a right click opened, its items by command id, closed afterwards.
    std::map<UINT, bool> PopupStates() {
        // Asking the map with [] for a command the menu lacks gives false, the same as for a
        // disabled item; where the presence itself matters, the tests use count().
        std::map<UINT, bool> states;
        QMenu* menu = m_view->Commands().LastPopup();
        EXPECT_NE(menu, nullptr);
        if (!menu) return states;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) states[a->data().toUInt()] = a->isEnabled();
        menu->close();
        QCoreApplication::processEvents();
        return states;
    }
    // Where a click on the group's tree item lands; every item is shown.
    QPoint TreePoint(DWORD id) const {
        // An item inside a collapsed parent has no visible rectangle, and a click at its centre
        // would miss it.
        m_tree->expandAll();
        return m_tree->visualItemRect(TreeItem(id)).center();
    }
};

// ---------------------------------------------------------------------------------------------------
// Enable rules

TEST_F(DeviceCommandsTest, EnableStatesOfMenusPopupsAndTreePopup) {
    TreeBuilder t;
    const DWORD g = t.Group("Hall", t.Root())->m_dwId;
    const DWORD g2 = t.Group("Yard", t.Root())->m_dwId;
    const DWORD d1 = t.Device(t.Root(), "127.0.67.1", kSilentPort, 180000)->m_dwId;
    const DWORD d2 = t.Device(t.Root(), "127.0.67.2", kSilentPort, 180000)->m_dwId;
    Start(t);

    // clang-format off
    const struct {
        const char* what;
        std::vector<DWORD> rows;
        bool selection;  // Delete, Browse, Authentication, Settings
        bool changeMap;  // no row, or exactly one group row
        bool popup;      // the list pop-up shown: the one with a selection holds Browse
    } cases[] = {
        {"no row",               {},       false, true,  false},
        {"one device",           {d1},     true,  false, true},
        {"one group",            {g},      true,  true,  true},
        {"two devices",          {d1, d2}, true,  false, true},
        {"two groups",           {g, g2},  true,  false, true},
        {"a group and a device", {g, d2},  true,  false, true},
    };
    // clang-format on
    const UINT needSelection[] = {ID_DELETE, ID_BROWSE_DEVICE, ID_AUTHENTICATION, ID_SETTINGS};
    const UINT always[] = {ID_ENUMERATE_DEVICE, ID_ADD_GROUP, ID_ADD_DEVICE, ID_SYSTEM_OPTIONS, ID_PROPERTY};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_list->ClearSelection();
        for (DWORD id : c.rows) m_list->SetItemSelected(m_list->FindItemByData(id), true);
        for (UINT id : needSelection) EXPECT_EQ(m_frame->Action(id)->isEnabled(), c.selection) << id;
        for (UINT id : always) EXPECT_TRUE(m_frame->Commands()->IsEnabled(id)) << id;
        m_view->Commands().OnRClick(m_list->mapToGlobal(QPoint(5, 5)));
        std::map<UINT, bool> pop = PopupStates();
        EXPECT_EQ(pop.count(ID_BROWSE_DEVICE), c.popup ? 1u : 0u);
        if (c.popup) {
            EXPECT_EQ(pop[ID_AUTHENTICATION], c.selection);
        }
        EXPECT_EQ(pop[ID_DELETE], c.selection);
        EXPECT_EQ(pop[ID_CHANGE_MAP], c.changeMap);
        EXPECT_TRUE(pop[ID_ADD_DEVICE]);
    }

    // The tree's pop-up has a rule of its own: only "Delete Group" is grayed, and only on the root.
    for (const auto& [item, onRoot] : {std::pair<DWORD, bool>{0, true}, {g, false}}) {
        SCOPED_TRACE(onRoot ? "root" : "group");
        Select({d1, d2});  // the list's selection plays no part
        m_view->OnTreeRClick(TreePoint(item));
        EXPECT_EQ(m_view->GetCurrentGroup()->m_dwId, item);
        std::map<UINT, bool> pop = PopupStates();
        ASSERT_EQ(pop.count(ID_DELETE_GROUP), 1u);
        EXPECT_EQ(pop[ID_DELETE_GROUP], !onRoot);
        for (UINT id : {ID_ADD_GROUP, ID_RENAME, ID_CHANGE_MAP, ID_GROUP_PROPERTY})
            EXPECT_TRUE(pop[id]) << id;
        EXPECT_EQ(m_frame->Commands()->IsEnabled(ID_DELETE_GROUP) != FALSE, !onRoot);
    }
    // The map's context menu offers a map change over a group or empty space, never over a device.
    CMapView* map = m_frame->MapView();
    for (const auto& [node, offered] : {std::pair<DWORD, bool>{g, true}, {d1, false}}) {
        CSingleLock lock(*Engine()->GetLock());
        map->m_pContextNode = Node(node);
        EXPECT_EQ(map->IsCommandEnabled(ID_CHANGE_MAP) != FALSE, offered) << node;
    }
    map->m_pContextNode = nullptr;
    EXPECT_TRUE(map->IsCommandEnabled(ID_CHANGE_MAP));

    // Reached anyway on the root, "Delete Group" asks nothing and deletes nothing.
    m_view->OnTreeClick(TreePoint(0));
    auto asked = AnswerBox(QMessageBox::Yes);
    m_view->Commands().OnDeleteGroup();
    Pump(100);
    EXPECT_FALSE(*asked);
    EXPECT_NE(Node(0), nullptr);
}

TEST_F(DeviceCommandsTest, DelInTheTreeLabelEditorEditsTheLabel) {
    TreeBuilder t;
    const DWORD g = t.Group("Hall", t.Root())->m_dwId;
    const DWORD d1 = t.Device(t.Root(), "127.0.67.1", kSilentPort, 180000)->m_dwId;
    Start(t);
    // With a device row selected, Del would be a valid delete command, so the test can tell
    // whether the editor or the accelerator receives the key.
    Select({d1});
    m_frame->activateWindow();
    m_tree->EditLabel(TreeItem(g));
    auto* editor = m_tree->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    // With the cursor at the front, Del removes the "H" of "Hall" and leaves "all".
    editor->setCursorPosition(0);
    auto asked = AnswerBox(QMessageBox::Yes);
    QTest::keyClick(editor, Qt::Key_Delete);
    Pump(100);
    EXPECT_FALSE(*asked);
    EXPECT_EQ(editor->text(), QStringLiteral("all"));
    // The group and the device are both still there, so the key reached the editor alone.
    EXPECT_EQ(m_list->GetItemCount(), 2);
    QTest::keyClick(editor, Qt::Key_Escape);
}

// ---------------------------------------------------------------------------------------------------
// Adding

TEST_F(DeviceCommandsTest, InsAddsConsecutiveAddressesHostNamesAndSkipsKnownOnes) {
    // The host-name case below types "localhost"; on a machine where it names nothing the dialog's lookup
    // fails and the test would only end at its time limit.
    ASSERT_EQ(ResolveHostName("localhost"), text::InetAddr("127.0.0.1"))
        << "\"localhost\" does not resolve to 127.0.0.1 here; this test needs the line "
           "\"127.0.0.1 localhost\" in /etc/hosts";
    TreeBuilder t;
    const DWORD g = t.Group("Hall", t.Root())->m_dwId;
    t.Device(t.Root(), "127.0.2.1", kSilentPort, 180000);
    Start(t);
    QSignalSpy saved(m_tree, &CDirTreeCtrl::treeSaved);
    FocusList();

    const auto addDevice = [&](const QString& address, int count, const QString& community) {
        auto shown = WhenShown<CAddNewHost>([=](CAddNewHost* dlg) {
            Ctl(dlg, CAddNewHost::IDC_ADDRESS)->setText(address);
            Ctl(dlg, CAddNewHost::IDC_COMMUNITY)->setText(community);
            if (count > 1) {
                Ctl<QAbstractButton>(dlg, CAddNewHost::IDC_SUBSEQUENT)->click();
                Ctl(dlg, CAddNewHost::IDC_COUNT)->setText(QString::number(count));
            }
            ClickOk(dlg);
        });
        FocusList();
        QTest::keyClick(m_list->CurrentView(), Qt::Key_Insert);
        EXPECT_TRUE(*shown);
    };

    // Counted up as one 32-bit number in host order, across the third byte; the community typed is kept.
    addDevice("127.0.1.254", 3, "plant");
    EXPECT_EQ(RowTexts(),
              (std::vector<CString>{"Hall", "127.0.2.1", "127.0.1.254", "127.0.1.255", "127.0.2.0"}));
    EXPECT_EQ(Lost(0), 4);
    EXPECT_EQ(saved.count(), 1);
    {
        auto file = Reload();
        int n = 0;
        for (CTreeNode* p : CTreeGuard(*file).Nodes())
            if (p->IsDevice() && p->m_pInfo->m_Query.m_strCommunity == "plant") ++n;
        EXPECT_EQ(n, 3);
    }

    // A host name: only the first of its run keeps it.
    addDevice("localhost", 2, "vormed");
    ASSERT_EQ(m_list->GetItemCount(), 7);
    {
        CSingleLock lock(*Engine()->GetLock());
        const CSnmpQuery& first = m_view->FindRowNode(5)->m_pInfo->m_Query;
        const CSnmpQuery& second = m_view->FindRowNode(6)->m_pInfo->m_Query;
        EXPECT_EQ(first.m_strAddress, "127.0.0.1");
        EXPECT_TRUE(first.m_bUseHostName);
        EXPECT_EQ(first.m_strHostName, "localhost");
        EXPECT_EQ(second.m_strAddress, "127.0.0.2");
        EXPECT_FALSE(second.m_bUseHostName);
    }
    EXPECT_EQ(m_list->GetItemText(5, 1).empty(), true);
    EXPECT_EQ(saved.count(), 2);

    // Known addresses, wherever they are in the tree: no row, no count, the file still written.
    m_view->ShowGroup(g);
    addDevice("127.0.2.0", 2, "vormed");
    EXPECT_EQ(m_list->GetItemCount(), 0);
    EXPECT_EQ(Lost(g), 0);
    EXPECT_EQ(Lost(0), 6);
    EXPECT_EQ(saved.count(), 3);
}

TEST_F(DeviceCommandsTest, F6AddsAGroupUnderTheCurrentOneWithItsTreeItem) {
    TreeBuilder t;
    const DWORD hall = t.Group("Hall", t.Root())->m_dwId;
    Start(t);
    m_view->OnTreeClick(TreePoint(hall));
    QSignalSpy saved(m_tree, &CDirTreeCtrl::treeSaved);
    FocusList();
    auto shown = WhenShown<CAddNewSation>([](CAddNewSation* dlg) {
        Ctl(dlg, CAddNewSation::IDC_NAME)->setText("Cellar");
        ClickOk(dlg);
    });
    QTest::keyClick(m_list->CurrentView(), Qt::Key_F6);
    EXPECT_TRUE(*shown);
    ASSERT_EQ(RowTexts(), (std::vector<CString>{"Cellar"}));
    QTreeWidgetItem* hallItem = TreeItem(hall);
    ASSERT_EQ(hallItem->childCount(), 1);
    EXPECT_EQ(hallItem->child(0)->text(0), QStringLiteral("Cellar"));
    EXPECT_EQ(saved.count(), 1);
    auto file = Reload();
    CTreeNode* cellar = CTreeGuard(*file).Node(m_list->GetItemData(0));
    ASSERT_NE(cellar, nullptr);
    EXPECT_EQ(CTreeGuard(*file).Nodes().FindParent(cellar->m_dwId)->m_dwId, hall);
}

// ---------------------------------------------------------------------------------------------------
// Deleting

TEST_F(DeviceCommandsTest, DelRemovesTheSelectedRowsWhileAgentsAnswer) {
    const std::vector<std::string> addresses = {"127.0.68.1", "127.0.68.2", "127.0.68.3"};
    testpeers::SnmpsimAgents agents[3];
    for (size_t i = 0; i < 3; ++i)
        ASSERT_TRUE(agents[i].Start({addresses[i]}, {polltest::AgentRows(polltest::kSinglePhase)}))
            << agents[i].LastError();
    TreeBuilder t;
    std::vector<DWORD> ids;
    // Rows 1 and 3 share their address: the row's own node goes, not the first of that address.
    for (size_t i : {0, 1, 2, 1})
        ids.push_back(t.Device(t.Root(), addresses[i], agents[i].Port(), kIntervalMs)->m_dwId);
    Start(t);
    ASSERT_TRUE(WaitUntil(
        [&] {
            // The rows that stay answer; the shared address's records take no part in the wait.
            return Node(ids[0])->m_pInfo->m_Status.IsConnected() &&
                   Node(ids[2])->m_pInfo->m_Status.IsConnected();
        },
        40s));
    QSignalSpy saved(m_tree, &CDirTreeCtrl::treeSaved);
    FocusList();

    // No: nothing goes.
    ASSERT_EQ(m_list->GetItemCount(), 4);
    Select({ids[1], ids[3]});
    ASSERT_EQ(m_list->GetSelectedCount(), 2);
    FocusList();
    QString question;
    AnswerBox(QMessageBox::No, &question);
    QTest::keyClick(m_list->CurrentView(), Qt::Key_Delete);
    EXPECT_EQ(question, CAppResources::LoadString(IDS_DELETE_DEVICE_QUESTION));
    EXPECT_EQ(m_list->GetItemCount(), 4);

    Select({ids[1], ids[3]});
    FocusList();
    AnswerBox(QMessageBox::Yes);
    QTest::keyClick(m_list->CurrentView(), Qt::Key_Delete);
    ASSERT_EQ(m_list->GetItemCount(), 2);
    EXPECT_EQ(m_list->GetItemData(0), ids[0]);
    EXPECT_EQ(m_list->GetItemData(1), ids[2]);
    EXPECT_EQ(saved.count(), 1);
    {
        CSingleLock lock(*Engine()->GetLock());
        EXPECT_EQ(Node(ids[1]), nullptr);
        EXPECT_EQ(Node(ids[3]), nullptr);
        EXPECT_EQ(Engine()->GetDeviceList()->m_devices.size(), 2u);
    }
    // The agents go on answering; the replies for the deleted devices find nothing.
    Pump(static_cast<int>(kIntervalMs) + 500);
    EXPECT_EQ(m_list->GetItemCount(), 2);
    EXPECT_EQ(CTreeGuard(*Reload()).Nodes().size(), 3u);
}

TEST_F(DeviceCommandsTest, DeletingAGroupLowersEveryAncestorsCount) {
    // Root > Site > Hall > {two silent devices}, Site > one silent device.
    TreeBuilder t;
    CTreeNode* siteNode = t.Group("Site", t.Root());
    CTreeNode* hallNode = t.Group("Hall", siteNode);
    t.Device(hallNode, "127.0.69.1", kSilentPort, 180000);
    t.Device(hallNode, "127.0.69.2", kSilentPort, 180000);
    t.Device(siteNode, "127.0.69.3", kSilentPort, 180000);
    const DWORD site = siteNode->m_dwId, hall = hallNode->m_dwId;
    Start(t);
    ASSERT_EQ(Lost(0), 3);
    ASSERT_EQ(Lost(site), 3);

    // From the tree's pop-up: the group goes, its parent is shown.
    m_view->OnTreeRClick(TreePoint(hall));
    QMenu* menu = m_view->Commands().LastPopup();
    ASSERT_NE(menu, nullptr);
    QAction* del = nullptr;
    for (QAction* a : menu->actions())
        if (a->data().toUInt() == ID_DELETE_GROUP) del = a;
    ASSERT_NE(del, nullptr);
    QString question;
    AnswerBox(QMessageBox::Yes, &question);
    del->trigger();
    menu->close();
    EXPECT_EQ(question, CAppResources::LoadString(IDS_DELETE_GROUP_QUESTION));
    EXPECT_EQ(Lost(0), 1);
    EXPECT_EQ(Lost(site), 1);
    EXPECT_EQ(m_view->GetCurrentGroup()->m_dwId, site);
    EXPECT_EQ(m_view->GetCurrentGroupItem(), TreeItem(site));
    EXPECT_EQ(TreeItem(hall), nullptr);
    EXPECT_EQ(m_list->GetItemCount(), 1);
    EXPECT_EQ(Engine()->GetDeviceList()->m_devices.size(), 1u);
    EXPECT_EQ(CTreeGuard(*Reload()).Nodes().size(), 3u);

    // "&Delete" of a group row asks the group question even when a device row comes first.
    m_view->OnTreeClick(TreePoint(0));
    FocusList();
    AnswerBox(QMessageBox::Yes, &question);
    Select({site});
    QTest::keyClick(m_list->CurrentView(), Qt::Key_Delete);
    EXPECT_EQ(question, CAppResources::LoadString(IDS_DELETE_GROUP_QUESTION));
    EXPECT_EQ(Lost(0), 0);
    EXPECT_EQ(m_tree->GetRootItem()->childCount(), 0);
    EXPECT_TRUE(Engine()->GetDeviceList()->m_devices.empty());
}

// ---------------------------------------------------------------------------------------------------
// Maps, properties, login and options

TEST_F(DeviceCommandsTest, ChangeMapCopiesIntoTheMapFolderKeepingADifferentPicture) {
    TreeBuilder t;
    const DWORD hall = t.Group("Hall", t.Root())->m_dwId;
    Start(t);
    const fs::path dir = std::string(m_dir.Path());
    const fs::path pictures = dir / "pictures";
    fs::create_directories(pictures);
    std::ofstream(pictures / "plant.bmp") << "first";
    const auto changeMap = [&](const std::string& path) {
        m_view->ShowGroup(0);
        Select({hall});
        auto shown = WhenShown<CChangeStationMap>([path](CChangeStationMap* dlg) {
            Ctl(dlg, CChangeStationMap::IDC_MAP_PATH)->setText(QString::fromStdString(path));
            ClickOk(dlg);
        });
        Run(ID_CHANGE_MAP);
        EXPECT_TRUE(*shown);
    };
    const auto backups = [&] {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir / "MAPBMP"))
            if (e.path().filename() != "plant.bmp") ++n;
        return n;
    };

    changeMap((pictures / "plant.bmp").string());
    const std::string target = (dir / "MAPBMP" / "plant.bmp").string();
    EXPECT_EQ(CTreeGuard(*Reload()).Node(hall)->m_strMapFile, target);
    EXPECT_EQ(backups(), 0);

    // The target chosen itself: nothing is copied over it, nothing is lost.
    changeMap(target);
    EXPECT_EQ(backups(), 0);
    EXPECT_EQ(ReadFile(target), "first");

    // Another picture of that name replaces it; the earlier one is kept under a time-stamped name.
    fs::create_directories(pictures / "new");
    std::ofstream(pictures / "new" / "plant.bmp") << "second";
    {
        CSingleLock lock(*Engine()->GetLock());
        Node(hall)->m_strMapFile = (pictures / "plant.bmp").string();
    }
    changeMap((pictures / "new" / "plant.bmp").string());
    EXPECT_EQ(backups(), 1);

    // A picture that cannot be read is said in a box, and the map stays as it was.
    QString text;
    auto box = AnswerBox(QMessageBox::Ok, &text);
    changeMap((pictures / "missing.bmp").string());
    EXPECT_TRUE(*box);
    EXPECT_TRUE(text.startsWith(CAppResources::LoadString(IDS_MAP_COPY_FAILED)));
    EXPECT_EQ(CTreeGuard(*Reload()).Node(hall)->m_strMapFile, target);
    EXPECT_EQ(ReadFile(target), "second");
}

TEST_F(DeviceCommandsTest, AuthenticationReachesOnlyAnsweringDevicesAtAnyDepth) {
    // One agent process answers for two addresses on the same port. The third device sits beside
    // them on a silent port and serves as the counterexample.
    testpeers::SnmpsimAgents agents;
    ASSERT_TRUE(agents.Start({"127.0.70.1", "127.0.70.2"}, {polltest::AgentRows(polltest::kSinglePhase)}))
        << agents.LastError();
    TreeBuilder t;
    CTreeNode* site = t.Group("Site", t.Root());
    CTreeNode* hall = t.Group("Hall", site);
    const DWORD near = t.Device(site, "127.0.70.1", agents.Port(), kIntervalMs)->m_dwId;
    const DWORD deep = t.Device(hall, "127.0.70.2", agents.Port(), kIntervalMs)->m_dwId;
    const DWORD silent = t.Device(hall, "127.0.70.3", kSilentPort, kIntervalMs)->m_dwId;
    const DWORD siteId = site->m_dwId;
    Start(t);
    // The command reaches devices that are connected, so it must not run before both have answered
    // once.
    ASSERT_TRUE(WaitUntil(
        [&] {
            return Node(near)->m_pInfo->m_Status.IsConnected() && Node(deep)->m_pInfo->m_Status.IsConnected();
        },
        40s));
    // Only the outer group is selected; the devices inside it are found by walking down, one
    // directly in "Site" and one in "Hall" a level deeper.
    Select({siteId});
    auto shown = WhenShown<CDevPassPortDlg>([](CDevPassPortDlg* dlg) {
        // The dialog starts empty with port 80, whatever the devices hold.
        EXPECT_EQ(Ctl(dlg, CDevPassPortDlg::IDC_ACCOUNT)->text(), QString());
        EXPECT_EQ(Ctl(dlg, CDevPassPortDlg::IDC_HTTP_PORT)->text(), QStringLiteral("80"));
        Ctl(dlg, CDevPassPortDlg::IDC_ACCOUNT)->setText("admin");
        Ctl(dlg, CDevPassPortDlg::IDC_PASSWORD)->setText("s3cret");
        Ctl(dlg, CDevPassPortDlg::IDC_HTTP_PORT)->setText("8080");
        ClickOk(dlg);
    });
    Run(ID_AUTHENTICATION);
    EXPECT_TRUE(*shown);
    CSingleLock lock(*Engine()->GetLock());
    for (DWORD id : {near, deep}) {
        const _CSmartUPSINF& r = *Node(id)->m_pInfo;
        EXPECT_EQ(r.m_strWebUser, "admin") << id;
        EXPECT_EQ(r.m_strWebPassword, "s3cret") << id;
        EXPECT_EQ(r.m_nWebPort, 8080) << id;
    }
    // The silent device keeps its empty account and port 80, although it is in the same group as
    // one that was changed.
    const _CSmartUPSINF& s = *Node(silent)->m_pInfo;
    EXPECT_EQ(s.m_strWebUser, "");
    EXPECT_EQ(s.m_nWebPort, 80);
}

TEST_F(DeviceCommandsTest, SystemOptionsSetEveryIntervalAndTheTrapPortAndWriteTheFile) {
    TreeBuilder t;
    CTreeNode* hall = t.Group("Hall", t.Root());
    const DWORD a = t.Device(t.Root(), "127.0.71.1", kSilentPort, 5000)->m_dwId;
    const DWORD b = t.Device(hall, "127.0.71.2", kSilentPort, 600000)->m_dwId;
    Start(t);
    QSignalSpy saved(m_tree, &CDirTreeCtrl::treeSaved);
    auto shown = WhenShown<CSysSetDlg>([](CSysSetDlg* dlg) {
        Ctl(dlg, CSysSetDlg::IDC_COMMUNITY)->setText("plant");
        Ctl(dlg, CSysSetDlg::IDC_SNMP_PORT)->setText("1161");
        Ctl<QComboBox>(dlg, CSysSetDlg::IDC_NAME_FORMAT)->setCurrentIndex(1);
        ClickOk(dlg);
    });
    Run(ID_SYSTEM_OPTIONS);
    EXPECT_TRUE(*shown);
    EXPECT_EQ(saved.count(), 1);
    {
        CSingleLock lock(*Engine()->GetLock());
        for (DWORD id : {a, b}) {
            EXPECT_EQ(Node(id)->m_pInfo->m_Query.m_dwInterval, 180000u) << id;
            EXPECT_EQ(Node(id)->m_pInfo->m_Query.m_wDisplayMode, 1) << id;
        }
    }
    EXPECT_EQ(m_view->Query().m_dwTrapPort, 162u);
    EXPECT_EQ(m_view->Query().m_wPort, 1161);
    EXPECT_EQ(m_view->Query().m_strCommunity, "plant");
    auto file = Reload();
    EXPECT_EQ(CTreeGuard(*file).Header().m_dwTrapPort, 162u);
    EXPECT_EQ(CTreeGuard(*file).Header().m_wSnmpPort, 1161);
    EXPECT_EQ(CTreeGuard(*file).Header().m_dwInterval, 180000u);
    EXPECT_EQ(CTreeGuard(*file).Header().m_wDisplayMode, 1);
    EXPECT_EQ(CTreeGuard(*file).Header().m_strCommunity, "plant");
    EXPECT_EQ(CTreeGuard(*file).Node(b)->m_pInfo->m_Query.m_dwInterval, 180000u);
}

TEST_F(DeviceCommandsTest, StoredNameFormatOutsideTheListStaysAsItWas) {
    m_header.m_wDisplayMode = 7;
    TreeBuilder t;
    const DWORD a = t.Device(t.Root(), "127.0.71.1", kSilentPort, 5000)->m_dwId;
    Start(t);
    {
        CSingleLock lock(*Engine()->GetLock());
        Node(a)->m_pInfo->m_Query.m_wDisplayMode = 7;
    }
    auto shown = WhenShown<CSysSetDlg>([](CSysSetDlg* dlg) { ClickOk(dlg); });
    Run(ID_SYSTEM_OPTIONS);
    EXPECT_TRUE(*shown);
    EXPECT_EQ(CTreeGuard(*Reload()).Header().m_wDisplayMode, 7);
    CSingleLock lock(*Engine()->GetLock());
    EXPECT_EQ(Node(a)->m_pInfo->m_Query.m_wDisplayMode, 7);
}

TEST_F(DeviceCommandsTest, PropertyTextsOfAGroupAndADevice) {
    TreeBuilder t;
    CTreeNode* site = t.Group("Site", t.Root());
    t.Group("Hall", site);
    t.Device(site, "127.0.72.1", kSilentPort, 180000);
    t.Device(site, "127.0.72.2", kSilentPort, 180000);
    const DWORD d = t.Device(t.Root(), "127.0.72.3", kSilentPort, 180000, "ups-3")->m_dwId;
    const DWORD siteId = site->m_dwId;
    Start(t);
    // Runs a property command and collects four texts while its dialog is open; by the time Run
    // returns, the dialog has closed and the map is filled.
    const auto texts = [&](UINT command) {
        std::map<UINT, QString> out;
        auto shown = WhenShown<CSationProperty>([&out](CSationProperty* dlg) {
            for (UINT id : {CSationProperty::IDC_NAME, CSationProperty::IDC_TYPE,
                            CSationProperty::IDC_LOCATION, CSationProperty::IDC_CONTENT}) {
                QWidget* w = dlg->findChild<QWidget*>(QString::number(id));
                // Read through the "text" property, which labels and edit fields both have, so the
                // type of the control does not matter.
                out[id] = w ? w->property("text").toString() : QString();
            }
            ClickOk(dlg);
        });
        Run(command);
        EXPECT_TRUE(*shown);
        return out;
    };
    Select({siteId});
    auto group = texts(ID_PROPERTY);
    EXPECT_EQ(group[CSationProperty::IDC_NAME], "Site");
    EXPECT_EQ(group[CSationProperty::IDC_LOCATION], "Root");
    EXPECT_EQ(group[CSationProperty::IDC_TYPE], CAppResources::LoadString(IDS_GROUP));
    // "Site" holds one group and two devices directly, which fills the two placeholders with 1 and
    // 2.
    EXPECT_EQ(group[CSationProperty::IDC_CONTENT], "Contains 1 Groups and 2 UPS");
    Select({d});
    auto device = texts(ID_PROPERTY);
    EXPECT_EQ(device[CSationProperty::IDC_NAME], "127.0.72.3");
    EXPECT_EQ(device[CSationProperty::IDC_TYPE], CAppResources::LoadString(IDS_UPS));
    // A device counts as itself: no groups and one UPS.
    EXPECT_EQ(device[CSationProperty::IDC_CONTENT], "Contains 0 Groups and 1 UPS");
    // The tree's property of the current group names the item above it.
    m_view->OnTreeClick(TreePoint(siteId));
    auto current = texts(ID_GROUP_PROPERTY);
    EXPECT_EQ(current[CSationProperty::IDC_NAME], "Site");
    EXPECT_EQ(current[CSationProperty::IDC_LOCATION], "Root");
}

// ---------------------------------------------------------------------------------------------------
// Opening and browsing

TEST_F(DeviceCommandsTest, DoubleClickOnALostDeviceSaysSoAndOnAGroupOpensIt) {
    TreeBuilder t;
    const DWORD hall = t.Group("Hall", t.Root())->m_dwId;
    const DWORD d = t.Device(t.Root(), "127.0.73.1", kSilentPort, 180000)->m_dwId;
    Start(t);
    FocusList();
    Select({d});
    QString text;
    // The device has not answered, so opening it brings up a message instead of a page.
    auto box = AnswerBox(QMessageBox::Ok, &text);
    m_view->Commands().OnDblClk();
    EXPECT_TRUE(*box);
    EXPECT_EQ(text, CAppResources::LoadString(IDS_UPS_OFFLINE));

    FocusList();
    Select({hall});
    m_view->Commands().OnDblClk();
    // Opening a group from the list has to move the view and the tree together: the group shown,
    // the tree's current item, the item the view remembers and the icon of the current group.
    EXPECT_EQ(m_view->GetCurrentGroup()->m_dwId, hall);
    EXPECT_EQ(m_tree->currentItem(), TreeItem(hall));
    EXPECT_EQ(m_view->GetCurrentGroupItem(), TreeItem(hall));
    EXPECT_EQ(CDirTreeCtrl::GetItemImage(TreeItem(hall)), CDirTreeCtrl::IMG_CURRENT);
}

TEST_F(DeviceCommandsTest, BrowseStartsTheDesktopsBrowserOncePerDeviceRow) {
    // Without this tool the desktop's default browser cannot be looked up, so the test is skipped
    // and not failed.
    if (QStandardPaths::findExecutable("xdg-mime").isEmpty()) GTEST_SKIP() << "xdg-mime is not installed";
    const fs::path dir = fs::path(std::string(m_dir.Path())) / "xdg";
    fs::create_directories(dir / "data" / "applications");
    fs::create_directories(dir / "config");
    const fs::path log = dir / "started.log";
    const fs::path browser = dir / "fake-browser";
    std::ofstream(browser) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log.string() << "'\n";
    fs::permissions(browser, fs::perms::owner_all);
    std::ofstream(dir / "config" / "mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/http=fake-browser.desktop\n";
    std::ofstream(dir / "data" / "applications" / "fake-browser.desktop")
        << "[Desktop Entry]\nType=Application\nName=Fake\nExec=" << browser.string() << " %u\n";
    struct Env {
        const char* name;
        std::string value;
    };
    // The system-wide folders are pointed at a path that is not created, so browsers installed on
    // the machine play no part.
    const std::vector<Env> env = {{"XDG_DATA_HOME", (dir / "data").string()},
                                  {"XDG_CONFIG_HOME", (dir / "config").string()},
                                  {"XDG_DATA_DIRS", (dir / "none").string()},
                                  {"XDG_CONFIG_DIRS", (dir / "none").string()}};
    // Holds the earlier value of each variable, with nullopt for one that was not set, since an
    // unset variable and an empty one are restored differently.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const Env& e : env) {
        const char* old = std::getenv(e.name);
        saved.emplace_back(e.name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(e.name, e.value.c_str(), 1);
    }
    // These variables can steer the choice of browser past the settings made above, so they are
    // removed for the test.
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "BROWSER"}) {
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        unsetenv(name);
    }

    TreeBuilder t;
    const DWORD hall = t.Group("Hall", t.Root())->m_dwId;
    const DWORD a = t.Device(t.Root(), "127.0.74.1", kSilentPort, 180000)->m_dwId;
    const DWORD b = t.Device(t.Root(), "127.0.74.2", kSilentPort, 180000)->m_dwId;
    Start(t);
    // The group between the two devices must not start a browser, which is why two lines are
    // expected for three rows.
    Select({a, hall, b});
    Run(ID_BROWSE_DEVICE);
    std::vector<std::string> lines;
    // The browser runs as a separate process, so the log is polled: up to 500 rounds of 20 ms,
    // about 10 seconds. The file is read from the start each round, hence the clear().
    for (int i = 0; i < 500 && lines.size() < 2; ++i) {
        Pump(20);
        lines.clear();
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    Pump(300);  // a third start would have shown by now
    lines.clear();
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The two processes run independently and may write in either order.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"http://127.0.74.1", "http://127.0.74.2"}));

    for (const auto& [name, value] : saved) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

// ---------------------------------------------------------------------------------------------------
// Enumeration

// ---------------------------------------------------------------------------------------------------
// Dragging a row

TEST_F(DeviceCommandsTest, DraggingARowMovesItsPictureAndChangesNothing) {
    TreeBuilder t;
    const DWORD hall = t.Group("Hall", t.Root())->m_dwId;
    t.Device(t.Root(), "127.0.76.1", kSilentPort, 180000);
    Start(t);
    Pump(50);
    QAbstractItemView* view = m_list->ReportView();
    QWidget* viewport = view->viewport();
    const QPoint start = view->visualRect(m_list->Model()->index(0, 0)).center();
    const auto send = [&](QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons) {
        QMouseEvent e(type, pos, viewport->mapToGlobal(pos),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    const std::vector<CString> before = RowTexts();
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(40, 30), Qt::LeftButton);
    auto* drag = m_view->findChild<CListDrag*>();
    ASSERT_NE(drag, nullptr);
    ASSERT_TRUE(drag->IsDragging());
    EXPECT_EQ(drag->DragNodeId(), hall);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    const QPoint hotspot(CListDrag::kHotspot, CListDrag::kHotspot);
    EXPECT_EQ(drag->Image()->pos(), viewport->mapToGlobal(start + QPoint(40, 30)) - hotspot);
    send(QEvent::MouseMove, start + QPoint(90, 60), Qt::LeftButton);
    EXPECT_EQ(drag->Image()->pos(), viewport->mapToGlobal(start + QPoint(90, 60)) - hotspot);

    send(QEvent::MouseButtonRelease, start + QPoint(90, 60), Qt::NoButton);
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(RowTexts(), before);
    EXPECT_EQ(m_tree->GetRootItem()->childCount(), 1);
}

// The whole program in the lab's sender namespace: the main thread joins it before the program starts,
// so every thread and socket the program makes is there and its broadcasts reach only the lab's agents.
class EnumerateLabTest : public DeviceCommandsTest {
protected:
    void SetUp() override {
        std::string why;
        if (!testpeers::NetnsLab::Available(&why))
            GTEST_SKIP() << "broadcast discovery needs namespaces: " << why;
        // The waiters and the window are set up first; the program itself starts later, when the
        // test calls Start.
        DeviceCommandsTest::SetUp();
        ASSERT_TRUE(m_lab.Create(2)) << m_lab.LastError();
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(m_agents[i].Start(polltest::AgentOverrides(polltest::kSinglePhase), "0.0.0.0",
                                          kLabPort, "vormed", m_lab.AgentNamespace(i)))
                << m_agents[i].LastError();
        // Keeps a handle on the thread's own network namespace, the way back for TearDown.
        m_home = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        int lab = -1;
        // The path names the namespace of whichever thread opens it, so it is opened from inside
        // the sender namespace; the handle then serves this thread too.
        ASSERT_TRUE(
            m_lab.RunInSender([&] { lab = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC); }));
        ASSERT_GE(lab, 0);
        // setns changes the calling thread alone. Threads it creates afterwards inherit the
        // namespace, while sockets opened earlier stay where they were, so this must come before
        // Start.
        ASSERT_EQ(::setns(lab, CLONE_NEWNET), 0);
        ::close(lab);
        // Also set before Start, so that the search is sent to the port the lab's agents listen
        // on.
        m_header.m_wSnmpPort = kLabPort;
    }
    void TearDown() override {
        // Cleared here as well, because a failed ASSERT can leave the test while the flag is still
        // set.
        g_bConfiguring = false;
        // The program is taken down while the thread is still in the lab, and only then does the
        // thread go back.
        DeviceCommandsTest::TearDown();
        // The handle is still -1 when SetUp ended before opening it; there is then no namespace to
        // return to.
        if (m_home >= 0) {
            EXPECT_EQ(::setns(m_home, CLONE_NEWNET), 0);
            ::close(m_home);
        }
    }
    // Asks the engine, not the list, which agents are known, so that a device is noticed even if
    // no row was made for it.
    std::vector<std::string> Found() {
        std::vector<std::string> out;
        CSingleLock lock(*Engine()->GetLock());
        for (int i = 0; i < 2; ++i)
            if (Engine()->FindNodeByIP(m_lab.AgentIp(i))) out.push_back(m_lab.AgentAddress(i));
        return out;
    }

    static constexpr std::uint16_t kLabPort = 16161;
    testpeers::NetnsLab m_lab;
    testpeers::SnmpdAgent m_agents[2];
    int m_home = -1;
};

TEST_F(EnumerateLabTest, F5AddsTheAnsweringAgentsAndWaitsWhileConfiguring) {
    TreeBuilder t;
    const DWORD hall = t.Group("Hall", t.Root())->m_dwId;
    const DWORD known = t.Device(t.Root(), "127.0.75.1", kSilentPort, 180000)->m_dwId;
    Start(t);
    m_view->OnTreeClick(TreePoint(hall));
    {
        CSingleLock lock(*Engine()->GetLock());
        Node(known)->m_pInfo->m_strProgress = "Working";
    }
    const int lostBefore = Lost(0);
    QSignalSpy saved(m_tree, &CDirTreeCtrl::treeSaved);
    FocusList();

    // While a settings job runs: the message, and nothing is sent, so no agent is found.
    g_bConfiguring = true;
    QString text;
    auto box = AnswerBox(QMessageBox::Ok, &text);
    QTest::keyClick(m_list->CurrentView(), Qt::Key_F5);
    EXPECT_TRUE(*box);
    EXPECT_EQ(text, CAppResources::LoadString(IDS_CONFIGURING_RETRY));
    Pump(1500);
    EXPECT_TRUE(Found().empty());
    EXPECT_EQ(m_list->GetItemCount(), 0);
    {
        CSingleLock lock(*Engine()->GetLock());
        EXPECT_EQ(Node(known)->m_pInfo->m_strProgress, "Working");
    }

    // Without a job: every progress text is "Ready" again and both agents join the group shown.
    g_bConfiguring = false;
    FocusList();
    QTest::keyClick(m_list->CurrentView(), Qt::Key_F5);
    ASSERT_TRUE(WaitUntil([&] { return m_list->GetItemCount() == 2; }, 15s)) << m_list->GetItemCount();
    Pump(500);
    EXPECT_EQ(Found().size(), 2u);
    EXPECT_EQ(m_list->GetItemCount(), 2);
    EXPECT_EQ(Lost(hall), 0);
    EXPECT_EQ(Lost(0), lostBefore);
    // The file is written for the new devices, at most once each (notices arriving together share a save).
    EXPECT_GE(saved.count(), 1);
    EXPECT_LE(saved.count(), 2);
    {
        CSingleLock lock(*Engine()->GetLock());
        EXPECT_EQ(Node(known)->m_pInfo->m_strProgress, "Ready");
    }
    auto file = Reload();
    CTreeNode* hallInFile = CTreeGuard(*file).Node(hall);
    ASSERT_NE(hallInFile, nullptr);
    EXPECT_EQ(hallInFile->m_children.size(), 2u);
}

}  // namespace
