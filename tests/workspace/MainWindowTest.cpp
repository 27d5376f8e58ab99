// The main audit window: its start states and the read-only mode of the host context, a failing
// open, the cell and footer texts of the line grid, the layout at the host's size that no drag of the
// status bar changes, and the exit.
#include "tests/support/LocalizedNumber.h"
#include "tests/support/MainWindowFixture.h"

#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/forms/TStatusBar.h"
#include "platform/grid/TdxDBGrid.h"
#include "platform/grid/TdxDBGridCurrencyColumn.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

TEST_P(MainWindowTest, AccessModeDecidesTheDocumentButtons) {
    struct Case {
        const char* access;
        const char* buttons;
    };
    // Only an access string of exactly R or r disables every document button (00000). Blank,
    // padded or longer strings all give the browse pattern 10011.
    const Case cases[] = {{"R", "00000"},  {"r", "00000"},  {"", "10011"},
                          {" R", "10011"}, {"R ", "10011"}, {"RW", "10011"}};
    for (const Case& c : cases) {
        showWindow("01", c.access);
        EXPECT_EQ(documentButtons(), c.buttons) << "access '" << c.access << "'";
        // Print and exit stay enabled in all six cases, read-only included.
        EXPECT_TRUE(m_window->sb_print->isEnabled());
        EXPECT_TRUE(m_window->Sb_Exit->isEnabled());
    }
}

TEST_P(MainWindowTest, FailingOpenStillAppliesReadOnlyModeAndReportsOnce) {
    // With the line table dropped, opening fails partly: the document query still opens, the
    // read-only pattern still applies, one critical box is shown and the window stays visible.
    Db().Database().ExecSQL("DROP TABLE XSTGJFP2");
    showWindow("01", "R");
    EXPECT_EVENTUALLY_EQ(m_boxes->seen().size(), 1);
    EXPECT_EQ(m_boxes->seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(documentButtons(), "00000");
    EXPECT_TRUE(dm->qry_xstgjfp1->Active());
    EXPECT_FALSE(dm->qry_xstgjfp2->Active());
    EXPECT_TRUE(m_window->isVisible());
}

TEST_P(MainWindowTest, FootersOfACompanyWithoutDocuments) {
    showWindow("09");
    TdxDBGrid* lines = m_window->dbg_xstgjfp2;
    // Company 09 has no documents, so the footers show zero sums in their own formats: SL0000 with
    // a leading space, JE0000 and SE0000 without. The price column's footer holds a label instead
    // of a sum.
    EXPECT_EQ(lines->SummaryFooterText(m_window->dbg_xstgjfp2DJIA00), "合计：");
    EXPECT_EQ(lines->SummaryFooterText(m_window->dbg_xstgjfp2SL0000), Localized(" 0.00"));
    EXPECT_EQ(lines->SummaryFooterText(m_window->dbg_xstgjfp2JE0000), Localized("0.00"));
    EXPECT_EQ(lines->SummaryFooterText(m_window->dbg_xstgjfp2SE0000), Localized("0.00"));
    EXPECT_EQ(m_window->dbg_xstykfp1->model()->rowCount(), 0);
}

TEST_P(MainWindowTest, CellAndFooterTextsOfTheLineGrid) {
    showWindow("04");
    TdxDBGrid* lines = m_window->dbg_xstgjfp2;
    // Prices show six decimals and amounts two, both grouped by thousands, with a leading minus
    // for negatives. Footers are ungrouped sums, e.g. 1,000.25 + 2,000.50 = 3000.75.
    EXPECT_EQ(columnTexts(lines, 2), (QStringList{Localized(QStringLiteral("1,234.500000")),
                                                  Localized(QStringLiteral("-1,234.500000"))}));
    EXPECT_EQ(columnTexts(lines, 4),
              (QStringList{Localized(QStringLiteral("1,000.25")), Localized(QStringLiteral("2,000.50"))}));
    EXPECT_EQ(lines->SummaryFooterText(m_window->dbg_xstgjfp2SL0000), Localized(" 15.50"));
    EXPECT_EQ(lines->SummaryFooterText(m_window->dbg_xstgjfp2JE0000), Localized("3000.75"));
    EXPECT_EQ(columnTexts(m_window->dbg_xstykfp1, 0), (QStringList{"4001", "4002"}));
}

TEST_P(MainWindowTest, LayoutAtTheHostsClientSize) {
    showWindow("01");
    // The window takes the host's 1000 by 600 at 20,40. The heights fill it exactly: 29 + 188 +
    // 364 + 19 = 600.
    EXPECT_EQ(m_window->geometry(), QRect(20, 40, 1000, 600));
    EXPECT_EQ(m_window->Panel2->height(), 29);
    EXPECT_EQ(m_window->dbg_xstykfp1->height(), 188);
    EXPECT_EQ(m_window->StatusBar1->height(), 19);
    EXPECT_EQ(m_window->dbg_xstgjfp2->height(), 364);
    EXPECT_EQ(m_window->dbg_xstgjfp2->width(), 1000);
    // A picture of the window for review, beside the test binary.
    m_window->grab().save(QDir(QCoreApplication::applicationDirPath())
                              .filePath(QString("main-window-%1.png").arg(Db().DriverName().c_str())));
}

TEST_P(MainWindowTest, ExitEndsTheModalRunAtOnceEvenWithUnsavedChanges) {
    showWindow("01");
    // The window is hidden so that ShowModal can show it again. The clicks are queued on a
    // zero-delay timer because ShowModal blocks until the window ends its modal run.
    m_window->hide();
    QTimer::singleShot(0, [this] {
        click(m_window->sb_edit);
        dm->qry_xstgjfp2->FieldByName("DJIA00")->SetAsFloat(99);
        click(m_window->Sb_Exit);
    });
    // Exit with edit mode on and an unsaved price of 99 must return mrCancel without asking
    // anything, and the stored price stays 10.
    EXPECT_EQ(m_window->ShowModal(), mrCancel);
    EXPECT_TRUE(m_boxes->seen().isEmpty());
    EXPECT_EQ(
        lookup("SELECT DJIA00 FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1002 AND SPDM00='A001'").AsFloat(),
        10);
}

TEST_P(MainWindowTest, DisabledButtonIgnoresClicks) {
    showWindow("01", "R");
    // Edit is disabled in read-only mode, so the click shows no box and the line grid keeps row
    // selection.
    click(m_window->sb_edit);
    EXPECT_TRUE(m_boxes->seen().isEmpty());
    EXPECT_TRUE(m_window->dbg_xstgjfp2->OptionsView().Contains(edgoRowSelect));
}

TEST_P(MainWindowTest, DraggingTheStatusBarCornerLeavesTheHostsSize) {
    showWindow("01");
    // Through the window, as the pointer does, so the press reaches whatever lies in the corner.
    QWindow* window = m_window->windowHandle();
    // Two pixels in from the bottom-right corner, so the press lands inside the window. The drag
    // goes 220 left and 40 down, and the geometry must not change.
    const QPoint corner = m_window->rect().bottomRight() - QPoint(2, 2);
    const QPoint dragged = corner - QPoint(220, -40);
    QTest::mousePress(window, Qt::LeftButton, {}, corner);
    QTest::mouseMove(window, dragged);
    QTest::mouseRelease(window, Qt::LeftButton, {}, dragged);
    EXPECT_EQ(m_window->geometry(), QRect(20, 40, 1000, 600));
}

MOCUNA_DATABASE_TEST_SUITE(MainWindowTest);
