// Tree nodes: linking after loading, searching, counting, removing and deleting, and the node record.
// The walks use explicit stacks, so a deep tree read from a file cannot overflow the call stack.
#include "core/tree_node.h"

#include <strings.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/all_node_list.h"

CTreeNode::CTreeNode(_CSmartUPSINF* pInfo) : m_pInfo(pInfo ? pInfo : new _CSmartUPSINF) {
    if (!pInfo) m_pInfo->m_bUpsLost = FALSE;
}

CTreeNode::~CTreeNode() { delete m_pInfo; }

void CTreeNode::FindNode(DWORD dwId, CTreeNode** ppNode) {
    std::vector<CTreeNode*> stack{this};
    while (!stack.empty()) {
        CTreeNode* n = stack.back();
        stack.pop_back();
        if (n->m_dwId == dwId) *ppNode = n;
        stack.insert(stack.end(), n->m_children.rbegin(), n->m_children.rend());
    }
}

void CTreeNode::LinkChildren(CCAllNodeList* pList) {
    // The nodes of each id in list order, with a cursor before which every one is linked already: nodes
    // only ever become linked, so no walk looks at a linked node twice.
    struct Nodes {
        std::vector<CTreeNode*> nodes;
        size_t next = 0;
    };
    std::unordered_map<DWORD, Nodes> byId;
    for (CTreeNode* n : *pList) byId[n->m_dwId].nodes.push_back(n);

    // The ids a node keeps are gathered beside its walk and put in place when the walk of the node ends,
    // so dropping ids costs nothing per id (a damaged file may list one child a million times).
    struct Frame {
        CTreeNode* node;
        size_t idIndex;
        bool linkedAny;
        std::vector<DWORD> kept;
    };
    std::unordered_set<CTreeNode*> linked{this};
    std::vector<Frame> stack;
    stack.push_back({this, 0, false, {}});
    m_children.clear();
    while (!stack.empty()) {
        Frame& f = stack.back();
        const std::vector<DWORD>& ids = f.node->m_childIds;
        if (f.idIndex >= ids.size()) {
            f.node->m_childIds.swap(f.kept);
            stack.pop_back();
            continue;
        }
        const DWORD id = ids[f.idIndex];
        // Id 0 is the root's own: no node of that id hangs below another.
        auto it = id == 0 ? byId.end() : byId.find(id);
        Nodes* same = it == byId.end() ? nullptr : &it->second;
        while (same && same->next < same->nodes.size() && linked.count(same->nodes[same->next])) ++same->next;
        if (!same || same->next == same->nodes.size()) {
            // An id that names no node is kept; one whose nodes were all linked elsewhere already is
            // dropped, so the tree stays a tree.
            if (id != 0 && (!same || f.linkedAny)) f.kept.push_back(id);
            ++f.idIndex;
            f.linkedAny = false;
            continue;
        }
        CTreeNode* child = same->nodes[same->next++];
        linked.insert(child);
        f.linkedAny = true;
        CTreeNode* parent = f.node;
        parent->m_children.push_back(child);
        child->m_pInfo->m_BasicInfo.m_pParentNode = parent;
        child->m_children.clear();
        stack.push_back({child, 0, false, {}});
    }
}

void CTreeNode::CountChildren(int* pnDevices, int* pnGroups) {
    std::vector<CTreeNode*> stack(m_children.begin(), m_children.end());
    while (!stack.empty()) {
        CTreeNode* n = stack.back();
        stack.pop_back();
        if (n->IsDevice())
            ++*pnDevices;
        else
            ++*pnGroups;
        stack.insert(stack.end(), n->m_children.begin(), n->m_children.end());
    }
}

