// The modem page: its control table (which names each value's field of the modem record) and the rule that
// only the chosen type's group can be edited.
#include "config/modem_set_page.h"

#include <QGridLayout>
#include <QWidget>

#include "config/modem_set_page_text.h"

namespace {

using R = _CfgModem;

// Binds the modem settings to members through a static table and keeps just one of three groups,
// SMS, PPP or switch, open for editing according to the modem type. GroupOf turns the type into a
// group, and both the enabling and the copying of flags depend on it. OnInitDialog disables
// everything but the type's box, EnableSetting opens the chosen group when that box is ticked, and
// OnSelChange moves from one group to another. CopyFlags drops ticks left in the groups not
// chosen, and CopyTo and AnyApplyFlagSet both go through it, so they agree on what is applied.
constexpr UINT kTypeBox = 1035;
// Both ids also stand as plain numbers in the table's first group and must be changed there too.
constexpr UINT kTypeList = 1004;

// clang-format off
const ControlRow kRows[] = {
//   kind            id    member                                         lim max apply  place  result  field
    {CtrlKind::Group, 0, kNoMember, 0, 0, 0, {-1, 0, 0, 2}},
    {CtrlKind::Check, 1035, Member<&CModemSetPage::m_bModemType>(), 0, 0, 0, {0, 0, 0, 1}, kNoMember, Member<&R::m_bModemType>()},
    {CtrlKind::Label, 1035, kNoMember, 0, 0, 0, {0, 0, 1, 1}},
    {CtrlKind::List, 1004, Member<&CModemSetPage::m_nModemType>(), 0, 0, 1035, {0, 0, 2, 1}, kNoMember, Member<&R::m_nModemType>()},
    {CtrlKind::Group, 1, kNoMember, 0, 0, 0, {-1, 1, 0, 1}},
    {CtrlKind::Check, 1091, Member<&CModemSetPage::m_bSmsMode>(), 0, 0, 0, {1, 0, 0, 1}, kNoMember, Member<&R::m_bSmsMode>()},
    {CtrlKind::Label, 1091, kNoMember, 0, 0, 0, {1, 0, 1, 1}},
    {CtrlKind::List, 1005, Member<&CModemSetPage::m_nSmsMode>(), 0, 0, 1091, {1, 0, 2, 1}, kNoMember, Member<&R::m_nSmsMode>()},
    {CtrlKind::Check, 1092, Member<&CModemSetPage::m_bSimPin>(), 0, 0, 0, {1, 1, 0, 1}, kNoMember, Member<&R::m_bSimPin>()},
    {CtrlKind::Label, 1092, kNoMember, 0, 0, 0, {1, 1, 1, 1}},
    {CtrlKind::Password, 1003, Member<&CModemSetPage::m_strSimPin>(), 0, 0, 1092, {1, 1, 2, 1}, kNoMember, Member<&R::m_strSimPin>()},
    {CtrlKind::Check, 1093, Member<&CModemSetPage::m_bSimPinConfirm>(), 0, 0, 0, {1, 2, 0, 1}, kNoMember, Member<&R::m_bSimPinConfirm>()},
    {CtrlKind::Label, 1093, kNoMember, 0, 0, 0, {1, 2, 1, 1}},
    {CtrlKind::Password, 1010, Member<&CModemSetPage::m_strSimPinConfirm>(), 0, 0, 1093, {1, 2, 2, 1}, kNoMember, Member<&R::m_strSimPinConfirm>()},
    {CtrlKind::Group, 2, kNoMember, 0, 0, 0, {-1, 1, 1, 1}},
    {CtrlKind::Check, 1094, Member<&CModemSetPage::m_bLoginName>(), 0, 0, 0, {2, 0, 0, 1}, kNoMember, Member<&R::m_bLoginName>()},
    {CtrlKind::Label, 1094, kNoMember, 0, 0, 0, {2, 0, 1, 1}},
    {CtrlKind::Edit, 1100, Member<&CModemSetPage::m_strLoginName>(), 0, 0, 1094, {2, 0, 2, 1}, kNoMember, Member<&R::m_strLoginName>()},
    {CtrlKind::Check, 1095, Member<&CModemSetPage::m_bLoginPassword>(), 0, 0, 0, {2, 1, 0, 1}, kNoMember, Member<&R::m_bLoginPassword>()},
    {CtrlKind::Label, 1095, kNoMember, 0, 0, 0, {2, 1, 1, 1}},
    {CtrlKind::Password, 1101, Member<&CModemSetPage::m_strLoginPassword>(), 0, 0, 1095, {2, 1, 2, 1}, kNoMember, Member<&R::m_strLoginPassword>()},
    {CtrlKind::Check, 1036, Member<&CModemSetPage::m_bPppServer>(), 0, 0, 0, {2, 2, 0, 1}, kNoMember, Member<&R::m_bPppServer>()},
    {CtrlKind::Label, 1036, kNoMember, 0, 0, 0, {2, 2, 1, 1}},
    {CtrlKind::Edit, 1102, Member<&CModemSetPage::m_strPppServer>(), 0, 0, 1036, {2, 2, 2, 1}, kNoMember, Member<&R::m_strPppServer>()},
    {CtrlKind::Check, 1064, Member<&CModemSetPage::m_bLoginIp>(), 0, 0, 0, {2, 3, 0, 1}, kNoMember, Member<&R::m_bLoginIp>()},
    {CtrlKind::Label, 1064, kNoMember, 0, 0, 0, {2, 3, 1, 1}},
    {CtrlKind::Edit, 1103, Member<&CModemSetPage::m_strLoginIp>(), 0, 0, 1064, {2, 3, 2, 1}, kNoMember, Member<&R::m_strLoginIp>()},
    {CtrlKind::Check, 1065, Member<&CModemSetPage::m_bModemScript>(), 0, 0, 0, {2, 4, 0, 1}, kNoMember, Member<&R::m_bModemScript>()},
    {CtrlKind::Label, 1065, kNoMember, 0, 0, 0, {2, 4, 1, 1}},
    {CtrlKind::Edit, 1104, Member<&CModemSetPage::m_strModemScript>(), 0, 0, 1065, {2, 4, 2, 1}, kNoMember, Member<&R::m_strModemScript>()},
    {CtrlKind::Group, 3, kNoMember, 0, 0, 0, {-1, 2, 0, 2}},
    {CtrlKind::Check, 1066, Member<&CModemSetPage::m_bSwitchSelect>(), 0, 0, 0, {3, 0, 0, 1}, kNoMember, Member<&R::m_bSwitchSelect>()},
    {CtrlKind::Label, 1066, kNoMember, 0, 0, 0, {3, 0, 1, 1}},
    {CtrlKind::List, 1018, Member<&CModemSetPage::m_nSwitchSelect>(), 0, 0, 1066, {3, 0, 2, 3}, kNoMember, Member<&R::m_nSwitchSelect>()},
    {CtrlKind::Check, 1067, Member<&CModemSetPage::m_bAddressChange>(), 0, 0, 0, {3, 1, 0, 1}, kNoMember, Member<&R::m_bAddressChange>()},
    {CtrlKind::Label, 1067, kNoMember, 0, 0, 0, {3, 1, 1, 1}},
    {CtrlKind::List, 1022, Member<&CModemSetPage::m_nAddressChange>(), 0, 0, 1067, {3, 1, 2, 3}, kNoMember, Member<&R::m_nAddressChange>()},
    {CtrlKind::Check, 1068, Member<&CModemSetPage::m_bIdentification>(), 0, 0, 0, {3, 2, 0, 1}, kNoMember, Member<&R::m_bIdentification>()},
    {CtrlKind::Label, 1068, kNoMember, 0, 0, 0, {3, 2, 1, 1}},
    {CtrlKind::Edit, 1031, Member<&CModemSetPage::m_strIdentification>(), 0, 0, 1068, {3, 2, 2, 3}, kNoMember, Member<&R::m_strIdentification>()},
    {CtrlKind::Static, 3000, kNoMember, 0, 0, 0, {3, 3, 0, 1}},
    {CtrlKind::Static, 3001, kNoMember, 0, 0, 0, {3, 3, 1, 1}},
    {CtrlKind::Static, 3002, kNoMember, 0, 0, 0, {3, 3, 2, 1}},
    {CtrlKind::Static, 3003, kNoMember, 0, 0, 0, {3, 3, 3, 1}},
    {CtrlKind::Static, 3004, kNoMember, 0, 0, 0, {3, 3, 4, 2}},
    {CtrlKind::Static, 3005, kNoMember, 0, 0, 0, {3, 3, 6, 2}},
    {CtrlKind::Check, 1069, Element<&CModemSetPage::m_bOutlet, 0>(), 0, 0, 0, {3, 4, 0, 1}, kNoMember, Element<&R::m_bOutlet, 0>()},
    {CtrlKind::Edit, 1012, Element<&CModemSetPage::m_strOutletName, 0>(), 0, 0, 1069, {3, 4, 1, 1}, kNoMember, Element<&R::m_strOutletName, 0>()},
    {CtrlKind::List, 1025, Element<&CModemSetPage::m_nPhoneControl, 0>(), 0, 0, 1069, {3, 4, 2, 1}, kNoMember, Element<&R::m_nPhoneControl, 0>()},
    {CtrlKind::List, 1083, Element<&CModemSetPage::m_nControlType, 0>(), 0, 0, 1069, {3, 4, 3, 1}, kNoMember, Element<&R::m_nControlType, 0>()},
    {CtrlKind::Edit, 1027, Element<&CModemSetPage::m_strOffDelay, 0>(), 0, 0, 1069, {3, 4, 4, 1}, kNoMember, Element<&R::m_strOffDelay, 0>()},
    {CtrlKind::Unit, 1027, kNoMember, 0, 0, 0, {3, 4, 5, 1}},
    {CtrlKind::Edit, 1029, Element<&CModemSetPage::m_strResumeDelay, 0>(), 0, 0, 1069, {3, 4, 6, 1}, kNoMember, Element<&R::m_strResumeDelay, 0>()},
    {CtrlKind::Unit, 1029, kNoMember, 0, 0, 0, {3, 4, 7, 1}},
    {CtrlKind::Check, 1070, Element<&CModemSetPage::m_bOutlet, 1>(), 0, 0, 0, {3, 5, 0, 1}, kNoMember, Element<&R::m_bOutlet, 1>()},
    {CtrlKind::Edit, 1013, Element<&CModemSetPage::m_strOutletName, 1>(), 0, 0, 1070, {3, 5, 1, 1}, kNoMember, Element<&R::m_strOutletName, 1>()},
    {CtrlKind::List, 1026, Element<&CModemSetPage::m_nPhoneControl, 1>(), 0, 0, 1070, {3, 5, 2, 1}, kNoMember, Element<&R::m_nPhoneControl, 1>()},
    {CtrlKind::List, 1084, Element<&CModemSetPage::m_nControlType, 1>(), 0, 0, 1070, {3, 5, 3, 1}, kNoMember, Element<&R::m_nControlType, 1>()},
    {CtrlKind::Edit, 1028, Element<&CModemSetPage::m_strOffDelay, 1>(), 0, 0, 1070, {3, 5, 4, 1}, kNoMember, Element<&R::m_strOffDelay, 1>()},
    {CtrlKind::Unit, 1028, kNoMember, 0, 0, 0, {3, 5, 5, 1}},
    {CtrlKind::Edit, 1030, Element<&CModemSetPage::m_strResumeDelay, 1>(), 0, 0, 1070, {3, 5, 6, 1}, kNoMember, Element<&R::m_strResumeDelay, 1>()},
    {CtrlKind::Unit, 1030, kNoMember, 0, 0, 0, {3, 5, 7, 1}},
    {CtrlKind::Check, 1071, Element<&CModemSetPage::m_bOutlet, 2>(), 0, 0, 0, {3, 6, 0, 1}, kNoMember, Element<&R::m_bOutlet, 2>()},
    {CtrlKind::Edit, 1014, Element<&CModemSetPage::m_strOutletName, 2>(), 0, 0, 1071, {3, 6, 1, 1}, kNoMember, Element<&R::m_strOutletName, 2>()},
    {CtrlKind::List, 1034, Element<&CModemSetPage::m_nPhoneControl, 2>(), 0, 0, 1071, {3, 6, 2, 1}, kNoMember, Element<&R::m_nPhoneControl, 2>()},
    {CtrlKind::List, 1085, Element<&CModemSetPage::m_nControlType, 2>(), 0, 0, 1071, {3, 6, 3, 1}, kNoMember, Element<&R::m_nControlType, 2>()},
    {CtrlKind::Edit, 1032, Element<&CModemSetPage::m_strOffDelay, 2>(), 0, 0, 1071, {3, 6, 4, 1}, kNoMember, Element<&R::m_strOffDelay, 2>()},
    {CtrlKind::Unit, 1032, kNoMember, 0, 0, 0, {3, 6, 5, 1}},
    {CtrlKind::Edit, 1033, Element<&CModemSetPage::m_strResumeDelay, 2>(), 0, 0, 1071, {3, 6, 6, 1}, kNoMember, Element<&R::m_strResumeDelay, 2>()},
    {CtrlKind::Unit, 1033, kNoMember, 0, 0, 0, {3, 6, 7, 1}},
    {CtrlKind::Check, 1072, Element<&CModemSetPage::m_bOutlet, 3>(), 0, 0, 0, {3, 7, 0, 1}, kNoMember, Element<&R::m_bOutlet, 3>()},
    {CtrlKind::Edit, 1015, Element<&CModemSetPage::m_strOutletName, 3>(), 0, 0, 1072, {3, 7, 1, 1}, kNoMember, Element<&R::m_strOutletName, 3>()},
    {CtrlKind::List, 1039, Element<&CModemSetPage::m_nPhoneControl, 3>(), 0, 0, 1072, {3, 7, 2, 1}, kNoMember, Element<&R::m_nPhoneControl, 3>()},
    {CtrlKind::List, 1086, Element<&CModemSetPage::m_nControlType, 3>(), 0, 0, 1072, {3, 7, 3, 1}, kNoMember, Element<&R::m_nControlType, 3>()},
    {CtrlKind::Edit, 1037, Element<&CModemSetPage::m_strOffDelay, 3>(), 0, 0, 1072, {3, 7, 4, 1}, kNoMember, Element<&R::m_strOffDelay, 3>()},
    {CtrlKind::Unit, 1037, kNoMember, 0, 0, 0, {3, 7, 5, 1}},
    {CtrlKind::Edit, 1038, Element<&CModemSetPage::m_strResumeDelay, 3>(), 0, 0, 1072, {3, 7, 6, 1}, kNoMember, Element<&R::m_strResumeDelay, 3>()},
    {CtrlKind::Unit, 1038, kNoMember, 0, 0, 0, {3, 7, 7, 1}},
    {CtrlKind::Check, 1073, Element<&CModemSetPage::m_bOutlet, 4>(), 0, 0, 0, {3, 8, 0, 1}, kNoMember, Element<&R::m_bOutlet, 4>()},
    {CtrlKind::Edit, 1016, Element<&CModemSetPage::m_strOutletName, 4>(), 0, 0, 1073, {3, 8, 1, 1}, kNoMember, Element<&R::m_strOutletName, 4>()},
    {CtrlKind::List, 1042, Element<&CModemSetPage::m_nPhoneControl, 4>(), 0, 0, 1073, {3, 8, 2, 1}, kNoMember, Element<&R::m_nPhoneControl, 4>()},
    {CtrlKind::List, 1087, Element<&CModemSetPage::m_nControlType, 4>(), 0, 0, 1073, {3, 8, 3, 1}, kNoMember, Element<&R::m_nControlType, 4>()},
    {CtrlKind::Edit, 1040, Element<&CModemSetPage::m_strOffDelay, 4>(), 0, 0, 1073, {3, 8, 4, 1}, kNoMember, Element<&R::m_strOffDelay, 4>()},
    {CtrlKind::Unit, 1040, kNoMember, 0, 0, 0, {3, 8, 5, 1}},
    {CtrlKind::Edit, 1041, Element<&CModemSetPage::m_strResumeDelay, 4>(), 0, 0, 1073, {3, 8, 6, 1}, kNoMember, Element<&R::m_strResumeDelay, 4>()},
    {CtrlKind::Unit, 1041, kNoMember, 0, 0, 0, {3, 8, 7, 1}},
    {CtrlKind::Check, 1074, Element<&CModemSetPage::m_bOutlet, 5>(), 0, 0, 0, {3, 9, 0, 1}, kNoMember, Element<&R::m_bOutlet, 5>()},
    {CtrlKind::Edit, 1017, Element<&CModemSetPage::m_strOutletName, 5>(), 0, 0, 1074, {3, 9, 1, 1}, kNoMember, Element<&R::m_strOutletName, 5>()},
    {CtrlKind::List, 1045, Element<&CModemSetPage::m_nPhoneControl, 5>(), 0, 0, 1074, {3, 9, 2, 1}, kNoMember, Element<&R::m_nPhoneControl, 5>()},
    {CtrlKind::List, 1088, Element<&CModemSetPage::m_nControlType, 5>(), 0, 0, 1074, {3, 9, 3, 1}, kNoMember, Element<&R::m_nControlType, 5>()},
    {CtrlKind::Edit, 1043, Element<&CModemSetPage::m_strOffDelay, 5>(), 0, 0, 1074, {3, 9, 4, 1}, kNoMember, Element<&R::m_strOffDelay, 5>()},
    {CtrlKind::Unit, 1043, kNoMember, 0, 0, 0, {3, 9, 5, 1}},
    {CtrlKind::Edit, 1044, Element<&CModemSetPage::m_strResumeDelay, 5>(), 0, 0, 1074, {3, 9, 6, 1}, kNoMember, Element<&R::m_strResumeDelay, 5>()},
    {CtrlKind::Unit, 1044, kNoMember, 0, 0, 0, {3, 9, 7, 1}},
    {CtrlKind::Check, 1075, Element<&CModemSetPage::m_bOutlet, 6>(), 0, 0, 0, {3, 10, 0, 1}, kNoMember, Element<&R::m_bOutlet, 6>()},
    {CtrlKind::Edit, 1019, Element<&CModemSetPage::m_strOutletName, 6>(), 0, 0, 1075, {3, 10, 1, 1}, kNoMember, Element<&R::m_strOutletName, 6>()},
    {CtrlKind::List, 1048, Element<&CModemSetPage::m_nPhoneControl, 6>(), 0, 0, 1075, {3, 10, 2, 1}, kNoMember, Element<&R::m_nPhoneControl, 6>()},
    {CtrlKind::List, 1089, Element<&CModemSetPage::m_nControlType, 6>(), 0, 0, 1075, {3, 10, 3, 1}, kNoMember, Element<&R::m_nControlType, 6>()},
    {CtrlKind::Edit, 1046, Element<&CModemSetPage::m_strOffDelay, 6>(), 0, 0, 1075, {3, 10, 4, 1}, kNoMember, Element<&R::m_strOffDelay, 6>()},
    {CtrlKind::Unit, 1046, kNoMember, 0, 0, 0, {3, 10, 5, 1}},
    {CtrlKind::Edit, 1047, Element<&CModemSetPage::m_strResumeDelay, 6>(), 0, 0, 1075, {3, 10, 6, 1}, kNoMember, Element<&R::m_strResumeDelay, 6>()},
    {CtrlKind::Unit, 1047, kNoMember, 0, 0, 0, {3, 10, 7, 1}},
    {CtrlKind::Check, 1076, Element<&CModemSetPage::m_bOutlet, 7>(), 0, 0, 0, {3, 11, 0, 1}, kNoMember, Element<&R::m_bOutlet, 7>()},
    {CtrlKind::Edit, 1020, Element<&CModemSetPage::m_strOutletName, 7>(), 0, 0, 1076, {3, 11, 1, 1}, kNoMember, Element<&R::m_strOutletName, 7>()},
    {CtrlKind::List, 1051, Element<&CModemSetPage::m_nPhoneControl, 7>(), 0, 0, 1076, {3, 11, 2, 1}, kNoMember, Element<&R::m_nPhoneControl, 7>()},
    {CtrlKind::List, 1090, Element<&CModemSetPage::m_nControlType, 7>(), 0, 0, 1076, {3, 11, 3, 1}, kNoMember, Element<&R::m_nControlType, 7>()},
    {CtrlKind::Edit, 1049, Element<&CModemSetPage::m_strOffDelay, 7>(), 0, 0, 1076, {3, 11, 4, 1}, kNoMember, Element<&R::m_strOffDelay, 7>()},
    {CtrlKind::Unit, 1049, kNoMember, 0, 0, 0, {3, 11, 5, 1}},
    {CtrlKind::Edit, 1050, Element<&CModemSetPage::m_strResumeDelay, 7>(), 0, 0, 1076, {3, 11, 6, 1}, kNoMember, Element<&R::m_strResumeDelay, 7>()},
    {CtrlKind::Unit, 1050, kNoMember, 0, 0, 0, {3, 11, 7, 1}},
    {CtrlKind::Static, 3006, kNoMember, 0, 0, 0, {3, 12, 0, 8}},
};

// The apply check boxes of each group; each box enables its own value controls.
const UINT kSmsBoxes[] = {1091, 1092, 1093};
// Lists every Check row of group 2, in the table's order. OnInitDialog disables those boxes and
// EnableBoxes opens the ones listed here, so a new box that is missing from its list would stay
// disabled.
const UINT kPppBoxes[] = {1094, 1095, 1036, 1064, 1065};
// The first three belong to single settings, 1069 to 1076 to the eight outlets. An outlet's box
// governs five value controls at once: 1069 is the apply id of 1012, 1025, 1083, 1027 and 1029.
const UINT kSwitchBoxes[] = {1066, 1067, 1068, 1069, 1070, 1071, 1072, 1073, 1074, 1075, 1076};
// clang-format on

const ControlTable kTable{CModemSetPage::IDD, kRows, std::size(kRows), g_modemSetPageText,
                          g_modemSetPageTextSize};

}  // namespace

