// The loader's properties that hold for every input, checked on one input.
#include "tests/fuzz/tree_file_fuzz_check.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/tree_file.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "tree file check failed: %s\n", what);
    std::abort();
}

// The root is a group of id 0 in the list, and every link points at a live node exactly once.
void CheckTree(CTreeNode* root, CCAllNodeList& list) {
    if (!root || root->m_dwId != 0 || root->IsDevice()) Fail("no usable root");
    std::vector<CTreeNode*> stack{root};
    size_t linked = 0;
    while (!stack.empty()) {
        CTreeNode* n = stack.back();
        stack.pop_back();
        if (++linked > list.size()) Fail("a node is linked more than once");
        for (CTreeNode* c : n->m_children) {
            if (c->m_pInfo->m_BasicInfo.m_pParentNode != n) Fail("child without its parent link");
            stack.push_back(c);
        }
    }
    bool inList = false;
    for (CTreeNode* n : list) inList = inList || n == root;
    if (!inList) Fail("root is not in the list");
}

}  // namespace

void CheckTreeFileInput(const std::uint8_t* data, size_t size) {
    _UPSConfigHeader header;
    CCAllNodeList list;
    CheckTree(LoadTreeBytes(data, size, &header, &list, FALSE), list);
    const std::vector<std::uint8_t> first = StoreTreeBytes(header, &list, nullptr);

    _UPSConfigHeader header2;
    CCAllNodeList list2;
    CTreeNode* root2 = LoadTreeBytes(first.data(), first.size(), &header2, &list2, TRUE);
    if (!root2) Fail("a saved file does not load");
    CheckTree(root2, list2);
    if (list2.size() != list.size()) Fail("reloading changed the number of nodes");
    if (StoreTreeBytes(header2, &list2, nullptr) != first) Fail("save, load, save changed the bytes");

    // Deleting every child of the root must leave only the root, and no freed node behind.
    CDeviceList devices;
    list2.m_pDeviceList = &devices;
    for (CTreeNode* n : list2)
        if (n->IsDevice()) devices.Add(n->m_pInfo);
    while (!root2->m_children.empty()) root2->DeleteSubtree(root2->m_children.front()->m_dwId, &list2);
    CheckTree(root2, list2);
    for (_CSmartUPSINF* r : devices.m_devices) {
        bool live = false;
        for (CTreeNode* n : list2) live = live || n->m_pInfo == r;
        if (!live) Fail("a freed record is still in the device list");
    }
    list2.m_pDeviceList = nullptr;
}
