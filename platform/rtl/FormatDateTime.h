#pragma once
#include "platform/rtl/PlatformApi.h"
// Date-time values as display text: date fields, date pickers and date parameters shown to the user.
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/TDateTime.h"

#include <string>

// Writes a value through a format in the platform's notation, letters in any case:
// d / dd day, m / mm month, yy / yyyy year, h / hh hours, n / nn minutes, s / ss seconds (the single
// letter without, the double with a leading zero), ampm the settings' morning or afternoon marker (and
// then hours from 1 to 12), "/" the DateSeparator, ":" the TimeSeparator; every other character is
// copied unchanged.
PLATFORM_API std::string FormatDateTime(const std::string& format, TDateTime value,
                                        const TFormatSettings& settings = FormatSettings());

// The display text of a date-time field: the date in the ShortDateFormat, then a blank and the time
// in the LongTimeFormat when the time of day is not midnight; empty for a null value.
PLATFORM_API std::string DateTimeToDisplayText(TDateTime value, bool isNull,
                                               const TFormatSettings& settings = FormatSettings());
