// Tab "Part 1" of the e-mail page: its control table, the authentication and send-on-event rules and the
// recipients' "Select" buttons.
#include "config/email_child1.h"

#include "config/email_set_page.h"
#include "config/snmp_mail_sms_text.h"

namespace {

// The container page's result members and the settings record's fields that the rows' values go to.
using P = CEmailSetPage;
using S = _CfgEmail;

using C = CEmailChild1;

constexpr int kServer = 0;
constexpr int kEvents = 1;
constexpr UINT IDC_AUTH_APPLY = 1093, IDC_AUTH = 1005, IDC_ACCOUNT = 1010, IDC_PASSWORD = 1012;
constexpr UINT IDC_SEND_APPLY = 1064, IDC_SEND = 1018;

// clang-format off
#define RECIPIENT_ROW(i, check, edit, select)                                                        \
    {CtrlKind::Check,  check,  Element<&C::m_bRecipient, i>(),   0, 0, 0, {kEvents, i + 2, 0, 1}, Element<&P::m_bRecipient, i>(), Element<&S::m_bRecipient, i>()},  \
    {CtrlKind::Label,  edit,   kNoMember,                        0, 0, 0, {kEvents, i + 2, 1, 1}},  \
    {CtrlKind::Edit,   edit,   Element<&C::m_strRecipient, i>(), 0, 0, 0, {kEvents, i + 2, 2, 1}, Element<&P::m_strRecipient, i>(), Element<&S::m_strRecipient, i>()},  \
    {CtrlKind::Button, select, kNoMember,                        0, 0, 0, {kEvents, i + 2, 3, 1}}

// The account and the password have no apply box of their own: they follow the authentication list.
// The recipients' controls follow the send-on-event setting and their own boxes (see EnableSetting).
const ControlRow kControls[] = {
    {CtrlKind::Group,    kServer, kNoMember,                    0, 0, 0,              {-1, 0, 0, 1}},
    {CtrlKind::Check,    1035,    Member<&C::m_bServer>(),      0, 0, 0,              {kServer, 0, 0, 1}, Member<&P::m_bServer>(), Member<&S::m_bServer>()},
    {CtrlKind::Label,    1100,    kNoMember,                    0, 0, 0,              {kServer, 0, 1, 1}},
    {CtrlKind::Edit,     1100,    Member<&C::m_strServer>(),    0, 0, 1035,           {kServer, 0, 2, 1}, Member<&P::m_strServer>(), Member<&S::m_strServer>()},
    {CtrlKind::Check,    1091,    Member<&C::m_bPort>(),        0, 0, 0,              {kServer, 1, 0, 1}, Member<&P::m_bPort>(), Member<&S::m_bPort>()},
    {CtrlKind::Label,    1001,    kNoMember,                    0, 0, 0,              {kServer, 1, 1, 1}},
    {CtrlKind::Edit,     1001,    Member<&C::m_strPort>(),      0, 0, 1091,           {kServer, 1, 2, 1}, Member<&P::m_strPort>(), Member<&S::m_strPort>()},
    {CtrlKind::Check,    1094,    Member<&C::m_bSsl>(),         0, 0, 0,              {kServer, 2, 0, 1}, Member<&P::m_bSsl>(), Member<&S::m_bSsl>()},
    {CtrlKind::Label,    1004,    kNoMember,                    0, 0, 0,              {kServer, 2, 1, 1}},
    {CtrlKind::List,     1004,    Member<&C::m_nSsl>(),         0, 0, 1094,           {kServer, 2, 2, 1}, Member<&P::m_nSsl>(), Member<&S::m_wSsl>()},
    {CtrlKind::Check,    1092,    Member<&C::m_bSender>(),      0, 0, 0,              {kServer, 3, 0, 1}, Member<&P::m_bSender>(), Member<&S::m_bSender>()},
    {CtrlKind::Label,    1003,    kNoMember,                    0, 0, 0,              {kServer, 3, 1, 1}},
    {CtrlKind::Edit,     1003,    Member<&C::m_strSender>(),    0, 0, 1092,           {kServer, 3, 2, 1}, Member<&P::m_strSender>(), Member<&S::m_strSender>()},
    {CtrlKind::Check,    IDC_AUTH_APPLY, Member<&C::m_bAuth>(), 0, 0, 0,              {kServer, 4, 0, 1}, Member<&P::m_bAuth>(), Member<&S::m_bAuth>()},
    {CtrlKind::Label,    IDC_AUTH, kNoMember,                   0, 0, 0,              {kServer, 4, 1, 1}},
    {CtrlKind::List,     IDC_AUTH, Member<&C::m_nAuth>(),       0, 0, IDC_AUTH_APPLY, {kServer, 4, 2, 1}, Member<&P::m_nAuth>(), Member<&S::m_wAuth>()},
    {CtrlKind::Label,    IDC_ACCOUNT, kNoMember,                0, 0, 0,              {kServer, 5, 1, 1}},
    {CtrlKind::Edit,     IDC_ACCOUNT, Member<&C::m_strAccount>(), 0, 0, 0,            {kServer, 5, 2, 1}, Member<&P::m_strAccount>(), Member<&S::m_strAccount>()},
    {CtrlKind::Label,    IDC_PASSWORD, kNoMember,               0, 0, 0,              {kServer, 6, 1, 1}},
    {CtrlKind::Password, IDC_PASSWORD, Member<&C::m_strPassword>(), 0, 0, 0,          {kServer, 6, 2, 1}, Member<&P::m_strPassword>(), Member<&S::m_strPassword>()},
    {CtrlKind::Group,    kEvents, kNoMember,                    0, 0, 0,              {-1, 1, 0, 1}},
    {CtrlKind::Check,    IDC_SEND_APPLY, Member<&C::m_bSendOnEvent>(), 0, 0, 0,       {kEvents, 0, 0, 1}, Member<&P::m_bSendOnEvent>(), Member<&S::m_bSendOnEvent>()},
    {CtrlKind::Label,    IDC_SEND, kNoMember,                   0, 0, 0,              {kEvents, 0, 1, 1}},
    {CtrlKind::List,     IDC_SEND, Member<&C::m_nSendOnEvent>(), 0, 0, IDC_SEND_APPLY, {kEvents, 0, 2, 1}, Member<&P::m_nSendOnEvent>(), Member<&S::m_wSendOnEvent>()},
    {CtrlKind::Static,   kColumnHead + 0, kNoMember,            0, 0, 0,              {kEvents, 1, 3, 1}},
    RECIPIENT_ROW(0, 1065, 1102, 1030),
    RECIPIENT_ROW(1, 1066, 1015, 1138),
    RECIPIENT_ROW(2, 1068, 1017, 1139),
    RECIPIENT_ROW(3, 1067, 1019, 1140),
    RECIPIENT_ROW(4, 1069, 1103, 1141),
    RECIPIENT_ROW(5, 1070, 1021, 1142),
    RECIPIENT_ROW(6, 1071, 1022, 1143),
    RECIPIENT_ROW(7, 1072, 1023, 1144),
};
#undef RECIPIENT_ROW
// clang-format on

}  // namespace

