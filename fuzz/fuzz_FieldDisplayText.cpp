// The texts the grids show for a stored value of any kind in a field of any kind: null, integers,
// doubles (NaN, infinities and values past the calendar included), date-times of any number, and
// texts as the drivers read them from a date column (a date when they parse as one, else the text).
// Showing never raises; a number column's display and edit patterns take whatever reads as a number.
#include "platform/db/DbText.h"
#include "platform/db/Variant.h"
#include "platform/rtl/FormatFloat.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>

namespace {

double rawDouble(FuzzedDataProvider& input) {
    double value = 0;
    const std::vector<uint8_t> bits = input.ConsumeBytes<uint8_t>(sizeof value);
    if (!bits.empty())
        std::memcpy(&value, bits.data(), bits.size());
    return value;
}

Variant storedValue(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 5)) {
    case 0:
        return Variant();
    case 1:
        return Variant(input.ConsumeIntegral<int64_t>());
    case 2:
        return Variant(rawDouble(input));
    case 3:
        return Variant::FromDateTime(rawDouble(input));
    case 4: {
        const std::string text = input.ConsumeRemainingBytesAsString();
        TDateTime date = 0;
        return TryParseIsoDateTime(text, date) ? Variant::FromDateTime(date) : Variant(text);
    }
    default:
        return Variant(input.ConsumeRemainingBytesAsString());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const Variant value = storedValue(input);
    for (TFieldType kind : {ftUnknown, ftString, ftInteger, ftFloat, ftDateTime, ftBoolean})
        value.DisplayText(kind);
    double number = 0;
    if (value.TryAsFloat(number)) {
        FormatFloat(",0.00;-,0.00", number);
        FormatFloat("0.000000", number);
    }
    return 0;
}
