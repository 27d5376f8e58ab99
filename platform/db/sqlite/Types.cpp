/*
 * Maps SQLite's columns and values onto the data layer's kinds. Declared column types are
 * classified by the words they contain. Cells are read as Variants shaped by the column's kind.
 * Variants are bound by their own kind, and date-times are written as text that the read side
 * parses back when the column is declared as a date or time.
 */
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
    // The first match wins. "BIGINT" is an integer, and so is "FLOATING POINT", because it
    // contains INT. "DATETIME" falls through to the date-time check.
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
    // atoi stops at the first non-digit, so "DECIMAL(10,2)" gives 10 and "VARCHAR" gives 0.
    return open ? std::atoi(open + 1) : 0;
}

std::vector<DbColumn> declaredColumns(sqlite3_stmt* stmt) {
    const int count = sqlite3_column_count(stmt);
    std::vector<DbColumn> columns;
    columns.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // SQLite gives no declared type for an expression or a constant. Such a column gets
        // ftUnknown and size 0.
        const char* declared = sqlite3_column_decltype(stmt, i);
        columns.push_back({sqlite3_column_name(stmt, i), declaredType(declared), declaredSize(declared)});
    }
    return columns;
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
    // A NULL value has no kind of its own.
    default:
        return ftUnknown;
    }
}

// The column's value is looked up once and read through the value interface, which takes no lock
// and checks no error state per call: the connection is used by one thread at a time.
Variant readValue(sqlite3_stmt* stmt, int column, TFieldType columnType) {
    sqlite3_value* value = sqlite3_column_value(stmt, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return Variant();
    case SQLITE_INTEGER:
        // An integer cell of a float column comes back as a double, so every cell of the column
        // reads as one kind. For example, 3 in a DECIMAL column reads as 3.0.
        if (columnType == ftFloat)
            return Variant(sqlite3_value_double(value));
        return Variant(static_cast<int64_t>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return Variant(sqlite3_value_double(value));
    default:
        break;
    }
    // Text and blob cells are both read as raw bytes. A zero-length value may give a null pointer,
    // which becomes an empty view.
    const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
    const std::string_view text(bytes ? bytes : "", static_cast<size_t>(sqlite3_value_bytes(value)));
    TDateTime dateTime = 0;
    // A date-time column's text that does not parse is returned as plain text, not as an error.
    if (columnType == ftDateTime && TryParseIsoDateTime(text, dateTime))
        return Variant::FromDateTime(dateTime);
    return Variant(text);
}

int bindValue(sqlite3_stmt* stmt, int index, const Variant& value) {
    switch (value.Type()) {
    // Both ftUnknown and ftBoolean bind SQL NULL.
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
        // SQLITE_TRANSIENT makes SQLite copy the bytes. This is needed because text is destroyed
        // when the function returns.
        return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    case ftString:
        break;
    }
    // Only ftString reaches here. It is bound through AsString in the same way as a date-time.
    const std::string text = value.AsString();
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

} // namespace sqlite
