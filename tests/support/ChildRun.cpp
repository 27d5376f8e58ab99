/*
 * Reruns the current gtest case in a child process of the same binary, filtered to that one test,
 * with the given environment and optionally behind a wrapper command. The rerun passes only when
 * the child finishes within two minutes, exits normally with code 0, and its merged output reports
 * exactly one passed test.
 */
#include "tests/support/ChildRun.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

bool PassesInChild(const std::string& conditions, const QProcessEnvironment& environment,
                   const QStringList& through) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment childEnvironment = environment;
    // The child runs this one test whatever share of the binary its parent was given.
    childEnvironment.remove("GTEST_TOTAL_SHARDS");
    childEnvironment.remove("GTEST_SHARD_INDEX");
    QStringList command = through;
    command << QCoreApplication::applicationFilePath()
            << QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name());
    QProcess child;
    child.setProcessEnvironment(childEnvironment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // takeFirst turns the wrapper's first word into the program when `through` is given, and the
    // binary's own path otherwise.
    child.start(command.takeFirst(), command);
    const bool finished = child.waitForFinished(120000);
    const QByteArray output = child.readAll();
    const bool passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                        output.contains("[  PASSED  ] 1 test.");
    if (!passed)
        ADD_FAILURE() << conditions << ":\n" << output.toStdString();
    return passed;
}
