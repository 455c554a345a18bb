// Program text (ANSI code-page bytes) as Qt text and back: the one crossing between the two, used where
// text meets widgets.
#pragma once

#include <QString>

#include "platform/win_types.h"

namespace text {

// ASCII is the same in every code page the program uses and needs no conversion, which matters for the
// thousands of labels and cells drawn at each paint.
QString ToQString(const CString& s);
CString FromQString(const QString& s);

}  // namespace text
