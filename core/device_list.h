// The polling engine's list of the records of every device node, with the list lock that guards it and
// indexes by address and by node id kept beside it. The engine owns one; the all-node list points at it so
// that a deleted device leaves it at once.
#pragma once

#include <list>
#include <mutex>
#include <unordered_map>

#include "platform/sync.h"
#include "platform/win_types.h"

struct _CSmartUPSINF;

class CDeviceList {
public:
    CDeviceList() = default;
    CDeviceList(const CDeviceList&) = delete;
    CDeviceList& operator=(const CDeviceList&) = delete;

    // Every change goes through the members below, which keep the index; the list itself is read-only
    // here so that no change can leave the index behind. Not owned: every record belongs to its node.
    const std::list<_CSmartUPSINF*>& m_devices = m_list;
    // Take it around every walk or change of the list and every lookup (after the message lock, before
    // the node-id lock).
    CCriticalSection m_csList;

    // Appends a record; its address and node id must not change while it is listed (both are set
    // before a record is listed and never edited afterwards).
    void Add(_CSmartUPSINF* pInfo);
    // Removes the first record with that address; FALSE when there is none.
    BOOL RemoveFirst(DWORD dwIP);
    // Removes every record for which drop(record) holds.
    template <class Pred>
    void RemoveIf(Pred drop) {
        const size_t before = m_list.size();
        m_list.remove_if(drop);
        if (m_list.size() != before) Reindex();
    }
    void Clear();
    // The first record in list order with that address, as a walk of the list would find it; NULL when
    // none. A record that is listed twice under one address is found as its first listing.
    _CSmartUPSINF* Find(DWORD dwIP) const;
    // The first record in list order with that node id (m_dwNodeId), NULL when none: what a notice
    // names, looked up by its receiver under the list lock.
    _CSmartUPSINF* FindByNodeId(DWORD dwNodeId) const;

private:
    void Reindex();

    std::list<_CSmartUPSINF*> m_list;
    // The first record of each address: an address seen again further down the list keeps its entry.
    std::unordered_map<DWORD, _CSmartUPSINF*> m_byAddress;
    std::unordered_map<DWORD, _CSmartUPSINF*> m_byNodeId;
};

// Holds a device list's lock while it lives: the GUI side's one way to take it, where the message lock
// has its tree guard.
class CDeviceListGuard {
public:
    explicit CDeviceListGuard(CDeviceList& list) : m_lock(list.m_csList) {}
    CDeviceListGuard(const CDeviceListGuard&) = delete;
    CDeviceListGuard& operator=(const CDeviceListGuard&) = delete;

private:
    std::lock_guard<CCriticalSection> m_lock;
};
