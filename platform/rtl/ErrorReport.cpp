/*
 * Keeps one installed error report in a function-local static; ShowErrorReport skips EAbort and
 * its subclasses and writes to stderr while no report is installed.
 */
#include "platform/rtl/ErrorReport.h"

#include "platform/rtl/Exceptions.h"

#include <cstdio>

namespace {
TErrorReport& installedReport() {
    static TErrorReport report;
    return report;
}
} // namespace

TErrorReport SetErrorReport(TErrorReport report) {
    TErrorReport previous = std::move(installedReport());
    installedReport() = std::move(report);
    return previous;
}

void ShowErrorReport(const Exception& error) {
    if (dynamic_cast<const EAbort*>(&error))
        return;
    if (installedReport())
        installedReport()(error);
    else
        std::fprintf(stderr, "%s\n", error.Message.c_str());
}
