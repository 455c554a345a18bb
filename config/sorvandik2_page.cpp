// The environment sensor page: its control table, which also names each value's field of the environment
// record.
#include "config/sorvandik2_page.h"

#include <QGridLayout>

#include "config/sorvandik2_page_text.h"

namespace {

using R = _CfgEnvironment;

// clang-format off
const ControlRow kRows[] = {
//   kind            id    member                                         lim max apply  place  result  field
    {CtrlKind::Group, 0, kNoMember, 0, 0, 0, {-1, 0, 0, 1}},
    {CtrlKind::Static, 3000, kNoMember, 0, 0, 0, {0, 0, 2, 1}},
    {CtrlKind::Static, 3001, kNoMember, 0, 0, 0, {0, 0, 3, 1}},
    {CtrlKind::Check, 1035, Member<&CSorvandik2Page::m_bHumidity>(), 0, 0, 0, {0, 1, 0, 1}, kNoMember, Member<&R::m_bHumidity>()},
    {CtrlKind::Label, 1035, kNoMember, 0, 0, 0, {0, 1, 1, 1}},
    {CtrlKind::Edit, 1100, Member<&CSorvandik2Page::m_strHumidityLow>(), 0, 0, 1035, {0, 1, 2, 1}, kNoMember, Member<&R::m_strHumidityLow>()},
    {CtrlKind::Edit, 1003, Member<&CSorvandik2Page::m_strHumidityHigh>(), 0, 0, 1035, {0, 1, 3, 1}, kNoMember, Member<&R::m_strHumidityHigh>()},
    {CtrlKind::Check, 1091, Member<&CSorvandik2Page::m_bTemperature>(), 0, 0, 0, {0, 2, 0, 1}, kNoMember, Member<&R::m_bTemperature>()},
    {CtrlKind::Label, 1091, kNoMember, 0, 0, 0, {0, 2, 1, 1}},
    {CtrlKind::Edit, 1010, Member<&CSorvandik2Page::m_strTemperatureLow>(), 0, 0, 1091, {0, 2, 2, 1}, kNoMember, Member<&R::m_strTemperatureLow>()},
    {CtrlKind::Edit, 1012, Member<&CSorvandik2Page::m_strTemperatureHigh>(), 0, 0, 1091, {0, 2, 3, 1}, kNoMember, Member<&R::m_strTemperatureHigh>()},
    {CtrlKind::Group, 1, kNoMember, 0, 0, 0, {-1, 1, 0, 1}},
    {CtrlKind::Check, 1092, Element<&CSorvandik2Page::m_bLabel, 0>(), 0, 0, 0, {1, 0, 0, 1}, kNoMember, Element<&R::m_bLabel, 0>()},
    {CtrlKind::Label, 1092, kNoMember, 0, 0, 0, {1, 0, 1, 1}},
    {CtrlKind::Edit, 1102, Element<&CSorvandik2Page::m_strLabel, 0>(), 0, 0, 1092, {1, 0, 2, 1}, kNoMember, Element<&R::m_strLabel, 0>()},
    {CtrlKind::Check, 1093, Element<&CSorvandik2Page::m_bLabel, 1>(), 0, 0, 0, {1, 1, 0, 1}, kNoMember, Element<&R::m_bLabel, 1>()},
    {CtrlKind::Label, 1093, kNoMember, 0, 0, 0, {1, 1, 1, 1}},
    {CtrlKind::Edit, 1103, Element<&CSorvandik2Page::m_strLabel, 1>(), 0, 0, 1093, {1, 1, 2, 1}, kNoMember, Element<&R::m_strLabel, 1>()},
    {CtrlKind::Check, 1094, Element<&CSorvandik2Page::m_bLabel, 2>(), 0, 0, 0, {1, 2, 0, 1}, kNoMember, Element<&R::m_bLabel, 2>()},
    {CtrlKind::Label, 1094, kNoMember, 0, 0, 0, {1, 2, 1, 1}},
    {CtrlKind::Edit, 1104, Element<&CSorvandik2Page::m_strLabel, 2>(), 0, 0, 1094, {1, 2, 2, 1}, kNoMember, Element<&R::m_strLabel, 2>()},
    {CtrlKind::Check, 1095, Element<&CSorvandik2Page::m_bLabel, 3>(), 0, 0, 0, {1, 3, 0, 1}, kNoMember, Element<&R::m_bLabel, 3>()},
    {CtrlKind::Label, 1095, kNoMember, 0, 0, 0, {1, 3, 1, 1}},
    {CtrlKind::Edit, 1105, Element<&CSorvandik2Page::m_strLabel, 3>(), 0, 0, 1095, {1, 3, 2, 1}, kNoMember, Element<&R::m_strLabel, 3>()},
    {CtrlKind::Check, 1096, Element<&CSorvandik2Page::m_bLabel, 4>(), 0, 0, 0, {1, 4, 0, 1}, kNoMember, Element<&R::m_bLabel, 4>()},
    {CtrlKind::Label, 1096, kNoMember, 0, 0, 0, {1, 4, 1, 1}},
    {CtrlKind::Edit, 1106, Element<&CSorvandik2Page::m_strLabel, 4>(), 0, 0, 1096, {1, 4, 2, 1}, kNoMember, Element<&R::m_strLabel, 4>()},
    {CtrlKind::Check, 1097, Element<&CSorvandik2Page::m_bLabel, 5>(), 0, 0, 0, {1, 5, 0, 1}, kNoMember, Element<&R::m_bLabel, 5>()},
    {CtrlKind::Label, 1097, kNoMember, 0, 0, 0, {1, 5, 1, 1}},
    {CtrlKind::Edit, 1107, Element<&CSorvandik2Page::m_strLabel, 5>(), 0, 0, 1097, {1, 5, 2, 1}, kNoMember, Element<&R::m_strLabel, 5>()},
    {CtrlKind::Check, 1098, Element<&CSorvandik2Page::m_bLabel, 6>(), 0, 0, 0, {1, 6, 0, 1}, kNoMember, Element<&R::m_bLabel, 6>()},
    {CtrlKind::Label, 1098, kNoMember, 0, 0, 0, {1, 6, 1, 1}},
    {CtrlKind::Edit, 1108, Element<&CSorvandik2Page::m_strLabel, 6>(), 0, 0, 1098, {1, 6, 2, 1}, kNoMember, Element<&R::m_strLabel, 6>()},
};
// clang-format on

const ControlTable kTable{CSorvandik2Page::IDD, kRows, std::size(kRows), g_sorvandik2PageText,
                          g_sorvandik2PageTextSize};

}  // namespace

CSorvandik2Page::CSorvandik2Page(QWidget* parent) : CCfgSheetPage(CFGPAGE_ENVIRONMENT, parent) {
    InitControls(kTable, this);
    // The groups keep their height; what the sheet has to spare stays below them.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) grid->setRowStretch(grid->rowCount(), 1);
}
