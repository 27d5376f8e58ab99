#include "platform/forms/TButton.h"

#include "platform/forms/TApplication.h"

TButton::TButton(TComponent* owner, QWidget* parent) : TQtComponent<QPushButton>(owner, parent) {
    // Outside a dialog a push button ignores Enter unless it is an auto-default button; the
    // focused button is the one Enter presses.
    setAutoDefault(true);
    connect(this, &QAbstractButton::clicked, this, [this] { Application()->DispatchEvent(OnClick, this); });
}
