/*
 * Formats and parses the stored date-time text and the decimal forms of numbers. The date-time
 * parse moves one position index through the text: readDigits and expect advance it only on
 * success, and TryParseIsoDateTime reads the date before readTime reads the time. The parse
 * succeeds only when the index stops at the end of the text.
 */
#include "platform/db/DbText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Reads exactly `digits` decimal digits at `at`, advancing it.
bool readDigits(std::string_view text, size_t& at, size_t digits, int& value) {
    // When too few characters are left, this fails before reading any of them, so value is left
    // untouched.
    if (at + digits > text.size())
        return false;
    value = 0;
    for (size_t i = 0; i < digits; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    at += digits;
    return true;
}

bool expect(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

// The time part "HH:MM[:SS[.fff...]]" from `at`; the rest may only be a time-zone offset.
bool readTime(std::string_view text, size_t& at, TDateTime& time) {
    int hour = 0, min = 0, sec = 0;
    if (!readDigits(text, at, 2, hour) || !expect(text, at, ':') || !readDigits(text, at, 2, min))
        return false;
    double fraction = 0;
    if (expect(text, at, ':')) {
        if (!readDigits(text, at, 2, sec))
            return false;
        if (expect(text, at, '.')) {
            double scale = 0.1;
            const size_t start = at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                fraction += (text[at] - '0') * scale;
                scale /= 10;
                ++at;
            }
            if (at == start)
                return false;
        }
    }
    // The fraction is rounded to milliseconds. ".9996" gives 999.6, which rounds to 1000, so it is
    // held at 999 and the second does not spill into the next one.
    int msec = static_cast<int>(std::lround(fraction * 1000));
    if (msec == 1000)
        msec = 999;
    if (!TryEncodeTime(hour, min, sec, msec, time))
        return false;
    // A time-zone offset such as "+02:00" is skipped whole and never applied, so the time stays as
    // written.
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        at = text.size();
    return at == text.size();
}

} // namespace

std::string IsoDateTimeText(TDateTime value) {
    const TCalendarDate date = DecodeDate(value);
    const TTimeOfDay time = DecodeTime(value);
    char buffer[40];
    int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", date.Year, date.Month,
                               date.Day, time.Hour, time.Min, time.Sec);
    // Milliseconds are appended only when they are nonzero, so a whole second yields exactly 19
    // characters.
    if (time.MSec != 0)
        length +=
            std::snprintf(buffer + length, sizeof buffer - static_cast<size_t>(length), ".%03d", time.MSec);
    return std::string(buffer, static_cast<size_t>(length));
}

bool TryParseIsoDateTime(std::string_view text, TDateTime& result) {
    size_t at = 0;
    int year = 0, month = 0, day = 0;
    if (!readDigits(text, at, 4, year) || !expect(text, at, '-') || !readDigits(text, at, 2, month) ||
        !expect(text, at, '-') || !readDigits(text, at, 2, day))
        return false;
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date))
        return false;
    TDateTime time = 0;
    // A date with nothing after the day gives midnight of that day.
    if (at < text.size()) {
        if (text[at] != ' ' && text[at] != 'T')
            return false;
        ++at;
        if (!readTime(text, at, time))
            return false;
    }
    result = ComposeDateTime(date, time);
    return true;
}

bool TryParseInteger(std::string_view text, int64_t& result) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars accepts a leading minus but not a plus, so a plus is skipped first; "+" alone
    // then leaves an empty range, which fails.
    if (begin != end && *begin == '+')
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, result);
    return begin != end && ec == std::errc() && ptr == end;
}

std::string ExactFloatText(double value) {
    char buffer[32];
    // to_chars with no format gives the shortest text that reads back as the same double, and that
    // text fits in 32 characters.
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ptr);
}
