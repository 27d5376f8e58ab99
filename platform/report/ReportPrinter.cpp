#include "platform/report/ReportPrinter.h"

#include "platform/report/PageRenderer.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace ReportPrinter {

void matchPaper(QPrinter& printer, const PreparedPage& page) {
    const bool landscape = page.width > page.height;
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
    const bool range = printer.printRange() == QPrinter::PageRange;
    print(printer, pages, range ? printer.fromPage() : 1,
          range ? printer.toPage() : static_cast<int>(pages.size()));
    return true;
}

void print(QPrinter& printer, const std::vector<PreparedPage>& pages, int from, int to) {
    from = std::max(from, 1);
    to = std::min(to, static_cast<int>(pages.size()));
    printer.setFullPage(true);
    QPainter painter;
    if (from > to || !painter.begin(&printer))
        return;
    const double pixelsPerMm = printer.resolution() / 25.4;
    for (int number = from; number <= to; ++number) {
        if (number > from)
            printer.newPage();
        const PreparedPage& page = pages[static_cast<size_t>(number - 1)];
        PageRenderer::paint(painter, page, QRectF(0, 0, page.width * pixelsPerMm, page.height * pixelsPerMm));
    }
    painter.end();
}

} // namespace ReportPrinter
