// Line editing in the main window: the edit, save and cancel commands with their refusals, window
// modes and button states; the grid's own line keys in both modes; a save that fails half-way.
#include "tests/support/LocalizedNumber.h"
#include "tests/support/MainWindowFixture.h"

#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/grid/TdxDBGrid.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {
// Text of the information box that the edit command shows instead of entering edit mode. It is
// compared exactly, so any change to the window's wording must be made here too.
const char* const kEditRefused = "该记录已审核或为空，不能被编辑！";
// Text of the box shown after a successful save. Several tests expect it to be the only box seen,
// so any extra box on the save path makes them fail.
const char* const kSaved = "保存成功！";
} // namespace

// Adds database helpers to the main-window fixture. Checks read rows back through lookup, so they
// see what reached the table rather than what the line query holds in its cache.
class LineEditingTest : public MainWindowTest {
protected:
    // Edit mode is read from the line grid's view options: the inverted-selection flag counts as
    // the mark of edit mode. It must be set when edit mode starts and cleared when it ends.
    bool inEditMode() const { return m_window->dbg_xstgjfp2->OptionsView().Contains(edgoInvertSelect); }
    // Picks one stored line by company, document number and item. The number is cast to long long
    // so that 1001.0 is written as 1001, e.g. stored("DJIA00", "01", 1001, "A001") gives ...WHERE
    // GSDW00='01' AND DHAO00=1001 AND SPDM00='A001'.
    double stored(const char* field, const char* company, double number, const char* item) {
        return lookup(std::string("SELECT ") + field + " FROM XSTGJFP2 WHERE GSDW00='" + company +
                      "' AND DHAO00=" + std::to_string(static_cast<long long>(number)) + " AND SPDM00='" +
                      item + "'")
            .AsFloat();
    }
    // Counts the lines of every document, so tests compare it with a count taken earlier or with
    // the fixed total of 7.
    long long storedLines() { return lookup("SELECT COUNT(*) FROM XSTGJFP2").AsInteger(); }
};

TEST_P(LineEditingTest, EditIsRefusedForAnEmptyListAndAnAuditedDocument) {
    struct Case {
        const char* company;
        double document;
    };
    // Company 09 has no documents, so nothing is selected and the list is empty. Document 1003 of
    // company 01 is the audited case. Both must show the same refusal and stay in browse mode.
    for (const Case& c : {Case{"09", 0}, Case{"01", 1003}}) {
        showWindow(c.company);
        // A zero document keeps whatever document the window opened on.
        if (c.document != 0)
            selectDocument(c.document);
        click(m_window->sb_edit);
        EXPECT_EQ(boxTexts().value(0), kEditRefused) << c.company;
        EXPECT_EQ(m_boxes->seen().value(0).caption, "系统提示");
        EXPECT_EQ(m_boxes->seen().value(0).icon, QMessageBox::Information);
        EXPECT_FALSE(inEditMode());
        // 10011 is the browse-mode button pattern. It is also expected after a cancel and after a
        // successful save.
        EXPECT_EQ(documentButtons(), "10011");
        closeWindow();
    }
}

// Edit drops row selection, focuses column 2 (the price cell) and puts the line query in dsEdit.
// It disables the document grid, so the current document cannot change under the lines being
// edited.
TEST_P(LineEditingTest, EditEntersEditModeOnThePriceCellAndLocksTheDocumentList) {
    showWindow("01");
    click(m_window->sb_edit);
    EXPECT_TRUE(inEditMode());
    EXPECT_FALSE(m_window->dbg_xstgjfp2->OptionsView().Contains(edgoRowSelect));
    // 01100 is the edit-mode pattern, the exact inverse of browse mode's 10011.
    EXPECT_EQ(documentButtons(), "01100");
    EXPECT_EQ(m_window->dbg_xstgjfp2->FocusedColumn(), 2);
    EXPECT_EQ(dm->qry_xstgjfp2->State(), dsEdit);
    EXPECT_FALSE(m_window->dbg_xstykfp1->isEnabled());
}

