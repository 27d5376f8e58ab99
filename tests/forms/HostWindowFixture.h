/*
 * A HostWindow records each TMessageEvent it receives and consumes it, passing all other events on
 * to QWidget. The fixture shows and activates it and flushes pending events before making it the
 * application's handle. TearDown clears the handle again.
 */
#pragma once
// A shown host window that is the application window for the length of a test, recording the
// window messages it receives.
#include "platform/forms/TApplication.h"
#include "platform/forms/TMessageEvent.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

class HostWindow : public QWidget {
public:
    struct Message {
        unsigned msg;
        qintptr wParam;
        qintptr lParam;
    };
    std::vector<Message> messages;

protected:
    bool event(QEvent* event) override {
        if (event->type() == TMessageEvent::Type()) {
            const auto* message = static_cast<TMessageEvent*>(event);
            messages.push_back({message->Msg, message->WParam, message->LParam});
            // Returning true marks the message as handled, so QWidget never sees it.
            return true;
        }
        return QWidget::event(event);
    }
};

class HostWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        host.setWindowTitle("host");
        host.resize(300, 200);
        host.show();
        host.activateWindow();
        QApplication::processEvents();
        Application()->SetHandle(&host);
    }
    void TearDown() override { Application()->SetHandle(nullptr); }

    HostWindow host;
};
