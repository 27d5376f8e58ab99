// The modal preview of a prepared report, driven through its real widgets: the buttons the report
// asks for, printing enabled only with a printer, the other windows disabled while it runs, zoom
// remembered for the next preview, find, saving and opening prepared reports, the paper of the page
// setup (kept for opened reports, and every page printed inside it), and closing.
#include "MemoryDataset.h"
#include "PrintViewRows.h"
#include "tests/support/MessageBoxAnswerer.h"

#include "platform/forms/TForm.h"
#include "platform/report/PreviewPane.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/TfrPreviewForm.h"
#include "platform/report/TfrReport.h"
#include "platform/report/TfrVariables.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "tests/support/PrintDialogAnswerer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every Preview test loads this template from the source tree, and the constructor expects the
// load to succeed.
const std::string TemplatePath = std::string(MOCUNA_SOURCE_DIR) + "/reports/kvo_xstgjfp.frf";

TfrPreviewForm* openPreview() {
    // Only visible forms count, so a preview that has closed but is not yet deleted is not driven
    // again.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TfrPreviewForm*>(widget); form && form->isVisible())
            return form;
    return nullptr;
}

// Runs `drive` on the preview once it is open, from inside its modal run. A driver that stops early
// (a failed assertion) leaves the preview open; it is closed then, so the test ends and reports.
void whenPreviewOpens(std::function<void(TfrPreviewForm&)> drive) {
    // The timer has no parent, so it outlives this call and fires inside the modal loop that
    // ShowReport runs. Once it has found the form it stops and schedules its own deletion, so the
    // driver runs once.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, drive] {
        // This is a QPointer because closing the preview frees it, and the check after the driver
        // must then see null rather than a freed form.
        QPointer<TfrPreviewForm> form = openPreview();
        if (!form)
            return;
        timer->stop();
        timer->deleteLater();
        drive(*form);
        if (form && form->isVisible()) {
            ADD_FAILURE() << "the preview was left open";
            form->Close();
        }
    });
    timer->start(10);
}

class Preview : public ::testing::Test {
protected:
    // Sixty rows by default; PrintedPaper passes 80 to get three pages.
    explicit Preview(int rows = 60) {
        dataset = new MemoryDataset(&owner, "frDBDataSet1", printViewRows(rows));
        report = new TfrReport(&owner);
        report->Dataset = dataset;
        // pbHelp is left out, and the first test checks that the form then has no such button.
        report->PreviewButtons = {pbZoom, pbLoad, pbSave, pbPrint, pbFind, pbExit, pbPageSetup};
        // frVariables() is one list shared by every test, so each fixture sets these values again
        // before the template is loaded.
        frVariables().SetValue("SL_TIAO", 600.0);
        frVariables().SetValue("SL_JIAN", 12.0);
        frVariables().SetValue("JE", 0.0);
        EXPECT_TRUE(report->LoadFromFile(TemplatePath));
        mainWindow.SetCaption("main");
        // The main window is shown so the tests can check that the modal preview disables it and
        // that closing the preview enables it again.
        mainWindow.show();
    }
    ~Preview() override {
        mainWindow.hide();
        // Boxes before expectedBoxes were checked by the test itself; any later one is a box that
        // no test asked for.
        for (qsizetype i = expectedBoxes; i < boxes.seen().size(); ++i)
            ADD_FAILURE() << "unexpected box: " << boxes.seen()[i].text.toStdString();
    }

    // Owns the dataset and the report, which are created with it as their owner and held here only
    // by raw pointers.
    TComponent owner;
    TForm mainWindow{nullptr};
    MessageBoxAnswerer boxes;
    qsizetype expectedBoxes = 0;
    MemoryDataset* dataset = nullptr;
    TfrReport* report = nullptr;
};

} // namespace

TEST_F(Preview, ShowsTheReportsButtonsAndClosesWithItsCloseButton) {
    QPointer<TfrPreviewForm> seen;
    bool mainDisabled = false;
    whenPreviewOpens([&](TfrPreviewForm& form) {
        seen = &form;
        mainDisabled = !mainWindow.isEnabled();
        // Print and page setup are expected to be enabled exactly when the machine has a printer,
        // so the test holds on machines with and without one.
        const bool printer = !QPrinterInfo::availablePrinters().isEmpty();
        for (const TfrPreviewButton kind : {pbZoom, pbLoad, pbSave, pbFind, pbExit}) {
            ASSERT_NE(form.Button(kind), nullptr) << kind;
            EXPECT_TRUE(form.Button(kind)->isVisible() && form.Button(kind)->isEnabled()) << kind;
        }
        for (const TfrPreviewButton kind : {pbPrint, pbPageSetup}) {
            ASSERT_NE(form.Button(kind), nullptr) << kind;
            EXPECT_EQ(form.Button(kind)->isEnabled(), printer) << kind;
        }
        EXPECT_EQ(form.Button(pbHelp), nullptr);
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("pageCount"))->text(),
                  QStringLiteral("共 %1 页").arg(report->PreparedPages().size()));
        EXPECT_EQ(form.Pane()->pages(), report->PreparedPages());
        // LastChosenZoom is static and carries over from one preview to the next, so this holds
        // whatever an earlier preview chose.
        EXPECT_EQ(form.Pane()->zoom(), TfrPreviewForm::LastChosenZoom());
        EXPECT_TRUE(form.grab().save(
            QDir(QStringLiteral(MOCUNA_BINARY_DIR)).filePath(QStringLiteral("preview.png"))));
        QTest::mouseClick(form.Button(pbExit), Qt::LeftButton);
    });
    // ShowReport prepares the pages and then blocks in the modal preview until the driver closes
    // it.
    report->ShowReport();
    EXPECT_TRUE(mainDisabled);
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_TRUE(seen.isNull()) << "the preview frees itself when closed";
    EXPECT_GE(report->PreparedPages().size(), 2u);
    EXPECT_TRUE(dataset->Eof());
}

