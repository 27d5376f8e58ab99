/*
 * Picks fixed or scientific text from the exponent of DecimalDigits, whose 15-digit rounding
 * limits the digits written; FloatToStrWholeDigits bypasses that rounding for exact whole numbers.
 */
#include "platform/rtl/FloatToStr.h"

#include "platform/rtl/DecimalDigits.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int kMaxIntegerDigits = 15;
// 0.0001 is 0.1E-3: a smaller exponent is written in scientific form.
constexpr int kMinFixedExponent = -3;
// From 2^53 on a double no longer holds every whole number: its digits past the 15th would not be
// the number's own.
constexpr double kExactWholeLimit = 9007199254740992.0;

std::string scientific(const DecimalDigits& number, char decimalSeparator) {
    const std::string& digits = number.digits();
    std::string result = digits.substr(0, 1);
    if (digits.size() > 1)
        result += decimalSeparator + digits.substr(1);
    // The exponent written is one less than the stored one, since DecimalDigits counts the value
    // as 0.digits: 1.5E-5 is stored with exponent -4.
    return result + "E" + std::to_string(number.exponent() - 1);
}

std::string fixed(const DecimalDigits& number, char decimalSeparator) {
    // Example: 123.45 has digits 12345 and exponent 3, so its 2 fraction places give 123 and 45.
    const int fractionPlaces = static_cast<int>(number.digits().size()) - number.exponent();
    std::string result = number.integerDigits();
    if (fractionPlaces > 0)
        result += decimalSeparator + number.fractionDigits(fractionPlaces);
    return result;
}

} // namespace

std::string FloatToStr(double value, const TFormatSettings& settings) {
    if (const std::string text = NonFiniteText(value); !text.empty())
        return text;
    const DecimalDigits number(value);
    if (number.isZero())
        return "0";
    // Example: 1E20 has exponent 21 and 0.00001 exponent -4, both scientific; 0.0001 has exponent
    // -3 and stays fixed as 0.0001.
    const bool useScientific = number.exponent() > kMaxIntegerDigits || number.exponent() < kMinFixedExponent;
    const std::string text = useScientific ? scientific(number, settings.DecimalSeparator)
                                           : fixed(number, settings.DecimalSeparator);
    return number.negative() ? "-" + text : text;
}

std::string FloatToStrWholeDigits(double value, const TFormatSettings& settings) {
    // Negative whole values qualify as well; a magnitude of 2^53 or more goes to FloatToStr.
    if (value == std::trunc(value) && std::fabs(value) < kExactWholeLimit)
        return std::to_string(static_cast<int64_t>(value));
    return FloatToStr(value, settings);
}
