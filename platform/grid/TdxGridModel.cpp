/*
 * Serves the grid's cells from the records its dataset has read so far. m_rowCount follows the
 * dataset's read count only when syncRowCount, rebuild or read runs, so the view's rows always
 * change through matched begin/end insert, remove or reset calls. A lazy read from the view goes
 * through fetchMore, then read, which fetches from the dataset, brings the row count up and then
 * tells the grid. Cell texts come from the column's own formatting; alignment comes from the field
 * or the column header.
 */
#include "platform/grid/TdxGridModel.h"

#include "platform/db/TDataSet.h"
#include "platform/db/TField.h"
#include "platform/grid/GridAlignment.h"
#include "platform/grid/TdxDBGrid.h"
#include "platform/grid/TdxDBGridColumn.h"
#include "platform/rtl/ErrorReport.h"

TdxGridModel::TdxGridModel(TdxDBGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

int TdxGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rowCount;
}

int TdxGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_grid->ColumnCount();
}

QVariant TdxGridModel::data(const QModelIndex& index, int role) const {
    // Rows past m_rowCount give no data, even if the dataset has read more since the last sync.
    if (!index.isValid() || index.row() >= m_rowCount)
        return {};
    const TdxDBGridColumn* column = m_grid->logicalColumn(index.column());
    const TField* field = column ? column->Field() : nullptr;
    // While the dataset holds back its notifications the rows shown may outnumber its records.
    if (!field || index.row() >= m_grid->dataSet()->FetchedCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        // The record is found by row number and the field by its index in the record; the display
        // role gets the column's cell text and the edit role its edit text.
        const Variant value = m_grid->dataSet()->RecordValue(index.row(), field->Index());
        const std::string text =
            role == Qt::DisplayRole ? column->CellText(*field, value) : column->EditText(*field, value);
        return QString::fromStdString(text);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(QtAlignment(field->Alignment()));
    default:
        return {};
    }
}

QVariant TdxGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const TdxDBGridColumn* column = orientation == Qt::Horizontal ? m_grid->logicalColumn(section) : nullptr;
    if (!column)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(column->Caption());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(QtAlignment(column->HeaderAlignment()));
    default:
        return {};
    }
}

Qt::ItemFlags TdxGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editability is decided per column by the grid, so every row of a column is editable alike.
    if (index.isValid() && m_grid->cellEditable(index.column()))
        result |= Qt::ItemIsEditable;
    return result;
}

bool TdxGridModel::canFetchMore(const QModelIndex& parent) const {
    const TDataSet* dataSet = m_grid->dataSet();
    // A valid parent means a child of a cell, and this flat table has none; a closed or missing
    // dataset has nothing more to read.
    return !parent.isValid() && dataSet && dataSet->Active() && !dataSet->AllFetched();
}

void TdxGridModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent))
        read(m_fetchBatch);
}

void TdxGridModel::fetchTo(int rows) {
    // Example: with 40 rows read and rows at 100, one read asks for 60 more records; at 100 or
    // above nothing is read.
    if (canFetchMore({}) && rows > dataSetCount())
        read(rows - dataSetCount());
}

void TdxGridModel::read(int records) {
    // Called from inside the view's painting and scrolling: a read error is reported here.
    ReportErrors([this, records] { m_grid->dataSet()->FetchMore(records); });
    // The rows are synced before recordsRead so the grid already sees the new rows when it is
    // told.
    syncRowCount();
    m_grid->recordsRead();
}

void TdxGridModel::refresh() {
    syncRowCount();
    // An empty table or one without columns emits nothing, since index(-1, …) would be invalid.
    if (m_rowCount > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1));
}

void TdxGridModel::refreshRow(int row) {
    if (row >= 0 && row < m_rowCount && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TdxGridModel::rebuild() {
    // A reset is used because the column count changes, which insert and remove signals cannot
    // express; m_rowCount is set between the two calls so the view reads the new count.
    beginResetModel();
    m_rowCount = dataSetCount();
    endResetModel();
}

void TdxGridModel::syncRowCount() {
    const int count = dataSetCount();
    // Example: 10 rows shown and 25 records read inserts rows 10 to 24; going from 25 back to 10
    // removes rows 10 to 24.
    if (count > m_rowCount) {
        beginInsertRows(QModelIndex(), m_rowCount, count - 1);
        m_rowCount = count;
        endInsertRows();
    } else if (count < m_rowCount) {
        beginRemoveRows(QModelIndex(), count, m_rowCount - 1);
        m_rowCount = count;
        endRemoveRows();
    }
}

int TdxGridModel::dataSetCount() const {
    const TDataSet* dataSet = m_grid->dataSet();
    // A missing or closed dataset counts as empty, so syncing after a close removes every row.
    return dataSet && dataSet->Active() ? dataSet->FetchedCount() : 0;
}
