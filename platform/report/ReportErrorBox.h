#pragma once
// The engine's own error box, for damaged templates and wrong expressions. A replacement handler
// can be installed (the windows layer routes it through the application's message box).
#include <QString>

#include <functional>

namespace ReportErrorBox {

using Handler = std::function<void(const QString& message)>;

// Installs the handler and returns the one it replaces; an empty handler restores the built-in box.
Handler setHandler(Handler handler);
// Shows the message and returns when the user has closed the box.
void show(const QString& message);

} // namespace ReportErrorBox
