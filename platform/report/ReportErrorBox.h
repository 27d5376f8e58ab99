#pragma once
// The engine's own error box, for damaged templates and wrong expressions: an error message box
// owned by the application window.
#include <QString>

namespace ReportErrorBox {

// Shows the message and returns when the user has closed the box.
void show(const QString& message);

} // namespace ReportErrorBox