// clang-format off
const UINT CEmailChild1::kRecipientIds[kRecipients][3] = {
    {1065, 1102, 1030}, {1066, 1015, 1138}, {1068, 1017, 1139}, {1067, 1019, 1140},
    {1069, 1103, 1141}, {1070, 1021, 1142}, {1071, 1022, 1143}, {1072, 1023, 1144},
};
// clang-format on

CEmailChild1::CEmailChild1(QWidget* parent) : CCfgTab(parent) {
    InitControls(ControlTable{IDD_EMAIL_CHILD1, kControls, sizeof(kControls) / sizeof(kControls[0]),
                              SnmpMailSmsTexts().data(), SnmpMailSmsTexts().size()},
                 this);
}

void CEmailChild1::OnInitDialog() {
    CCfgTab::OnInitDialog();
    for (UINT id : {IDC_ACCOUNT, IDC_PASSWORD})
        if (QWidget* w = GetDlgItem(id)) w->setEnabled(false);
    EnableRecipients(false);
}

// The recipients' boxes, and for each recipient whose box is set its address and "Select" button; off,
// every one of them.
void CEmailChild1::EnableRecipients(bool on) {
    // The controls are used without a null check, so each id in kRecipientIds needs its row in
    // kControls.
    for (int r = 0; r < kRecipients; ++r) {
        GetDlgItem(kRecipientIds[r][0])->setEnabled(on);
        // A recipient whose box is clear gets the box back but keeps its address and button as
        // they were. With on set and only m_bRecipient[2] true, all eight boxes are enabled, but
        // just edit 1017 and button 1139 are enabled with them.
        if (on && !m_bRecipient[r]) continue;
        GetDlgItem(kRecipientIds[r][1])->setEnabled(on);
        GetDlgItem(kRecipientIds[r][2])->setEnabled(on);
    }
}

void CEmailChild1::EnableSetting(UINT applyId, bool ticked) {
    for (const auto& row : kRecipientIds) {
        if (applyId != row[0]) continue;
        GetDlgItem(row[1])->setEnabled(ticked);
        GetDlgItem(row[2])->setEnabled(ticked);
        return;
    }
    CCfgTab::EnableSetting(applyId, ticked);
    if (applyId == IDC_SEND_APPLY) {
        if (!ticked)
            EnableRecipients(false);
        else if (m_nSendOnEvent == 1)
            EnableRecipients(true);
    }
}

void CEmailChild1::OnSelChange(UINT id) {
    // The tests below read m_nAuth and m_nSendOnEvent, which would still hold the previous choice
    // without this transfer.
    UpdateData(true);
    if (id == IDC_AUTH) {
        // Entry 0 disables the account and the password, entry 1 or a later one enables both.
        for (UINT field : {IDC_ACCOUNT, IDC_PASSWORD}) GetDlgItem(field)->setEnabled(m_nAuth != 0);
    } else if (id == IDC_SEND) {
        EnableRecipients(m_nSendOnEvent != 0);
    }
}

void CEmailChild1::OnCommand(UINT id) {
    for (int r = 0; r < kRecipients; ++r) {
        // The position of the matching button is the recipient's index for the member arrays: id
        // 1139 is found at r = 2. Ids that match no button are ignored.
        if (id != kRecipientIds[r][2]) continue;
        UpdateData(true);
        // The chooser works on this recipient's own event row and chosen flag, and gets the
        // top-level window rather than the tab.
        CSelEventDlg::SelectForRow(m_nEvents[r], m_bEventsChosen[r], window());
        return;
    }
}