void CTreeNode::RemoveChild(DWORD dwId, CTreeNode** ppRemoved, size_t* pPos) {
    for (size_t i = 0; i < m_children.size();) {
        if (m_children[i]->m_dwId == dwId) {
            *ppRemoved = m_children[i];
            *pPos = i;
            m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    m_childIds.erase(std::remove(m_childIds.begin(), m_childIds.end(), dwId), m_childIds.end());
}

void CTreeNode::AddChild(CTreeNode* pNode) {
    m_childIds.push_back(pNode->m_dwId);
    m_children.push_back(pNode);
}

void CTreeNode::DeleteSubtree(DWORD dwId, CCAllNodeList* pList) {
    std::vector<CTreeNode*> removed;
    for (CTreeNode* c : m_children)
        if (c->m_dwId == dwId) removed.push_back(c);
    CTreeNode* last = nullptr;
    size_t pos = 0;
    RemoveChild(dwId, &last, &pos);

    // Post-order: every node after everything below it, children in list order.
    std::vector<CTreeNode*> order;
    struct Frame {
        CTreeNode* node;
        size_t next;
    };
    for (CTreeNode* r : removed) {
        std::vector<Frame> stack{{r, 0}};
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.next < f.node->m_children.size()) {
                CTreeNode* c = f.node->m_children[f.next++];
                stack.push_back({c, 0});
            } else {
                order.push_back(f.node);
                stack.pop_back();
            }
        }
    }
    if (!order.empty()) pList->DeleteNodes(order);
}

int CompareNodeVersion(const CString& a, const CString& b) { return strcasecmp(a.c_str(), b.c_str()); }

void CTreeNode::Serialize(CArchive& ar, const CString& strVersion) {
    const bool mapItems = CompareNodeVersion(strVersion, "V1.1") >= 0;
    const bool schedule = CompareNodeVersion(strVersion, "V1.2") >= 0;
    if (ar.IsStoring()) {
        ar.WriteInt(m_bDevice);
        ar.WriteDWORD(m_dwId);
        ar.WriteString(m_strName);
        ar.WriteDWORD(static_cast<DWORD>(m_childIds.size()));
        for (DWORD id : m_childIds) ar.WriteDWORD(id);
    } else {
        m_bDevice = ar.ReadInt();
        m_dwId = ar.ReadDWORD();
        m_strName = ar.ReadString();
        const DWORD count = ar.ReadDWORD();
        if (count > ar.Remaining() / 4) throw CArchiveException("child id count beyond the end of the file");
        m_childIds.resize(count);
        for (DWORD& id : m_childIds) id = ar.ReadDWORD();
    }
    if (m_bDevice) m_pInfo->SerializeStoredParts(ar);
    if (mapItems) {
        if (ar.IsStoring()) {
            ar.WriteString(m_strMapFile);
            ar.WriteInt(m_ptPos.x);
            ar.WriteInt(m_ptPos.y);
            ar.WriteInt(m_bAutoArrange);
        } else {
            m_strMapFile = ar.ReadString();
            m_ptPos.x = ar.ReadInt();
            m_ptPos.y = ar.ReadInt();
            m_bAutoArrange = ar.ReadInt();
        }
    }
    if (schedule) m_TestSchedule.Serialize(ar);
    if (ar.IsLoading()) m_pInfo->m_BasicInfo.m_dwNodeId = m_dwId;
}

BOOL CTreeNode::UpdateIcon(BOOL bDevice) {
    const _CSmartUPSINF& info = *m_pInfo;
    const CUPSStatus& st = info.m_Status;
    m_crLabel = kMapLabelBlue;
    UINT icon;
    if (!bDevice) {
        icon = m_nLostCount > 0 ? MAP_ICON_GROUP_ALARM : MAP_ICON_GROUP;
    } else if (!st.m_bConnected) {
        m_crLabel = kMapLabelRed;
        icon = MAP_ICON_UPS_LOST;
    } else if (info.m_nFamily == 1) {
        icon = MAP_ICON_UPS;
    } else if (info.m_nFamily == 0 && st.m_bStatusOk && !info.m_bUpsLost && st.m_bOutputOk &&
               st.m_bBatteryOk) {
        icon = MAP_ICON_UPS;
    } else {
        icon = MAP_ICON_UPS_LOST;
    }
    // Both handles name the same resource; the highlighted node shows the second one.
    m_pInfo->m_Status.m_hIcon = reinterpret_cast<const void*>(std::uintptr_t(icon));
    m_pInfo->m_Status.m_hIconHighlight = m_pInfo->m_Status.m_hIcon;
    m_bDevice = bDevice;
    return bDevice;
}

void CTreeNode::ArrangeChildren(int nWidth) {
    const int columns = std::max(nWidth / 96 - 1, 1);
    for (size_t i = 0; i < m_children.size(); ++i) {
        const int n = static_cast<int>(i);
        m_children[i]->m_ptPos = POINT{(n % columns) * 96 + 32, (n / columns) * 86};
    }
    m_bAutoArrange = TRUE;
}
