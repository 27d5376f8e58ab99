// The grid's keys and cell editors: Ctrl+Delete after the question box, Insert only while editing
// cells, no append below the last line, Escape and leaving the grid, the key handler called before
// the grid's own handling (also for keys an open editor passes on), OnEdited on every close of an
// editor but not when the lines reload or the option sets change, an open editor and a new line that
// a message box leaves as they were, and the editor aligned as its cell.
#include "tests/grid/GridFixture.h"

#include "platform/db/TField.h"
#include "platform/forms/TApplication.h"
#include "tests/support/Eventually.h"
#include "tests/support/MessageBoxAnswerer.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {
// The fixture records the grid's focused column through OnEdited each time a cell editor closes,
// so tests can check how many closes happened and on which column.
class GridKeysTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        if (HasFatalFailure())
            return;
        // This assignment is replaced by tests that set their own OnEdited, and m_editedColumns
        // then stays empty for them.
        m_grid->OnEdited = [this](TComponent*, TdxTreeListNode*) {
            m_editedColumns.push_back(m_grid->FocusedColumn());
        };
    }
    // Edit mode with the cell editor open on the price of the current line, holding text.
    void typePrice(const QString& text) {
        // Edit mode and column 2 (the price, DJIA00) are set before activate gives the grid focus,
        // so the typed text opens the editor on the price cell.
        setEditMode(true);
        m_grid->SetFocusedColumn(2);
        activate();
        type(text);
        // An ASSERT inside a void helper returns only from the helper, so the calling test carries
        // on after a fatal failure here.
        ASSERT_NE(m_grid->InplaceEditor(), nullptr);
    }
    // Reads the field of the current record, so the result follows whatever line the dataset is
    // on.
    double value(const char* field) { return m_lines->FieldByName(field)->AsFloat(); }

    std::vector<int> m_editedColumns;
};

// Each amount is quantity times price (40×10=400, 10×20=200, 5×30=150) and each tax is 17% of the
// amount (400→68, 200→34, 150→25.5), the rule the Enter-walk test's handler applies.
const std::vector<LineRow> threeLines = {{"A001", "红塔山", 10, 40, 400, 68},
                                         {"A002", "中华", 20, 10, 200, 34},
                                         {"A003", "玉溪", 30, 5, 150, 25.5}};
} // namespace

// Each case reopens the three lines so an earlier delete does not carry over; Ok removes one line
// (3→2) and Cancel keeps all three, in browse and cell-edit mode alike.
TEST_F(GridKeysTest, CtrlDeleteAsksThenDeletesInBothModes) {
    struct Case {
        bool editMode;
        QMessageBox::StandardButton answer;
        int linesLeft;
    };
    for (const Case& c : {Case{false, QMessageBox::Ok, 2}, Case{false, QMessageBox::Cancel, 3},
                          Case{true, QMessageBox::Ok, 2}, Case{true, QMessageBox::Cancel, 3}}) {
        m_lines->Close();
        openLines(threeLines);
        setEditMode(c.editMode);
        activate();
        // The answerer is made anew for each case, so seen() holds only that case's box.
        MessageBoxAnswerer boxes;
        boxes.willPress(c.answer);
        press(Qt::Key_Delete, Qt::ControlModifier);
        ASSERT_EQ(boxes.seen().size(), 1);
        EXPECT_EQ(boxes.seen()[0].caption, "Confirm");
        EXPECT_EQ(boxes.seen()[0].text, "Delete record?");
        EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Question);
        EXPECT_EQ(m_grid->model()->rowCount(), c.linesLeft);
        EXPECT_EQ(m_lines->FetchedCount(), c.linesLeft);
        // The price column's footer value matches the line count (2 or 3) rather than the price
        // sum (60 for all three lines), so this footer counts lines.
        EXPECT_EQ(m_grid->SummaryFooterValue(m_price), c.linesLeft);
    }
}

