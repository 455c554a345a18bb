// Tab "Part 2" of the e-mail page: its control table and the daily report's time rule.
#include "config/email_child2.h"

#include "config/email_set_page.h"
#include "config/snmp_mail_sms_text.h"

namespace {

// The container page's result members and the settings record's fields that the rows' values go to.
using P = CEmailSetPage;
using S = _CfgEmail;

using C = CEmailChild2;

// Binds the tab's controls to the page's members through a static table and adds one rule: the
// report time can be edited only while the daily report is applied and its list stands at entry 1.
// The time starts disabled in OnInitDialog; EnableSetting decides again when the daily box
// changes, and OnSelChange when the list does. Both rely on m_nDailyReport, which OnSelChange
// refreshes from the list.
constexpr UINT IDC_DAILY_APPLY = 1077, IDC_DAILY = 1025, IDC_TIME = 1040;

// clang-format off
// The report time has no apply box of its own: it follows the daily report list.
const ControlRow kControls[] = {
    {CtrlKind::Group, 0,    kNoMember,                           0, 0, 0,    {-1, 0, 0, 1}},
    {CtrlKind::Check, 1073, Element<&C::m_bReport, 0>(),         0, 0, 0,    {0, 0, 0, 1}, Element<&P::m_bReport, 0>(), Element<&S::m_bReport, 0>()},
    {CtrlKind::Label, 1027, kNoMember,                           0, 0, 0,    {0, 0, 1, 1}},
    {CtrlKind::Edit,  1027, Element<&C::m_strReport, 0>(),       0, 0, 1073, {0, 0, 2, 3}, Element<&P::m_strReport, 0>(), Element<&S::m_strReport, 0>()},
    {CtrlKind::Check, 1074, Element<&C::m_bReport, 1>(),         0, 0, 0,    {0, 1, 0, 1}, Element<&P::m_bReport, 1>(), Element<&S::m_bReport, 1>()},
    {CtrlKind::Label, 1029, kNoMember,                           0, 0, 0,    {0, 1, 1, 1}},
    {CtrlKind::Edit,  1029, Element<&C::m_strReport, 1>(),       0, 0, 1074, {0, 1, 2, 3}, Element<&P::m_strReport, 1>(), Element<&S::m_strReport, 1>()},
    {CtrlKind::Check, 1075, Element<&C::m_bReport, 2>(),         0, 0, 0,    {0, 2, 0, 1}, Element<&P::m_bReport, 2>(), Element<&S::m_bReport, 2>()},
    {CtrlKind::Label, 1031, kNoMember,                           0, 0, 0,    {0, 2, 1, 1}},
    {CtrlKind::Edit,  1031, Element<&C::m_strReport, 2>(),       0, 0, 1075, {0, 2, 2, 3}, Element<&P::m_strReport, 2>(), Element<&S::m_strReport, 2>()},
    {CtrlKind::Check, 1076, Element<&C::m_bReport, 3>(),         0, 0, 0,    {0, 3, 0, 1}, Element<&P::m_bReport, 3>(), Element<&S::m_bReport, 3>()},
    {CtrlKind::Label, 1039, kNoMember,                           0, 0, 0,    {0, 3, 1, 1}},
    {CtrlKind::Edit,  1039, Element<&C::m_strReport, 3>(),       0, 0, 1076, {0, 3, 2, 3}, Element<&P::m_strReport, 3>(), Element<&S::m_strReport, 3>()},
    {CtrlKind::Check, IDC_DAILY_APPLY, Member<&C::m_bDailyReport>(), 0, 0, 0, {0, 4, 0, 1}, Member<&P::m_bDailyReport>(), Member<&S::m_bDailyReport>()},
    {CtrlKind::Label, IDC_DAILY, kNoMember,                      0, 0, 0,    {0, 4, 1, 1}},
    {CtrlKind::List,  IDC_DAILY, Member<&C::m_nDailyReport>(),   0, 0, IDC_DAILY_APPLY, {0, 4, 2, 1}, Member<&P::m_nDailyReport>(), Member<&S::m_wDailyReport>()},
    {CtrlKind::Label, IDC_TIME, kNoMember,                       0, 0, 0,    {0, 4, 3, 1}},
    {CtrlKind::Edit,  IDC_TIME, Member<&C::m_strReportTime>(),   0, 0, 0,    {0, 4, 4, 1}, Member<&P::m_strReportTime>(), Member<&S::m_strReportTime>()},
    {CtrlKind::Check, 1078, Member<&C::m_bEventLogOverflow>(),   0, 0, 0,    {0, 5, 0, 1}, Member<&P::m_bEventLogOverflow>(), Member<&S::m_bEventLogOverflow>()},
    {CtrlKind::Label, 1083, kNoMember,                           0, 0, 0,    {0, 5, 1, 1}},
    {CtrlKind::List,  1083, Member<&C::m_nEventLogOverflow>(),   0, 0, 1078, {0, 5, 2, 1}, Member<&P::m_nEventLogOverflow>(), Member<&S::m_wEventLogOverflow>()},
    {CtrlKind::Check, 1079, Member<&C::m_bDataLogOverflow>(),    0, 0, 0,    {0, 6, 0, 1}, Member<&P::m_bDataLogOverflow>(), Member<&S::m_bDataLogOverflow>()},
    {CtrlKind::Label, 1084, kNoMember,                           0, 0, 0,    {0, 6, 1, 1}},
    {CtrlKind::List,  1084, Member<&C::m_nDataLogOverflow>(),    0, 0, 1079, {0, 6, 2, 1}, Member<&P::m_nDataLogOverflow>(), Member<&S::m_wDataLogOverflow>()},
};
// clang-format on

}  // namespace

CEmailChild2::CEmailChild2(QWidget* parent) : CCfgTab(parent) {
    InitControls(ControlTable{IDD_EMAIL_CHILD2, kControls, sizeof(kControls) / sizeof(kControls[0]),
                              SnmpMailSmsTexts().data(), SnmpMailSmsTexts().size()},
                 this);
}

void CEmailChild2::OnInitDialog() {
    CCfgTab::OnInitDialog();
    GetDlgItem(IDC_TIME)->setEnabled(false);
}

void CEmailChild2::EnableSetting(UINT applyId, bool ticked) {
    CCfgTab::EnableSetting(applyId, ticked);
    if (applyId == IDC_DAILY_APPLY) GetDlgItem(IDC_TIME)->setEnabled(ticked && m_nDailyReport == 1);
}

void CEmailChild2::OnSelChange(UINT id) {
    // Without this transfer the comparison below would use the entry chosen before the change.
    UpdateData(true);
    // The box is not tested again here, since the list follows that same box. Changes of the two
    // overflow lists leave the time alone.
    if (id == IDC_DAILY) GetDlgItem(IDC_TIME)->setEnabled(m_nDailyReport == 1);
}
