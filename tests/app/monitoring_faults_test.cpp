// Faults of the monitoring window found from outside: a deep or wide group tree at start, a tree file
// that cannot be read, a trap port that is taken, and a lost device's row image.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "app/fault_notice.h"
#include "core/device_record.h"
#include "core/oid_struct.h"
#include "list_view_fixture.h"
#include "platform/tick.h"
#include "tests/app/group_tree_start.h"

namespace {

std::string ReadAllFile(const CString& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

using listtest::ListViewFixture;
using listtest::TreeBuilder;
using namespace std::chrono_literals;

// The boxes of the fault notices now open.
std::vector<QMessageBox*> NoticeBoxes() {
    std::vector<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w))
            if (box->objectName() == QLatin1String(CFaultNotice::kObjectName) && box->isVisible())
                boxes.push_back(box);
    return boxes;
}

class MonitoringFaults : public ListViewFixture {
protected:
    void TearDown() override {
        for (QMessageBox* box : NoticeBoxes()) box->done(QMessageBox::Ok);
        ListViewFixture::TearDown();
    }
    // Runs the loop until a notice box is open, then for a moment more, so a second one would show.
    std::vector<QMessageBox*> WaitForNotices() {
        WaitUntil([] { return !NoticeBoxes().empty(); }, 5s);
        Pump(200);
        return NoticeBoxes();
    }
    // What a working UPS reports, and its data notification as the polling thread posts it.
    static void Healthy(_CSmartUPSINF* r) {
        r->m_Status.SetFloat(SP_INPUT_VOLTAGE, 220.0f);
        r->m_Status.SetInt(SP_OUTPUT_STATUS, 2);
        r->m_Status.SetInt(SP_BATTERY_STATUS, 2);
    }
    void Notify(_CSmartUPSINF* r) {
        SendMessage(NoticeTarget(), WM_UPS_NOTIFY, UPSN_DATA_935,
                    static_cast<LPARAM>(r->m_BasicInfo.m_dwNodeId));
    }
    // The notice boxes whose text holds that piece.
    std::vector<QMessageBox*> NoticesNaming(const QString& piece) {
        std::vector<QMessageBox*> boxes;
        for (QMessageBox* box : NoticeBoxes())
            if (box->text().contains(piece)) boxes.push_back(box);
        return boxes;
    }
    static QByteArray ReadAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The names in the tree file's folder other than the tree file itself.
    QStringList OtherFiles() const {
        QStringList names = QDir(QString::fromStdString(m_dir.Path())).entryList(QDir::Files);
        names.removeAll(QLatin1String(kTreeFileName));
        return names;
    }
};

// -- The group tree at start

struct ShapeCase {
    grouptree::Shape shape;
    int groups;
    int depth;
};

TEST(GroupTreeStart, DeepAndWideTreesStartOnASmallStack) {
    // clang-format off
    const ShapeCase cases[] = {
        {grouptree::Shape::Chain,    10000, 10000},
        {grouptree::Shape::Siblings, 10000, 1},
    };
    // clang-format on
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.depth == 1 ? "groups side by side" : "a chain of groups");
        testpeers::TempDir dir("pembrosk-faults-deep");
        ASSERT_TRUE(grouptree::WriteGroupTree(dir.Path() + "/" + kTreeFileName, c.shape, c.groups,
                                              testpeers::FreeUdpPort("0.0.0.0")));
        std::string out;
        // A stack of 1 MB for the whole program, its GUI thread included.
        EXPECT_TRUE(testpeers::RunCommand({"/bin/sh", "-c", "ulimit -s 1024 && exec \"$0\" \"$1\"",
                                           PEMBROSK_GROUP_TREE_START, dir.Path() + "/"},
                                          &out, 120000, {"QT_QPA_PLATFORM=offscreen"}))
            << out;
        const std::string expected =
            "items=" + std::to_string(c.groups + 1) + " depth=" + std::to_string(c.depth) + " root-count=1";
        EXPECT_NE(out.find(expected), std::string::npos) << out;
    }
}

