// Checks a page makes before the sheet's OK is accepted, beyond its control table's own: no text that the
// program's code page cannot hold, and the name a message gives a field.
#pragma once

#include <QString>
#include <optional>

#include "config/control_binder.h"

class CFieldCheck {
public:
    // The first edit of the table whose text the code page cannot hold; its message names the field.
    static std::optional<ValidationFailure> FirstUnfitText(const CControlBinder& binder);
    // The text shown for a field in messages: its label, or its column head and its row's label.
    static QString FieldName(const ControlTable& table, UINT id);
};
