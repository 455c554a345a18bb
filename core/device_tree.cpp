// The device tree over the tree file code.
#include "core/device_tree.h"

#include <mutex>

#include "core/tree_file.h"
#include "core/tree_node.h"

CDeviceTree::CDeviceTree() { m_header.SetDefaults(); }

// Clear runs while the lock and the node list, both members, still exist.
CDeviceTree::~CDeviceTree() { Clear(); }

BOOL CDeviceTree::Load(const CString& path, BOOL bNoDefault, bool* pUnreadable) {
    std::lock_guard<CCriticalSection> lock(m_csMsg);
    m_pRoot = LoadTreeFile(path, &m_header, &m_nodes, bNoDefault, pUnreadable);
    return m_pRoot ? TRUE : FALSE;
}

BOOL CDeviceTree::Save(const CString& path, int* pError) {
    return SaveTreeFile(path, m_header, &m_nodes, &m_csMsg, pError);
}

void CDeviceTree::Clear() {
    std::lock_guard<CCriticalSection> lock(m_csMsg);
    // The root is only a borrowed pointer into the list, so it is dropped before its node is
    // freed.
    m_pRoot = nullptr;
    m_nodes.RemoveAllNodes();
}

CTreeNode* CDeviceTree::AddGroupNode(const CString& name, CTreeNode* pParent) {
    auto* node = new CTreeNode;
    node->m_strName = name;
    node->UpdateIcon(FALSE);
    const DWORD id = m_nodes.GetNextId();
    node->m_dwId = id;
    // The record carries the same id as its node, because device lookups by node id read the
    // record.
    node->m_pInfo->m_BasicInfo.m_dwNodeId = id;
    node->m_pInfo->m_BasicInfo.m_pParentNode = pParent;
    // The list takes ownership here; with a null parent the node is listed but hangs under no
    // group.
    m_nodes.AddTail(node);
    if (pParent) pParent->AddChild(node);
    return node;
}
