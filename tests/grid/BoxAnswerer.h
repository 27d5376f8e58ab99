#pragma once
// Answers the message boxes that open while it lives: records each one's caption and text and
// presses the given button.
#include <QMessageBox>
#include <QString>
#include <QTimer>

class BoxAnswerer {
public:
    explicit BoxAnswerer(QMessageBox::StandardButton answer);

    int Count() const { return m_count; }
    const QString& Caption() const { return m_caption; }
    const QString& Text() const { return m_text; }

private:
    void answer();

    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
    int m_count = 0;
    QString m_caption;
    QString m_text;
};
