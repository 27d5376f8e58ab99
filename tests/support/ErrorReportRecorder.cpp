/*
 * Installs a handler that appends each reported message, keeping the replaced handler to reinstate
 * on destruction.
 */
#include "tests/support/ErrorReportRecorder.h"

#include "platform/rtl/Exceptions.h"

ErrorReportRecorder::ErrorReportRecorder()
    : m_previous(SetErrorReport([this](const Exception& error) { m_messages.push_back(error.Message); })) {}

ErrorReportRecorder::~ErrorReportRecorder() {
    SetErrorReport(std::move(m_previous));
}