// Document 4002 of company 04 has no lines, so edit inserts a blank one (dsInsert, one row).
// Cancel must drop that line and give back browse mode with the document list enabled.
TEST_P(LineEditingTest, DocumentWithoutLinesGetsABlankLineThatCancelRemoves) {
    showWindow("04");
    selectDocument(4002);
    click(m_window->sb_edit);
    EXPECT_EQ(dm->qry_xstgjfp2->State(), dsInsert);
    EXPECT_EQ(m_window->dbg_xstgjfp2->model()->rowCount(), 1);
    click(m_window->sb_cancel);
    EXPECT_EQ(m_window->dbg_xstgjfp2->model()->rowCount(), 0);
    EXPECT_EQ(documentButtons(), "10011");
    EXPECT_TRUE(m_window->dbg_xstykfp1->isEnabled());
}

// The blank line that edit inserted is not written. The stored count is unchanged, and the grid is
// empty again after the save.
TEST_P(LineEditingTest, SaveOfADocumentWithoutLinesWritesNothing) {
    showWindow("04");
    selectDocument(4002);
    const long long before = storedLines();
    click(m_window->sb_edit);
    click(m_window->sb_save);
    EXPECT_EQ(boxTexts(), QStringList{kSaved});
    EXPECT_EQ(storedLines(), before);
    EXPECT_EQ(m_window->dbg_xstgjfp2->model()->rowCount(), 0);
}

TEST_P(LineEditingTest, SaveRightAfterEditShowsSuccessWhileStillInEditMode) {
    showWindow("01");
    bool editModeDuringPrompt = false;
    // The 1 ms timer keeps firing inside the save box's own event loop. Whenever a modal widget is
    // up, it records whether edit mode is still set, which proves the mode ends only after the
    // prompt closes.
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget())
            editModeDuringPrompt = editModeDuringPrompt || inEditMode();
    });
    probe.start(1);
    click(m_window->sb_edit);
    click(m_window->sb_save);
    EXPECT_EQ(boxTexts(), QStringList{kSaved});
    EXPECT_TRUE(editModeDuringPrompt);
    EXPECT_FALSE(inEditMode());
    EXPECT_EQ(documentButtons(), "10011");
}

TEST_P(LineEditingTest, SaveTakesTheTextStillInTheCellEditor) {
    showWindow("01");
    selectDocument(1001);
    click(m_window->sb_edit);
    // F2 may or may not open the editor, so ShowEditor covers the case where it does not. The
    // typed 13.25 stays uncommitted in the editor, and the save must still take it, as the stored
    // value shows.
    pressOnLines(Qt::Key_F2);
    if (!m_window->dbg_xstgjfp2->InplaceEditor())
        m_window->dbg_xstgjfp2->ShowEditor();
    typeIntoEditor(Localized(QStringLiteral("13.25")));
    click(m_window->sb_save);
    EXPECT_EQ(boxTexts(), QStringList{kSaved});
    EXPECT_EQ(stored("DJIA00", "01", 1001, "A001"), 13.25);
}

TEST_P(LineEditingTest, CancelBringsBackEveryLineAsItWas) {
    showWindow("01");
    selectDocument(1001);
    click(m_window->sb_edit);
    // The price is changed, a line is deleted after an OK answer, and a new line is started.
    // Cancel must restore both lines with prices 12.5 and 45 and leave all 7 stored lines.
    dm->qry_xstgjfp2->FieldByName("DJIA00")->SetAsFloat(77);
    // willPress answers the next box, here the Ctrl+Delete confirmation, whose text is checked
    // further on.
    m_boxes->willPress(QMessageBox::Ok);
    pressOnLines(Qt::Key_Delete, Qt::ControlModifier);
    pressOnLines(Qt::Key_Insert);
    EXPECT_EQ(dm->qry_xstgjfp2->State(), dsInsert);
    click(m_window->sb_cancel);
    EXPECT_EQ(columnTexts(m_window->dbg_xstgjfp2, 0), (QStringList{"A001", "A002"}));
    EXPECT_EQ(columnTexts(m_window->dbg_xstgjfp2, 2),
              (QStringList{Localized(QStringLiteral("12.500000")), Localized(QStringLiteral("45.000000"))}));
    EXPECT_EQ(boxTexts(), QStringList{"Delete record?"});
    EXPECT_EQ(storedLines(), 7);
}

