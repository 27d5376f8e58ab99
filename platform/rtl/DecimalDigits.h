#pragma once
// A finite number as decimal significant digits and a point position, rounded the way the number
// texts of the platform round: first to 15 significant digits, then half away from zero.
#include <string>

class DecimalDigits {
public:
    // The value written with 15 significant digits; NaN and infinities are not accepted.
    explicit DecimalDigits(long double value);

    // Rounds half away from zero to that many digits after the decimal point.
    void roundToFraction(int places);

    bool negative() const { return m_negative; }
    bool isZero() const { return m_digits.empty(); }
    // Significant digits without trailing zeros; empty for zero.
    const std::string& digits() const { return m_digits; }
    // The value is 0.digits times ten to this power.
    int exponent() const { return m_exponent; }
    // The digits before the decimal point, at least "0".
    std::string integerDigits() const;
    // Exactly that many digits after the decimal point, padded with zeros.
    std::string fractionDigits(int places) const;

private:
    void trimTrailingZeros();

    bool m_negative = false;
    std::string m_digits;
    int m_exponent = 0;
};

// The text the platform writes for a value that is not a finite number; empty for a finite one.
std::string NonFiniteText(long double value);
