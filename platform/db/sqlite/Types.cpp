#include "platform/db/sqlite/Types.h"

#include "platform/db/DbText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace sqlite {

TFieldType declaredType(const char* declared) {
    if (!declared || !*declared)
        return ftUnknown;
    const std::string type = UpperCase(declared);
    const auto has = [&type](const char* part) { return type.find(part) != std::string::npos; };
    if (has("INT"))
        return ftInteger;
    if (has("CHAR") || has("CLOB") || has("TEXT"))
        return ftString;
    if (has("DATE") || has("TIME"))
        return ftDateTime;
    if (has("REAL") || has("FLOA") || has("DOUB") || has("NUM") || has("DEC"))
        return ftFloat;
    return ftUnknown;
}

int declaredSize(const char* declared) {
    if (!declared)
        return 0;
    const char* open = std::strchr(declared, '(');
    return open ? std::atoi(open + 1) : 0;
}

TFieldType valueType(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return ftInteger;
    case SQLITE_FLOAT:
        return ftFloat;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return ftString;
    default:
        return ftUnknown;
    }
}

Variant readValue(sqlite3_stmt* stmt, int column, TFieldType columnType) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return Variant();
    case SQLITE_INTEGER:
        if (columnType == ftFloat)
            return Variant(sqlite3_column_double(stmt, column));
        return Variant(static_cast<int64_t>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(stmt, column));
    default:
        break;
    }
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    std::string text(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
    TDateTime dateTime = 0;
    if (columnType == ftDateTime && TryParseIsoDateTime(text, dateTime))
        return Variant::FromDateTime(dateTime);
    return Variant(std::move(text));
}

int bindValue(sqlite3_stmt* stmt, int index, const Variant& value) {
    switch (value.Type()) {
    case ftUnknown:
    case ftBoolean:
        return sqlite3_bind_null(stmt, index);
    case ftInteger:
        return sqlite3_bind_int64(stmt, index, value.AsInteger());
    case ftFloat:
        // SQLite keeps a NaN as NULL: refused rather than lost without a word.
        if (std::isnan(value.AsFloat()))
            throw EConvertError(FormatMessage("'%s' is not a valid floating point value", value.AsString()));
        return sqlite3_bind_double(stmt, index, value.AsFloat());
    case ftDateTime: {
        const std::string text = IsoDateTimeText(value.AsDateTime());
        return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    case ftString:
        break;
    }
    const std::string text = value.AsString();
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

} // namespace sqlite
