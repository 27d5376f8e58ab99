#pragma once
// The members of the grid's four option sets and the sets themselves.
#include "platform/grid/TOptionSet.h"

// How the grid draws its lines and columns.
enum TdxDBGridOptionView {
    edgoAutoWidth,        // the columns share the grid's width in proportion to their widths
    edgoBandHeaderWidth,  // band widths follow their columns (one band: no visible effect)
    edgoInvertSelect,     // one cell of the current line holds the focus; wins over edgoRowSelect
    edgoRowSelect,        // the whole current line is highlighted and no cell editor opens
    edgoShowButtonAlways, // editor buttons drawn in every cell, not only inside an open editor
    edgoUseBitmap         // cells are painted off screen first (the view always double-buffers)
};

// What the grid may do to its dataset.
enum TdxDBGridOptionDB {
    edgoCancelOnExit,   // a new line with nothing typed is cancelled when the focus leaves the grid
    edgoCanAppend,      // Down on the last line appends a line
    edgoCanDelete,      // Ctrl+Delete deletes the current line
    edgoCanInsert,      // Insert adds a blank line (never while edgoRowSelect is on)
    edgoCanNavigation,  // the dataset may be moved from an attached navigator
    edgoConfirmDelete,  // a deletion asks first
    edgoLoadAllRecords, // every record is read at once; otherwise only the rows shown
    edgoUseBookmarks    // lines are found again by bookmark after the dataset changes
};

// How the grid reacts to keys and the mouse.
enum TdxDBGridOptionBehavior {
    edgoAutoSort,         // header clicks re-sort (never done: the query keeps its order)
    edgoDragScroll,       // dragging past an edge scrolls
    edgoEditing,          // cells can be edited
    edgoEnterShowEditor,  // Enter on a cell without an editor opens one
    edgoImmediateEditor,  // a click on a cell opens its editor at once
    edgoMouseScroll,      // the mouse wheel scrolls the lines
    edgoResetColumnFocus, // a change of the current line puts the focus back on the first column
    edgoTabs,             // Tab and Shift+Tab move between cells instead of leaving the grid
    edgoTabThrough,       // cell-to-cell moves by Tab go on to the next or previous line
    edgoVertThrough       // Left and Right at the line's ends go on to the previous or next line
};

// What the user may rearrange by dragging.
enum TdxDBGridOptionCustomize { edgoBandMoving, edgoBandSizing, edgoColumnMoving, edgoColumnSizing };

using TdxDBGridOptionsView = TOptionSet<TdxDBGridOptionView>;
using TdxDBGridOptionsDB = TOptionSet<TdxDBGridOptionDB>;
using TdxDBGridOptionsBehavior = TOptionSet<TdxDBGridOptionBehavior>;
using TdxDBGridOptionsCustomize = TOptionSet<TdxDBGridOptionCustomize>;
