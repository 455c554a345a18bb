// Guards of the device tree: the lock, and what is published once the outermost guard has let go.
#include "core/tree_guard.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "core/device_tree.h"

namespace {

// What the guards of one thread have gathered; published by the outermost one.
struct Pending {
    int nDepth = 0;
    CDeviceTree* pTree = nullptr;
    std::vector<DWORD> changed;  // in the order first told
    std::unordered_set<DWORD> changedSet;
    std::vector<std::function<void()>> work;
};

thread_local Pending t_pending;

}  // namespace

CTreeGuard::CTreeGuard(CDeviceTree& tree) : m_tree(tree) {
    m_tree.Lock().lock();
    if (t_pending.nDepth++ == 0) t_pending.pTree = &tree;
}

CTreeGuard::~CTreeGuard() {
    m_tree.Lock().unlock();
    if (--t_pending.nDepth > 0) return;
    // Publishing may take guards again; those gather afresh.
    Pending out;
    std::swap(out, t_pending);
    if (!out.changed.empty() && out.pTree) out.pTree->PublishChanges(out.changed);
    for (auto& fn : out.work) fn();
}

CTreeNode* CTreeGuard::Node(DWORD dwId) { return m_tree.FindNode(dwId); }

CTreeNode* CTreeGuard::Root() { return m_tree.Root(); }

CCAllNodeList& CTreeGuard::Nodes() { return m_tree.Nodes(); }

_UPSConfigHeader& CTreeGuard::Header() { return m_tree.Header(); }

CTreeNode* CTreeGuard::AddGroupNode(const CString& name, CTreeNode* pParent) {
    return m_tree.AddGroupNode(name, pParent);
}

CTreeNode* CTreeGuard::Unlocked::Node(CDeviceTree& tree, DWORD dwId) { return tree.FindNode(dwId); }

CTreeNode* CTreeGuard::Unlocked::Root(CDeviceTree& tree) { return tree.Root(); }

CCAllNodeList& CTreeGuard::Unlocked::Nodes(CDeviceTree& tree) { return tree.Nodes(); }

_UPSConfigHeader& CTreeGuard::Unlocked::Header(CDeviceTree& tree) { return tree.Header(); }

CTreeNode* CTreeGuard::Unlocked::AddGroupNode(CDeviceTree& tree, const CString& name, CTreeNode* pParent) {
    return tree.AddGroupNode(name, pParent);
}

void CTreeGuard::Changed(DWORD dwNodeId) {
    if (t_pending.changedSet.insert(dwNodeId).second) t_pending.changed.push_back(dwNodeId);
}

void CTreeGuard::AfterUnlock(std::function<void()> fn) {
    if (t_pending.nDepth == 0) {
        fn();
        return;
    }
    t_pending.work.push_back(std::move(fn));
}

bool CTreeGuard::IsHeld() { return t_pending.nDepth > 0; }
