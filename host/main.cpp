// kvo-host: the sample host of the audit library. Sets up the "kvo" database, loads mocuna.so from
// ../lib and opens the audit workspace from its main window.
#include "host/HostOptions.h"
#include "host/HostWindow.h"
#include "host/KvoSession.h"
#include "host/MocunaLibrary.h"
#include "platform/db/TSession.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    // Built first, so QCoreApplication::arguments is filled before parsing.
    QApplication app(argc, argv);
    // Must come before DefaultSqlitePath, whose data folder is named after the application.
    QCoreApplication::setApplicationName(QStringLiteral("kvo-host"));

    HostOptions options;
    try {
        options = HostOptions::Parse(QCoreApplication::arguments());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kvo-host: %s\n\n%s", error.what(), qPrintable(HostOptions::HelpText()));
        // Exit codes: 2 for a bad command line, with the help text after the reason; 0 for --help;
        // 1 for any later failure.
        return 2;
    }
    if (options.HelpRequested) {
        std::fputs(qPrintable(HostOptions::HelpText()), stdout);
        return 0;
    }

    try {
        // Declaration order matters. The window holds references to the library and the session,
        // and it is destroyed first, before the library is unloaded and then the session freed.
        const std::unique_ptr<TSession> session =
            options.Postgres.empty() ? KvoSession::OnSqliteFile(KvoSession::DefaultSqlitePath())
                                     : KvoSession::OnPostgres(options.Postgres);
        const MocunaLibrary library(MocunaLibrary::InstalledWithProgram());
        HostWindow window(library, *session, options.ContextTexts);
        window.show();
        return app.exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kvo-host: %s\n", error.what());
        // The error goes both to stderr and to a box without a parent, since no host window may
        // exist yet.
        QMessageBox::critical(nullptr, QStringLiteral("kvo-host"), QString::fromUtf8(error.what()));
        return 1;
    }
}
