/*
 * Turns a date-time into text by walking the format once. Each run of a field letter consumes one
 * or two characters, or the whole run for a year, and writes a decoded date or time field. An
 * "ampm" anywhere in the format switches every hour field to the 12-hour clock.
 * DateTimeToDisplayText adds the long time only when the value holds a time of day.
 */
#include "platform/rtl/FormatDateTime.h"

#include "platform/rtl/Text.h"

namespace {

// Pads only a single character: 7 with twoDigits gives "07", while 123 stays as written.
std::string number(int value, bool twoDigits) {
    std::string text = std::to_string(value);
    return twoDigits && text.size() < 2 ? "0" + text : text;
}

// How many times the letter repeats from that place, in either case.
size_t runLength(const std::string& format, size_t at) {
    // Every character is compared in upper case with the one at `at`, so "dD" counts as a run of
    // two.
    size_t end = at;
    while (end < format.size() && UpCase(format[end]) == UpCase(format[at]))
        ++end;
    return end - at;
}

bool isMarker(const std::string& format, size_t at) {
    return SameText(format.substr(at, 4), "ampm");
}

bool hasMarker(const std::string& format) {
    for (size_t at = 0; at < format.size(); ++at)
        if (isMarker(format, at))
            return true;
    return false;
}

} // namespace

std::string FormatDateTime(const std::string& format, TDateTime value, const TFormatSettings& settings) {
    const TCalendarDate date = DecodeDate(value);
    const TTimeOfDay time = DecodeTime(value);
    // Found before the loop, because a marker after the hours ("hh:nn ampm") must still change the
    // hour written before it.
    const bool twelveHours = hasMarker(format);
    std::string result;
    size_t at = 0;
    while (at < format.size()) {
        if (isMarker(format, at)) {
            result += time.Hour < 12 ? settings.TimeAMString : settings.TimePMString;
            at += 4;
            continue;
        }
        const size_t run = runLength(format, at);
        // Runs longer than two (other than Y) are used two characters at a time, so "ddd" for day
        // 5 writes "05" and then "5".
        const bool two = run >= 2;
        size_t used = two ? 2 : 1;
        switch (UpCase(format[at])) {
        case 'D':
            result += number(date.Day, two);
            break;
        case 'M':
            result += number(date.Month, two);
            break;
        case 'Y':
            // yy and y are the last two digits; three or more letters the full year.
            used = run;
            result += run <= 2 ? number(date.Year % 100, true) : number(date.Year, false);
            break;
        case 'H':
            // Maps 0 to 12, 13 to 1 and 12 to 12: (0 + 11) % 12 + 1 = 12.
            result += number(twelveHours ? (time.Hour + 11) % 12 + 1 : time.Hour, two);
            break;
        case 'N':
            result += number(time.Min, two);
            break;
        case 'S':
            result += number(time.Sec, two);
            break;
        case '/':
            used = 1;
            result += settings.DateSeparator;
            break;
        case ':':
            used = 1;
            result += settings.TimeSeparator;
            break;
        default:
            used = 1;
            result += format[at];
        }
        at += used;
    }
    return result;
}

std::string DateTimeToDisplayText(TDateTime value, bool isNull, const TFormatSettings& settings) {
    if (isNull)
        return {};
    std::string text = FormatDateTime(settings.ShortDateFormat, value, settings);
    const TTimeOfDay time = DecodeTime(value);
    // Milliseconds count as well, so only an exact midnight shows the date alone.
    if (time.Hour != 0 || time.Min != 0 || time.Sec != 0 || time.MSec != 0)
        text += " " + FormatDateTime(settings.LongTimeFormat, value, settings);
    return text;
}
