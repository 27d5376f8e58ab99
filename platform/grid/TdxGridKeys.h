#pragma once
// The grid's own keys, after the form's key handler: the line commands (Ctrl+Delete, Insert, Escape,
// Down on the last line, Ctrl+Home and Ctrl+End) and the cell moves of Tab, Left and Right.
class QKeyEvent;
class TdxDBGrid;

class TdxGridKeys {
public:
    explicit TdxGridKeys(TdxDBGrid* grid) : m_grid(grid) {}

    // A key for the grid, pressed on it or passed on by its cell editor; callHandler: OnKeyDown has
    // not seen the key yet.
    void press(QKeyEvent* event, bool callHandler);

private:
    void deleteLine();
    void insertLine();
    void cancelLine();
    // Ctrl+Home and Ctrl+End: the dataset's first or last record, read up to it.
    void moveToFirstOrLast(bool last);
    bool atLastLine() const;
    void settleLastLine();
    // Moves the focus by step cells along the line; past its ends to the next or previous line when
    // toOtherLines is set (whole-line selection moves lines).
    void moveCell(int step, bool toOtherLines);
    void moveToLine(int row);

    TdxDBGrid* m_grid;
};
