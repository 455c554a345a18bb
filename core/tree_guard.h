// The way to the device tree's nodes and records from the GUI side: a guard holds the tree's lock while
// it lives, collects which devices its holder changed and the work that must not run under the lock
// (events, saves), and when the outermost guard of the thread goes, runs that work with no lock held.
#pragma once

#include <functional>

#include "platform/win_types.h"

class CCAllNodeList;
class CDeviceTree;
class CTreeNode;
struct _UPSConfigHeader;

class CTreeGuard {
public:
    explicit CTreeGuard(CDeviceTree& tree);
    // Unlocks; the outermost guard of the thread then publishes the changed devices to the tree's
    // listener and runs the deferred work, in the order it was given.
    ~CTreeGuard();
    CTreeGuard(const CTreeGuard&) = delete;
    CTreeGuard& operator=(const CTreeGuard&) = delete;

    // The node of that id; NULL when none.
    CTreeNode* Node(DWORD dwId);
    CTreeNode* Root();
    CCAllNodeList& Nodes();
    _UPSConfigHeader& Header();
    CDeviceTree& Tree() { return m_tree; }

    // The device's record changed in a way its windows show; told once per device, after unlocking.
    // Call while a guard is held.
    static void Changed(DWORD dwNodeId);
    // Runs fn once the outermost guard of this thread has let go of the lock; at once when the thread
    // holds no guard.
    static void AfterUnlock(std::function<void()> fn);
    // The calling thread holds a guard.
    static bool IsHeld();

private:
    CDeviceTree& m_tree;
};
