// The communication watchdog: once a second it marks a connected device lost when no reply came for
// longer than the device's interval times a tolerance factor that grows with the number of devices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/sync.h"
#include "platform/win_types.h"

class CDeviceList;
struct _CSmartUPSINF;

class CCommWatchdog {
public:
    // 4 for up to 300 devices, 5 for up to 1000, 7 above.
    static unsigned ToleranceFactor(size_t nDevices);
    // Seconds of silence allowed: interval x k as an unsigned 32-bit product, over 1000.
    static DWORD SilenceLimit(DWORD dwIntervalMs, unsigned k);
    // The time since the last reply, taken as unsigned 32-bit seconds (a reply time in the future reads
    // as very old), is beyond the limit.
    static bool IsOverdue(std::int64_t tLastReply, std::int64_t tNow, DWORD dwIntervalMs, unsigned k);

    // One pass over the device list at time tNow, holding the message lock and then the list lock for
    // the whole walk. A connected device found overdue is marked not connected (which also forgets its
    // identification) with its quick-retry count reset, and onLost runs for it, still under both locks;
    // both locks are re-entrant, so onLost may look devices up. Returns the number of devices that are
    // not connected after the pass.
    static int Pass(CCriticalSection* pMsgLock, CDeviceList* pList, std::int64_t tNow,
                    const std::function<void(_CSmartUPSINF*)>& onLost);
};
