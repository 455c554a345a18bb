// The "SNMP" container page: its three tabs, the checks before OK and the fold into the result members.
#include "config/snmp_set_page.h"

#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>

#include "config/control_builder.h"
#include "config/field_check.h"
#include "config/snmp_mail_sms_text.h"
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
    // The length and digit tests come before the conversion: they rule out signs, spaces and empty
    // text, on which std::stol could throw, and cap the value at 99999, so it cannot overflow.
    if (s.empty() || s.size() > 5 ||
        !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // Five digits can still be too large: "70000" fails here, as does "0", while "00161" passes as
    // 161.
    const long v = std::stol(s);
    return v >= 1 && v <= 65535;
}

}  // namespace

// CopyTo copies kEventCount values per trap row into the settings, so a different row length there
// would break the copy.
static_assert(kEventCount == CFG_EVENT_COUNT, "a trap row of the page is an event row of the settings");

CSNMPSetPage::CSNMPSetPage(QWidget* parent) : CCfgContainerPage(CFGPAGE_SNMP, parent) {
    for (auto& row : m_nTrapEvents) std::fill(std::begin(row), std::end(row), CFG_EVENT_UNCHANGED);
    for (int r = 0; r < 8; ++r)
        m_nPermission[r] = m_nTrapType[r] = m_nSeverity[r] = m_nAccept[r] = m_nVersion[r] = m_nAuth[r] =
            m_nPrivacy[r] = -1;
    for (int& c : m_nConnected) c = -1;
    for (CCfgTab* tab : std::initializer_list<CCfgTab*>{&m_tabPart1, &m_tabPart2, &m_tabPart3})
        AddTab(tab, CControlBuilder::Text(tab->Binder().Table(), 0));
    SetSheetPosition(2, 2);
}

bool CSNMPSetPage::OnOK() {
    for (CCfgTab* tab : Tabs()) {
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
    CCfgContainerPage::CollectResults();
    // A receiver's events go whether or not its own box is still ticked: clearing the box is how only its
    // events are changed, its address and community left as each agent has them.
    CopyChosenEvents(m_tabPart2.m_bEventsChosen, m_tabPart2.m_nEvents, m_bTrapEventsChosen, m_nTrapEvents);
}

void CSNMPSetPage::CopyTo(_CfgData& cfg) const {
    CCfgContainerPage::CopyTo(cfg);
    CopyChosenEvents(m_bTrapEventsChosen, m_nTrapEvents, cfg.m_SNMP.m_bTrapEventsChosen,
                     cfg.m_SNMP.m_nTrapEvents);
}