CModemSetPage::CModemSetPage(QWidget* parent) : CCfgSheetPage(CFGPAGE_PPP, parent) {
    InitControls(kTable, this);
    // The groups keep their height; what the sheet has to spare stays below them.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) grid->setRowStretch(grid->rowCount(), 1);
}

// Every type other than the two tested belongs to the switch group, so there is always exactly one
// group and no error result. A new type with a group of its own needs a test here, or it will open
// the switch settings.
CModemSetPage::Group CModemSetPage::GroupOf(int nType) {
    if (nType == kTypeSms) return Group::Sms;
    if (nType == kTypePpp) return Group::Ppp;
    return Group::Switch;
}

// Switches the boxes of one group together with the controls that depend on them. The ticks
// themselves are not changed, so a group that is closed and opened again shows the same settings
// as before.
template <size_t N>
static void EnableBoxes(CControlBinder& binder, const UINT (&boxes)[N], bool enable) {
    for (UINT box : boxes) {
        if (QWidget* w = binder.Control(box)) w->setEnabled(enable);
        // Value controls open only if the group is open and their own box is ticked. With 1091
        // ticked and 1092 clear, opening the SMS group enables the list 1005 but leaves the
        // password field 1003 disabled; closing the group disables both.
        binder.EnableApplied(box, enable && binder.IsChecked(box));
    }
}

