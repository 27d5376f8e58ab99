#pragma once
// One call of showdll: adopts the host's window and session, creates dm and fm_main, places the window,
// fills HostContext, runs the window modally, and frees what it created on every way out.
#include <cstdint>

class QWidget;
class TSession;

class ShowDllCall {
public:
    // Context texts a host passes at least: company, auditor, working date, access mode and geometry.
    static constexpr intptr_t ContextTextCount = 12;

    // The whole call. A list of fewer than twelve texts, or no session, is refused before anything
    // changes; any other error passes on once the clean-up has run.
    static void Run(QWidget* handle, TSession* session, const char* const* texts, intptr_t lastIndex);

private:
    // Saves the application object's window handle and hands it the host's.
    explicit ShowDllCall(QWidget* handle);
    // Frees the window, then the data module (each only if this call created it), then gives the
    // application object its window handle back.
    ~ShowDllCall();
    ShowDllCall(const ShowDllCall&) = delete;
    ShowDllCall& operator=(const ShowDllCall&) = delete;

    void createDataModule();
    void createMainWindow();

    QWidget* m_savedHandle;
    bool m_createdDataModule = false;
    bool m_createdMainWindow = false;
};
