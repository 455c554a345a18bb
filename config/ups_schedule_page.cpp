// The on/off schedule page: its two tabs, whose rows name the flat result members their values go to on OK
// (the flag of dated row 5 kept apart from the others but handled like them) and the schedule record's
// fields.
#include "config/ups_schedule_page.h"

#include "config/control_builder.h"
#include "config/schedule_page_text.h"

namespace {

QString TabTitle(const CCfgTab& tab) { return CControlBuilder::Text(tab.Binder().Table(), 0); }

}  // namespace

CUPSSchedulePage::CUPSSchedulePage(QWidget* parent)
    : CCfgContainerPage(CFGPAGE_SCHEDULE, parent),
      m_tabWeekly(new CScheduleChild1),
      m_tabDated(new CScheduleChild2) {
    AddTab(m_tabWeekly, TabTitle(*m_tabWeekly));
    AddTab(m_tabDated, TabTitle(*m_tabDated));
    SetSheetPosition(3, 0);
}

BOOL CUPSSchedulePage::DateFlag(int nRow) const {
    if (nRow == kRowApart) return m_bDate5;
    return m_bDate[nRow < kRowApart ? nRow - 1 : nRow - 2];
}
