// The all-node list: ownership of every node, the id counter, deletion and the node list of the tree file.
#include "core/all_node_list.h"

#include <algorithm>
#include <unordered_set>

#include "core/tree_node.h"

namespace {

// Takes the nodes' records out of the polling engine's list, under that list's lock.
template <class Nodes>
void DropRecords(CDeviceList* pDeviceList, const Nodes& nodes) {
    if (!pDeviceList || nodes.empty()) return;
    std::unordered_set<const _CSmartUPSINF*> records;
    for (CTreeNode* n : nodes) records.insert(n->m_pInfo);
    CSingleLock lock(pDeviceList->m_csList);
    pDeviceList->RemoveIf([&](const _CSmartUPSINF* r) { return records.count(r) != 0; });
}

}  // namespace

CCAllNodeList::~CCAllNodeList() { RemoveAllNodes(); }

DWORD CCAllNodeList::GetNextId() {
    CSingleLock lock(m_csId);
    ++m_nLastId;
    return static_cast<DWORD>(m_nLastId);
}

int CCAllNodeList::GetLastId() {
    CSingleLock lock(m_csId);
    return m_nLastId;
}

void CCAllNodeList::SetLastId(int n) {
    CSingleLock lock(m_csId);
    m_nLastId = n;
}

void CCAllNodeList::AddTail(CTreeNode* pNode) {
    m_nodes.push_back(pNode);
    m_index.emplace(pNode->m_dwId, pNode);
}

void CCAllNodeList::AddHead(CTreeNode* pNode) {
    m_nodes.push_front(pNode);
    // The head is first in list order, so it wins over a node of the same id already indexed.
    m_index[pNode->m_dwId] = pNode;
}

CTreeNode* CCAllNodeList::FindById(DWORD dwId) {
    const auto it = m_index.find(dwId);
    if (it != m_index.end() && it->second->m_dwId == dwId) return it->second;
    for (CTreeNode* n : m_nodes) {
        if (n->m_dwId != dwId) continue;
        m_index[dwId] = n;
        return n;
    }
    return nullptr;
}

void CCAllNodeList::Unindex(const std::vector<CTreeNode*>& nodes) {
    const std::unordered_set<const CTreeNode*> gone(nodes.begin(), nodes.end());
    for (auto it = m_index.begin(); it != m_index.end();)
        it = gone.count(it->second) ? m_index.erase(it) : std::next(it);
}

void CCAllNodeList::RemoveAllNodes() {
    DropRecords(m_pDeviceList, m_nodes);
    m_index.clear();
    for (CTreeNode* n : m_nodes) delete n;
    m_nodes.clear();
}

void CCAllNodeList::DeleteNode(DWORD dwId) {
    std::vector<CTreeNode*> nodes;
    for (CTreeNode* n : m_nodes)
        if (n->m_dwId == dwId) nodes.push_back(n);
    if (!nodes.empty()) DeleteNodes(nodes);
}

void CCAllNodeList::DeleteNodes(const std::vector<CTreeNode*>& given) {
    std::unordered_set<CTreeNode*> doomed;
    std::vector<CTreeNode*> nodes;
    for (CTreeNode* n : given)
        if (doomed.insert(n).second) nodes.push_back(n);
    DropRecords(m_pDeviceList, nodes);
    for (CTreeNode* n : nodes) {
        // A parent that survives forgets the node; children that survive are no longer linked to it.
        CTreeNode* parent = n->m_pInfo->m_BasicInfo.m_pParentNode;
        if (parent && !doomed.count(parent)) {
            auto& kids = parent->m_children;
            kids.erase(std::remove(kids.begin(), kids.end(), n), kids.end());
            const DWORD id = n->m_dwId;
            if (std::none_of(kids.begin(), kids.end(),
                             [id](const CTreeNode* c) { return c->m_dwId == id; })) {
                auto& ids = parent->m_childIds;
                ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
            }
        }
        for (CTreeNode* c : n->m_children)
            if (!doomed.count(c) && c->m_pInfo->m_BasicInfo.m_pParentNode == n)
                c->m_pInfo->m_BasicInfo.m_pParentNode = nullptr;
    }
    m_nodes.remove_if([&](CTreeNode* n) { return doomed.count(n) != 0; });
    Unindex(nodes);
    for (CTreeNode* n : nodes) delete n;
}

CTreeNode* CCAllNodeList::FindParent(DWORD dwId) {
    for (CTreeNode* n : m_nodes)
        if (std::find(n->m_childIds.begin(), n->m_childIds.end(), dwId) != n->m_childIds.end()) return n;
    return nullptr;
}

void CCAllNodeList::Serialize(CArchive& ar, const CString& strVersion) {
    if (ar.IsStoring()) {
        ar.WriteInt(GetLastId());
        ar.WriteDWORD(static_cast<DWORD>(m_nodes.size()));
        for (CTreeNode* n : m_nodes) n->Serialize(ar, strVersion);
        return;
    }
    SetLastId(ar.ReadInt());
    const DWORD count = ar.ReadDWORD();
    // Nodes are made one by one as their records are read, so a count larger than the file ends in a
    // short read, never in a large allocation.
    for (DWORD i = 0; i < count; ++i) {
        CTreeNode* node = new CTreeNode;
        try {
            node->Serialize(ar, strVersion);
        } catch (...) {
            delete node;
            throw;
        }
        AddTail(node);
    }
}
