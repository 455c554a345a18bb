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

#include "app/app_resources.h"
#include "config/byte_limit_validator.h"
#include "config/control_binder.h"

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

}  // namespace

void CControlBuilder::Build(QWidget* parent, CControlBinder& binder) {
    const ControlTable& table = binder.Table();
    auto* pageGrid = qobject_cast<QGridLayout*>(parent->layout());
    if (!pageGrid) pageGrid = new QGridLayout(parent);

    std::map<int, QGridLayout*> groupGrids;
    std::vector<std::pair<QLabel*, UINT>> buddies;
    for (size_t i = 0; i < table.rowCount; ++i) {
        const ControlRow& row = table.rows[i];
        QGridLayout* grid = pageGrid;
        // A group box row always goes into the page's own grid, whatever group its place names.
        // Other rows with group -1 stay there too.
        if (row.kind != CtrlKind::Group && row.place.group >= 0) {
            auto it = groupGrids.find(row.place.group);
            // When the box's row has not come yet, the control is still made but stays in the
            // page's grid, at the cell meant for the box.
            if (it != groupGrids.end())
                grid = it->second;
            else
                qCWarning(lcControls) << "dialog" << table.dialog << "control" << row.id
                                      << "placed in group box" << row.place.group << "before that box's row";
        }
        QWidget* w = MakeWidget(table, row, parent);
        w->setObjectName(ObjectName(row));
        // A span of 0 counts as one column. Adding the widget to a box's grid also makes it a
        // child of that box instead of the page.
        grid->addWidget(w, row.place.row, row.place.col, 1, row.place.span > 0 ? row.place.span : 1);
        if (row.kind == CtrlKind::Group) {
            // Constructing the grid with the box as parent installs it as the box's layout; the
            // row's id is the number later rows give as their group.
            groupGrids[int(row.id)] = new QGridLayout(w);
            continue;
        }
        if (row.kind == CtrlKind::Label) {
            // The label usually precedes its control, which does not exist yet, so the pairing
            // waits until all rows are built. Skipping AddControl also keeps the label from taking
            // its control's place in the binder's map, which holds one widget per id.
            buddies.emplace_back(static_cast<QLabel*>(w), row.id);
            continue;
        }
        if (row.kind == CtrlKind::Unit) continue;
        binder.AddControl(row.id, w);
        Connect(row, w, binder);
    }
    // As its control's buddy, a label passes the focus to it when its shortcut letter is pressed.
    for (auto& [label, id] : buddies)
        if (QWidget* w = binder.Control(id)) label->setBuddy(w);
    // Spare height goes below the rows, which stay at the top of their box as in a dialog template.
    for (auto& [group, grid] : groupGrids) grid->setRowStretch(grid->rowCount(), 1);
    // rowCount() is one past the last row: with rows 0 to 4 in use it is 5, so the stretch falls
    // on an empty row.
    pageGrid->setRowStretch(pageGrid->rowCount(), 1);
}
