#include "platform/grid/TdxGridDelegate.h"

#include "platform/grid/TdxCellEditor.h"
#include "platform/grid/TdxDBGrid.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

TdxGridDelegate::TdxGridDelegate(TdxDBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QWidget* TdxGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex& index) const {
    auto* editor = new TdxCellEditor(parent);
    // The text stays where the cell shows it: numbers at the right.
    editor->setAlignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>());
    const std::string pattern = m_grid->editPattern(index.column());
    if (!pattern.empty())
        editor->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QString::fromStdString(pattern)), editor));
    m_grid->editorCreated(editor);
    return editor;
}

void TdxGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* cellEditor = static_cast<TdxCellEditor*>(editor);
    if (!cellEditor->started())
        cellEditor->start(index.data(Qt::EditRole).toString());
}

bool TdxGridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<TdxCellEditor*>(object);
    if (!editor)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return m_grid->editorKeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::ShortcutOverride:
        // Keys the grid acts on must reach it as key presses, not as shortcuts of the window.
        if (m_grid->isGridKeyOfEditor(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::FocusOut:
        m_grid->editorFocusOut(static_cast<QFocusEvent*>(event)->reason());
        return false;
    default:
        return false;
    }
}
