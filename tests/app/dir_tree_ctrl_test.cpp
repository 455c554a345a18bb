// The group tree: filled from the tree file with groups only, siblings in sorted order at insertion,
// labels cut to 20 bytes, lost counts and images, and renaming by label editing that saves the file.
#include "app/dir_tree_ctrl.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "app/lanterwick_doc.h"
#include "core/device_tree.h"
#include "core/tree_file.h"
#include "core/tree_guard.h"
#include "core/tree_node.h"
#include "platform/text.h"
#include "qt_test_app.h"
#include "scratch_tree_dir.h"

namespace {

// Tests CDirTreeCtrl against tree files on disk. Most tests write a file through a separate
// CDeviceTree, load it into a fresh document and control with InitTree, and then compare the
// visible items with the nodes behind them, using the id stored in each item as the link. Renames
// run either through a real editor or straight through OnEndLabelEdit, with the treeSaved signal
// counted to tell a saved change from a refused one. The ANSI code page is shared state, so the
// fixture sets it before and after each test.
QStringList ChildTexts(QTreeWidgetItem* item) {
    QStringList out;
    for (int i = 0; i < item->childCount(); ++i) out << item->child(i)->text(0);
    return out;
}

class DirTreeCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // directory.
        ASSERT_TRUE(tmp.isValid());
        text::SetAnsiCodePage("windows-1252");
    }
    // Runs even when an assertion ended the test early, so the CP950 set by one test does not
    // reach the next.
    void TearDown() override { text::SetAnsiCodePage("windows-1252"); }

    // Writes a tree file: under "Root", the groups in the given order, and a group "Site" with three
    // devices below it at two depths; devices also directly under the root.
    void WriteTree(const std::vector<CString>& groups) {
        CDeviceTree maker;
        CTreeNode* root = CTreeGuard(maker).AddGroupNode("Root", nullptr);
        for (const CString& g : groups) CTreeGuard(maker).AddGroupNode(g, root);
        CTreeNode* site = CTreeGuard(maker).AddGroupNode("Site", root);
        CTreeNode* floor = CTreeGuard(maker).AddGroupNode("Floor", site);
        for (CTreeNode* parent : {site, floor, floor, root}) {
            CTreeNode* dev = CTreeGuard(maker).AddGroupNode("", parent);
            dev->UpdateIcon(TRUE);
        }
        ASSERT_TRUE(maker.Save(CDirTreeCtrl::TreeFilePath(kTreeFileName)));
    }
    CString SavedNameOf(DWORD id) {
        CCAllNodeList list;
        _UPSConfigHeader header;
        LoadTreeFile(CDirTreeCtrl::TreeFilePath(kTreeFileName), &header, &list, TRUE);
        for (CTreeNode* n : list)
            if (n->m_dwId == id) return n->m_strName;
        return "<none>";
    }
    QTreeWidgetItem* ItemNamed(CDirTreeCtrl& tree, const QString& text) {
        QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    ScratchTreeDir tmp;
};

TEST_F(DirTreeCtrlTest, GroupsOnlyInSortedOrderWithIdsCountsAndImages) {
    // Written out of order and in mixed case on purpose: a plain byte comparison would put alpha2,
    // charlie and delta after Site.
    WriteTree({"delta", "Alpha", "charlie", "Bravo", "alpha2"});
    CLanterwickDoc doc;
    CDirTreeCtrl tree(doc);
    tree.InitTree();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.GetRootItem();
    EXPECT_EQ(root->text(0), QStringLiteral("Root"));
    EXPECT_EQ(CDirTreeCtrl::GetItemData(root), 0u);
    EXPECT_TRUE(root->isExpanded());
    // Case does not count in the order; the devices under the root make no items.
    EXPECT_EQ(ChildTexts(root), QStringList({"Alpha", "alpha2", "Bravo", "charlie", "delta", "Site"}));
    QTreeWidgetItem* site = ItemNamed(tree, "Site");
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(ChildTexts(site), QStringList({"Floor"}));
    // Floor has two devices in the file, yet no child items.
    EXPECT_EQ(site->child(0)->childCount(), 0);
    EXPECT_FALSE(site->isExpanded());

    // The wildcard reaches items at every depth. The link is checked both ways: item to node by
    // id, and node to item by m_hItem.
    for (QTreeWidgetItem* item : tree.findItems("*", Qt::MatchWildcard | Qt::MatchRecursive)) {
        CTreeNode* node = tree.FindNodeById(CDirTreeCtrl::GetItemData(item));
        ASSERT_NE(node, nullptr) << item->text(0).toStdString();
        EXPECT_FALSE(node->IsDevice());
        EXPECT_EQ(node->m_hItem, item);
        EXPECT_EQ(QString::fromStdString(node->m_strName), item->text(0));
    }
    const struct {
        const char* name;
        int lost;
        int image;
    } want[] = {{"Root", 4, 3}, {"Site", 3, 1}, {"Floor", 2, 1}, {"Alpha", 0, 0}};
    // Counts add up through the parents: Floor has 2, Site 1 of its own plus those 2, Root 1 more
    // for 4. A group shows image 1 with losses and 0 without; the root shows 3 here.
    for (const auto& w : want) {
        QTreeWidgetItem* item = ItemNamed(tree, w.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(tree.FindNodeById(CDirTreeCtrl::GetItemData(item))->m_nLostCount, w.lost) << w.name;
        EXPECT_EQ(CDirTreeCtrl::GetItemImage(item), w.image) << w.name;
        EXPECT_FALSE(item->icon(0).isNull());
    }
}

TEST_F(DirTreeCtrlTest, MissingFileGivesTheSingleRootAndNoDefaultGivesNothing) {
    CLanterwickDoc doc;
    CDirTreeCtrl tree(doc);
    tree.InitTree();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.GetRootItem()->text(0), QStringLiteral("Root"));
    EXPECT_EQ(tree.GetRootItem()->childCount(), 0);
    EXPECT_EQ(CDirTreeCtrl::GetItemImage(tree.GetRootItem()), 2);
    ASSERT_NE(CTreeGuard(doc.Tree()).Root(), nullptr);
    EXPECT_EQ(CTreeGuard(doc.Tree()).Root()->m_dwId, 0u);

    CLanterwickDoc strictDoc;
    CDirTreeCtrl strict(strictDoc);
    EXPECT_FALSE(strict.LoadTree(kTreeFileName, TRUE));
    EXPECT_EQ(strict.topLevelItemCount(), 0);
}

