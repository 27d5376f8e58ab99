#pragma once
// The grid's cell editing: the one open cell editor, the keys it passes on to the grid, and when its
// text goes into the field, with the grid's OnEdited after every close that may have written it.
#include <QPointer>
#include <Qt>

class QKeyEvent;
class QWidget;
class TdxCellEditor;
class TdxDBGrid;

class TdxGridCellEditing {
public:
    // How the editor closes: writing a changed text and raising OnEdited, putting the start text back
    // first, or dropping it silently (lines reloaded, option sets changed).
    enum class Close { Write, Revert, Discard };

    explicit TdxGridCellEditing(TdxDBGrid* grid) : m_grid(grid) {}

    // The open cell editor, or null.
    TdxCellEditor* editor() const;
    // The delegate made an editor for the focused cell: it becomes the open one.
    void opened(TdxCellEditor* editor);

    // The keys the grid acts on even while the editor is open; the editor never types them.
    bool isGridKey(const QKeyEvent& event) const;
    // A key pressed in the editor; true when it is taken here and the editor must not see it.
    bool keyPress(QKeyEvent* event);
    // The editor lost the focus: unless only the window changed, it closes writing its text, and a
    // focus gone out of the grid leaves it.
    void focusOut(Qt::FocusReason reason);

    // Closes the open editor as how says; false when none was open.
    bool close(Close how);
    // Closes the editor writing its text; when the text cannot be written, the editor keeps it and
    // takes the focus back. False when the editor stayed open.
    bool closeOrKeepFocus();
    // Qt closes editors on its own when it resets the view: that close writes nothing.
    void closedByView(const QWidget* editor);
    // The dataset is about to post or settle the line: a changed text goes into it, with OnEdited.
    void textRequested();

private:
    void gridKey(QKeyEvent* event);
    // Writes a changed editor text into the field of the line being edited; false when nothing was written.
    bool writeText();
    void raiseEdited();
    void ensureEditing();

    TdxDBGrid* m_grid;
    QPointer<TdxCellEditor> m_editor;
    bool m_closing = false;
};
