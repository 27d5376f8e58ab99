#include "platform/grid/TdxDBGridCurrencyColumn.h"

#include "platform/db/TField.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"

#include <charconv>

namespace {
// The editor's pattern: digits, then the decimal separator and the given decimals, never a thousands
// separator (typing stays unambiguous).
std::string editFormat(int decimalPlaces) {
    return decimalPlaces > 0 ? "0." + std::string(static_cast<size_t>(decimalPlaces), '0') : "0";
}
} // namespace

void TdxDBGridCurrencyColumn::SetDisplayFormat(const std::string& format) {
    change(m_displayFormat, format);
}

std::string TdxDBGridCurrencyColumn::CellText(const TField& field, const Variant& value) const {
    if (value.IsNull() || m_displayFormat.empty())
        return TdxDBGridColumn::CellText(field, value);
    return FormatFloat(m_displayFormat, value.AsFloat());
}

std::string TdxDBGridCurrencyColumn::EditText(const TField&, const Variant& value) const {
    if (value.IsNull())
        return {};
    return FormatFloat(editFormat(m_decimalPlaces), value.AsFloat());
}

void TdxDBGridCurrencyColumn::WriteEditText(TField& field, const std::string& text) const {
    if (text.empty()) {
        if (m_nullable)
            field.Clear();
        else
            field.SetAsFloat(0);
        return;
    }
    std::string number = text;
    for (char& c : number)
        if (c == FormatSettings().DecimalSeparator)
            c = '.';
    // from_chars ignores the C locale, which the application sets from the environment.
    double value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size())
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
