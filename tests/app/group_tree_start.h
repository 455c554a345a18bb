// Tree files of many groups (a deep chain or a wide row of siblings) and the program started on them as
// the application starts it, for the start-up test under a small stack and the start-up benchmark.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <memory>
#include <string>
#include <vector>

#include "app/dir_tree_ctrl.h"
#include "app/lanterwick_doc.h"
#include "app/lanterwick_view.h"
#include "app/main_frame.h"
#include "app/map_view.h"
#include "core/all_node_list.h"
#include "core/config_header.h"
#include "core/tree_file.h"
#include "core/tree_node.h"
#include "platform/text.h"

namespace grouptree {

enum class Shape { Chain, Siblings };

// nGroups groups below the root, each under the one before (Chain) or all under the root (Siblings),
// and one device, silent on loopback, in the last group; the trap listener goes to trapPort.
inline bool WriteGroupTree(const CString& path, Shape shape, int nGroups, DWORD trapPort) {
    CCAllNodeList nodes;
    auto add = [&](CTreeNode* parent) {
        auto* n = new CTreeNode;
        n->m_dwId = nodes.GetNextId();
        n->m_pInfo->m_BasicInfo.m_dwNodeId = n->m_dwId;
        n->m_pInfo->m_BasicInfo.m_pParentNode = parent;
        nodes.AddTail(n);
        if (parent) parent->AddChild(n);
        return n;
    };
    CTreeNode* root = add(nullptr);
    root->m_strName = "Root";
    CTreeNode* last = root;
    for (int i = 0; i < nGroups; ++i) {
        // Siblings named from the end, so the sorted order is not the order of the file.
        const int label = shape == Shape::Chain ? i : nGroups - i;
        last = add(shape == Shape::Chain ? last : root);
        last->m_strName = "g" + std::to_string(label);
    }
    CTreeNode* device = add(last);
    device->UpdateIcon(TRUE);
    device->m_pInfo->m_Query.m_dwIP = text::InetAddr("127.0.66.1");
    device->m_pInfo->m_Query.m_strAddress = "127.0.66.1";
    device->m_pInfo->m_Query.m_wPort = 9;
    device->m_pInfo->m_Query.m_dwInterval = 60000;
    _UPSConfigHeader header;
    header.m_dwTrapPort = trapPort;
    return SaveTreeFile(path, header, &nodes, nullptr) != FALSE;
}

// The document, the frame and its views, started in the application's order on the tree file of the
// directory set with CDirTreeCtrl::SetTreeDirectory, and closed in its shut-down order.
class RunningProgram {
public:
    ~RunningProgram() { Close(); }
    void Start() {
        m_doc = std::make_unique<CLanterwickDoc>();
        m_frame = new CMainFrame(*m_doc);
        m_doc->OnNewDocument();
        m_frame->resize(1000, 700);
        m_frame->show();
        m_frame->ListView()->OnInitialUpdate();
        m_frame->MapView()->OnInitialUpdate();
    }
    void Close() {
        if (!m_doc) return;
        m_doc->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_doc.reset();
        m_frame = nullptr;
    }
    CMainFrame* Frame() const { return m_frame; }
    CLanterwickDoc& Doc() const { return *m_doc; }

private:
    std::unique_ptr<CLanterwickDoc> m_doc;
    CMainFrame* m_frame = nullptr;
};

// The items of the group tree and the depth of its deepest one (the root item is depth 0).
struct TreeShape {
    int items = 0;
    int depth = 0;
};
inline TreeShape ShapeOf(const CDirTreeCtrl& tree) {
    TreeShape s;
    std::vector<std::pair<QTreeWidgetItem*, int>> walk;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) walk.emplace_back(tree.topLevelItem(i), 0);
    while (!walk.empty()) {
        const auto [item, depth] = walk.back();
        walk.pop_back();
        ++s.items;
        if (depth > s.depth) s.depth = depth;
        for (int c = 0; c < item->childCount(); ++c) walk.emplace_back(item->child(c), depth + 1);
    }
    return s;
}

}  // namespace grouptree
