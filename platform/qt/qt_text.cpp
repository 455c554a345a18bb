// Program text as Qt text and back, on the code-page conversions of the platform layer.
#include "platform/qt/qt_text.h"

#include <algorithm>

#include "platform/text.h"

namespace text {

QString ToQString(const CString& s) {
    if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(s.data(), qsizetype(s.size()));
    return QString::fromStdString(AnsiToUtf8(s));
}

CString FromQString(const QString& s) { return Utf8ToAnsi(s.toStdString()); }

}  // namespace text
