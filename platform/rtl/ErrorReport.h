#pragma once
#include "platform/rtl/PlatformApi.h"
// The application's default error report, reachable from the layers below the windows. The windows
// layer installs the real report (a message box); until then an error is only written to stderr.
#include <functional>

class Exception;

using TErrorReport = std::function<void(const Exception&)>;

// Installs the report and returns the one it replaces.
PLATFORM_API TErrorReport SetErrorReport(TErrorReport report);
// Shows the error through the installed report; the silent abort (EAbort) shows nothing.
PLATFORM_API void ShowErrorReport(const Exception& error);
