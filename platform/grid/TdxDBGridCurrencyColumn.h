#pragma once
#include "platform/rtl/PlatformApi.h"
// A number column with a display format for its cells and a fixed count of decimals in its editor.
#include "platform/grid/TdxDBGridColumn.h"

class PLATFORM_API TdxDBGridCurrencyColumn : public TdxDBGridColumn {
public:
    using TdxDBGridColumn::TdxDBGridColumn;

    // The number pattern of cells not being edited; empty shows the field's own text.
    const std::string& DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const std::string& format);
    // The decimals the editor shows and accepts.
    int DecimalPlaces() const { return m_decimalPlaces; }
    void SetDecimalPlaces(int places) { m_decimalPlaces = places; }
    // Whether an emptied editor leaves the field empty; otherwise it gives 0.
    bool Nullable() const { return m_nullable; }
    void SetNullable(bool nullable) { m_nullable = nullable; }

    std::string CellText(const TField& field, const Variant& value) const override;
    std::string EditText(const TField& field, const Variant& value) const override;
    void WriteEditText(TField& field, const std::string& text) const override;
    std::string EditPattern() const override;

private:
    std::string m_displayFormat;
    int m_decimalPlaces = 2;
    bool m_nullable = true;
};
