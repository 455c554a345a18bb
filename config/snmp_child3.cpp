// Tab "Part 3" of the SNMP page: its control table.
#include "config/snmp_child3.h"

#include <QComboBox>

#include "config/snmp_mail_sms_text.h"
#include "config/snmp_set_page.h"

namespace {

// The container page's result members and the settings record's fields that the rows' values go to.
using P = CSNMPSetPage;
using S = _CfgSNMP;

using C = CSnmpChild3;

constexpr int kDevice = 0;
constexpr int kPorts = 1;

// clang-format off
#define DEVICE_ROW(i, check, name, rating, connected)                                                      \
    {CtrlKind::Static, kRowLabel + i + 1, kNoMember,                   0, 0, 0,     {kDevice, i + 1, 0, 1}},  \
    {CtrlKind::Check,  check,     Element<&C::m_bDevice, i>(),         0, 0, 0,     {kDevice, i + 1, 1, 1}, Element<&P::m_bDevice, i>(), ElementMember<&S::m_Device, i, &_CfgSNMPDevice::m_bApply>()},  \
    {CtrlKind::Edit,   name,      Element<&C::m_strDeviceName, i>(),   0, 0, check, {kDevice, i + 1, 2, 1}, Element<&P::m_strDeviceName, i>(), ElementMember<&S::m_Device, i, &_CfgSNMPDevice::m_strName>()},  \
    {CtrlKind::Edit,   rating,    Element<&C::m_strDeviceRating, i>(), 0, 0, check, {kDevice, i + 1, 3, 1}, Element<&P::m_strDeviceRating, i>(), ElementMember<&S::m_Device, i, &_CfgSNMPDevice::m_strRating>()},  \
    {CtrlKind::List,   connected, Element<&C::m_nConnected, i>(),      0, 0, check, {kDevice, i + 1, 4, 1}, Element<&P::m_nConnected, i>(), ElementMember<&S::m_Device, i, &_CfgSNMPDevice::m_wConnected>()}

const ControlRow kControls[] = {
    {CtrlKind::Check,  1072, Member<&C::m_bRestoreTraps>(),      0, 0, 0,    {-1, 0, 0, 1}, Member<&P::m_bRestoreTraps>(), Member<&S::m_bRestoreTraps>()},
    {CtrlKind::Label,  1063, kNoMember,                          0, 0, 0,    {-1, 0, 1, 1}},
    {CtrlKind::Edit,   1063, Member<&C::m_strRestoreTimes>(),    0, 0, 1072, {-1, 0, 2, 1}, Member<&P::m_strRestoreTimes>(), Member<&S::m_strRestoreTimes>()},
    {CtrlKind::Label,  1080, kNoMember,                          0, 0, 0,    {-1, 0, 3, 1}},
    {CtrlKind::Edit,   1080, Member<&C::m_strRestoreInterval>(), 0, 0, 1072, {-1, 0, 4, 1}, Member<&P::m_strRestoreInterval>(), Member<&S::m_strRestoreInterval>()},
    {CtrlKind::Unit,   1080, kNoMember,                          0, 0, 0,    {-1, 0, 5, 1}},
    {CtrlKind::Group,  kDevice, kNoMember, 0, 0, 0, {-1, 1, 0, 6}},
    {CtrlKind::Static, kColumnHead + 0, kNoMember, 0, 0, 0, {kDevice, 0, 2, 1}},
    {CtrlKind::Static, kColumnHead + 1, kNoMember, 0, 0, 0, {kDevice, 0, 3, 1}},
    {CtrlKind::Static, kColumnHead + 2, kNoMember, 0, 0, 0, {kDevice, 0, 4, 1}},
    DEVICE_ROW(0, 1073, 1081, 1125, 1129),
    DEVICE_ROW(1, 1074, 1082, 1126, 1130),
    DEVICE_ROW(2, 1075, 1123, 1127, 1131),
    DEVICE_ROW(3, 1076, 1124, 1128, 1132),
    {CtrlKind::Group,  kPorts, kNoMember,                  0, 0, 0,    {-1, 2, 0, 6}},
    {CtrlKind::Check,  1077, Member<&C::m_bAgentPort>(),   0, 0, 0,    {kPorts, 0, 0, 1}, Member<&P::m_bAgentPort>(), Member<&S::m_bAgentPort>()},
    {CtrlKind::Label,  1133, kNoMember,                    0, 0, 0,    {kPorts, 0, 1, 1}},
    {CtrlKind::Edit,   1133, Member<&C::m_strAgentPort>(), 0, 0, 1077, {kPorts, 0, 2, 1}, Member<&P::m_strAgentPort>(), Member<&S::m_strAgentPort>()},
    {CtrlKind::Check,  1078, Member<&C::m_bTrapPort>(),    0, 0, 0,    {kPorts, 1, 0, 1}, Member<&P::m_bTrapPort>(), Member<&S::m_bTrapPort>()},
    {CtrlKind::Label,  1134, kNoMember,                    0, 0, 0,    {kPorts, 1, 1, 1}},
    {CtrlKind::Edit,   1134, Member<&C::m_strTrapPort>(),  0, 0, 1078, {kPorts, 1, 2, 1}, Member<&P::m_strTrapPort>(), Member<&S::m_strTrapPort>()},
    {CtrlKind::Static, kNote + 1, kNoMember,               0, 0, 0,    {-1, 3, 0, 6}},
};
#undef DEVICE_ROW
// clang-format on

}  // namespace

// clang-format off
const UINT CSnmpChild3::kDeviceIds[kDevices][4] = {
    {1073, 1081, 1125, 1129},
    {1074, 1082, 1126, 1130},
    {1075, 1123, 1127, 1131},
    {1076, 1124, 1128, 1132},
};
// clang-format on

CSnmpChild3::CSnmpChild3(QWidget* parent) : CCfgTab(parent) {
    for (int& c : m_nConnected) c = -1;
    InitControls(ControlTable{IDD_SNMP_CHILD3, kControls, sizeof(kControls) / sizeof(kControls[0]),
                              SnmpMailSmsTexts().data(), SnmpMailSmsTexts().size()},
                 this);
}

void CSnmpChild3::OnInitDialog() {
    CCfgTab::OnInitDialog();
    for (const auto& row : kDeviceIds)
        if (auto* connected = qobject_cast<QComboBox*>(GetDlgItem(row[3]))) connected->setCurrentIndex(1);
}
