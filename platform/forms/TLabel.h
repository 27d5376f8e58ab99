#pragma once
// A line of plain text on a window.
#include "platform/forms/TQtComponent.h"

#include <QLabel>

#include <string>

class TLabel : public TQtComponent<QLabel> {
    Q_OBJECT
public:
    explicit TLabel(TComponent* owner, QWidget* parent = nullptr);

    std::string Caption() const { return text().toStdString(); }
    void SetCaption(const std::string& caption) { setText(QString::fromStdString(caption)); }
};
