#pragma once
// Acts on the audit window while a showdll call runs it modally: once the top-level window named
// "fm_main" is shown, it runs the test's action on it and then closes it, so that the call returns.
// A message box that turns up instead fails the test and is closed, so no run is left hanging, unless
// the test expects boxes: then each is recorded and closed.
#include <QObject>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

class QWidget;

class AuditWindowDriver : public QObject {
public:
    using Action = std::function<void(QWidget& window)>;
    // How the run is ended after the action.
    enum class Ending { Close, Quit, ByAction };

    explicit AuditWindowDriver(Action action = {}, Ending ending = Ending::Close);
    // After a quit, lets the thread's event loops run again (a quit leaves every later loop ending at
    // once until the application's own loop has run).
    ~AuditWindowDriver() override;

    // Whether the audit window was shown during the run.
    bool Shown() const { return m_shown; }
    // Records and closes message boxes instead of failing on them.
    void ExpectBoxes() { m_expectBoxes = true; }
    // The texts of the boxes recorded.
    const std::vector<std::string>& Boxes() const { return m_boxes; }

private:
    void poll();

    QTimer m_timer;
    Action m_action;
    Ending m_ending;
    bool m_shown = false;
    bool m_expectBoxes = false;
    std::vector<std::string> m_boxes;
};
