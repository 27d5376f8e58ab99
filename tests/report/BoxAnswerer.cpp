/*
 * Each timer tick looks for a visible modal message box, records its title, text and icon, then
 * clicks its default button, else its first button, else closes it.
 */
#include "BoxAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

void BoxAnswerer::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    m_boxes.push_back({box->windowTitle(), box->text(), box->icon()});
    QAbstractButton* button =
        box->defaultButton() ? static_cast<QAbstractButton*>(box->defaultButton()) : box->buttons().value(0);
    if (button)
        button->click();
    else
        box->close();
}
