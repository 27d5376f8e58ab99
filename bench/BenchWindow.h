#pragma once
// The main audit window as the host shows it, on a bench database and company: a host window that
// owns it, the data module, the window at the host's usual client size.
#include "bench/ShownWindow.h"

#include <memory>
#include <string>

#include <QWidget>

class BenchDatabase;
class CallObjects;
class Tdm;
class Tfm_main;

class BenchWindow : public ShownWindow {
public:
    // Makes the data module and the window for the company; shows nothing yet.
    BenchWindow(BenchDatabase& database, const std::string& company);
    ~BenchWindow() override;
    // The window on the company whose documents the list benchmarks open.
    static std::unique_ptr<ShownWindow> OnListCompany(BenchDatabase& database);

    // Shows the window (its show handler opens the queries) and lets both grids paint their first screen.
    void Show() override;
    QAbstractItemView* DocumentView() const override;
    int DocumentsRead() const override;
    int CurrentDocument() const override;
    int LineCount() const override;
    Tfm_main* Window() const { return m_window; }
    Tdm* Dm() const { return m_dm; }

private:
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<CallObjects> m_call;
    Tdm* m_dm = nullptr;
    Tfm_main* m_window = nullptr;
};

// VmHWM of this process in kB: its peak resident memory so far.
long PeakResidentKb();
