/*
 * Parses a decimal number with std::from_chars after mapping the settings' decimal separator to
 * '.' and trimming blanks.
 */
#include "platform/rtl/TryParseFloat.h"

#include <charconv>
#include <cmath>
#include <string>

bool TryParseFloat(std::string_view text, double& result, const TFormatSettings& settings) {
    std::string plain(text);
    for (char& c : plain)
        if (c == settings.DecimalSeparator)
            c = '.';
    const auto first = plain.find_first_not_of(' ');
    if (first == std::string::npos)
        return false;
    const auto last = plain.find_last_not_of(' ');
    const char* begin = plain.data() + first;
    const char* end = plain.data() + last + 1;
    // One leading '+' is dropped, since from_chars accepts only a minus.
    if (*begin == '+')
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, result);
    // Trailing characters, out-of-range values and NaN or infinity all fail.
    return ec == std::errc() && ptr == end && std::isfinite(result);
}
