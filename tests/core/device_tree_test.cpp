// The device tree: its id index answers as a walk of the node list would, through additions, late ids,
// deletions and reloads, and a load replaces tree and header together.
#include "core/device_tree.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <mutex>
#include <string>

#include "core/tree_file.h"
#include "core/tree_guard.h"
#include "core/tree_node.h"

namespace {

// The node a walk of the list in order finds first; what the index must agree with.
CTreeNode* Walk(CCAllNodeList& list, DWORD id) {
    for (CTreeNode* n : list)
        if (n->m_dwId == id) return n;
    return nullptr;
}

class DeviceTreeTest : public ::testing::Test {
protected:
    void ExpectIndexAgrees(DWORD upTo) {
        for (DWORD id = 0; id <= upTo; ++id)
            EXPECT_EQ(CTreeGuard(m_tree).Node(id), Walk(CTreeGuard(m_tree).Nodes(), id)) << id;
    }

    CDeviceTree m_tree;
};

TEST_F(DeviceTreeTest, TheIdIndexAgreesWithAWalkThroughEveryChange) {
    std::lock_guard<CCriticalSection> lock(m_tree.Lock());
    CTreeNode* root = CTreeGuard(m_tree).AddGroupNode("Root", nullptr);
    CTreeNode* hall = CTreeGuard(m_tree).AddGroupNode("Hall", root);
    // A device whose id is handed out only after it joined the list, as discovery once did.
    auto* late = new CTreeNode;
    CTreeGuard(m_tree).Nodes().AddTail(late);
    late->m_dwId = CTreeGuard(m_tree).Nodes().GetNextId();
    late->UpdateIcon(TRUE);
    hall->AddChild(late);
    ExpectIndexAgrees(5);
    EXPECT_EQ(CTreeGuard(m_tree).Node(late->m_dwId), late);
    EXPECT_EQ(CTreeGuard(m_tree).Node(0), root) << "the late node was added with id 0 and never is the root";

    // A deleted node is found no more, and the id is not handed out again.
    const DWORD gone = late->m_dwId;
    CTreeGuard(m_tree).Nodes().DeleteNode(gone);
    EXPECT_EQ(CTreeGuard(m_tree).Node(gone), nullptr);
    CTreeNode* next = CTreeGuard(m_tree).AddGroupNode("Next", hall);
    EXPECT_NE(next->m_dwId, gone);
    ExpectIndexAgrees(6);

    // A node put at the head of the list with an id another node has answers first, as the walk does.
    auto* head = new CTreeNode;
    head->m_dwId = hall->m_dwId;
    CTreeGuard(m_tree).Nodes().AddHead(head);
    EXPECT_EQ(CTreeGuard(m_tree).Node(hall->m_dwId), head);
    ExpectIndexAgrees(6);
}

TEST_F(DeviceTreeTest, LoadReplacesTreeAndHeaderAndAFailedLoadLeavesTheRootOrNothing) {
    char dir[] = "/tmp/pembrosk-device-tree-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const CString path = CString(dir) + "/" + kTreeFileName;
    {
        CDeviceTree maker;
        CTreeNode* root = CTreeGuard(maker).AddGroupNode("Root", nullptr);
        CTreeGuard(maker).AddGroupNode("Plant", root)->m_strMapFile = "plant.bmp";
        CTreeGuard(maker).Header().m_dwTrapPort = 1162;
        ASSERT_TRUE(maker.Save(path));
    }
    CTreeGuard(m_tree).AddGroupNode("Old", nullptr);
    ASSERT_TRUE(m_tree.Load(path, TRUE));
    ASSERT_NE(CTreeGuard(m_tree).Root(), nullptr);
    EXPECT_EQ(CTreeGuard(m_tree).Root()->m_strName, "Root");
    EXPECT_EQ(CTreeGuard(m_tree).Nodes().size(), 2u);
    EXPECT_EQ(CTreeGuard(m_tree).Header().m_dwTrapPort, 1162u);
    ASSERT_NE(CTreeGuard(m_tree).Node(1), nullptr);
    EXPECT_EQ(CTreeGuard(m_tree).Node(1)->m_strMapFile, "plant.bmp");

    const CString missing = CString(dir) + "/none.dat";
    EXPECT_FALSE(m_tree.Load(missing, TRUE));
    EXPECT_EQ(CTreeGuard(m_tree).Root(), nullptr);
    EXPECT_TRUE(CTreeGuard(m_tree).Nodes().empty());
    EXPECT_TRUE(m_tree.Load(missing, FALSE));
    ASSERT_NE(CTreeGuard(m_tree).Root(), nullptr);
    EXPECT_EQ(CTreeGuard(m_tree).Node(0), CTreeGuard(m_tree).Root());
    unlink(path.c_str());
    rmdir(dir);
}

}  // namespace
