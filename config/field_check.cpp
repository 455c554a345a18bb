// Checks a page makes before the sheet's OK is accepted.
#include "config/field_check.h"

#include <QLineEdit>

#include "config/byte_limit_validator.h"
#include "config/control_builder.h"
#include "res/app_resources.h"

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

std::optional<ValidationFailure> CFieldCheck::FirstUnfitText(const CControlBinder& binder) {
    const ControlTable& table = binder.Table();
    for (size_t i = 0; i < table.rowCount; ++i) {
        const ControlRow& row = table.rows[i];
        if (row.kind != CtrlKind::Edit && row.kind != CtrlKind::Password) continue;
        auto* edit = binder.ControlAs<QLineEdit>(row.id);
        // Typed text never gets here unfit (the edit refuses it); text put in any other way would reach
        // the agent with '?' in place of what was meant.
        if (edit && !CByteLimitValidator::Representable(edit->text()))
            return ValidationFailure{row.id, CAppResources::Text(kUnfitText).arg(FieldName(table, row.id))};
    }
    return std::nullopt;
}

QString CFieldCheck::FieldName(const ControlTable& table, UINT id) {
    const QString label = CControlBuilder::Text(table, kLabelOf | id);
    if (!label.isEmpty()) return Plain(label);
    // A field of a table of rows: its column's head (the static text in the first line of its group at
    // the same column) and its row's label (the static text at the start of its line).
    const ControlRow* field = nullptr;
    for (size_t i = 0; i < table.rowCount; ++i)
        if (table.rows[i].id == id && table.rows[i].kind != CtrlKind::Label &&
            table.rows[i].kind != CtrlKind::Unit)
            field = &table.rows[i];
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
