/*
 * Holds what one call of the window sets up: construction installs the application's window handle
 * and default session, and creation sets dm and fm_main, with the globals pointing at them.
 * Teardown frees the window before the data module it is bound to, and gives the handle back last.
 */
#include "workspace/CallObjects.h"

#include "data/mocuna_dm.h"
#include "platform/db/TSession.h"
#include "platform/forms/TApplication.h"
#include "workspace/mocuna_main.h"

CallObjects::CallObjects(QWidget* hostWindow, TSession& session) : m_savedHandle(Application()->Handle()) {
    Application()->SetHandle(hostWindow);
    SetDefaultSession(&session);
}

CallObjects::~CallObjects() {
    if (m_mainWindow) {
        delete m_mainWindow;
        fm_main = nullptr;
    }
    if (m_dataModule) {
        delete m_dataModule;
        dm = nullptr;
    }
    Application()->SetHandle(m_savedHandle);
}

Tdm& CallObjects::CreateDataModule() {
    m_dataModule = new Tdm(Application());
    dm = m_dataModule;
    return *m_dataModule;
}

// The window's components bind to the data module's data sources through dm when they are created.
Tfm_main& CallObjects::CreateMainWindow() {
    m_mainWindow = new Tfm_main(Application());
    fm_main = m_mainWindow;
    return *m_mainWindow;
}

void CallObjects::FillHostContext(std::vector<std::string> texts) {
    // For example, 5 texts gain 7 empty ones, and 15 texts lose their last 3.
    texts.resize(HostContextSize);
    HostContext = std::move(texts);
}
