/*
 * Polls every 10 ms for a visible modal message box, counts it, records its caption and text, and
 * clicks the chosen button on it.
 */
#include "tests/grid/BoxAnswerer.h"

#include <QAbstractButton>
#include <QApplication>

BoxAnswerer::BoxAnswerer(QMessageBox::StandardButton answer) : m_answer(answer) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { this->answer(); });
    m_timer.start(10);
}

void BoxAnswerer::answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    ++m_count;
    m_caption = box->windowTitle();
    m_text = box->text();
    box->button(m_answer)->click();
}
