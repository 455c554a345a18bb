// Tab "Part 2" of the SNMP page: its control table and the trap rows' "Select" buttons.
#include "config/snmp_child2.h"

#include "config/snmp_mail_sms_text.h"
#include "config/snmp_set_page.h"

namespace {

// The container page's result members and the settings record's fields that the rows' values go to.
using P = CSNMPSetPage;
using S = _CfgSNMP;

using C = CSnmpChild2;

constexpr int kTraps = 0;
constexpr int kInform = 1;

// clang-format off
#define TRAP_ROW(i, check, ip, comm, type, sev, acc, desc, sel)                                                  \
    {CtrlKind::Static, kRowLabel + i + 1, kNoMember,                   0, 0, 0,     {kTraps, i + 1, 0, 1}},       \
    {CtrlKind::Check,  check, Element<&C::m_bTrap, i>(),             0, 0, 0,     {kTraps, i + 1, 1, 1}, Element<&P::m_bTrap, i>(), ElementMember<&S::m_Trap, i, &_CfgSNMPTrap::m_bApply>()},       \
    {CtrlKind::Edit,   ip,    Element<&C::m_strDestIP, i>(),         0, 0, check, {kTraps, i + 1, 2, 1}, Element<&P::m_strDestIP, i>(), ElementMember<&S::m_Trap, i, &_CfgSNMPTrap::m_strDestIP>()},       \
    {CtrlKind::Edit,   comm,  Element<&C::m_strCommunity, i>(),      0, 0, check, {kTraps, i + 1, 3, 1}, Element<&P::m_strTrapCommunity, i>(), ElementMember<&S::m_Trap, i, &_CfgSNMPTrap::m_strCommunity>()},       \
    {CtrlKind::List,   type,  Element<&C::m_nTrapType, i>(),         0, 0, check, {kTraps, i + 1, 4, 1}, Element<&P::m_nTrapType, i>(), ElementMember<&S::m_Trap, i, &_CfgSNMPTrap::m_wTrapType>()},       \
    {CtrlKind::List,   sev,   Element<&C::m_nSeverity, i>(),         0, 0, check, {kTraps, i + 1, 5, 1}, Element<&P::m_nSeverity, i>(), ElementMember<&S::m_Trap, i, &_CfgSNMPTrap::m_wSeverity>()},       \
    {CtrlKind::List,   acc,   Element<&C::m_nAccept, i>(),           0, 0, check, {kTraps, i + 1, 6, 1}, Element<&P::m_nAccept, i>(), ElementMember<&S::m_Trap, i, &_CfgSNMPTrap::m_wAccept>()},       \
    {CtrlKind::Edit,   desc,  Element<&C::m_strDescription, i>(),    0, 0, check, {kTraps, i + 1, 7, 1}, Element<&P::m_strTrapDescription, i>(), ElementMember<&S::m_Trap, i, &_CfgSNMPTrap::m_strDescription>()},       \
    {CtrlKind::Button, sel,   kNoMember,                             0, 0, check, {kTraps, i + 1, 8, 1}}

const ControlRow kControls[] = {
    {CtrlKind::Group,  kTraps, kNoMember, 0, 0, 0, {-1, 0, 0, 1}},
    {CtrlKind::Static, kColumnHead + 0, kNoMember, 0, 0, 0, {kTraps, 0, 2, 1}},
    {CtrlKind::Static, kColumnHead + 1, kNoMember, 0, 0, 0, {kTraps, 0, 3, 1}},
    {CtrlKind::Static, kColumnHead + 2, kNoMember, 0, 0, 0, {kTraps, 0, 4, 1}},
    {CtrlKind::Static, kColumnHead + 3, kNoMember, 0, 0, 0, {kTraps, 0, 5, 1}},
    {CtrlKind::Static, kColumnHead + 4, kNoMember, 0, 0, 0, {kTraps, 0, 6, 1}},
    {CtrlKind::Static, kColumnHead + 5, kNoMember, 0, 0, 0, {kTraps, 0, 7, 1}},
    {CtrlKind::Static, kColumnHead + 6, kNoMember, 0, 0, 0, {kTraps, 0, 8, 1}},
    TRAP_ROW(0, 1064, 1039, 1040, 1098, 1099, 1100, 1041, 1137),
    TRAP_ROW(1, 1065, 1042, 1043, 1101, 1102, 1103, 1044, 1138),
    TRAP_ROW(2, 1066, 1045, 1046, 1104, 1105, 1106, 1047, 1139),
    TRAP_ROW(3, 1067, 1048, 1049, 1107, 1108, 1109, 1050, 1140),
    TRAP_ROW(4, 1068, 1051, 1052, 1110, 1111, 1112, 1053, 1141),
    TRAP_ROW(5, 1069, 1054, 1055, 1113, 1114, 1115, 1056, 1142),
    TRAP_ROW(6, 1070, 1057, 1058, 1116, 1117, 1118, 1059, 1143),
    TRAP_ROW(7, 1071, 1060, 1061, 1119, 1122, 1121, 1062, 1144),
    {CtrlKind::Group,  kInform, kNoMember,                       0, 0, 0,    {-1, 1, 0, 1}},
    {CtrlKind::Check,  1035,    Member<&C::m_bInformRetries>(),  0, 0, 0,    {kInform, 0, 0, 1}, Member<&P::m_bInformRetries>(), Member<&S::m_bInformRetries>()},
    {CtrlKind::Label,  1003,    kNoMember,                       0, 0, 0,    {kInform, 0, 1, 1}},
    {CtrlKind::Edit,   1003,    Member<&C::m_strInformRetries>(), 0, 0, 1035, {kInform, 0, 2, 1}, Member<&P::m_strInformRetries>(), Member<&S::m_strInformRetries>()},
    {CtrlKind::Check,  1091,    Member<&C::m_bInformTimeout>(),  0, 0, 0,    {kInform, 0, 3, 1}, Member<&P::m_bInformTimeout>(), Member<&S::m_bInformTimeout>()},
    {CtrlKind::Label,  1010,    kNoMember,                       0, 0, 0,    {kInform, 0, 4, 1}},
    {CtrlKind::Edit,   1010,    Member<&C::m_strInformTimeout>(), 0, 0, 1091, {kInform, 0, 5, 1}, Member<&P::m_strInformTimeout>(), Member<&S::m_strInformTimeout>()},
};
#undef TRAP_ROW
// clang-format on

}  // namespace

