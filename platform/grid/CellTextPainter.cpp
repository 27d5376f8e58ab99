/*
 * Caches QStaticText layouts by text string, for one font at a time. A change of font empties the
 * cache, and when it holds kKeptTexts entries it is emptied whole rather than trimmed.
 */
#include "platform/grid/CellTextPainter.h"

#include <QPainter>
#include <QStyle>

namespace {
// Enough for the texts of several screens; a list scrolled far starts afresh.
constexpr qsizetype kKeptTexts = 4096;
} // namespace

bool CellTextPainter::draw(QPainter* painter, const QFont& font, const QRect& rect, Qt::Alignment alignment,
                           const QString& text) {
    const QStaticText& laid = laidOut(text, font);
    const QSize size = laid.size().toSize();
    // A text too wide is left to the caller, but its layout stays cached.
    if (size.width() > rect.width())
        return false;
    painter->setFont(font);
    // alignedRect places the text's size in the cell: right-aligned, a text 40 wide in a rect 100
    // wide at x=0 starts at x=60.
    painter->drawStaticText(QStyle::alignedRect(Qt::LeftToRight, alignment, size, rect).topLeft(), laid);
    return true;
}

const QStaticText& CellTextPainter::laidOut(const QString& text, const QFont& font) {
    if (font != m_font) {
        m_texts.clear();
        m_font = font;
    }
    auto found = m_texts.constFind(text);
    if (found != m_texts.cend())
        return *found;
    if (m_texts.size() >= kKeptTexts)
        m_texts.clear();
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.prepare(QTransform(), font);
    // The reference points into the hash, and draw uses it before any further call could insert
    // into or clear the hash.
    return *m_texts.insert(text, laid);
}
