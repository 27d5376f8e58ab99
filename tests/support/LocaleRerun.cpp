#include "tests/support/LocaleRerun.h"

#include "platform/rtl/FormatSettings.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

bool PassesUnderLocale(const std::string& locale) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", QString::fromStdString(locale));
    // The child runs this one test whatever share of the binary its parent was given.
    environment.remove("GTEST_TOTAL_SHARDS");
    environment.remove("GTEST_SHARD_INDEX");
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    const bool finished = child.waitForFinished(120000);
    const QByteArray output = child.readAll();
    const bool passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                        output.contains("[  PASSED  ] 1 test.");
    if (!passed)
        ADD_FAILURE() << "under " << locale << ":\n" << output.toStdString();
    return passed;
}

bool UnderADecimalComma() {
    if (FormatSettings().DecimalSeparator == ',')
        return true;
    PassesUnderLocale("de_DE.UTF-8");
    return false;
}
