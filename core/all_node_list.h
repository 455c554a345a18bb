// The flat list of every node of the device tree, groups and devices in the order they were added, with
// the node-id counter. The list owns the nodes; the node with id 0 is the root group.
#pragma once

#include <list>
#include <unordered_map>
#include <vector>

#include "core/device_list.h"
#include "platform/archive.h"
#include "platform/sync.h"
#include "platform/win_types.h"

class CTreeNode;

class CCAllNodeList {
public:
    using iterator = std::list<CTreeNode*>::iterator;
    using const_iterator = std::list<CTreeNode*>::const_iterator;

    CCAllNodeList() = default;
    virtual ~CCAllNodeList();
    CCAllNodeList(const CCAllNodeList&) = delete;
    CCAllNodeList& operator=(const CCAllNodeList&) = delete;

    // The next id (0 first); ids are never handed out twice unless a file's stored counter says so.
    DWORD GetNextId();
    int GetLastId();
    void SetLastId(int n);

    // Deletes every node with its record. Records that the polling engine lists leave its list first,
    // so it never holds a freed record.
    void RemoveAllNodes();
    // Deletes every node with that id: its record leaves the polling engine's list (under that list's
    // lock), it leaves its parent's child lists, its remaining children become unlinked, then it is freed.
    void DeleteNode(DWORD dwId);
    // The same for exactly these nodes, in this order (a node given twice is deleted once).
    void DeleteNodes(const std::vector<CTreeNode*>& nodes);
    // The first node in list order whose child ids hold the id; NULL when none.
    CTreeNode* FindParent(DWORD dwId);
    // The node with that id, through an index; NULL when none. Of several nodes with one id (only a
    // damaged file has them) the first added answers. An entry is checked against its node's id (an id
    // may be set just after the node was added) and a miss walks the list. Call it under the lock that
    // guards changes of the list (the message lock).
    CTreeNode* FindById(DWORD dwId);

    // Stores the last id, the count and every node record; loading appends the nodes it reads.
    void Serialize(CArchive& ar, const CString& strVersion);

    // Takes the node over.
    void AddTail(CTreeNode* pNode);
    void AddHead(CTreeNode* pNode);
    iterator begin() { return m_nodes.begin(); }
    iterator end() { return m_nodes.end(); }
    const_iterator begin() const { return m_nodes.begin(); }
    const_iterator end() const { return m_nodes.end(); }
    size_t size() const { return m_nodes.size(); }
    bool empty() const { return m_nodes.empty(); }

    // The polling engine's device list, set by the engine; NULL until then.
    CDeviceList* m_pDeviceList = nullptr;

private:
    // The index entries of nodes about to be freed go first.
    void Unindex(const std::vector<CTreeNode*>& nodes);

    std::list<CTreeNode*> m_nodes;
    std::unordered_map<DWORD, CTreeNode*> m_index;
    CCriticalSection m_csId;  // guards m_nLastId only; the innermost lock of the program
    int m_nLastId = -1;
};
