// Values a host may have stored that the fields cannot take as their kind: dates that are no dates
// (SQLite '', 'garbage', a foreign format; PostgreSQL 'infinity', BC dates, years past 9999), text
// in number columns, NaN, infinities, and NULL in every column. The window opens, paints every row
// of both grids and the footer, and moves through the documents without an error; a command that
// reads such a value reports one error and the window stays usable.
#include "tests/support/MainWindowFixture.h"

#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/grid/TdxDBGrid.h"

#include "platform/db/TParams.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"

#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Statements that store the bad values over company 01's documents; empty where the database cannot
// hold such a value, null where PostgreSQL takes SQLite's statement.
struct BadValues {
    const char* name;
    const char* sqlite;
    const char* postgres;
};

const BadValues kBadValues[] = {
    {"empty date", "UPDATE XSTGJFP1 SET CKRQ00 = '', YWRQ00 = '', CWRQ00 = '' WHERE GSDW00 = '01'", ""},
    {"garbage date", "UPDATE XSTGJFP1 SET CKRQ00 = 'garbage', YWRQ00 = 'garbage' WHERE DHAO00 = 1001", ""},
    {"foreign date format",
     "UPDATE XSTGJFP1 SET CKRQ00 = '2025/06/30 10:00:00', YWRQ00 = '2025/06/30 10:00:00' WHERE GSDW00 = '01'",
     ""},
    {"number past the calendar", "UPDATE XSTGJFP1 SET CKRQ00 = 1e300, YWRQ00 = -1e300 WHERE GSDW00 = '01'",
     ""},
    {"infinite dates", "",
     "UPDATE XSTGJFP1 SET CKRQ00 = 'infinity', YWRQ00 = '-infinity' WHERE DHAO00 = 1001"},
    {"BC date", "",
     "UPDATE XSTGJFP1 SET CKRQ00 = '0044-03-15 12:00:00 BC', YWRQ00 = CKRQ00 WHERE GSDW00 = '01'"},
    {"year past 9999", "",
     "UPDATE XSTGJFP1 SET CKRQ00 = '12025-06-30 10:00:00', YWRQ00 = '12025-06-30 10:00:00' WHERE GSDW00 = "
     "'01'"},
    {"text in number columns",
     "UPDATE XSTGJFP2 SET DJIA00 = 'abc', SL0000 = 'many', JE0000 = '', SE0000 = '1,5' WHERE GSDW00 = '01'",
     ""},
    {"NaN", "",
     "UPDATE XSTGJFP2 SET DJIA00 = 'NaN', SL0000 = 'NaN', JE0000 = 'NaN', SE0000 = 'NaN' WHERE GSDW00 = "
     "'01'"},
    {"infinities", "UPDATE XSTGJFP2 SET DJIA00 = 9e999, SL0000 = -9e999, JE0000 = 9e999 WHERE GSDW00 = '01'",
     "UPDATE XSTGJFP2 SET DJIA00 = 'Infinity', SL0000 = '-Infinity', JE0000 = 'Infinity' WHERE GSDW00 = "
     "'01'"},
    {"NULL everywhere",
     "UPDATE XSTGJFP1 SET CKRQ00 = NULL, CKRY00 = NULL, CKRYMC = NULL, YWRQ00 = NULL, YWRY00 = NULL, "
     "YWRYMC = NULL, CWRQ00 = NULL, DWDM00 = NULL, DWMC00 = NULL, GJBJ00 = NULL, FPHAO0 = NULL, "
     "ZZSL00 = NULL, PZH000 = NULL WHERE GSDW00 = '01'; "
     "UPDATE XSTGJFP2 SET SPMC00 = NULL, DJIA00 = NULL, SL0000 = NULL, JE0000 = NULL, SE0000 = NULL "
     "WHERE GSDW00 = '01'",
     nullptr},
};

