// The event texts that the agents send in their traps, each with the string that displays it, and the
// two texts that set and clear a device's self-test flag.
#pragma once

#include <cstddef>

#include "platform/win_types.h"

class CEventCatalogue {
public:
    struct Row {
        const char* pszAgentText;
        UINT nStringId;
    };
    static const Row kRows[];
    static const size_t kRowCount;

    static constexpr const char* kSelfTestFailed = "Internal diagnostic self-test failed.";
    static constexpr const char* kSelfTestPassed = "UPS passed internal self-test.";

    // The string id of the first row whose agent text equals strAgentText exactly; 0 when none.
    static UINT FindStringId(const CString& strAgentText);
    // What the event does to the self-test flag: 1 sets it, 0 clears it, -1 leaves it (exact match only).
    static int SelfTestChange(const CString& strAgentText);
};