// An empty dataset skips the question box altogether instead of asking and then having nothing to
// delete.
TEST_F(GridKeysTest, CtrlDeleteOnEmptyGridAsksNothing) {
    openLines({});
    MessageBoxAnswerer boxes;
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(boxes.seen().isEmpty());
}

TEST_F(GridKeysTest, InsertAddsLineOnlyWhileEditingCells) {
    openLines(threeLines);
    // In browse mode Insert is ignored: the dataset stays in dsBrowse and no row is added.
    press(Qt::Key_Insert);
    EXPECT_EQ(m_lines->State(), dsBrowse);
    EXPECT_EQ(m_grid->model()->rowCount(), 3);

    setEditMode(true);
    m_lines->Next();
    press(Qt::Key_Insert);
    EXPECT_EQ(m_lines->State(), dsInsert);
    EXPECT_EQ(m_grid->model()->rowCount(), 4);
    EXPECT_EQ(m_grid->currentIndex().row(), 1);
    EXPECT_EQ(cellText(1, 0), "");
    EXPECT_EQ(cellText(2, 0), "A002");

    // Moving on from the new line with nothing typed drops it and lands on the line below it.
    press(Qt::Key_Down);
    // The untouched new line is cancelled rather than posted, so the count is back at 3 and the
    // current record is A002, the line that was below it.
    EXPECT_EQ(m_lines->State(), dsBrowse);
    EXPECT_EQ(m_grid->model()->rowCount(), 3);
    EXPECT_EQ(m_lines->FieldByName("SPDM00")->AsString(), "A002");
    EXPECT_EQ(m_grid->currentIndex().row(), m_lines->RecordIndex());
}

TEST_F(GridKeysTest, UntouchedNewLineGoesWhenFocusLeaves) {
    openLines(threeLines);
    setEditMode(true);
    press(Qt::Key_Insert);
    ASSERT_EQ(m_lines->State(), dsInsert);
    // Tab moves the focus out of the grid, and losing the focus drops the untouched inserted line.
    press(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), m_grid);
    EXPECT_EQ(m_lines->State(), dsBrowse);
    EXPECT_EQ(m_grid->model()->rowCount(), 3);
}

TEST_F(GridKeysTest, ClickOnAnotherControlClosesTheEditorAsTheFocusLeaves) {
    struct Case {
        const char* line;
        bool newLine; // a new line with its price editor open and nothing typed, else a price typed
        TDataSetState state;
        double price; // of the current line after the click
    };
    for (const Case& c :
         {Case{"typed price", false, dsEdit, 7}, Case{"untouched new line", true, dsBrowse, 10}}) {
        m_lines->Close();
        openLines(threeLines);
        m_editedColumns.clear();
        // The new-line case opens the editor with ShowEditor instead of typing, so the line stays
        // untouched and is dropped when the focus leaves. The typed case ends in dsEdit with the
        // price 7 written but not posted.
        if (c.newLine) {
            setEditMode(true);
            activate();
            press(Qt::Key_Insert);
            m_grid->SetFocusedColumn(2);
            m_grid->ShowEditor();
        } else {
            typePrice("7");
        }
        ASSERT_NE(m_grid->InplaceEditor(), nullptr) << c.line;
        // The click needs a focusable control named "other" in the window to move the focus to.
        QWidget* other = m_window.findChild<QWidget*>("other");
        QTest::mouseClick(other, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), other) << c.line;
        EXPECT_EQ(m_grid->InplaceEditor(), nullptr) << c.line;
        // Both cases report one editor close on the price column (2), even when the new line is
        // then dropped.
        EXPECT_EQ(m_editedColumns, std::vector<int>{2}) << c.line;
        EXPECT_EQ(m_lines->State(), c.state) << c.line;
        EXPECT_EQ(m_grid->model()->rowCount(), 3) << c.line;
        EXPECT_EQ(value("DJIA00"), c.price) << c.line;
    }
}

