// Opening queries on both drivers: SQL lines joined with CR LF, declared fields matched to columns
// by name with honest kinds, own fields from the column description, repeated column names,
// navigation, display texts, bound values that reach the database as data, decode, engine errors.
#include "platform/db/TDateTimeField.h"
#include "platform/db/TFloatField.h"
#include "platform/db/TStringField.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Text.h"
#include "tests/db/SampleTables.h"

#include <clocale>
#include <sqlite3.h>

#include <memory>

namespace {

class QueryTest : public SampleDatabaseTest {};

// The three fields are declared before Open, so the fourth selected column, BEIZHU, gets no field.
// With GSDM "01" and ORDER BY DHAO00, the rows come back as documents 1, 2 and 3.
TEST_P(QueryTest, LinesAreJoinedWithLineBreaksAndDeclaredFieldsRead) {
    // "...BEIZHU" directly followed by "FROM" only works because every line ends with CR LF.
    TQuery* query = NewQuery(owner.get(), {"SELECT GSDW00,DHAO00,CKRQ00,BEIZHU", "FROM HEAD",
                                           "WHERE GSDW00=:GSDM", "ORDER BY DHAO00"});
    auto* company = new TStringField(owner.get());
    company->SetFieldName("GSDW00");
    company->SetDataSet(query);
    auto* number = new TFloatField(owner.get());
    number->SetFieldName("DHAO00");
    number->SetDataSet(query);
    auto* date = new TDateTimeField(owner.get());
    date->SetFieldName("CKRQ00");
    date->SetDataSet(query);
    // The parameter is named in lower case while the marker is ":GSDM", and FieldByName("dhao00")
    // below is lower case too. Lookup by name ignores case for both.
    query->ParamByName("gsdm").SetAsString("01");
    query->Open();
    EXPECT_EQ(query->FieldCount(), 3);
    EXPECT_EQ(query->FieldByName("dhao00"), number);
    EXPECT_EQ(number->AsFloat(), 1.0);
    EXPECT_EQ(company->AsString(), "01");
    EXPECT_EQ(query->FindField("BEIZHU"), nullptr); // a column without a declared field is not a field
    // Document 1 is stored at midnight, so its display text is the short date format alone.
    EXPECT_EQ(date->DisplayText(), FormatDateTime(FormatSettings().ShortDateFormat, date->AsDateTime()));
    query->Next();
    // Document 2 is the only sample row with a time of day. Its text must equal
    // DateTimeToDisplayText(value, false) and must contain the value in the long time format.
    EXPECT_EQ(date->DisplayText(), DateTimeToDisplayText(date->AsDateTime(), false));
    EXPECT_NE(date->DisplayText().find(FormatDateTime(FormatSettings().LongTimeFormat, date->AsDateTime())),
              std::string::npos);
    // Numeric fields justify right and string fields justify left.
    EXPECT_EQ(number->Alignment(), taRightJustify);
    EXPECT_EQ(company->Alignment(), taLeftJustify);
    EXPECT_EQ(number->DataSet(), query);
}

// No fields are declared here, so Open makes one field per selected column from the column
// description. VARCHAR(4) gives a string of size 4, NUMERIC(12) gives ftFloat, and the date column
// gives ftDateTime.
TEST_P(QueryTest, OwnFieldsTakeTheirKindsFromTheColumns) {
    TQuery* query =
        NewQuery(owner.get(), {"SELECT GSDW00, DHAO00, CKRQ00, BEIZHU FROM HEAD WHERE DHAO00 = 2"});
    query->Open();
    ASSERT_EQ(query->FieldCount(), 4);
    EXPECT_EQ(query->Fields(0)->DataType(), ftString);
    EXPECT_EQ(query->Fields(0)->Size(), 4);
    EXPECT_EQ(query->Fields(1)->DataType(), ftFloat);
    EXPECT_EQ(query->Fields(2)->DataType(), ftDateTime);
    // Document 2's note is NULL, and a null field displays as an empty text.
    EXPECT_TRUE(query->FieldByName("BEIZHU")->IsNull());
    EXPECT_EQ(query->FieldByName("BEIZHU")->DisplayText(), "");
    // Closing drops the fields made from the columns, so the count returns to 0.
    query->Close();
    EXPECT_EQ(query->FieldCount(), 0);
}

// The cross join yields the single row pairing A1 with B1. The second and third SPDM00 columns
// become SPDM00_1 and SPDM00_2, numbered by how many times the name came before.
TEST_P(QueryTest, RepeatedColumnNamesGetASuffix) {
    TQuery* query = NewQuery(owner.get(), {"SELECT A.SPDM00, B.SPDM00, A.SPDM00 FROM LINE A, LINE B",
                                           "WHERE A.SPDM00 = 'A1' AND B.SPDM00 = 'B1'"});
    query->Open();
    ASSERT_EQ(query->FieldCount(), 3);
    EXPECT_EQ(UpperCase(query->Fields(1)->FieldName()), "SPDM00_1"); // PostgreSQL answers in lower case
    EXPECT_EQ(UpperCase(query->Fields(2)->FieldName()), "SPDM00_2");
    // Field 1 holds B.SPDM00, so its value is "B1", and the suffixed name is found regardless of
    // case.
    EXPECT_EQ(query->FieldByName("spdm00_1")->AsString(), "B1");
}

TEST_P(QueryTest, ColumnNamesFollowTheTextAsTheQueryIsOpenedAgain) {
    TQuery* query = NewQuery(owner.get(), {"SELECT A.SPDM00, B.SPDM00 FROM LINE A, LINE B",
                                           "WHERE A.SPDM00 = 'A1' AND B.SPDM00 = 'B1'"});
    // Each call opens the query, collects the upper-cased field names each followed by a space,
    // and closes again, so the names are rebuilt from the current text.
    const auto names = [query] {
        query->Open();
        std::string names;
        for (int i = 0; i < query->FieldCount(); ++i)
            names += UpperCase(query->Fields(i)->FieldName()) + " ";
        query->Close();
        return names;
    };
    EXPECT_EQ(names(), "SPDM00 SPDM00_1 ");
    // A second opening of the same text gives the same suffixes, so the numbering does not carry
    // over from one opening to the next.
    EXPECT_EQ(names(), "SPDM00 SPDM00_1 ");
    // With DJIA00 as the second column no name repeats, so no suffix appears.
    query->SQL().Clear();
    query->SQL().Add(
        "SELECT A.SPDM00, B.DJIA00 FROM LINE A, LINE B WHERE A.SPDM00 = 'A1' AND B.SPDM00 = 'B1'");
    EXPECT_EQ(names(), "SPDM00 DJIA00 ");
}

// One mismatch case: the trace name, the kind of the declared TField, the column name it claims,
// and the exact message Open must raise.
struct FieldMismatch {
    const char* name;
    TFieldType declared;
    const char* fieldName;
    const char* message;
};

// The query selects only GSDW00, a string column, and DHAO00, a float column. Each case declares
// one field that either names no column or expects the other kind.
TEST_P(QueryTest, DeclaredFieldWithoutColumnOrOfAnotherKindFailsTheOpening) {
    const FieldMismatch cases[] = {
        {"missing", ftString, "NOPE", "Field 'NOPE' not found"},
        {"text_for_number", ftString, "DHAO00",
         "Type mismatch for field 'DHAO00', expecting: String actual: Float"},
        {"number_for_text", ftFloat, "GSDW00",
         "Type mismatch for field 'GSDW00', expecting: Float actual: String"},
        {"date_for_text", ftDateTime, "GSDW00",
         "Type mismatch for field 'GSDW00', expecting: DateTime actual: String"},
    };
    for (const FieldMismatch& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh query, so a field declared in one case does not stay on the next.
        TQuery* query = NewQuery(owner.get(), {"SELECT GSDW00, DHAO00 FROM HEAD"});
        auto* field = new TField(owner.get(), c.declared);
        field->SetFieldName(c.fieldName);
        field->SetDataSet(query);
        EXPECT_EQ(DatabaseErrorOf([query] { query->Open(); }), c.message);
        // A failed opening leaves the query inactive.
        EXPECT_FALSE(query->Active());
    }
}

// The documents in HEAD, in order, are 1, 2, 3 and 7.
TEST_P(QueryTest, NavigationMovesThroughTheRows) {
    TQuery* query = NewQuery(owner.get(), {"SELECT DHAO00 FROM HEAD ORDER BY DHAO00"});
    query->Open();
    TField* number = query->FieldByName("DHAO00");
    // Just after opening, the cursor is on the first row, Bof is true and RecNo counts from 1.
    EXPECT_TRUE(query->Bof());
    EXPECT_FALSE(query->Eof());
    EXPECT_EQ(query->RecNo(), 1);
    std::vector<double> seen;
    // Next past the last row sets Eof and stays on that row, so RecNo is still 4 after the loop.
    while (!query->Eof()) {
        seen.push_back(number->AsFloat());
        query->Next();
    }
    EXPECT_EQ(seen, (std::vector<double>{1, 2, 3, 7}));
    EXPECT_EQ(query->RecNo(), 4);
    // Prior from row 4 goes to row 3, which is document 3.
    query->Prior();
    EXPECT_EQ(number->AsFloat(), 3.0);
    // MoveBy returns the distance actually moved. From row 3, asking for -10 stops at row 1 after
    // two steps, so the result is -2 and Bof is set.
    EXPECT_EQ(query->MoveBy(-10), -2);
    EXPECT_TRUE(query->Bof());
    // From row 1, two steps forward reach row 3, document 3, again.
    EXPECT_EQ(query->MoveBy(2), 2);
    EXPECT_EQ(number->AsFloat(), 3.0);
    // Last sets Eof, just as reading past the end does.
    query->Last();
    EXPECT_TRUE(query->Eof());
    EXPECT_EQ(number->AsFloat(), 7.0);
    query->First();
    EXPECT_EQ(number->AsFloat(), 1.0);
    EXPECT_EQ(query->RecordCount(), 4);
}

// An empty GSDM matches no company, so the result has no rows.
TEST_P(QueryTest, EmptyResultIsEmptyAtBothEnds) {
    TQuery* query = NewQuery(owner.get(), {"SELECT DHAO00 FROM HEAD WHERE GSDW00 = :GSDM"});
    query->ParamByName("GSDM").SetAsString("");
    query->Open();
    EXPECT_TRUE(query->IsEmpty());
    EXPECT_TRUE(query->Eof());
    EXPECT_TRUE(query->Bof());
    // With no current row, RecNo is 0, the field reads as null and AsFloat gives 0.
    EXPECT_EQ(query->RecNo(), 0);
    EXPECT_TRUE(query->FieldByName("DHAO00")->IsNull());
    EXPECT_EQ(query->FieldByName("DHAO00")->AsFloat(), 0.0);
    // Next on an empty result raises no error and leaves Eof set.
    query->Next();
    EXPECT_TRUE(query->Eof());
}

TEST_P(QueryTest, BoundValuesReachTheDatabaseAsData) {
    // The texts mimic quotes, statements, a parameter marker, placeholders of both drivers and
    // non-ASCII text.
    const std::vector<std::string> hostile = {
        "O'Brien", "'; DROP TABLE HEAD; --",      "x' OR '1'='1", "SELECT * FROM LINE", ":GSDM",
        "a;b;c",   "\" ) ; DELETE FROM LINE ; (", "中文'注释",    "$$ $1 ?1 ::text"};
    TParams params;
    params.CreateParam(ftString, "NOTE");
    params.CreateParam(ftFloat, "NUM");
    for (size_t i = 0; i < hostile.size(); ++i) {
        params.ParamByName("NOTE").SetAsString(hostile[i]);
        // Documents 100, 101 and so on keep the inserted rows apart, and company "09" keeps them
        // apart from the sample rows.
        params.ParamByName("NUM").SetAsFloat(100.0 + static_cast<double>(i));
        // Each insertion must report exactly one affected row.
        EXPECT_EQ(Db().Database().ExecSQL(
                      "INSERT INTO HEAD (GSDW00, DHAO00, BEIZHU) VALUES ('09', :NUM, :NOTE)", params),
                  1);
    }
    // Each text is looked up by equality through a bound parameter. Exactly one row must come
    // back, and it must equal the text.
    for (const std::string& text : hostile) {
        SCOPED_TRACE(text);
        TQuery* query =
            NewQuery(owner.get(), {"SELECT BEIZHU FROM HEAD WHERE BEIZHU = :NOTE AND GSDW00 = '09'"});
        query->ParamByName("NOTE").SetAsString(text);
        query->Open();
        EXPECT_EQ(query->FieldByName("BEIZHU")->AsString(), text);
        query->Next();
        EXPECT_TRUE(query->Eof());
    }
    // LINE still holds its four sample rows, even though two of the texts contain DELETE FROM LINE
    // and SELECT * FROM LINE.
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM LINE"), "4");
}

TEST_P(QueryTest, EngineErrorsCarryTheDatabasesMessageCodeAndStatement) {
    TQuery* query = NewQuery(owner.get(), {"SELECT * FROM NO_SUCH_TABLE"});
    try {
        query->Open();
        FAIL() << "no error";
    } catch (const EDBEngineError& error) {
        // The message must name the missing table. It is compared in upper case so that either
        // driver's spelling matches.
        EXPECT_NE(UpperCase(error.Message).find("NO_SUCH_TABLE"), std::string::npos) << error.Message;
        // SQLite's generic error, PostgreSQL's undefined table.
        EXPECT_EQ(error.Code, Db().Driver() == TestDriver::SQLite ? std::to_string(SQLITE_ERROR) : "42P01");
        // The statement attached to the error contains the SQL that failed.
        EXPECT_NE(error.Statement.find("SELECT * FROM NO_SUCH_TABLE"), std::string::npos) << error.Statement;
    }
    // The failed opening leaves the query inactive.
    EXPECT_FALSE(query->Active());
}

TEST_P(QueryTest, BeforeOpenRunsEachTimeTheQueryOpens) {
    TQuery* query = NewQuery(owner.get(), {"SELECT DHAO00 FROM HEAD WHERE GSDW00 = :GSDM"});
    int runs = 0;
    // The handler runs before the statement executes, so the GSDM it sets is the value used. It
    // runs on every Open, not only the first.
    query->BeforeOpen = [&runs](TDataSet* dataSet) {
        ++runs;
        static_cast<TQuery*>(dataSet)->ParamByName("GSDM").SetAsString("02");
    };
    query->Open();
    query->Close();
    query->Open();
    EXPECT_EQ(runs, 2);
    // GSDM "02" selects the single document of company "02", number 7.
    EXPECT_EQ(query->FieldByName("DHAO00")->AsFloat(), 7.0);
}

TEST_P(QueryTest, DecodeFollowsOracle) {
    if (GetParam() != TestDriver::SQLite)
        GTEST_SKIP() << "PostgreSQL gets decode from the host schema";
    // decode compares its first argument with each search value in turn. A trailing odd argument
    // is the default, and NULL matches NULL. Document 1 gives F and no T, because 1 matches
    // nothing and there is no default. Document 2 gives N/two. Document 3 falls to 'other'.
    TQuery* query =
        NewQuery(owner.get(), {"SELECT decode(BEIZHU,'first','F',NULL,'N','other') D,",
                               "decode(DHAO00, 2, 'two') T FROM HEAD WHERE GSDW00='01' ORDER BY DHAO00"});
    query->Open();
    std::vector<std::string> seen;
    for (; !query->Eof(); query->Next())
        seen.push_back(query->FieldByName("D")->AsString() + "/" + query->FieldByName("T")->AsString());
    EXPECT_EQ(seen, (std::vector<std::string>{"F/", "N/two", "other/"}));
    // Two arguments are too few for decode, so SQLite raises an engine error.
    TQuery* wrong = NewQuery(owner.get(), {"SELECT decode(1, 2) FROM HEAD"});
    EXPECT_THROW(wrong->Open(), EDBEngineError);
}

TEST_P(QueryTest, NumbersReadTheSameUnderACommaNumericLocale) {
    // The host application sets the C library's locale from the environment; a German one reads
    // "1,25" for one and a quarter, while the databases write "1.25".
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "scripts/install-deps.sh generates it";
    TQuery* query =
        NewQuery(owner.get(), {"SELECT CAST(1.25 AS DOUBLE PRECISION) A, CAST(-2.5E20 AS DOUBLE PRECISION) B",
                               "FROM HEAD WHERE DHAO00 = 1"});
    query->Open();
    // Both values are read while the comma locale is in force. The previous locale is restored
    // before the checks, so tests that run later are not affected.
    const double read[] = {query->Fields(0)->AsFloat(), query->Fields(1)->AsFloat()};
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(read[0], 1.25);
    // The exponent and the sign must read correctly too, not only the decimal point.
    EXPECT_EQ(read[1], -2.5e20);
}

MOCUNA_DATABASE_TEST_SUITE(QueryTest);

} // namespace
