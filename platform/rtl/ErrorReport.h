#pragma once
#include "platform/rtl/PlatformApi.h"
// The application's default error report, reachable from the layers below the windows. The windows
// layer installs the real report (a message box); until then an error is only written to stderr.
#include "platform/rtl/Exceptions.h"

#include <functional>

using TErrorReport = std::function<void(const Exception&)>;

// Installs the report and returns the one it replaces.
PLATFORM_API TErrorReport SetErrorReport(TErrorReport report);
// Shows the error through the installed report; the silent abort (EAbort) shows nothing.
PLATFORM_API void ShowErrorReport(const Exception& error);

// Runs a step that Qt called (an event, a signal, a view's request): a platform error cannot travel
// back through Qt, so it ends the step here and goes to the default error report. Returns whether
// the step completed.
template <typename Step> bool ReportErrors(Step&& step) {
    try {
        step();
        return true;
    } catch (const Exception& error) {
        ShowErrorReport(error);
        return false;
    }
}