TEST_F(MonitoringFaults, SiblingsAreSortedAndEveryGroupCountsTheDevicesBelowIt) {
    TreeBuilder t;
    CTreeNode* b = t.Group("beta", t.Root());
    CTreeNode* a2 = t.Group("Alpha", t.Root());
    CTreeNode* a1 = t.Group("alpha", t.Root());
    CTreeNode* inner = t.Group("inner", b);
    t.Device(inner, "127.0.65.2", 9, 60000);
    t.Device(b, "127.0.65.3", 9, 60000);
    t.Device(a1, "127.0.65.4", 9, 60000);
    const DWORD ids[] = {a2->m_dwId, a1->m_dwId, b->m_dwId, inner->m_dwId};
    Start(t);
    QTreeWidgetItem* root = m_tree->GetRootItem();
    ASSERT_EQ(root->childCount(), 3);
    // Equal labels keep the order of the file, as one sorting insert after the other gives.
    EXPECT_EQ(CDirTreeCtrl::GetItemData(root->child(0)), ids[0]);
    EXPECT_EQ(CDirTreeCtrl::GetItemData(root->child(1)), ids[1]);
    EXPECT_EQ(CDirTreeCtrl::GetItemData(root->child(2)), ids[2]);
    EXPECT_EQ(CDirTreeCtrl::GetItemData(root->child(2)->child(0)), ids[3]);
    CSingleLock lock(*Engine()->GetLock());
    EXPECT_EQ(Node(0)->m_nLostCount, 3);
    EXPECT_EQ(Node(ids[0])->m_nLostCount, 0);
    EXPECT_EQ(CDirTreeCtrl::GetItemImage(root->child(0)), CDirTreeCtrl::IMG_GROUP);
    EXPECT_EQ(Node(ids[1])->m_nLostCount, 1);
    EXPECT_EQ(Node(ids[2])->m_nLostCount, 2);
    EXPECT_EQ(CDirTreeCtrl::GetItemImage(root->child(2)), CDirTreeCtrl::IMG_GROUP_LOST);
    EXPECT_EQ(Node(ids[3])->m_nLostCount, 1);
    EXPECT_EQ(static_cast<QTreeWidgetItem*>(Node(ids[3])->m_hItem), root->child(2)->child(0));
}

// -- A tree file that cannot be read

struct FileCase {
    const char* what;
    // How the file is spoilt: bytes cut off its end, or its tag changed; neither: left as written.
    int cut;
    bool badTag;
};

TEST_F(MonitoringFaults, AnUnreadableTreeFileIsKeptAndTheUserToldOnce) {
    // clang-format off
    const FileCase cases[] = {
        {"cut short",   7, false},
        {"unknown tag", 0, true},
        {"readable",    0, false},
    };
    // clang-format on
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString tree = QString::fromStdString(TreePath());
        TreeBuilder t;
        t.Device(t.Group("Kept", t.Root()), "127.0.65.2", 9, 60000);
        ASSERT_TRUE(t.Save(TreePath(), m_header));
        QByteArray bytes = ReadAll(tree);
        if (c.cut) bytes.chop(c.cut);
        // One letter of the header's tag changed: a tag of no known version.
        const int tag = bytes.indexOf(_UPSConfigHeader::kTag12);
        ASSERT_GE(tag, 0);
        if (c.badTag) bytes[tag] = static_cast<char>(bytes[tag] ^ 0x20);
        {
            QFile f(tree);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        const bool spoilt = c.cut || c.badTag;
        StartOnFolder();
        const std::vector<QMessageBox*> boxes = spoilt ? WaitForNotices() : (Pump(300), NoticeBoxes());
        const std::vector<QMessageBox*> named = NoticesNaming(QLatin1String(kTreeFileName));
        const QStringList others = OtherFiles();
        if (!spoilt) {
            EXPECT_TRUE(named.empty());
            EXPECT_TRUE(others.isEmpty()) << others.join(' ').toStdString();
            EXPECT_EQ(m_tree->GetRootItem()->childCount(), 1);
        } else {
            // The default tree, the file kept byte for byte under a name with the time, and one box
            // naming both.
            EXPECT_EQ(m_tree->GetRootItem()->childCount(), 0);
            ASSERT_EQ(others.size(), 1) << others.join(' ').toStdString();
            EXPECT_TRUE(others[0].startsWith(QLatin1String(kTreeFileName) + ".unreadable-2"))
                << others[0].toStdString();
            const QString kept = QString::fromStdString(m_dir.Path()) + "/" + others[0];
            EXPECT_EQ(ReadAll(kept), bytes);
            ASSERT_EQ(named.size(), 1u);
            EXPECT_TRUE(named[0]->text().contains(tree)) << named[0]->text().toStdString();
            EXPECT_TRUE(named[0]->text().contains(kept)) << named[0]->text().toStdString();
            // Saving the default tree leaves the kept file alone.
            m_tree->SaveTree();
            EXPECT_EQ(ReadAll(kept), bytes);
            QFile::remove(kept);
        }
        for (QMessageBox* box : NoticeBoxes()) box->done(QMessageBox::Ok);
        Close();
        QFile::remove(tree);
    }
}

