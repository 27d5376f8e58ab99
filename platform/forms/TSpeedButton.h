#pragma once
#include "platform/rtl/PlatformApi.h"
// A tool button with a glyph left of its caption: takes no keyboard focus, clicks on release, and
// shows the glyph strip's second image while disabled.
#include "platform/forms/FormTypes.h"
#include "platform/forms/TQtComponent.h"

#include <QAbstractButton>
#include <QPixmap>

class PLATFORM_API TSpeedButton : public TQtComponent<QAbstractButton> {
    Q_OBJECT
public:
    explicit TSpeedButton(TComponent* owner, QWidget* parent = nullptr);

    // A strip of square images side by side: the first for enabled, the second for disabled.
    const QPixmap& Glyph() const { return m_glyph; }
    void SetGlyph(const QPixmap& glyph);
    // How many images the strip holds, taken from its shape (width a multiple of its height).
    int NumGlyphs() const { return m_numGlyphs; }

    QColor FontColor() const { return palette().color(QPalette::ButtonText); }
    void SetFontColor(const QColor& color);

    // Runs on each click, through the default error report.
    TNotifyEvent OnClick;

    // Draws the glyph and the caption, centred together, pushed in while the button is held down;
    // the standard and the flat look share it.
    void DrawContent(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap currentImage() const;

    QPixmap m_glyph;
    int m_numGlyphs = 1;
};
