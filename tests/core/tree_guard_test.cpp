// Guards of the device tree: the lock is held exactly while a guard lives, and what the holders gathered
// (changed devices, deferred work) comes out once, after the outermost guard has let go.
#include "core/tree_guard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "core/device_tree.h"
#include "core/tree_node.h"

namespace {

bool LockedElsewhere(CDeviceTree& tree) {
    std::atomic<bool> taken{false};
    std::thread([&] {
        if (tree.Lock().try_lock()) {
            taken = true;
            tree.Lock().unlock();
        }
    }).join();
    return !taken;
}

TEST(TreeGuard, ChangesAndWorkComeOutOnceAfterTheOutermostGuardWithNoLockHeld) {
    CDeviceTree tree;
    std::vector<std::vector<DWORD>> published;
    std::vector<int> heldWhenPublished;
    tree.SetChangeListener([&](const std::vector<DWORD>& ids) {
        published.push_back(ids);
        heldWhenPublished.push_back(CCriticalSection::HeldByThisThread());
    });
    std::vector<int> order;
    {
        CTreeGuard outer(tree);
        EXPECT_TRUE(CTreeGuard::IsHeld());
        EXPECT_TRUE(LockedElsewhere(tree));
        CTreeGuard::Changed(7);
        CTreeGuard::AfterUnlock([&] {
            order.push_back(1);
            EXPECT_FALSE(LockedElsewhere(tree)) << "deferred work runs after the lock is let go";
        });
        {
            CTreeGuard inner(tree);
            CTreeGuard::Changed(9);
            CTreeGuard::Changed(7);
            CTreeGuard::AfterUnlock([&] { order.push_back(2); });
        }
        EXPECT_TRUE(published.empty()) << "an inner guard publishes nothing";
        EXPECT_TRUE(order.empty());
    }
    EXPECT_FALSE(CTreeGuard::IsHeld());
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0], (std::vector<DWORD>{7, 9}));
    EXPECT_EQ(heldWhenPublished[0], 0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    // Without a guard the work runs at once; a guard taken by deferred work gathers afresh.
    int ran = 0;
    CTreeGuard::AfterUnlock([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    {
        CTreeGuard g(tree);
        CTreeGuard::AfterUnlock([&] {
            CTreeGuard again(tree);
            CTreeGuard::Changed(11);
        });
    }
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[1], (std::vector<DWORD>{11}));
}

TEST(TreeGuard, NodesAreReachedThroughTheGuard) {
    CDeviceTree tree;
    CTreeGuard guard(tree);
    CTreeNode* root = CTreeGuard(tree).AddGroupNode("Root", nullptr);
    CTreeNode* hall = CTreeGuard(tree).AddGroupNode("Hall", root);
    EXPECT_EQ(guard.Node(hall->m_dwId), hall);
    EXPECT_EQ(guard.Node(99), nullptr);
    EXPECT_EQ(&guard.Nodes(), &CTreeGuard(tree).Nodes());
    EXPECT_EQ(&guard.Header(), &CTreeGuard(tree).Header());
}

}  // namespace
