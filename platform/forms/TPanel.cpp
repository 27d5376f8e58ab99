/*
 * Implements the panel. Its alignment is kept by the align layout, and caption and bevel changes
 * repaint it. Painting draws the bevel first, then the caption over it.
 */
#include "platform/forms/TPanel.h"

#include "platform/forms/TAlignLayout.h"

#include <QPainter>
#include <qdrawutil.h>

TPanel::TPanel(TComponent* owner, QWidget* parent) : TQtComponent<QWidget>(owner, parent) {
    setAutoFillBackground(true);
}

TAlign TPanel::Align() const {
    return TAlignLayout::Align(this);
}

void TPanel::SetAlign(TAlign align) {
    TAlignLayout::SetAlign(this, align);
}

void TPanel::SetCaption(const std::string& caption) {
    m_caption = QString::fromStdString(caption);
    update();
}

void TPanel::SetBevelOuter(TBevelCut bevel) {
    m_bevelOuter = bevel;
    update();
}

QSize TPanel::minimumSizeHint() const {
    const QRect controls = childrenRect();
    // childrenRect is in the panel's coordinates, so its right and bottom edges plus one reach the
    // furthest child: a child at 10,10 sized 20 by 5 gives 30 by 15. With no children the size is
    // 0 by 0.
    return controls.isNull() ? QSize(0, 0) : QSize(controls.right() + 1, controls.bottom() + 1);
}

void TPanel::DrawCaption(QPainter& painter) const {
    if (m_caption.isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, m_caption);
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_bevelOuter != bvNone)
        qDrawShadePanel(&painter, rect(), palette(), m_bevelOuter == bvLowered, 1);
    DrawCaption(painter);
}