TEST_F(GridKeysTest, DownOnLastLineAppendsNothingAndPostsTheEdit) {
    openLines(threeLines);
    m_lines->Last();
    typePrice("7");
    // On the last line Down appends nothing; it still posts the typed price, which leaves a
    // pending cached update.
    press(Qt::Key_Down);
    EXPECT_EQ(m_grid->model()->rowCount(), 3);
    EXPECT_EQ(m_lines->State(), dsBrowse);
    EXPECT_EQ(value("DJIA00"), 7);
    EXPECT_TRUE(m_lines->UpdatesPending());
}

TEST_F(GridKeysTest, EscapeDropsUnpostedChanges) {
    openLines(threeLines);
    typePrice("7");
    // Return closes the editor and writes 7 into the field, but the record stays unposted, so the
    // following Escape cancels it back to 10.
    press(Qt::Key_Return);
    ASSERT_EQ(m_grid->InplaceEditor(), nullptr);
    EXPECT_EQ(value("DJIA00"), 7);
    press(Qt::Key_Escape);
    EXPECT_EQ(m_lines->State(), dsBrowse);
    EXPECT_EQ(value("DJIA00"), 10);
    // The cell shows the price with six decimals in the locale's number format, hence the
    // Localized comparison.
    EXPECT_EQ(cellText(0, 2).toStdString(), Localized("10.000000"));
}

TEST_F(GridKeysTest, EscapeInWholeLineSelectionDoesNothing) {
    openLines(threeLines);
    // The record is put into edit directly, without a cell editor; outside cell editing Escape
    // leaves it in dsEdit with the changed value.
    m_lines->Edit();
    m_lines->FieldByName("DJIA00")->SetAsFloat(7);
    press(Qt::Key_Escape);
    EXPECT_EQ(m_lines->State(), dsEdit);
    EXPECT_EQ(value("DJIA00"), 7);
}

TEST_F(GridKeysTest, CellMovesGoOnToOtherLines) {
    struct Case {
        const char* way;
        int fromLine, fromColumn;
        int key;
        Qt::KeyboardModifiers modifiers;
        int toLine, toColumn;
    };
    // Columns run 0 to 5. A move past column 5 wraps to column 0 of the next line, and Left from
    // column 0 wraps to column 5 of the line above. Right inside a line moves one column.
    const Case cases[] = {
        {"Ctrl+Tab", 0, 4, Qt::Key_Tab, Qt::ControlModifier, 0, 5},
        {"Ctrl+Tab at the end", 0, 5, Qt::Key_Tab, Qt::ControlModifier, 1, 0},
        {"Right at the end", 0, 5, Qt::Key_Right, Qt::NoModifier, 1, 0},
        {"Left at the start", 1, 0, Qt::Key_Left, Qt::NoModifier, 0, 5},
        {"Right inside", 1, 2, Qt::Key_Right, Qt::NoModifier, 1, 3},
    };
    openLines(threeLines);
    setEditMode(true);
    for (const Case& c : cases) {
        // Each case sets its own starting line and column, so no case depends on where the
        // previous one ended.
        m_lines->MoveTo(c.fromLine);
        m_grid->SetFocusedColumn(c.fromColumn);
        press(c.key, c.modifiers);
        EXPECT_EQ(m_lines->RecordIndex(), c.toLine) << c.way;
        EXPECT_EQ(m_grid->FocusedColumn(), c.toColumn) << c.way;
    }
}

TEST_F(GridKeysTest, MovingToAnotherLinePostsTheLineLeft) {
    openLines(threeLines);
    typePrice("7");
    press(Qt::Key_Down);
    EXPECT_EQ(m_lines->RecordIndex(), 1);
    EXPECT_EQ(m_grid->FocusedColumn(), 2);
    EXPECT_EQ(m_lines->RecordValue(0, m_lines->FieldByName("DJIA00")->Index()).AsFloat(), 7);
    EXPECT_TRUE(m_lines->UpdatesPending());
}

