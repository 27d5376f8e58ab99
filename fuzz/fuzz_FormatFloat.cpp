// FormatFloat with a value and a pattern from the input (NaN, infinities and extreme exponents
// included), and FloatToStr of the same value rounded to a double: texts, never a crash.
#include "platform/rtl/FloatToStr.h"
#include "platform/rtl/FormatFloat.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    TFormatSettings settings;
    if (input.ConsumeBool()) {
        settings.DecimalSeparator = ',';
        settings.ThousandSeparator = '.';
    }
    // The ten bytes of an x87 extended value; the padding stays zero.
    long double value = 0;
    const std::vector<uint8_t> bits = input.ConsumeBytes<uint8_t>(10);
    if (!bits.empty())
        std::memcpy(&value, bits.data(), bits.size());
    const std::string pattern = input.ConsumeRemainingBytesAsString();
    FormatFloat(pattern, value, settings);
    FloatToStr(static_cast<double>(value), settings);
    return 0;
}
