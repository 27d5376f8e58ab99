#pragma once
// An active window holding the grid of item lines over a dataset: a data source with automatic edit
// and a grid with the six columns of the document line grid (formats, footers and option sets as the
// window declares). The form owns the dataset, the data source, the grid and its columns.
#include "platform/db/TDataSet.h"
#include "platform/db/TDataSource.h"
#include "platform/grid/TdxDBGrid.h"
#include "platform/grid/TdxDBGridCurrencyColumn.h"
#include "platform/rtl/TComponent.h"

#include <QWidget>

#include <functional>
#include <memory>

class LineGridWindow {
public:
    // Builds the window over the dataset of the lines that makeLines creates on the form, and shows it.
    explicit LineGridWindow(const std::function<TDataSet*(TComponent* form)>& makeLines);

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
    TDataSet* m_lines = nullptr;
    TDataSource* m_source = nullptr;
    TdxDBGrid* m_grid = nullptr;
    TdxDBGridCurrencyColumn* m_price = nullptr;
    TdxDBGridColumn* m_quantity = nullptr;
    TdxDBGridCurrencyColumn* m_amount = nullptr;
    TdxDBGridCurrencyColumn* m_tax = nullptr;
};

// The option sets of the line grid in browse mode.
TdxDBGridOptionsView BrowseView();
