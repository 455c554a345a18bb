// The polling schedule of one device: its start delay, quick retries while it does not answer and its
// interval; and the choice of the request lists of one poll by identify state, poll count and family.
#pragma once

#include "core/device_record.h"

// An enterprise-13409 poll sends the most lists: its status list twice and its second list.
constexpr int kMaxRequestsPerPoll = 3;
// Ticks after the start delay during which a device that does not answer is asked every 1500 ms.
constexpr int kQuickTicks = 10;
constexpr DWORD kQuickInterval = 1500;
// Every this many polls a UPS is asked its phase count again.
constexpr int kPhaseCheckEvery = 10;

// One tick of the timer pass for r at dwNow (ms): counts down the start delay and the quick ticks, and
// returns TRUE when r is due for a poll. The caller polls and then sets m_dwLastPoll := dwNow.
BOOL ScheduleTick(_CSmartUPSINF& r, DWORD dwNow);

// The tags of the lists that one poll of r sends, in sending order, into tags; returns their number.
// Counts the poll, and a phase-count poll moves r to UIS_TYPE_ASKED before the answer comes.
int ChooseRequests(_CSmartUPSINF& r, int tags[kMaxRequestsPerPoll]);
