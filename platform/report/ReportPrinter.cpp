/*
 * Prints prepared pages through Qt's printer. printWithDialog asks for the range and hands it to
 * print, which opens one painter for the whole job. print calls paintSheet for each page, which
 * fits the page to the paper and passes it to the page renderer. matchPaper only sets the paper
 * size and orientation; nothing in this file calls it.
 */
#include "platform/report/ReportPrinter.h"

#include "platform/report/PageRenderer.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace ReportPrinter {

void matchPaper(QPrinter& printer, const PreparedPage& page) {
    const bool landscape = page.width > page.height;
    // QPageSize is given the portrait size, shorter side first, and the turn comes from the
    // orientation: a 297×210 page becomes 210×297 with Landscape.
    const QSizeF portrait = landscape ? QSizeF(page.height, page.width) : QSizeF(page.width, page.height);
    printer.setPageSize(QPageSize(portrait, QPageSize::Millimeter));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool printWithDialog(QPrinter& printer, const std::vector<PreparedPage>& pages, QWidget* parent) {
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, static_cast<int>(pages.size()));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Without a chosen page range every page prints, from 1 to the page count.
    const bool range = printer.printRange() == QPrinter::PageRange;
    print(printer, pages, range ? printer.fromPage() : 1,
          range ? printer.toPage() : static_cast<int>(pages.size()));
    return true;
}

void print(QPrinter& printer, const std::vector<PreparedPage>& pages, int from, int to) {
    // The range is clamped to the pages there are; an empty range such as 5 to 3 prints nothing,
    // as does a painter that fails to begin.
    from = std::max(from, 1);
    to = std::min(to, static_cast<int>(pages.size()));
    // A full page puts the painter's origin at the paper's corner, matching the paperRect used for
    // centring.
    printer.setFullPage(true);
    QPainter painter;
    if (from > to || !painter.begin(&printer))
        return;
    // Millimetres become device pixels: at 600 dpi one millimetre is about 23.6 pixels.
    const double pixelsPerMm = printer.resolution() / 25.4;
    const QRectF sheet = printer.paperRect(QPrinter::DevicePixel);
    for (int number = from; number <= to; ++number) {
        // A new sheet comes before every page but the first, so the job has no blank leading
        // sheet.
        if (number > from)
            printer.newPage();
        paintSheet(painter, pages[static_cast<size_t>(number - 1)], sheet, pixelsPerMm);
    }
    painter.end();
}

void paintSheet(QPainter& painter, const PreparedPage& page, const QRectF& sheet, double pixelsPerMm) {
    const QSizeF natural(page.width * pixelsPerMm, page.height * pixelsPerMm);
    // The cap at 1 means pages shrink but never grow: a 297×210 page on portrait A4 at 600 dpi is
    // 7016×4961 pixels against a 4961×7016 sheet, giving scale about 0.707.
    const double scale = std::min({1.0, sheet.width() / natural.width(), sheet.height() / natural.height()});
    QRectF target(QPointF(), natural * scale);
    target.moveCenter(sheet.center());
    PageRenderer::paint(painter, page, target);
}

} // namespace ReportPrinter
