#include "platform/rtl/Text.h"

char UpCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpCase(a[i]) != UpCase(b[i]))
            return false;
    return true;
}

std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = UpCase(c);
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
