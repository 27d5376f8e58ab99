#pragma once
// A grid on a real database: a table of item lines, a cached-update query over it with the item
// fields read-only, a data source with automatic edit, and an active window holding a grid with the
// six columns of the document line grid (formats, footers and option sets as the window declares).
#include "platform/db/TDataSource.h"
#include "platform/db/TQuery.h"
#include "platform/grid/TdxDBGrid.h"
#include "platform/grid/TdxDBGridCurrencyColumn.h"
#include "platform/rtl/TComponent.h"
#include "tests/support/LocalizedNumber.h"
#include "tests/support/TestDatabase.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

struct LineRow {
    const char* code;
    const char* name;
    double price;
    double quantity;
    double amount;
    double tax;
};

class GridTest : public DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Writes the rows into LINES and opens the line query on them.
    void openLines(const std::vector<LineRow>& rows);
    // Switches the grid between whole-line selection and cell editing as the window's commands do.
    void setEditMode(bool on);

    // Makes the window active (a closed message box leaves none active) and focuses the grid.
    void activate();
    // Sends a key to the widget that holds the keyboard focus, as the keyboard does.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Types the text character by character into the focused widget.
    void type(const QString& text);
    QString cellText(int row, int shownColumn) const;

    QWidget m_window;
    std::unique_ptr<TComponent> m_form;
    TQuery* m_lines = nullptr;
    TDataSource* m_source = nullptr;
    TdxDBGrid* m_grid = nullptr;
    TdxDBGridCurrencyColumn* m_price = nullptr;
    TdxDBGridColumn* m_quantity = nullptr;
    TdxDBGridCurrencyColumn* m_amount = nullptr;
    TdxDBGridCurrencyColumn* m_tax = nullptr;
};

// The option sets of the line grid in browse mode.
TdxDBGridOptionsView BrowseView();
