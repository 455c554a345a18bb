// The weekly tab of the on/off schedule page: a turn-on and a turn-off time for each weekday.
#pragma once

#include "config/cfg_tab.h"

class CScheduleChild1 : public CCfgTab {
public:
    static constexpr UINT IDD = 200;
    static constexpr int kDays = 7;  // Sunday first

    explicit CScheduleChild1(QWidget* parent = nullptr);

    BOOL m_bDay[kDays] = {};
    CString m_strDayOn[kDays];
    CString m_strDayOff[kDays];
};
