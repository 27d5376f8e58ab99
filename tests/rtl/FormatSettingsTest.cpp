// Locale settings in the platform's notation: Qt's date and time formats translated for several
// locales, separators that do not fit in one byte, the C locale, and the settings read at load time.
#include "platform/rtl/FormatSettings.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(FormatSettings, TranslatesTheFormatsOfALocale) {
    struct Case {
        const char* locale;
        const char* shortDate;
        char dateSeparator;
        const char* longTime;
        char timeSeparator;
        const char* am;
        char decimal;
        char thousands;
    };
    const Case cases[] = {
        {"en_US", "m/d/yy", '/', "h:nn:ss ampm", ':', "AM", '.', ','},
        {"de_DE", "dd.mm.yy", '.', "hh:nn:ss", ':', "AM", ',', '.'},
        {"zh_CN", "yyyy/m/d", '/', "hh:nn:ss", ':', "上午", '.', ','},
        {"en_GB", "dd/mm/yyyy", '/', "hh:nn:ss", ':', "am", '.', ','},
        // Words between the numbers of a time are left out; the numbers keep the time separator.
        {"ja_JP", "yyyy/mm/dd", '/', "h:nn:ss", ':', "午前", '.', ','},
        {"ko_KR", "yy. m. d.", '.', "ampm h:nn:ss", ':', "오전", '.', ','},
        {"lo_LA", "d/m/yyyy", '/', "h:nn:ss", ':', "ກ່ອນທ່ຽງ", ',', '.'},
        // A dropped time zone takes its brackets or comma with it.
        {"zh_TW", "yyyy/m/d", '/', "ampmh:nn:ss", ':', "上午", '.', ','},
        {"ca_ES", "d/m/yy", '/', "h:nn:ss", ':', "a.\u00a0m.", ',', '.'},
        {"be_BY", "d.mm.yy", '.', "hh:nn:ss", ':', "AM", ',', ' '},
        // Quoted words take their punctuation with them; a separator after the year stays.
        {"nn_NO", "dd.mm.yyyy", '.', "hh:nn:ss", ':', "a.m.", ',', ' '},
        {"bg_BG", "d.mm.yy", '.', "h:nn:ss", ':', "пр.об.", ',', ' '},
        {"hu_HU", "yyyy. mm. dd.", '.', "h:nn:ss", ':', "de.", ',', ' '},
        // The time separator stands between the hour and the minutes, not after the marker.
        {"as_IN", "d-m-yyyy", '-', "ampm h:nn:ss", '.', "পূৰ্বাহ্ন", '.', ','},
        // A narrow no-break space as the group separator becomes a blank.
        {"fr_FR", "dd/mm/yyyy", '/', "hh:nn:ss", ':', "AM", ',', ' '},
    };
    for (const auto& c : cases) {
        const TFormatSettings settings = TFormatSettings::FromLocale(QLocale(c.locale));
        EXPECT_EQ(settings.ShortDateFormat, c.shortDate) << c.locale;
        EXPECT_EQ(settings.DateSeparator, c.dateSeparator) << c.locale;
        EXPECT_EQ(settings.LongTimeFormat, c.longTime) << c.locale;
        EXPECT_EQ(settings.TimeSeparator, c.timeSeparator) << c.locale;
        EXPECT_EQ(settings.TimeAMString, c.am) << c.locale;
        EXPECT_EQ(settings.DecimalSeparator, c.decimal) << c.locale;
        EXPECT_EQ(settings.ThousandSeparator, c.thousands) << c.locale;
    }
}

TEST(FormatSettings, KeepsOneByteSeparatorsForOtherScripts) {
    // Arabic writes its own decimal and group signs and marks its dates with direction marks.
    const TFormatSettings settings = TFormatSettings::FromLocale(QLocale("ar_EG"));
    EXPECT_EQ(settings.ShortDateFormat, "d/m/yyyy");
    EXPECT_EQ(settings.DateSeparator, '/');
    EXPECT_EQ(settings.DecimalSeparator, '.');
    EXPECT_EQ(settings.ThousandSeparator, ',');
}

TEST(FormatSettings, TheCLocaleKeepsIsoDates) {
    const TFormatSettings settings = TFormatSettings::FromLocale(QLocale::c());
    const TFormatSettings defaults;
    EXPECT_EQ(settings.ShortDateFormat, "yyyy-mm-dd");
    EXPECT_EQ(settings.DateSeparator, '-');
    EXPECT_EQ(settings.LongTimeFormat, "hh:nn:ss");
    EXPECT_EQ(settings.DecimalSeparator, defaults.DecimalSeparator);
}

TEST(FormatSettings, AreReadOnceFromTheSystemLocale) {
    const TFormatSettings& loaded = FormatSettings();
    EXPECT_EQ(&loaded, &FormatSettings());
    const TFormatSettings system = TFormatSettings::FromSystemLocale();
    EXPECT_EQ(loaded.ShortDateFormat, system.ShortDateFormat);
    EXPECT_EQ(loaded.LongTimeFormat, system.LongTimeFormat);
    EXPECT_EQ(loaded.DecimalSeparator, system.DecimalSeparator);
}
