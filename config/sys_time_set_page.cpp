// The system time page: its control table, which also names each value's field of the time record.
#include "config/sys_time_set_page.h"

#include <QGridLayout>

#include "config/sys_time_set_page_text.h"

namespace {

using R = _CfgTime;

// clang-format off
const ControlRow kRows[] = {
//   kind            id    member                                         lim max apply  place  result  field
    {CtrlKind::Group, 0, kNoMember, 0, 0, 0, {-1, 0, 0, 1}},
    {CtrlKind::Check, 1035, Member<&CSysTimeSetPage::m_bUpdatePeriod>(), 0, 0, 0, {0, 0, 0, 1}, kNoMember, Member<&R::m_bUpdatePeriod>()},
    {CtrlKind::Label, 1035, kNoMember, 0, 0, 0, {0, 0, 1, 1}},
    {CtrlKind::List, 1004, Member<&CSysTimeSetPage::m_nUpdatePeriod>(), 0, 0, 1035, {0, 0, 2, 2}, kNoMember, Member<&R::m_nUpdatePeriod>()},
    {CtrlKind::Check, 1091, Member<&CSysTimeSetPage::m_bTimeServer>(), 0, 0, 0, {0, 1, 0, 1}, kNoMember, Member<&R::m_bTimeServer>()},
    {CtrlKind::Label, 1091, kNoMember, 0, 0, 0, {0, 1, 1, 1}},
    {CtrlKind::List, 1005, Member<&CSysTimeSetPage::m_nTimeServer>(), 0, 0, 1091, {0, 1, 2, 2}, kNoMember, Member<&R::m_nTimeServer>()},
    {CtrlKind::Check, 1092, Member<&CSysTimeSetPage::m_bTimeZone>(), 0, 0, 0, {0, 2, 0, 1}, kNoMember, Member<&R::m_bTimeZone>()},
    {CtrlKind::Label, 1092, kNoMember, 0, 0, 0, {0, 2, 1, 1}},
    {CtrlKind::List, 1018, Member<&CSysTimeSetPage::m_nTimeZone>(), 0, 0, 1092, {0, 2, 2, 2}, kNoMember, Member<&R::m_nTimeZone>()},
    {CtrlKind::Check, 1093, Member<&CSysTimeSetPage::m_bDaylightSaving>(), 0, 0, 0, {0, 3, 0, 1}, kNoMember, Member<&R::m_bDaylightSaving>()},
    {CtrlKind::Label, 1093, kNoMember, 0, 0, 0, {0, 3, 1, 1}},
    {CtrlKind::List, 1022, Member<&CSysTimeSetPage::m_nDaylightSaving>(), 0, 0, 1093, {0, 3, 2, 2}, kNoMember, Member<&R::m_nDaylightSaving>()},
    {CtrlKind::Check, 1094, Member<&CSysTimeSetPage::m_bSystemTime>(), 0, 0, 0, {0, 4, 0, 1}, kNoMember, Member<&R::m_bSystemTime>()},
    {CtrlKind::Label, 1094, kNoMember, 0, 0, 0, {0, 4, 1, 1}},
    {CtrlKind::Edit, 1100, Member<&CSysTimeSetPage::m_strSystemTime>(), 0, 0, 1094, {0, 4, 2, 2}, kNoMember, Member<&R::m_strSystemTime>()},
    {CtrlKind::Group, 1, kNoMember, 0, 0, 0, {-1, 1, 0, 1}},
    {CtrlKind::Check, 1095, Member<&CSysTimeSetPage::m_bAutoRestart>(), 0, 0, 0, {1, 0, 0, 1}, kNoMember, Member<&R::m_bAutoRestart>()},
    {CtrlKind::Label, 1095, kNoMember, 0, 0, 0, {1, 0, 1, 1}},
    {CtrlKind::Edit, 1003, Member<&CSysTimeSetPage::m_strRestartPeriod>(), 0, 0, 1095, {1, 0, 2, 1}, kNoMember, Member<&R::m_strRestartPeriod>()},
    {CtrlKind::List, 1025, Member<&CSysTimeSetPage::m_nRestartUnit>(), 0, 0, 1095, {1, 0, 3, 1}, kNoMember, Member<&R::m_nRestartUnit>()},
};
// clang-format on

const ControlTable kTable{CSysTimeSetPage::IDD, kRows, std::size(kRows), g_sysTimeSetPageText,
                          g_sysTimeSetPageTextSize};

}  // namespace

CSysTimeSetPage::CSysTimeSetPage(QWidget* parent) : CCfgSheetPage(CFGPAGE_TIME, parent) {
    InitControls(kTable, this);
    // The groups keep their height; what the sheet has to spare stays below them.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) grid->setRowStretch(grid->rowCount(), 1);
}
