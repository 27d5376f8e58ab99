#pragma once
#include "platform/rtl/PlatformApi.h"
// The application object: the window that owns every window and message box of the library, the
// message box itself and the default error report.
#include "platform/forms/FormTypes.h"
#include "platform/rtl/ErrorReport.h"
#include "platform/rtl/TComponent.h"

#include <QPointer>
#include <QWidget>

#include <string>

// Message box styles, combined with "|": the buttons and the icon.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;

// The button that closed a message box.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

class PLATFORM_API TApplication : public TComponent {
public:
    // Installs the default error report as the report of every layer.
    TApplication();
    ~TApplication() override;

    // The application window: the host's top-level window during a call, none before the first.
    QWidget* Handle() const { return m_handle; }
    void SetHandle(QWidget* handle) { m_handle = handle; }

    // The caption of the default error report; empty shows "Error".
    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }

    // Shows a modal message box owned by the application window and returns the button (IDOK ...).
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags);

    // Runs a component's event handler, when one is set; an error that leaves it goes to the default
    // error report.
    void DispatchEvent(const TNotifyEvent& handler, TComponent* Sender);

    // Makes a parentless window owned by the application window, so it stays above it.
    void AdoptWindow(QWidget* window) const;

private:
    // The default error report this object installs: the error's text, ended with a full stop, in an
    // error box with OK.
    void showErrorBox(const Exception& error);

    QPointer<QWidget> m_handle;
    std::string m_title;
    TErrorReport m_replacedReport;
};

// The one application object, created with the library.
PLATFORM_API TApplication* Application();
