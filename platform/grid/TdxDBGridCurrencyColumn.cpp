#include "platform/grid/TdxDBGridCurrencyColumn.h"

#include "platform/db/TField.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/TryParseFloat.h"

namespace {
// The editor's pattern: digits, then the decimal separator and the given decimals, never a thousands
// separator (typing stays unambiguous).
std::string editFormat(int decimalPlaces) {
    return decimalPlaces > 0 ? "0." + std::string(static_cast<size_t>(decimalPlaces), '0') : "0";
}

// A stored value that is no number (text in a number column) is shown as stored: showing a value never
// fails, only reading it as a number does.
std::string formatted(const std::string& pattern, const Variant& value) {
    double number = 0;
    return value.TryAsFloat(number) ? FormatFloat(pattern, number) : value.AsString();
}
} // namespace

void TdxDBGridCurrencyColumn::SetDisplayFormat(const std::string& format) {
    change(m_displayFormat, format);
}

std::string TdxDBGridCurrencyColumn::CellText(const TField& field, const Variant& value) const {
    if (value.IsNull() || m_displayFormat.empty())
        return TdxDBGridColumn::CellText(field, value);
    return formatted(m_displayFormat, value);
}

std::string TdxDBGridCurrencyColumn::EditText(const TField&, const Variant& value) const {
    if (value.IsNull())
        return {};
    return formatted(editFormat(m_decimalPlaces), value);
}

void TdxDBGridCurrencyColumn::WriteEditText(TField& field, const std::string& text) const {
    if (text.empty()) {
        if (m_nullable)
            field.Clear();
        else
            field.SetAsFloat(0);
        return;
    }
    // "nan" and "inf" are no prices: only finite numbers are taken.
    double value = 0;
    if (!TryParseFloat(text, value))
        throw EConvertError(FormatMessage("'%s' is not a valid floating point value", text));
    field.SetAsFloat(value);
}

std::string TdxDBGridCurrencyColumn::EditPattern() const {
    std::string pattern = "-?[0-9]*";
    if (m_decimalPlaces > 0)
        pattern += "(\\" + std::string(1, FormatSettings().DecimalSeparator) + "[0-9]{0," +
                   std::to_string(m_decimalPlaces) + "})?";
    return pattern;
}
