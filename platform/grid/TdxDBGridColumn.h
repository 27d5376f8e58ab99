#pragma once
#include "platform/rtl/PlatformApi.h"
// A column of the data grid: which field it shows, its header, its width and its footer summary.
// Columns are components of the form that declares them and join their grid when created.
#include "platform/db/DbTypes.h"
#include "platform/db/Variant.h"
#include "platform/rtl/TComponent.h"

#include <string>

class TdxDBGrid;
class TField;

// What a footer cell (or a group summary) works out over the lines.
enum TdxSummaryType { cstNone, cstCount, cstSum };

class PLATFORM_API TdxDBGridColumn : public TComponent {
public:
    // Creates the column as the last one of the grid, owned by owner.
    TdxDBGridColumn(TComponent* owner, TdxDBGrid* grid);
    // Leaves its grid.
    ~TdxDBGridColumn() override;

    TdxDBGrid* Grid() const { return m_grid; }
    // The place among the grid's columns in the order they were created (not the shown order).
    int Index() const;

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);
    const std::string& FieldName() const { return m_fieldName; }
    void SetFieldName(const std::string& fieldName);
    // The width in pixels; with the grid's edgoAutoWidth a proportion of the grid's width.
    int Width() const { return m_width; }
    void SetWidth(int width);
    TAlignment HeaderAlignment() const { return m_headerAlignment; }
    void SetHeaderAlignment(TAlignment alignment);

    TdxSummaryType SummaryFooterType() const { return m_summaryFooterType; }
    void SetSummaryFooterType(TdxSummaryType type);
    // The field summed by the footer; empty means the column's own field.
    const std::string& SummaryFooterField() const { return m_summaryFooterField; }
    void SetSummaryFooterField(const std::string& fieldName);
    // The number pattern of the footer text; empty means the grid's default for the summary type.
    const std::string& SummaryFooterFormat() const { return m_summaryFooterFormat; }
    void SetSummaryFooterFormat(const std::string& format);
    // The summary of grouped lines; the grid is never grouped, so it is only held.
    TdxSummaryType SummaryType() const { return m_summaryType; }
    void SetSummaryType(TdxSummaryType type) { m_summaryType = type; }

    // The column's field in the grid's open dataset; null when there is none.
    TField* Field() const;
    // The text of a cell that is not being edited.
    virtual std::string CellText(const TField& field, const Variant& value) const;
    // The text a cell editor starts with.
    virtual std::string EditText(const TField& field, const Variant& value) const;
    // Writes an editor's text into the field of the record being edited.
    virtual void WriteEditText(TField& field, const std::string& text) const;
    // A pattern of allowed editor texts, or empty for any text.
    virtual std::string EditPattern() const { return {}; }

    // Called by the grid when it is destroyed first.
    void detachGrid() { m_grid = nullptr; }

protected:
    // Tells the grid that the column's look or summary changed.
    void changed();
    template <typename T> void change(T& member, const T& value) {
        member = value;
        changed();
    }

private:
    TdxDBGrid* m_grid;
    std::string m_caption;
    std::string m_fieldName;
    int m_width = 64;
    TAlignment m_headerAlignment = taLeftJustify;
    TdxSummaryType m_summaryFooterType = cstNone;
    std::string m_summaryFooterField;
    std::string m_summaryFooterFormat;
    TdxSummaryType m_summaryType = cstNone;
};
