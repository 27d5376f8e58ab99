#pragma once
#include "platform/rtl/PlatformApi.h"
// The data grid: the records of a data source's dataset as lines, one column per grid column, with
// option sets that choose whole-line or single-cell selection, in-place cell editors, the grid's
// own keys for deleting, inserting and settling lines, and a footer of count and sum summaries.
#include "platform/forms/TQtComponent.h"
#include "platform/grid/TdxGridOptions.h"
#include "platform/grid/TdxTreeListNode.h"

#include <QColor>
#include <QTableView>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDataSet;
class TDataSource;
class TdxDBGridColumn;
class TdxGridCellEditing;
class TdxGridDataLink;
class TdxGridDelegate;
class TdxGridFooter;
class TdxGridKeys;
class TdxGridModel;

class PLATFORM_API TdxDBGrid : public TQtComponent<QTableView> {
    Q_OBJECT
public:
    // Key-down handler: Key is the virtual key code (13 for Enter); setting it to 0 consumes the key.
    using TKeyEvent = std::function<void(TComponent* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
    // Raised when a cell editor closes; Node is the line whose editor closed.
    using TTLExpandedEvent = std::function<void(TComponent* Sender, TdxTreeListNode* Node)>;

    explicit TdxDBGrid(TComponent* owner, QWidget* parent = nullptr);
    // Leaves the data source; the columns stay with their owner, without a grid.
    ~TdxDBGrid() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* dataSource);
    // The field that identifies a line (held for the form; lines are found by their record index).
    const std::string& KeyField() const { return m_keyField; }
    void SetKeyField(const std::string& fieldName) { m_keyField = fieldName; }

    // The columns in the order they are shown (the user may drag headers to reorder them).
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    TdxDBGridColumn* Columns(int index) const;

    // Writing a set applies it at once and closes an open cell editor without writing it and without
    // OnEdited. In OptionsView, edgoInvertSelect wins over edgoRowSelect.
    TdxDBGridOptionsView OptionsView() const { return m_optionsView; }
    void SetOptionsView(TdxDBGridOptionsView options);
    TdxDBGridOptionsDB OptionsDB() const { return m_optionsDB; }
    void SetOptionsDB(TdxDBGridOptionsDB options);
    TdxDBGridOptionsBehavior OptionsBehavior() const { return m_optionsBehavior; }
    void SetOptionsBehavior(TdxDBGridOptionsBehavior options);
    TdxDBGridOptionsCustomize OptionsCustomize() const { return m_optionsCustomize; }
    void SetOptionsCustomize(TdxDBGridOptionsCustomize options);

    // The shown index of the focused cell's column; 0 with edgoRowSelect, whatever is stored.
    int FocusedColumn() const;
    // Ignores an index out of range or equal to the stored one. With edgoRowSelect it only scrolls
    // the current line into sight; otherwise it closes an open editor (writing a changed text,
    // raising OnEdited) and then focuses that column of the current line.
    void SetFocusedColumn(int index);

    bool ShowSummaryFooter() const { return m_showSummaryFooter; }
    void SetShowSummaryFooter(bool show);
    // A column's footer summary as the grid holds it (extended precision); 0 without lines.
    long double SummaryFooterValue(const TdxDBGridColumn* column) const;
    // A column's footer text through its footer format; empty for a column without a summary.
    std::string SummaryFooterText(const TdxDBGridColumn* column) const;

    QFont Font() const { return font(); }
    void SetFont(const QFont& font) { setFont(font); }
    QFont HeaderFont() const;
    void SetHeaderFont(const QFont& font);
    QColor HeaderColor() const { return m_headerColor; }
    void SetHeaderColor(const QColor& color);

    // The open cell editor, or null.
    QLineEdit* InplaceEditor() const;
    // Opens the cell editor on the focused cell when the options and the field allow it.
    void ShowEditor();

    TKeyEvent OnKeyDown;
    TTLExpandedEvent OnEdited;

    // How many rows past those shown scrolling reads ahead, in one read: rows come into the view,
    // and the view lays itself out again, once per that many rows scrolled rather than once a page.
    static constexpr int kReadAheadRows = 128;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Typing never searches the lines: it goes to the cell editor or nowhere.
    void keyboardSearch(const QString&) override {}

protected slots:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // Reads ahead once the bar is within a page of its end, so that paging down never stops short
    // where the rows read end.
    void verticalScrollbarValueChanged(int value) override;
    void commitData(QWidget*) override {}

private:
    friend class TdxDBGridColumn;
    friend class TdxGridCellEditing;
    friend class TdxGridDataLink;
    friend class TdxGridDelegate;
    friend class TdxGridFooter;
    friend class TdxGridKeys;
    friend class TdxGridModel;

    // Columns, in creation order (the model's column order).
    void addColumn(TdxDBGridColumn* column);
    void removeColumn(TdxDBGridColumn* column);
    void columnChanged(const TdxDBGridColumn* column);
    int columnIndex(const TdxDBGridColumn* column) const;
    TdxDBGridColumn* logicalColumn(int logical) const;
    TDataSet* dataSet() const;
    bool rowSelect() const { return m_optionsView.Contains(edgoRowSelect); }
    bool cellEditable(int logical) const;
    std::string editPattern(int logical) const;

    // The current line is being edited or inserted.
    bool lineBeingEdited() const;

    // Focus and moves.
    void focusCell(int logical);
    void moveDataSetTo(int row);
    // The focus went out of the grid: with edgoCancelOnExit a new line with nothing typed goes.
    void leaveGrid();

    // Dataset notifications.
    void linesReloaded();
    void currentLineMoved();
    void currentLineChanged();
    void recordsRead();
    void syncCurrentToDataSet();
    void loadAllIfAsked();

    // Option sets: a new set closes an open editor silently; false when the set is unchanged.
    template <typename Options> bool replaceOptions(Options& held, Options options);
    void applyViewOptions();
    void applyBehaviorOptions();
    void applyCustomizeOptions();
    void applyFont();
    void applyWidths();
    void fitColumns();
    void userResizedColumn();

    std::unique_ptr<TdxGridCellEditing> m_editing;
    std::unique_ptr<TdxGridKeys> m_keys;
    TdxGridModel* m_model;
    TdxGridDelegate* m_delegate;
    TdxGridFooter* m_footer;
    std::unique_ptr<TdxGridDataLink> m_link;
    std::vector<TdxDBGridColumn*> m_columns;
    std::string m_keyField;
    TdxDBGridOptionsView m_optionsView{edgoBandHeaderWidth, edgoUseBitmap};
    TdxDBGridOptionsDB m_optionsDB{edgoCancelOnExit,  edgoCanDelete,     edgoCanInsert,
                                   edgoCanNavigation, edgoConfirmDelete, edgoUseBookmarks};
    TdxDBGridOptionsBehavior m_optionsBehavior{edgoAutoSort,        edgoDragScroll,      edgoEditing,
                                               edgoEnterShowEditor, edgoImmediateEditor, edgoTabThrough,
                                               edgoVertThrough};
    TdxDBGridOptionsCustomize m_optionsCustomize{edgoBandMoving, edgoBandSizing, edgoColumnMoving,
                                                 edgoColumnSizing};
    bool m_showSummaryFooter = false;
    QColor m_headerColor;
    int m_focusedColumn = 0; // logical index of the focused cell's column
    bool m_syncing = false;  // the view follows the dataset: no move back
    bool m_fitting = false;
    bool m_userResized = false; // a header drag changed the proportions: refit when it ends
};
