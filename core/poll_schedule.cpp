// When a device is due, and what one poll of it asks.
#include "core/poll_schedule.h"

#include "core/request_lists.h"

BOOL ScheduleTick(_CSmartUPSINF& r, DWORD dwNow) {
    CSnmpQuery& q = r.m_Query;
    if (q.m_nPhase != 0) {
        --q.m_nPhase;
        return FALSE;
    }
    DWORD interval = q.m_dwInterval;
    if (!r.m_Status.IsConnected() && q.m_nQuickTicks < kQuickTicks) {
        ++q.m_nQuickTicks;
        interval = kQuickInterval;
    }
    // Unsigned arithmetic, so the 49-day wrap of the tick counter does not stop polling.
    return static_cast<DWORD>(dwNow - q.m_dwLastPoll) > interval;
}

int ChooseRequests(_CSmartUPSINF& r, int tags[kMaxRequestsPerPoll]) {
    ++r.m_nPollCount;
    const int state = r.m_Status.GetState();
    if (state == UIS_UNIDENTIFIED) {
        tags[0] = SNMPTAG_IDENTIFY;
        return 1;
    }
    if (state == UIS_ENT935 || r.m_nPollCount == kPhaseCheckEvery) {
        r.m_nPollCount = 0;
        r.m_Status.SetState(UIS_TYPE_ASKED);
        tags[0] = SNMPTAG_PHASES;
        return 1;
    }
    if (r.m_nFamily == 1) {
        tags[0] = SNMPTAG_STATUS_13409;
        tags[1] = SNMPTAG_STATUS_13409;
        tags[2] = SNMPTAG_READINGS_13409;
        return 3;
    }
    if (!r.m_BasicInfo.m_bModelFlag) {
        tags[0] = SNMPTAG_STATUS_REDUCED;
        return 1;
    }
    tags[0] = r.m_BasicInfo.m_bThreePhase ? SNMPTAG_STATUS_3PHASE : SNMPTAG_STATUS;
    return 1;
}
