#pragma once
// The sample host's main window: shows the context it hands to the audit library, opens the audit
// workspace with "打开审核", and notes on its status line when the library's message 48306 arrives.
#include <QMainWindow>

#include <string>
#include <vector>

class MocunaLibrary;
class QAction;
class TSession;

class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    HostWindow(const MocunaLibrary& library, TSession& session, std::vector<std::string> contextTexts,
               QWidget* parent = nullptr);

    // Runs the audit workspace for this window's context; returns when it has closed. An error that
    // comes back from the library is shown in a message box.
    void OpenAudit();
    QAction* OpenAuditAction() const { return m_openAudit; }
    // The status line's current text.
    QString StatusText() const;

protected:
    bool event(QEvent* event) override;

private:
    const MocunaLibrary& m_library;
    TSession& m_session;
    std::vector<std::string> m_contextTexts;
    QAction* m_openAudit;
};
