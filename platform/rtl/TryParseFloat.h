#pragma once
// Text to a floating-point number where a text that is none is an answer, not an error: stored values
// and typed prices.
#include "platform/rtl/FormatSettings.h"

#include <string_view>

// A decimal number, with '.' or the settings' decimal separator, blanks around it allowed, an optional
// sign; false when the text is not one, or not a finite one ("nan", "inf", "1e400").
bool TryParseFloat(std::string_view text, double& result, const TFormatSettings& settings = FormatSettings());
