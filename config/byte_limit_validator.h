// An edit box's limit counted in bytes of the program's ANSI code page, as the agents and the tree file
// count them: a double-byte character takes two of them.
#pragma once

#include <QValidator>

class CByteLimitValidator : public QValidator {
public:
    // limit 0: no byte limit, but still only characters that the code page can hold.
    CByteLimitValidator(int limit, QObject* parent);

    State validate(QString& input, int& pos) const override;

    // Bytes that s takes in the ANSI code page.
    static int ByteCount(const QString& s);
    // True when every character of s survives the trip into the code page and back.
    static bool Representable(const QString& s);

private:
    int m_nLimit;
};
