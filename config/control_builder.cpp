// Widgets, layout and texts of a control table.
#include "config/control_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <map>
#include <vector>

#include "config/byte_limit_validator.h"
#include "config/control_binder.h"
#include "res/app_resources.h"

// The QtWarningMsg threshold lets the placement warning in Build through by default and keeps
// debug and info messages of this category off.
Q_LOGGING_CATEGORY(lcControls, "pembrosk.config.controls", QtWarningMsg)

QString CControlBuilder::Text(const ControlTable& table, UINT control) {
    // The first row matching both the control and the table's dialog wins, so a second text for
    // the same key is never reached.
    for (size_t i = 0; i < table.textCount; ++i)
        if (table.texts[i].control == control && table.texts[i].dialog == table.dialog)
            return CAppResources::Text(table.texts[i].text);
    return QString();
}

namespace {

QComboBox* MakeCombo(const ControlTable& table, const ControlRow& row, QWidget* parent) {
    auto* box = new QComboBox(parent);
    QString entries = CControlBuilder::Text(table, row.id);
    // Splitting an empty text would still give one empty entry, so a list without a text is left
    // with none. "A\nB" gives entries 0 and 1, the indexes the member holds.
    if (!entries.isEmpty()) box->addItems(entries.split(QLatin1Char('\n')));
    if (row.kind == CtrlKind::Combo) {
        box->setEditable(true);
        // What is typed only searches the list: it never becomes an entry of its own.
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    // Adding entries to an empty combo box selects the first one; this undoes it, so nothing
    // counts as chosen before Load sets the index.
    box->setCurrentIndex(-1);
    return box;
}

QWidget* MakeWidget(const ControlTable& table, const ControlRow& row, QWidget* parent) {
    switch (row.kind) {
        case CtrlKind::Group:
            return new QGroupBox(CControlBuilder::Text(table, kGroupBox + row.id), parent);
        case CtrlKind::Label:
            return new QLabel(CControlBuilder::Text(table, kLabelOf | row.id), parent);
        case CtrlKind::Unit:
            return new QLabel(CControlBuilder::Text(table, kUnitOf | row.id), parent);
        case CtrlKind::Static:
            return new QLabel(CControlBuilder::Text(table, row.id), parent);
        case CtrlKind::Check:
            return new QCheckBox(CControlBuilder::Text(table, row.id), parent);
        case CtrlKind::Edit:
        case CtrlKind::Password: {
            auto* edit = new QLineEdit(parent);
            // The edit is the validator's parent and deletes it along with itself.
            edit->setValidator(new CByteLimitValidator(row.limit, edit));
            if (row.kind == CtrlKind::Password) edit->setEchoMode(QLineEdit::Password);
            return edit;
        }
        case CtrlKind::Number:
            // No validator is set here, so any text can be typed; SaveRow checks the number when
            // the controls are read.
            return new QLineEdit(parent);
        case CtrlKind::List:
        case CtrlKind::Combo:
            return MakeCombo(table, row, parent);
        case CtrlKind::Button:
            return new QPushButton(CControlBuilder::Text(table, row.id), parent);
    }
    return nullptr;
}

// Label and unit rows share their control's id, so the prefixes keep names distinct and leave the
// bare number to the control, which ShowFailure searches for.
QString ObjectName(const ControlRow& row) {
    switch (row.kind) {
        case CtrlKind::Group:
            return QStringLiteral("group:%1").arg(row.id);
        case CtrlKind::Label:
            return QStringLiteral("label:%1").arg(row.id);
        case CtrlKind::Unit:
            return QStringLiteral("unit:%1").arg(row.id);
        default:
            return QString::number(row.id);
    }
}

// clicked and activated come from the user's actions, not from setChecked or setCurrentIndex, so
// Load does not set off the callbacks. The lambdas keep the binder's address, so it must still
// exist whenever one of these signals fires. The callbacks are tested at that moment because they
// may be assigned after Build or not at all.
void Connect(const ControlRow& row, QWidget* w, CControlBinder& binder) {
    UINT id = row.id;
    CControlBinder* b = &binder;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        QObject::connect(button, &QAbstractButton::clicked, [b, id] {
            if (b->onClicked) b->onClicked(id);
        });
    } else if (auto* box = qobject_cast<QComboBox*>(w)) {
        QObject::connect(box, QOverload<int>::of(&QComboBox::activated), [b, id] {
            if (b->onSelChange) b->onSelChange(id);
        });
    }
}

// The text of the static row in group g at grid cell (row, col) of the table; empty when there is none.
QString StaticAt(const ControlTable& table, int group, int row, int col) {
    for (size_t i = 0; i < table.rowCount; ++i) {
        const ControlRow& r = table.rows[i];
        if (r.kind == CtrlKind::Static && r.place.group == group && r.place.row == row && r.place.col == col)
            return CControlBuilder::Text(table, r.id);
    }
    return QString();
}

// A caption such as "&B." or "C": one letter or digit, with its mnemonic mark and a full stop.
bool IsLetterCaption(QString caption) {
    caption.remove(QLatin1Char('&')).remove(QLatin1Char('.'));
    return caption.trimmed().size() <= 1;
}

QString Joined(const QString& a, const QString& b) {
    if (a.isEmpty()) return b.trimmed();
    if (b.isEmpty()) return a.trimmed();
    return a.trimmed() + QLatin1Char(' ') + b.trimmed();
}

}  // namespace

