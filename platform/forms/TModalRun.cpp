#include "platform/forms/TModalRun.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWindow>

namespace {

// Disabling the window that holds the focus takes the focus away, which widgets would take for the
// user moving it on: an editor would close and write its text, a new blank line would be dropped.
// For the run the focus only leaves with its window, so that is how it is reported.
class FocusLeavesWithTheWindow : public QObject {
public:
    FocusLeavesWithTheWindow() { QCoreApplication::instance()->installEventFilter(this); }
    ~FocusLeavesWithTheWindow() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusOut ||
            static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
            return false;
        QFocusEvent leavesWithWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(watched, &leavesWithWindow);
        return true;
    }
};

} // namespace

TModalRun::TModalRun(const QWidget* modalWindow) : m_previousActive(QApplication::activeWindow()) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus && m_previousActive)
        focus = m_previousActive->focusWidget();
    for (QWidget* widget = focus; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
        m_focusChain.emplace_back(widget);
    disableWindows(modalWindow);
}

TModalRun::~TModalRun() {
    for (const QPointer<QWidget>& window : m_disabled)
        if (window)
            window->setEnabled(true);
    if (m_previousActive && m_previousActive->isVisible())
        Activate(m_previousActive);
    giveFocusBack();
}

void TModalRun::disableWindows(const QWidget* modalWindow) {
    // Take the list first: disabling a window also disables the windows that are its Qt children,
    // and those must still count as enabled before the run, so they are enabled again after it.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window != modalWindow && window->isVisible() && window->isEnabled())
            m_disabled.emplace_back(window);
    const FocusLeavesWithTheWindow focusLeavesWithTheWindow;
    for (const QPointer<QWidget>& window : m_disabled)
        window->setEnabled(false);
}

void TModalRun::giveFocusBack() {
    for (const QPointer<QWidget>& widget : m_focusChain) {
        if (!widget || !widget->isVisible() || !widget->isEnabled())
            continue;
        if (widget->focusPolicy() == Qt::NoFocus && !widget->isWindow())
            continue;
        // The window may become active only later (the window system decides); the focus then
        // goes to the widget set here.
        widget->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
}

void TModalRun::Activate(QWidget* window) {
    if (QWindow* handle = window->windowHandle())
        handle->requestActivate();
}
