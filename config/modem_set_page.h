// The "Modem" page of the Configure sheet: the modem communication type and the settings of each type (SMS,
// PPP dial-in, the power switch with its eight outlets), of which only the chosen type's group can be edited;
// what was ticked under another type stays ticked and is written all the same.
#pragma once

#include "config/cfg_page_ids.h"
#include "config/cfg_sheet_page.h"
#include "webcfg/cfg_data.h"

class CModemSetPage : public CCfgSheetPage {
public:
    static constexpr UINT IDD = IDD_CFG_MODEM;
    static constexpr int kOutlets = _CfgModem::kOutlets;
    // The type list's positions of the groups that have settings of their own.
    static constexpr int kTypeSms = 0;
    static constexpr int kTypePpp = 1;

    explicit CModemSetPage(QWidget* parent = nullptr);

    int m_nModemType = 0;
    int m_nSmsMode = 0;
    CString m_strSimPin;
    CString m_strSimPinConfirm;
    BOOL m_bModemType = FALSE;
    BOOL m_bSmsMode = FALSE;
    BOOL m_bSimPin = FALSE;
    BOOL m_bSimPinConfirm = FALSE;
    BOOL m_bLoginName = FALSE;
    BOOL m_bLoginPassword = FALSE;
    BOOL m_bPppServer = FALSE;
    BOOL m_bLoginIp = FALSE;
    BOOL m_bModemScript = FALSE;
    BOOL m_bSwitchSelect = FALSE;
    BOOL m_bAddressChange = FALSE;
    BOOL m_bIdentification = FALSE;
    BOOL m_bOutlet[kOutlets] = {};
    CString m_strLoginName;
    CString m_strLoginPassword;
    CString m_strPppServer;
    CString m_strLoginIp;
    CString m_strModemScript;
    int m_nSwitchSelect = 0;
    int m_nAddressChange = 0;
    CString m_strIdentification;
    CString m_strOutletName[kOutlets];
    int m_nPhoneControl[kOutlets] = {};
    int m_nControlType[kOutlets] = {};
    CString m_strOffDelay[kOutlets];
    CString m_strResumeDelay[kOutlets];

protected:
    // Only the type's own box can be used at first; the type's box and list open the chosen type's group.
    void OnInitDialog() override;
    void EnableSetting(UINT applyId, bool ticked) override;
    void OnSelChange(UINT id) override;

private:
    // The group of a type position: its check boxes and their value controls.
    enum class Group { Sms, Ppp, Switch };
    static Group GroupOf(int nType);
    void EnableGroup(Group g, bool enable);
};
