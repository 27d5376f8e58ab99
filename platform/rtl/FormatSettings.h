#pragma once
#include "platform/rtl/PlatformApi.h"
// The locale settings that every text conversion of the platform works under. They are read once,
// from the system locale, when the platform is loaded; each conversion takes them as a value so that
// callers (and tests) can pass their own.
#include <string>

class QLocale;

struct PLATFORM_API TFormatSettings {
    std::string ShortDateFormat = "yyyy-mm-dd"; // letters d, m and y in the platform's own notation
    char DateSeparator = '-';
    char TimeSeparator = ':';
    std::string LongTimeFormat = "hh:nn:ss"; // h hours, n minutes, s seconds, ampm marker
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';

    // The settings of the system locale (QLocale::system()), in the platform's notation.
    static TFormatSettings FromSystemLocale();
    // The settings of a locale in the platform's notation; the C locale, which has no regional
    // conventions, keeps the defaults above (ISO dates, 24-hour times).
    static TFormatSettings FromLocale(const QLocale& locale);
};

// The settings read when the platform was loaded.
PLATFORM_API const TFormatSettings& FormatSettings();
