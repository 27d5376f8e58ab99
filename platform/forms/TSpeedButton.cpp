#include "platform/forms/TSpeedButton.h"

#include "platform/forms/TApplication.h"

#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

namespace {
// The gap between the glyph and the caption.
constexpr int glyphSpacing = 4;
} // namespace

TSpeedButton::TSpeedButton(TComponent* owner, QWidget* parent)
    : TQtComponent<QAbstractButton>(owner, parent) {
    setFocusPolicy(Qt::NoFocus);
    // The hover state is drawn, so entering and leaving must repaint.
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [this] { Application()->DispatchEvent(OnClick, this); });
}

void TSpeedButton::SetGlyph(const QPixmap& glyph) {
    m_glyph = glyph;
    const int side = glyph.height();
    m_numGlyphs = side > 0 && glyph.width() % side == 0 ? std::clamp(glyph.width() / side, 1, 4) : 1;
    update();
}

void TSpeedButton::SetFontColor(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::ButtonText, color);
    setPalette(colours);
}

QPixmap TSpeedButton::currentImage() const {
    if (m_glyph.isNull())
        return {};
    const int side = m_glyph.height();
    const int index = !isEnabled() && m_numGlyphs >= 2 ? 1 : 0;
    return m_glyph.copy(index * side, 0, side, side);
}

void TSpeedButton::DrawContent(QPainter& painter) const {
    const QPixmap image = currentImage();
    const QFontMetrics metrics(font());
    const int textWidth = text().isEmpty() ? 0 : metrics.horizontalAdvance(text());
    const int gap = image.isNull() || textWidth == 0 ? 0 : glyphSpacing;
    const int contentWidth = image.width() + gap + textWidth;
    const int push = isDown() ? 1 : 0;
    int x = (width() - contentWidth) / 2 + push;
    const int centreY = height() / 2 + push;
    if (!image.isNull()) {
        painter.drawPixmap(x, centreY - image.height() / 2, image);
        x += image.width() + gap;
    }
    if (textWidth == 0)
        return;
    painter.setFont(font());
    const QRect textRect(x, centreY - metrics.height() / 2, textWidth, metrics.height());
    if (!isEnabled()) {
        // Greyed as an etched caption over whatever shows behind the button: a lighter copy one
        // pixel down and right, a grey darker than the background on top.
        const QColor background = parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                                 : palette().color(QPalette::Button);
        painter.setPen(background.lighter(150));
        painter.drawText(textRect.translated(1, 1), Qt::AlignCenter, text());
        const int grey = qGray(background.rgb()) / 2;
        painter.setPen(QColor(grey, grey, grey));
    } else {
        painter.setPen(FontColor());
    }
    painter.drawText(textRect, Qt::AlignCenter, text());
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Transparent: only the raised or pushed frame is drawn over the parent's background.
    qDrawWinButton(&painter, rect(), palette(), isDown());
    DrawContent(painter);
}
