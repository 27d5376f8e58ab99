#pragma once
// A focus change that only switches windows (a message box, a menu) does not leave the grid.
#include <Qt>

inline bool isWindowSwitch(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}
