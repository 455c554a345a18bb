// The common ground of the SNMP, e-mail and SMS pages and their tabs.
#include "config/settings_tab.h"

#include <QComboBox>
#include <QLineEdit>

#include "app/app_resources.h"
#include "config/byte_limit_validator.h"
#include "config/control_builder.h"

namespace {

// clang-format off
const ResText kUnfitText = {
    "The text of \"%1\" has characters that cannot be sent to the agent.",
    "「%1」的文字含有無法傳送給代理卡的字元。",
    "“%1”的文字含有无法发送给代理卡的字符。"};
// clang-format on

QString Plain(QString s) {
    s.remove(QLatin1Char('&'));
    return s.trimmed();
}

}  // namespace

CSettingsTab::CSettingsTab(const ControlTable& table, QWidget* parent)
    : QWidget(parent), m_binder(table, this) {
    setObjectName(QStringLiteral("dialog:%1").arg(table.dialog));
    m_binder.onClicked = [this](UINT id) { OnClicked(id); };
    m_binder.onSelChange = [this](UINT id) { OnSelChange(id); };
}

void CSettingsTab::EnsureInitialized() {
    if (m_bInitialized) return;
    m_bInitialized = true;
    CControlBuilder::Build(this, m_binder);
    OnInitDialog();
}

void CSettingsTab::showEvent(QShowEvent* event) {
    EnsureInitialized();
    QWidget::showEvent(event);
}

void CSettingsTab::OnInitDialog() {
    m_binder.Load();
    for (UINT id : FirstEntryLists())
        if (auto* box = m_binder.ControlAs<QComboBox>(id)) box->setCurrentIndex(FirstEntry(id));
    m_binder.DisableApplied();
}

void CSettingsTab::UpdateData(BOOL bSaveAndValidate) {
    if (!m_bInitialized) return;
    if (bSaveAndValidate)
        m_binder.Save();
    else
        m_binder.Load();
}

void CSettingsTab::OnClicked(UINT id) {
    UpdateData(TRUE);
    m_binder.EnableApplied(id, IsChecked(id));
}

std::optional<ValidationFailure> CSettingsTab::CheckFields() {
    if (!m_bInitialized) return std::nullopt;
    const ControlTable& table = m_binder.Table();
    for (size_t i = 0; i < table.rowCount; ++i) {
        const ControlRow& row = table.rows[i];
        if (row.kind != CtrlKind::Edit && row.kind != CtrlKind::Password) continue;
        auto* edit = m_binder.ControlAs<QLineEdit>(row.id);
        // Typed text never gets here unfit (the edit refuses it); text put in any other way would reach
        // the agent with '?' in place of what was meant.
        if (edit && !CByteLimitValidator::Representable(edit->text()))
            return ValidationFailure{row.id, CAppResources::Text(kUnfitText).arg(FieldName(row.id))};
    }
    return m_binder.Save();
}

QString CSettingsTab::FieldName(UINT id) const {
    const ControlTable& table = m_binder.Table();
    const QString label = CControlBuilder::Text(table, kLabelOf | id);
    if (!label.isEmpty()) return Plain(label);
    // A field of a table of rows: its column's head (the static text in the first line of its group at
    // the same column) and the row's label (the static text at the start of its line).
    const ControlRow* field = nullptr;
    for (size_t i = 0; i < table.rowCount; ++i)
        if (table.rows[i].id == id && table.rows[i].kind != CtrlKind::Label) field = &table.rows[i];
    if (!field) return QString::number(id);
    QString head, line;
    for (size_t i = 0; i < table.rowCount; ++i) {
        const ControlRow& r = table.rows[i];
        if (r.kind != CtrlKind::Static || r.place.group != field->place.group) continue;
        if (r.place.row == 0 && r.place.col == field->place.col)
            head = Plain(CControlBuilder::Text(table, r.id));
        if (r.place.row == field->place.row && r.place.col == 0)
            line = Plain(CControlBuilder::Text(table, r.id));
    }
    return (head + QLatin1Char(' ') + line).trimmed();
}

void CSettingsTab::Enable(UINT id, bool enable) {
    if (QWidget* w = m_binder.Control(id)) w->setEnabled(enable);
}

int CSettingsTab::CurSel(UINT id) const {
    auto* box = m_binder.ControlAs<QComboBox>(id);
    return box ? box->currentIndex() : -1;
}
