#pragma once
#include "platform/rtl/PlatformApi.h"
// Text to a date-time, as the working date and other date texts are read.
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/TDateTime.h"

#include <string_view>

// Reads "<date>", "<date> <time>" or "<time>", with blanks allowed before and after.
// The date is day, month and year in the order of the settings' ShortDateFormat, separated by the
// DateSeparator; two numbers alone give day and month (in that order) of the current year; a year
// written with one or two digits falls in the hundred years from 50 before the current year to 49
// after it. The time is hours and minutes with an optional seconds part, separated by the
// TimeSeparator, with an optional morning or afternoon marker (the settings' TimeAMString and
// TimePMString or plain "AM" and "PM", any letter case) after the time or before it, as some locales
// write it. A time alone is that time on day zero, 30 December 1899. Anything else raises
// EConvertError "'<text>' is not a valid date and time".
PLATFORM_API TDateTime StrToDateTime(std::string_view text,
                                     const TFormatSettings& settings = FormatSettings());
// The same, with the current year given, for two-digit years and dates without a year.
PLATFORM_API TDateTime StrToDateTime(std::string_view text, const TFormatSettings& settings, int currentYear);
