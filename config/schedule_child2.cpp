// The schedule page's dated tab: its control table.
#include "config/schedule_child2.h"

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
    {CtrlKind::Static, 3002, kNoMember, 0, 0, 0, {0, 0, 4, 1}},
    {CtrlKind::Check, 1064, Element<&CScheduleChild2::m_bDate, 0>(), 0, 0, 0, {0, 1, 0, 1}, Element<&P::m_bDate, 0>(), Element<&S::m_bDate, 0>()},
    {CtrlKind::Label, 1064, kNoMember, 0, 0, 0, {0, 1, 1, 1}},
    {CtrlKind::Edit, 1043, Element<&CScheduleChild2::m_strDate, 0>(), 0, 0, 1064, {0, 1, 2, 1}, Element<&P::m_strDate, 0>(), Element<&S::m_strDate, 0>()},
    {CtrlKind::Edit, 1044, Element<&CScheduleChild2::m_strDateOn, 0>(), 0, 0, 1064, {0, 1, 3, 1}, Element<&P::m_strDateOn, 0>(), Element<&S::m_strDateOn, 0>()},
    {CtrlKind::Edit, 1045, Element<&CScheduleChild2::m_strDateOff, 0>(), 0, 0, 1064, {0, 1, 4, 1}, Element<&P::m_strDateOff, 0>(), Element<&S::m_strDateOff, 0>()},
    {CtrlKind::Check, 1065, Element<&CScheduleChild2::m_bDate, 1>(), 0, 0, 0, {0, 2, 0, 1}, Element<&P::m_bDate, 1>(), Element<&S::m_bDate, 1>()},
    {CtrlKind::Label, 1065, kNoMember, 0, 0, 0, {0, 2, 1, 1}},
    {CtrlKind::Edit, 1046, Element<&CScheduleChild2::m_strDate, 1>(), 0, 0, 1065, {0, 2, 2, 1}, Element<&P::m_strDate, 1>(), Element<&S::m_strDate, 1>()},
    {CtrlKind::Edit, 1047, Element<&CScheduleChild2::m_strDateOn, 1>(), 0, 0, 1065, {0, 2, 3, 1}, Element<&P::m_strDateOn, 1>(), Element<&S::m_strDateOn, 1>()},
    {CtrlKind::Edit, 1048, Element<&CScheduleChild2::m_strDateOff, 1>(), 0, 0, 1065, {0, 2, 4, 1}, Element<&P::m_strDateOff, 1>(), Element<&S::m_strDateOff, 1>()},
    {CtrlKind::Check, 1066, Element<&CScheduleChild2::m_bDate, 2>(), 0, 0, 0, {0, 3, 0, 1}, Element<&P::m_bDate, 2>(), Element<&S::m_bDate, 2>()},
    {CtrlKind::Label, 1066, kNoMember, 0, 0, 0, {0, 3, 1, 1}},
    {CtrlKind::Edit, 1049, Element<&CScheduleChild2::m_strDate, 2>(), 0, 0, 1066, {0, 3, 2, 1}, Element<&P::m_strDate, 2>(), Element<&S::m_strDate, 2>()},
    {CtrlKind::Edit, 1050, Element<&CScheduleChild2::m_strDateOn, 2>(), 0, 0, 1066, {0, 3, 3, 1}, Element<&P::m_strDateOn, 2>(), Element<&S::m_strDateOn, 2>()},
    {CtrlKind::Edit, 1051, Element<&CScheduleChild2::m_strDateOff, 2>(), 0, 0, 1066, {0, 3, 4, 1}, Element<&P::m_strDateOff, 2>(), Element<&S::m_strDateOff, 2>()},
    {CtrlKind::Check, 1067, Element<&CScheduleChild2::m_bDate, 3>(), 0, 0, 0, {0, 4, 0, 1}, Element<&P::m_bDate, 3>(), Element<&S::m_bDate, 3>()},
    {CtrlKind::Label, 1067, kNoMember, 0, 0, 0, {0, 4, 1, 1}},
    {CtrlKind::Edit, 1052, Element<&CScheduleChild2::m_strDate, 3>(), 0, 0, 1067, {0, 4, 2, 1}, Element<&P::m_strDate, 3>(), Element<&S::m_strDate, 3>()},
    {CtrlKind::Edit, 1053, Element<&CScheduleChild2::m_strDateOn, 3>(), 0, 0, 1067, {0, 4, 3, 1}, Element<&P::m_strDateOn, 3>(), Element<&S::m_strDateOn, 3>()},
    {CtrlKind::Edit, 1054, Element<&CScheduleChild2::m_strDateOff, 3>(), 0, 0, 1067, {0, 4, 4, 1}, Element<&P::m_strDateOff, 3>(), Element<&S::m_strDateOff, 3>()},
    {CtrlKind::Check, 1068, Element<&CScheduleChild2::m_bDate, 4>(), 0, 0, 0, {0, 5, 0, 1}, Member<&P::m_bDate5>(), Element<&S::m_bDate, 4>()},
    {CtrlKind::Label, 1068, kNoMember, 0, 0, 0, {0, 5, 1, 1}},
    {CtrlKind::Edit, 1055, Element<&CScheduleChild2::m_strDate, 4>(), 0, 0, 1068, {0, 5, 2, 1}, Element<&P::m_strDate, 4>(), Element<&S::m_strDate, 4>()},
    {CtrlKind::Edit, 1056, Element<&CScheduleChild2::m_strDateOn, 4>(), 0, 0, 1068, {0, 5, 3, 1}, Element<&P::m_strDateOn, 4>(), Element<&S::m_strDateOn, 4>()},
    {CtrlKind::Edit, 1057, Element<&CScheduleChild2::m_strDateOff, 4>(), 0, 0, 1068, {0, 5, 4, 1}, Element<&P::m_strDateOff, 4>(), Element<&S::m_strDateOff, 4>()},
    {CtrlKind::Check, 1069, Element<&CScheduleChild2::m_bDate, 5>(), 0, 0, 0, {0, 6, 0, 1}, Element<&P::m_bDate, 4>(), Element<&S::m_bDate, 5>()},
    {CtrlKind::Label, 1069, kNoMember, 0, 0, 0, {0, 6, 1, 1}},
    {CtrlKind::Edit, 1058, Element<&CScheduleChild2::m_strDate, 5>(), 0, 0, 1069, {0, 6, 2, 1}, Element<&P::m_strDate, 5>(), Element<&S::m_strDate, 5>()},
    {CtrlKind::Edit, 1059, Element<&CScheduleChild2::m_strDateOn, 5>(), 0, 0, 1069, {0, 6, 3, 1}, Element<&P::m_strDateOn, 5>(), Element<&S::m_strDateOn, 5>()},
    {CtrlKind::Edit, 1060, Element<&CScheduleChild2::m_strDateOff, 5>(), 0, 0, 1069, {0, 6, 4, 1}, Element<&P::m_strDateOff, 5>(), Element<&S::m_strDateOff, 5>()},
    {CtrlKind::Check, 1070, Element<&CScheduleChild2::m_bDate, 6>(), 0, 0, 0, {0, 7, 0, 1}, Element<&P::m_bDate, 5>(), Element<&S::m_bDate, 6>()},
    {CtrlKind::Label, 1070, kNoMember, 0, 0, 0, {0, 7, 1, 1}},
    {CtrlKind::Edit, 1061, Element<&CScheduleChild2::m_strDate, 6>(), 0, 0, 1070, {0, 7, 2, 1}, Element<&P::m_strDate, 6>(), Element<&S::m_strDate, 6>()},
    {CtrlKind::Edit, 1062, Element<&CScheduleChild2::m_strDateOn, 6>(), 0, 0, 1070, {0, 7, 3, 1}, Element<&P::m_strDateOn, 6>(), Element<&S::m_strDateOn, 6>()},
    {CtrlKind::Edit, 1063, Element<&CScheduleChild2::m_strDateOff, 6>(), 0, 0, 1070, {0, 7, 4, 1}, Element<&P::m_strDateOff, 6>(), Element<&S::m_strDateOff, 6>()},
    {CtrlKind::Check, 1071, Member<&CScheduleChild2::m_bWarning>(), 0, 0, 0, {0, 8, 0, 2}, Member<&P::m_bWarning>(), Member<&S::m_bWarning>()},
    {CtrlKind::List, 1004, Member<&CScheduleChild2::m_nWarning>(), 0, 0, 1071, {0, 8, 2, 1}, Member<&P::m_nWarning>(), Member<&S::m_nWarning>()},
    {CtrlKind::Unit, 1004, kNoMember, 0, 0, 0, {0, 8, 3, 2}},
    {CtrlKind::Group, 1, kNoMember, 0, 0, 0, {-1, 1, 0, 1}},
    {CtrlKind::Check, 1072, Element<&CScheduleChild2::m_bWolHost, 0>(), 0, 0, 0, {1, 0, 0, 1}, Element<&P::m_bWolHost, 0>(), Element<&S::m_bWolHost, 0>()},
    {CtrlKind::Label, 1072, kNoMember, 0, 0, 0, {1, 0, 1, 1}},
    {CtrlKind::Edit, 1080, Element<&CScheduleChild2::m_strWolHost, 0>(), 0, 0, 1072, {1, 0, 2, 1}, Element<&P::m_strWolHost, 0>(), Element<&S::m_strWolHost, 0>()},
    {CtrlKind::Check, 1073, Element<&CScheduleChild2::m_bWolHost, 1>(), 0, 0, 0, {1, 1, 0, 1}, Element<&P::m_bWolHost, 1>(), Element<&S::m_bWolHost, 1>()},
    {CtrlKind::Label, 1073, kNoMember, 0, 0, 0, {1, 1, 1, 1}},
    {CtrlKind::Edit, 1081, Element<&CScheduleChild2::m_strWolHost, 1>(), 0, 0, 1073, {1, 1, 2, 1}, Element<&P::m_strWolHost, 1>(), Element<&S::m_strWolHost, 1>()},
    {CtrlKind::Check, 1074, Element<&CScheduleChild2::m_bWolHost, 2>(), 0, 0, 0, {1, 2, 0, 1}, Element<&P::m_bWolHost, 2>(), Element<&S::m_bWolHost, 2>()},
    {CtrlKind::Label, 1074, kNoMember, 0, 0, 0, {1, 2, 1, 1}},
    {CtrlKind::Edit, 1082, Element<&CScheduleChild2::m_strWolHost, 2>(), 0, 0, 1074, {1, 2, 2, 1}, Element<&P::m_strWolHost, 2>(), Element<&S::m_strWolHost, 2>()},
    {CtrlKind::Check, 1075, Element<&CScheduleChild2::m_bWolHost, 3>(), 0, 0, 0, {1, 3, 0, 1}, Element<&P::m_bWolHost, 3>(), Element<&S::m_bWolHost, 3>()},
    {CtrlKind::Label, 1075, kNoMember, 0, 0, 0, {1, 3, 1, 1}},
    {CtrlKind::Edit, 1083, Element<&CScheduleChild2::m_strWolHost, 3>(), 0, 0, 1075, {1, 3, 2, 1}, Element<&P::m_strWolHost, 3>(), Element<&S::m_strWolHost, 3>()},
    {CtrlKind::Check, 1076, Element<&CScheduleChild2::m_bWolHost, 4>(), 0, 0, 0, {1, 4, 0, 1}, Element<&P::m_bWolHost, 4>(), Element<&S::m_bWolHost, 4>()},
    {CtrlKind::Label, 1076, kNoMember, 0, 0, 0, {1, 4, 1, 1}},
    {CtrlKind::Edit, 1084, Element<&CScheduleChild2::m_strWolHost, 4>(), 0, 0, 1076, {1, 4, 2, 1}, Element<&P::m_strWolHost, 4>(), Element<&S::m_strWolHost, 4>()},
    {CtrlKind::Check, 1077, Element<&CScheduleChild2::m_bWolHost, 5>(), 0, 0, 0, {1, 5, 0, 1}, Element<&P::m_bWolHost, 5>(), Element<&S::m_bWolHost, 5>()},
    {CtrlKind::Label, 1077, kNoMember, 0, 0, 0, {1, 5, 1, 1}},
    {CtrlKind::Edit, 1085, Element<&CScheduleChild2::m_strWolHost, 5>(), 0, 0, 1077, {1, 5, 2, 1}, Element<&P::m_strWolHost, 5>(), Element<&S::m_strWolHost, 5>()},
    {CtrlKind::Check, 1078, Element<&CScheduleChild2::m_bWolHost, 6>(), 0, 0, 0, {1, 6, 0, 1}, Element<&P::m_bWolHost, 6>(), Element<&S::m_bWolHost, 6>()},
    {CtrlKind::Label, 1078, kNoMember, 0, 0, 0, {1, 6, 1, 1}},
    {CtrlKind::Edit, 1086, Element<&CScheduleChild2::m_strWolHost, 6>(), 0, 0, 1078, {1, 6, 2, 1}, Element<&P::m_strWolHost, 6>(), Element<&S::m_strWolHost, 6>()},
    {CtrlKind::Check, 1079, Element<&CScheduleChild2::m_bWolHost, 7>(), 0, 0, 0, {1, 7, 0, 1}, Element<&P::m_bWolHost, 7>(), Element<&S::m_bWolHost, 7>()},
    {CtrlKind::Label, 1079, kNoMember, 0, 0, 0, {1, 7, 1, 1}},
    {CtrlKind::Edit, 1087, Element<&CScheduleChild2::m_strWolHost, 7>(), 0, 0, 1079, {1, 7, 2, 1}, Element<&P::m_strWolHost, 7>(), Element<&S::m_strWolHost, 7>()},
};
// clang-format on

const ControlTable kTable{CScheduleChild2::IDD, kRows, std::size(kRows), g_scheduleChild2Text,
                          g_scheduleChild2TextSize};

}  // namespace

CScheduleChild2::CScheduleChild2(QWidget* parent) : CCfgTab(parent) {
    InitControls(kTable, this);
    // The groups keep their height; what the sheet has to spare stays below them.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) grid->setRowStretch(grid->rowCount(), 1);
}
