#pragma once
#include "platform/rtl/PlatformApi.h"
// Text helpers with the platform's ANSI rules: only the letters "a" to "z" change case.
#include <string>
#include <string_view>

// The capital of "a" to "z"; every other byte unchanged.
PLATFORM_API char UpCase(char c);
// Equal without regard to the case of the ASCII letters.
PLATFORM_API bool SameText(std::string_view a, std::string_view b);
// Every "a" to "z" turned into its capital; no other byte changes.
PLATFORM_API std::string UpperCase(std::string_view text);
// The byte count of the text in its GB2312 form: one per ASCII character, two per other character.
PLATFORM_API size_t AnsiByteLength(std::string_view utf8);
