// The "Email" page of the "Configure" sheet: a container of two tabs (server and event recipients; daily
// report and log overflows) whose OK folds the tabs into the page's flat result members.
#pragma once

#include "config/cfg_container_page.h"
#include "config/email_child1.h"
#include "config/email_child2.h"
#include "webcfg/cfg_data.h"

class CEmailSetPage : public CCfgContainerPage {
public:
    explicit CEmailSetPage(QWidget* parent = nullptr);

    bool OnOK() override;
    // Every result member into the field of _CfgEmail its tab row names, m_bChanged into the e-mail part
    // flag, and only the chosen event rows.
    void CopyTo(_CfgData& cfg) const override;

    CEmailChild1 m_tabPart1;
    CEmailChild2 m_tabPart2;

    // Result members.
    BOOL m_bEmailEventsChosen[8] = {};
    int m_nEmailEvents[8][kEventCount];
    BOOL m_bServer = FALSE, m_bPort = FALSE, m_bSsl = FALSE, m_bSender = FALSE, m_bAuth = FALSE;
    BOOL m_bSendOnEvent = FALSE;
    BOOL m_bRecipient[8] = {};
    BOOL m_bReport[4] = {};
    BOOL m_bDailyReport = FALSE, m_bEventLogOverflow = FALSE, m_bDataLogOverflow = FALSE;
    CString m_strServer, m_strPort;
    int m_nSsl = -1;
    CString m_strSender;
    int m_nAuth = -1;
    CString m_strAccount, m_strPassword;
    CString m_strRecipient[8];
    CString m_strReport[4];
    int m_nSendOnEvent = -1;
    int m_nDailyReport = -1;
    CString m_strReportTime;
    int m_nEventLogOverflow = -1, m_nDataLogOverflow = -1;

protected:
    // The tabs' rows, and the chosen event rows.
    void CollectResults() override;
};
