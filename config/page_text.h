// Lookup of a dialog's caption and control texts in a page's own text table, in the chosen language.
#pragma once

#include <QString>
#include <cstddef>

#include "res/res_tables.h"

class CPageText {
public:
    CPageText(const DialogTextRow* rows, size_t count) : m_rows(rows), m_count(count) {}
    // The text of a control (0 the caption); empty when the table has none.
    QString Get(UINT dialog, UINT control) const;
    // The entries of a drop-down list, kept as one text with '\n' between them.
    QStringList List(UINT dialog, UINT control) const;

private:
    const DialogTextRow* m_rows;
    size_t m_count;
};
