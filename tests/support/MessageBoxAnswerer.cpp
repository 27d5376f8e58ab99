#include "tests/support/MessageBoxAnswerer.h"

#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

namespace {
// How often the active modal widget is looked at; boxes only wait, so this is no timing of a test.
constexpr int pollMilliseconds = 10;
} // namespace

MessageBoxAnswerer::MessageBoxAnswerer() {
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxAnswerer::answerActiveBox);
    m_timer.start(pollMilliseconds);
}

void MessageBoxAnswerer::willPress(QMessageBox::StandardButton button) {
    m_answers.append(button);
}

void MessageBoxAnswerer::answerActiveBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || m_answered.contains(box))
        return;
    m_answered.removeAll(nullptr);
    m_answered.append(box);
    m_seen.append({box->windowTitle(), box->icon(), box->text()});
    if (m_onEachBox)
        m_onEachBox(m_seen.last());

    QAbstractButton* button = nullptr;
    if (!m_answers.isEmpty()) {
        const QMessageBox::StandardButton wanted = m_answers.takeFirst();
        button = box->button(wanted);
        if (!button)
            ADD_FAILURE() << "the box \"" << box->text().toStdString() << "\" has no button " << wanted;
    }
    if (!button)
        button = box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok) : box->escapeButton();
    // Pressed from the event loop, not from this timer slot: the press may open another box with a
    // loop of its own, and this timer must be free to answer that one too.
    if (button)
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}