class BadStoredValuesTest : public MainWindowTest {
protected:
    // A fresh database (and no window) with a case's values; false when this database cannot hold them.
    bool freshWith(const BadValues& values) {
        TearDown();
        SetUp();
        return store(values);
    }
    // Stores a case's values; false when this database cannot hold them.
    bool store(const BadValues& values) {
        const char* sql = GetParam() == TestDriver::SQLite ? values.sqlite : values.postgres;
        if (!sql)
            sql = values.sqlite;
        if (!*sql)
            return false;
        Db().Exec(sql);
        return true;
    }
    // In edit mode, puts text into the price cell's editor of the current line and closes it with Enter.
    void enterPrice(const QString& text) {
        m_window->dbg_xstgjfp2->setFocus();
        m_window->dbg_xstgjfp2->ShowEditor();
        QLineEdit* editor = m_window->dbg_xstgjfp2->InplaceEditor();
        ASSERT_NE(editor, nullptr);
        // As a paste would bring it, past the keys' filter.
        editor->setText(text);
        pressOnLines(Qt::Key_Return);
    }
    // Stores the values, then changes the price of document 1001's first line to 13.25 in edit mode;
    // returns the document buttons as they were before edit mode.
    std::string editPriceOf1001(const char* sql) {
        Db().Exec(sql);
        showWindow("01");
        selectDocument(1001);
        const std::string browsing = documentButtons();
        click(m_window->sb_edit);
        enterPrice("13.25");
        return browsing;
    }
    std::string boxes() const { return boxTexts().join(" | ").toStdString(); }
    // Paints the whole window, both grids and the footer with it, as the screen would.
    void paintWindow() { ASSERT_FALSE(m_window->grab().isNull()); }
};

TEST_P(BadStoredValuesTest, WindowShowsPaintsAndMovesThroughEveryDocument) {
    for (const BadValues& values : kBadValues) {
        SCOPED_TRACE(values.name);
        if (!freshWith(values))
            continue;
        showWindow("01");
        TdxDBGrid* documents = m_window->dbg_xstykfp1;
        ASSERT_EQ(documents->model()->rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            paintWindow();
            EXPECT_EQ(documents->currentIndex().row(), row);
            QTest::keyClick(documents, Qt::Key_Down);
        }
        EXPECT_EQ(boxTexts(), QStringList()) << "showing a value reports nothing";
        EXPECT_TRUE(m_window->isVisible());
    }
}

// A document date that is no date, in every document, none audited: the audit's OK reads it.
const BadValues kBadDocumentDates[] = {
    {"empty date", "UPDATE XSTGJFP1 SET CKRQ00 = '', YWRQ00 = NULL", ""},
    {"garbage date", "UPDATE XSTGJFP1 SET CKRQ00 = 'garbage', YWRQ00 = NULL", ""},
    {"foreign date format", "UPDATE XSTGJFP1 SET CKRQ00 = '2025/06/30 10:00:00', YWRQ00 = NULL", ""},
    {"infinite date", "", "UPDATE XSTGJFP1 SET CKRQ00 = 'infinity', YWRQ00 = NULL"},
    {"BC date", "", "UPDATE XSTGJFP1 SET CKRQ00 = '0044-03-15 12:00:00 BC', YWRQ00 = NULL"},
    {"year past 9999", "", "UPDATE XSTGJFP1 SET CKRQ00 = '12025-06-30 10:00:00', YWRQ00 = NULL"},
};

TEST_P(BadStoredValuesTest, AuditReadingABadDocumentDateReportsOneErrorAndTheWindowStaysUsable) {
    for (const BadValues& values : kBadDocumentDates) {
        SCOPED_TRACE(values.name);
        if (!freshWith(values))
            continue;
        showWindow("01", "", FormatDateTime(FormatSettings().ShortDateFormat, 45357));
        const std::string stored = dm->qry_xstgjfp1->FieldByName("CKRQ00")->AsString();
        // The user presses OK once, and Cancel once the error has been answered.
        EXPECT_EQ(auditPressingOkThenCancel(), 2);
        EXPECT_EQ(boxes(), "'" + stored + "' is not a valid date and time.");
        EXPECT_EQ(lookup("SELECT COUNT(*) FROM MOCUNA_LOG").AsInteger(), 0) << "nothing was run";
        EXPECT_TRUE(m_window->isVisible() && m_window->isEnabled());
        QTest::keyClick(m_window->dbg_xstykfp1, Qt::Key_Down);
        EXPECT_EQ(m_window->dbg_xstykfp1->currentIndex().row(), 1);
        paintWindow();
    }
}

