#pragma once
// A line of plain text on a window.
#include "platform/forms/TQtComponent.h"

#include <QLabel>

class TLabel : public TQtComponent<QLabel> {
    Q_OBJECT
public:
    explicit TLabel(TComponent* owner, QWidget* parent = nullptr);
};
