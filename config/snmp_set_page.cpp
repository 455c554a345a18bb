// The "SNMP" container page: its three tabs, the checks before OK and the fold into the result members.
#include "config/snmp_set_page.h"

#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>

#include "config/control_builder.h"
#include "config/field_check.h"
#include "config/snmp_pages_text.h"
#include "platform/qt/qt_text.h"
#include "res/app_resources.h"

namespace {

// clang-format off
const ResText kPortText = {"%1 must be a number from 1 to 65535.",
                           "%1 必須是 1 到 65535 之間的數字。",
                           "%1 必须是 1 到 65535 之间的数字。"};
// clang-format on

// A port as the agent takes it: digits only, 1 to 65535.
bool IsPort(const CString& s) {
    if (s.empty() || s.size() > 5 ||
        !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const long v = std::stol(s);
    return v >= 1 && v <= 65535;
}

template <class T, size_t N>
void CopyArray(T (&to)[N], const T (&from)[N]) {
    std::copy(std::begin(from), std::end(from), std::begin(to));
}

}  // namespace

static_assert(kEventCount == CFG_EVENT_COUNT, "a trap row of the page is an event row of the settings");

CSNMPSetPage::CSNMPSetPage(QWidget* parent) : CCfgContainerPage(parent) {
    for (auto& row : m_nTrapEvents) std::fill(std::begin(row), std::end(row), CFG_EVENT_UNCHANGED);
    for (int r = 0; r < 8; ++r)
        m_nPermission[r] = m_nTrapType[r] = m_nSeverity[r] = m_nAccept[r] = m_nVersion[r] = m_nAuth[r] =
            m_nPrivacy[r] = -1;
    for (int& c : m_nConnected) c = -1;
    for (CCfgPropertyPage* tab :
         std::initializer_list<CCfgPropertyPage*>{&m_tabPart1, &m_tabPart2, &m_tabPart3})
        AddTab(tab, CControlBuilder::Text(tab->Binder().Table(), 0));
    SetSheetPosition(2, 2);
}

bool CSNMPSetPage::OnOK() {
    for (CCfgPropertyPage* tab : Tabs()) {
        tab->EnsureInitialized();
        if (auto failure = CFieldCheck::FirstUnfitText(tab->Binder())) {
            EmbeddedSheet()->setCurrentWidget(tab);
            CControlBinder::ShowFailure(tab, *failure);
            return false;
        }
    }
    // Applying a port restarts every selected agent: one that cannot be a port is refused here rather than
    // sent to all of them.
    for (auto [check, edit] : {std::pair{1077u, 1133u}, std::pair{1078u, 1134u}}) {
        auto* text = qobject_cast<QLineEdit*>(m_tabPart3.GetDlgItem(edit));
        if (!m_tabPart3.Binder().IsChecked(check) || !text || IsPort(text::FromQString(text->text())))
            continue;
        EmbeddedSheet()->setCurrentWidget(&m_tabPart3);
        CControlBinder::ShowFailure(&m_tabPart3,
                                    {edit, CAppResources::Text(kPortText).arg(
                                               CFieldCheck::FieldName(m_tabPart3.Binder().Table(), edit))});
        return false;
    }
    return CCfgContainerPage::OnOK();
}

void CSNMPSetPage::CollectResults() {
    const CSnmpChild1& t1 = m_tabPart1;
    const CSnmpChild2& t2 = m_tabPart2;
    const CSnmpChild3& t3 = m_tabPart3;
    for (int r = 0; r < 8; ++r) {
        // A receiver's events go whether or not its own box is still ticked: clearing the box is how only
        // its events are changed, its address and community left as each agent has them.
        m_bTrapEventsChosen[r] = t2.m_bEventsChosen[r];
        if (m_bTrapEventsChosen[r])
            std::copy(std::begin(t2.m_nEvents[r]), std::end(t2.m_nEvents[r]), m_nTrapEvents[r]);
    }
    m_bSysName = t1.m_bSysName;
    m_bSysContact = t1.m_bSysContact;
    m_bSysLocation = t1.m_bSysLocation;
    CopyArray(m_bAccess, t1.m_bAccess);
    CopyArray(m_bTrap, t2.m_bTrap);
    m_bRestoreTraps = t3.m_bRestoreTraps;
    CopyArray(m_bDevice, t3.m_bDevice);
    m_bAgentPort = t3.m_bAgentPort;
    m_bTrapPort = t3.m_bTrapPort;
    m_strSysName = t1.m_strSysName;
    m_strSysContact = t1.m_strSysContact;
    m_strSysLocation = t1.m_strSysLocation;
    CopyArray(m_strManagerIP, t1.m_strManagerIP);
    CopyArray(m_strAccessCommunity, t1.m_strCommunity);
    CopyArray(m_nPermission, t1.m_nPermission);
    CopyArray(m_strAccessDescription, t1.m_strDescription);
    CopyArray(m_strDestIP, t2.m_strDestIP);
    CopyArray(m_strTrapCommunity, t2.m_strCommunity);
    CopyArray(m_nTrapType, t2.m_nTrapType);
    CopyArray(m_nSeverity, t2.m_nSeverity);
    CopyArray(m_nAccept, t2.m_nAccept);
    CopyArray(m_nConnected, t3.m_nConnected);
    CopyArray(m_strTrapDescription, t2.m_strDescription);
    m_strRestoreTimes = t3.m_strRestoreTimes;
    m_strRestoreInterval = t3.m_strRestoreInterval;
    CopyArray(m_strDeviceName, t3.m_strDeviceName);
    CopyArray(m_strDeviceRating, t3.m_strDeviceRating);
    m_strAgentPort = t3.m_strAgentPort;
    m_strTrapPort = t3.m_strTrapPort;
    m_bInformRetries = t2.m_bInformRetries;
    m_bInformTimeout = t2.m_bInformTimeout;
    m_strInformRetries = t2.m_strInformRetries;
    m_strInformTimeout = t2.m_strInformTimeout;
    CopyArray(m_nVersion, t1.m_nVersion);
    CopyArray(m_nAuth, t1.m_nAuth);
    CopyArray(m_nPrivacy, t1.m_nPrivacy);
    CopyArray(m_strUser, t1.m_strUser);
    CopyArray(m_strPassword, t1.m_strPassword);
}

bool CSNMPSetPage::AnyResultApplied() const {
    return m_bSysName || m_bSysContact || m_bSysLocation || m_bRestoreTraps || m_bAgentPort || m_bTrapPort ||
           m_bInformRetries || m_bInformTimeout ||
           std::any_of(std::begin(m_bAccess), std::end(m_bAccess), [](BOOL b) { return b; }) ||
           std::any_of(std::begin(m_bTrap), std::end(m_bTrap), [](BOOL b) { return b; }) ||
           std::any_of(std::begin(m_bDevice), std::end(m_bDevice), [](BOOL b) { return b; });
}

void CSNMPSetPage::CopyTo(_CfgData& cfg) const {
    cfg.m_bPartSNMP = m_bChanged;
    _CfgSNMP& s = cfg.m_SNMP;
    s.m_bSysName = m_bSysName;
    s.m_strSysName = m_strSysName;
    s.m_bSysContact = m_bSysContact;
    s.m_strSysContact = m_strSysContact;
    s.m_bSysLocation = m_bSysLocation;
    s.m_strSysLocation = m_strSysLocation;
    for (int r = 0; r < 8; ++r) {
        s.m_Access[r] = {m_bAccess[r], m_strManagerIP[r], m_strAccessCommunity[r], WORD(m_nPermission[r]),
                         m_strAccessDescription[r]};
        s.m_Trap[r] = {m_bTrap[r],           m_strDestIP[r],     m_strTrapCommunity[r],  WORD(m_nTrapType[r]),
                       WORD(m_nSeverity[r]), WORD(m_nAccept[r]), m_strTrapDescription[r]};
        s.m_nVersion[r] = m_nVersion[r];
        s.m_nAuth[r] = m_nAuth[r];
        s.m_nPrivacy[r] = m_nPrivacy[r];
        s.m_strUser[r] = m_strUser[r];
        s.m_strPassword[r] = m_strPassword[r];
        s.m_bTrapEventsChosen[r] = m_bTrapEventsChosen[r];
        if (m_bTrapEventsChosen[r])
            std::copy(std::begin(m_nTrapEvents[r]), std::end(m_nTrapEvents[r]), s.m_nTrapEvents[r]);
    }
    s.m_bInformRetries = m_bInformRetries;
    s.m_bInformTimeout = m_bInformTimeout;
    s.m_strInformRetries = m_strInformRetries;
    s.m_strInformTimeout = m_strInformTimeout;
    s.m_bRestoreTraps = m_bRestoreTraps;
    s.m_strRestoreTimes = m_strRestoreTimes;
    s.m_strRestoreInterval = m_strRestoreInterval;
    for (int d = 0; d < 4; ++d)
        s.m_Device[d] = {m_bDevice[d], m_strDeviceName[d], m_strDeviceRating[d], WORD(m_nConnected[d])};
    s.m_bAgentPort = m_bAgentPort;
    s.m_bTrapPort = m_bTrapPort;
    s.m_strAgentPort = m_strAgentPort;
    s.m_strTrapPort = m_strTrapPort;
}
