#pragma once
#include "platform/rtl/PlatformApi.h"
// A window message (number and two parameters) delivered to a window as a Qt event.
#include <QEvent>

class QObject;

class PLATFORM_API TMessageEvent : public QEvent {
public:
    TMessageEvent(unsigned msg, qintptr wParam, qintptr lParam);

    // The one registered event type of every window message.
    static QEvent::Type Type();

    unsigned Msg;
    qintptr WParam;
    qintptr LParam;
    // What the receiving window answers; 0 unless it sets it.
    qintptr Result = 0;
};

// Delivers the message to the window at once and returns its answer, as the window system's send does.
qintptr SendMessage(QObject* window, unsigned msg, qintptr wParam, qintptr lParam);
