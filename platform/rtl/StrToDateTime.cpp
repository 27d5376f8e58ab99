#include "platform/rtl/StrToDateTime.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class DatePart { Day, Month, Year };

// The order of day, month and year in a short date format: by the first letter of each.
std::vector<DatePart> dateOrder(const std::string& format) {
    const auto firstOf = [&format](char lower) {
        const auto at = format.find_first_of(std::string{lower, static_cast<char>(lower - 'a' + 'A')});
        return at == std::string::npos ? format.size() : at;
    };
    std::array<std::pair<size_t, DatePart>, 3> parts{
        {{firstOf('d'), DatePart::Day}, {firstOf('m'), DatePart::Month}, {firstOf('y'), DatePart::Year}}};
    std::stable_sort(parts.begin(), parts.end(), [](auto a, auto b) { return a.first < b.first; });
    return {parts[0].second, parts[1].second, parts[2].second};
}

// What the short date format writes between its numbers besides the separator, and after the last.
struct DateGaps {
    bool blanksAfterSeparator = false; // "26. 12. 14"
    bool blanksAlone = false;          // "14/12 2026"
    bool trailingSeparator = false;    // "2026. 12. 14."
};

DateGaps dateGaps(const std::string& format, char separator) {
    const auto isField = [](char c) { return std::string_view("dDmMyY").find(c) != std::string_view::npos; };
    const auto isSeparator = [separator](char c) { return c == '/' || c == separator; };
    DateGaps gaps;
    size_t at = format.find_first_of("dDmMyY");
    while (at < format.size()) {
        while (at < format.size() && isField(format[at]))
            ++at;
        const size_t gapEnd = std::min(format.find_first_of("dDmMyY", at), format.size());
        const std::string_view gap = std::string_view(format).substr(at, gapEnd - at);
        for (size_t i = 0; i + 1 < gap.size(); ++i)
            gaps.blanksAfterSeparator =
                gaps.blanksAfterSeparator || (isSeparator(gap[i]) && gap[i + 1] == ' ');
        if (gapEnd == format.size())
            gaps.trailingSeparator = std::any_of(gap.begin(), gap.end(), isSeparator);
        else if (!gap.empty() && gap.find_first_not_of(' ') == std::string_view::npos)
            gaps.blanksAlone = true;
        at = gapEnd;
    }
    return gaps;
}

// A year of one or two digits placed in the window from 50 years before to 49 after the current year.
int windowedYear(int twoDigits, int currentYear) {
    const int first = currentYear - 50;
    const int year = first - first % 100 + twoDigits;
    return year < first ? year + 100 : year;
}

struct Number {
    int value = 0;
    int digits = 0;
};

// Reads the parts of a date-time text from left to right.
class Scanner {
public:
    Scanner(std::string_view text, const TFormatSettings& settings) : m_text(text), m_settings(settings) {}

    bool atEnd() const { return m_at == m_text.size(); }
    size_t position() const { return m_at; }
    void rewind(size_t position) { m_at = position; }

    // Skips blanks; tells whether there were any.
    bool blanks() {
        const size_t start = m_at;
        while (m_at < m_text.size() && m_text[m_at] == ' ')
            ++m_at;
        return m_at > start;
    }

    bool character(char c) {
        if (m_at >= m_text.size() || m_text[m_at] != c)
            return false;
        ++m_at;
        return true;
    }

    // What stands between two numbers of a date.
    bool dateGap(const DateGaps& gaps, char separator) {
        if (character(separator)) {
            if (gaps.blanksAfterSeparator)
                blanks();
            return true;
        }
        return gaps.blanksAlone && blanks();
    }

    std::optional<Number> number() {
        // More digits than a year has cannot name any part of a date or time.
        constexpr int kMaxDigits = 4;
        Number result;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9' &&
               result.digits <= kMaxDigits) {
            result.value = result.value * 10 + (m_text[m_at++] - '0');
            ++result.digits;
        }
        if (result.digits == 0 || result.digits > kMaxDigits)
            return std::nullopt;
        return result;
    }

    // A morning or afternoon marker: true for afternoon; nothing when the text has none here.
    std::optional<bool> marker() {
        const std::pair<std::string_view, bool> markers[] = {
            {m_settings.TimeAMString, false}, {m_settings.TimePMString, true}, {"AM", false}, {"PM", true}};
        for (const auto& [text, afternoon] : markers) {
            if (!text.empty() && SameText(m_text.substr(m_at, text.size()), text)) {
                m_at += text.size();
                return afternoon;
            }
        }
        return std::nullopt;
    }