TEST_F(Preview, TheZoomChosenLastOpensTheNextDefaultPreview) {
    whenPreviewOpens([](TfrPreviewForm& form) {
        // Zoom levels are picked from the zoom button's menu; triggering the action labelled 200%
        // does what a user's pick does.
        QMenu* menu = form.Button(pbZoom)->menu();
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("200%"))
                action->trigger();
        EXPECT_EQ(form.Pane()->zoom(), (PreviewZoom{PreviewZoom::Mode::Factor, 2.0}));
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    report->ShowReport();
    // The factor stays after the preview is gone, and the next preview with the default initial
    // zoom opens with it.
    EXPECT_EQ(TfrPreviewForm::LastChosenZoom(), (PreviewZoom{PreviewZoom::Mode::Factor, 2.0}));

    PreviewZoom reopened;
    whenPreviewOpens([&](TfrPreviewForm& form) {
        reopened = form.Pane()->zoom();
        form.Close();
    });
    report->ShowReport();
    EXPECT_EQ(reopened, (PreviewZoom{PreviewZoom::Mode::Factor, 2.0}));

    // An explicit initial zoom on the report overrides the remembered factor.
    report->InitialZoom = pzPageWidth;
    whenPreviewOpens([&](TfrPreviewForm& form) {
        reopened = form.Pane()->zoom();
        // Page width scales the 210 mm page to fill the viewport less 24 pixels, to within one
        // pixel.
        EXPECT_NEAR(form.Pane()->pixelsPerMm() * 210, form.Pane()->viewport()->width() - 24, 1.0);
        form.Close();
    });
    report->ShowReport();
    EXPECT_EQ(reopened.mode, PreviewZoom::Mode::PageWidth);
}

TEST_F(Preview, FindWalksThroughTheTextsOfAllPages) {
    whenPreviewOpens([](TfrPreviewForm& form) {
        // The name from row 60 lies past the first page, so the find must switch to a later page
        // and scroll down to it.
        EXPECT_TRUE(form.Find(QStringLiteral("红塔山（硬经典）60")));
        EXPECT_GT(form.Pane()->foundPage(), 0);
        const int page = form.Pane()->foundPage();
        EXPECT_EQ(form.Pane()->pages()[page].texts[form.Pane()->foundText()].text,
                  QStringLiteral("红塔山（硬经典）60"));
        EXPECT_GT(form.Pane()->verticalScrollBar()->value(), 0);
        // This text is on more than one page; the second find starts after the first hit and lands
        // on the next page.
        EXPECT_TRUE(form.Find(QStringLiteral("序号")));
        const int first = form.Pane()->foundPage();
        EXPECT_TRUE(form.Find(QStringLiteral("序号")));
        EXPECT_EQ(form.Pane()->foundPage(), first + 1) << "the next find goes on after the last one";
        EXPECT_FALSE(form.Find(QStringLiteral("没有这段文字")));
        form.Close();
    });
    report->ShowReport();
}

TEST_F(Preview, SavesAndOpensPreparedReports) {
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("doc.frp"));
    const QString junk = dir.filePath(QStringLiteral("junk.frp"));
    QFile junkFile(junk);
    ASSERT_TRUE(junkFile.open(QIODevice::WriteOnly));
    // The content is not a prepared report, so opening this file must fail.
    junkFile.write("not a report");
    junkFile.close();
    whenPreviewOpens([&](TfrPreviewForm& form) {
        EXPECT_TRUE(form.SavePreparedReport(saved));
        const auto pages = form.Pane()->pages();
        // A failed open leaves the shown pages as they were and shows one message box that names
        // the file.
        EXPECT_FALSE(form.LoadPreparedReport(junk));
        EXPECT_EQ(form.Pane()->pages(), pages);
        EXPECT_TRUE(form.LoadPreparedReport(saved));
        EXPECT_EQ(form.Pane()->pages(), pages);
        form.Close();
    });
    report->ShowReport();
    // Declares that one box, so the fixture's destructor does not report it.
    expectedBoxes = 1;
    ASSERT_EQ(boxes.seen().size(), 1);
    EXPECT_TRUE(boxes.seen()[0].text.contains(QStringLiteral("junk.frp")));
}

