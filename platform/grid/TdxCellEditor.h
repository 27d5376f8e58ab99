#pragma once
// The in-place editor of one grid cell: a line edit that remembers the text it started with, so
// that the grid writes only a changed text into the field and Escape can put it back.
#include <QLineEdit>

class TdxCellEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit TdxCellEditor(QWidget* parent);

    // Shows the text of the field as the editor starts with it.
    void start(const QString& text);
    bool started() const { return m_started; }
    // The text differs from the one last started or written.
    bool textChanged() const { return text() != m_startText; }
    // Puts the start text back.
    void revert() { setText(m_startText); }
    // The text has reached the field: later closes compare against it.
    void markWritten() { m_startText = text(); }

private:
    QString m_startText;
    bool m_started = false;
};
