#include "platform/rtl/Text.h"

namespace {
// Inlined here: a call of the exported UpCase would go through the library's symbol table once per
// character, and field and parameter names are compared at every open of a query.
char upCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
} // namespace

char UpCase(char c) {
    return upCase(c);
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upCase(a[i]) != upCase(b[i]))
            return false;
    return true;
}

std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = upCase(c);
    return result;
}

size_t AnsiByteLength(std::string_view utf8) {
    size_t bytes = 0;
    for (const unsigned char c : utf8) {
        if (c < 0x80)
            ++bytes;
        else if ((c & 0xC0) != 0x80) // the lead byte of a multi-byte character
            bytes += 2;
    }
    return bytes;
}
