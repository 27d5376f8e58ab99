#include "platform/db/Variant.h"

#include "platform/db/DbText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatToStr.h"
#include "platform/rtl/FormatDateTime.h"

#include <cmath>

namespace {
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
// Spelled out for compilers without aggregate deduction (clang before 17).
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

int64_t roundToInteger(double value) {
    // Half-way values go to the even neighbour, as the platform's Round does.
    const double rounded = std::nearbyint(value);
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
    case ftBoolean:
    case ftUnknown:
        break;
    }
    return *this;
}

bool Variant::SameValue(const Variant& other) const {
    const bool numbers =
        (Type() == ftInteger || Type() == ftFloat) && (other.Type() == ftInteger || other.Type() == ftFloat);
    return numbers ? AsFloat() == other.AsFloat() : *this == other;
}
