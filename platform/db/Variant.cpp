/*
 * Implements the conversions of the value held in the std::variant. Each one visits the held
 * alternative, passes like kinds through, parses texts (raising EConvertError when they do not
 * parse) and treats null as zero or the empty text. DisplayText and TryAsFloat wrap those
 * conversions so that they do not raise. ConvertTo picks a conversion by the target kind, and
 * SameValue compares numbers across integer and float.
 */
#include "platform/db/Variant.h"

#include "platform/db/DbText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatToStr.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/TryParseFloat.h"

#include <cmath>

namespace {
// Lets one std::visit take a set of lambdas, one per alternative.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
// Spelled out for compilers without aggregate deduction (clang before 17).
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

int64_t roundToInteger(double value) {
    // Half-way values go to the even neighbour, as the platform's Round does.
    const double rounded = std::nearbyint(value);
    // The bounds are 2^63 in both directions, the range of int64_t; a NaN fails both comparisons
    // and raises too. For example 2.5 gives 2, 3.5 gives 4, and 1e19 raises.
    if (!(rounded >= -9.2233720368547758e18 && rounded < 9.2233720368547758e18))
        throw EConvertError(FormatMessage("'%s' is not a valid integer value", FloatToStr(value)));
    return static_cast<int64_t>(rounded);
}
} // namespace

TFieldType Variant::Type() const {
    return std::visit(Overloaded{[](std::monostate) { return ftUnknown; }, [](int64_t) { return ftInteger; },
                                 [](double) { return ftFloat; }, [](const std::string&) { return ftString; },
                                 [](DateTime) { return ftDateTime; }},
                      m_value);
}

std::string Variant::AsString() const {
    return std::visit(
        Overloaded{[](std::monostate) { return std::string(); }, [](int64_t v) { return std::to_string(v); },
                   [](double v) { return FloatToStr(v); }, [](const std::string& v) { return v; },
                   [](DateTime v) { return DateTimeToDisplayText(v.value, false); }},
        m_value);
}

double Variant::AsFloat() const {
    return std::visit(Overloaded{[](std::monostate) { return 0.0; },
                                 [](int64_t v) { return static_cast<double>(v); }, [](double v) { return v; },
                                 [](const std::string& v) {
                                     double result = 0;
                                     if (!TryParseFloat(v, result))
                                         throw EConvertError(
                                             FormatMessage("'%s' is not a valid floating point value", v));
                                     return result;
                                 },
                                 [](DateTime v) { return v.value; }},
                      m_value);
}

std::string Variant::DisplayText(TFieldType kind) const {
    // A stored value that is no date (an empty or foreign text, 'infinity', a number past the
    // calendar) is shown as it is stored: showing a value never fails, only reading it as a date does.
    try {
        // A text is parsed as an ISO date-time and shown in display form; when that conversion or
        // its display raises EConvertError, the catch takes over.
        return kind == ftDateTime && !IsNull() ? DateTimeToDisplayText(AsDateTime(), false) : AsString();
    } catch (const EConvertError&) {
        // A date-time that cannot be displayed is shown as its serial number, a text as it is.
        return Type() == ftDateTime ? FloatToStr(AsFloat()) : AsString();
    }
}

bool Variant::TryAsFloat(double& result) const {
    if (const auto* text = std::get_if<std::string>(&m_value))
        return TryParseFloat(*text, result);
    // Only texts can fail here; a null gives 0.
    result = AsFloat();
    return true;
}

// A float is rounded half to even and a date-time gives its whole days, so AsInteger of 2.5 is 2.
int64_t Variant::AsInteger() const {
    return std::visit(Overloaded{[](std::monostate) { return int64_t{0}; }, [](int64_t v) { return v; },
                                 [](double v) { return roundToInteger(v); },
                                 [](const std::string& v) {
                                     int64_t result = 0;
                                     if (!TryParseInteger(v, result))
                                         throw EConvertError(
                                             FormatMessage("'%s' is not a valid integer value", v));
                                     return result;
                                 },
                                 [](DateTime v) { return DateTimeToDays(v.value); }},
                      m_value);
}

TDateTime Variant::AsDateTime() const {
    // An integer is taken as a serial day number and a float as a serial date-time as it is.
    return std::visit(
        Overloaded{[](std::monostate) { return TDateTime{0}; },
                   [](int64_t v) { return static_cast<TDateTime>(v); }, [](double v) { return v; },
                   [](const std::string& v) {
                       TDateTime result = 0;
                       if (!TryParseIsoDateTime(v, result))
                           throw EConvertError(FormatMessage("'%s' is not a valid date and time", v));
                       return result;
                   },
                   [](DateTime v) { return v.value; }},
        m_value);
}

Variant Variant::ConvertTo(TFieldType type) const {
    // Null stays null whatever the kind asked for, and a value already of that kind comes back as
    // it is.
    if (IsNull() || type == Type())
        return *this;
    switch (type) {
    case ftString:
        return Variant(AsString());
    case ftInteger:
        return Variant(AsInteger());
    case ftFloat:
        return Variant(AsFloat());
    case ftDateTime:
        return FromDateTime(AsDateTime());
    // Kinds without an alternative of their own leave the value as it is instead of raising.
    case ftBoolean:
    case ftUnknown:
        break;
    }
    return *this;
}

bool Variant::SameValue(const Variant& other) const {
    const bool numbers =
        (Type() == ftInteger || Type() == ftFloat) && (other.Type() == ftInteger || other.Type() == ftFloat);
    if (!numbers)
        return *this == other;
    // A NaN read from the database is the same stored value when read again.
    const double mine = AsFloat();
    const double theirs = other.AsFloat();
    // Integer 1 and float 1.0 are the same; two NaNs are too, though NaN == NaN is false.
    return mine == theirs || (std::isnan(mine) && std::isnan(theirs));
}
