/*
 * Ends each line with CRLF; an empty list gives empty text.
 */
#include "platform/rtl/TStrings.h"

std::string TStrings::Text() const {
    std::string text;
    for (const auto& line : m_lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}
