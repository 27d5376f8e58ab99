// The kvo-host program's command line: --help lists every option and ends at once, and a bad option
// is refused with its reason and exit code 2, before any database or window is touched.
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode;
    QString out;
    QString err;
};

ProgramRun runHost(const QStringList& arguments) {
    QProcess host;
    host.start(KVO_HOST_PATH, arguments);
    EXPECT_TRUE(host.waitForFinished(-1));
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    return {host.exitCode(), QString::fromLocal8Bit(host.readAllStandardOutput()),
            QString::fromLocal8Bit(host.readAllStandardError())};
}

TEST(HostProgram, HelpListsTheOptionsAndEnds) {
    const ProgramRun run = runHost({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--postgres", "--company", "--audit-geometry", "--working-date"})
        EXPECT_TRUE(run.out.contains(option)) << option;
}

TEST(HostProgram, ABadOptionIsRefusedWithItsReason) {
    const ProgramRun run = runHost({"--audit-geometry", "big"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("'big'")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("--audit-geometry")) << run.err.toStdString();
}

} // namespace
