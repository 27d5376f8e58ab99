#pragma once
#include "platform/rtl/PlatformApi.h"
// Text to a signed 32-bit integer, as the geometry texts and other integer settings are read.
#include <cstdint>
#include <string_view>

// Leading blanks are skipped; then either an optional "+" or "-" and decimal digits, or, without a sign,
// a "$", "x", "X", "0x" or "0X" prefix and hexadecimal digits, up to the end of the text. A hexadecimal
// value is a 32-bit pattern: up to FFFFFFFF, where 80000000 and above read as negative numbers
// ("$FFFFFFFF" is -1). An empty text, any other character (a trailing blank too), a decimal value
// outside the signed 32-bit range or a hexadecimal one above FFFFFFFF raises EConvertError
// "'<text>' is not a valid integer value". Integers do not depend on the locale settings.
PLATFORM_API int32_t StrToInt(std::string_view text);
