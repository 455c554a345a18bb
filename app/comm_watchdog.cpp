// The watchdog's pass over every device of the tree.
#include "app/comm_watchdog.h"

#include <mutex>

#include "core/device_list.h"
#include "core/device_record.h"

// Pass picks one tolerance factor from the list's size, then tests each connected device's silence
// with IsOverdue, which gets its limit from SilenceLimit. Devices already lost are only counted.
unsigned CCommWatchdog::ToleranceFactor(size_t nDevices) {
    if (nDevices <= 300) return 4;
    if (nDevices <= 1000) return 5;
    return 7;
}

DWORD CCommWatchdog::SilenceLimit(DWORD dwIntervalMs, unsigned k) {
    // An interval of 10000 ms with k = 4 allows 40000 / 1000 = 40 seconds; IsOverdue needs more,
    // so 41 is the first overdue value.
    return static_cast<DWORD>(dwIntervalMs * static_cast<DWORD>(k)) / 1000u;
}

bool CCommWatchdog::IsOverdue(std::int64_t tLastReply, std::int64_t tNow, DWORD dwIntervalMs, unsigned k) {
    const DWORD d = static_cast<DWORD>(static_cast<std::uint64_t>(tNow - tLastReply));
    return d > SilenceLimit(dwIntervalMs, k);
}

int CCommWatchdog::Pass(CCriticalSection* pMsgLock, CDeviceList* pList, std::int64_t tNow,
                        const std::function<void(_CSmartUPSINF*)>& onLost) {
    std::lock_guard<CCriticalSection> msg(*pMsgLock);
    std::lock_guard<CCriticalSection> list(pList->m_csList);
    const unsigned k = ToleranceFactor(pList->m_devices.size());
    int nLost = 0;
    for (_CSmartUPSINF* r : pList->m_devices) {
        if (!r->m_Status.IsConnected()) {
            ++nLost;
            continue;
        }
        if (!IsOverdue(r->m_Query.m_tLastReply, tNow, r->m_Query.m_dwInterval, k)) continue;
        // Marked before onLost runs, so the callback sees the device as lost, and later passes
        // don't report it again while it stays so.
        r->m_Status.SetConnected(FALSE);
        r->m_Query.m_nQuickTicks = 0;
        if (onLost) onLost(r);
        ++nLost;
    }
    return nLost;
}
