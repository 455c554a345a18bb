// The status bar's clock pane: a label that draws its few characters from laid-out texts it keeps, so
// the tick of every second repaints the time without shaping it again.
#pragma once

#include <QLabel>
#include <QStaticText>
#include <unordered_map>

class CClockPane : public QLabel {
    Q_OBJECT
public:
    explicit CClockPane(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Glyph {
        QStaticText text;
        qreal advance = 0;
    };
    const Glyph& GlyphOf(QChar c);

    // By character: the time shows digits and a separator, so a handful of entries serve every tick.
    std::unordered_map<char16_t, Glyph> m_glyphs;
};
