/*
 * Drives a modal run by polling on a zero-interval timer. Each tick closes any modal message box,
 * recording or failing on it; otherwise it finds the visible fm_main window, stops polling, runs
 * the action and ends the run as chosen. After a quit ending, the destructor spins the application
 * loop once.
 */
#include "AuditWindowDriver.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

AuditWindowDriver::AuditWindowDriver(Action action, Ending ending)
    : m_action(std::move(action)), m_ending(ending) {
    connect(&m_timer, &QTimer::timeout, this, &AuditWindowDriver::poll);
    // A zero interval fires whenever the event loop is idle, so polling goes on inside the modal
    // loop that the call runs.
    m_timer.start(0);
}

AuditWindowDriver::~AuditWindowDriver() {
    if (m_ending != Ending::Quit || !m_shown)
        return;
    // The single shot exits the exec started below after one pass.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

void AuditWindowDriver::poll() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        if (m_expectBoxes)
            m_boxes.push_back(box->text().toStdString());
        else
            ADD_FAILURE() << "unexpected message box: " << box->text().toStdString();
        box->reject();
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != "fm_main" || !window->isVisible())
            continue;
        m_timer.stop();
        m_shown = true;
        if (m_action)
            m_action(*window);
        if (m_ending == Ending::Close)
            window->close();
        else if (m_ending == Ending::Quit)
            // As a quit message taken from the thread's queue.
            QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
        return;
    }
}
