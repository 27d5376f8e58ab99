// The SQLite driver's idle statements: kept by their text for reuse, at most a bound of them, those
// of the least recently used text finalized first; a text given up runs again, prepared anew. The
// columns a statement describes follow a change of the tables it reads.
#include "platform/db/sqlite/Connection.h"
#include "tests/db/SampleTables.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class SqliteDriverTest : public SampleDatabaseTest {
protected:
    sqlite::Connection& connection() {
        return dynamic_cast<sqlite::Connection&>(Db().Database().Connection());
    }

    // The texts of the statements the connection holds prepared.
    std::vector<std::string> prepared() {
        std::vector<std::string> texts;
        for (sqlite3_stmt* stmt = sqlite3_next_stmt(connection().handle(), nullptr); stmt;
             stmt = sqlite3_next_stmt(connection().handle(), stmt))
            texts.push_back(sqlite3_sql(stmt));
        return texts;
    }
    bool holds(const std::string& sql) {
        const std::vector<std::string> texts = prepared();
        return std::find(texts.begin(), texts.end(), sql) != texts.end();
    }
    // Reads the one document of a query's text, on a statement lent and given back.
    void readDocument(const std::string& sql) {
        std::vector<Variant> row;
        ASSERT_TRUE(connection().open(sql, {2})->fetch(row)) << sql;
        EXPECT_EQ(row.at(0).AsInteger(), 2);
    }
};

TEST_P(SqliteDriverTest, IdleStatementsHoldTheirBoundGivingUpTheLeastRecentlyUsed) {
    const auto select = [](size_t i) {
        const std::string alias = "H" + std::to_string(i);
        return "SELECT " + alias + ".DHAO00 FROM HEAD AS " + alias + " WHERE " + alias + ".DHAO00 = ?1";
    };
    const size_t statements = sqlite::Connection::kIdleKept + 20;
    for (size_t i = 0; i < statements; ++i)
        readDocument(select(i));
    EXPECT_EQ(prepared().size(), sqlite::Connection::kIdleKept);
    EXPECT_FALSE(holds(select(0)));
    EXPECT_TRUE(holds(select(statements - 1)));
    // The one given up runs again, prepared anew in place of the least recently used now.
    readDocument(select(0));
    EXPECT_TRUE(holds(select(0)));
    EXPECT_FALSE(holds(select(20)));
    EXPECT_EQ(prepared().size(), sqlite::Connection::kIdleKept);
    // A statement still lent is never finalized: each of a text's nested cursors keeps its own.
    const auto outer = connection().open(select(0), {2});
    readDocument(select(0));
    EXPECT_EQ(prepared().size(), sqlite::Connection::kIdleKept + 1);
}

TEST_P(SqliteDriverTest, StatementKeptIdleDescribesTheColumnsAsTheTableIsNow) {
    const std::string select = "SELECT KIND FROM KINDS";
    const auto described = [this, &select] {
        const DbColumn column = connection().open(select, {})->column(0);
        return FieldTypeName(column.type) + "(" + std::to_string(column.size) + ")";
    };
    Db().Exec("CREATE TABLE KINDS (KIND INTEGER)");
    EXPECT_EQ(described(), "Integer(0)");
    // On a connection of its own, which keeps the lending connection's statements as they were.
    auto other = Db().OpenSecondConnection();
    other->ExecuteScript("DROP TABLE KINDS; CREATE TABLE KINDS (KIND VARCHAR(20))");
    EXPECT_EQ(described(), "String(20)");
}

INSTANTIATE_TEST_SUITE_P(Sqlite, SqliteDriverTest, ::testing::Values(TestDriver::SQLite), TestDriverName);

} // namespace
