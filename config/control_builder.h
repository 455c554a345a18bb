// Makes a dialog's or page's widgets from its control table, lays them out in their group boxes' grids,
// gives them their texts in the user interface language, and hands them to the binder.
#pragma once

#include <QString>

#include "config/control_table.h"

class QWidget;
class CControlBinder;

class CControlBuilder {
public:
    // Builds every row of the binder's table into parent (which gets a grid layout when it has none); a
    // group box row comes before the rows placed in it.
    // Each control's object name is its id, its labels' and units' are "label:<id>" and "unit:<id>",
    // a group box's is "group:<n>".
    static void Build(QWidget* parent, CControlBinder& binder);

    // A text of the table in the current language: control 0 is the caption; empty when absent.
    static QString Text(const ControlTable& table, UINT control);
    // The name a screen reader gives an apply check box: the label of the setting beside it (or of the
    // first control it applies); for a box heading a row of a table, the table's and the row's names.
    static QString ApplyBoxName(const ControlTable& table, UINT box);
};
