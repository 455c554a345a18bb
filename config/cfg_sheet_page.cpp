// A "Configure" page's OK, its has-changes flag and the copy of its members into the settings, as its
// rows name them.
#include "config/cfg_sheet_page.h"

#include <algorithm>

CCfgSheetPage::CCfgSheetPage(QWidget* parent) : CCfgTab(parent) {}

CCfgSheetPage::CCfgSheetPage(int nPageKind, QWidget* parent) : CCfgTab(parent), m_nPageKind(nPageKind) {}

bool CCfgSheetPage::OnOK() {
    if (!UpdateData(true)) return false;
    if (AnyApplyFlagSet()) m_bChanged = 1;
    return true;
}

bool CCfgSheetPage::AnyApplyFlagSet() const { return Binder().AnyCheckSet(); }

void* CCfgSheetPage::Record(_CfgData& cfg) const {
    const CfgPageKindRow& kind = g_cfgPageKinds[m_nPageKind];
    return kind.pfnRecord ? kind.pfnRecord(cfg) : nullptr;
}

void CCfgSheetPage::CopyTo(_CfgData& cfg) const {
    const CfgPageKindRow& kind = g_cfgPageKinds[m_nPageKind];
    if (!kind.cfgPart) return;
    CopyRowValues(Binder().Table(), &ControlRow::member, dynamic_cast<const void*>(this), &ControlRow::field,
                  Record(cfg));
    cfg.*kind.cfgPart = m_bChanged;
}

void CopyChosenEvents(const BOOL (&chosen)[CFG_EVENT_ROWS],
                      const int (&events)[CFG_EVENT_ROWS][CFG_EVENT_COUNT], BOOL (&toChosen)[CFG_EVENT_ROWS],
                      int (&toEvents)[CFG_EVENT_ROWS][CFG_EVENT_COUNT]) {
    for (int r = 0; r < CFG_EVENT_ROWS; ++r) {
        toChosen[r] = chosen[r];
        if (chosen[r]) std::copy(std::begin(events[r]), std::end(events[r]), toEvents[r]);
    }
}