// Maps a group to its list of boxes. There is no default case, so a group without a case here
// would simply not be switched.
void CModemSetPage::EnableGroup(Group g, bool enable) {
    switch (g) {
        case Group::Sms:
            EnableBoxes(Binder(), kSmsBoxes, enable);
            break;
        case Group::Ppp:
            EnableBoxes(Binder(), kPppBoxes, enable);
            break;
        case Group::Switch:
            EnableBoxes(Binder(), kSwitchBoxes, enable);
            break;
    }
}

void CModemSetPage::OnInitDialog() {
    CCfgSheetPage::OnInitDialog();
    // Nothing but the type's own box can be used until the type is applied.
    for (size_t i = 0; i < kTable.rowCount; ++i) {
        const ControlRow& row = kTable.rows[i];
        if (row.id == kTypeBox || row.kind == CtrlKind::Group || row.kind == CtrlKind::Label ||
            row.kind == CtrlKind::Unit || row.kind == CtrlKind::Static)
            continue;
        if (QWidget* w = Binder().Control(row.id)) w->setEnabled(false);
    }
}

void CModemSetPage::EnableSetting(UINT applyId, bool ticked) {
    if (applyId != kTypeBox) {
        CCfgSheetPage::EnableSetting(applyId, ticked);
        return;
    }
    if (QWidget* w = Binder().Control(kTypeList)) w->setEnabled(ticked);
    EnableGroup(GroupOf(m_nModemType), ticked);
}

void CModemSetPage::OnSelChange(UINT id) {
    // The other lists of the page, such as the SMS mode or an outlet's phone control, decide
    // nothing about which controls are open.
    if (id != kTypeList) return;
    // GroupOf works on the member, so without this transfer the group of the previous type would
    // be opened.
    UpdateData(true);
    const Group chosen = GroupOf(m_nModemType);
    // Closes both other groups rather than only the previous one, so there is no need to remember
    // which was open. Going from SMS to PPP disables the SMS and the switch boxes, then opens the
    // PPP boxes with those values whose box is ticked.
    for (Group g : {Group::Sms, Group::Ppp, Group::Switch})
        if (g != chosen) EnableGroup(g, false);
    EnableGroup(chosen, true);
}
