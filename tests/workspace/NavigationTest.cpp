// The line grid's Enter walk and the recalculation of amount and tax when the price editor closes,
// driven by real key events in the main window.
#include "tests/support/LocalizedNumber.h"
#include "tests/support/MainWindowFixture.h"

#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/grid/TdxDBGrid.h"

#include <QLineEdit>
#include <QTest>

// Helpers read the line grid's focused column and the line query's current record and values. Each
// test checks where Enter left the cursor and what was recomputed.
class NavigationTest : public MainWindowTest {
protected:
    // The window in edit mode on a document, its price cell focused.
    void editDocument(const std::string& company, double number) {
        showWindow(company);
        selectDocument(number);
        click(m_window->sb_edit);
        m_window->dbg_xstgjfp2->setFocus();
    }
    void openEditor() {
        m_window->dbg_xstgjfp2->ShowEditor();
        // Asserted because the typing and key presses that follow go to this editor.
        ASSERT_NE(m_window->dbg_xstgjfp2->InplaceEditor(), nullptr);
    }
    double value(const char* field) { return dm->qry_xstgjfp2->FieldByName(field)->AsFloat(); }
    int focused() { return m_window->dbg_xstgjfp2->FocusedColumn(); }
    int line() { return dm->qry_xstgjfp2->RecordIndex(); }
    bool editorOpen() { return m_window->dbg_xstgjfp2->InplaceEditor() != nullptr; }
};

TEST_P(NavigationTest, NewPriceThenEnterRecomputesAmountAndTaxWhateverTheModifiers) {
    // Price 12.5 times quantity 40 gives 500, and 500 / 100 * 17 gives tax 85, whatever modifier
    // is held. Focus skips quantity (3) for amount (4), the editor closes, and the line stays in
    // dsEdit, unposted.
    for (Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier}) {
        editDocument("01", 1002); // A001: quantity 40
        openEditor();
        typeIntoEditor(Localized(QStringLiteral("12.5")));
        pressOnLines(Qt::Key_Return, modifiers);
        EXPECT_EQ(value("DJIA00"), 12.5);
        EXPECT_EQ(value("JE0000"), 500);
        EXPECT_EQ(value("SE0000"), 85);
        EXPECT_EQ(focused(), 4);
        EXPECT_FALSE(editorOpen());
        EXPECT_EQ(dm->qry_xstgjfp2->State(), dsEdit) << "the recalculation does not post the line";
    }
}

TEST_P(NavigationTest, EnterInBrowseModeChangesNothing) {
    showWindow("01");
    selectDocument(1001);
    m_window->dbg_xstgjfp2->setFocus();
    // Outside edit mode, Enter moves neither column nor line and opens no editor.
    pressOnLines(Qt::Key_Return);
    EXPECT_EQ(focused(), 0);
    EXPECT_EQ(line(), 0);
    EXPECT_EQ(dm->qry_xstgjfp2->State(), dsBrowse);
    EXPECT_FALSE(editorOpen());
}

TEST_P(NavigationTest, WalkSkipsTheQuantityAndWrapsFromTheLastLineToTheFirst) {
    // The walk runs through columns 2, 4 and 5, then the next line's column 2. A line only passed
    // through is not posted, but an edited last line is posted when Enter wraps to the first
    // line's price.
    editDocument("01", 1001);     // A001, A002
    pressOnLines(Qt::Key_Return); // 2 -> 4, an editor opens on the new cell
    EXPECT_EQ(focused(), 4);
    EXPECT_TRUE(editorOpen());
    pressOnLines(Qt::Key_Return); // closes the editor: 4 -> 5
    EXPECT_EQ(focused(), 5);
    pressOnLines(Qt::Key_Return); // next line's price
    EXPECT_EQ(line(), 1);
    EXPECT_EQ(focused(), 2);
    EXPECT_FALSE(dm->qry_xstgjfp2->UpdatesPending()) << "a line only walked through is not posted";
    m_window->dbg_xstgjfp2->SetFocusedColumn(5);
    openEditor();
    typeIntoEditor("1");
    pressOnLines(Qt::Key_Return); // the tax cell of the last line: posted, then the first line
    EXPECT_EQ(line(), 0);
    EXPECT_EQ(focused(), 2);
    EXPECT_TRUE(dm->qry_xstgjfp2->UpdatesPending());
}

