// A host of the audit plug-in: it calls showdll with its window, a session whose alias "kvo" names the
// host database, and the twelve context texts, and closes the audit window once shown, as an auditor
// would. Then it calls again with a height text that is no number, which the plug-in refuses with the
// platform's Exception. Each call ends with message 48306 to the host's window. Prints each check and
// exits 1 when one fails.
//   example-host sqlite FILE | example-host postgres CONNINFO
#include <mocuna/showdll.h>

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The host's window: counts the messages 48306 the plug-in sends when it frees its audit window.
class HostWindow : public QWidget {
public:
    int auditWindowsFreed = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() == TMessageEvent::Type() && static_cast<TMessageEvent*>(event)->Msg == 48306) {
            ++auditWindowsFreed;
            return true;
        }
        return QWidget::event(event);
    }
};

// Texts as showdll reads them: each element points at a text's first byte, which follows the text's
// 32-bit reference count (-1: a constant) and its 32-bit length in bytes; a zero byte ends it.
class HostTexts {
public:
    explicit HostTexts(const std::vector<std::string>& texts) {
        m_blocks.reserve(texts.size());
        for (const std::string& text : texts) {
            const int32_t words[2] = {-1, static_cast<int32_t>(text.size())};
            std::vector<char>& block = m_blocks.emplace_back(sizeof words + text.size() + 1);
            std::memcpy(block.data(), words, sizeof words);
            std::memcpy(block.data() + sizeof words, text.data(), text.size());
            m_texts.push_back(block.data() + sizeof words);
        }
    }
    const char* const* Texts() const { return m_texts.data(); }
    intptr_t LastIndex() const { return static_cast<intptr_t>(m_texts.size()) - 1; }

private:
    std::vector<std::vector<char>> m_blocks;
    std::vector<const char*> m_texts;
};

int failures = 0;

void check(bool ok, const std::string& what) {
    std::cout << (ok ? "ok: " : "FAILED: ") << what << std::endl;
    failures += ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: example-host sqlite FILE | example-host postgres CONNINFO\n";
        return 2;
    }
    TSession session(nullptr, "example-host");
    session.AddAlias("kvo", argv[1], argv[2]);
    HostWindow window;
    window.show();

    void* plugin = dlopen(MOCUNA_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    auto showdll = plugin ? reinterpret_cast<ShowDllProc>(dlsym(plugin, "showdll")) : nullptr;
    if (!showdll) {
        std::cerr << dlerror() << '\n';
        return 1;
    }

    const std::string today =
        QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
    std::vector<std::string> context{
        "4301",   // 0  company code
        "",       // 1  not read
        "0201",   // 2  auditor's code
        "刘会计", // 3  auditor's name
        today,    // 4  working date, in the locale's short date format
        "",       // 5  access mode: full ("R" for read-only)
        "",       // 6  not read
        "",       // 7  not read
        "600",    // 8  the audit window's client height
        "800",    // 9  its client width
        "40",     // 10 its top
        "20",     // 11 its left, screen pixels
    };

    // Stands in for the auditor, who closes the audit window when done; no message box is expected.
    int windowsClosed = 0;
    QTimer auditor;
    QObject::connect(&auditor, &QTimer::timeout, [&window, &windowsClosed] {
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (shown == &window || !shown->isVisible())
                continue;
            if (auto* box = qobject_cast<QMessageBox*>(shown))
                check(false, "no message box: " + box->text().toStdString());
            shown->close();
            ++windowsClosed;
        }
    });
    auditor.start(50);

    const HostTexts texts(context);
    showdll(0, &window, &session, 0, texts.Texts(), texts.LastIndex());
    check(windowsClosed == 1, "the audit window showed and closed");
    check(window.auditWindowsFreed == 1, "message 48306 when the audit window closed");

    context[8] = "600px";
    try {
        const HostTexts malformed(context);
        showdll(0, &window, &session, 0, malformed.Texts(), malformed.LastIndex());
        check(false, "a height that is no number is refused");
    } catch (const Exception& error) {
        check(error.Message == "'600px' is not a valid integer value", "refused: " + error.Message);
    }
    check(window.auditWindowsFreed == 2, "message 48306 after the refused call too");

    dlclose(plugin);
    return failures == 0 ? 0 : 1;
}
