// Device tree: ids, linking from child ids (with the repairs for damaged trees), search, counting,
// removal and deletion with the polling engine's device list.
#include "core/tree_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

#include "core/all_node_list.h"
#include "core/device_list.h"

namespace {

// A node as a loaded file leaves it: id, kind and child ids, no links yet.
CTreeNode* Add(CCAllNodeList& list, DWORD id, bool device, std::vector<DWORD> childIds = {}) {
    CTreeNode* n = new CTreeNode;
    n->m_dwId = id;
    n->m_pInfo->m_BasicInfo.m_dwNodeId = id;
    n->UpdateIcon(device);
    n->m_childIds = std::move(childIds);
    list.AddTail(n);
    return n;
}

std::vector<DWORD> Ids(const std::vector<CTreeNode*>& nodes) {
    std::vector<DWORD> ids;
    for (const CTreeNode* n : nodes) ids.push_back(n->m_dwId);
    return ids;
}

std::vector<DWORD> ListIds(const CCAllNodeList& list) {
    std::vector<DWORD> ids;
    for (const CTreeNode* n : list) ids.push_back(n->m_dwId);
    return ids;
}

// Every link points at a live node of the list, and each node's parent pointer is the group holding it.
void ExpectConsistent(CCAllNodeList& list) {
    std::set<const CTreeNode*> live(list.begin(), list.end());
    std::set<const CTreeNode*> seen;
    for (CTreeNode* n : list) {
        for (CTreeNode* c : n->m_children) {
            EXPECT_TRUE(live.count(c)) << "child of " << n->m_dwId << " is not in the list";
            EXPECT_TRUE(seen.insert(c).second) << "node " << c->m_dwId << " linked twice";
            EXPECT_EQ(c->m_pInfo->m_BasicInfo.m_pParentNode, n);
        }
        const CTreeNode* p = n->m_pInfo->m_BasicInfo.m_pParentNode;
        if (p) {
            EXPECT_TRUE(live.count(p)) << "parent of " << n->m_dwId << " is not in the list";
        }
    }
}

TEST(AllNodeList, IdsStartAtZeroAndOnlyGrow) {
    CCAllNodeList list;
    EXPECT_EQ(list.GetLastId(), -1);
    EXPECT_EQ(list.GetNextId(), 0u);
    EXPECT_EQ(list.GetNextId(), 1u);
    EXPECT_EQ(list.GetNextId(), 2u);
    list.SetLastId(41);
    EXPECT_EQ(list.GetNextId(), 42u);
}

TEST(AllNodeList, IdsAreUniqueAcrossThreads) {
    CCAllNodeList list;
    std::vector<std::vector<DWORD>> got(8);
    std::vector<std::thread> threads;
    for (auto& g : got)
        threads.emplace_back([&list, &g] {
            for (int i = 0; i < 2000; ++i) g.push_back(list.GetNextId());
        });
    for (auto& t : threads) t.join();
    std::set<DWORD> all;
    for (auto& g : got) all.insert(g.begin(), g.end());
    EXPECT_EQ(all.size(), 16000u);
    EXPECT_EQ(*all.rbegin(), 15999u);
}

TEST(TreeNode, NewNodeDefaults) {
    CTreeNode n;
    ASSERT_NE(n.m_pInfo, nullptr);
    EXPECT_FALSE(n.m_pInfo->IsUpsLost());
    EXPECT_EQ(n.m_ptPos.x, 16);
    EXPECT_EQ(n.m_ptPos.y, 16);
    EXPECT_FALSE(n.IsDevice());
    EXPECT_FALSE(n.GetAutoArrange());
    EXPECT_EQ(n.m_TestSchedule.m_dwFlag, 1u);
    n.m_bAutoArrange = TRUE;
    EXPECT_EQ(n.ResetAutoArrange(), 0);
    EXPECT_FALSE(n.GetAutoArrange());
    n.UpdateIcon(TRUE);
    EXPECT_TRUE(n.IsDevice());

    _CSmartUPSINF* given = new _CSmartUPSINF;
    given->m_bUpsLost = TRUE;
    CTreeNode owner(given);
    EXPECT_EQ(owner.m_pInfo, given);
    EXPECT_TRUE(owner.m_pInfo->IsUpsLost());
}

TEST(TreeNode, LinkChildrenFollowsIdsSkipsMissingOnesAndSetsParents) {
    CCAllNodeList list;
    // Children listed before their parent, an id without a node, and a node nobody lists.
    CTreeNode* d3 = Add(list, 3, true);
    CTreeNode* root = Add(list, 0, false, {2, 99, 1});
    CTreeNode* g1 = Add(list, 1, false, {3});
    CTreeNode* d2 = Add(list, 2, true);
    CTreeNode* loose = Add(list, 7, true);
    root->LinkChildren(&list);

    EXPECT_EQ(Ids(root->m_children), (std::vector<DWORD>{2, 1}));
    EXPECT_EQ(root->m_childIds, (std::vector<DWORD>{2, 99, 1}));  // the missing id stays stored
    EXPECT_EQ(Ids(g1->m_children), (std::vector<DWORD>{3}));
    EXPECT_EQ(d2->m_pInfo->m_BasicInfo.m_pParentNode, root);
    EXPECT_EQ(d3->m_pInfo->m_BasicInfo.m_pParentNode, g1);
    EXPECT_EQ(root->m_pInfo->m_BasicInfo.m_pParentNode, nullptr);
    EXPECT_EQ(loose->m_pInfo->m_BasicInfo.m_pParentNode, nullptr);
    ExpectConsistent(list);

    int devices = 0, groups = 0;
    root->CountChildren(&devices, &groups);
    EXPECT_EQ(devices, 2);
    EXPECT_EQ(groups, 1);
}

// A cycle, a node under two parents, a group listing the root or itself: each node is linked once, by
// the first parent reached; ids that would link a node again are dropped from the child ids.
TEST(TreeNode, LinkChildrenRepairsCyclesAndSecondParents) {
    CCAllNodeList list;
    CTreeNode* root = Add(list, 0, false, {1, 2});
    CTreeNode* g1 = Add(list, 1, false, {3, 0, 1, 4});
    CTreeNode* g2 = Add(list, 2, false, {3, 5});
    CTreeNode* g3 = Add(list, 3, false, {1});
    Add(list, 4, true);
    Add(list, 5, true);
    // An unreachable cycle stays unlinked as it is.
    CTreeNode* c8 = Add(list, 8, false, {9});
    Add(list, 9, false, {8});
    root->LinkChildren(&list);

    EXPECT_EQ(Ids(root->m_children), (std::vector<DWORD>{1, 2}));
    EXPECT_EQ(Ids(g1->m_children), (std::vector<DWORD>{3, 4}));
    EXPECT_EQ(g1->m_childIds, (std::vector<DWORD>{3, 4}));
    EXPECT_EQ(Ids(g2->m_children), (std::vector<DWORD>{5}));
    EXPECT_EQ(g2->m_childIds, (std::vector<DWORD>{5}));
    EXPECT_TRUE(g3->m_children.empty());
    EXPECT_TRUE(g3->m_childIds.empty());
    EXPECT_EQ(c8->m_childIds, (std::vector<DWORD>{9}));
    ExpectConsistent(list);

    // Deleting the group that won node 3 leaves nothing pointing at a freed node.
    root->DeleteSubtree(1, &list);
    EXPECT_EQ(ListIds(list), (std::vector<DWORD>{0, 2, 5, 8, 9}));
    ExpectConsistent(list);
}

// A damaged file may list one child, or the root, millions of times: the repair drops the repeats in
// one pass (dropping them one by one would take minutes here, and the program would hang at start-up).
TEST(TreeNode, LinkChildrenDropsMillionsOfRepeatedIdsInOnePass) {
    CCAllNodeList list;
    std::vector<DWORD> ids(2000000, 1);
    ids.insert(ids.end(), 2000000, 0);
    ids.push_back(2);
    CTreeNode* root = Add(list, 0, false, ids);
    Add(list, 1, false, std::vector<DWORD>(2000000, 2));
    Add(list, 2, true);
    root->LinkChildren(&list);
    EXPECT_EQ(root->m_childIds, (std::vector<DWORD>{1}));
    EXPECT_EQ(Ids(root->m_children), (std::vector<DWORD>{1}));
    EXPECT_EQ((*std::next(list.begin()))->m_childIds, (std::vector<DWORD>{2}));
    ExpectConsistent(list);
}

// The same with many nodes that share one id, listed a million times: each node is linked once, and no
// entry walks again the nodes that an earlier one linked.
TEST(TreeNode, LinkChildrenOfManyNodesSharingAnIdListedAMillionTimes) {
    constexpr size_t kNodes = 20000;
    CCAllNodeList list;
    CTreeNode* root = Add(list, 0, false, std::vector<DWORD>(1000000, 7));
    for (size_t i = 0; i < kNodes; ++i) Add(list, 7, true);
    root->LinkChildren(&list);
    EXPECT_EQ(root->m_childIds, (std::vector<DWORD>{7}));
    EXPECT_EQ(root->m_children.size(), kNodes);
    EXPECT_EQ(root->m_children.back(), *std::prev(list.end()));
}

TEST(TreeNode, NodesSharingAnIdAreAllLinkedUnderTheFirstParent) {
    CCAllNodeList list;
    CTreeNode* root = Add(list, 0, false, {5, 1});
    CTreeNode* g1 = Add(list, 1, false, {5});
    CTreeNode* a = Add(list, 5, true);
    CTreeNode* b = Add(list, 5, true);
    root->LinkChildren(&list);
    EXPECT_EQ(root->m_children, (std::vector<CTreeNode*>{a, b, g1}));
    EXPECT_TRUE(g1->m_children.empty());
    ExpectConsistent(list);
}

TEST(TreeNode, LinkingAgainGivesTheSameLinks) {
    CCAllNodeList list;
    CTreeNode* root = Add(list, 0, false, {1});
    CTreeNode* g1 = Add(list, 1, false, {2});
    Add(list, 2, true);
    root->LinkChildren(&list);
    root->LinkChildren(&list);
    EXPECT_EQ(Ids(root->m_children), (std::vector<DWORD>{1}));
    EXPECT_EQ(Ids(g1->m_children), (std::vector<DWORD>{2}));
}

// Two nodes of one id (the stored last id may hand an id out again) are told apart by the search order.
TEST(TreeNode, FindNodeLastMatchInDepthFirstOrderWins) {
    CCAllNodeList list;
    CTreeNode* root = Add(list, 0, false);
    CTreeNode* g1 = Add(list, 1, false);
    CTreeNode* deeper = Add(list, 5, true);
    CTreeNode* sibling = Add(list, 5, true);
    g1->AddChild(deeper);

    root->AddChild(g1);  // the later sibling is visited after the deeper node
    root->AddChild(sibling);
    CTreeNode* found = nullptr;
    root->FindNode(5, &found);
    EXPECT_EQ(found, sibling);

    root->m_children = {sibling, g1};  // now the deeper node comes last
    found = nullptr;
    root->FindNode(5, &found);
    EXPECT_EQ(found, deeper);

    found = nullptr;
    root->FindNode(0, &found);
    EXPECT_EQ(found, root);
    CTreeNode sentinel;
    found = &sentinel;
    root->FindNode(9, &found);
    EXPECT_EQ(found, &sentinel);
}

TEST(TreeNode, RemoveChildOfANonChildChangesNothing) {
    CCAllNodeList list;
    CTreeNode* root = Add(list, 0, false, {1, 2});
    Add(list, 1, true);
    Add(list, 2, true);
    root->LinkChildren(&list);
    CTreeNode sentinel;
    CTreeNode* removed = &sentinel;
    size_t pos = 77;
    root->RemoveChild(9, &removed, &pos);
    EXPECT_EQ(removed, &sentinel);
    EXPECT_EQ(pos, 77u);
    EXPECT_EQ(root->m_childIds, (std::vector<DWORD>{1, 2}));
    EXPECT_EQ(Ids(root->m_children), (std::vector<DWORD>{1, 2}));

    root->RemoveChild(2, &removed, &pos);
    EXPECT_EQ(removed->m_dwId, 2u);
    EXPECT_EQ(pos, 1u);
    EXPECT_EQ(root->m_childIds, (std::vector<DWORD>{1}));
    EXPECT_EQ(Ids(root->m_children), (std::vector<DWORD>{1}));
}

class DeviceListFixture : public ::testing::Test {
protected:
    void SetUp() override { m_list.m_pDeviceList = &m_devices; }
    void TearDown() override { m_list.m_pDeviceList = nullptr; }
    // What the polling engine does when a group is shown: every device node's record.
    void FillDeviceList() {
        m_devices.Clear();
        for (CTreeNode* n : m_list)
            if (n->IsDevice()) m_devices.Add(n->m_pInfo);
    }
    std::vector<DWORD> DeviceNodeIds() {
        std::vector<DWORD> ids;
        for (const _CSmartUPSINF* r : m_devices.m_devices) ids.push_back(r->m_BasicInfo.m_dwNodeId);
        return ids;
    }
    CDeviceList m_devices;  // outlives the node list
    CCAllNodeList m_list;
};

TEST_F(DeviceListFixture, DeleteSubtreeRemovesNestedGroupsDevicesAndTheirRecords) {
    CTreeNode* root = Add(m_list, 0, false, {1, 6});
    Add(m_list, 1, false, {2, 5});
    Add(m_list, 2, false, {3, 4});
    Add(m_list, 3, true);
    Add(m_list, 4, true);
    Add(m_list, 5, true);
    Add(m_list, 6, true);
    root->LinkChildren(&m_list);
    FillDeviceList();

    root->DeleteSubtree(1, &m_list);
    EXPECT_EQ(ListIds(m_list), (std::vector<DWORD>{0, 6}));
    EXPECT_EQ(DeviceNodeIds(), (std::vector<DWORD>{6}));
    EXPECT_EQ(root->m_childIds, (std::vector<DWORD>{6}));
    EXPECT_EQ(Ids(root->m_children), (std::vector<DWORD>{6}));
    ExpectConsistent(m_list);

    root->DeleteSubtree(6, &m_list);
    EXPECT_EQ(ListIds(m_list), (std::vector<DWORD>{0}));
    EXPECT_TRUE(m_devices.m_devices.empty());
}

// Only a node that is this node's child is deleted: asked on the wrong parent, nothing is freed that
// its real parent still holds.
TEST_F(DeviceListFixture, DeleteSubtreeOnAnotherParentDeletesNothing) {
    CTreeNode* root = Add(m_list, 0, false, {1, 2});
    CTreeNode* g1 = Add(m_list, 1, false, {3});
    Add(m_list, 2, false);
    Add(m_list, 3, true);
    root->LinkChildren(&m_list);
    FillDeviceList();
    CTreeNode* g2 = m_list.FindParent(2);
    ASSERT_EQ(g2, root);
    (*std::next(m_list.begin(), 2))->DeleteSubtree(3, &m_list);
    EXPECT_EQ(ListIds(m_list), (std::vector<DWORD>{0, 1, 2, 3}));
    EXPECT_EQ(Ids(g1->m_children), (std::vector<DWORD>{3}));
    EXPECT_EQ(DeviceNodeIds(), (std::vector<DWORD>{3}));
}

TEST_F(DeviceListFixture, DeleteNodeUnlinksTheNodeEverywhere) {
    CTreeNode* root = Add(m_list, 0, false, {1, 4});
    CTreeNode* g1 = Add(m_list, 1, false, {2, 3});
    CTreeNode* d2 = Add(m_list, 2, true);
    Add(m_list, 3, true);
    Add(m_list, 4, true);
    root->LinkChildren(&m_list);
    FillDeviceList();

    m_list.DeleteNode(3);
    EXPECT_EQ(ListIds(m_list), (std::vector<DWORD>{0, 1, 2, 4}));
    EXPECT_EQ(DeviceNodeIds(), (std::vector<DWORD>{2, 4}));
    EXPECT_EQ(g1->m_childIds, (std::vector<DWORD>{2}));
    EXPECT_EQ(Ids(g1->m_children), (std::vector<DWORD>{2}));

    // A group deleted on its own leaves its children in the list, unlinked.
    m_list.DeleteNode(1);
    EXPECT_EQ(ListIds(m_list), (std::vector<DWORD>{0, 2, 4}));
    EXPECT_EQ(d2->m_pInfo->m_BasicInfo.m_pParentNode, nullptr);
    EXPECT_EQ(root->m_childIds, (std::vector<DWORD>{4}));
    ExpectConsistent(m_list);

    m_list.DeleteNode(99);  // no such node
    EXPECT_EQ(m_list.size(), 3u);
}

TEST_F(DeviceListFixture, RemoveAllNodesLeavesNoFreedRecordInTheDeviceList) {
    Add(m_list, 0, false, {1});
    Add(m_list, 1, true);
    FillDeviceList();
    _CSmartUPSINF foreign;  // a record no node of this list owns stays listed
    m_devices.Add(&foreign);
    m_list.RemoveAllNodes();
    EXPECT_TRUE(m_list.empty());
    EXPECT_EQ(m_devices.m_devices, (std::list<_CSmartUPSINF*>{&foreign}));
}

TEST(AllNodeList, DeleteWithoutADeviceListTouchesNoList) {
    CCAllNodeList list;
    CTreeNode* root = Add(list, 0, false, {1});
    Add(list, 1, true);
    root->LinkChildren(&list);
    root->DeleteSubtree(1, &list);
    EXPECT_EQ(ListIds(list), (std::vector<DWORD>{0}));
}

TEST(AllNodeList, FindParentIsTheFirstInListOrder) {
    CCAllNodeList list;
    Add(list, 4, false, {7});
    Add(list, 0, false, {4, 7});
    Add(list, 7, true);
    CTreeNode* p = list.FindParent(7);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_dwId, 4u);
    EXPECT_EQ(list.FindParent(0), nullptr);
}

// A very deep chain of groups (as a damaged or hostile file can hold) is linked, searched, counted and
// deleted without running out of stack.
TEST(TreeNode, DeepChainOfGroups) {
    constexpr DWORD kDepth = 200000;
    CCAllNodeList list;
    for (DWORD id = 0; id < kDepth; ++id)
        Add(list, id, id + 1 == kDepth, id + 1 < kDepth ? std::vector<DWORD>{id + 1} : std::vector<DWORD>{});
    CTreeNode* root = *list.begin();
    root->LinkChildren(&list);
    CTreeNode* found = nullptr;
    root->FindNode(kDepth - 1, &found);
    ASSERT_NE(found, nullptr);
    int devices = 0, groups = 0;
    root->CountChildren(&devices, &groups);
    EXPECT_EQ(devices, 1);
    EXPECT_EQ(groups, static_cast<int>(kDepth - 2));
    root->DeleteSubtree(1, &list);
    EXPECT_EQ(list.size(), 1u);
}

}  // namespace
