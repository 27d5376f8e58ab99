#pragma once
// Paints the grid's cells, creates their editors and hands the editors' keys and focus changes to the
// grid's cell editing, which decides when an editor writes its text and closes.
#include "platform/grid/CellTextPainter.h"

#include <QStyledItemDelegate>

class TdxDBGrid;
class TdxGridCellEditing;

class TdxGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TdxGridDelegate(TdxDBGrid* grid, TdxGridCellEditing& editing);

    // The style paints the cell's background, selection and focus frame; its text is drawn already
    // laid out when it fits, else elided as the style does.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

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
    TdxGridCellEditing& m_editing;
    mutable CellTextPainter m_texts;
};