// On a one-line document, Enter from the tax cell wraps back to the same line's price.
TEST_P(NavigationTest, SingleLineWrapsToItself) {
    editDocument("01", 1002);
    m_window->dbg_xstgjfp2->SetFocusedColumn(5);
    pressOnLines(Qt::Key_Return);
    EXPECT_EQ(line(), 0);
    EXPECT_EQ(focused(), 2);
}

TEST_P(NavigationTest, EnterFromTheQuantityGoesToTheAmount) {
    editDocument("01", 1001);
    // Enter from quantity (3) lands on amount (4), the same cell as from price.
    m_window->dbg_xstgjfp2->SetFocusedColumn(3);
    pressOnLines(Qt::Key_Return);
    EXPECT_EQ(focused(), 4);
}

TEST_P(NavigationTest, ClosingAnUnchangedPriceEditorStillRecomputes) {
    // The stored amount 1 and tax 2 are replaced by 10 * 40 = 400 and 400 / 100 * 17 = 68, even
    // though Escape closes the editor with nothing changed.
    Db().Database().ExecSQL("UPDATE XSTGJFP2 SET JE0000=1, SE0000=2 WHERE DHAO00=1002 AND SPDM00='A001'");
    editDocument("01", 1002); // price 10, quantity 40
    openEditor();
    pressOnLines(Qt::Key_Escape);
    EXPECT_EQ(value("JE0000"), 400);
    EXPECT_EQ(value("SE0000"), 68);
}

TEST_P(NavigationTest, AmountTypedByHandStaysUntilThePriceEditorClosesAgain) {
    editDocument("01", 1002);
    // A hand-typed amount of 333 lasts until the price editor closes again, which recomputes 10 *
    // 40 = 400 over it.
    m_window->dbg_xstgjfp2->SetFocusedColumn(4);
    openEditor();
    typeIntoEditor("333");
    pressOnLines(Qt::Key_Return);
    EXPECT_EQ(value("JE0000"), 333);
    m_window->dbg_xstgjfp2->SetFocusedColumn(2);
    openEditor();
    pressOnLines(Qt::Key_Return);
    EXPECT_EQ(value("JE0000"), 400);
}

TEST_P(NavigationTest, EmptyQuantityGivesZeroAmountAndTax) {
    // A NULL quantity counts as zero, so the typed price 7 gives amount and tax 0.
    Db().Database().ExecSQL("UPDATE XSTGJFP2 SET SL0000=NULL WHERE DHAO00=1002 AND SPDM00='A001'");
    editDocument("01", 1002);
    openEditor();
    typeIntoEditor("7");
    pressOnLines(Qt::Key_Return);
    EXPECT_EQ(value("JE0000"), 0);
    EXPECT_EQ(value("SE0000"), 0);
}

TEST_P(NavigationTest, TaxIsFormedAtExtendedPrecision) {
    // With quantity 1 the amount equals the price of 0.13. The expected tax is a different double
    // from the plain double result, so the computation must not be done in double alone.
    Db().Database().ExecSQL("UPDATE XSTGJFP2 SET SL0000=1 WHERE DHAO00=1002 AND SPDM00='A001'");
    editDocument("01", 1002);
    openEditor();
    typeIntoEditor(Localized(QStringLiteral("0.13")));
    pressOnLines(Qt::Key_Return);
    EXPECT_EQ(value("JE0000"), 0.13);
    // 0.13 / 100 * 17 in double arithmetic gives 0.022099999999999998.
    EXPECT_EQ(value("SE0000"), 0.022100000000000002);
}

MOCUNA_DATABASE_TEST_SUITE(NavigationTest);
