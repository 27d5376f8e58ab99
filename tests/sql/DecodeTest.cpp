// decode(value, search, result, default) as the document and print queries use it, on each
// driver: a match gives the result, anything else the default, and a null value matches only a
// null search, as in Oracle.
#include "tests/sql/HostDatabaseTest.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
    const char* name;
    Variant value;
    Variant search;
    const char* expected;
};

const DecodeCase decodeCases[] = {
    {"match", "ZM", "ZM", "专卖"},
    {"other text", "GJ", "ZM", "购进"},
    {"empty text", "", "ZM", "购进"},
    {"null value", Variant(), "ZM", "购进"},
    {"null search", "ZM", Variant(), "购进"},
    {"null with null", Variant(), Variant(), "专卖"},
    {"letter case counts", "zm", "ZM", "购进"},
    {"trailing blank counts", "ZM ", "ZM", "购进"},
};

} // namespace

using DecodeTest = HostSchemaTest;

TEST_P(DecodeTest, ChoosesTheResultOnlyForAMatch) {
    for (const DecodeCase& c : decodeCases) {
        SCOPED_TRACE(c.name);
        const Variant result =
            QueryValue("SELECT decode(:V, :S, '专卖', '购进') AS R", {{"V", c.value}, {"S", c.search}});
        EXPECT_EQ(result.AsString(), c.expected);
    }
}

TEST_P(DecodeTest, ReadsTheStoredPurchaseKind) {
    Db().Exec(
        "INSERT INTO XSTGJFP1 (GSDW00, DHAO00, GJBJ00) VALUES ('1', 1, 'ZM'), ('1', 2, 'GJ'), ('1', 3, ''), "
        "('1', 4, NULL)");
    const auto query =
        OpenQuery({"SELECT decode(GJBJ00,'ZM','专卖','购进') GJBJ00 FROM XSTGJFP1 ORDER BY DHAO00"});
    std::vector<std::string> kinds;
    for (query->First(); !query->Eof(); query->Next())
        kinds.push_back(query->FieldByName("gjbj00")->AsString());
    EXPECT_EQ(kinds, (std::vector<std::string>{"专卖", "购进", "购进", "购进"}));
}

MOCUNA_DATABASE_TEST_SUITE(DecodeTest);
