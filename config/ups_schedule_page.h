// The "UPS On/Off Schedule" page of the Configure sheet: a container of the weekly and the dated tab, whose
// values it copies into flat result members on OK.
#pragma once

#include "config/cfg_container_page.h"
#include "config/cfg_page_ids.h"
#include "config/schedule_child1.h"
#include "config/schedule_child2.h"
#include "webcfg/cfg_data.h"

class CUPSSchedulePage : public CCfgContainerPage {
public:
    static constexpr UINT IDD = IDD_CFG_SCHEDULE;
    static constexpr int kDays = CScheduleChild1::kDays;
    static constexpr int kDated = CScheduleChild2::kDated;
    static constexpr int kWolHosts = CScheduleChild2::kWolHosts;
    // The dated row whose flag is kept apart from the others.
    static constexpr int kRowApart = 5;

    explicit CUPSSchedulePage(QWidget* parent = nullptr);

    // The flag of dated row 1..7, wherever it is kept.
    BOOL DateFlag(int nRow) const;

    // The tabs, owned by the embedded sheet.
    CScheduleChild1* m_tabWeekly;
    CScheduleChild2* m_tabDated;

    // Result members, copied from the tabs on OK.
    BOOL m_bDay[kDays] = {};
    BOOL m_bDate[kDated - 1] = {};  // rows 1 to 4, 6 and 7
    BOOL m_bWarning = FALSE;
    BOOL m_bWolHost[kWolHosts] = {};
    CString m_strDayOn[kDays];
    CString m_strDayOff[kDays];
    CString m_strDate[kDated];
    CString m_strDateOn[kDated];
    CString m_strDateOff[kDated];
    int m_nWarning = -1;
    CString m_strWolHost[kWolHosts];
    BOOL m_bDate5 = FALSE;  // row 5
};