QString CControlBuilder::ApplyBoxName(const ControlTable& table, UINT box) {
    const ControlRow* check = nullptr;
    for (size_t i = 0; i < table.rowCount && !check; ++i)
        if (table.rows[i].kind == CtrlKind::Check && table.rows[i].id == box) check = &table.rows[i];
    if (!check) return QString();
    const Place& at = check->place;
    const QString group = at.group >= 0 ? Text(table, kGroupBox + UINT(at.group)) : QString();
    // The label beside the box: its own, the one of the first control it applies, or the one next to it in
    // its row of the grid.
    QString name = Text(table, kLabelOf | box);
    for (size_t i = 0; i < table.rowCount && name.isEmpty(); ++i)
        if (table.rows[i].apply == box && table.rows[i].kind != CtrlKind::Label)
            name = Text(table, kLabelOf | table.rows[i].id);
    for (size_t i = 0; i < table.rowCount && name.isEmpty(); ++i) {
        const ControlRow& r = table.rows[i];
        if (r.kind == CtrlKind::Label && r.place.group == at.group && r.place.row == at.row &&
            r.place.col > at.col)
            name = Text(table, kLabelOf | r.id);
    }
    name = name.simplified();
    if (!name.isEmpty()) {
        // A label that only numbers the row ("1.") is read with its table's name.
        QString digits = name;
        digits.remove(QLatin1Char('.'));
        bool number = false;
        digits.toInt(&number);
        return number ? Joined(group, name) : name;
    }
    // A row of a table: the table's name and the row's own label in front of the box ("Access Control 1."),
    // or the head of the box's column and the box's letter ("Outlet A").
    for (int col = at.col - 1; col >= 0; --col)
        if (QString front = StaticAt(table, at.group, at.row, col); !front.isEmpty())
            return Joined(group, front);
    const QString letter = Text(table, box).remove(QLatin1Char('&'));
    for (int row = at.row - 1; row >= 0; --row)
        if (QString head = StaticAt(table, at.group, row, at.col); !head.isEmpty())
            return Joined(head, letter);
    return Joined(group, letter);
}

void CControlBuilder::Build(QWidget* parent, CControlBinder& binder) {
    const ControlTable& table = binder.Table();
    auto* pageGrid = qobject_cast<QGridLayout*>(parent->layout());
    if (!pageGrid) pageGrid = new QGridLayout(parent);

    std::map<int, QGridLayout*> groupGrids;
    std::vector<std::pair<QLabel*, UINT>> buddies;
    for (size_t i = 0; i < table.rowCount; ++i) {
        const ControlRow& row = table.rows[i];
        QGridLayout* grid = pageGrid;
        if (row.kind != CtrlKind::Group && row.place.group >= 0) {
            auto it = groupGrids.find(row.place.group);
            if (it != groupGrids.end())
                grid = it->second;
            else
                qCWarning(lcControls) << "dialog" << table.dialog << "control" << row.id
                                      << "placed in group box" << row.place.group << "before that box's row";
        }
        QWidget* w = MakeWidget(table, row, parent);
        w->setObjectName(ObjectName(row));
        grid->addWidget(w, row.place.row, row.place.col, 1, row.place.span > 0 ? row.place.span : 1);
        if (row.kind == CtrlKind::Group) {
            groupGrids[int(row.id)] = new QGridLayout(w);
            continue;
        }
        if (row.kind == CtrlKind::Label) {
            buddies.emplace_back(static_cast<QLabel*>(w), row.id);
            continue;
        }
        if (row.kind == CtrlKind::Unit) continue;
        binder.AddControl(row.id, w);
        Connect(row, w, binder);
    }
    for (auto& [label, id] : buddies)
        if (QWidget* w = binder.Control(id)) label->setBuddy(w);
    // An apply box's caption is only its letter: screen readers name it after the setting it applies.
    for (size_t i = 0; i < table.rowCount; ++i) {
        const ControlRow& row = table.rows[i];
        auto* box = row.kind == CtrlKind::Check ? qobject_cast<QCheckBox*>(binder.Control(row.id)) : nullptr;
        if (box && IsLetterCaption(box->text())) box->setAccessibleName(ApplyBoxName(table, row.id));
    }
    // Spare height goes below the rows, which stay at the top of their box as in a dialog template.
    for (auto& [group, grid] : groupGrids) grid->setRowStretch(grid->rowCount(), 1);
    pageGrid->setRowStretch(pageGrid->rowCount(), 1);
}
