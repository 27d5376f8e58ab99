#include "platform/report/ReportErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace ReportErrorBox {

namespace {
Handler& installed() {
    static Handler handler;
    return handler;
}
} // namespace

Handler setHandler(Handler handler) {
    Handler previous = std::move(installed());
    installed() = std::move(handler);
    return previous;
}

void show(const QString& message) {
    if (installed()) {
        installed()(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("报表"), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

} // namespace ReportErrorBox
