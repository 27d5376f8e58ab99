#pragma once
#include "platform/rtl/PlatformApi.h"
// A push button: its caption may mark an accelerator with "&" ("确定(&O)" answers Alt+O), Enter or
// Space presses it while it has the focus, and no button is a window's default or cancel button.
#include "platform/forms/FormTypes.h"
#include "platform/forms/TQtComponent.h"

#include <QPushButton>

class PLATFORM_API TButton : public TQtComponent<QPushButton> {
    Q_OBJECT
public:
    explicit TButton(TComponent* owner, QWidget* parent = nullptr);

    // Runs on each click, through the default error report.
    TNotifyEvent OnClick;
};
