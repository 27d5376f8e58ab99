/*
 * Implements a SQL function decode that takes any number of arguments. argv[0] is compared with
 * each search argument in turn, and the argument after the first match is returned. A lone
 * trailing argument serves as the default. registerDecode installs it as deterministic UTF-8 with
 * -1 as the argument count, so SQLite accepts every count and decode checks the count itself.
 */
#include "platform/db/sqlite/Decode.h"

#include <cstring>

namespace sqlite {

namespace {

bool isNumber(sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// Oracle compares NULL with NULL as equal in decode; numbers compare by value, anything else by text.
bool matches(sqlite3_value* expr, sqlite3_value* search) {
    const bool exprNull = sqlite3_value_type(expr) == SQLITE_NULL;
    const bool searchNull = sqlite3_value_type(search) == SQLITE_NULL;
    if (exprNull || searchNull)
        return exprNull && searchNull;
    // Numbers compare as doubles, so 1 and 1.0 match.
    if (isNumber(expr) && isNumber(search))
        return sqlite3_value_double(expr) == sqlite3_value_double(search);
    // A pair that is not both numeric compares as UTF-8 bytes. An integer 1 against the text '1'
    // matches, since the integer converts to "1". The lengths are read after the text because the
    // text call does the conversion.
    const auto* a = sqlite3_value_text(expr);
    const int aLength = sqlite3_value_bytes(expr);
    const auto* b = sqlite3_value_text(search);
    const int bLength = sqlite3_value_bytes(search);
    return aLength == bLength && std::memcmp(a, b, static_cast<size_t>(aLength)) == 0;
}

void decode(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (argc < 3) {
        sqlite3_result_error(context, "wrong number of arguments to function decode()", -1);
        return;
    }
    // For decode(x, 'a', 1, 'b', 2, 0), argc is 6. The pairs start at 1 and 3, leaving at = 5 < 6,
    // so 0 is the default. With argc 5 the loop ends at 5 and the result is NULL.
    int at = 1;
    for (; at + 1 < argc; at += 2)
        if (matches(argv[0], argv[at])) {
            sqlite3_result_value(context, argv[at + 1]);
            return;
        }
    if (at < argc)
        sqlite3_result_value(context, argv[at]);
    else
        sqlite3_result_null(context);
}

} // namespace

int registerDecode(sqlite3* db) {
    return sqlite3_create_function_v2(db, "decode", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, decode,
                                      nullptr, nullptr, nullptr);
}

} // namespace sqlite
