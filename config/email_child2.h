// Tab "Part 2" of the e-mail page: the four recipients of the daily report with its time, and the mails
// on event-log and data-log overflow.
#pragma once

#include "config/cfg_tab.h"

class CEmailChild2 : public CCfgTab {
public:
    static constexpr int kReports = 4;
    explicit CEmailChild2(QWidget* parent = nullptr);

    BOOL m_bReport[kReports] = {};
    BOOL m_bDailyReport = FALSE;
    BOOL m_bEventLogOverflow = FALSE;
    BOOL m_bDataLogOverflow = FALSE;
    CString m_strReport[kReports];
    int m_nDailyReport = -1;
    CString m_strReportTime;
    int m_nEventLogOverflow = -1;
    int m_nDataLogOverflow = -1;

protected:
    void OnInitDialog() override;
    void EnableSetting(UINT applyId, bool ticked) override;
    void OnSelChange(UINT id) override;
};
