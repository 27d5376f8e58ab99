#pragma once
// The grid's table of cell texts over its dataset: one row per record the dataset has read, one
// column per grid column (in creation order; the header view keeps the shown order). Rows come
// lazily through canFetchMore/fetchMore unless the grid loads every record.
#include <QAbstractTableModel>

class TdxDBGrid;

class TdxGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TdxGridModel(TdxDBGrid* grid);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Reads further records, in one read, until the model holds that many rows or all there are.
    void fetchTo(int rows);

    // How many rows one lazy fetch asks for (the rows the grid can show).
    void setFetchBatch(int rows) { m_fetchBatch = rows < 1 ? 1 : rows; }
    // Follows the dataset's record count after inserts, deletes and reads; every cell is repainted.
    void refresh();
    // Repaints the cells of one row.
    void refreshRow(int row);
    // The set of columns changed.
    void rebuild();
    // Adds or removes rows at the end until the row count matches the dataset; the cells already
    // shown are not repainted.
    void syncRowCount();

private:
    int dataSetCount() const;
    void read(int records);

    TdxDBGrid* m_grid;
    int m_rowCount = 0;
    int m_fetchBatch = 32;
};
