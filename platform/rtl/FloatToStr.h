#pragma once
#include "platform/rtl/PlatformApi.h"
// The general decimal text of a floating-point value, as the platform writes numbers for display
// and for text parameters.
#include "platform/rtl/FormatSettings.h"

#include <string>

// At most 15 significant digits, no trailing zeros: 12345 gives "12345", 0.5 gives "0.5" (with the
// settings' decimal separator). Values of more than 15 integer digits or below 0.0001 are written
// in scientific form, "1E20", "1.5E-5". NaN and infinities give "NAN", "INF" and "-INF".
PLATFORM_API std::string FloatToStr(double value, const TFormatSettings& settings = FormatSettings());

// FloatToStr, except that a whole number which a double holds exactly (below 2^53 in magnitude) is
// written with all its digits: 2024010100001234 gives "2024010100001234", not "2.02401010000123E15".
// For numbers that are keys, such as a document number, where every digit names the thing.
PLATFORM_API std::string FloatToStrWholeDigits(double value,
                                               const TFormatSettings& settings = FormatSettings());
