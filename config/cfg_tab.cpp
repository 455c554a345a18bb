// The conventions shared by the "Configure" sheet's pages and tabs.
#include "config/cfg_tab.h"

#include <QCheckBox>
#include <QComboBox>

#include "config/control_builder.h"

namespace {
const ControlTable kNoControls{0, nullptr, 0, nullptr, 0};
}

CCfgTab::CCfgTab(QWidget* parent)
    : QWidget(parent), m_pBinder(std::make_unique<CControlBinder>(kNoControls, nullptr)) {}

CCfgTab::~CCfgTab() = default;

void CCfgTab::InitControlsFor(const ControlTable& table, void* owner) {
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

void CCfgTab::EnsureInitialized() {
    if (m_bInitialized) return;
    m_bInitialized = true;
    OnInitDialog();
}

void CCfgTab::showEvent(QShowEvent* event) {
    EnsureInitialized();
    QWidget::showEvent(event);
}

bool CCfgTab::UpdateData(bool save) {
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

QWidget* CCfgTab::GetDlgItem(UINT id) const { return m_pBinder->Control(id); }

void CCfgTab::OnInitDialog() {
    UpdateData(false);
    const ControlTable& table = m_pBinder->Table();
    for (size_t i = 0; i < table.rowCount; ++i) {
        const ControlRow& row = table.rows[i];
        if (row.kind != CtrlKind::List && row.kind != CtrlKind::Combo) continue;
        auto* box = qobject_cast<QComboBox*>(GetDlgItem(row.id));
        if (box && box->currentIndex() < 0 && box->count() > 0) box->setCurrentIndex(0);
    }
    m_pBinder->DisableApplied();
}

void CCfgTab::OnApplyClicked(UINT id) {
    UpdateData(true);
    EnableSetting(id, m_pBinder->IsChecked(id));
}

void CCfgTab::EnableSetting(UINT applyId, bool ticked) { m_pBinder->EnableApplied(applyId, ticked); }

void CCfgTab::OnSelChange(UINT) {}

void CCfgTab::OnCommand(UINT) {}
