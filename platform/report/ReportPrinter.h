#pragma once
// Prints prepared pages: the print dialog (one copy, collated), then each page at the printer's
// resolution through the same renderer as the preview.
#include "platform/report/PreparedPage.h"

#include <vector>

class QPrinter;
class QWidget;

namespace ReportPrinter {

// Sets the printer's paper to the size and orientation of the report's first page.
void matchPaper(QPrinter& printer, const PreparedPage& page);
// Offers the print dialog and prints the chosen pages; false when the user cancelled.
bool printWithDialog(QPrinter& printer, const std::vector<PreparedPage>& pages, QWidget* parent);
// Prints pages `from` to `to` (counted from 1) without asking.
void print(QPrinter& printer, const std::vector<PreparedPage>& pages, int from, int to);

} // namespace ReportPrinter
