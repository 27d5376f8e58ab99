#pragma once
#include "platform/rtl/PlatformApi.h"
// The flat painter of a window's panels and speed buttons: a panel keeps its colour with its raised
// edge in a lighter and a darker tint of it; a button is transparent, drawn as a highlight box while
// the mouse is over it or it is held down. Freeing it tells the application window.
#include "platform/forms/TQtComponent.h"

#include <QObject>
#include <QPointer>

class TPanel;
class TSpeedButton;

class PLATFORM_API TXPMenu : public TQtComponent<QObject> {
    Q_OBJECT
public:
    // The message sent to the application window when a painter is freed; both parameters are 0.
    static constexpr unsigned FreedMessage = 48306;

    // Paints the panels and speed buttons of the owner window, also those added before it is shown.
    explicit TXPMenu(TComponent* owner);
    // Gives the controls their own look back and sends FreedMessage to the application window, if
    // there is one.
    ~TXPMenu() override;

    bool Active() const { return m_active; }
    void SetActive(bool active);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hookControls();
    void unhookControls();

    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_hooked;
    bool m_active = true;
};
