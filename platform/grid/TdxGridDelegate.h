#pragma once
// Creates the grid's cell editors and hands their keys and focus changes to the grid, which decides
// when an editor writes its text and closes.
#include <QStyledItemDelegate>

class TdxDBGrid;

class TdxGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TdxGridDelegate(TdxDBGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // Fills a new editor only: later repaints of the cell must not overwrite what is being typed.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // The grid writes the editor's text itself, by its own rules.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TdxDBGrid* m_grid;
};
