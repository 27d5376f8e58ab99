#pragma once
// The summary footer under the grid's columns: the count or the sum of each column that asks for
// one, held at extended precision and written through the column's footer format.
#include <QWidget>

#include <map>
#include <string>

class TdxDBGrid;
class TdxDBGridColumn;

class TdxGridFooter : public QWidget {
    Q_OBJECT
public:
    explicit TdxGridFooter(TdxDBGrid* grid);

    // Works the summaries out again over the lines the grid holds.
    void recalculate();
    // The summary of a column; 0 for a column without one or a grid without lines.
    long double value(const TdxDBGridColumn* column) const;
    // The footer text of a column; empty for a column without a summary.
    std::string text(const TdxDBGridColumn* column) const;
    int rowHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    long double summarize(const TdxDBGridColumn& column) const;

    TdxDBGrid* m_grid;
    std::map<const TdxDBGridColumn*, long double> m_values;
};
