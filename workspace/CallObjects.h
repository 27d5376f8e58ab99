#pragma once
// The objects of one call of the audit window, built in the entry's order and freed in reverse on every
// way out: the host's window as the application object's window handle, the host's session as the
// default session, the data module dm, then the main window fm_main, and the host context.
#include <cstddef>
#include <string>
#include <vector>

class QWidget;
class TSession;
class Tdm;
class Tfm_main;

class CallObjects {
public:
    // Entries of HostContext, whatever a caller passes.
    static constexpr std::size_t HostContextSize = 12;

    // Saves the application object's window handle, installs hostWindow and makes session the default
    // session, which is left so when the call ends.
    CallObjects(QWidget* hostWindow, TSession& session);
    // Frees fm_main, then dm, each only if created here, leaves both empty, then gives the application
    // object its window handle back: the host's window receives the messages the freeing sends.
    ~CallObjects();
    CallObjects(const CallObjects&) = delete;
    CallObjects& operator=(const CallObjects&) = delete;

    // Creates dm, owned by the application object.
    Tdm& CreateDataModule();
    // Creates fm_main, owned by the application object and bound to dm, which must exist.
    Tfm_main& CreateMainWindow();
    // Makes texts HostContext, cut or completed with empty texts to HostContextSize entries.
    void FillHostContext(std::vector<std::string> texts);

private:
    QWidget* m_savedHandle;
    Tdm* m_dataModule = nullptr;
    Tfm_main* m_mainWindow = nullptr;
};
