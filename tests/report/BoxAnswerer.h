#pragma once
// Watches for modal message boxes while it lives, records what each one said and closes it with its
// default button, so tests can assert on the engine's real error boxes.
#include <QMessageBox>
#include <QObject>
#include <QTimer>

#include <vector>

class BoxAnswerer : public QObject {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon;
    };

    BoxAnswerer() {
        connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::poll);
        m_timer.start(10);
    }
    const std::vector<Box>& boxes() const { return m_boxes; }

private:
    void poll();

    QTimer m_timer;
    std::vector<Box> m_boxes;
};
