#pragma once
#include "platform/rtl/PlatformApi.h"
// A top-level window of the library: frame, caption, client size, placement, colour and font, the
// vertical alignment of its controls and its modal run.
#include "platform/forms/FormTypes.h"
#include "platform/forms/TQtComponent.h"

#include <QEventLoop>
#include <QWidget>

#include <optional>
#include <string>

class PLATFORM_API TForm : public TQtComponent<QWidget> {
    Q_OBJECT
public:
    // A window without a Qt parent; while shown it is owned by the application window.
    explicit TForm(TComponent* owner);
    // Freeing a window in its modal run ends the run.
    ~TForm() override;

    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle style);
    TBorderIcons BorderIcons() const { return m_borderIcons; }
    void SetBorderIcons(TBorderIcons icons);

    std::string Caption() const { return windowTitle().toStdString(); }
    void SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

    // The size of the area inside the frame; frameless, that is the whole window.
    int ClientWidth() const { return width(); }
    void SetClientWidth(int width);
    int ClientHeight() const { return height(); }
    void SetClientHeight(int height);

    // The outer size, frame included. The frame is known only once the window exists, so a size set
    // before is applied again when the window is shown.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);

    // Applied each time the window is shown.
    TPosition Position() const { return m_position; }
    void SetPosition(TPosition position) { m_position = position; }
    // Where poMainFormCenter puts a window of that outer size on a screen of that size, as the
    // library's application has no main form: centred, halves rounded toward zero, never negative.
    static QPoint MainFormCenterPosition(const QSize& screen, const QSize& window);

    // Brings the window, frame included, whole into a screen's available area at no less than its
    // minimum size. Where it already lies whole in one screen's area at that size it stays exactly as
    // it is; otherwise it goes into the area of the application window's screen (else the primary).
    void MakeFullyVisible();
    // The frame that MakeFullyVisible gives a window in area: the frame itself where it lies whole in
    // area at no less than minimum; otherwise each side sized into [minimum, area] (the area winning)
    // and then moved the least way that puts it whole in the area.
    static QRect FullyVisibleFrame(const QRect& frame, const QRect& area, const QSize& minimum);

    // Makes control (any widget) a child of the window aligned at that height; see TAlignLayout.
    void SetAlign(QWidget* control, TAlign align, int height);

    // Runs after the window is shown; an error is reported and the window stays open.
    TNotifyEvent OnShow;

    // Shows the window and runs a nested event loop until ModalResult is set, the window is closed
    // or the application quits; the other windows take no input meanwhile. Returns ModalResult.
    TModalResult ShowModal();
    // Asks the window to close; in a modal run the result is mrCancel.
    void Close() { close(); }
    void Hide() { hide(); }
    TModalResult ModalResult() const { return m_modalResult; }
    // A value other than mrNone ends the modal run.
    void SetModalResult(TModalResult result);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void applyWindowFlags();
    void applyOuterSize();
    void applyPosition();
    void applyTabOrder();

    TBorderStyle m_borderStyle = bsSizeable;
    TBorderIcons m_borderIcons = biSystemMenu | biMinimize | biMaximize;
    TPosition m_position = poDesigned;
    TModalResult m_modalResult = mrNone;
    QEventLoop* m_modalLoop = nullptr;
    std::optional<int> m_outerWidth;
    std::optional<int> m_outerHeight;
};