// clang-format off
const UINT CSnmpChild2::kTrapIds[kRows][8] = {
    {1064, 1039, 1040, 1098, 1099, 1100, 1041, 1137},
    {1065, 1042, 1043, 1101, 1102, 1103, 1044, 1138},
    {1066, 1045, 1046, 1104, 1105, 1106, 1047, 1139},
    {1067, 1048, 1049, 1107, 1108, 1109, 1050, 1140},
    {1068, 1051, 1052, 1110, 1111, 1112, 1053, 1141},
    {1069, 1054, 1055, 1113, 1114, 1115, 1056, 1142},
    {1070, 1057, 1058, 1116, 1117, 1118, 1059, 1143},
    {1071, 1060, 1061, 1119, 1122, 1121, 1062, 1144},
};
// clang-format on

CSnmpChild2::CSnmpChild2(QWidget* parent) : CCfgTab(parent) {
    for (int r = 0; r < kRows; ++r) m_nTrapType[r] = m_nSeverity[r] = m_nAccept[r] = -1;
    InitControls(ControlTable{IDD_SNMP_CHILD2, kControls, sizeof(kControls) / sizeof(kControls[0]),
                              SnmpMailSmsTexts().data(), SnmpMailSmsTexts().size()},
                 this);
}

// Finds the trap row by its button id in the last column of kTrapIds; 1140, for example, gives r =
// 3. Ids that match no row are ignored.
void CSnmpChild2::OnCommand(UINT id) {
    for (int r = 0; r < kRows; ++r) {
        if (id != kTrapIds[r][7]) continue;
        // Edits made on the tab are read into the members before the chooser takes over.
        UpdateData(true);
        // Both arguments are references into this tab's arrays. Cancelling leaves them untouched;
        // applying sets the flag and overwrites only the events whose pair has a selected button,
        // so the others keep their earlier value. The row's apply flag is not tested here.
        CSelEventDlg::SelectForRow(m_nEvents[r], m_bEventsChosen[r], window());
        return;
    }
}
