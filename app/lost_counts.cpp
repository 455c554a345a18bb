// Lost counts along the path from a group to the root.
#include "app/lost_counts.h"

#include "core/device_record.h"
#include "core/tree_node.h"

namespace {

// Deeper than any tree the program builds; a damaged parent link that loops ends the walk here.
constexpr int kMaxDepth = 1 << 16;

// A node without a record has no known parent, so the walk ends there just as it does at a null
// parent.
CTreeNode* ParentOf(CTreeNode* p) { return p->m_pInfo ? p->m_pInfo->m_BasicInfo.m_pParentNode : nullptr; }

}  // namespace

void CLostCounts::Inc(CTreeNode* pNode, const AlarmHook& hook) {
    int depth = 0;
    for (CTreeNode* p = pNode; p && depth < kMaxDepth; p = ParentOf(p), ++depth) {
        p->m_nLostCount += 1;
        p->UpdateIcon(p->IsDevice());
        // Only the step from 0 to 1 calls the hook; a group going from 1 to 2 stays silent because
        // its alarm is already on.
        if (p->m_nLostCount == 1 && hook) hook(p, true);
    }
}

void CLostCounts::Dec(CTreeNode* pNode, int n, const AlarmHook& hook) {
    int depth = 0;
    for (CTreeNode* p = pNode; p && depth < kMaxDepth; p = ParentOf(p), ++depth) {
        const int before = p->m_nLostCount;
        // Each node is clamped by itself: with n = 2, a count of 3 becomes 1 and a count of 1
        // becomes 0.
        p->m_nLostCount = before > n ? before - n : 0;
        p->UpdateIcon(p->IsDevice());
        // Testing the old count keeps a node that was already at 0 from being reported as cleared
        // again.
        if (before > 0 && p->m_nLostCount == 0 && hook) hook(p, false);
    }
}

int CLostCounts::OutputStatus(const _CSmartUPSINF& r) {
    return r.m_BasicInfo.m_bThreePhase ? r.m_Status.GetInt(TP_OUTPUT_STATUS) : r.m_Status.OutputStatus();
}

int CLostCounts::BatteryStatus(const _CSmartUPSINF& r) {
    return r.m_BasicInfo.m_bThreePhase ? r.m_Status.GetInt(TP_BATTERY_STATUS) : r.m_Status.BatteryStatus();
}

bool CLostCounts::ReportsFault(const _CSmartUPSINF& r) {
    return OutputStatus(r) == kFaultStatus || BatteryStatus(r) == kFaultStatus || r.HasNoUpsReadings();
}

// Reads the flags kept in the record, not the status words that ReportsFault checks; one flag is
// enough.
bool CLostCounts::IsCountedForFault(const _CSmartUPSINF& r) {
    return r.IsUpsLost() || !r.m_Status.IsOutputOk() || !r.m_Status.IsBatteryOk();
}

// Touches no node's count, so the device's existing share in the groups above remains.
void CLostCounts::ClearFaultFlags(_CSmartUPSINF& r) {
    r.m_Status.SetStatusOk(TRUE);
    r.m_Status.SetOutputOk(TRUE);
    r.m_Status.SetBatteryOk(TRUE);
    r.SetUpsLost(FALSE);
}