TEST_F(GridKeysTest, EmptiedCurrencyEditorGivesZeroUnlessNullable) {
    openLines(threeLines);
    for (bool nullable : {false, true}) {
        m_price->SetNullable(nullable);
        // Cancel drops the previous pass's edit, so each pass starts again from the price 10.
        m_lines->Cancel();
        typePrice("7");
        // Backspace removes the single typed character, which leaves the editor empty.
        press(Qt::Key_Backspace);
        ASSERT_EQ(m_grid->InplaceEditor()->text(), "");
        press(Qt::Key_Return);
        // An emptied editor gives null when the column is nullable and 0 otherwise; both passes
        // expect AsFloat to read 0.
        EXPECT_EQ(m_lines->FieldByName("DJIA00")->IsNull(), nullable);
        EXPECT_EQ(value("DJIA00"), 0);
    }
}

TEST_F(GridKeysTest, CurrencyEditorShowsDecimalPlacesWithoutSeparators) {
    openLines({{"A001", "x", 1234.5, 1, 1, 1}});
    setEditMode(true);
    m_grid->SetFocusedColumn(2);
    m_grid->setFocus();
    // Return on a focused cell with no editor open opens the editor there.
    press(Qt::Key_Return);
    ASSERT_NE(m_grid->InplaceEditor(), nullptr);
    EXPECT_EQ(m_grid->InplaceEditor()->text().toStdString(), Localized("1234.500000"));
}

TEST_F(GridKeysTest, ReadOnlyFieldTakesNoInput) {
    openLines(threeLines);
    setEditMode(true);
    // Column 3 is SL0000, which openLines made read-only; typing and Return neither open an editor
    // nor put the record into edit.
    m_grid->SetFocusedColumn(3);
    m_grid->setFocus();
    type("9");
    press(Qt::Key_Return);
    EXPECT_EQ(m_grid->InplaceEditor(), nullptr);
    EXPECT_EQ(m_lines->State(), dsBrowse);
    EXPECT_EQ(value("SL0000"), 40);
}

TEST_F(GridKeysTest, WithoutAutoEditTypingChangesNothing) {
    openLines(threeLines);
    // With AutoEdit off the editor opens and shows the old price, but typing neither changes its
    // text nor puts the dataset into edit, so Return writes nothing.
    m_source->SetAutoEdit(false);
    typePrice("7");
    EXPECT_EQ(m_lines->State(), dsBrowse);
    EXPECT_EQ(m_grid->InplaceEditor()->text().toStdString(), Localized("10.000000"));
    press(Qt::Key_Return);
    EXPECT_EQ(value("DJIA00"), 10);
    EXPECT_FALSE(m_lines->UpdatesPending());
}

// Each key is pressed with the price editor open and holding 7. The handler must run exactly once
// and get the numeric code (13 for both Return and Enter, 27 Escape, 33/34 PageUp/PageDown, 38/40
// Up/Down, 45 Insert). It must also see the editor still open and the field still at 10, which
// places it before the editor's text is written. Afterwards the editor is closed.
TEST_F(GridKeysTest, KeyHandlerSeesKeysFromEditorFirst) {
    struct Seen {
        int key;
        bool editorOpen;
        double price;
    };
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_Return, 13},   {Qt::Key_Enter, 13}, {Qt::Key_Escape, 27}, {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34}, {Qt::Key_Up, 38},    {Qt::Key_Down, 40},   {Qt::Key_Insert, 45}};
    openLines(threeLines);
    std::vector<Seen> seen;
    m_grid->OnKeyDown = [&](TComponent* sender, int& key, Qt::KeyboardModifiers) {
        EXPECT_EQ(sender, m_grid);
        seen.push_back({key, m_grid->InplaceEditor() != nullptr, value("DJIA00")});
    };
    for (const auto& [key, code] : keys) {
        // CancelUpdates and First undo the changes and the position left by the previous key, such
        // as a posted move or an inserted line.
        m_lines->CancelUpdates();
        m_lines->First();
        typePrice("7");
        seen.clear();
        press(key);
        ASSERT_EQ(seen.size(), 1u) << code;
        EXPECT_EQ(seen[0].key, code);
        EXPECT_TRUE(seen[0].editorOpen) << code;
        EXPECT_EQ(seen[0].price, 10) << code;
        EXPECT_EQ(m_grid->InplaceEditor(), nullptr) << code;
    }
}

