// The "SMS" page: its control table, the send-on-event rule, the phones' "Select" buttons and the copy
// into the SMS settings.
#include "config/sms_set_page.h"

#include <algorithm>

#include "config/cfg_page_ids.h"
#include "config/field_check.h"
#include "config/snmp_mail_sms_text.h"
#include "webcfg/cfg_data.h"

namespace {

using R = _CfgSMS;

using P = CSMSSetPage;

constexpr int kServer = 0;
constexpr int kPhonesBox = 1;
constexpr UINT IDC_SEND_APPLY = 1095, IDC_SEND = 1004;

// clang-format off
#define PHONE_ROW(i, check, edit, select)                                                         \
    {CtrlKind::Check,  check,  Element<&P::m_bPhone, i>(),   0, 0, 0, {kPhonesBox, i + 2, 0, 1}, kNoMember, Element<&R::m_bPhone, i>()},  \
    {CtrlKind::Label,  edit,   kNoMember,                    0, 0, 0, {kPhonesBox, i + 2, 1, 1}},  \
    {CtrlKind::Edit,   edit,   Element<&P::m_strPhone, i>(), 0, 0, 0, {kPhonesBox, i + 2, 2, 1}, kNoMember, Element<&R::m_strPhone, i>()},  \
    {CtrlKind::Button, select, kNoMember,                    0, 0, 0, {kPhonesBox, i + 2, 3, 1}}

// The phones' controls follow the send-on-event setting and their own boxes (see EnableSetting).
const ControlRow kControls[] = {
    {CtrlKind::Group,    kServer, kNoMember,                  0, 0, 0,    {-1, 0, 0, 1}},
    {CtrlKind::Check,    1035, Member<&P::m_bServer>(),       0, 0, 0,    {kServer, 0, 0, 1}, kNoMember, Member<&R::m_bServer>()},
    {CtrlKind::Label,    1100, kNoMember,                     0, 0, 0,    {kServer, 0, 1, 1}},
    {CtrlKind::Edit,     1100, Member<&P::m_strServer>(),     0, 0, 1035, {kServer, 0, 2, 1}, kNoMember, Member<&R::m_strServer>()},
    {CtrlKind::Check,    1091, Member<&P::m_bPort>(),         0, 0, 0,    {kServer, 1, 0, 1}, kNoMember, Member<&R::m_bPort>()},
    {CtrlKind::Label,    1003, kNoMember,                     0, 0, 0,    {kServer, 1, 1, 1}},
    {CtrlKind::Edit,     1003, Member<&P::m_strPort>(),       0, 0, 1091, {kServer, 1, 2, 1}, kNoMember, Member<&R::m_strPort>()},
    {CtrlKind::Check,    1092, Member<&P::m_bAccount>(),      0, 0, 0,    {kServer, 2, 0, 1}, kNoMember, Member<&R::m_bAccount>()},
    {CtrlKind::Label,    1010, kNoMember,                     0, 0, 0,    {kServer, 2, 1, 1}},
    {CtrlKind::Edit,     1010, Member<&P::m_strAccount>(),    0, 0, 1092, {kServer, 2, 2, 1}, kNoMember, Member<&R::m_strAccount>()},
    {CtrlKind::Check,    1093, Member<&P::m_bPassword>(),     0, 0, 0,    {kServer, 3, 0, 1}, kNoMember, Member<&R::m_bPassword>()},
    {CtrlKind::Label,    1012, kNoMember,                     0, 0, 0,    {kServer, 3, 1, 1}},
    {CtrlKind::Password, 1012, Member<&P::m_strPassword>(),   0, 0, 1093, {kServer, 3, 2, 1}, kNoMember, Member<&R::m_strPassword>()},
    {CtrlKind::Group,    kPhonesBox, kNoMember,               0, 0, 0,    {-1, 1, 0, 1}},
    {CtrlKind::Check,    IDC_SEND_APPLY, Member<&P::m_bSendOnEvent>(), 0, 0, 0, {kPhonesBox, 0, 0, 1}, kNoMember, Member<&R::m_bSendOnEvent>()},
    {CtrlKind::Label,    IDC_SEND, kNoMember,                 0, 0, 0,    {kPhonesBox, 0, 1, 1}},
    {CtrlKind::List,     IDC_SEND, Member<&P::m_nSendOnEvent>(), 0, 0, IDC_SEND_APPLY, {kPhonesBox, 0, 2, 1}, kNoMember, Member<&R::m_wSendOnEvent>()},
    {CtrlKind::Static,   kColumnHead + 0, kNoMember,          0, 0, 0,    {kPhonesBox, 1, 3, 1}},
    PHONE_ROW(0, 1036, 1103, 1030),
    PHONE_ROW(1, 1064, 1021, 1138),
    PHONE_ROW(2, 1065, 1022, 1139),
    PHONE_ROW(3, 1066, 1005, 1140),
    PHONE_ROW(4, 1067, 1024, 1141),
    PHONE_ROW(5, 1068, 1025, 1142),
    PHONE_ROW(6, 1069, 1026, 1143),
    PHONE_ROW(7, 1070, 1027, 1144),
};
#undef PHONE_ROW
// clang-format on

}  // namespace

