// Sessions and databases: names resolved without regard to case to a held database or an alias,
// the default session and its slot, transactions, statements with parameters, and closing a
// database closes the datasets on it; an alias that names no SQLite file makes none.
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/rtl/Exceptions.h"
#include "tests/db/SampleTables.h"

#include <filesystem>
#include <memory>

namespace {

class SessionTest : public SampleDatabaseTest {};

// The test database is held by the default session as "kvo". "KVO" finds it, and an empty session
// name or the session's own name finds the session.
TEST_P(SessionTest, NamesResolveWithoutRegardToCase) {
    EXPECT_EQ(&DefaultSession(), &Db().Session());
    EXPECT_EQ(&DefaultSession().OpenDatabase("KVO"), &Db().Database());
    EXPECT_EQ(&SessionByName(""), &Db().Session());
    EXPECT_EQ(&SessionByName(Db().Session().SessionName()), &Db().Session());
}

TEST_P(SessionTest, AliasOpensAConnectionOnce) {
    // A new session holds no databases. After "Kvo" is added as an alias with the same driver and
    // connection string, the first OpenDatabase connects, and a differently cased name returns
    // that same database.
    TSession other(nullptr, "other");
    EXPECT_EQ(other.FindDatabase("kvo"), nullptr);
    ASSERT_TRUE(Db().Session().IsAlias("KVO"));
    other.AddAlias("Kvo", Db().DriverName(), Db().Database().ConnectionString());
    TDatabase& first = other.OpenDatabase("kvo");
    EXPECT_TRUE(first.Connected());
    EXPECT_EQ(&other.OpenDatabase("KVO"), &first);
    // A query with no owner finds the session by its upper-cased name and then the database within
    // it.
    TQuery query;
    query.SetSessionName("OTHER");
    query.SetDatabaseName("kvo");
    query.SQL().Add("SELECT COUNT(*) N FROM HEAD");
    query.Open();
    // HEAD holds four documents.
    EXPECT_EQ(query.FieldByName("N")->AsInteger(), 4);
}

TEST_P(SessionTest, UnknownNamesAreErrors) {
    // An unknown database name raises an error with this exact message, and an unknown session
    // name raises EDatabaseError.
    EXPECT_EQ(DatabaseErrorOf([this] { Db().Session().OpenDatabase("nope"); }), "Unknown database: nope");
    EXPECT_THROW(SessionByName("no such session"), EDatabaseError);
}

// Clearing the slot makes DefaultSession fall back to Session(), the process session named
// "Default". The test then puts Db's session back in the slot.
TEST_P(SessionTest, DefaultSlotFallsBackToTheProcessSession) {
    EXPECT_EQ(Session().SessionName(), "Default");
    SetDefaultSession(nullptr);
    EXPECT_EQ(&DefaultSession(), &Session());
    SetDefaultSession(&Db().Session());
    EXPECT_EQ(&DefaultSession(), &Db().Session());
}

TEST_P(SessionTest, TransactionsCommitAndRollBack) {
    TDatabase& database = Db().Database();
    TParams params;
    params.CreateParam(ftString, "NOTE").SetAsString("kept");
    database.StartTransaction();
    EXPECT_TRUE(database.InTransaction());
    // A second StartTransaction inside an open transaction raises an error.
    EXPECT_THROW(database.StartTransaction(), EDatabaseError);
    // The update changes the three documents of company "01".
    EXPECT_EQ(database.ExecSQL("UPDATE HEAD SET BEIZHU = :NOTE WHERE GSDW00 = '01'", params), 3);
    database.Rollback();
    EXPECT_FALSE(database.InTransaction());
    // After the rollback, no row carries the note.
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM HEAD WHERE BEIZHU = 'kept'"), "0");
    database.StartTransaction();
    database.ExecSQL("UPDATE HEAD SET BEIZHU = :NOTE WHERE DHAO00 = 7", params);
    database.Commit();
    // A second connection sees the committed change: exactly one row, document 7, has the note.
    auto second = Db().OpenSecondConnection();
    EXPECT_EQ(second->ExecSQL("UPDATE HEAD SET BEIZHU = BEIZHU WHERE BEIZHU = 'kept'"), 1);
}

TEST_P(SessionTest, ClosingADatabaseClosesItsDatasets) {
    TQuery query;
    query.SetDatabaseName("kvo");
    query.SQL().Add("SELECT * FROM HEAD");
    query.Open();
    Db().Database().Close();
    EXPECT_FALSE(query.Active());
    // The query opens again after its database was closed under it.
    query.Open();
    EXPECT_TRUE(query.Active());
}

TEST_P(SessionTest, AnAliasNamingNoSqliteFileFailsWithoutMakingOne) {
    if (GetParam() != TestDriver::SQLite)
        GTEST_SKIP() << "a file database only";
    const std::filesystem::path missing =
        std::filesystem::path(Db().Database().ConnectionString()).parent_path() / "missing.db";
    TSession other(nullptr, "other");
    // The alias points at a file that does not exist, next to the test database.
    other.AddAlias("kvo", "sqlite", missing.string());
    EXPECT_THROW(other.OpenDatabase("kvo"), EDBEngineError);
    // The failed opening must not create the file.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

MOCUNA_DATABASE_TEST_SUITE(SessionTest);

} // namespace