TEST(TreeFileKeeping, AKeptFileNeverReplacesAnotherAndAMissingOneIsNotMoved) {
    testpeers::TempDir dir("pembrosk-faults-keep");
    const CString path = dir.Path() + "/" + kTreeFileName;
    const std::time_t now = 1766123456;
    EXPECT_EQ(KeepUnreadableTreeFile(path, now), "");
    std::vector<CString> kept;
    for (const char* content : {"first", "second"}) {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        kept.push_back(KeepUnreadableTreeFile(path, now));
        ASSERT_FALSE(kept.back().empty());
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    }
    EXPECT_NE(kept[0], kept[1]);
    EXPECT_EQ(ReadAllFile(kept[0]), "first");
    EXPECT_EQ(ReadAllFile(kept[1]), "second");
}

// -- A trap port that is taken

TEST_F(MonitoringFaults, ATrapPortThatIsTakenIsNamedOnce) {
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken);
        m_header.m_dwTrapPort = testpeers::FreeUdpPort("0.0.0.0");
        const int holder = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(holder, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(m_header.m_dwTrapPort));
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        if (taken) {
            ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        }
        TreeBuilder t;
        Start(t);
        const QString port = QString::number(m_header.m_dwTrapPort);
        if (taken) {
            WaitForNotices();
            const std::vector<QMessageBox*> named = NoticesNaming(port);
            ASSERT_EQ(named.size(), 1u);
            EXPECT_EQ(NoticeBoxes().size(), 1u);
            EXPECT_FALSE(m_doc->GetSnmp()->IsTrapOpen());
        } else {
            Pump(300);
            EXPECT_TRUE(NoticeBoxes().empty());
            EXPECT_TRUE(m_doc->GetSnmp()->IsTrapOpen());
        }
        for (QMessageBox* box : NoticeBoxes()) box->done(QMessageBox::Ok);
        Close();
        close(holder);
    }
}

// -- A lost device's row

TEST_F(MonitoringFaults, ALostDevicesRowImageFollowsTheWatchdogAtOnce) {
    TreeBuilder t;
    const DWORD id = t.Device(t.Root(), "127.0.65.2", 9, 2000)->m_dwId;
    Start(t);
    CSingleLock lock(*Engine()->GetLock());
    _CSmartUPSINF* r = Node(id)->m_pInfo;
    EXPECT_EQ(m_list->GetItemImage(Row(Node(id))), CLanterwickView::IMG_UPS_LOST);
    Healthy(r);
    Notify(r);
    EXPECT_EQ(m_list->GetItemImage(Row(Node(id))), CLanterwickView::IMG_UPS);
    // Silent past its limit: the row shows the loss without the group being shown again.
    r->m_Query.m_tLastReply = GetCurrentTime64() - 100;
    m_view->CheckCommunication();
    ASSERT_FALSE(r->m_Status.IsConnected());
    EXPECT_EQ(m_list->GetItemImage(Row(Node(id))), CLanterwickView::IMG_UPS_LOST);
    Notify(r);
    EXPECT_EQ(m_list->GetItemImage(Row(Node(id))), CLanterwickView::IMG_UPS);
}

}  // namespace
