/*
 * Lets a test about file modes run as the user nobody when the process is root. setpriv drops the
 * user, the group and the supplementary groups. It is used first to probe whether nobody may
 * execute this binary, then to run the current test again through PassesInChild.
 */
#include "tests/support/UserRerun.h"

#include "tests/support/ChildRun.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const QStringList kAsNobody{"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"};

bool nobodyMayRun(const QString& binary) {
    QProcess check;
    // test -x runs as nobody. A probe that fails to start, crashes or times out counts as a
    // refusal.
    check.start(kAsNobody.first(), kAsNobody.mid(1) + QStringList{"test", "-x", binary});
    return check.waitForFinished() && check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0;
}

} // namespace

bool AsAnUnprivilegedUser() {
    if (::geteuid() != 0)
        return true;
    const QString binary = QCoreApplication::applicationFilePath();
    if (nobodyMayRun(binary)) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The authority to use an X display is its user's: the child shows its windows offscreen.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        PassesInChild("as nobody", environment, kAsNobody);
    } else {
        // GTEST_SKIP expands to a return statement, so it needs a void function. Inside the lambda
        // it marks the test skipped while this function still returns false.
        [&binary] {
            GTEST_SKIP() << "root ignores file modes, and the user nobody may not run "
                         << binary.toStdString()
                         << ": run the tests as another user, or from a folder others may enter";
        }();
    }
    return false;
}
