// Parameter markers in SQL texts: ":NAME" outside quoted literals, quoted names, comments, casts and
// dollar-quoted bodies; each marker becomes the driver's placeholder, in order.
#include "platform/db/SqlParams.h"
#include "platform/db/TParams.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// One parser case: the trace name, the SQL, the marker names expected in order, and the text with
// each marker rendered as $n.
struct MarkerCase {
    const char* name;
    const char* sql;
    std::vector<std::string> names;
    const char* rendered;
};

class SqlMarkers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(SqlMarkers, FindsMarkersOnlyOutsideQuotesAndComments) {
    const MarkerCase& c = GetParam();
    const ParsedSql parsed = ParseSqlParams(c.sql);
    EXPECT_EQ(parsed.Names, c.names);
    // Render calls the lambda with marker numbers counted from 1.
    EXPECT_EQ(parsed.Render([](int i) { return "$" + std::to_string(i); }), c.rendered);
}

// Names keep their case, and a repeated name gets its own placeholder, so :x after :X becomes $3.
// An existing "$1" is left as text, and a colon not followed by a name stays as it is. An
// unterminated literal hides everything after its quote.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqlMarkers,
    ::testing::Values(
        MarkerCase{"plain", "SELECT * FROM T WHERE A=:GSDM", {"GSDM"}, "SELECT * FROM T WHERE A=$1"},
        MarkerCase{"two_and_repeat", "a=:X and b=:y and c=:x", {"X", "y", "x"}, "a=$1 and b=$2 and c=$3"},
        MarkerCase{"in_literal", "a=':X' and b=:Y", {"Y"}, "a=':X' and b=$1"},
        MarkerCase{"doubled_quote", "a='it''s :X' and b=:Y", {"Y"}, "a='it''s :X' and b=$1"},
        MarkerCase{
            "quoted_identifier", "select \":X\" from t where a=:Y", {"Y"}, "select \":X\" from t where a=$1"},
        MarkerCase{"line_comment", "select 1 -- :X\nwhere a=:Y", {"Y"}, "select 1 -- :X\nwhere a=$1"},
        MarkerCase{"block_comment", "select /* :X */ :Y", {"Y"}, "select /* :X */ $1"},
        MarkerCase{"cast", "select a::text, :Y", {"Y"}, "select a::text, $1"},
        MarkerCase{"dollar_body",
                   "create function f() as $$ select :X $$; select :Y",
                   {"Y"},
                   "create function f() as $$ select :X $$; select $1"},
        MarkerCase{"positional_dollar", "select $1, :Y", {"Y"}, "select $1, $1"},
        MarkerCase{"lone_colon", "select ': ' || :Y ||':'", {"Y"}, "select ': ' || $1 ||':'"},
        MarkerCase{"line_end",
                   "AND A.GSDW00=:GSDM\r\nORDER BY 1\r\n",
                   {"GSDM"},
                   "AND A.GSDW00=$1\r\nORDER BY 1\r\n"},
        MarkerCase{"unterminated_literal", "select 'abc :X", {}, "select 'abc :X"}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

// For any text, Fragments holds one more entry than Names, no name is empty, and rendering each
// marker back as ":" plus its name restores the text exactly.
TEST(SqlMarkers, PuttingTheMarkersBackGivesTheTextForAnyInput) {
    // Random texts over the characters that matter to the parser; a fixed seed keeps runs alike.
    const std::string alphabet = "ab_1:'\"-/*$\r\n ;";
    // The linear congruential step wraps modulo 2^32 through uint32_t. Bits 16 and up choose the
    // character, and each length is taken from the seed before that round's draws: the first round
    // gives 12345 % 40 = 25 characters.
    uint32_t seed = 12345;
    for (int round = 0; round < 5000; ++round) {
        std::string sql;
        const int length = static_cast<int>(seed % 40);
        for (int i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            sql += alphabet[(seed >> 16) % alphabet.size()];
        }
        const ParsedSql parsed = ParseSqlParams(sql);
        ASSERT_EQ(parsed.Fragments.size(), parsed.Names.size() + 1);
        for (const std::string& name : parsed.Names)
            ASSERT_FALSE(name.empty()) << sql;
        // Render numbers markers from 1, so the name index is one less.
        ASSERT_EQ(parsed.Render([&parsed](int i) { return ":" + parsed.Names[static_cast<size_t>(i) - 1]; }),
                  sql);
    }
}

// Each marker gets its own value in marker order, found by name regardless of case, so "01" is
// bound twice, for :gsdm and :Gsdm.
TEST(BindSqlParams, TakesValuesByNameWithoutRegardToCase) {
    TParams params;
    params.CreateParam(ftString, "GSDM").SetAsString("01");
    params.CreateParam(ftFloat, "dhao00").SetAsFloat(2);
    std::vector<Variant> values;
    const std::string sql = BindSqlParams(
        "a=:gsdm and b=:DHAO00 and c=:Gsdm", params, [](int i) { return "?" + std::to_string(i); }, values);
    EXPECT_EQ(sql, "a=?1 and b=?2 and c=?3");
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], Variant("01"));
    EXPECT_EQ(values[1], Variant(2.0));
    EXPECT_EQ(values[2], Variant("01"));
}

// A marker with no parameter of that name raises EDatabaseError with this exact message.
TEST(BindSqlParams, MarkerWithoutParameterIsAnError) {
    TParams params;
    std::vector<Variant> values;
    try {
        BindSqlParams(
            "a=:MISSING", params, [](int) { return "?"; }, values);
        FAIL() << "no error";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.Message, "Parameter 'MISSING' not found");
    }
}

} // namespace