TEST_F(GridKeysTest, EditorTextGoesIntoThePostOfAMove) {
    // The window's walk from the last cell: the handler moves the query while the editor is open.
    openLines(threeLines);
    // On Enter the handler moves the dataset to the next line and to the price column while the
    // editor is still open on column 5 (SE0000).
    m_grid->OnKeyDown = [this](TComponent*, int& key, Qt::KeyboardModifiers) {
        if (key != 13)
            return;
        // Setting the key to 0 stops the grid's own Enter handling.
        key = 0;
        m_lines->Next();
        m_grid->SetFocusedColumn(2);
    };
    for (const char* text : {"", "9"}) {
        m_lines->CancelUpdates();
        m_lines->First();
        m_editedColumns.clear();
        setEditMode(true);
        m_grid->SetFocusedColumn(5);
        activate();
        m_grid->ShowEditor();
        ASSERT_NE(m_grid->InplaceEditor(), nullptr);
        if (*text) {
            press(Qt::Key_Backspace);
            type(text);
        }
        press(Qt::Key_Return);
        EXPECT_EQ(m_lines->RecordIndex(), 1) << text;
        EXPECT_EQ(m_grid->FocusedColumn(), 2) << text;
        EXPECT_EQ(m_grid->InplaceEditor(), nullptr) << text;
        EXPECT_EQ(m_editedColumns, *text ? std::vector<int>{5} : std::vector<int>{}) << text;
        EXPECT_EQ(m_lines->UpdatesPending(), *text != 0) << text;
        EXPECT_EQ(m_lines->RecordValue(0, m_lines->FieldByName("SE0000")->Index()).AsFloat(), *text ? 9 : 68);
        setEditMode(false);
    }
}

TEST_F(GridKeysTest, KeyHandlerConsumesKeys) {
    openLines(threeLines);
    setEditMode(true);
    m_grid->OnKeyDown = [](TComponent*, int& key, Qt::KeyboardModifiers) {
        // 45 is Insert and 40 is Down; zeroing both suppresses them, so no line is inserted and
        // the current line stays at 0.
        if (key == 45 || key == 40)
            key = 0;
    };
    press(Qt::Key_Insert);
    press(Qt::Key_Down);
    EXPECT_EQ(m_lines->State(), dsBrowse);
    EXPECT_EQ(m_lines->RecordIndex(), 0);
    EXPECT_EQ(m_grid->model()->rowCount(), 3);
}

