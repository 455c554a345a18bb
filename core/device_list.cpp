// The polling engine's device list and its index by address.
#include "core/device_list.h"

#include "core/device_record.h"

void CDeviceList::Add(_CSmartUPSINF* pInfo) {
    m_list.push_back(pInfo);
    // Appended last: it wins only for an address that no earlier record has.
    m_byAddress.emplace(pInfo->m_Query.m_dwIP, pInfo);
}

BOOL CDeviceList::RemoveFirst(DWORD dwIP) {
    for (auto it = m_list.begin(); it != m_list.end(); ++it) {
        if ((*it)->m_Query.m_dwIP != dwIP) continue;
        m_list.erase(it);
        // A later record of the same address takes the place; the list's order decides which.
        m_byAddress.erase(dwIP);
        for (_CSmartUPSINF* r : m_list)
            if (r->m_Query.m_dwIP == dwIP) {
                m_byAddress.emplace(dwIP, r);
                break;
            }
        return TRUE;
    }
    return FALSE;
}

void CDeviceList::Clear() {
    m_list.clear();
    m_byAddress.clear();
}

_CSmartUPSINF* CDeviceList::Find(DWORD dwIP) const {
    const auto it = m_byAddress.find(dwIP);
    return it == m_byAddress.end() ? nullptr : it->second;
}

void CDeviceList::Reindex() {
    m_byAddress.clear();
    m_byAddress.reserve(m_list.size());
    for (_CSmartUPSINF* r : m_list) m_byAddress.emplace(r->m_Query.m_dwIP, r);
}
