// A SQLite database in write-ahead logging on storage this user may not write: the file read-only
// (444) in a read-only folder (555), opened by a user other than root (root ignores file modes, so
// a run as root runs each test again as "nobody"). SQLite reads such a database through an index
// file it would make beside it, which it cannot make there. With no log beside the file, or an empty
// one, the file holds the whole database and the window browses it: the documents and their lines
// show without an error, and a save fails with one error box and loses nothing. With a log that
// holds changes and no index, nothing can read it there: the window says what is wrong and what to
// do.
#include "tests/faults/FaultFixture.h"

#include "platform/forms/TSpeedButton.h"
#include "tests/support/UserRerun.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A database file made read-only, file and folder; writable again when this goes, so that the
// fixture can remove it.
class ReadOnlyStorage {
public:
    explicit ReadOnlyStorage(const std::string& file) : m_file(file), m_folder(m_file.parent_path()) {
        fs::permissions(m_file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(m_folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    ~ReadOnlyStorage() {
        fs::permissions(m_folder, fs::perms::owner_write, fs::perm_options::add);
        fs::permissions(m_file, fs::perms::owner_write, fs::perm_options::add);
    }
    ReadOnlyStorage(const ReadOnlyStorage&) = delete;
    ReadOnlyStorage& operator=(const ReadOnlyStorage&) = delete;

private:
    fs::path m_file;
    fs::path m_folder;
};

} // namespace

class ReadOnlyStorageTest : public FaultTest {
protected:
    void SetUp() override {
        if (GetParam() != TestDriver::SQLite)
            GTEST_SKIP() << "file modes are SQLite's";
        FaultTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(Db().Scalar("PRAGMA journal_mode"), "wal") << "as the host's set-up makes it";
    }

    std::string file() { return Db().ConnectionString(); }
    // Closes the test database: its last connection moves the log into the file and removes it.
    void closeDatabase() { Db().Database().Close(); }
};

TEST_P(ReadOnlyStorageTest, WithoutALogTheWindowBrowsesAndASaveFailsLosingNothing) {
    if (!AsAnUnprivilegedUser())
        return;
    struct Case {
        const char* name;
        bool emptyLog; // as a program that keeps its log leaves it
    };
    for (const Case c : {Case{"no log", false}, Case{"an empty log", true}}) {
        SCOPED_TRACE(c.name);
        closeDatabase();
        ASSERT_FALSE(fs::exists(file() + "-wal"));
        if (c.emptyLog)
            std::ofstream(file() + "-wal").flush();
        {
            const ReadOnlyStorage storage(file());
            editDocument1001();
            EXPECT_EQ(boxTexts(), QStringList()) << "shown without an error";
            EXPECT_EQ(documentNumbers(), "1002 1001 1003 ");
            click(m_window->sb_save);
            EXPECT_EQ(boxesSinceEdit(), "attempt to write a readonly database.");
            expectNothingLost();
        }
        closeWindow();
        fs::remove(file() + "-wal");
    }
}

TEST_P(ReadOnlyStorageTest, ALogWithChangesThatCannotBeReadThereIsReportedWithWhatToDo) {
    if (!AsAnUnprivilegedUser())
        return;
    // The log as it stood while the database was open, put back after the close removed it.
    const std::string log = file() + "-wal";
    ASSERT_GT(fs::file_size(log), 0u);
    fs::copy_file(log, log + ".kept");
    closeDatabase();
    fs::rename(log + ".kept", log);
    ASSERT_FALSE(fs::exists(file() + "-shm"));
    const ReadOnlyStorage storage(file());
    showWindow("01");
    EXPECT_EQ(boxTexts(), QStringList(QString::fromStdString(
                              "Cannot read " + file() + ": its write-ahead log " + log + " needs " + file() +
                              "-shm beside it, which this user may not create in that folder. Give this user "
                              "write access to the folder, or let the database's owner run \"PRAGMA "
                              "journal_mode = DELETE\" on it once.")));
    EXPECT_EQ(documentNumbers(), "");
}

MOCUNA_DATABASE_TEST_SUITE(ReadOnlyStorageTest);
