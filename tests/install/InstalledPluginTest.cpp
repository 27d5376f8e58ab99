// The installed tree, moved to another folder: the sample host's window loads the installed mocuna.so,
// the host database is made by the installed schema and sample-data scripts of its driver, and one
// audit call shows the company's documents, closes, and leaves message 48306 on the host's status line. Every
// platform library in the process is the one of the moved tree.
#include "tests/entry/AuditWindowDriver.h"
#include "tests/support/TestDatabase.h"

#include "host/HostOptions.h"
#include "host/HostWindow.h"
#include "host/MocunaLibrary.h"
#include "sql/HostDatabase.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTest>

#include <fstream>
#include <sstream>

namespace {

// The moved tree's prefix, as the install check hands it over.
std::string installedPrefix() {
    return qEnvironmentVariable("MOCUNA_INSTALLED_PREFIX").toStdString();
}

std::string readFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The files this process has mapped whose path names the platform library.
std::vector<std::string> loadedPlatformLibraries() {
    std::vector<std::string> paths;
    std::istringstream maps(readFile("/proc/self/maps"));
    for (std::string line; std::getline(maps, line);) {
        const std::size_t path = line.find('/');
        if (path != std::string::npos && line.find("libmocuna-platform") != std::string::npos)
            paths.push_back(line.substr(path));
    }
    return paths;
}

class InstalledPlugin : public DatabaseTest {};

TEST_P(InstalledPlugin, RunsOneAuditCallFromTheMovedTree) {
    const std::string prefix = installedPrefix();
    ASSERT_FALSE(prefix.empty()) << "MOCUNA_INSTALLED_PREFIX names no installed tree";
    for (const std::string script : {"schema", "sample"}) {
        const std::string text =
            readFile(prefix + "/share/mocuna/sql/kvo-" + script + "-" + Db().DriverName() + ".sql");
        ASSERT_FALSE(text.empty()) << script;
        Db().Exec(text);
    }
    // The installed sample data is what the sample host makes on its first run.
    const SampleDataOptions made;
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM XSTGJFP1"),
              std::to_string(HostSample::FixedDocumentCount + made.documents));
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM XSTGJFP2"),
              std::to_string(HostSample::FixedLineCount + made.documents * made.linesPerDocument));

    const MocunaLibrary library(prefix + "/lib/mocuna.so");
    HostWindow host(library, Db().Session(), HostOptions::Parse({"kvo-host"}).ContextTexts);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    int documents = 0;
    AuditWindowDriver driver([&documents](QWidget& window) {
        documents = window.findChild<QTableView*>("dbg_xstykfp1")->model()->rowCount();
    });
    host.OpenAudit();

    EXPECT_TRUE(driver.Shown());
    EXPECT_GT(documents, 0);
    EXPECT_TRUE(host.StatusText().contains("48306")) << host.StatusText().toStdString();
    const std::vector<std::string> platforms = loadedPlatformLibraries();
    ASSERT_FALSE(platforms.empty());
    for (const std::string& path : platforms)
        EXPECT_EQ(path.rfind(prefix + "/lib/", 0), 0U) << path;
}

MOCUNA_DATABASE_TEST_SUITE(InstalledPlugin);

} // namespace
