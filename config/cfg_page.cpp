// A "Configure" page's OK and has-changes flag.
#include "config/cfg_page.h"

CCfgPage::CCfgPage(QWidget* parent) : CCfgPropertyPage(parent) {}

bool CCfgPage::OnOK() {
    if (!UpdateData(true)) return false;
    if (AnyApplyFlagSet()) m_bChanged = 1;
    return true;
}

bool CCfgPage::AnyApplyFlagSet() const { return Binder().AnyCheckSet(); }
