// An edit box's limit counted in bytes of the program's ANSI code page, as the agents and the tree file
// count them: a double-byte character takes two of them.
#pragma once

#include <QValidator>

class CByteLimitValidator : public QValidator {
    Q_OBJECT

public:
    // limit 0: no byte limit, but still only characters that the code page can hold.
    CByteLimitValidator(int limit, QObject* parent);

    State validate(QString& input, int& pos) const override;
    // The text the edit holds now, as put in by code: a text already past the limit may then be
    // shortened (it stays over the limit for a while) but never grown.
    void SetCurrent(const QString& s) const;

    // Bytes that s takes in the ANSI code page.
    static int ByteCount(const QString& s);
    // True when every character of s survives the trip into the code page and back.
    static bool Representable(const QString& s);

private:
    int m_nLimit;
    mutable int m_nLastBytes = 0;
};
