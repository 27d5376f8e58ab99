#pragma once
// A push button: its caption may mark an accelerator with "&" ("确定(&O)" answers Alt+O), Enter or
// Space presses it while it has the focus, and no button is a window's default or cancel button.
#include "platform/forms/FormTypes.h"
#include "platform/forms/TQtComponent.h"

#include <QPushButton>

#include <string>

class TButton : public TQtComponent<QPushButton> {
    Q_OBJECT
public:
    explicit TButton(TComponent* owner, QWidget* parent = nullptr);

    std::string Caption() const { return text().toStdString(); }
    void SetCaption(const std::string& caption) { setText(QString::fromStdString(caption)); }

    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    // Runs on each click, through the default error report.
    TNotifyEvent OnClick;
};
