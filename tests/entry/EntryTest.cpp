/*
 * Sets up the showdll test host: a window that records the messages posted to it, and a database
 * given the host schema and sample data. A call helper turns an Exception raised by showdll into
 * its message.
 */
#include "EntryTest.h"

#include "host/MocunaLibrary.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TMessageEvent.h"
#include "platform/rtl/Exceptions.h"
#include "sql/HostDatabase.h"

#include <QTest>

RecordingHostWindow::RecordingHostWindow() {
    setObjectName("host");
    resize(320, 200);
}

bool RecordingHostWindow::event(QEvent* event) {
    // Only TMessageEvent messages are recorded and consumed, each with the application handle
    // current when it arrives. Every other event goes to QWidget.
    if (event->type() == TMessageEvent::Type()) {
        const auto* message = static_cast<TMessageEvent*>(event);
        Messages.push_back({message->Msg, message->WParam, message->LParam, Application()->Handle()});
        return true;
    }
    return QWidget::event(event);
}

void EntryTest::SetUp() {
    DatabaseTest::SetUp();
    if (IsSkipped())
        return;
    CreateHostDatabase(Db().Database());
    FillSampleData(Db().Database(), SampleDataOptions{.documents = 0, .linesPerDocument = 4});
    m_host.show();
    m_host.activateWindow();
    // The test stops here if the host window never becomes active, since every call passes it to
    // showdll.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host));
}

const MocunaLibrary& EntryTest::Library() {
    // A function-local static loads the library on first use and keeps it for the life of the test
    // binary.
    static const MocunaLibrary library(MOCUNA_SO_PATH);
    return library;
}

HostTextList EntryTest::ContextTexts(const std::array<std::string, 4>& geometry) {
    HostTextList texts{"4301", "", "0201", "刘会计", "2026-03-01", "", "", ""};
    for (const std::string& text : geometry)
        texts.Add(text);
    return texts;
}

std::string EntryTest::Call(const HostTextList& texts, ShowDllProc entry) {
    return CallWords(texts.Texts(), texts.LastIndex(), &Db().Session(), entry);
}

std::string EntryTest::CallWords(const char* const* texts, intptr_t lastIndex, TSession* session,
                                 ShowDllProc entry) {
    // A null entry falls back to the library's showdll. Only Exception is caught, so any other
    // exception still reaches the test.
    try {
        (entry ? entry : Library().Entry())(0, &m_host, session, 0, texts, lastIndex);
    } catch (const Exception& error) {
        return error.Message;
    }
    return {};
}
