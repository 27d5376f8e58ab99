// Windows: the ways a modal run ends (an exception passing through it included), placement in the centre of
// the screen, a frame brought whole into a screen's area, vertical alignment of controls (any widget) at the
// window's client size and the least size they need, places at the ends of the integer range, names, data
// modules found by name, the Song face.
#include "HostWindowFixture.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/TDataModule.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TPanel.h"
#include "platform/forms/TStatusBar.h"
#include "platform/rtl/Exceptions.h"

#include <QFontInfo>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <limits>

namespace {

// end runs inside the modal loop, and result is what ShowModal must then return.
struct EndCase {
    const char* name;
    std::function<void(TForm&)> end;
    TModalResult result;
};

class ModalEndTest : public HostWindowFixture, public ::testing::WithParamInterface<EndCase> {
protected:
    void TearDown() override {
        // An application exit stops every later loop until the application's own loop has run.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        // A quit is queued first so that exec returns at once. It still consumes the pending exit
        // left by the QuitEvent and ApplicationExit cases.
        QApplication::exec();
        HostWindowFixture::TearDown();
    }
};

TEST_P(ModalEndTest, RunEndsWithItsResult) {
    TForm form(nullptr);
    // Whatever ends the run must also hide the form and re-enable the host it disabled.
    QTimer::singleShot(0, &form, [&] { GetParam().end(form); });
    EXPECT_EQ(form.ShowModal(), GetParam().result);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(host.isEnabled());
}

// Only SetModalResult chooses the result. Close, Hide, a posted Quit event and an application exit
// all end the run as mrCancel.
INSTANTIATE_TEST_SUITE_P(
    Ends, ModalEndTest,
    ::testing::Values(EndCase{"ModalResult", [](TForm& form) { form.SetModalResult(mrOk); }, mrOk},
                      EndCase{"Close", [](TForm& form) { form.Close(); }, mrCancel},
                      EndCase{"Hide", [](TForm& form) { form.Hide(); }, mrCancel},
                      EndCase{"QuitEvent",
                              [](TForm&) { QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit)); },
                              mrCancel},
                      EndCase{"ApplicationExit", [](TForm&) { QCoreApplication::exit(0); }, mrCancel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostWindowFixture, QuitFromTheHostsLoopEndsTheRunAndThenTheHostsLoop) {
    TForm form(nullptr);
    TModalResult result = mrNone;
    // The run is nested in the application's own loop, and the inner timer quits while the run is
    // active. exec must still return afterwards, otherwise the test hangs.
    QTimer::singleShot(0, &form, [&] {
        QTimer::singleShot(0, &form, [] { QCoreApplication::quit(); });
        result = form.ShowModal();
    });
    QApplication::exec();
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(HostWindowFixture, WindowFreedInItsRunEndsItAsCancelled) {
    auto* form = new TForm(nullptr);
    // The form is deleted from inside its own run. The run must return mrCancel and still
    // re-enable the host.
    QTimer::singleShot(0, [form] { delete form; });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_TRUE(host.isEnabled());
}

TEST_F(HostWindowFixture, ResultSetWhileShowingEndsTheRunAtOnce) {
    TForm form(nullptr);
    int shows = 0;
    // A result set from OnShow ends the run before it waits for anything, and OnShow runs only
    // once.
    form.OnShow = [&](TComponent* sender) {
        ++shows;
        static_cast<TForm*>(sender)->SetModalResult(mrOk);
    };
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(shows, 1);
}

// The run's loop lives only while the run does: after an exception has passed through it, a close
// ends no run, and the next run works as usual.
TEST_F(HostWindowFixture, ExceptionPassingThroughTheRunLeavesNoLoopBehind) {
    TForm form(nullptr);
    // The exception leaves ShowModal through the run's loop. The run must still re-enable the host
    // and leave no loop for a later Close to end.
    QTimer::singleShot(0, &form, [] { throw Exception("raised in a handler"); });
    EXPECT_THROW(form.ShowModal(), Exception);
    EXPECT_TRUE(host.isEnabled());
    form.Close();
    EXPECT_EQ(form.ModalResult(), mrNone) << "the close found no run to end";
    QTimer::singleShot(0, &form, [&form] { form.SetModalResult(mrOk); });
    EXPECT_EQ(form.ShowModal(), mrOk);
}

struct CentreCase {
    const char* name;
    QSize screen;
    QSize window;
    QPoint position;
};

class MainFormCenterTest : public ::testing::TestWithParam<CentreCase> {};

TEST_P(MainFormCenterTest, CentresOnTheScreen) {
    EXPECT_EQ(TForm::MainFormCenterPosition(GetParam().screen, GetParam().window), GetParam().position);
}

// A window larger than the screen on one side gets 0 on that side only, never a negative place.
INSTANTIATE_TEST_SUITE_P(
    Sizes, MainFormCenterTest,
    ::testing::Values(CentreCase{"Even", QSize(1024, 768), QSize(284, 160), QPoint(370, 304)},
                      CentreCase{"OddRoundsDown", QSize(1023, 767), QSize(283, 160), QPoint(370, 303)},
                      CentreCase{"WiderThanScreen", QSize(200, 100), QSize(283, 160), QPoint(0, 0)},
                      CentreCase{"OneSideLarger", QSize(280, 768), QSize(283, 160), QPoint(0, 304)}),
    [](const auto& info) { return std::string(info.param.name); });

struct FullyVisibleCase {
    const char* name;
    QRect frame;
    QRect fitted;
};

// A screen with a panel along its left and top edges, and a window that needs 409 x 306 at least.
const QRect kArea(100, 50, 1180, 974);
// The area's last pixel is at (1279, 1023), so a minimum-size window in the far corner starts at
// 1280-409 = 871 and 1024-306 = 718.
const QSize kMinimum(409, 306);

class FullyVisibleFrameTest : public ::testing::TestWithParam<FullyVisibleCase> {};

TEST_P(FullyVisibleFrameTest, KeepsWhatFitsAndBringsTheRestWholeIntoTheArea) {
    EXPECT_EQ(TForm::FullyVisibleFrame(GetParam().frame, kArea, kMinimum), GetParam().fitted);
}

// A frame off the far edges moves back to 1280-700 = 580 and 1024-500 = 524. A frame taller than
// the area is cut to 974 and moved to the top at 50. A width below the minimum is raised to 409. A
// frame of no size takes the minimum in place. The limits of the integer range reduce to the area
// or the minimum at its corner.
INSTANTIATE_TEST_SUITE_P(
    Frames, FullyVisibleFrameTest,
    ::testing::Values(
        FullyVisibleCase{"Fits", QRect(130, 90, 700, 500), QRect(130, 90, 700, 500)},
        FullyVisibleCase{"FillsTheArea", kArea, kArea},
        FullyVisibleCase{"AtTheMinimumInTheFarCorner", QRect(QPoint(871, 718), kMinimum),
                         QRect(QPoint(871, 718), kMinimum)},
        FullyVisibleCase{"LargestSize", QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), kArea},
        FullyVisibleCase{"LargestEverywhere",
                         QRect(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), kArea},
        FullyVisibleCase{"LeastEverywhere", QRect(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX, 0, 0),
                         QRect(kArea.topLeft(), kMinimum)},
        FullyVisibleCase{"NoSize", QRect(130, 90, 0, 0), QRect(QPoint(130, 90), kMinimum)},
        FullyVisibleCase{"NarrowerThanTheMinimum", QRect(130, 90, 100, 500), QRect(130, 90, 409, 500)},
        FullyVisibleCase{"TallerThanTheArea", QRect(130, 10, 700, 100000), QRect(130, 50, 700, 974)},
        FullyVisibleCase{"PartlyUnderThePanel", QRect(80, 90, 700, 500), QRect(100, 90, 700, 500)},
        FullyVisibleCase{"PartlyOffTheFarEdges", QRect(1000, 900, 700, 500), QRect(580, 524, 700, 500)},
        FullyVisibleCase{"FarLeftAndAbove", QRect(-5000, -5000, 700, 500), QRect(100, 50, 700, 500)},
        FullyVisibleCase{"FarRightAndBelow", QRect(5000, 5000, 700, 500), QRect(580, 524, 700, 500)}),
    [](const auto& info) { return std::string(info.param.name); });

// The area beats the minimum: 300 x 200 results although the minimum is 409 x 306, and the frame's
// own place is dropped.
TEST(FullyVisibleFrameTest, AnAreaSmallerThanTheMinimumWins) {
    EXPECT_EQ(TForm::FullyVisibleFrame(QRect(-10, 500, 0, 0), QRect(0, 0, 300, 200), kMinimum),
              QRect(0, 0, 300, 200));
}

TEST_F(HostWindowFixture, DialogOpensCentredOnThePrimaryScreen) {
    TForm form(nullptr);
    form.SetPosition(poMainFormCenter);
    // poMainFormCenter replaces the place 353, 315 but keeps the size. The timer reads both while
    // the window is shown.
    form.SetBounds(353, 315, 283, 160);
    QPoint shownAt;
    QSize shownSize;
    QTimer::singleShot(0, &form, [&] {
        shownAt = QPoint(form.Left(), form.Top());
        shownSize = QSize(form.Width(), form.Height());
        form.Close();
    });
    form.ShowModal();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(shownAt, screen.topLeft() + TForm::MainFormCenterPosition(screen.size(), QSize(283, 160)));
    EXPECT_EQ(shownSize, QSize(283, 160));
}

// Worked numbers: the status bar takes the bottom 19 rows, from 600-19 = 581. The panel takes 29
// rows and the documents 188 from 29. The client control gets 217 to 581, which is 364 rows.
TEST(FormLayoutTest, EdgesKeepTheirHeightsAndTheClientControlTakesTheRest) {
    auto* form = new TForm(nullptr);
    form->SetBorderStyle(bsNone);
    auto* panel = new TPanel(form, form);
    panel->SetHeight(29);
    panel->SetAlign(alTop);
    auto* documents = new QWidget;
    form->SetAlign(documents, alTop, 188);
    auto* lines = new QWidget;
    form->SetAlign(lines, alClient, 0);
    auto* status = new TStatusBar(form, form);
    form->SetClientWidth(1000);
    form->SetClientHeight(600);
    form->show();
    QApplication::processEvents();

    EXPECT_EQ(panel->geometry(), QRect(0, 0, 1000, 29));
    EXPECT_EQ(documents->geometry(), QRect(0, 29, 1000, 188));
    EXPECT_EQ(lines->geometry(), QRect(0, 217, 1000, 364));
    EXPECT_EQ(status->geometry(), QRect(0, 581, 1000, 19));
    EXPECT_EQ(panel->Align(), alTop);

    // At panel height 40 the documents move to 40, and the client control shrinks to 581-228 = 353
    // rows.
    panel->SetHeight(40);
    QApplication::processEvents();
    EXPECT_EQ(documents->geometry(), QRect(0, 40, 1000, 188));
    EXPECT_EQ(lines->geometry(), QRect(0, 228, 1000, 353));
    delete form;
}

// The least a window needs: room for the controls of its panels, the edges at their own heights and the
// client control at its minimum height; a hidden edge takes no room.
TEST(FormLayoutTest, MinimumSizeHoldsThePanelsControlsAndTheEdges) {
    // Width 409 is the child's right edge in the panel, 344+65. Height is 29+188+60+19, with the
    // hidden edge's 50 left out.
    TForm form(nullptr);
    form.SetBorderStyle(bsNone);
    auto* panel = new TPanel(&form, &form);
    panel->SetHeight(29);
    panel->SetAlign(alTop);
    (new QWidget(panel))->setGeometry(344, 1, 65, 28);
    form.SetAlign(new QWidget, alTop, 188);
    auto* hidden = new QWidget;
    form.SetAlign(hidden, alTop, 50);
    hidden->hide();
    auto* lines = new QWidget;
    lines->setMinimumSize(50, 60);
    form.SetAlign(lines, alClient, 0);
    new TStatusBar(&form, &form);
    EXPECT_EQ(form.minimumSizeHint(), QSize(409, 29 + 188 + 60 + 19));
}

TEST(FormTest, FramelessClientAreaIsTheWholeWindowAtTheGivenPlace) {
    TForm form(nullptr);
    form.SetBorderStyle(bsNone);
    form.SetClientHeight(600);
    form.SetClientWidth(1000);
    form.SetTop(40);
    form.SetLeft(-20);
    form.show();
    QApplication::processEvents();
    // Without a border the frame and client area coincide, and a negative left is kept as given.
    EXPECT_EQ(form.frameGeometry(), QRect(-20, 40, 1000, 600));
    EXPECT_EQ(form.geometry(), form.frameGeometry());
}

TEST(FormTest, PlacesAtTheEndsOfTheIntegerRangeStayWithinWhatQtHolds) {
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    for (const int value : {most, least}) {
        SCOPED_TRACE(value);
        TForm form(nullptr);
        form.SetBorderStyle(bsNone);
        form.SetClientHeight(value);
        form.SetClientWidth(value);
        form.SetTop(value);
        form.SetLeft(value);
        form.SetWidth(value);
        form.SetHeight(value);
        form.show();
        QApplication::processEvents();
        // Places are clamped to plus or minus QWIDGETSIZE_MAX. Sizes are clamped to
        // QWIDGETSIZE_MAX at the top and to 0 at the bottom.
        const int place = value > 0 ? QWIDGETSIZE_MAX : -QWIDGETSIZE_MAX;
        const int size = value > 0 ? QWIDGETSIZE_MAX : 0;
        EXPECT_EQ(form.frameGeometry(), QRect(place, place, size, size));
    }
}

TEST(FormTest, ComponentNameIsTheObjectName) {
    TForm form(nullptr);
    form.SetName("fm_main");
    auto* panel = new TPanel(&form, &form);
    panel->SetName("Panel2");
    EXPECT_EQ(form.objectName(), "fm_main");
    EXPECT_EQ(form.findChild<TPanel*>("Panel2"), panel);
    // findChild needs the exact case, while FindComponent finds "Panel2" from "panel2".
    EXPECT_EQ(form.FindComponent("panel2"), panel);
}

TEST(DataModuleTest, FoundByNameWhileItLives) {
    auto* module = new TDataModule(nullptr);
    module->SetName("dm");
    // The lookup ignores case ("DM" finds "dm"), and deleting the module removes it from the
    // lookup.
    EXPECT_EQ(FindDataModule("DM"), module);
    delete module;
    EXPECT_EQ(FindDataModule("dm"), nullptr);
}

TEST(FontTest, SongFaceShowsInTheInstalledMingFace) {
    const QFont font = MakeFont("宋体", 12);
    const QFontInfo shown(font);
    // The Song name must resolve to an installed face whose family begins with "AR PL UMing", at
    // 12 pixels, the same pixel size a new form uses.
    EXPECT_TRUE(shown.family().startsWith("AR PL UMing")) << shown.family().toStdString();
    EXPECT_EQ(shown.pixelSize(), 12);
    EXPECT_EQ(TForm(nullptr).font().pixelSize(), 12);
}

} // namespace
