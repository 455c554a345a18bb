// The polling engine's device list and its indexes by address and by node id.
#include "core/device_list.h"

#include "core/device_record.h"

void CDeviceList::Add(_CSmartUPSINF* pInfo) {
    m_list.push_back(pInfo);
    // Appended last: it wins only for an address that no earlier record has.
    m_byAddress.emplace(pInfo->m_Query.m_dwIP, pInfo);
    m_byNodeId.emplace(pInfo->m_BasicInfo.m_dwNodeId, pInfo);
}

BOOL CDeviceList::RemoveFirst(DWORD dwIP) {
    for (auto it = m_list.begin(); it != m_list.end(); ++it) {
        if ((*it)->m_Query.m_dwIP != dwIP) continue;
        m_list.erase(it);
        // A later record of the same address or node id takes the place; the list's order decides.
        Reindex();
        return TRUE;
    }
    return FALSE;
}

void CDeviceList::Clear() {
    m_list.clear();
    m_byAddress.clear();
    m_byNodeId.clear();
}

_CSmartUPSINF* CDeviceList::Find(DWORD dwIP) const {
    const auto it = m_byAddress.find(dwIP);
    return it == m_byAddress.end() ? nullptr : it->second;
}

_CSmartUPSINF* CDeviceList::FindByNodeId(DWORD dwNodeId) const {
    const auto it = m_byNodeId.find(dwNodeId);
    return it == m_byNodeId.end() ? nullptr : it->second;
}

void CDeviceList::Reindex() {
    m_byAddress.clear();
    m_byNodeId.clear();
    m_byAddress.reserve(m_list.size());
    m_byNodeId.reserve(m_list.size());
    for (_CSmartUPSINF* r : m_list) {
        m_byAddress.emplace(r->m_Query.m_dwIP, r);
        m_byNodeId.emplace(r->m_BasicInfo.m_dwNodeId, r);
    }
}
