#include "platform/rtl/FormatSettings.h"

#include <QLocale>

namespace {

char firstSeparator(const QString& format, char fallback) {
    for (const QChar c : format)
        if (!c.isLetter() && c != u'\'' && c.unicode() < 0x80)
            return static_cast<char>(c.unicode());
    return fallback;
}

char singleByte(const QString& text, char fallback) {
    return text.size() == 1 && text.at(0).unicode() < 0x80 ? static_cast<char>(text.at(0).unicode()) : fallback;
}

// Qt writes months as M and minutes as m; the platform writes months as m and minutes as n.
std::string dateFormatFromQt(const QString& qt) {
    std::string result;
    for (const QChar c : qt) {
        if (c == u'M')
            result += 'm';
        else if (c == u'd' || c == u'y')
            result += static_cast<char>(c.unicode());
        else if (c.unicode() < 0x80 && !c.isLetter() && c != u'\'')
            result += static_cast<char>(c.unicode());
    }
    return result;
}

std::string timeFormatFromQt(const QString& qt) {
    std::string result;
    for (qsizetype i = 0; i < qt.size(); ++i) {
        const QChar c = qt.at(i);
        if (c == u'H' || c == u'h')
            result += 'h';
        else if (c == u'm')
            result += 'n';
        else if (c == u's')
            result += 's';
        else if (c == u'A' || c == u'a') {
            if (i + 1 < qt.size() && (qt.at(i + 1) == u'P' || qt.at(i + 1) == u'p'))
                ++i;
            result += "ampm";
        } else if (c.unicode() < 0x80 && !c.isLetter() && c != u'\'')
            result += static_cast<char>(c.unicode());
    }
    // Trailing blanks left by dropped zone names.
    while (!result.empty() && result.back() == ' ')
        result.pop_back();
    return result;
}

} // namespace

TFormatSettings TFormatSettings::FromSystemLocale() {
    const QLocale locale = QLocale::system();
    TFormatSettings settings;
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    settings.ShortDateFormat = dateFormatFromQt(shortDate);
    settings.DateSeparator = firstSeparator(shortDate, '/');
    const QString longTime = locale.timeFormat(QLocale::LongFormat);
    settings.LongTimeFormat = timeFormatFromQt(longTime);
    const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
    settings.TimeSeparator = firstSeparator(shortTime, ':');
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
