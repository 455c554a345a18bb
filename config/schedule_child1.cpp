// The schedule page's weekly tab: its control table.
#include "config/schedule_child1.h"

#include <QGridLayout>

#include "config/schedule_page_text.h"
#include "config/ups_schedule_page.h"

namespace {

// The container page's result members and the settings record's fields that the rows' values go to.
using P = CUPSSchedulePage;
using S = _CfgSchedule;

// clang-format off
const ControlRow kRows[] = {
//   kind            id    member                                         lim max apply  place  result  field
    {CtrlKind::Group, 0, kNoMember, 0, 0, 0, {-1, 0, 0, 1}},
    {CtrlKind::Static, 3000, kNoMember, 0, 0, 0, {0, 0, 2, 1}},
    {CtrlKind::Static, 3001, kNoMember, 0, 0, 0, {0, 0, 3, 1}},
    {CtrlKind::Check, 1032, Element<&CScheduleChild1::m_bDay, 0>(), 0, 0, 0, {0, 1, 0, 1}, Element<&P::m_bDay, 0>(), ElementMember<&S::m_Weekly, 0, &_CfgScheduleDay::m_bApply>()},
    {CtrlKind::Label, 1032, kNoMember, 0, 0, 0, {0, 1, 1, 1}},
    {CtrlKind::Edit, 1100, Element<&CScheduleChild1::m_strDayOn, 0>(), 0, 0, 1032, {0, 1, 2, 1}, Element<&P::m_strDayOn, 0>(), ElementMember<&S::m_Weekly, 0, &_CfgScheduleDay::m_strOn>()},
    {CtrlKind::Edit, 1003, Element<&CScheduleChild1::m_strDayOff, 0>(), 0, 0, 1032, {0, 1, 3, 1}, Element<&P::m_strDayOff, 0>(), ElementMember<&S::m_Weekly, 0, &_CfgScheduleDay::m_strOff>()},
    {CtrlKind::Check, 1033, Element<&CScheduleChild1::m_bDay, 1>(), 0, 0, 0, {0, 2, 0, 1}, Element<&P::m_bDay, 1>(), ElementMember<&S::m_Weekly, 1, &_CfgScheduleDay::m_bApply>()},
    {CtrlKind::Label, 1033, kNoMember, 0, 0, 0, {0, 2, 1, 1}},
    {CtrlKind::Edit, 1010, Element<&CScheduleChild1::m_strDayOn, 1>(), 0, 0, 1033, {0, 2, 2, 1}, Element<&P::m_strDayOn, 1>(), ElementMember<&S::m_Weekly, 1, &_CfgScheduleDay::m_strOn>()},
    {CtrlKind::Edit, 1012, Element<&CScheduleChild1::m_strDayOff, 1>(), 0, 0, 1033, {0, 2, 3, 1}, Element<&P::m_strDayOff, 1>(), ElementMember<&S::m_Weekly, 1, &_CfgScheduleDay::m_strOff>()},
    {CtrlKind::Check, 1034, Element<&CScheduleChild1::m_bDay, 2>(), 0, 0, 0, {0, 3, 0, 1}, Element<&P::m_bDay, 2>(), ElementMember<&S::m_Weekly, 2, &_CfgScheduleDay::m_bApply>()},
    {CtrlKind::Label, 1034, kNoMember, 0, 0, 0, {0, 3, 1, 1}},
    {CtrlKind::Edit, 1102, Element<&CScheduleChild1::m_strDayOn, 2>(), 0, 0, 1034, {0, 3, 2, 1}, Element<&P::m_strDayOn, 2>(), ElementMember<&S::m_Weekly, 2, &_CfgScheduleDay::m_strOn>()},
    {CtrlKind::Edit, 1103, Element<&CScheduleChild1::m_strDayOff, 2>(), 0, 0, 1034, {0, 3, 3, 1}, Element<&P::m_strDayOff, 2>(), ElementMember<&S::m_Weekly, 2, &_CfgScheduleDay::m_strOff>()},
    {CtrlKind::Check, 1035, Element<&CScheduleChild1::m_bDay, 3>(), 0, 0, 0, {0, 4, 0, 1}, Element<&P::m_bDay, 3>(), ElementMember<&S::m_Weekly, 3, &_CfgScheduleDay::m_bApply>()},
    {CtrlKind::Label, 1035, kNoMember, 0, 0, 0, {0, 4, 1, 1}},
    {CtrlKind::Edit, 1005, Element<&CScheduleChild1::m_strDayOn, 3>(), 0, 0, 1035, {0, 4, 2, 1}, Element<&P::m_strDayOn, 3>(), ElementMember<&S::m_Weekly, 3, &_CfgScheduleDay::m_strOn>()},
    {CtrlKind::Edit, 1027, Element<&CScheduleChild1::m_strDayOff, 3>(), 0, 0, 1035, {0, 4, 3, 1}, Element<&P::m_strDayOff, 3>(), ElementMember<&S::m_Weekly, 3, &_CfgScheduleDay::m_strOff>()},
    {CtrlKind::Check, 1036, Element<&CScheduleChild1::m_bDay, 4>(), 0, 0, 0, {0, 5, 0, 1}, Element<&P::m_bDay, 4>(), ElementMember<&S::m_Weekly, 4, &_CfgScheduleDay::m_bApply>()},
    {CtrlKind::Label, 1036, kNoMember, 0, 0, 0, {0, 5, 1, 1}},
    {CtrlKind::Edit, 1029, Element<&CScheduleChild1::m_strDayOn, 4>(), 0, 0, 1036, {0, 5, 2, 1}, Element<&P::m_strDayOn, 4>(), ElementMember<&S::m_Weekly, 4, &_CfgScheduleDay::m_strOn>()},
    {CtrlKind::Edit, 1031, Element<&CScheduleChild1::m_strDayOff, 4>(), 0, 0, 1036, {0, 5, 3, 1}, Element<&P::m_strDayOff, 4>(), ElementMember<&S::m_Weekly, 4, &_CfgScheduleDay::m_strOff>()},
    {CtrlKind::Check, 1037, Element<&CScheduleChild1::m_bDay, 5>(), 0, 0, 0, {0, 6, 0, 1}, Element<&P::m_bDay, 5>(), ElementMember<&S::m_Weekly, 5, &_CfgScheduleDay::m_bApply>()},
    {CtrlKind::Label, 1037, kNoMember, 0, 0, 0, {0, 6, 1, 1}},
    {CtrlKind::Edit, 1039, Element<&CScheduleChild1::m_strDayOn, 5>(), 0, 0, 1037, {0, 6, 2, 1}, Element<&P::m_strDayOn, 5>(), ElementMember<&S::m_Weekly, 5, &_CfgScheduleDay::m_strOn>()},
    {CtrlKind::Edit, 1040, Element<&CScheduleChild1::m_strDayOff, 5>(), 0, 0, 1037, {0, 6, 3, 1}, Element<&P::m_strDayOff, 5>(), ElementMember<&S::m_Weekly, 5, &_CfgScheduleDay::m_strOff>()},
    {CtrlKind::Check, 1038, Element<&CScheduleChild1::m_bDay, 6>(), 0, 0, 0, {0, 7, 0, 1}, Element<&P::m_bDay, 6>(), ElementMember<&S::m_Weekly, 6, &_CfgScheduleDay::m_bApply>()},
    {CtrlKind::Label, 1038, kNoMember, 0, 0, 0, {0, 7, 1, 1}},
    {CtrlKind::Edit, 1041, Element<&CScheduleChild1::m_strDayOn, 6>(), 0, 0, 1038, {0, 7, 2, 1}, Element<&P::m_strDayOn, 6>(), ElementMember<&S::m_Weekly, 6, &_CfgScheduleDay::m_strOn>()},
    {CtrlKind::Edit, 1042, Element<&CScheduleChild1::m_strDayOff, 6>(), 0, 0, 1038, {0, 7, 3, 1}, Element<&P::m_strDayOff, 6>(), ElementMember<&S::m_Weekly, 6, &_CfgScheduleDay::m_strOff>()},
};
// clang-format on

const ControlTable kTable{CScheduleChild1::IDD, kRows, std::size(kRows), g_scheduleChild1Text,
                          g_scheduleChild1TextSize};

}  // namespace

CScheduleChild1::CScheduleChild1(QWidget* parent) : CCfgTab(parent) {
    InitControls(kTable, this);
    // The groups keep their height; what the sheet has to spare stays below them.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) grid->setRowStretch(grid->rowCount(), 1);
}
