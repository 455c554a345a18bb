// Tree files that tests start the program or its windows from.
#include "tests/support/tree_files.h"

#include "core/all_node_list.h"
#include "core/config_header.h"
#include "core/tree_file.h"
#include "core/tree_node.h"

namespace testpeers {

// Builds a small node tree in memory and hands it with a header to SaveTreeFile. The root-only
// form is the same build with a group count of 0, so both report alike: true unless the save
// returns FALSE.
bool WriteRootOnlyTreeFile(const std::string& path, DWORD trapPort) {
    return WriteTreeFileWithGroups(path, 0, trapPort);
}

bool WriteTreeFileWithGroups(const std::string& path, int groups, DWORD trapPort) {
    _UPSConfigHeader header;
    header.m_dwTrapPort = trapPort;
    CCAllNodeList nodes;
    auto* root = new CTreeNode;
    root->m_strName = "Root";
    // The root draws its id before the groups do.
    root->m_dwId = nodes.GetNextId();
    nodes.AddTail(root);
    for (int i = 0; i < groups; ++i) {
        auto* g = new CTreeNode;
        g->m_strName = "Group " + std::to_string(i + 1);
        g->m_dwId = nodes.GetNextId();
        nodes.AddTail(g);
        root->AddChild(g);
    }
    return SaveTreeFile(path, header, &nodes, nullptr) != FALSE;
}

}  // namespace testpeers
