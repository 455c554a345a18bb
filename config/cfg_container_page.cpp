// Container pages: an embedded sheet of tabs and the fold of its tabs into the page's result members.
#include "config/cfg_container_page.h"

#include <QTabWidget>
#include <QVBoxLayout>

CCfgContainerPage::CCfgContainerPage(QWidget* parent) : CCfgContainerPage(0, parent) {}

CCfgContainerPage::CCfgContainerPage(int nPageKind, QWidget* parent)
    : CCfgSheetPage(nPageKind, parent), m_pSheet(new QTabWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_pSheet);
}

void CCfgContainerPage::AddTab(CCfgTab* tab, const QString& title) {
    m_tabs.push_back(tab);
    m_pSheet->addTab(tab, title);
}

// Moves only the left and top margins; right and bottom stay 2.
void CCfgContainerPage::SetSheetPosition(int x, int y) { layout()->setContentsMargins(x, y, 2, 2); }

void CCfgContainerPage::OnInitDialog() {
    CCfgSheetPage::OnInitDialog();
    for (int i = 0; i < int(m_tabs.size()); ++i) {
        m_pSheet->setCurrentIndex(i);
        m_tabs[size_t(i)]->EnsureInitialized();
    }
    if (!m_tabs.empty()) m_pSheet->setCurrentIndex(0);
}

bool CCfgContainerPage::OnOK() {
    for (CCfgTab* tab : m_tabs) {
        tab->EnsureInitialized();
        if (!tab->UpdateData(true)) {
            m_pSheet->setCurrentWidget(tab);
            return false;
        }
    }
    CollectResults();
    if (AnyResultApplied()) m_bChanged = 1;
    return true;
}

// The rows name members of the most derived tab and page.
void CCfgContainerPage::CollectResults() {
    for (CCfgTab* tab : m_tabs)
        CopyRowValues(tab->Binder().Table(), &ControlRow::member, dynamic_cast<const void*>(tab),
                      &ControlRow::result, dynamic_cast<void*>(this));
}

bool CCfgContainerPage::AnyResultApplied() const {
    for (const CCfgTab* tab : m_tabs)
        if (AnyCheckSetIn(tab->Binder().Table(), &ControlRow::result, dynamic_cast<const void*>(this)))
            return true;
    return false;
}

void CCfgContainerPage::CopyTo(_CfgData& cfg) const {
    CCfgSheetPage::CopyTo(cfg);
    if (void* record = Record(cfg))
        for (const CCfgTab* tab : m_tabs)
            CopyRowValues(tab->Binder().Table(), &ControlRow::result, dynamic_cast<const void*>(this),
                          &ControlRow::field, record);
}
