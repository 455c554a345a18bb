// Writes the seed corpus of the tree file fuzzer: real files of every version, as the program writes them,
// and the damaged shapes the loader repairs. Usage: tree_file_seeds DIR
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/tree_file.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Children are given as ids only, so the order of the calls is free: a child may be added before
// its parent, after it, or never, as with id 9 below.
CTreeNode* AddNode(CCAllNodeList& list, DWORD id, bool device, const std::string& name,
                   std::vector<DWORD> kids) {
    CTreeNode* n = new CTreeNode;
    n->m_dwId = id;
    n->UpdateIcon(device);
    n->m_strName = name;
    n->m_childIds = std::move(kids);
    if (device) {
        _CSmartUPSINF& r = *n->m_pInfo;
        r.m_Query.m_dwIP = 0x0A00000A + (id << 24);
        r.m_Query.m_strAddress = "10.0.0." + std::to_string(id);
        r.m_EmailSender.m_dwIP = r.m_Query.m_dwIP;
        r.m_BasicInfo.m_strModel = "Intelligent";
        r.m_BasicInfo.m_strSysName = "ups" + std::to_string(id);
        r.m_EmailSender.m_strMailRowA[3] = "ops@example.net";
        r.m_SmsSender.m_strSmsRowA[0] = "+31600000000";
    } else {
        n->m_strMapFile = "MAPBMP/" + name + ".BMP";
        n->m_ptPos = {40 * static_cast<int>(id), 30};
    }
    list.AddTail(n);
    return n;
}

// A version-1.x file of the list, written the way that version's program wrote it.
Bytes Write(const _UPSConfigHeader& header, CCAllNodeList& list, const char* tag, const char* version) {
    // The tag goes into a copy, so the caller's header can serve for several versions in a row.
    // The tag and the version string must name the same version, since one marks the header and
    // the other picks the layout of the node list.
    Bytes b;
    CArchive ar(&b);
    _UPSConfigHeader h = header;
    h.m_strTag = tag;
    h.Serialize(ar);
    list.Serialize(ar, version);
    return b;
}

// The folder must exist beforehand, because ofstream creates a file but no folders.
void Save(const std::string& dir, const std::string& name, const Bytes& b) {
    std::ofstream(dir + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), b.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    _UPSConfigHeader header;

    CCAllNodeList empty;
    Save(dir, "default_root", StoreTreeBytes(header, &empty, nullptr));
    // Loading zero bytes is expected to put a root group of id 0 in the list, so this second file
    // holds a root where the first was stored from an empty list.
    LoadTreeBytes(nullptr, 0, &header, &empty, FALSE);
    Save(dir, "root_only", StoreTreeBytes(header, &empty, nullptr));

    CCAllNodeList tree;
    AddNode(tree, 4, true, "", {});  // listed before its group
    // Id 9 names no node in this list, which gives the loader a link to nothing.
    AddNode(tree, 0, false, "Root", {1, 2, 9});
    AddNode(tree, 1, false, "Building A", {3, 4});
    // 260 characters exceed the 254 that a one-byte text length can hold.
    AddNode(tree, 2, false, std::string(260, 'L'), {});
    AddNode(tree, 3, true, "", {});
    AddNode(tree, 7, true, "", {});  // no group lists it
    tree.SetLastId(9);
    header.m_bTrapV2c = TRUE;
    header.m_strCommunity = "public";
    Save(dir, "tree_v12", Write(header, tree, _UPSConfigHeader::kTag12, "V1.2"));
    Save(dir, "tree_v11", Write(header, tree, _UPSConfigHeader::kTag11, "V1.1"));
    Save(dir, "tree_v10", Write(header, tree, _UPSConfigHeader::kTag10, "V1.0"));

    CCAllNodeList damaged;
    // No node has id 0 here. Node 1 lists itself and node 2, node 2 lists node 1 back, and device
    // 3 is claimed by both 2 and 5.
    AddNode(damaged, 1, false, "A", {2, 1});
    AddNode(damaged, 2, false, "B", {1, 3});
    AddNode(damaged, 3, true, "", {});
    AddNode(damaged, 5, false, "C", {3});
    Save(dir, "no_root_cycle_v12", Write(header, damaged, _UPSConfigHeader::kTag12, "V1.2"));
    return 0;
}