TEST_P(BadStoredValuesTest, PriceEditOverATextQuantityReportsOneErrorAndCancelBringsTheLineBack) {
    if (GetParam() != TestDriver::SQLite)
        GTEST_SKIP() << "only SQLite keeps text in a number column";
    const std::string browsing =
        editPriceOf1001("UPDATE XSTGJFP2 SET SL0000 = 'many' WHERE DHAO00 = 1001 AND SPDM00 = 'A001'");
    EXPECT_EQ(boxes(), "'many' is not a valid floating point value.");
    click(m_window->sb_cancel);
    EXPECT_EQ(documentButtons(), browsing);
    EXPECT_EQ(cellText(m_window->dbg_xstgjfp2, 0, 3), "many");
    paintWindow();
}

// An audit date stored as an empty text is no audit date to the save either, as it is none to the
// edit command and to the audit function: the document's edited line is saved.
TEST_P(BadStoredValuesTest, DocumentWithAnEmptyAuditDateIsSaved) {
    if (GetParam() != TestDriver::SQLite)
        GTEST_SKIP() << "only SQLite keeps an empty text in a date column";
    editPriceOf1001("UPDATE XSTGJFP1 SET YWRQ00 = '' WHERE GSDW00 = '01' AND DHAO00 = 1001");
    click(m_window->sb_save);
    EXPECT_EQ(boxes(), "保存成功！");
    EXPECT_EQ(
        lookup("SELECT DJIA00 FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A001'").AsFloat(),
        13.25);
}

// Numbers that are not finite, typed into the price cell or computed from it, are refused with the
// conversion error and never stored.
TEST_P(BadStoredValuesTest, NonFinitePricesAndAmountsAreRefused) {
    struct Typed {
        const char* text;
        const char* error;
    };
    const Typed cases[] = {{"nan", "'nan' is not a valid floating point value."},
                           {"inf", "'inf' is not a valid floating point value."},
                           {"-inf", "'-inf' is not a valid floating point value."},
                           // 308 nines: the price is a finite double, its amount (times 40) is not.
                           {nullptr, "'INF' is not a valid floating point value."}};
    showWindow("01");
    selectDocument(1001);
    for (const Typed& typed : cases) {
        const QString text = typed.text ? QString(typed.text) : QString(308, '9');
        SCOPED_TRACE(text.left(12).toStdString());
        m_boxes = std::make_unique<MessageBoxAnswerer>();
        click(m_window->sb_edit);
        enterPrice(text);
        EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(typed.error)});
        click(m_window->sb_cancel);
    }
    EXPECT_EQ(
        lookup("SELECT JE0000 FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A001'").AsFloat(),
        500);
}

// PostgreSQL keeps NaN: a line read with it is saved, its stored NaN the same when read again.
TEST_P(BadStoredValuesTest, ALineReadWithNaNCanBeSaved) {
    if (GetParam() != TestDriver::PostgreSQL)
        GTEST_SKIP() << "only PostgreSQL keeps a NaN";
    editPriceOf1001(
        "UPDATE XSTGJFP2 SET JE0000 = 'NaN', SE0000 = 'NaN' WHERE GSDW00 = '01' AND DHAO00 = 1001");
    click(m_window->sb_save);
    EXPECT_EQ(boxTexts(), QStringList{"保存成功！"});
    EXPECT_EQ(
        lookup("SELECT JE0000 FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A001'").AsFloat(),
        530);
}

// SQLite would keep a NaN as NULL: a NaN sent to it is refused and nothing changes.
TEST_P(BadStoredValuesTest, ANaNParameterIsRefusedBySqliteAndKeptByPostgres) {
    TParams params;
    params.CreateParam(ftFloat, "PRICE", ptInput).SetAsFloat(std::numeric_limits<double>::quiet_NaN());
    const std::string update = "UPDATE XSTGJFP2 SET DJIA00 = :PRICE WHERE GSDW00='01' AND DHAO00=1001";
    const char* const stored =
        "SELECT COUNT(*) FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001 AND DJIA00 IS NULL";
    if (GetParam() == TestDriver::SQLite) {
        EXPECT_THROW(Db().Database().ExecSQL(update, params), EConvertError);
        EXPECT_EQ(lookup(stored).AsInteger(), 0);
    } else {
        EXPECT_EQ(Db().Database().ExecSQL(update, params), 2);
        EXPECT_TRUE(std::isnan(lookup("SELECT MAX(DJIA00) FROM XSTGJFP2 WHERE DHAO00=1001").AsFloat()));
    }
}

MOCUNA_DATABASE_TEST_SUITE(BadStoredValuesTest);

} // namespace
