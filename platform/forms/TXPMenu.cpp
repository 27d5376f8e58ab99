/*
 * The painter installs itself as an event filter on the owner window and on the window's panels
 * and speed buttons. For those controls it takes their paint events and paints them flat itself,
 * reusing their DrawCaption and DrawContent. A show event on the window hooks again, so controls
 * created since the last hook are caught. m_hooked holds guarded pointers, so unhooking skips
 * controls already destroyed.
 */
#include "platform/forms/TXPMenu.h"

#include "platform/forms/TApplication.h"
#include "platform/forms/TMessageEvent.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TSpeedButton.h"

#include <QPainter>

namespace {

// How strongly the highlight colour covers the panel under a hovered and under a held-down button.
constexpr int hoverAlpha = 110;
constexpr int pressedAlpha = 180;

void paintFlatPanel(TPanel* panel) {
    QPainter painter(panel);
    const QRect edge = panel->rect();
    // A panel with a bevel gets a one-pixel edge: when raised, light on top and left and dark on
    // bottom and right; when lowered, the two are swapped.
    if (panel->BevelOuter() != bvNone) {
        const QColor light = panel->Color().lighter(140);
        const QColor dark = panel->Color().darker(150);
        const bool raised = panel->BevelOuter() == bvRaised;
        painter.setPen(raised ? light : dark);
        painter.drawLine(edge.topLeft(), edge.topRight());
        painter.drawLine(edge.topLeft(), edge.bottomLeft());
        painter.setPen(raised ? dark : light);
        painter.drawLine(edge.bottomLeft(), edge.bottomRight());
        painter.drawLine(edge.topRight(), edge.bottomRight());
    }
    panel->DrawCaption(painter);
}

void paintFlatButton(TSpeedButton* button) {
    QPainter painter(button);
    // A disabled or idle button draws no box, only its content.
    if (button->isEnabled() && (button->underMouse() || button->isDown())) {
        const QColor highlight = button->palette().color(QPalette::Active, QPalette::Highlight);
        QColor fill = highlight;
        // A held-down button is covered more strongly and framed darker than a hovered one.
        fill.setAlpha(button->isDown() ? pressedAlpha : hoverAlpha);
        painter.fillRect(button->rect(), fill);
        painter.setPen(highlight.darker(button->isDown() ? 140 : 115));
        // A one-pixel rectangle reaches one pixel past its rect's right and bottom, so shrinking
        // by one keeps the frame inside the button.
        painter.drawRect(button->rect().adjusted(0, 0, -1, -1));
    }
    button->DrawContent(painter);
}

} // namespace

// m_window is null when the owner is not a widget, and then hookControls never hooks anything.
TXPMenu::TXPMenu(TComponent* owner) : TQtComponent<QObject>(owner), m_window(dynamic_cast<QWidget*>(owner)) {
    hookControls();
}

TXPMenu::~TXPMenu() {
    unhookControls();
    // With no application window, no message is sent.
    if (QWidget* handle = Application()->Handle())
        SendMessage(handle, FreedMessage, 0, 0);
}

void TXPMenu::SetActive(bool active) {
    m_active = active;
    if (active)
        hookControls();
    else
        unhookControls();
}

void TXPMenu::hookControls() {
    // While inactive nothing is hooked; SetActive(true) hooks again.
    if (!m_window || !m_active)
        return;
    // The contains checks keep a window or control from entering m_hooked twice when hooking
    // repeats on each show.
    if (!m_hooked.contains(m_window)) {
        m_window->installEventFilter(this);
        m_hooked.append(m_window);
    }
    QList<QWidget*> controls;
    for (TPanel* panel : m_window->findChildren<TPanel*>())
        controls.append(panel);
    for (TSpeedButton* button : m_window->findChildren<TSpeedButton*>())
        controls.append(button);
    for (QWidget* control : controls)
        if (!m_hooked.contains(control)) {
            control->installEventFilter(this);
            m_hooked.append(control);
            // Repaint so the flat look shows at once.
            control->update();
        }
}

void TXPMenu::unhookControls() {
    for (const QPointer<QWidget>& control : m_hooked)
        if (control) {
            control->removeEventFilter(this);
            // Repaint so the control's own look comes back.
            control->update();
        }
    m_hooked.clear();
}

bool TXPMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        // Controls created after the painter take the flat look when the window is shown.
        if (event->type() == QEvent::Show)
            hookControls();
        // The window's events always pass on to it.
        return false;
    }
    if (event->type() != QEvent::Paint)
        return false;
    if (auto* button = qobject_cast<TSpeedButton*>(watched)) {
        paintFlatButton(button);
        // Returning true keeps the control's own paintEvent from running.
        return true;
    }
    if (auto* panel = qobject_cast<TPanel*>(watched)) {
        paintFlatPanel(panel);
        return true;
    }
    return false;
}
