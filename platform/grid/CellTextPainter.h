#pragma once
// Draws cell texts from laid-out copies kept by text. A grid shows the same few texts again and
// again (dates, names, amounts) and repaints them on every move, and laying a text out (shaping)
// costs far more than drawing its glyphs.
#include <QFont>
#include <QHash>
#include <QStaticText>

class QPainter;
class QRect;

class CellTextPainter {
public:
    // Draws the text aligned in the rectangle in the painter's pen and the font. Returns false,
    // drawing nothing, when the text is wider than the rectangle.
    bool draw(QPainter* painter, const QFont& font, const QRect& rect, Qt::Alignment alignment,
              const QString& text);

private:
    const QStaticText& laidOut(const QString& text, const QFont& font);

    QFont m_font;
    QHash<QString, QStaticText> m_texts;
};
