// The job list of a settings job: one _IPsToSet per target device, built from the devices the list view
// hands over (selected devices and the devices below selected groups, groups expanded depth first).
#pragma once

#include <memory>
#include <vector>

#include "platform/win_types.h"
#include "webcfg/cfg_data.h"

using CIPsToSetList = std::vector<std::unique_ptr<_IPsToSet>>;

// What the job needs of one device, copied on the GUI thread from its node and record.
struct _JobDevice {
    DWORD m_nNodeId = 0;
    DWORD m_dwIP = 0;  // network byte order
    int m_nWebPort = 80;
    CString m_strWebUser;
    CSecretString m_strWebPassword;
};

// Appends the device of pNode, or every device below the group pNode in the order of its children, depth
// first. Node is the tree node type (IsDevice(), m_children, m_dwId, m_pInfo with m_Query.m_dwIP,
// m_nWebPort, m_strWebUser, m_strWebPassword); a template so this library needs no device tree.
template <typename Node>
void CollectJobDevices(Node* pNode, std::vector<_JobDevice>& out) {
    // Groups nest to any depth a tree file holds: the walk keeps its own stack rather than the thread's.
    // Children go on in reverse, so the first child is taken next.
    std::vector<Node*> pending{pNode};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        if (!node) continue;
        if (!node->IsDevice()) {
            pending.insert(pending.end(), node->m_children.rbegin(), node->m_children.rend());
            continue;
        }
        if (!node->m_pInfo) continue;
        _JobDevice d;
        d.m_nNodeId = node->m_dwId;
        d.m_dwIP = node->m_pInfo->m_Query.m_dwIP;
        d.m_nWebPort = node->m_pInfo->m_nWebPort;
        d.m_strWebUser = node->m_pInfo->m_strWebUser;
        d.m_strWebPassword = node->m_pInfo->m_strWebPassword;
        out.push_back(std::move(d));
    }
}

// One record per device, in order: the part flags from cfg, each part's events-chosen flags only when
// that part is applied, the web port's low 16 bits, the login, the node and its id.
CIPsToSetList BuildIPsToSetList(const _CfgData& cfg, const std::vector<_JobDevice>& devices);
