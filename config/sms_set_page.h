// The "SMS" page of the "Configure" sheet: the SMS gateway with its port and login, whether to send on
// events, and eight phones, each with its events chosen through the event chooser.
#pragma once

#include "config/cfg_sheet_page.h"
#include "config/sel_event_dlg.h"

class CSMSSetPage : public CCfgSheetPage {
public:
    static constexpr int kPhones = 8;
    explicit CSMSSetPage(QWidget* parent = nullptr);

    bool OnOK() override;
    // Every member into its field of _CfgSMS, m_bChanged into the SMS part flag, and only the chosen
    // event rows of phones still applied.
    void CopyTo(_CfgData& cfg) const override;

    BOOL m_bSmsEventsChosen[kPhones] = {};
    int m_nSmsEvents[kPhones][kEventCount] = {};
    BOOL m_bServer = FALSE;
    BOOL m_bPort = FALSE;
    BOOL m_bAccount = FALSE;
    BOOL m_bPassword = FALSE;
    BOOL m_bSendOnEvent = FALSE;
    BOOL m_bPhone[kPhones] = {};
    CString m_strServer;
    CString m_strPort;
    CString m_strAccount;
    CString m_strPassword;
    int m_nSendOnEvent = -1;
    CString m_strPhone[kPhones];

    // Control ids of phone r (0-based): apply box, number edit, "Select".
    static const UINT kPhoneIds[kPhones][3];

protected:
    void OnInitDialog() override;
    void EnableSetting(UINT applyId, bool ticked) override;
    void OnSelChange(UINT id) override;
    void OnCommand(UINT id) override;

private:
    void EnablePhones(bool on);
};
