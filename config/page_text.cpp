// Lookup of a dialog's texts in a page's own text table.
#include "config/page_text.h"

#include <QStringList>

#include "res/app_resources.h"

QString CPageText::Get(UINT dialog, UINT control) const {
    for (size_t i = 0; i < m_count; ++i)
        if (m_rows[i].dialog == dialog && m_rows[i].control == control)
            return CAppResources::Text(m_rows[i].text);
    return QString();
}

QStringList CPageText::List(UINT dialog, UINT control) const {
    const QString all = Get(dialog, control);
    return all.isEmpty() ? QStringList() : all.split(QLatin1Char('\n'));
}
