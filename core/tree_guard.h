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
    // A new group node under pParent with the next id; no tree item is made.
    CTreeNode* AddGroupNode(const CString& name, CTreeNode* pParent);

    // The ways in that take no lock, for code whose caller already holds a guard (taking one there could
    // only nest it) and for what the lock does not cover (the header's address, which the engines keep;
    // the document file, read before any engine starts). Named here so that every way to the tree's
    // contents goes through this type.
    struct Unlocked {
        static CTreeNode* Node(CDeviceTree& tree, DWORD dwId);
        static CTreeNode* Root(CDeviceTree& tree);
        static CCAllNodeList& Nodes(CDeviceTree& tree);
        static _UPSConfigHeader& Header(CDeviceTree& tree);
        static CTreeNode* AddGroupNode(CDeviceTree& tree, const CString& name, CTreeNode* pParent);
    };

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
