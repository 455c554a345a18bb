// Tab "Part 1" of the SNMP page: its control table.
#include "config/snmp_child1.h"

#include "config/snmp_mail_sms_text.h"
#include "config/snmp_set_page.h"

namespace {

// The container page's result members and the settings record's fields that the rows' values go to.
using P = CSNMPSetPage;
using S = _CfgSNMP;

using C = CSnmpChild1;

constexpr int kMib = 0;
constexpr int kAccess = 1;

// clang-format off
#define ACCESS_ROW(i, check, ip, ver, comm, perm, user, pass, auth, priv, desc)                                    \
    {CtrlKind::Static,   kRowLabel + i + 1, kNoMember,                         0, 0, 0,     {kAccess, i + 1, 0, 1}},  \
    {CtrlKind::Check,    check, Element<&C::m_bAccess, i>(),                 0, 0, 0,     {kAccess, i + 1, 1, 1}, Element<&P::m_bAccess, i>(), ElementMember<&S::m_Access, i, &_CfgSNMPAccess::m_bApply>()},  \
    {CtrlKind::Edit,     ip,    Element<&C::m_strManagerIP, i>(),            0, 0, check, {kAccess, i + 1, 2, 1}, Element<&P::m_strManagerIP, i>(), ElementMember<&S::m_Access, i, &_CfgSNMPAccess::m_strManagerIP>()},  \
    {CtrlKind::Combo,    ver,   Element<&C::m_nVersion, i>(),                0, 0, check, {kAccess, i + 1, 3, 1}, Element<&P::m_nVersion, i>(), Element<&S::m_nVersion, i>()},  \
    {CtrlKind::Edit,     comm,  Element<&C::m_strCommunity, i>(),            0, 0, check, {kAccess, i + 1, 4, 1}, Element<&P::m_strAccessCommunity, i>(), ElementMember<&S::m_Access, i, &_CfgSNMPAccess::m_strCommunity>()},  \
    {CtrlKind::List,     perm,  Element<&C::m_nPermission, i>(),             0, 0, check, {kAccess, i + 1, 5, 1}, Element<&P::m_nPermission, i>(), ElementMember<&S::m_Access, i, &_CfgSNMPAccess::m_wPermission>()},  \
    {CtrlKind::Edit,     user,  Element<&C::m_strUser, i>(),                 0, 0, check, {kAccess, i + 1, 6, 1}, Element<&P::m_strUser, i>(), Element<&S::m_strUser, i>()},  \
    {CtrlKind::Password, pass,  Element<&C::m_strPassword, i>(),             0, 0, check, {kAccess, i + 1, 7, 1}, Element<&P::m_strPassword, i>(), Element<&S::m_strPassword, i>()},  \
    {CtrlKind::Combo,    auth,  Element<&C::m_nAuth, i>(),                   0, 0, check, {kAccess, i + 1, 8, 1}, Element<&P::m_nAuth, i>(), Element<&S::m_nAuth, i>()},  \
    {CtrlKind::Combo,    priv,  Element<&C::m_nPrivacy, i>(),                0, 0, check, {kAccess, i + 1, 9, 1}, Element<&P::m_nPrivacy, i>(), Element<&S::m_nPrivacy, i>()},  \
    {CtrlKind::Edit,     desc,  Element<&C::m_strDescription, i>(),          0, 0, check, {kAccess, i + 1, 10, 1}, Element<&P::m_strAccessDescription, i>(), ElementMember<&S::m_Access, i, &_CfgSNMPAccess::m_strDescription>()}

const ControlRow kControls[] = {
    {CtrlKind::Group,  kMib,    kNoMember,                      0, 0, 0,    {-1, 0, 0, 1}},
    {CtrlKind::Check,  1079,    Member<&C::m_bSysName>(),       0, 0, 0,    {kMib, 0, 0, 1}, Member<&P::m_bSysName>(), Member<&S::m_bSysName>()},
    {CtrlKind::Label,  1000,    kNoMember,                      0, 0, 0,    {kMib, 0, 1, 1}},
    {CtrlKind::Edit,   1000,    Member<&C::m_strSysName>(),     0, 0, 1079, {kMib, 0, 2, 1}, Member<&P::m_strSysName>(), Member<&S::m_strSysName>()},
    {CtrlKind::Check,  1135,    Member<&C::m_bSysContact>(),    0, 0, 0,    {kMib, 1, 0, 1}, Member<&P::m_bSysContact>(), Member<&S::m_bSysContact>()},
    {CtrlKind::Label,  1003,    kNoMember,                      0, 0, 0,    {kMib, 1, 1, 1}},
    {CtrlKind::Edit,   1003,    Member<&C::m_strSysContact>(),  0, 0, 1135, {kMib, 1, 2, 1}, Member<&P::m_strSysContact>(), Member<&S::m_strSysContact>()},
    {CtrlKind::Check,  1136,    Member<&C::m_bSysLocation>(),   0, 0, 0,    {kMib, 2, 0, 1}, Member<&P::m_bSysLocation>(), Member<&S::m_bSysLocation>()},
    {CtrlKind::Label,  1010,    kNoMember,                      0, 0, 0,    {kMib, 2, 1, 1}},
    {CtrlKind::Edit,   1010,    Member<&C::m_strSysLocation>(), 0, 0, 1136, {kMib, 2, 2, 1}, Member<&P::m_strSysLocation>(), Member<&S::m_strSysLocation>()},
    {CtrlKind::Group,  kAccess, kNoMember,                      0, 0, 0,    {-1, 1, 0, 1}},
    {CtrlKind::Static, kColumnHead + 0, kNoMember, 0, 0, 0, {kAccess, 0, 2, 1}},
    {CtrlKind::Static, kColumnHead + 1, kNoMember, 0, 0, 0, {kAccess, 0, 3, 1}},
    {CtrlKind::Static, kColumnHead + 2, kNoMember, 0, 0, 0, {kAccess, 0, 4, 1}},
    {CtrlKind::Static, kColumnHead + 3, kNoMember, 0, 0, 0, {kAccess, 0, 5, 1}},
    {CtrlKind::Static, kColumnHead + 4, kNoMember, 0, 0, 0, {kAccess, 0, 6, 1}},
    {CtrlKind::Static, kColumnHead + 5, kNoMember, 0, 0, 0, {kAccess, 0, 7, 1}},
    {CtrlKind::Static, kColumnHead + 6, kNoMember, 0, 0, 0, {kAccess, 0, 8, 1}},
    {CtrlKind::Static, kColumnHead + 7, kNoMember, 0, 0, 0, {kAccess, 0, 9, 1}},
    {CtrlKind::Static, kColumnHead + 8, kNoMember, 0, 0, 0, {kAccess, 0, 10, 1}},
    ACCESS_ROW(0, 1090, 1012, 1098, 1013, 1004, 1039, 1047, 1106, 1114, 1014),
    ACCESS_ROW(1, 1091, 1015, 1099, 1016, 1083, 1040, 1048, 1107, 1115, 1017),
    ACCESS_ROW(2, 1092, 1018, 1100, 1019, 1084, 1041, 1049, 1108, 1116, 1020),
    ACCESS_ROW(3, 1093, 1021, 1101, 1022, 1085, 1042, 1050, 1109, 1117, 1005),
    ACCESS_ROW(4, 1094, 1024, 1102, 1025, 1086, 1043, 1051, 1110, 1118, 1026),
    ACCESS_ROW(5, 1095, 1027, 1103, 1028, 1087, 1044, 1052, 1111, 1119, 1029),
    ACCESS_ROW(6, 1036, 1030, 1104, 1031, 1088, 1045, 1053, 1112, 1121, 1032),
    ACCESS_ROW(7, 1097, 1033, 1105, 1034, 1089, 1046, 1054, 1113, 1120, 1035),
};
#undef ACCESS_ROW
// clang-format on

}  // namespace

