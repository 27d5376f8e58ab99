/*
 * Only the first %s is replaced; a pattern without one comes back unchanged.
 */
#include "platform/rtl/Exceptions.h"

std::string FormatMessage(const std::string& pattern, const std::string& value) {
    std::string result = pattern;
    const auto at = result.find("%s");
    if (at != std::string::npos)
        result.replace(at, 2, value);
    return result;
}
