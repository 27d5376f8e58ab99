#pragma once
// The window a Qt developer would build from stock parts for the same job: two QTableViews over
// QSqlQueryModels on Qt SQL's own drivers (QSQLITE, QPSQL), the same two lists with the same
// columns, fonts and sizes as the audit window, the line list queried again whenever the current
// document changes, and the totals of the lines below them.
#include "bench/ShownWindow.h"

#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QTableView>
#include <QWidget>

#include <memory>
#include <string>

class BenchDatabase;
class QLabel;

class PeerWindow : public ShownWindow {
public:
    // Makes the window at the audit window's client size for the company; shows nothing yet.
    PeerWindow(BenchDatabase& database, const std::string& company);
    ~PeerWindow() override;
    // The window on the company whose documents the list benchmarks open.
    static std::unique_ptr<ShownWindow> OnListCompany(BenchDatabase& database);

    // Runs the document list, makes its first row current (which reads its lines), shows the window
    // and lets both views paint their first screen.
    void Show() override;
    QAbstractItemView* DocumentView() const override { return m_documents; }
    int DocumentsRead() const override { return m_documentModel.rowCount(); }
    int CurrentDocument() const override { return m_documents->currentIndex().row(); }
    int LineCount() const override { return m_lineModel.rowCount(); }

    // Qt's connection to the database, opened once per database and kept, as the session keeps ours.
    static QSqlDatabase Connection(BenchDatabase& database);

private:
    void showLinesOf(int documentRow);

    QSqlDatabase m_db;
    std::string m_company;
    QSqlQueryModel m_documentModel;
    QSqlQueryModel m_lineModel;
    std::unique_ptr<QWidget> m_window; // goes before the models it shows
    QTableView* m_documents = nullptr;
    QTableView* m_lines = nullptr;
    QLabel* m_totals = nullptr;
};
