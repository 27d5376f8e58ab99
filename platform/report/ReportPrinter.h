#pragma once
// Prints prepared pages: the print dialog (one copy, collated), then each page at the printer's
// resolution through the same renderer as the preview, on the paper the printer is set to: a page
// larger than the paper, or turned the other way, is scaled down to fit it.
#include "platform/report/PreparedPage.h"

#include <vector>

class QPainter;
class QPrinter;
class QRectF;
class QWidget;

namespace ReportPrinter {

// Sets the printer's paper to the size and orientation of the report's first page.
void matchPaper(QPrinter& printer, const PreparedPage& page);
// Offers the print dialog and prints the chosen pages; false when the user cancelled.
bool printWithDialog(QPrinter& printer, const std::vector<PreparedPage>& pages, QWidget* parent);
// Prints pages `from` to `to` (counted from 1) without asking.
void print(QPrinter& printer, const std::vector<PreparedPage>& pages, int from, int to);
// Paints one page on a sheet of paper (device pixels at `pixelsPerMm`): at its own size where it
// fits, else scaled down to fit; centred either way.
void paintSheet(QPainter& painter, const PreparedPage& page, const QRectF& sheet, double pixelsPerMm);

} // namespace ReportPrinter
