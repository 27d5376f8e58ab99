/*
 * Builds the host's main window and data module on a bench database through CallObjects, inside a
 * visible 300 by 200 host widget, and exposes the counts of the list query and the line query to
 * the scenarios. PeakResidentKb reads the process's peak resident size from /proc.
 */
#include "bench/BenchWindow.h"

#include "bench/BenchDatabase.h"
#include "data/mocuna_dm.h"
#include "platform/db/TQuery.h"
#include "platform/grid/TdxDBGrid.h"
#include "workspace/CallObjects.h"
#include "workspace/mocuna_main.h"

#include <QCoreApplication>

#include <fstream>

BenchWindow::BenchWindow(BenchDatabase& database, const std::string& company)
    : m_host(std::make_unique<QWidget>()) {
    m_host->resize(300, 200);
    m_host->show();
    m_call = std::make_unique<CallObjects>(m_host.get(), database.Session());
    m_dm = &m_call->CreateDataModule();
    m_window = &m_call->CreateMainWindow();
    m_window->SetClientHeight(600);
    m_window->SetClientWidth(1000);
    m_call->FillHostContext({company, "", "A01", "bench"});
}

std::unique_ptr<ShownWindow> BenchWindow::OnListCompany(BenchDatabase& database) {
    return std::make_unique<BenchWindow>(database, BenchDatabase::ListCompany);
}

BenchWindow::~BenchWindow() = default;

void BenchWindow::Show() {
    m_window->show();
    // Pending events run first, so the show and its queued layout are done before the grab paints.
    QCoreApplication::processEvents();
    // Rendering the whole window paints every visible cell of both grids, as the first paint does.
    m_window->grab();
}

QAbstractItemView* BenchWindow::DocumentView() const {
    return m_window->dbg_xstykfp1;
}

int BenchWindow::DocumentsRead() const {
    return m_dm->qry_xstgjfp1->FetchedCount();
}

int BenchWindow::CurrentDocument() const {
    return m_dm->qry_xstgjfp1->RecordIndex();
}

int BenchWindow::LineCount() const {
    return m_dm->qry_xstgjfp2->FetchedCount();
}

// Scans /proc/self/status key by key, skipping the rest of each line; returns 0 when the file
// cannot be read or has no VmHWM line.
long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmHWM:" && status >> value)
            return value;
        status.ignore(256, '\n');
    }
    return 0;
}
