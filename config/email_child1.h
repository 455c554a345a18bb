// Tab "Part 1" of the e-mail page: the SMTP server with its port, SSL, sender and authentication, and the
// eight recipients of event mails, each with its events chosen through the event chooser.
#pragma once

#include "config/cfg_tab.h"
#include "config/sel_event_dlg.h"

class CEmailChild1 : public CCfgTab {
public:
    static constexpr int kRecipients = 8;
    explicit CEmailChild1(QWidget* parent = nullptr);

    BOOL m_bEventsChosen[kRecipients] = {};
    int m_nEvents[kRecipients][kEventCount] = {};
    BOOL m_bServer = FALSE;
    BOOL m_bPort = FALSE;
    BOOL m_bSsl = FALSE;
    BOOL m_bSender = FALSE;
    BOOL m_bAuth = FALSE;
    BOOL m_bSendOnEvent = FALSE;
    BOOL m_bRecipient[kRecipients] = {};
    CString m_strServer;
    CString m_strPort;
    int m_nSsl = -1;
    CString m_strSender;
    int m_nAuth = -1;
    CString m_strAccount;
    CString m_strPassword;
    int m_nSendOnEvent = -1;
    CString m_strRecipient[kRecipients];

    // Control ids of recipient r (0-based): apply box, address edit, "Select".
    static const UINT kRecipientIds[kRecipients][3];

protected:
    void OnInitDialog() override;
    void EnableSetting(UINT applyId, bool ticked) override;
    void OnSelChange(UINT id) override;
    void OnCommand(UINT id) override;

private:
    void EnableRecipients(bool on);
};
