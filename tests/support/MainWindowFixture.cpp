/*
 * Shows the main audit window inside a host widget over a database loaded with small documents,
 * and drives it as a user would. SetUp creates the host and a message box answerer, and showWindow
 * builds the call objects, data module and window. Helpers then click rows and buttons, press
 * keys, type into cell editors and answer the date dialog. Others read back grid texts, button
 * states and the box texts the answerer recorded.
 */
#include "tests/support/MainWindowFixture.h"

#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TSpeedButton.h"
#include "platform/grid/TdxDBGrid.h"
#include "tests/support/SmallDocuments.h"
#include "workspace/mocuna_Date.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

void MainWindowTest::SetUp() {
    DatabaseTest::SetUp();
    // A skipped PostgreSQL run or a failed database setup leaves no database, so Db() must not be
    // reached.
    if (IsSkipped() || HasFatalFailure())
        return;
    LoadSmallDocuments(Db().Database());
    m_host = std::make_unique<QWidget>();
    m_host->setObjectName("host");
    m_host->resize(300, 200);
    m_host->show();
    m_boxes = std::make_unique<MessageBoxAnswerer>();
}

void MainWindowTest::TearDown() {
    // The window and data module go first, then the answerer and the host given to the call
    // objects, and last the database they read.
    freeWindow();
    m_boxes.reset();
    m_host.reset();
    DatabaseTest::TearDown();
}

void MainWindowTest::showWindow(const std::string& company, const std::string& access,
                                const std::string& workingDate) {
    freeWindow();
    m_call = std::make_unique<CallObjects>(m_host.get(), Db().Session());
    m_call->CreateDataModule();
    m_window = &m_call->CreateMainWindow();
    m_window->SetClientHeight(600);
    m_window->SetClientWidth(1000);
    m_window->SetTop(40);
    m_window->SetLeft(20);
    m_call->FillHostContext({company, "", "A01", "王审核", workingDate, access});
    m_window->show();
    // An ASSERT here returns only from this helper, and the calling test goes on unless it checks
    // HasFatalFailure.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
}

void MainWindowTest::freeWindow() {
    m_window = nullptr;
    m_call.reset();
}

void MainWindowTest::closeWindow() {
    freeWindow();
    m_boxes = std::make_unique<MessageBoxAnswerer>();
}

void MainWindowTest::selectDocument(double number) {
    TQuery* list = dm->qry_xstgjfp1;
    // Walks the rows already fetched and fetches one more whenever they run out, stopping when
    // FetchMore yields none. A document far down the list is still found.
    for (int row = 0; row < list->FetchedCount() || list->FetchMore(1) > 0; ++row) {
        if (list->RecordValue(row, list->FieldByName("DHAO00")->Index()).AsFloat() != number)
            continue;
        TdxDBGrid* grid = m_window->dbg_xstykfp1;
        grid->scrollTo(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 0)).center());
        // The click must have moved the query's current record, which the field reads, to that
        // document.
        ASSERT_EQ(list->FieldByName("DHAO00")->AsFloat(), number);
        return;
    }
    FAIL() << "document " << number << " is not listed";
}

void MainWindowTest::click(TSpeedButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void MainWindowTest::pressOnLines(int key, Qt::KeyboardModifiers modifiers) {
    TdxDBGrid* grid = m_window->dbg_xstgjfp2;
    QWidget* target = grid->InplaceEditor() ? static_cast<QWidget*>(grid->InplaceEditor()) : grid;
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void MainWindowTest::typeIntoEditor(const QString& text) {
    QLineEdit* editor = m_window->dbg_xstgjfp2->InplaceEditor();
    ASSERT_NE(editor, nullptr) << "no cell editor is open";
    editor->selectAll();
    QTest::keyClicks(editor, text);
}

int MainWindowTest::auditPressingOkThenCancel() {
    int presses = 0;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        // Does nothing while the date dialog is absent or hidden, or while a message box is
        // active, since the box answerer handles those. The first press is Button1 and every later
        // press is Button2.
        if (!fm_date || !fm_date->isVisible() ||
            qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            return;
        QTest::mouseClick(presses++ == 0 ? fm_date->Button1 : fm_date->Button2, Qt::LeftButton);
    });
    user.start(10);
    click(m_window->sb_Audit);
    return presses;
}

QString MainWindowTest::cellText(TdxDBGrid* grid, int row, int column) {
    // The column is a shown position, and logicalIndex maps it to the model column, so moved
    // columns read as the user sees them.
    const int logical = grid->horizontalHeader()->logicalIndex(column);
    return grid->model()->index(row, logical).data().toString();
}

QStringList MainWindowTest::columnTexts(TdxDBGrid* grid, int column) {
    QStringList texts;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        texts << cellText(grid, row, column);
    return texts;
}

std::string MainWindowTest::documentButtons() const {
    std::string flags;
    for (const TSpeedButton* button : {m_window->sb_edit, m_window->sb_save, m_window->sb_cancel,
                                       m_window->sb_Audit, m_window->sb_CancelAudi})
        flags += button->isEnabled() ? '1' : '0';
    return flags;
}

QStringList MainWindowTest::boxTexts() const {
    QStringList texts;
    for (const auto& seen : m_boxes->seen())
        texts << seen.text;
    return texts;
}
