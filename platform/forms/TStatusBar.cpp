#include "platform/forms/TStatusBar.h"

#include "platform/forms/TAlignLayout.h"

namespace {
constexpr int statusBarHeight = 19;
} // namespace

TStatusBar::TStatusBar(TComponent* owner, QWidget* parent) : TQtComponent<QStatusBar>(owner, parent) {
    resize(width(), statusBarHeight);
    TAlignLayout::SetAlign(this, alBottom);
}
