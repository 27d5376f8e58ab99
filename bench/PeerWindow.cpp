/*
 * Builds a window from stock Qt parts that lists a company's documents and the lines of the
 * current one. Connection opens one QSqlDatabase per connection string and keeps it. The
 * constructor lays out a button panel, the two views and a totals label. Show runs the document
 * query, arranges its columns and makes row 0 current, which fires currentRowChanged into
 * showLinesOf. showLinesOf reruns the line query, arranges the line columns on its first call
 * only, reads every line and sums them into the label.
 */
#include "bench/PeerWindow.h"

#include "bench/BenchDatabase.h"
#include "bench/RawClient.h"
#include "bench/RawSqlite.h"
#include "platform/forms/Fonts.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <stdexcept>

namespace {

// One shown column: the query field it reads, its header caption, its width in pixels and, for
// numbers, how many decimals the delegate prints.
struct Column {
    const char* field;
    const char* caption;
    int width;
    bool number = false; // right-aligned, with the decimals below
    // FloatingPointShortest prints as few decimals as the value needs, so 3 shows as 3 and 2.5 as
    // 2.5.
    int decimals = QLocale::FloatingPointShortest;
};

// The order here is the order on screen; every field must be a column name of RawSql::Documents,
// GJBJ00 being the alias of its decode().
const Column kDocumentColumns[] = {
    {"DHAO00", "购进单号", 82, true}, {"DWDM00", "供货单位代码", 114}, {"DWMC00", "供货单位名称", 128},
    {"CKRQ00", "制单日期", 76},       {"CKRYMC", "制单人员", 76},      {"YWRQ00", "审核日期", 85},
    {"YWRYMC", "审核人员", 92},       {"GJBJ00", "购进标记", 66},      {"FPHAO0", "发票号", 63},
};

const Column kLineColumns[] = {
    {"SPDM00", "商品代码", 108},           {"SPMC00", "商品名称", 114},
    {"DJIA00", "单价（条）", 93, true, 6}, {"SL0000", "数量（条）", 178, true},
    {"JE0000", "金额", 153, true, 2},      {"SE0000", "税额", 152, true, 2},
};

struct Button {
    const char* caption;
    int left;
    int width;
    const char* glyph;
};

// Placed by fixed pixel geometry inside the panel and outside any layout; nothing is connected to
// them, so they only paint.
const Button kButtons[] = {
    {"编辑", 0, 57, "edit"},    {"保存", 56, 57, "save"},      {"取消", 112, 57, "cancel"},
    {"审核", 168, 57, "audit"}, {"弃审", 224, 57, "withdraw"}, {"打印", 280, 65, "print"},
    {"退出", 344, 65, "exit"},
};

QFont windowFont() {
    return MakeFont("宋体", 12);
}

// Qt's drivers take "?" where the raw statements number their parameters.
QString withQuestionMarks(const char* sql) {
    // Binding is positional through addBindValue, so each $n must appear once and in ascending
    // order: "A=$1 AND B=$2" becomes "A=? AND B=?".
    return QString::fromUtf8(sql).replace(QRegularExpression("\\$\\d+"), "?");
}

// Numbers right-aligned, with a fixed count of decimals or as few as they need.
class NumberDelegate : public QStyledItemDelegate {
public:
    NumberDelegate(int decimals, QObject* parent) : QStyledItemDelegate(parent), m_decimals(decimals) {}
    // A fixed count pads as well as rounds: with 2 decimals, 3 becomes 3.00.
    QString displayText(const QVariant& value, const QLocale& locale) const override {
        return locale.toString(value.toDouble(), 'f', m_decimals);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }

private:
    int m_decimals;
};

QTableView* makeView(QWidget* parent, QSqlQueryModel* model) {
    auto* view = new QTableView(parent);
    view->setModel(model);
    view->setFont(windowFont());
    view->horizontalHeader()->setFont(windowFont());
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setMinimumSectionSize(1);
    // Rows are as tall as the font plus 4 pixels; a minimum section size of 1 lets that height go
    // below the header's default minimum.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

// Shows the listed columns in their order, with their captions, widths and number formats; hides
// the rest of the query's columns.
template <size_t N> void arrangeColumns(QTableView* view, QSqlQueryModel& model, const Column (&columns)[N]) {
    const QSqlRecord record = model.record();
    for (int column = 0; column < record.count(); ++column)
        view->setColumnHidden(column, true);
    QHeaderView* header = view->horizontalHeader();
    for (size_t visual = 0; visual < N; ++visual) {
        const Column& spec = columns[visual];
        const int logical = record.indexOf(spec.field);
        view->setColumnHidden(logical, false);
        // Moving each listed section to its own index in turn leaves them at visual positions 0 to
        // N-1 in table order; DHAO00, logical 1 in the document query, is moved to visual 0 first.
        header->moveSection(header->visualIndex(logical), static_cast<int>(visual));
        header->resizeSection(logical, spec.width);
        model.setHeaderData(logical, Qt::Horizontal, QString::fromUtf8(spec.caption));
        // The delegate is parented to the view so it is deleted with it, since
        // setItemDelegateForColumn does not take ownership.
        if (spec.number)
            view->setItemDelegateForColumn(logical, new NumberDelegate(spec.decimals, view));
    }
}

QSqlQuery runQuery(const QSqlDatabase& db, const char* sql, const QVariantList& values) {
    QSqlQuery query(db);
    query.prepare(withQuestionMarks(sql));
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw std::runtime_error(query.lastError().text().toStdString());
    return query;
}

} // namespace

QSqlDatabase PeerWindow::Connection(BenchDatabase& database) {
    // Keyed by connection string; operator[] inserts an empty name on first use, which marks a
    // database not yet opened.
    static std::map<std::string, QString> opened;
    auto& name = opened[database.ConnectionString()];
    if (!name.isEmpty())
        return QSqlDatabase::database(name);
    // The size is read after that insertion, so the first database gets "peer1" and the second
    // "peer2", each its own Qt connection.
    name = QString("peer%1").arg(opened.size());
    QSqlDatabase db;
    // For SQLite the connection string is the file name; for PostgreSQL it is passed whole as the
    // QPSQL connect options.
    if (database.Driver() == DbDialect::SQLite) {
        db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(QString::fromStdString(database.ConnectionString()));
    } else {
        db = QSqlDatabase::addDatabase("QPSQL", name);
        db.setConnectOptions(QString::fromStdString(database.ConnectionString()));
    }
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
    if (database.Driver() == DbDialect::SQLite)
        RawSqlite::RegisterDecode(*static_cast<sqlite3**>(db.driver()->handle().data()));
    return db;
}

PeerWindow::PeerWindow(BenchDatabase& database, const std::string& company)
    : m_db(Connection(database)), m_company(company), m_window(std::make_unique<QWidget>()) {
    m_window->setFont(windowFont());
    m_window->resize(1000, 600);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* panel = new QWidget(m_window.get());
    panel->setFixedHeight(29);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(98, 151, 168));
    panel->setPalette(palette);
    for (const Button& spec : kButtons) {
        auto* button = new QToolButton(panel);
        button->setText(QString::fromUtf8(spec.caption));
        button->setIcon(QPixmap(QString(":/glyphs/%1.png").arg(spec.glyph)));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setGeometry(spec.left, 1, spec.width, 28);
    }
    layout->addWidget(panel);

