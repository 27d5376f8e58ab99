#pragma once
#include "platform/rtl/PlatformApi.h"
// The bar at the bottom edge of a window, 19 pixels high, without a size grip.
#include "platform/forms/TQtComponent.h"

#include <QStatusBar>

class PLATFORM_API TStatusBar : public TQtComponent<QStatusBar> {
    Q_OBJECT
public:
    // Aligned at the bottom of parent, as a status bar is from its creation.
    explicit TStatusBar(TComponent* owner, QWidget* parent = nullptr);
};
