// The on/off schedule page: its two tabs, the copy of their values into the flat result members on OK (the
// flag of dated row 5 kept apart from the others but handled like them) and the copy of those into the
// schedule record.
#include "config/ups_schedule_page.h"

#include "config/control_builder.h"
#include "config/schedule_page_text.h"

namespace {

// Key 0 of a page's text table is its title, so each tab is named by its own table.
QString TabTitle(const CCfgPropertyPage& tab) { return CControlBuilder::Text(tab.Binder().Table(), 0); }

}  // namespace

// Both tabs exist before the body runs, since their titles are read from them.
CUPSSchedulePage::CUPSSchedulePage(QWidget* parent)
    : CCfgContainerPage(parent), m_tabWeekly(new CScheduleChild1), m_tabDated(new CScheduleChild2) {
    AddTab(m_tabWeekly, TabTitle(*m_tabWeekly));
    AddTab(m_tabDated, TabTitle(*m_tabDated));
    SetSheetPosition(3, 0);
}

// Maps row 1..7 to its storage: rows 1 to 4 use slots 0 to 3, row 5 uses m_bDate5, rows 6 and 7
// use slots 4 and 5. Other rows would index outside m_bDate.
BOOL& CUPSSchedulePage::DateFlagRef(int nRow) {
    if (nRow == kRowApart) return m_bDate5;
    return m_bDate[nRow < kRowApart ? nRow - 1 : nRow - 2];
}

BOOL CUPSSchedulePage::DateFlag(int nRow) const {
    // The cast lets reading share the one mapping; the flag is only read.
    return const_cast<CUPSSchedulePage*>(this)->DateFlagRef(nRow);
}

void CUPSSchedulePage::CollectResults() {
    const CScheduleChild1& w = *m_tabWeekly;
    const CScheduleChild2& d = *m_tabDated;
    for (int i = 0; i < kDays; ++i) m_bDay[i] = w.m_bDay[i];
    // Rows count from 1 here and the tab's array from 0: row 6 reads slot 5 and lands in slot 4.
    for (int k = 1; k <= kDated; ++k) DateFlagRef(k) = d.m_bDate[k - 1];
    m_bWarning = d.m_bWarning;
    for (int n = 0; n < kWolHosts; ++n) m_bWolHost[n] = d.m_bWolHost[n];
    for (int i = 0; i < kDays; ++i) {
        m_strDayOn[i] = w.m_strDayOn[i];
        m_strDayOff[i] = w.m_strDayOff[i];
    }
    // The texts have no gap, so row 5 is simply index 4.
    for (int k = 0; k < kDated; ++k) {
        m_strDate[k] = d.m_strDate[k];
        m_strDateOn[k] = d.m_strDateOn[k];
        m_strDateOff[k] = d.m_strDateOff[k];
    }
    m_nWarning = d.m_nWarning;
    for (int n = 0; n < kWolHosts; ++n) m_strWolHost[n] = d.m_strWolHost[n];
}

// Looks at flags only, and at the collected results, so CollectResults must run first.
bool CUPSSchedulePage::AnyResultApplied() const {
    for (BOOL b : m_bDay)
        if (b) return true;
    // Going by row includes row 5, which a loop over m_bDate would miss.
    for (int k = 1; k <= kDated; ++k)
        if (DateFlag(k)) return true;
    for (BOOL b : m_bWolHost)
        if (b) return true;
    return m_bWarning != 0;
}

void CUPSSchedulePage::CopyTo(_CfgData& cfg) const {
    _CfgSchedule& s = cfg.m_Schedule;
    for (int i = 0; i < kDays; ++i) s.m_Weekly[i] = {m_bDay[i], m_strDayOn[i], m_strDayOff[i]};
    for (int k = 0; k < kDated; ++k) {
        // The record holds all rows in sequence, so k = 4 fetches m_bDate5.
        s.m_bDate[k] = DateFlag(k + 1);
        s.m_strDate[k] = m_strDate[k];
        s.m_strDateOn[k] = m_strDateOn[k];
        s.m_strDateOff[k] = m_strDateOff[k];
    }
    s.m_bWarning = m_bWarning;
    // No selection, -1, becomes 65535.
    s.m_nWarning = static_cast<WORD>(m_nWarning & 0xFFFF);
    for (int n = 0; n < kWolHosts; ++n) {
        s.m_bWolHost[n] = m_bWolHost[n];
        s.m_strWolHost[n] = m_strWolHost[n];
    }
    cfg.m_bPartSchedule = m_bChanged;
}
