// The clock pane draws each character of its text from a kept layout, where a label would shape the
// whole text on every paint.
#include "app/clock_pane.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

CClockPane::CClockPane(const QString& text, QWidget* parent) : QLabel(text, parent) {}

const CClockPane::Glyph& CClockPane::GlyphOf(QChar c) {
    auto it = m_glyphs.find(c.unicode());
    if (it == m_glyphs.end()) {
        Glyph g;
        g.text = QStaticText(QString(c));
        g.text.setTextFormat(Qt::PlainText);
        g.text.prepare(QTransform(), font());
        g.advance = QFontMetricsF(font()).horizontalAdvance(c);
        it = m_glyphs.emplace(c.unicode(), std::move(g)).first;
    }
    return it->second;
}

void CClockPane::paintEvent(QPaintEvent* event) {
    const QString t = text();
    // Characters drawn one by one look as the label would draw them only where no two of them join or
    // reorder: the pane's own texts are Latin-1, any other text is left to the label.
    for (QChar c : t) {
        if (c.unicode() > 0xff || !c.isPrint()) {
            QLabel::paintEvent(event);
            return;
        }
    }
    QPainter p(this);
    // A new text repaints the contents only; the frame around them is drawn when it is uncovered.
    if (!contentsRect().contains(event->rect())) drawFrame(&p);
    // Where the label puts a left-aligned, vertically centred line: inside its margin and, with a frame
    // and no indent of its own, half an 'x' in.
    QRect cr = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int ind = indent();
    if (ind < 0 && frameWidth() > 0) ind = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (ind > 0) cr.setLeft(cr.left() + ind);
    const QFontMetrics fm = fontMetrics();
    const int top = cr.top() + (cr.height() - fm.height()) / 2;
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    p.setClipRect(cr);
    qreal x = cr.left();
    for (QChar c : t) {
        const Glyph& g = GlyphOf(c);
        p.drawStaticText(QPointF(x, top), g.text);
        x += g.advance;
    }
}

void CClockPane::changeEvent(QEvent* event) {
    // A new font lays every character out anew.
    if (event->type() == QEvent::FontChange) m_glyphs.clear();
    QLabel::changeEvent(event);
}
