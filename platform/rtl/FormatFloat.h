#pragma once
#include "platform/rtl/PlatformApi.h"
// Number display patterns: the cell and footer formats of the grids.
#include "platform/rtl/FormatSettings.h"

#include <string>

// Writes a value through a pattern of up to two sections, "positive;negative":
//  "0"  a digit place that is always shown; the integer part shows all its digits in any case;
//  "."  the place of the settings' decimal separator (the first one; shown when digit places follow);
//  ","  anywhere in a section: the settings' thousands separator between groups of three digits;
//  anything else is copied unchanged.
// The value is taken to 15 significant digits and rounded half away from zero to the section's decimal
// places. A negative value uses the second section, or, when there is none (or it is empty), the first
// with a minus in front of all it produces; a value that rounds to zero counts as positive. A section
// without digit places shows its other characters and no number (nor a minus). An empty pattern gives
// FloatToStr's general form. The value is extended precision so that totals kept at that precision
// arrive without first being rounded to a double.
PLATFORM_API std::string FormatFloat(const std::string& pattern, long double value,
                                     const TFormatSettings& settings = FormatSettings());
