#include "platform/forms/TModalRun.h"

#include <QApplication>
#include <QWindow>

TModalRun::TModalRun(const QWidget* modalWindow) : m_previousActive(QApplication::activeWindow()) {
    // Take the list first: disabling a window also disables the windows that are its Qt children,
    // and those must still count as enabled before the run, so they are enabled again after it.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window != modalWindow && window->isVisible() && window->isEnabled())
            m_disabled.emplace_back(window);
    for (const QPointer<QWidget>& window : m_disabled)
        window->setEnabled(false);
}

TModalRun::~TModalRun() {
    for (const QPointer<QWidget>& window : m_disabled)
        if (window)
            window->setEnabled(true);
    if (m_previousActive && m_previousActive->isVisible())
        Activate(m_previousActive);
}

void TModalRun::Activate(QWidget* window) {
    if (QWindow* handle = window->windowHandle())
        handle->requestActivate();
}