private:
    std::string_view m_text;
    const TFormatSettings& m_settings;
    size_t m_at = 0;
};

// Reads two or three numbers, at most as many as told: a date followed by a time may leave its last
// gap ambiguous ("14/12 10:30" where the locale writes "14/12 2026").
std::optional<TDateTime> scanDate(Scanner& scanner, const TFormatSettings& settings, int currentYear,
                                  int mostNumbers) {
    const DateGaps gaps = dateGaps(settings.ShortDateFormat, settings.DateSeparator);
    Number numbers[3];
    int count = 0;
    const auto first = scanner.number();
    if (!first)
        return std::nullopt;
    numbers[count++] = *first;
    while (count < mostNumbers) {
        const size_t beforeGap = scanner.position();
        if (!scanner.dateGap(gaps, settings.DateSeparator))
            break;
        const auto number = scanner.number();
        if (!number) {
            scanner.rewind(beforeGap);
            break;
        }
        numbers[count++] = *number;
    }
    if (count < 2)
        return std::nullopt;
    if (gaps.trailingSeparator)
        scanner.character(settings.DateSeparator);

    std::vector<DatePart> order = dateOrder(settings.ShortDateFormat);
    if (count == 2)
        std::erase(order, DatePart::Year); // day and month keep their order
    Number year{currentYear, 4};
    int month = 0;
    int day = 0;
    for (int i = 0; i < count; ++i) {
        switch (order[static_cast<size_t>(i)]) {
        case DatePart::Day:
            day = numbers[i].value;
            break;
        case DatePart::Month:
            month = numbers[i].value;
            break;
        case DatePart::Year:
            year = numbers[i];
            break;
        }
    }
    const int fullYear = year.digits <= 2 ? windowedYear(year.value, currentYear) : year.value;
    TDateTime result = 0;
    if (!TryEncodeDate(fullYear, month, day, result))
        return std::nullopt;
    return result;
}

std::optional<TDateTime> scanTime(Scanner& scanner, const TFormatSettings& settings) {
    std::optional<bool> afternoon = scanner.marker();
    if (afternoon)
        scanner.blanks();
    const auto hour = scanner.number();
    if (!hour || !scanner.character(settings.TimeSeparator))
        return std::nullopt;
    const auto minute = scanner.number();
    if (!minute)
        return std::nullopt;
    Number second;
    if (scanner.character(settings.TimeSeparator)) {
        const auto read = scanner.number();
        if (!read)
            return std::nullopt;
        second = *read;
    }
    if (!afternoon) {
        const size_t beforeBlanks = scanner.position();
        scanner.blanks();
        afternoon = scanner.marker();
        if (!afternoon)
            scanner.rewind(beforeBlanks);
    }
    int hours = hour->value;
    if (afternoon) {
        if (hours > 12)
            return std::nullopt;
        hours = hours % 12 + (*afternoon ? 12 : 0);
    }
    TDateTime result = 0;
    if (!TryEncodeTime(hours, minute->value, second.value, 0, result))
        return std::nullopt;
    return result;
}

// The text after a date, or the whole text: a time of day, or nothing but blanks.
std::optional<TDateTime> scanRest(Scanner& scanner, const TFormatSettings& settings) {
    const auto time = scanTime(scanner, settings);
    scanner.blanks();
    if (!time || !scanner.atEnd())
        return std::nullopt;
    return time;
}

std::optional<TDateTime> scanDateTime(std::string_view text, const TFormatSettings& settings,
                                      int currentYear) {
    Scanner scanner(text, settings);
    scanner.blanks();
    const size_t start = scanner.position();
    for (const int mostNumbers : {3, 2}) {
        scanner.rewind(start);
        const auto date = scanDate(scanner, settings, currentYear, mostNumbers);
        if (!date)
            continue;
        const bool blanks = scanner.blanks();
        if (scanner.atEnd())
            return date;
        if (!blanks)
            continue;
        if (const auto time = scanRest(scanner, settings))
            return ComposeDateTime(*date, *time);
    }
    // Not a date: the whole text may still be a time alone.
    scanner.rewind(start);
    return scanRest(scanner, settings);
}

} // namespace

TDateTime StrToDateTime(std::string_view text, const TFormatSettings& settings, int currentYear) {
    if (const auto value = scanDateTime(text, settings, currentYear))
        return *value;
    throw EConvertError(FormatMessage("'%s' is not a valid date and time", std::string(text)));
}

TDateTime StrToDateTime(std::string_view text, const TFormatSettings& settings) {
    return StrToDateTime(text, settings, DecodeDate(Now()).Year);
}
