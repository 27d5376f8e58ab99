#include "platform/rtl/FormatSettings.h"

#include "platform/rtl/QtDateTimeFormat.h"

#include <QLocale>

namespace {

// A separator the platform can hold in one byte: ASCII as it is, any kind of space as a blank.
char singleByte(const QString& text, char fallback) {
    if (text.size() != 1)
        return fallback;
    const QChar c = text.at(0);
    if (c.unicode() < 0x80)
        return static_cast<char>(c.unicode());
    return c.isSpace() ? ' ' : fallback;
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
    settings.ShortDateFormat = PlatformDateFormat(shortDate);
    settings.DateSeparator = FieldSeparator(shortDate, '/');
    settings.LongTimeFormat = PlatformTimeFormat(locale.timeFormat(QLocale::LongFormat));
    settings.TimeSeparator = FieldSeparator(locale.timeFormat(QLocale::ShortFormat), ':');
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