    m_documents = makeView(m_window.get(), &m_documentModel);
    m_documents->setFixedHeight(188);
    layout->addWidget(m_documents);
    m_lines = makeView(m_window.get(), &m_lineModel);
    layout->addWidget(m_lines, 1);
    m_totals = new QLabel(m_window.get());
    layout->addWidget(m_totals);
    layout->addWidget(new QStatusBar(m_window.get()));

    // Each change of the current document row, from the keyboard or from setCurrentIndex in Show,
    // reruns the line query for that row.
    QObject::connect(m_documents->selectionModel(), &QItemSelectionModel::currentRowChanged,
                     [this](const QModelIndex& current) { showLinesOf(current.row()); });
}

PeerWindow::~PeerWindow() = default;

std::unique_ptr<ShownWindow> PeerWindow::OnListCompany(BenchDatabase& database) {
    return std::make_unique<PeerWindow>(database, BenchDatabase::ListCompany);
}

void PeerWindow::Show() {
    m_documentModel.setQuery(runQuery(m_db, RawSql::Documents, {QString::fromStdString(m_company)}));
    arrangeColumns(m_documents, m_documentModel, kDocumentColumns);
    // Making row 0 current triggers showLinesOf(0) through the connection made in the constructor;
    // with no documents the index is invalid and its row of -1 is ignored there.
    m_documents->setCurrentIndex(m_documentModel.index(0, m_documentModel.record().indexOf("DHAO00")));
    m_window->show();
    // Lets pending paint events run; grab then renders the window into a pixmap that is discarded,
    // so both views have painted before Show returns.
    QCoreApplication::processEvents();
    m_window->grab();
}

void PeerWindow::showLinesOf(int documentRow) {
    if (documentRow < 0) // the document list is being reset
        return;
    const QSqlRecord document = m_documentModel.record(documentRow);
    // Checked before setQuery, because the line model has no columns only until its first query;
    // the header keeps the arranged columns across later queries.
    const bool first = m_lineModel.columnCount() == 0;
    m_lineModel.setQuery(runQuery(m_db, RawSql::Lines, {document.value("GSDW00"), document.value("DHAO00")}));
    if (first)
        arrangeColumns(m_lines, m_lineModel, kLineColumns);
    // The totals need every line, not only the first screen.
    while (m_lineModel.canFetchMore())
        m_lineModel.fetchMore();
    // QSqlQueryModel reads rows in batches and rowCount counts only the fetched ones, hence the
    // fetch loop before summing.
    double quantity = 0, amount = 0, tax = 0;
    for (int line = 0; line < m_lineModel.rowCount(); ++line) {
        const QSqlRecord values = m_lineModel.record(line);
        quantity += values.value("SL0000").toDouble();
        amount += values.value("JE0000").toDouble();
        tax += values.value("SE0000").toDouble();
    }
    const QLocale locale;
    // %1 is the line count, then quantity, amount and tax with two decimals; for three lines of
    // quantity 1, 2 and 3 the second number shows as 6.00.
    m_totals->setText(QString("合计：%1    %2    %3    %4")
                          .arg(m_lineModel.rowCount())
                          .arg(locale.toString(quantity, 'f', 2), locale.toString(amount, 'f', 2),
                               locale.toString(tax, 'f', 2)));
}
