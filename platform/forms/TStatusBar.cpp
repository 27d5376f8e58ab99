#include "platform/forms/TStatusBar.h"

#include "platform/forms/TAlignLayout.h"

namespace {
constexpr int statusBarHeight = 19;
} // namespace

TStatusBar::TStatusBar(TComponent* owner, QWidget* parent) : TQtComponent<QStatusBar>(owner, parent) {
    // The window's size is the host's to set: no grip in the corner resizes it.
    setSizeGripEnabled(false);
    resize(width(), statusBarHeight);
    TAlignLayout::SetAlign(this, alBottom);
}
