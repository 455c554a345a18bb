// The dated tab of the on/off schedule page: seven dated on/off rows, the warning time before a scheduled
// shutdown and eight Wake-on-LAN hosts.
#pragma once

#include "config/cfg_tab.h"

class CScheduleChild2 : public CCfgTab {
public:
    static constexpr UINT IDD = 198;
    static constexpr int kDated = 7;
    static constexpr int kWolHosts = 8;

    explicit CScheduleChild2(QWidget* parent = nullptr);

    BOOL m_bDate[kDated] = {};
    BOOL m_bWarning = FALSE;
    BOOL m_bWolHost[kWolHosts] = {};
    CString m_strDate[kDated];
    CString m_strDateOn[kDated];
    CString m_strDateOff[kDated];
    int m_nWarning = -1;
    CString m_strWolHost[kWolHosts];
};
