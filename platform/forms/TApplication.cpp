#include "platform/forms/TApplication.h"

#include "platform/forms/TModalRun.h"
#include "platform/rtl/Exceptions.h"

#include <QMessageBox>
#include <QWindow>

namespace {

QMessageBox::Icon iconOf(unsigned flags) {
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons buttonsOf(unsigned flags) {
    return (flags & 0xF) == MB_OKCANCEL ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok;
}

// The report's text ends with a full stop unless its last character sorts at or before one, as
// closing punctuation does; letters, digits and Chinese characters sort after it.
QString reportText(const std::string& message) {
    QString text = QString::fromStdString(message);
    const QList<uint> characters = text.toUcs4();
    if (!characters.isEmpty() && characters.last() > U'.')
        text += u'.';
    return text;
}

// The library's start creates the application object, as the class library's start does.
[[maybe_unused]] const TApplication* const createdWithTheLibrary = Application();

} // namespace

TApplication::TApplication()
    : m_replacedReport(SetErrorReport([this](const Exception& error) { showErrorBox(error); })) {}

TApplication::~TApplication() {
    SetErrorReport(std::move(m_replacedReport));
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    TModalRun run;
    QMessageBox box(iconOf(flags), QString::fromStdString(caption), QString::fromStdString(text),
                    buttonsOf(flags));
    AdoptWindow(&box);
    box.exec();
    // A box that ends without a button (its loop cut short by the application's exit) counts as
    // cancelled.
    return box.standardButton(box.clickedButton()) == QMessageBox::Ok ? IDOK : IDCANCEL;
}

void TApplication::showErrorBox(const Exception& error) {
    MessageBox(reportText(error.Message).toStdString(), m_title.empty() ? "Error" : m_title,
               MB_OK | MB_ICONERROR);
}

void TApplication::DispatchEvent(const TNotifyEvent& handler, TComponent* Sender) {
    if (handler)
        ReportErrors([&] { handler(Sender); });
}

void TApplication::AdoptWindow(QWidget* window) const {
    // Ownership goes through the window system's transient parent, not a Qt parent: disabling a Qt
    // parent would also disable the window that a modal run keeps enabled.
    if (!m_handle || window == m_handle || window->parentWidget())
        return;
    window->winId();
    m_handle->window()->winId();
    window->windowHandle()->setTransientParent(m_handle->window()->windowHandle());
}

TApplication* Application() {
    static TApplication* const application = new TApplication;
    return application;
}
