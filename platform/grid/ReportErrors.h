#pragma once
// Runs a step that Qt called (an event, a signal): a platform error cannot travel back through Qt,
// so it ends the step here and goes to the default error report. Returns whether the step completed.
#include "platform/rtl/ErrorReport.h"
#include "platform/rtl/Exceptions.h"

template <typename Step> bool ReportErrors(Step&& step) {
    try {
        step();
        return true;
    } catch (const Exception& error) {
        ShowErrorReport(error);
        return false;
    }
}
