// The "Email" container page: its two tabs, the checks before OK and the fold into the result members.
#include "config/email_set_page.h"

#include <QTabWidget>
#include <algorithm>

#include "config/control_builder.h"
#include "config/field_check.h"

CEmailSetPage::CEmailSetPage(QWidget* parent) : CCfgContainerPage(CFGPAGE_EMAIL, parent) {
    for (auto& row : m_nEmailEvents) std::fill(std::begin(row), std::end(row), CFG_EVENT_UNCHANGED);
    for (CCfgTab* tab : std::initializer_list<CCfgTab*>{&m_tabPart1, &m_tabPart2})
        AddTab(tab, CControlBuilder::Text(tab->Binder().Table(), 0));
    SetSheetPosition(5, 0);
}

bool CEmailSetPage::OnOK() {
    for (CCfgTab* tab : Tabs()) {
        tab->EnsureInitialized();
        if (auto failure = CFieldCheck::FirstUnfitText(tab->Binder())) {
            EmbeddedSheet()->setCurrentWidget(tab);
            CControlBinder::ShowFailure(tab, *failure);
            return false;
        }
    }
    return CCfgContainerPage::OnOK();
}

void CEmailSetPage::CollectResults() {
    CCfgContainerPage::CollectResults();
    // A recipient's events go whether or not its own box is still ticked, as a trap receiver's do.
    CopyChosenEvents(m_tabPart1.m_bEventsChosen, m_tabPart1.m_nEvents, m_bEmailEventsChosen, m_nEmailEvents);
}

void CEmailSetPage::CopyTo(_CfgData& cfg) const {
    CCfgContainerPage::CopyTo(cfg);
    CopyChosenEvents(m_bEmailEventsChosen, m_nEmailEvents, cfg.m_Email.m_bEmailEventsChosen,
                     cfg.m_Email.m_nEmailEvents);
}