// Every way of closing the price editor reports exactly one close on column 2. Escape keeps the
// old price 10 and every other way keeps 7.
TEST_F(GridKeysTest, EditedOnEveryEditorClose) {
    struct Case {
        const char* way;
        std::function<void(GridKeysTest&)> close;
        double price;
        bool editorAfter; // a click opens the clicked cell's editor at once (edgoImmediateEditor)
    };
    const Case cases[] = {
        {"Enter", [](GridKeysTest& t) { t.press(Qt::Key_Return); }, 7, false},
        {"Escape", [](GridKeysTest& t) { t.press(Qt::Key_Escape); }, 10, false},
        {"Down", [](GridKeysTest& t) { t.press(Qt::Key_Down); }, 7, false},
        {"PageUp", [](GridKeysTest& t) { t.press(Qt::Key_PageUp); }, 7, false},
        {"Tab", [](GridKeysTest& t) { t.press(Qt::Key_Tab); }, 7, false},
        {"Ctrl+Tab", [](GridKeysTest& t) { t.press(Qt::Key_Tab, Qt::ControlModifier); }, 7, false},
        {"click",
         [](GridKeysTest& t) {
             const QRect cell = t.m_grid->visualRect(t.m_grid->model()->index(0, 4));
             QTest::mouseClick(t.m_grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
         },
         7, true},
        {"focused column", [](GridKeysTest& t) { t.m_grid->SetFocusedColumn(4); }, 7, false},
    };
    openLines(threeLines);
    for (const Case& c : cases) {
        m_lines->Close();
        // Reopening gives each case the original price 10 again, which the Escape case relies on.
        m_lines->Open();
        m_editedColumns.clear();
        typePrice("7");
        c.close(*this);
        EXPECT_EQ(m_grid->InplaceEditor() != nullptr, c.editorAfter) << c.way;
        EXPECT_EQ(m_editedColumns, std::vector<int>{2}) << c.way;
        setEditMode(false);
        m_lines->First();
        EXPECT_EQ(value("DJIA00"), c.price) << c.way;
    }
}

// Cancelling the record, reloading the lines and leaving edit mode each close the editor without
// calling OnEdited.
TEST_F(GridKeysTest, NoEditedWhenLinesReloadOrOptionsChange) {
    struct Case {
        const char* way;
        std::function<void(GridKeysTest&)> close;
    };
    const Case cases[] = {
        {"cancel", [](GridKeysTest& t) { t.m_lines->Cancel(); }},
        {"reopen",
         [](GridKeysTest& t) {
             t.m_lines->Close();
             t.m_lines->Open();
         }},
        {"browse mode", [](GridKeysTest& t) { t.setEditMode(false); }},
    };
    openLines(threeLines);
    for (const Case& c : cases) {
        m_editedColumns.clear();
        typePrice("7");
        c.close(*this);
        EXPECT_EQ(m_grid->InplaceEditor(), nullptr) << c.way;
        EXPECT_TRUE(m_editedColumns.empty()) << c.way;
        // The typed edit is cancelled after each case, so the next case starts from an unedited
        // record.
        m_lines->Cancel();
    }
}

TEST_F(GridKeysTest, PostTakesTheOpenEditorsText) {
    openLines(threeLines);
    typePrice("7");
    // Post on the dataset first takes the open editor's text, closes the editor and counts as an
    // editor close on column 2.
    m_lines->Post();
    EXPECT_EQ(m_editedColumns, std::vector<int>{2});
    EXPECT_EQ(value("DJIA00"), 7);
    EXPECT_EQ(m_grid->InplaceEditor(), nullptr);
}

TEST_F(GridKeysTest, EnterWalkRecomputesBeforeTheFocusMoves) {
    // The window's handlers: Enter walks the cells, closing the price editor recomputes the line.
    openLines(threeLines);
    m_grid->OnKeyDown = [this](TComponent*, int& key, Qt::KeyboardModifiers) {
        if (key != 13)
            return;
        key = 0;
        // Enter moves one column right, skipping column 3 (SL0000, read-only), and consumes the
        // key.
        m_grid->SetFocusedColumn(m_grid->FocusedColumn() + 1);
        if (m_grid->FocusedColumn() == 3)
            m_grid->SetFocusedColumn(4);
    };
    // This replaces the fixture's recording handler and recomputes the amount and tax only when
    // the editor closed on the price column.
    m_grid->OnEdited = [this](TComponent*, TdxTreeListNode*) {
        if (m_grid->FocusedColumn() != 2)
            return;
        m_lines->Edit();
        m_lines->FieldByName("JE0000")->SetAsFloat(value("SL0000") * value("DJIA00"));
        m_lines->FieldByName("SE0000")->SetAsFloat(value("JE0000") / 100 * 17);
    };
    // Localized writes 12.5 with the locale's decimal sign, so the editor can parse it.
    typePrice(Localized(QStringLiteral("12.5")));
    press(Qt::Key_Return);
    EXPECT_EQ(value("JE0000"), 500);
    EXPECT_EQ(value("SE0000"), 85);
    EXPECT_EQ(m_grid->FocusedColumn(), 4);
    EXPECT_EQ(m_grid->InplaceEditor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), m_grid);

    // Enter with no editor open moves on and opens the editor on the new cell.
    press(Qt::Key_Return);
    EXPECT_EQ(m_grid->FocusedColumn(), 5);
    ASSERT_NE(m_grid->InplaceEditor(), nullptr);
}

