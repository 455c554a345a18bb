// One node of the device tree, a group or a device: id, name, child ids and children, map fields and the
// device record the node owns.
#pragma once

#include <cstdint>
#include <vector>

#include "core/device_record.h"
#include "core/test_schedule.h"
#include "platform/archive.h"
#include "platform/win_types.h"

class CCAllNodeList;

class CTreeNode {
public:
    // Takes pInfo over; with NULL makes a record of its own.
    explicit CTreeNode(_CSmartUPSINF* pInfo = nullptr);
    // Deletes the record; never the children, which belong to the all-node list.
    virtual ~CTreeNode();
    CTreeNode(const CTreeNode&) = delete;
    CTreeNode& operator=(const CTreeNode&) = delete;

    BOOL IsDevice() const { return m_bDevice; }
    BOOL GetAutoArrange() const { return m_bAutoArrange; }
    int ResetAutoArrange() {
        m_bAutoArrange = FALSE;
        return 0;
    }
    // Marks the node as a device or a group and chooses its label colour and map icon from its state;
    // returns bDevice.
    BOOL UpdateIcon(BOOL bDevice);
    // Places the children on a grid for a picture nWidth pixels wide and marks the group arranged.
    void ArrangeChildren(int nWidth);

    // Depth first through m_children, this node first; every match is stored, so the last one wins.
    // *ppNode is left alone when nothing matches.
    void FindNode(DWORD dwId, CTreeNode** ppNode);
    // Rebuilds m_children below this node from the child ids (call it on the root after loading). Each
    // node is linked at most once: an id whose nodes are all linked already (a cycle, a second parent, the
    // root) is dropped from the child ids, so the tree stays a tree and the next save stores it repaired.
    // Id 0 belongs to the root and is dropped too. An id that names no node is skipped and kept.
    void LinkChildren(CCAllNodeList* pList);
    // Adds the devices and the groups below this node (this node not counted) to the two counts.
    void CountChildren(int* pnDevices, int* pnGroups);
    // Removes every child with that id from both child lists; the last removed child and the position it
    // had go to the out-parameters, which are left alone when there is none.
    void RemoveChild(DWORD dwId, CTreeNode** ppRemoved, size_t* pPos);
    void AddChild(CTreeNode* pNode);
    // Unlinks the child with that id and deletes it with everything below it, deepest first; its device
    // records leave the polling engine's list. Only nodes that were children of this node are deleted.
    void DeleteSubtree(DWORD dwId, CCAllNodeList* pList);

    // One node record of the tree file; strVersion ("V1.0", "V1.1", "V1.2") gates the later items.
    void Serialize(CArchive& ar, const CString& strVersion);

    CString m_strName;
    CTestSchedule m_TestSchedule;
    _CSmartUPSINF* m_pInfo;
    DWORD m_dwId = 0;
    int m_nLostCount = 0;
    CString m_strMapFile;
    void* m_hItem = nullptr;  // the group's item in the group tree, set by the GUI
    std::vector<DWORD> m_childIds;
    std::vector<CTreeNode*> m_children;  // not owned
    POINT m_ptPos{16, 16};
    int m_nLabelHeight = 0;
    BOOL m_bHighlight = FALSE;
    DWORD m_crLabel = 0;  // COLORREF
    BOOL m_bAutoArrange = FALSE;
    BOOL m_bDevice = FALSE;
};

// Icon resources of the map. The record's icon handles carry these ids, as MAKEINTRESOURCE carries an id in
// a pointer; the GUI loads the picture of the id.
enum MapIconId : UINT {
    MAP_ICON_UPS_LOST = 246,
    MAP_ICON_UPS = 247,
    MAP_ICON_GROUP = 252,
    MAP_ICON_GROUP_ALARM = 253,
};
inline UINT MapIconOf(const void* hIcon) {
    return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(hIcon));
}

// Label colours (COLORREF, 0x00BBGGRR) of the map.
constexpr DWORD kMapLabelBlue = 0xFF0000;
constexpr DWORD kMapLabelRed = 0x0000FF;

// Compares node versions ("V1.1") as text without regard to case: <0, 0 or >0.
int CompareNodeVersion(const CString& a, const CString& b);
