#pragma once
// Draws a prepared page onto any paint device: the preview's pages, the printer and images.
#include "platform/report/PreparedPage.h"

#include <QImage>

class QPainter;

namespace PageRenderer {

// Draws the page scaled into `target` (device pixels); texts whose indexes are listed get a highlight.
void paint(QPainter& painter, const PreparedPage& page, const QRectF& target,
           const std::vector<int>& highlighted = {});

// The page as a white image at the given resolution.
QImage toImage(const PreparedPage& page, double dotsPerInch);

} // namespace PageRenderer
