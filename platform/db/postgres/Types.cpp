/*
 * Maps PostgreSQL column type OIDs onto the data layer's kinds and converts values both ways in
 * the server's text form. readValue picks its parse from oidType, checking bool first, and
 * paramText writes a Variant as the text a parameter is sent in.
 */
#include "platform/db/postgres/Types.h"

#include "platform/db/DbText.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace postgres {

namespace {
// Type OIDs of the built-in types (pg_type.dat).
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
              kNumeric = 1700, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184, kBpchar = 1042,
              kVarchar = 1043;
} // namespace

// Bool and oid count as integers; any type not listed here is read as text.
TFieldType oidType(Oid type) {
    switch (type) {
    case kBool:
    case kInt8:
    case kInt2:
    case kInt4:
    case kOid:
        return ftInteger;
    case kFloat4:
    case kFloat8:
    case kNumeric:
        return ftFloat;
    case kDate:
    case kTimestamp:
    case kTimestampTz:
        return ftDateTime;
    default:
        return ftString;
    }
}

int oidSize(Oid type, int modifier) {
    // The modifier of varchar(n) and char(n) is n plus 4: varchar(20) has modifier 24 and gives
    // 20, while a column without a width (modifier -1) gives 0.
    return (type == kVarchar || type == kBpchar) && modifier >= 4 ? modifier - 4 : 0;
}

Variant readValue(const char* text, Oid type) {
    // Checked before oidType, which would send bool to strtoll, and strtoll reads "t" as 0.
    if (type == kBool)
        return Variant(int64_t{text[0] == 't' ? 1 : 0});
    switch (oidType(type)) {
    case ftInteger:
        return Variant(static_cast<int64_t>(std::strtoll(text, nullptr, 10)));
    case ftFloat: {
        // The server writes '.' whatever the C library's locale: from_chars ignores that locale.
        double value = 0;
        std::from_chars(text, text + std::strlen(text), value);
        return Variant(value);
    }
    case ftDateTime: {
        TDateTime value = 0;
        if (TryParseIsoDateTime(text, value))
            return Variant::FromDateTime(value);
        // A date or timestamp that does not parse is returned as its text.
        break;
    }
    default:
        break;
    }
    return Variant(std::string(text));
}

std::string paramText(const Variant& value) {
    switch (value.Type()) {
    case ftFloat:
        return ExactFloatText(value.AsFloat());
    case ftDateTime:
        return IsoDateTimeText(value.AsDateTime());
    case ftInteger:
        return std::to_string(value.AsInteger());
    default:
        return value.AsString();
    }
}

} // namespace postgres
