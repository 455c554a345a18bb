// The conventions shared by the "Configure" sheet's pages and tabs.
#include "config/cfg_property_page.h"

#include <QCheckBox>
#include <QComboBox>

#include "config/control_builder.h"

namespace {
// With zero rows, the binder a page holds before InitControls finds no control, so Load, Save and
// GetDlgItem need no null test on m_pBinder.
const ControlTable kNoControls{0, nullptr, 0, nullptr, 0};
}

CCfgPropertyPage::CCfgPropertyPage(QWidget* parent)
    : QWidget(parent), m_pBinder(std::make_unique<CControlBinder>(kNoControls, nullptr)) {}

CCfgPropertyPage::~CCfgPropertyPage() = default;

// Build takes both the table and the place to register widgets from the binder, so the new binder
// comes first. The callbacks can follow, since the connections look them up at each click.
void CCfgPropertyPage::InitControlsFor(const ControlTable& table, void* owner) {
    m_pBinder = std::make_unique<CControlBinder>(table, owner);
    CControlBuilder::Build(this, *m_pBinder);
    m_pBinder->onClicked = [this](UINT id) {
        if (qobject_cast<QCheckBox*>(GetDlgItem(id)))
            OnApplyClicked(id);
        else
            OnCommand(id);
    };
    m_pBinder->onSelChange = [this](UINT id) { OnSelChange(id); };
}

void CCfgPropertyPage::EnsureInitialized() {
    if (m_bInitialized) return;
    // Set before the call, so a nested EnsureInitialized from an override of OnInitDialog returns
    // at once.
    m_bInitialized = true;
    OnInitDialog();
}

void CCfgPropertyPage::showEvent(QShowEvent* event) {
    EnsureInitialized();
    QWidget::showEvent(event);
}

bool CCfgPropertyPage::UpdateData(bool save) {
    if (!save) {
        m_pBinder->Load();
        return true;
    }
    if (auto failure = m_pBinder->Save()) {
        CControlBinder::ShowFailure(this, *failure);
        return false;
    }
    return true;
}

QWidget* CCfgPropertyPage::GetDlgItem(UINT id) const { return m_pBinder->Control(id); }

void CCfgPropertyPage::OnInitDialog() {
    UpdateData(false);
    const ControlTable& table = m_pBinder->Table();
    for (size_t i = 0; i < table.rowCount; ++i) {
        const ControlRow& row = table.rows[i];
        if (row.kind != CtrlKind::List && row.kind != CtrlKind::Combo) continue;
        auto* box = qobject_cast<QComboBox*>(GetDlgItem(row.id));
        // Only the control moves to entry 0; the member stays -1 until the next save.
        if (box && box->currentIndex() < 0 && box->count() > 0) box->setCurrentIndex(0);
    }
    m_pBinder->DisableApplied();
}

void CCfgPropertyPage::OnApplyClicked(UINT id) {
    UpdateData(true);
    // The tick is read from the control, so the box's controls follow it even when the save
    // stopped at a failing field.
    EnableSetting(id, m_pBinder->IsChecked(id));
}

void CCfgPropertyPage::EnableSetting(UINT applyId, bool ticked) { m_pBinder->EnableApplied(applyId, ticked); }

void CCfgPropertyPage::OnSelChange(UINT) {}

void CCfgPropertyPage::OnCommand(UINT) {}
