/*
 * Draws a page given in millimetres onto a painter with one scale taken from the target's width,
 * so the page keeps its shape. Highlights go first, then frames, then lines, then texts, so text
 * always lies over highlights and rules. The painter's state is saved and restored around all of
 * it. toImage sizes a white image to the page at a resolution and paints into all of it.
 */
#include "platform/report/PageRenderer.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace PageRenderer {

namespace {

constexpr double MillimetresPerPoint = 25.4 / 72;
constexpr double TextPadding = 1.0; // millimetres between a text and its frame

// Templates name the Song face by its Windows name; on Linux a Ming face of the same design stands in.
void substituteSongFace() {
    // The static initializer runs once per process; substitutes are added only when none exist, so
    // any set up earlier stay.
    static const bool done = [] {
        const QString song = QStringLiteral("宋体");
        if (QFont::substitutes(song).isEmpty())
            QFont::insertSubstitutions(song,
                                       {QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL SungtiL GB"),
                                        QStringLiteral("Noto Serif CJK SC")});
        return true;
    }();
    (void)done;
}

QPen penOf(double widthMm, double scale) {
    // A pen is never thinner than one device pixel; example: a 0.2 mm line at 2 pixels per
    // millimetre would be 0.4 pixels and is drawn at 1.
    return QPen(Qt::black, std::max(1.0, widthMm * scale));
}

} // namespace

void paint(QPainter& painter, const PreparedPage& page, const QRectF& target,
           const std::vector<int>& highlighted) {
    substituteSongFace();
    // Only the width sets the scale; the target's height is not used, so a target of another shape
    // gets the page cut or with space below.
    const double scale = target.width() / page.width; // device pixels per millimetre
    const auto map = [&](const QPointF& point) { return target.topLeft() + point * scale; };
    const auto mapRect = [&](const QRectF& rect) { return QRectF(map(rect.topLeft()), rect.size() * scale); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Highlight indexes outside the page's texts are skipped.
    for (const int index : highlighted)
        if (index >= 0 && index < static_cast<int>(page.texts.size()))
            painter.fillRect(mapRect(page.texts[static_cast<size_t>(index)].rect), QColor(255, 230, 120));
    for (const PageRect& rect : page.rects) {
        painter.setPen(penOf(rect.width, scale));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(mapRect(rect.rect));
    }
    for (const PageLine& line : page.lines) {
        painter.setPen(penOf(line.width, scale));
        painter.drawLine(map(line.from), map(line.to));
    }
    painter.setPen(Qt::black);
    for (const PageText& text : page.texts) {
        QFont font(text.fontName);
        font.setPixelSize(
            std::max(1, static_cast<int>(std::lround(text.fontSize * MillimetresPerPoint * scale))));
        font.setBold(text.bold);
        painter.setFont(font);
        // The padding is taken off left and right in millimetres before mapping, so it scales with
        // the page; the height is kept.
        const QRectF rect = mapRect(text.rect.adjusted(TextPadding, 0, -TextPadding, 0));
        const int flags = text.alignment | (text.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
        painter.drawText(rect, flags, text.text);
    }
    painter.restore();
}

QImage toImage(const PreparedPage& page, double dotsPerInch) {
    // Example: at 300 dpi there are about 11.81 pixels per millimetre, so a 210 × 297 mm page
    // becomes 2480 × 3508 pixels.
    const double pixelsPerMm = dotsPerInch / 25.4;
    QImage image(QSize(static_cast<int>(std::lround(page.width * pixelsPerMm)),
                       static_cast<int>(std::lround(page.height * pixelsPerMm))),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    // The image records its resolution in dots per metre, about 11811 at 300 dpi.
    const int dotsPerMeter = static_cast<int>(std::lround(pixelsPerMm * 1000));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    // Painting into the whole image makes the scale equal the rounded width divided by the page
    // width.
    paint(painter, page, QRectF(QPointF(0, 0), QSizeF(image.size())));
    return image;
}

} // namespace PageRenderer
