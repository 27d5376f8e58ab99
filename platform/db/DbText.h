#pragma once
// The text forms of numbers and date-times that the data layer shows and parses.
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/TDateTime.h"

#include <string>
#include <string_view>

// A double in the shortest general form with up to 15 significant digits ("1.5", "12", "1E20").
std::string FloatText(double value, const TFormatSettings& settings = FormatSettings());
// A date in the short date format, followed by the long time when the time of day is not zero.
std::string DateTimeText(TDateTime value, const TFormatSettings& settings = FormatSettings());
// A value formatted with the platform's date-time letters (yyyy, mm, dd, hh, nn, ss, zzz, ampm).
std::string FormatDateTimeText(std::string_view format, TDateTime value,
                               const TFormatSettings& settings = FormatSettings());

// The storage form 'YYYY-MM-DD HH:MM:SS[.fff]' (the fraction only when there are milliseconds).
std::string IsoDateTimeText(TDateTime value);
// Parses the storage form, date alone or with time; false when the text is not one.
bool TryParseIsoDateTime(std::string_view text, TDateTime& result);

// Parses a decimal number with either '.' or the settings' separator; false when it is not one.
bool TryParseFloat(std::string_view text, double& result, const TFormatSettings& settings = FormatSettings());
// Parses a signed 64-bit integer in decimal; false when it is not one.
bool TryParseInteger(std::string_view text, int64_t& result);
