#include "platform/forms/TForm.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/TAlignLayout.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TModalRun.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace {

// Ends a modal run as a close does when the application is told to quit; the quit itself goes on
// to the application, so the host's own loop ends as well.
class QuitWatcher : public QObject {
public:
    explicit QuitWatcher(TForm* form) : m_form(form) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~QuitWatcher() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit)
            m_form->Close();
        return false;
    }

private:
    TForm* m_form;
};

// A stretch of one axis of the screen: where it starts and how far it reaches.
struct Span {
    int start;
    int extent;
};

// One axis of a window brought into a screen's area: its extent into [least, area] with the area
// winning, then its start moved the least way that puts it whole in the area.
Span fitSpan(Span window, Span area, int least) {
    const int extent = std::clamp(window.extent, std::min(least, area.extent), area.extent);
    return {std::clamp(window.start, area.start, area.start + area.extent - extent), extent};
}

} // namespace

TForm::TForm(TComponent* owner) : TQtComponent<QWidget>(owner) {
    setFont(MakeFont("宋体", 12));
    applyWindowFlags();
}

TForm::~TForm() {
    if (m_modalLoop)
        m_modalLoop->exit();
}

void TForm::SetBorderStyle(TBorderStyle style) {
    m_borderStyle = style;
    applyWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
    m_borderIcons = icons;
    applyWindowFlags();
}

void TForm::applyWindowFlags() {
    Qt::WindowFlags flags = m_borderStyle == bsDialog ? Qt::Dialog : Qt::Window;
    if (m_borderStyle == bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (m_borderIcons & biSystemMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if ((m_borderIcons & biMinimize) && m_borderStyle == bsSizeable)
            flags |= Qt::WindowMinimizeButtonHint;
        if ((m_borderIcons & biMaximize) && m_borderStyle == bsSizeable)
            flags |= Qt::WindowMaximizeButtonHint;
        if (m_borderStyle == bsDialog)
            flags |= Qt::MSWindowsFixedSizeDialogHint;
    }
    const bool visible = isVisible();
    setWindowFlags(flags);
    if (visible)
        show();
}

void TForm::SetClientWidth(int width) {
    m_outerWidth.reset();
    resize(width, height());
}

void TForm::SetClientHeight(int height) {
    m_outerHeight.reset();
    resize(width(), height);
}

void TForm::SetWidth(int width) {
    m_outerWidth = width;
    applyOuterSize();
}

void TForm::SetHeight(int height) {
    m_outerHeight = height;
    applyOuterSize();
}

void TForm::SetBounds(int left, int top, int width, int height) {
    move(qtExtent(left), qtExtent(top));
    m_outerWidth = width;
    m_outerHeight = height;
    applyOuterSize();
}

void TForm::applyOuterSize() {
    const QSize frame = frameExtra();
    resize(m_outerWidth ? qtExtent(qint64{*m_outerWidth} - frame.width()) : this->width(),
           m_outerHeight ? qtExtent(qint64{*m_outerHeight} - frame.height()) : this->height());
}

QPoint TForm::MainFormCenterPosition(const QSize& screen, const QSize& window) {
    return {std::max(0, (screen.width() - window.width()) / 2),
            std::max(0, (screen.height() - window.height()) / 2)};
}

void TForm::MakeFullyVisible() {
    const QRect frame = frameGeometry();
    const QSize frameAdds = frameExtra();
    // A window of no size is never mapped, so the least is one pixel even where the window asks none.
    const QSize minimum = (minimumSizeHint().expandedTo(minimumSize()) + frameAdds).expandedTo(QSize(1, 1));
    for (const QScreen* screen : QGuiApplication::screens())
        if (FullyVisibleFrame(frame, screen->availableGeometry(), minimum) == frame)
            return;
    const QWidget* handle = Application()->Handle();
    const QScreen* screen = handle ? handle->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect fitted = FullyVisibleFrame(frame, screen->availableGeometry(), minimum);
    move(fitted.topLeft());
    resize(fitted.size() - frameAdds);
}

QRect TForm::FullyVisibleFrame(const QRect& frame, const QRect& area, const QSize& minimum) {
    const Span across = fitSpan({frame.x(), frame.width()}, {area.x(), area.width()}, minimum.width());
    const Span down = fitSpan({frame.y(), frame.height()}, {area.y(), area.height()}, minimum.height());
    return {across.start, down.start, across.extent, down.extent};
}

void TForm::SetAlign(QWidget* control, TAlign align, int height) {
    if (control->parentWidget() != this)
        control->setParent(this);
    control->resize(control->width(), height);
    TAlignLayout::SetAlign(control, align);
}

TModalResult TForm::ShowModal() {
    m_modalResult = mrNone;
    TModalRun run(this);
    const QPointer<TForm> alive(this);
    QEventLoop loop;
    m_modalLoop = &loop;
    // However the run ends, an exception passing through it included, the loop dies here: a later
    // close or the destructor must not reach it.
    struct ForgetLoop {
        const QPointer<TForm>& form;
        ~ForgetLoop() {
            if (form)
                form->m_modalLoop = nullptr;
        }
    } forgetLoop{alive};
    QuitWatcher quitWatcher(this);
    show();
    raise();
    TModalRun::Activate(this);
    if (m_modalResult == mrNone)
        loop.exec(QEventLoop::DialogExec);
    // A window freed while it runs ends its run as cancelled; nothing of it may be touched.
    if (!alive)
        return mrCancel;
    // The application's exit ends every loop of the thread without a close; it counts as one.
    if (m_modalResult == mrNone)
        m_modalResult = mrCancel;
    hide();
    return m_modalResult;
}

void TForm::SetModalResult(TModalResult result) {
    m_modalResult = result;
    if (result != mrNone && m_modalLoop)
        m_modalLoop->exit();
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    Application()->AdoptWindow(this);
    applyOuterSize();
    m_outerWidth.reset();
    m_outerHeight.reset();
    applyPosition();
    applyTabOrder();
    Application()->DispatchEvent(OnShow, this);
}

void TForm::closeEvent(QCloseEvent* event) {
    if (m_modalLoop && m_modalResult == mrNone)
        SetModalResult(mrCancel);
    event->accept();
}

void TForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A modal window that is hidden by any other means still ends its run, or nothing could.
    if (!event->spontaneous() && m_modalLoop && m_modalResult == mrNone)
        SetModalResult(mrCancel);
}

void TForm::applyPosition() {
    if (m_position != poMainFormCenter)
        return;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move(screen.topLeft() + MainFormCenterPosition(screen.size(), frameGeometry().size()));
}

void TForm::applyTabOrder() {
    QList<QWidget*> controls;
    for (QWidget* control : findChildren<QWidget*>())
        if (control->property(TabOrderProperty).isValid())
            controls.append(control);
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
        return a->property(TabOrderProperty).toInt() < b->property(TabOrderProperty).toInt();
    });
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls.at(i - 1), controls.at(i));
    // The first control in tab order that can take the focus has it when the window opens.
    if (focusWidget())
        return;
    for (QWidget* control : controls)
        if (control->isEnabled() && (control->focusPolicy() & Qt::TabFocus)) {
            control->setFocus();
            return;
        }
}
