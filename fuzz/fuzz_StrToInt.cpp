// StrToInt over any bytes: a value or EConvertError, and a value read back from its decimal text.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrToInt.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int32_t value;
    try {
        value = StrToInt(text);
    } catch (const EConvertError&) {
        return 0;
    }
    if (StrToInt(std::to_string(value)) != value)
        std::abort();
    return 0;
}
