/*
 * Converts text to a signed 32-bit integer: parse skips leading blanks, chooses hexadecimal or
 * signed decimal by the prefix, and has magnitude add up the digits against a limit. StrToInt
 * turns a failed parse into EConvertError.
 */
#include "platform/rtl/StrToInt.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <optional>

namespace {

// The value of a digit in the base, or none. Any other character starts at 36, which neither base
// used here (10 or 16) accepts.
std::optional<int> digitValue(char c, int base) {
    int value = 36;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    if (value >= base)
        return std::nullopt;
    return value;
}

// The magnitude of a run of digits that makes up the rest of the text, while it stays within limit.
std::optional<uint64_t> magnitude(std::string_view digits, int base, uint64_t limit) {
    if (digits.empty())
        return std::nullopt;
    uint64_t result = 0;
    for (const char c : digits) {
        const auto digit = digitValue(c, base);
        if (!digit)
            return std::nullopt;
        result = result * static_cast<uint64_t>(base) + static_cast<uint64_t>(*digit);
        // Checked after every digit. With a limit of at most UINT32_MAX, the next step never
        // overflows 64 bits.
        if (result > limit)
            return std::nullopt;
    }
    return result;
}

// The digits after a hexadecimal prefix; none when the text has no such prefix.
std::optional<std::string_view> hexDigits(std::string_view text) {
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"})
        if (text.starts_with(prefix))
            return text.substr(prefix.size());
    return std::nullopt;
}

std::optional<int32_t> parse(std::string_view text) {
    // An all-blank text leaves an empty view, which magnitude rejects.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    if (const auto hex = hexDigits(text)) {
        const auto value = magnitude(*hex, 16, UINT32_MAX);
        if (!value)
            return std::nullopt;
        // The 32-bit pattern read as signed: FFFFFFFF gives 4294967295, then -1.
        return static_cast<int32_t>(static_cast<uint32_t>(*value));
    }
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    // One more is allowed for a minus, so "-2147483648" is accepted while "2147483648" is not.
    const uint64_t limit = negative ? uint64_t{1} << 31 : INT32_MAX;
    const auto value = magnitude(text, 10, limit);
    if (!value)
        return std::nullopt;
    // Negated in 64 bits, since 2147483648 has no positive int32 form.
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(*value) : static_cast<int64_t>(*value));
}

} // namespace

int32_t StrToInt(std::string_view text) {
    if (const auto value = parse(text))
        return *value;
    throw EConvertError(FormatMessage("'%s' is not a valid integer value", std::string(text)));
}
