/*
 * Shows the engine's messages in the application's error message box with an OK button.
 */
#include "platform/report/ReportErrorBox.h"

#include "platform/forms/TApplication.h"

namespace ReportErrorBox {

void show(const QString& message) {
    Application()->MessageBox(message.toStdString(), "报表", MB_OK | MB_ICONERROR);
}

} // namespace ReportErrorBox
