#include "platform/rtl/FormatSettings.h"

#include <QLocale>

namespace {

// The first character between the fields of a Qt format: the separator its numbers are typed with.
char firstSeparator(const QString& format, char fallback) {
    for (const QChar c : format)
        if (!c.isLetter() && c != u'\'' && c.unicode() < 0x80)
            return static_cast<char>(c.unicode());
    return fallback;
}

// A separator the platform can hold in one byte: ASCII as it is, any kind of space as a blank.
char singleByte(const QString& text, char fallback) {
    if (text.size() != 1)
        return fallback;
    const QChar c = text.at(0);
    if (c.unicode() < 0x80)
        return static_cast<char>(c.unicode());
    return c.isSpace() ? ' ' : fallback;
}

// Translates one field of a Qt date or time format (a run of one letter) into the platform's notation.
// Qt writes months as M and minutes as m; the platform writes months as m and minutes as n. Month names
// become month numbers, which is what dates are typed with; weekday names, time zones and milliseconds
// are left out.
std::string platformField(char16_t letter, qsizetype run) {
    const auto repeat = [run](char c, qsizetype most) {
        return std::string(static_cast<size_t>(std::min(run, most)), c);
    };
    switch (letter) {
    case u'd':
        return run <= 2 ? repeat('d', 2) : std::string();
    case u'M':
        return repeat('m', 2);
    case u'y':
        return repeat('y', 4);
    case u'H':
    case u'h':
        return repeat('h', 2);
    case u'm':
        return repeat('n', 2);
    case u's':
        return repeat('s', 2);
    case u'A':
    case u'a':
        return "ampm";
    default:
        return {};
    }
}

std::string fromQtFormat(const QString& qt) {
    std::string result;
    qsizetype at = 0;
    while (at < qt.size()) {
        const QChar c = qt.at(at);
        if (c == u'\'') {
            // Quoted text could hold letters the platform would read as fields, so it is left out.
            const qsizetype close = qt.indexOf(u'\'', at + 1);
            at = close < 0 ? qt.size() : close + 1;
            continue;
        }
        qsizetype run = 1;
        while (at + run < qt.size() && qt.at(at + run) == c)
            ++run;
        if (c.unicode() < 0x80 && c.isLetter()) {
            result += platformField(c.unicode(), run);
            // Qt's marker is "AP" or "ap"; its second letter belongs to it.
            if ((c == u'A' || c == u'a') && at + 1 < qt.size() &&
                (qt.at(at + 1) == u'P' || qt.at(at + 1) == u'p'))
                ++run;
        } else if (c.category() != QChar::Other_Format) {
            result += QString(run, c).toStdString();
        }
        at += run;
    }
    // Blanks that stood beside fields left out, such as the time zone.
    const auto first = result.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return result.substr(first, result.find_last_not_of(' ') - first + 1);
}

} // namespace

TFormatSettings TFormatSettings::FromSystemLocale() {
    return FromLocale(QLocale::system());
}

TFormatSettings TFormatSettings::FromLocale(const QLocale& locale) {
    TFormatSettings settings;
    if (locale.language() == QLocale::C)
        return settings;
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    settings.ShortDateFormat = fromQtFormat(shortDate);
    settings.DateSeparator = firstSeparator(shortDate, '/');
    settings.LongTimeFormat = fromQtFormat(locale.timeFormat(QLocale::LongFormat));
    settings.TimeSeparator = firstSeparator(locale.timeFormat(QLocale::ShortFormat), ':');
    settings.TimeAMString = locale.amText().toStdString();
    settings.TimePMString = locale.pmText().toStdString();
    settings.DecimalSeparator = singleByte(locale.decimalPoint(), '.');
    settings.ThousandSeparator = singleByte(locale.groupSeparator(), ',');
    return settings;
}

const TFormatSettings& FormatSettings() {
    static const TFormatSettings settings = TFormatSettings::FromSystemLocale();
    return settings;
}

namespace {
// Reads the settings while the library loads, as the platform's start-up does, rather than at the
// first conversion; a conversion that runs even earlier still finds them through FormatSettings().
[[maybe_unused]] const TFormatSettings& loadTimeSettings = FormatSettings();
} // namespace
