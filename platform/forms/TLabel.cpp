/*
 * A Qt label component that starts out showing its text as plain text, not markup.
 */
#include "platform/forms/TLabel.h"

TLabel::TLabel(TComponent* owner, QWidget* parent) : TQtComponent<QLabel>(owner, parent) {
    setTextFormat(Qt::PlainText);
}