TEST_F(Preview, AnOpenedReportKeepsThePaperChosenInThePageSetup) {
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("doc.frp"));
    PrintDialogAnswerer dialogs;
    // The answerer picks A5 landscape when the page setup dialog comes up.
    dialogs.willChoosePaper(QStringLiteral("A5"), QPageLayout::Landscape);
    whenPreviewOpens([&](TfrPreviewForm& form) {
        EXPECT_EQ(form.Printer().pageLayout().pageSize().id(), QPageSize::A4) << "the report's own paper";
        EXPECT_TRUE(form.SavePreparedReport(saved));
        form.Printer().setOutputFormat(QPrinter::PdfFormat);
        EXPECT_TRUE(form.PageSetup());
        // The file was saved before the page setup, yet opening it keeps the A5 landscape paper
        // chosen since then.
        EXPECT_TRUE(form.LoadPreparedReport(saved));
        EXPECT_EQ(form.Printer().pageLayout().pageSize().id(), QPageSize::A5);
        EXPECT_EQ(form.Printer().pageLayout().orientation(), QPageLayout::Landscape);
        form.Close();
    });
    report->ShowReport();
    EXPECT_EQ(dialogs.pageSetups(), 1);
}

namespace {

// A document of three pages.
class PrintedPaper : public Preview {
protected:
    // Eighty rows fill three pages of the template, as the test asserts.
    PrintedPaper() : Preview(80) {}
};

} // namespace

TEST_F(PrintedPaper, EveryBandOfEveryPageIsPrintedInsideThePaperOfThePageSetup) {
    // Sizes are in PDF points, 72 per inch: 210 mm is 210 / 25.4 * 72 ≈ 595, 297 mm ≈ 842 and 148
    // mm ≈ 420, so A4 landscape is 842 x 595.
    const struct {
        const char* name;
        const char* paper;
        QPageLayout::Orientation orientation;
        QSizeF points; // the sheet as the PDF describes it
    } cases[] = {
        {"a4-landscape", "A4", QPageLayout::Landscape, {842, 595}},
        {"a5-portrait", "A5", QPageLayout::Portrait, {420, 595}},
        {"a4-portrait", "A4", QPageLayout::Portrait, {595, 842}},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        // Left beside the test binary for a look.
        const QString pdf = QDir(QStringLiteral(MOCUNA_BINARY_DIR)).filePath(name + QStringLiteral(".pdf"));
        QFile::remove(pdf);
        PrintDialogAnswerer dialogs;
        dialogs.willChoosePaper(QString::fromUtf8(c.paper), c.orientation);
        std::vector<QRectF> drawn;
        QRectF sheet;
        whenPreviewOpens([&](TfrPreviewForm& form) {
            QPrinter& printer = form.Printer();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            EXPECT_TRUE(form.PageSetup()) << name.toStdString();
            EXPECT_TRUE(form.Print()) << name.toStdString();
            // What each printed sheet holds, painted as the printing painted it.
            sheet = printer.paperRect(QPrinter::DevicePixel);
            for (const PreparedPage& page : form.Pane()->pages()) {
                QPicture picture;
                QPainter painter(&picture);
                // The scale is the printer's pixels per millimetre, e.g. 1200 dpi gives 1200 /
                // 25.4 ≈ 47.2. The picture's bounding rectangle is the extent of everything
                // painted on the sheet.
                ReportPrinter::paintSheet(painter, page, sheet, printer.resolution() / 25.4);
                painter.end();
                drawn.push_back(picture.boundingRect());
            }
            form.Close();
        });
        report->ShowReport();
        ASSERT_EQ(report->PreparedPages().size(), 3u);
        EXPECT_EQ(dialogs.prints(), 1) << name.toStdString();
        // Every printed page must carry the chosen paper, so all three sizes are compared, not
        // just the first.
        const std::vector<QSizeF> sizes = PrintDialogAnswerer::pdfPageSizes(pdf);
        ASSERT_EQ(sizes.size(), 3u) << name.toStdString();
        for (const QSizeF& size : sizes) {
            EXPECT_NEAR(size.width(), c.points.width(), 1) << name.toStdString();
            EXPECT_NEAR(size.height(), c.points.height(), 1) << name.toStdString();
        }
        ASSERT_EQ(drawn.size(), 3u);
        for (size_t page = 0; page < drawn.size(); ++page) {
            // Containment in the sheet means no band is cut off at any edge.
            EXPECT_TRUE(sheet.contains(drawn[page])) << name.toStdString() << " page " << page + 1;
            // The page footer, the lowest band, is there: the drawing reaches far down the sheet.
            EXPECT_GT(drawn[page].bottom(), sheet.height() * 0.9)
                << name.toStdString() << " page " << page + 1;
        }
    }
}
