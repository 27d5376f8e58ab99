#include "platform/forms/TMessageEvent.h"

#include <QCoreApplication>

TMessageEvent::TMessageEvent(unsigned msg, qintptr wParam, qintptr lParam)
    : QEvent(Type()), Msg(msg), WParam(wParam), LParam(lParam) {}

QEvent::Type TMessageEvent::Type() {
    // A fixed number, so that a host built apart from the library knows it; registering it keeps
    // every other registration off it.
    static const QEvent::Type type =
        static_cast<QEvent::Type>(QEvent::registerEventType(QEvent::User + 0x400));
    return type;
}

qintptr SendMessage(QObject* window, unsigned msg, qintptr wParam, qintptr lParam) {
    TMessageEvent event(msg, wParam, lParam);
    QCoreApplication::sendEvent(window, &event);
    return event.Result;
}
