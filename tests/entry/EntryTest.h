#pragma once
// A test host for showdll calls: a shown top-level window that records the window messages it gets,
// on a database with the schema and the sample documents, and mocuna.so loaded with dlopen.
#include "entry/HostTextList.h"
#include "mocuna/showdll.h"
#include "tests/support/TestDatabase.h"

#include <QWidget>

#include <array>
#include <string>
#include <vector>

class MocunaLibrary;

// The host's top-level window; remembers each message with the application window handle of its time.
class RecordingHostWindow : public QWidget {
public:
    RecordingHostWindow();

    struct Message {
        unsigned msg;
        qintptr wParam;
        qintptr lParam;
        QWidget* applicationHandle;
    };
    std::vector<Message> Messages;

protected:
    bool event(QEvent* event) override;
};

class EntryTest : public DatabaseTest {
protected:
    void SetUp() override;

    // mocuna.so, loaded once for the test binary.
    static const MocunaLibrary& Library();
    // Twelve context texts of company 4301 with the geometry texts height, width, top, left; by default
    // a window that lies whole on the smallest screen a test runs on (800 x 600).
    static HostTextList ContextTexts(const std::array<std::string, 4>& geometry = {"500", "700", "40", "20"});
    // One call through entry (mocuna.so's showdll unless given) with the host window and session;
    // returns the message of the error that it raises, empty when it raises none.
    std::string Call(const HostTextList& texts, ShowDllProc entry = nullptr);
    // The same with the words given one by one.
    std::string CallWords(const char* const* texts, intptr_t lastIndex, TSession* session,
                          ShowDllProc entry = nullptr);

    RecordingHostWindow m_host;
};
