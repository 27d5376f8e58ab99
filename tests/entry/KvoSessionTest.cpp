// The sample host's database set-up: the SQLite file is made with the schema and sample documents on
// the first run only, and not left half-made when that fails or when it cannot be put in place; a
// PostgreSQL database gets them when its schema is missing and is left alone when it has one. Either
// way the alias "kvo" reaches it.
#include "host/KvoSession.h"
#include "platform/db/DbBackend.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TSession.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int64_t countOf(TSession& session, const std::string& sql) {
    std::unique_ptr<DbCursor> cursor = session.OpenDatabase("kvo").Connection().open(sql, {});
    std::vector<Variant> row;
    EXPECT_TRUE(cursor->fetch(row));
    return row.at(0).AsInteger();
}

int64_t documentCount(TSession& session) {
    return countOf(session, "SELECT COUNT(*) FROM XSTGJFP1");
}
int64_t lineCount(TSession& session) {
    return countOf(session, "SELECT COUNT(*) FROM XSTGJFP2");
}
void deleteLines(TSession& session) {
    session.OpenDatabase("kvo").ExecSQL("DELETE FROM XSTGJFP2");
}

TEST(KvoSession, MakesTheSqliteFileOnTheFirstRunOnly) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("data/kvo.db").toStdString();
    {
        const std::unique_ptr<TSession> session = KvoSession::OnSqliteFile(path);
        EXPECT_GT(documentCount(*session), 0);
        deleteLines(*session);
    }
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path + ".part")));
    const std::unique_ptr<TSession> again = KvoSession::OnSqliteFile(path);
    EXPECT_EQ(lineCount(*again), 0);
    EXPECT_GT(documentCount(*again), 0);
}

TEST(KvoSession, AFailedFirstRunLeavesNoFile) {
    QTemporaryDir folder;
    // A folder where the file should be: the database cannot be made there.
    const QString path = folder.filePath("kvo.db");
    ASSERT_TRUE(QDir().mkpath(path + ".part/blocked"));
    EXPECT_THROW(KvoSession::OnSqliteFile(path.toStdString()), Exception);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(KvoSession, AFileThatCannotBePutInPlaceIsReportedAndRemoved) {
    QTemporaryDir folder;
    // A link into a missing folder: the path names no database, yet the made file cannot move there.
    const QString path = folder.filePath("kvo.db");
    ASSERT_TRUE(QFile::link(folder.filePath("missing/kvo.db"), path));
    try {
        KvoSession::OnSqliteFile(path.toStdString());
        ADD_FAILURE() << "the database was reported in place";
    } catch (const Exception& error) {
        const std::string said = "Cannot put the new database in place as " + path.toStdString() + ": ";
        EXPECT_EQ(error.Message.substr(0, said.size()), said);
        EXPECT_GT(error.Message.size(), said.size()) << "the reason is missing";
    }
    EXPECT_FALSE(QFile::exists(path + ".part"));
}

TEST(KvoSession, DefaultFileIsInTheUsersDataFolder) {
    EXPECT_TRUE(QString::fromStdString(KvoSession::DefaultSqlitePath()).endsWith("/kvo.db"));
}

class KvoSessionOnServer : public DatabaseTest {};

TEST_P(KvoSessionOnServer, MakesTheSchemaOnAPostgresDatabaseWithoutOne) {
    if (Db().Driver() != TestDriver::PostgreSQL)
        GTEST_SKIP() << "a server database only";
    const std::string conninfo = Db().Database().ConnectionString();
    {
        const std::unique_ptr<TSession> session = KvoSession::OnPostgres(conninfo);
        EXPECT_GT(documentCount(*session), 0);
        deleteLines(*session);
    }
    const std::unique_ptr<TSession> again = KvoSession::OnPostgres(conninfo);
    EXPECT_EQ(lineCount(*again), 0);
}

MOCUNA_DATABASE_TEST_SUITE(KvoSessionOnServer);

} // namespace
