/*
 * Turns a value into a digit string and an exponent by letting the C library round it in
 * scientific notation, then trims trailing zeros. roundToFraction rounds that digit string again,
 * and integerDigits and fractionDigits read it back with zero padding. Zero is held as empty
 * digits with exponent 0 and is never negative.
 */
#include "platform/rtl/DecimalDigits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
// A double carries 15 significant decimal digits faithfully; more would show binary noise
// (0.1 + 0.2 would read 0.30000000000000004) and round ties such as 2.675 the wrong way.
constexpr int kSignificantDigits = 15;
} // namespace

DecimalDigits::DecimalDigits(long double value) {
    m_negative = std::signbit(value);
    char buffer[64];
    // "d.dddddddddddddde±x": the digits rounded to 15 places by the C library.
    std::snprintf(buffer, sizeof buffer, "%.*Le", kSignificantDigits - 1, std::fabs(value));
    const std::string text(buffer);
    const auto e = text.find('e');
    // Example: 123.45 prints as 1.23450000000000e+02; dropping the point gives 123450000000000,
    // the exponent is 2 + 1 = 3, and trimming leaves 12345.
    m_digits = text.substr(0, 1) + text.substr(2, e - 2);
    m_exponent = std::atoi(text.c_str() + e + 1) + 1;
    trimTrailingZeros();
    // Clears the sign of negative zero.
    if (isZero())
        m_negative = false;
}

void DecimalDigits::trimTrailingZeros() {
    while (!m_digits.empty() && m_digits.back() == '0')
        m_digits.pop_back();
    if (m_digits.empty())
        m_exponent = 0;
}

void DecimalDigits::roundToFraction(int places) {
    const int keep = m_exponent + places;
    if (keep >= static_cast<int>(m_digits.size()))
        return;
    // Every digit lies below the kept place: 0.06 rounded to 0 places has keep -1 and becomes
    // zero.
    if (keep < 0) {
        m_digits.clear();
    } else {
        const bool up = m_digits[static_cast<size_t>(keep)] >= '5';
        m_digits.resize(static_cast<size_t>(keep));
        if (up) {
            int at = keep - 1;
            while (at >= 0 && m_digits[static_cast<size_t>(at)] == '9')
                m_digits[static_cast<size_t>(at--)] = '0';
            if (at >= 0) {
                ++m_digits[static_cast<size_t>(at)];
            } else {
                // All kept digits were 9: 0.96 to 1 place, digits 96 at exponent 0, becomes digits
                // 1 at exponent 1, which is 1.
                m_digits.insert(m_digits.begin(), '1');
                ++m_exponent;
            }
        }
    }
    trimTrailingZeros();
    if (isZero())
        m_negative = false;
}

std::string DecimalDigits::integerDigits() const {
    if (m_exponent <= 0)
        return "0";
    std::string result = m_digits.substr(0, static_cast<size_t>(m_exponent));
    // Pads with zeros when the point lies past the last digit: digits 5 at exponent 3 give 500.
    result.resize(static_cast<size_t>(m_exponent), '0');
    return result;
}

std::string DecimalDigits::fractionDigits(int places) const {
    std::string result;
    for (int i = 0; i < places; ++i) {
        const int at = m_exponent + i;
        result += at >= 0 && at < static_cast<int>(m_digits.size()) ? m_digits[static_cast<size_t>(at)] : '0';
    }
    return result;
}

std::string NonFiniteText(long double value) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    return {};
}
