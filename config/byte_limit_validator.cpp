// Byte-limit checks of edit boxes in the program's ANSI code page.
#include "config/byte_limit_validator.h"

#include "platform/qt/qt_text.h"

CByteLimitValidator::CByteLimitValidator(int limit, QObject* parent) : QValidator(parent), m_nLimit(limit) {}

int CByteLimitValidator::ByteCount(const QString& s) { return int(text::FromQString(s).size()); }

bool CByteLimitValidator::Representable(const QString& s) {
    return text::ToQString(text::FromQString(s)) == s;
}

QValidator::State CByteLimitValidator::validate(QString& input, int&) const {
    // A character the code page cannot hold would reach the agent as '?', so it is refused when typed.
    if (!Representable(input)) return Invalid;
    const int bytes = ByteCount(input);
    if (m_nLimit <= 0 || bytes <= m_nLimit) {
        m_nLastBytes = bytes;
        return Acceptable;
    }
    // Over the limit: only an edit that shortens the text is taken, so that a user can fix it.
    if (bytes >= m_nLastBytes) return Invalid;
    m_nLastBytes = bytes;
    return Intermediate;
}

void CByteLimitValidator::SetCurrent(const QString& s) const { m_nLastBytes = ByteCount(s); }
