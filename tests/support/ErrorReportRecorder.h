#pragma once
// Collects the messages the default error report is asked to show while it lives, in place of the
// report the application had; that one is back when the recorder goes.
#include "platform/rtl/ErrorReport.h"

#include <string>
#include <vector>

class ErrorReportRecorder {
public:
    ErrorReportRecorder();
    ~ErrorReportRecorder();
    ErrorReportRecorder(const ErrorReportRecorder&) = delete;
    ErrorReportRecorder& operator=(const ErrorReportRecorder&) = delete;
    const std::vector<std::string>& Messages() const { return m_messages; }

private:
    std::vector<std::string> m_messages;
    TErrorReport m_previous;
};
