/*
 * Draws cell text itself and builds the cell editors. paint lets the style draw an empty cell,
 * then lays the text over it. createEditor registers each new editor with the grid's cell editing
 * before the view gets it. eventFilter passes the editor's key presses, shortcut overrides and
 * focus losses to that cell editing, which decides what the editor sees.
 */
#include "platform/grid/TdxGridDelegate.h"

#include "platform/grid/TdxCellEditor.h"
#include "platform/grid/TdxDBGrid.h"
#include "platform/grid/TdxGridCellEditing.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

#include <utility>

TdxGridDelegate::TdxGridDelegate(TdxDBGrid* grid, TdxGridCellEditing& editing)
    : QStyledItemDelegate(grid), m_grid(grid), m_editing(editing) {}

void TdxGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // The text is moved out of the option, so drawControl paints only background, selection and
    // focus frame, and the text is drawn once below.
    const QString text = std::exchange(cell.text, QString());
    const QWidget* widget = cell.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (text.isEmpty())
        return;
    // The cells hold neither icons nor check boxes: the text has the cell less the style's margins.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = cell.rect.adjusted(margin, 0, -margin, 0);
    // A disabled cell uses the disabled colours; otherwise the window's active state picks normal
    // or inactive colours.
    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : cell.state & QStyle::State_Active   ? QPalette::Normal
                                                                             : QPalette::Inactive;
    painter->save();
    painter->setPen(cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                  : QPalette::Text));
    // When the cached painter does not draw the text, it is drawn here with plain Qt text drawing,
    // elided to the area's width by the cell's elide mode.
    if (!m_texts.draw(painter, cell.font, area, cell.displayAlignment, text)) {
        painter->setFont(cell.font);
        painter->drawText(area, static_cast<int>(cell.displayAlignment),
                          QFontMetrics(cell.font).elidedText(text, cell.textElideMode, area.width()));
    }
    painter->restore();
}

QWidget* TdxGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex& index) const {
    auto* editor = new TdxCellEditor(parent);
    // The text stays where the cell shows it: numbers at the right.
    editor->setAlignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>());
    // An empty pattern means the column restricts nothing. The validator is a child of the editor,
    // so it goes away with it.
    const std::string pattern = m_grid->editPattern(index.column());
    if (!pattern.empty())
        editor->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QString::fromStdString(pattern)), editor));
    // The editing side learns of the editor before the view shows it. It decides there whether the
    // editor starts read-only and starts watching its typing.
    m_editing.opened(editor);
    return editor;
}

void TdxGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* cellEditor = static_cast<TdxCellEditor*>(editor);
    // The editor's own started flag makes every later call a no-op, so its text is set once.
    if (!cellEditor->started())
        cellEditor->start(index.data(Qt::EditRole).toString());
}

bool TdxGridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<TdxCellEditor*>(object);
    if (!editor)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        // A true result keeps the key from the editor.
        return m_editing.keyPress(static_cast<QKeyEvent*>(event));
    case QEvent::ShortcutOverride:
        // Keys the grid acts on must reach it as key presses, not as shortcuts of the window.
        if (m_editing.isGridKey(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            // Accepting the override makes Qt send the key to the editor as a key press, where
            // keyPress takes it.
            return true;
        }
        return false;
    case QEvent::FocusOut:
        m_editing.focusOut(static_cast<QFocusEvent*>(event)->reason());
        // The editor still receives its focus-out event after the editing side has reacted.
        return false;
    default:
        return false;
    }
}
