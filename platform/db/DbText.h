#pragma once
// The text forms in which the data layer stores and reads values: the storage form of date-times
// and the plain decimal forms of numbers.
#include "platform/rtl/TDateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

// The storage form 'YYYY-MM-DD HH:MM:SS[.fff]' (the fraction only when there are milliseconds).
std::string IsoDateTimeText(TDateTime value);
// Parses the storage form, the date alone or with a time ('T' or a blank between, any fraction of a
// second, a trailing time-zone offset ignored); false when the text is not one.
bool TryParseIsoDateTime(std::string_view text, TDateTime& result);

// Parses a signed 64-bit decimal integer; false when it is not one.
bool TryParseInteger(std::string_view text, int64_t& result);
// The shortest decimal text that reads back as the same double ("0.1", "12", "1e+20").
std::string ExactFloatText(double value);