// clang-format off
const UINT CSMSSetPage::kPhoneIds[kPhones][3] = {
    {1036, 1103, 1030}, {1064, 1021, 1138}, {1065, 1022, 1139}, {1066, 1005, 1140},
    {1067, 1024, 1141}, {1068, 1025, 1142}, {1069, 1026, 1143}, {1070, 1027, 1144},
};
// clang-format on

CSMSSetPage::CSMSSetPage(QWidget* parent) : CCfgSheetPage(CFGPAGE_SMS, parent) {
    InitControls(ControlTable{IDD_CFG_SMS, kControls, sizeof(kControls) / sizeof(kControls[0]),
                              SnmpMailSmsTexts().data(), SnmpMailSmsTexts().size()},
                 this);
}

void CSMSSetPage::OnInitDialog() {
    CCfgSheetPage::OnInitDialog();
    EnablePhones(false);
}

// The phones' boxes, and for each phone whose box is set its number and "Select" button; off, every one
// of them.
void CSMSSetPage::EnablePhones(bool on) {
    for (int r = 0; r < kPhones; ++r) {
        GetDlgItem(kPhoneIds[r][0])->setEnabled(on);
        // Switching on stops at the box of a phone that is not ticked; its number and button keep
        // the state they had. With only phone 0 ticked, phone 0 gets all three controls and phones
        // 1 to 7 just their boxes. The test reads the member, not the check box, so the members
        // must be current.
        if (on && !m_bPhone[r]) continue;
        GetDlgItem(kPhoneIds[r][1])->setEnabled(on);
        GetDlgItem(kPhoneIds[r][2])->setEnabled(on);
    }
}

void CSMSSetPage::EnableSetting(UINT applyId, bool ticked) {
    for (const auto& row : kPhoneIds) {
        if (applyId != row[0]) continue;
        GetDlgItem(row[1])->setEnabled(ticked);
        GetDlgItem(row[2])->setEnabled(ticked);
        return;
    }
    CCfgSheetPage::EnableSetting(applyId, ticked);
    if (applyId == IDC_SEND_APPLY) {
        if (!ticked)
            EnablePhones(false);
        else if (m_nSendOnEvent == 1)
            EnablePhones(true);
    }
}

void CSMSSetPage::OnSelChange(UINT id) {
    // The exchange must come first, because the comparison below and EnablePhones both read
    // members.
    UpdateData(true);
    // Each value other than 1, including -1 for no selection, turns the phones off.
    if (id == IDC_SEND) EnablePhones(m_nSendOnEvent == 1);
}

void CSMSSetPage::OnCommand(UINT id) {
    for (int r = 0; r < kPhones; ++r) {
        if (id != kPhoneIds[r][2]) continue;
        // Brings what has been typed on the page into the members before the chooser opens.
        UpdateData(true);
        // The row and its flag go in by reference and change only if the chooser is applied, so
        // the result needs no handling here. window() makes the top-level window the parent
        // instead of this page.
        CSelEventDlg::SelectForRow(m_nSmsEvents[r], m_bSmsEventsChosen[r], window());
        return;
    }
}

bool CSMSSetPage::OnOK() {
    if (auto failure = CFieldCheck::FirstUnfitText(Binder())) {
        CControlBinder::ShowFailure(this, *failure);
        return false;
    }
    return CCfgSheetPage::OnOK();
}

void CSMSSetPage::CopyTo(_CfgData& cfg) const {
    CCfgSheetPage::CopyTo(cfg);
    // A phone's events go whether or not its own box is still ticked, as a trap receiver's do.
    CopyChosenEvents(m_bSmsEventsChosen, m_nSmsEvents, cfg.m_SMS.m_bSmsEventsChosen, cfg.m_SMS.m_nSmsEvents);
}
