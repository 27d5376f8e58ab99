/*
 * Implements the host's main window. A label summarises the context texts, and one action in both
 * menu and toolbar hands those texts to the audit library. An event handler notes on the status
 * line when the library's freed-window message 48306 arrives. OpenAudit does not return until the
 * audit window closes, and a std::exception from the library ends in a message box rather than
 * leaving the window.
 */
#include "host/HostWindow.h"

#include "entry/HostTextList.h"
#include "host/MocunaLibrary.h"
#include "platform/forms/TMessageEvent.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTime>
#include <QToolBar>

namespace {

// What the audit library sends this window when its audit window is freed.
constexpr unsigned AuditWindowFreedMessage = 48306;

// Indices follow the showdll layout. The size reads width (9) before height (8), and the position
// reads left (11) before top (10). An empty access mode shows as full access. texts.at throws if
// fewer than twelve texts were given.
QString contextSummary(const std::vector<std::string>& texts) {
    const auto text = [&texts](std::size_t index) { return QString::fromStdString(texts.at(index)); };
    return QStringLiteral("公司 %1\n审核员 %2 %3\n工作日期 %4\n权限 %5\n审核窗口 %6×%7，位置 %8,%9")
        .arg(text(0), text(2), text(3), text(4), text(5).isEmpty() ? QStringLiteral("(完全)") : text(5),
             text(9), text(8), text(11), text(10));
}

} // namespace

HostWindow::HostWindow(const MocunaLibrary& library, TSession& session, std::vector<std::string> contextTexts,
                       QWidget* parent)
    : QMainWindow(parent), m_library(library), m_session(session), m_contextTexts(std::move(contextTexts)),
      m_openAudit(new QAction(QStringLiteral("打开审核"), this)) {
    setObjectName("kvo_host");
    setWindowTitle(QStringLiteral("kvo 购进单据"));
    connect(m_openAudit, &QAction::triggered, this, &HostWindow::OpenAudit);
    menuBar()->addMenu(QStringLiteral("审核"))->addAction(m_openAudit);
    QToolBar* tools = addToolBar(QStringLiteral("审核"));
    tools->setObjectName("tools");
    tools->addAction(m_openAudit);

    // Built once from the texts copied at construction; those never change, so the label stays
    // accurate.
    auto* context = new QLabel(contextSummary(m_contextTexts), this);
    context->setMargin(16);
    setCentralWidget(context);
    statusBar()->showMessage(QStringLiteral("就绪"));
    resize(480, 300);
}

void HostWindow::OpenAudit() {
    // A new HostTextList is filled on each call, supplying the text array and last index that
    // ShowDll passes on.
    HostTextList texts;
    for (const std::string& text : m_contextTexts)
        texts.Add(text);
    try {
        // This window is the handle that owns the library's windows for the call and receives
        // message 48306 when the audit window is freed.
        m_library.ShowDll(this, &m_session, texts);
    } catch (const std::exception& error) {
        // The error text is shown under this window's title, and the host keeps running for
        // another try.
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(error.what()));
    }
}

QString HostWindow::StatusText() const {
    return statusBar()->currentMessage();
}

bool HostWindow::event(QEvent* event) {
    // Only a TMessageEvent whose Msg is 48306 is taken here; every other event goes to
    // QMainWindow.
    if (event->type() == TMessageEvent::Type() &&
        static_cast<TMessageEvent*>(event)->Msg == AuditWindowFreedMessage) {
        statusBar()->showMessage(QStringLiteral("%1 收到消息 48306：审核窗口已关闭")
                                     .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
        // Returning true marks the event handled, so the base class never sees it.
        return true;
    }
    return QMainWindow::event(event);
}