// clang-format off
const UINT CSnmpChild1::kAccessIds[kRows][10] = {
    {1090, 1012, 1098, 1013, 1004, 1039, 1047, 1106, 1114, 1014},
    {1091, 1015, 1099, 1016, 1083, 1040, 1048, 1107, 1115, 1017},
    {1092, 1018, 1100, 1019, 1084, 1041, 1049, 1108, 1116, 1020},
    {1093, 1021, 1101, 1022, 1085, 1042, 1050, 1109, 1117, 1005},
    {1094, 1024, 1102, 1025, 1086, 1043, 1051, 1110, 1118, 1026},
    {1095, 1027, 1103, 1028, 1087, 1044, 1052, 1111, 1119, 1029},
    {1036, 1030, 1104, 1031, 1088, 1045, 1053, 1112, 1121, 1032},
    {1097, 1033, 1105, 1034, 1089, 1046, 1054, 1113, 1120, 1035},
};
// clang-format on

CSnmpChild1::CSnmpChild1(QWidget* parent) : CCfgTab(parent) {
    for (int r = 0; r < kRows; ++r) m_nPermission[r] = m_nVersion[r] = m_nAuth[r] = m_nPrivacy[r] = -1;
    InitControls(ControlTable{IDD_SNMP_CHILD1, kControls, sizeof(kControls) / sizeof(kControls[0]),
                              SnmpMailSmsTexts().data(), SnmpMailSmsTexts().size()},
                 this);
}
