// The texts of the status-bar panes that the device list writes: selection counts, device and lost
// counts, and the clock.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

class CStatusText {
public:
    // Every "A" becomes nUps and then every "B" becomes nGroups, in decimal; nothing else changes.
    static CString SelectionText(const CString& strTemplate, int nUps, int nGroups);
    // Every "  0" (two blanks and a zero) takes the device count and every other " 0" the lost count,
    // in place of the zero: the blanks around the numbers stay as the text has them.
    static CString CountText(const CString& strTemplate, int nDevices, int nLost);
    // Local time of tSeconds (seconds since 1970) as "%H:%M:%S".
    static CString ClockText(std::int64_t tSeconds);
};
