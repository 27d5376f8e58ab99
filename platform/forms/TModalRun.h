#pragma once
// One modal run (a modal window, a message box, a dialog): while it lasts the thread's other visible,
// enabled top-level windows are disabled; when it ends exactly those are enabled again, the window
// that was active before is made active again and the widget that had the keyboard focus gets it back.
#include <QPointer>
#include <QWidget>

#include <vector>

class TModalRun {
public:
    // modalWindow, when given, is the window of the run itself, which stays enabled.
    explicit TModalRun(const QWidget* modalWindow = nullptr);
    ~TModalRun();
    TModalRun(const TModalRun&) = delete;
    TModalRun& operator=(const TModalRun&) = delete;

    // Makes the window the active one. Unlike QWidget::activateWindow, it also asks when the window
    // only counts as active because its owner is.
    static void Activate(QWidget* window);

private:
    void disableWindows(const QWidget* modalWindow);
    void giveFocusBack();

    std::vector<QPointer<QWidget>> m_disabled;
    QPointer<QWidget> m_previousActive;
    // The widget that had the focus, then its parents up to its window: the first still shown when
    // the run ends gets the focus back (an editor closed meanwhile hands it to its owner).
    std::vector<QPointer<QWidget>> m_focusChain;
};
