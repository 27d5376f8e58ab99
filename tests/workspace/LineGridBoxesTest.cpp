// Message boxes over the line grid: a box that opens while a cell editor holds typed text leaves the
// editor open with its text, writes nothing and recomputes nothing, and gives the focus back to the
// editor; a bad number is reported once; a blank new line survives a box; after the save's prompt
// the focus is back in the line grid.
#include "tests/support/LocalizedNumber.h"
#include "tests/support/MainWindowFixture.h"

#include "data/CommonFunc.h"
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/grid/TdxDBGrid.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {
const char* const kNoTemplate = "没有调到报表文件(kvo_xstgjfp.frf)！";
const char* const kSaved = "保存成功！";
} // namespace

class LineGridBoxesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        m_previousDir = QDir::currentPath();
        // Printing finds no template here.
        ASSERT_TRUE(m_emptyDir.isValid());
        QDir::setCurrent(m_emptyDir.path());
    }
    void TearDown() override {
        QDir::setCurrent(m_previousDir);
        MainWindowTest::TearDown();
    }

    // Edit mode on document 1002 (A001: price 10, quantity 40, amount 400, tax 68) with the price
    // editor open and holding text, as the user types it.
    void typePrice(const QString& text) {
        showWindow("01");
        selectDocument(1002);
        click(m_window->sb_edit);
        activateWindow();
        clickCell(0, 2);
        clickCell(0, 2);
        ASSERT_NE(lines()->InplaceEditor(), nullptr);
        typeIntoEditor(text);
        ASSERT_EQ(QApplication::focusWidget(), lines()->InplaceEditor());
    }
    // On a window system the window has the keyboard only once it is active.
    void activateWindow() {
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    }
    void clickCell(int row, int column) {
        const QModelIndex cell =
            lines()->model()->index(row, lines()->horizontalHeader()->logicalIndex(column));
        QTest::mouseClick(lines()->viewport(), Qt::LeftButton, {}, lines()->visualRect(cell).center());
    }
    TdxDBGrid* lines() const { return m_window->dbg_xstgjfp2; }
    QString editorText() const {
        return lines()->InplaceEditor() ? lines()->InplaceEditor()->text() : "(closed)";
    }
    double value(const char* field) { return dm->qry_xstgjfp2->FieldByName(field)->AsFloat(); }

    QString m_previousDir;
    QTemporaryDir m_emptyDir;
};

TEST_P(LineGridBoxesTest, BoxLeavesTheOpenEditorAsItWas) {
    struct Case {
        const char* box;
        const char* typed;
        std::function<void()> open;
        const char* text;
    };
    const Case cases[] = {
        {"prompt", "3", [] { ShowPrompt(kSaved); }, kSaved},
        {"error report of a bad number", "-", [this] { pressOnLines(Qt::Key_Return); },
         "'-' is not a valid floating point value."},
        {"Ctrl+Delete answered Cancel", "3",
         [this] {
             m_boxes->willPress(QMessageBox::Cancel);
             pressOnLines(Qt::Key_Delete, Qt::ControlModifier);
         },
         "Delete record?"},
        {"print without a template", "3", [this] { click(m_window->sb_print); }, kNoTemplate},
    };
    for (const Case& c : cases) {
        typePrice(c.typed);
        c.open();
        EXPECT_EQ(boxTexts(), QStringList{c.text}) << c.box;
        EXPECT_EQ(editorText(), c.typed) << c.box;
        EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), lines()->InplaceEditor());
        EXPECT_EQ(value("DJIA00"), 10) << c.box;
        EXPECT_EQ(value("JE0000"), 400) << c.box << ": no recalculation";
        EXPECT_EQ(value("SE0000"), 68) << c.box;
        EXPECT_EQ(lines()->model()->rowCount(), 1) << c.box;
        closeWindow();
    }
}

TEST_P(LineGridBoxesTest, BadNumberIsReportedOnce) {
    struct Case {
        const char* typed;
        const char* way;
        std::function<void()> close;
    };
    const auto enter = [this] { pressOnLines(Qt::Key_Return); };
    const auto clickAmount = [this] { clickCell(1, 4); };
    const Case cases[] = {
        {"-", "Enter", enter}, {".", "Enter", enter}, {"-.", "Enter", enter}, {"-", "click", clickAmount}};
    for (const Case& c : cases) {
        const QString typed = Localized(QString(c.typed));
        typePrice(typed);
        c.close();
        EXPECT_EQ(boxTexts(), QStringList{QString("'%1' is not a valid floating point value.").arg(typed)})
            << typed.toStdString() << " " << c.way;
        EXPECT_EQ(editorText(), typed) << c.way;
        EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), lines()->InplaceEditor());
        EXPECT_EQ(dm->qry_xstgjfp2->RecordIndex(), 0) << c.way;
        closeWindow();
    }
}

TEST_P(LineGridBoxesTest, BlankNewLineSurvivesABox) {
    struct Case {
        const char* company;
        double document;
        bool insertKey; // the Insert key, or the blank line of a document without lines
        int rows;
    };
    for (const Case& c : {Case{"01", 1001, true, 3}, Case{"04", 4002, false, 1}}) {
        showWindow(c.company);
        selectDocument(c.document);
        click(m_window->sb_edit);
        activateWindow();
        lines()->setFocus();
        if (c.insertKey)
            pressOnLines(Qt::Key_Insert);
        ASSERT_EQ(dm->qry_xstgjfp2->State(), dsInsert) << c.document;
        click(m_window->sb_print);
        EXPECT_EQ(boxTexts(), QStringList{kNoTemplate}) << c.document;
        EXPECT_EQ(dm->qry_xstgjfp2->State(), dsInsert) << c.document;
        EXPECT_EQ(lines()->model()->rowCount(), c.rows) << c.document;
        EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), lines());
        closeWindow();
    }
}

TEST_P(LineGridBoxesTest, FocusIsBackInTheLineGridAfterTheSavePrompt) {
    typePrice("12.5");
    click(m_window->sb_save);
    EXPECT_EQ(boxTexts(), QStringList{kSaved});
    EXPECT_EVENTUALLY_EQ(QApplication::focusWidget(), lines());
    EXPECT_TRUE(m_window->dbg_xstykfp1->isEnabled());
}

MOCUNA_DATABASE_TEST_SUITE(LineGridBoxesTest);