TEST_F(GridKeysTest, BoxOverAnOpenEditorClosesNothing) {
    struct Case {
        const char* box;
        const char* typed;
        std::function<void(MessageBoxAnswerer&)> open;
        int boxes;
    };
    // A lone minus sign is not a number, so Enter raises a box instead of closing the editor.
    // Every case must leave the editor, its text, the price 10 and the three lines as they were,
    // with no OnEdited.
    const Case cases[] = {
        {"message box", "7", [](MessageBoxAnswerer&) { Application()->MessageBox("x", "y", MB_OK); }, 1},
        {"Ctrl+Delete answered Cancel", "7",
         [this](MessageBoxAnswerer& boxes) {
             boxes.willPress(QMessageBox::Cancel);
             press(Qt::Key_Delete, Qt::ControlModifier);
         },
         1},
        {"bad number and Enter", "-", [this](MessageBoxAnswerer&) { press(Qt::Key_Return); }, 1},
    };
    openLines(threeLines);
    for (const Case& c : cases) {
        m_lines->CancelUpdates();
        m_editedColumns.clear();
        typePrice(c.typed);
        // QPointer becomes null if the editor is deleted, so the checks below can tell a closed
        // editor apart from one left open.
        const QPointer<QLineEdit> editor = m_grid->InplaceEditor();
        MessageBoxAnswerer boxes;
        c.open(boxes);
        EXPECT_EQ(boxes.seen().size(), c.boxes) << c.box;
        ASSERT_TRUE(editor) << c.box << ": the editor was closed";
        EXPECT_EQ(m_grid->InplaceEditor(), editor) << c.box;
        EXPECT_EQ(editor->text().toStdString(), c.typed) << c.box;
        EXPECT_TRUE(m_editedColumns.empty()) << c.box;
        EXPECT_EQ(value("DJIA00"), 10) << c.box;
        EXPECT_EQ(m_grid->model()->rowCount(), 3) << c.box;
        EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), editor.data());
    }
}

TEST_F(GridKeysTest, UntouchedNewLineSurvivesABox) {
    openLines(threeLines);
    setEditMode(true);
    press(Qt::Key_Insert);
    ASSERT_EQ(m_lines->State(), dsInsert);
    MessageBoxAnswerer boxes;
    // Unlike losing the focus to another control, a box shown over an untouched inserted line
    // keeps it in dsInsert with four rows.
    Application()->MessageBox("x", "y", MB_OK);
    EXPECT_EQ(m_lines->State(), dsInsert);
    EXPECT_EQ(m_grid->model()->rowCount(), 4);
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), m_grid);
}

TEST_F(GridKeysTest, EditorSitsWhereTheCellShowsItsText) {
    struct Case {
        const char* column;
        int shown;
        Qt::Alignment alignment;
    };
    openLines(threeLines);
    // SPMC00 is made editable again so the left-aligned name column can be checked alongside the
    // right-aligned number columns.
    m_lines->FieldByName("SPMC00")->SetReadOnly(false);
    setEditMode(true);
    for (const Case& c : {Case{"name", 1, Qt::AlignLeft}, Case{"price", 2, Qt::AlignRight},
                          Case{"amount", 4, Qt::AlignRight}, Case{"tax", 5, Qt::AlignRight}}) {
        m_grid->SetFocusedColumn(c.shown);
        activate();
        m_grid->ShowEditor();
        ASSERT_NE(m_grid->InplaceEditor(), nullptr) << c.column;
        // Only the horizontal alignment bits are compared, so any vertical alignment the editor
        // carries does not matter.
        EXPECT_EQ(m_grid->InplaceEditor()->alignment() & Qt::AlignHorizontal_Mask, c.alignment) << c.column;
        // Escape closes each editor before the next column is tried.
        press(Qt::Key_Escape);
    }
}
