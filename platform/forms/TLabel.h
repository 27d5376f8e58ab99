#pragma once
#include "platform/rtl/PlatformApi.h"
// A line of plain text on a window.
#include "platform/forms/TQtComponent.h"

#include <QLabel>

class PLATFORM_API TLabel : public TQtComponent<QLabel> {
    Q_OBJECT
public:
    explicit TLabel(TComponent* owner, QWidget* parent = nullptr);
};
