// The lost counts of the device tree: a device counts once in every group above it while it does not
// answer or its last update reported a fault; counts never go below zero.
#pragma once

#include <functional>

#include "platform/win_types.h"

class CTreeNode;
struct _CSmartUPSINF;

class CLostCounts {
public:
    // Told when a node's count becomes 1 (bLost TRUE) or falls to 0 (FALSE), to switch its alarm image.
    using AlarmHook = std::function<void(CTreeNode* pNode, bool bLost)>;
    // The value of an output or battery status word that reports a fault.
    static constexpr int kFaultStatus = 3;

    // pNode and then each group above it (through the parent held in each record) count one more.
    static void Inc(CTreeNode* pNode, const AlarmHook& hook);
    // The same walk counting n fewer, never below 0.
    static void Dec(CTreeNode* pNode, int n, const AlarmHook& hook);

    // Output and battery status words, in the three-phase layout when the UPS is three-phase.
    static int OutputStatus(const _CSmartUPSINF& r);
    static int BatteryStatus(const _CSmartUPSINF& r);
    // The update reports a fault: output or battery status 3, or no UPS data behind the agent.
    static bool ReportsFault(const _CSmartUPSINF& r);
    // The device is counted already for a fault reported earlier.
    static bool IsCountedForFault(const _CSmartUPSINF& r);
    // A device lost while counted for a fault stays counted once, now as lost: its fault flags go.
    static void ClearFaultFlags(_CSmartUPSINF& r);
};