TEST_P(LineEditingTest, DeletionInBrowseModeWaitsForASave) {
    showWindow("01");
    selectDocument(1001);
    // Cancel keeps both rows. OK removes one from the grid only; the table still holds 7 lines
    // until an edit and save writes the deletion, leaving 6.
    m_boxes->willPress(QMessageBox::Cancel);
    pressOnLines(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(m_window->dbg_xstgjfp2->model()->rowCount(), 2) << "answered Cancel";
    m_boxes->willPress(QMessageBox::Ok);
    pressOnLines(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(m_window->dbg_xstgjfp2->model()->rowCount(), 1);
    EXPECT_EQ(m_boxes->seen().value(1).caption, "Confirm");
    EXPECT_EQ(storedLines(), 7) << "the deletion is only cached";
    click(m_window->sb_edit);
    click(m_window->sb_save);
    EXPECT_EQ(storedLines(), 6);
}

TEST_P(LineEditingTest, ReadOnlyDeletionNeverReachesTheDatabase) {
    // With access R, a confirmed deletion shows in the grid and in the SL0000 footer. Moving to
    // 1002 and back reads both lines again, and the table keeps all 7.
    showWindow("01", "R");
    selectDocument(1001);
    m_boxes->willPress(QMessageBox::Ok);
    pressOnLines(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(m_window->dbg_xstgjfp2->model()->rowCount(), 1);
    EXPECT_EQ(m_window->dbg_xstgjfp2->SummaryFooterText(m_window->dbg_xstgjfp2SL0000), Localized(" 20.00"));
    selectDocument(1002);
    selectDocument(1001);
    EXPECT_EQ(m_window->dbg_xstgjfp2->model()->rowCount(), 2);
    EXPECT_EQ(storedLines(), 7);
}

TEST_P(LineEditingTest, InsertInBrowseModeAddsNothing) {
    showWindow("01");
    // Insert outside edit mode leaves the single line of the first document and keeps the query in
    // browse state.
    pressOnLines(Qt::Key_Insert);
    EXPECT_EQ(m_window->dbg_xstgjfp2->model()->rowCount(), 1);
    EXPECT_EQ(dm->qry_xstgjfp2->State(), dsBrowse);
}

TEST_P(LineEditingTest, FailingSaveShowsOneErrorStaysInEditModeAndChangesNothing) {
    showWindow("01");
    selectDocument(1001);
    click(m_window->sb_edit);
    // A001 is edited and A002 deleted in the cache. A second connection then deletes A001's stored
    // row, so the save's write of A001 fails. One critical box must appear, edit mode must stay,
    // and A002's stored row must survive.
    dm->qry_xstgjfp2->FieldByName("DJIA00")->SetAsFloat(13); // A001
    dm->qry_xstgjfp2->Next();
    m_boxes->willPress(QMessageBox::Ok);
    dm->qry_xstgjfp2->Delete(); // A002, without the grid's question
    // Another auditor removes A001 meanwhile.
    Db().OpenSecondConnection()->ExecSQL(
        "DELETE FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A001'");
    click(m_window->sb_save);
    EXPECT_EQ(boxTexts(), QStringList{"Couldn't perform the edit because another user changed the record."});
    EXPECT_EQ(m_boxes->seen().value(0).icon, QMessageBox::Critical);
    EXPECT_TRUE(inEditMode());
    EXPECT_EQ(documentButtons(), "01100");
    EXPECT_EQ(lookup("SELECT COUNT(*) FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001").AsInteger(), 1)
        << "A002 is still there: nothing of the failed save remains";
    // Cancel after the failed save brings back both lines from the cache.
    click(m_window->sb_cancel);
    EXPECT_EQ(columnTexts(m_window->dbg_xstgjfp2, 0), (QStringList{"A001", "A002"}));
}

TEST_P(LineEditingTest, FailingEditLeavesButtonsAndGridsAsBefore) {
    // With the line table dropped, opening the window reports one error and leaves the line query
    // closed. The first box is waited for rather than checked at once. Edit must then add exactly
    // one critical box and change nothing else.
    Db().Database().ExecSQL("DROP TABLE XSTGJFP2");
    showWindow("01");
    EXPECT_EVENTUALLY_EQ(m_boxes->seen().size(), 1);
    ASSERT_FALSE(dm->qry_xstgjfp2->Active());
    click(m_window->sb_edit);
    ASSERT_EQ(m_boxes->seen().size(), 2);
    EXPECT_EQ(m_boxes->seen()[1].icon, QMessageBox::Critical);
    EXPECT_EQ(documentButtons(), "10011");
    EXPECT_FALSE(inEditMode());
    EXPECT_TRUE(m_window->dbg_xstgjfp2->OptionsView().Contains(edgoRowSelect));
    EXPECT_TRUE(m_window->dbg_xstykfp1->isEnabled());
}

TEST_P(LineEditingTest, RecomputedAmountAndTaxAreSaved) {
    showWindow("01");
    // Price 12.5 times quantity 40 gives amount 500, and 500 / 100 * 17 gives tax 85. The save
    // must write all three values, not just the typed price.
    selectDocument(1002); // A001: quantity 40
    click(m_window->sb_edit);
    m_window->dbg_xstgjfp2->setFocus();
    m_window->dbg_xstgjfp2->ShowEditor();
    typeIntoEditor(Localized(QStringLiteral("12.5")));
    pressOnLines(Qt::Key_Return);
    click(m_window->sb_save);
    EXPECT_EQ(boxTexts(), QStringList{kSaved});
    EXPECT_EQ(stored("DJIA00", "01", 1002, "A001"), 12.5);
    EXPECT_EQ(stored("JE0000", "01", 1002, "A001"), 500);
    EXPECT_EQ(stored("SE0000", "01", 1002, "A001"), 85);
}

TEST_P(LineEditingTest, LineAddedWithInsertIsNotWrittenAndGoneAfterTheSave) {
    struct Case {
        const char* way;
        // A line added by Insert shows as a third row but is never written. Whether it stays
        // current (1 Enter) or is walked past (3 Enters), the save leaves the count unchanged and
        // the grid back to A001 and A002 at their old prices.
        int enters; // after the typed price: 1 leaves the line current, 3 walk on to the next line
    };
    for (const Case& c : {Case{"priced", 1}, Case{"priced and walked on", 3}}) {
        showWindow("01");
        selectDocument(1001);
        const long long before = storedLines();
        click(m_window->sb_edit);
        m_window->dbg_xstgjfp2->setFocus();
        pressOnLines(Qt::Key_Insert);
        m_window->dbg_xstgjfp2->ShowEditor();
        typeIntoEditor("9");
        for (int i = 0; i < c.enters; ++i)
            pressOnLines(Qt::Key_Return);
        ASSERT_EQ(m_window->dbg_xstgjfp2->model()->rowCount(), 3) << c.way;
        click(m_window->sb_save);
        EXPECT_EQ(boxTexts(), QStringList{kSaved}) << c.way;
        EXPECT_EQ(storedLines(), before) << c.way;
        EXPECT_EQ(columnTexts(m_window->dbg_xstgjfp2, 0), (QStringList{"A001", "A002"})) << c.way;
        EXPECT_EQ(columnTexts(m_window->dbg_xstgjfp2, 2),
                  (QStringList{Localized(QString("12.500000")), Localized(QString("45.000000"))}))
            << c.way;
        closeWindow();
    }
}

MOCUNA_DATABASE_TEST_SUITE(LineEditingTest);
