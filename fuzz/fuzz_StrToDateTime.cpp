// StrToDateTime over any bytes under the settings of several locales (the first byte picks them):
// a finite date-time or EConvertError.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrToDateTime.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// Each locale starts from default TFormatSettings and changes only the short date format, the date
// separator and the AM/PM texts.
TFormatSettings settings(const char* shortDate, char separator, const char* am, const char* pm) {
    TFormatSettings result;
    result.ShortDateFormat = shortDate;
    result.DateSeparator = separator;
    result.TimeAMString = am;
    result.TimePMString = pm;
    return result;
}

// The five differ in field order, two- or four-digit years and separator. One has empty AM/PM
// texts, and one uses non-ASCII AM/PM markers.
const std::array<TFormatSettings, 5> locales{
    settings("yyyy-mm-dd", '-', "AM", "PM"),   settings("dd/mm/yyyy", '/', "am", "pm"),
    settings("m/d/yy", '/', "AM", "PM"),       settings("dd.mm.yy", '.', "", ""),
    settings("yyyy/m/d", '/', "上午", "下午"),
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no byte to pick a locale, so it is skipped.
    if (size == 0)
        return 0;
    // The first byte modulo five picks the locale and the rest is the text. For example, byte 7
    // gives index 2, the m/d/yy settings.
    const TFormatSettings& chosen = locales[data[0] % locales.size()];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        // Any parsed result must be finite or the run aborts. EConvertError is an accepted
        // outcome, so it is caught and ignored.
        if (!std::isfinite(StrToDateTime(text, chosen, 2026)))
            std::abort();
    } catch (const EConvertError&) {
    }
    return 0;
}
