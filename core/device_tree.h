// The device tree of a run: every node with its record, the root group, the configuration header, the
// id index and the message lock that guards them all, and the tree file they are loaded from and saved to.
#pragma once

#include <functional>
#include <vector>

#include "core/all_node_list.h"
#include "core/config_header.h"
#include "platform/sync.h"
#include "platform/win_types.h"

class CTreeNode;

class CDeviceTree {
public:
    CDeviceTree();
    // Frees every node; records still listed by a polling engine leave its list first.
    ~CDeviceTree();
    CDeviceTree(const CDeviceTree&) = delete;
    CDeviceTree& operator=(const CDeviceTree&) = delete;

    // Replaces the tree and the header with the file's. On any failure the tree is emptied; then with
    // bNoDefault there is no root and FALSE comes back, else the single group "Root" stands.
    // *pUnreadable (when given) tells whether a file was there that could not be read.
    BOOL Load(const CString& path, BOOL bNoDefault, bool* pUnreadable = nullptr);
    // Writes the whole file, holding the lock while the nodes are written; FALSE on failure, with the
    // reason's errno in *pError when given.
    BOOL Save(const CString& path, int* pError = nullptr);
    // Frees every node; no root is left.
    void Clear();

    // The message lock: the polling engine holds it for every message of its thread, the GUI thread
    // around every change of the tree and every read of a record's texts.
    CCriticalSection& Lock() { return m_csMsg; }

    // Told, on the GUI thread and with no lock held, which devices the last outermost guard changed.
    using ChangeListener = std::function<void(const std::vector<DWORD>& nodeIds)>;
    void SetChangeListener(ChangeListener fn) { m_onChanged = std::move(fn); }
    void PublishChanges(const std::vector<DWORD>& nodeIds) {
        if (m_onChanged) m_onChanged(nodeIds);
    }

private:
    // Nodes, records and the header are reached only through a guard, which holds the lock.
    friend class CTreeGuard;

    // The node of that id; NULL when none.
    CTreeNode* FindNode(DWORD dwId) { return m_nodes.FindById(dwId); }
    // A new group node under pParent with the next id; no tree item is made.
    CTreeNode* AddGroupNode(const CString& name, CTreeNode* pParent);
    CCAllNodeList& Nodes() { return m_nodes; }
    CTreeNode* Root() const { return m_pRoot; }
    _UPSConfigHeader& Header() { return m_header; }

    ChangeListener m_onChanged;
    CCriticalSection m_csMsg;
    _UPSConfigHeader m_header;
    CCAllNodeList m_nodes;
    CTreeNode* m_pRoot = nullptr;
};
