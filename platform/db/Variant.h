#pragma once
#include "platform/rtl/PlatformApi.h"
// One database value: null, a 64-bit integer, a double, a UTF-8 text or a date-time.
#include "platform/db/DbTypes.h"
#include "platform/rtl/TDateTime.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

class PLATFORM_API Variant {
public:
    // A date-time value, tagged so that it is not taken for a plain double.
    struct DateTime {
        TDateTime value = 0;
        bool operator==(const DateTime&) const = default;
    };

    Variant() = default;
    Variant(int64_t value) : m_value(value) {}
    Variant(int value) : m_value(int64_t{value}) {}
    Variant(double value) : m_value(value) {}
    Variant(std::string value) : m_value(std::move(value)) {}
    // A copy of the text, made in place (a text read from a driver's buffer is copied once).
    explicit Variant(std::string_view value) : m_value(std::in_place_type<std::string>, value) {}
    Variant(const char* value) : m_value(std::string(value)) {}
    Variant(DateTime value) : m_value(value) {}
    static Variant FromDateTime(TDateTime value) { return Variant(DateTime{value}); }

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    // The kind of the held value; ftUnknown for null.
    TFieldType Type() const;

    // Conversions; null gives the empty text and zero. A text that is no number or date-time
    // raises EConvertError.
    std::string AsString() const;
    double AsFloat() const;
    int64_t AsInteger() const;
    TDateTime AsDateTime() const;
    // The text a control shows for the value in a field of that kind: date-times as date plus long
    // time when the time is not zero, everything else as AsString; a value that does not convert to
    // the kind (a stored text that is no date, a number past the calendar) as it is stored. Never
    // raises.
    std::string DisplayText(TFieldType kind) const;
    // AsFloat without raising: false for a text that is no number.
    bool TryAsFloat(double& result) const;

    // The value converted to a kind (null stays null); EConvertError when it cannot be.
    Variant ConvertTo(TFieldType type) const;

    // Same kind and same value (null equals null).
    bool operator==(const Variant& other) const = default;
    // Equal as values: numbers compare by value whatever their kind (a NaN equals a NaN), other kinds
    // as operator==.
    bool SameValue(const Variant& other) const;

private:
    std::variant<std::monostate, int64_t, double, std::string, DateTime> m_value;
};
