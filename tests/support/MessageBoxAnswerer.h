#pragma once
// Answers the real message boxes that code under test shows: it watches the active modal widget,
// records each box's caption, icon and text, and presses the button the test chose.
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class MessageBoxAnswerer : public QObject {
    Q_OBJECT
public:
    // What one box showed.
    struct Seen {
        QString caption;
        QMessageBox::Icon icon;
        QString text;
    };

    MessageBoxAnswerer();

    // The button for the next unanswered box; boxes beyond the chosen answers get their default
    // button (OK when present), or their escape button.
    void willPress(QMessageBox::StandardButton button);

    // Every box answered so far, in the order they appeared.
    const QList<Seen>& seen() const { return m_seen; }

    // Runs for each box once it is seen, before it is answered: what the test does while the code
    // under test waits in the box.
    void onEachBox(std::function<void(const Seen&)> action) { m_onEachBox = std::move(action); }

private:
    void answerActiveBox();

    QTimer m_timer;
    QList<QMessageBox::StandardButton> m_answers;
    QList<Seen> m_seen;
    QList<QPointer<QMessageBox>> m_answered;
    std::function<void(const Seen&)> m_onEachBox;
};