TEST_F(DirTreeCtrlTest, LongNamesAreCutTo20BytesWithoutSplittingACharacter) {
    const CString latin25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    text::SetAnsiCodePage("CP950");
    // Eleven double-byte characters are 22 bytes: the cut keeps ten of them.
    const CString big5 = text::Utf8ToAnsi("一二三四五六七八九十百");
    ASSERT_EQ(big5.size(), 22u);
    WriteTree({latin25, big5});
    CLanterwickDoc doc;
    CDirTreeCtrl tree(doc);
    tree.InitTree();
    QTreeWidgetItem* root = tree.GetRootItem();
    EXPECT_TRUE(ChildTexts(root).contains(QStringLiteral("ABCDEFGHIJKLMNOPQRST")));
    EXPECT_TRUE(ChildTexts(root).contains(QString::fromUtf8("一二三四五六七八九十")));
    int full = 0;
    for (CTreeNode* n : CTreeGuard(doc.Tree()).Nodes())
        if (n->m_strName == latin25 || n->m_strName == big5) ++full;
    EXPECT_EQ(full, 2);
}

TEST_F(DirTreeCtrlTest, RenamingByLabelEditingSavesAndDoesNotResort) {
    WriteTree({"Bravo", "Alpha", "Charlie"});
    CLanterwickDoc doc;
    CDirTreeCtrl tree(doc);
    tree.resize(300, 400);
    tree.show();
    tree.InitTree();
    // Created after InitTree, so the count starts with the edits.
    QSignalSpy saved(&tree, &CDirTreeCtrl::treeSaved);
    QTreeWidgetItem* alpha = ItemNamed(tree, "Alpha");
    // The id stays the same through the rename, so it can find the node both in memory and in the
    // saved file.
    const DWORD id = CDirTreeCtrl::GetItemData(alpha);

    // The user's own editing: type a new name and press Enter.
    tree.EditLabel(alpha);
    auto* editor = tree.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Zulu"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt commits on Enter and deletes the editor through the event loop. Without this wait the
    // text might not be stored yet, and the later findChild could return the old editor.
    QTest::qWait(50);
    EXPECT_EQ(alpha->text(0), QStringLiteral("Zulu"));
    EXPECT_EQ(tree.FindNodeById(id)->m_strName, "Zulu");
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(SavedNameOf(id), "Zulu");
    // Still first among its siblings: a rename does not move the item.
    EXPECT_EQ(ChildTexts(tree.GetRootItem()).first(), QStringLiteral("Zulu"));

    // Escape cancels: nothing changes and nothing is saved.
    tree.EditLabel(alpha);
    editor = tree.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Differs from the current label, so an Escape that committed by mistake would show.
    editor->setText(QStringLiteral("Other"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_EQ(alpha->text(0), QStringLiteral("Zulu"));
    EXPECT_EQ(saved.count(), 1);
}

TEST_F(DirTreeCtrlTest, ExistingNamesAreRefusedExactlyAndCaseCounts) {
    WriteTree({"Bravo", "Alpha"});
    CLanterwickDoc doc;
    CDirTreeCtrl tree(doc);
    tree.InitTree();
    QSignalSpy saved(&tree, &CDirTreeCtrl::treeSaved);
    QTreeWidgetItem* alpha = ItemNamed(tree, "Alpha");
    const DWORD id = CDirTreeCtrl::GetItemData(alpha);
    // The cases run in turn on the same item. The three refused ones leave it as Alpha, so its own
    // unchanged name is tested as a duplicate too; the accepted one comes last.
    const struct {
        const char* text;
        bool refused;
    } cases[] = {{"Bravo", true}, {"Alpha", true}, {"Root", true}, {"bravo", false}};
    QString expect = QStringLiteral("Alpha");
    int saves = 0;
    for (const auto& c : cases) {
        // The helper's callback writes here by reference, so the wait at the end of the loop body
        // must outlast the helper's 200 ms while this string still exists.
        QString shown;
        // Armed before the rename, because a modal box would block inside OnEndLabelEdit.
        AnswerNextMessageBox(
            QMessageBox::Ok, [&](QMessageBox* box) { shown = box->text(); }, 200);
        const QString t = QString::fromLatin1(c.text);
        tree.OnEndLabelEdit(alpha, &t);
        if (c.refused) {
            EXPECT_EQ(shown, QStringLiteral("This group name already exists.")) << c.text;
        } else {
            EXPECT_TRUE(shown.isEmpty()) << c.text;
            expect = t;
            ++saves;
        }
        EXPECT_EQ(alpha->text(0), expect) << c.text;
        EXPECT_EQ(QString::fromStdString(tree.FindNodeById(id)->m_strName), expect);
        EXPECT_EQ(saved.count(), saves);
        QTest::qWait(250);  // lets a box helper that found no box give up
    }
    // Empty text or a cancelled edit change nothing.
    const QString empty;
    // The loop leaves the label at "bravo" with one save, and both calls must keep it so.
    tree.OnEndLabelEdit(alpha, &empty);
    tree.OnEndLabelEdit(alpha, nullptr);
    EXPECT_EQ(alpha->text(0), expect);
    EXPECT_EQ(saved.count(), saves);
}

TEST_F(DirTreeCtrlTest, NameCheckWaitsForThePollingThreadsAddition) {
    WriteTree({"Bravo", "Alpha"});
    CLanterwickDoc doc;
    CDirTreeCtrl tree(doc);
    CCriticalSection& msgLock = doc.Tree().Lock();
    tree.InitTree();
    QTreeWidgetItem* alpha = ItemNamed(tree, "Alpha");
    // Another thread adds a node to the list under the message lock, as the polling thread adds a
    // discovered device; the rename asked for meanwhile must see the list as that addition leaves it.
    std::promise<void> held;
    std::thread adder([&] {
        std::lock_guard<CCriticalSection> lock(msgLock);
        held.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        CTreeNode* node = new CTreeNode;
        node->m_dwId = CTreeGuard(doc.Tree()).Nodes().GetNextId();
        node->m_strName = "Taken";
        CTreeGuard(doc.Tree()).Nodes().AddTail(node);
    });
    held.get_future().wait();
    QString shown;
    AnswerNextMessageBox(QMessageBox::Ok, [&](QMessageBox* box) { shown = box->text(); });
    const QString t = QStringLiteral("Taken");
    tree.OnEndLabelEdit(alpha, &t);
    adder.join();
    EXPECT_EQ(shown, QStringLiteral("This group name already exists."));
    EXPECT_EQ(alpha->text(0), QStringLiteral("Alpha"));
}

TEST_F(DirTreeCtrlTest, LabelOfAnItemWithoutNodeChangesAloneAndNewItemsGoToTheirSortedPlace) {
    WriteTree({"Bravo", "Delta"});
    CLanterwickDoc doc;
    CDirTreeCtrl tree(doc);
    tree.InitTree();
    QSignalSpy saved(&tree, &CDirTreeCtrl::treeSaved);
    QTreeWidgetItem* root = tree.GetRootItem();
    auto* stray = new QTreeWidgetItem;
    stray->setText(0, QStringLiteral("Stray"));
    CDirTreeCtrl::SetItemData(stray, 9999);
    root->addChild(stray);
    const QString t = QStringLiteral("Renamed");
    tree.OnEndLabelEdit(stray, &t);
    EXPECT_EQ(stray->text(0), t);
    EXPECT_EQ(saved.count(), 0);
    tree.DeleteBranch(stray);

    CTreeNode* charlie = tree.AddGroupNode("charlie", CTreeGuard(doc.Tree()).Root());
    HTREEITEM item = tree.InsertNode(charlie, root);
    EXPECT_EQ(CDirTreeCtrl::GetItemData(item), charlie->m_dwId);
    EXPECT_EQ(charlie->m_hItem, item);
    EXPECT_EQ(ChildTexts(root), QStringList({"Bravo", "charlie", "Delta", "Site"}));
    EXPECT_EQ(tree.FindChildItemByData(root, charlie->m_dwId), item);
    EXPECT_EQ(tree.FindChildItemByData(root, 12345), nullptr);

    HTREEITEM site = ItemNamed(tree, "Site");
    tree.DeleteBranch(site);
    EXPECT_EQ(ChildTexts(root), QStringList({"Bravo", "charlie", "Delta"}));
    EXPECT_EQ(ItemNamed(tree, "Floor"), nullptr);
}

}  // namespace
