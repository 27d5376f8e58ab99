#pragma once
// How SQLite columns and values map onto the data layer's kinds.
#include "platform/db/DbBackend.h"

#include <sqlite3.h>

#include <vector>

namespace sqlite {

// The kind of a declared column type: INT integer; CHAR, CLOB, TEXT string; DATE, TIME date-time;
// REAL, FLOA, DOUB, NUM, DEC float; ftUnknown without a declared type.
TFieldType declaredType(const char* declared);
// The width in a declared type such as VARCHAR(20); 0 without one.
int declaredSize(const char* declared);
// A prepared statement's result columns as declared: names, kinds and widths (ftUnknown where no
// type is declared, as for an expression).
std::vector<DbColumn> declaredColumns(sqlite3_stmt* stmt);
// The kind of a stored value.
TFieldType valueType(sqlite3_stmt* stmt, int column);
// Reads a value as the column's kind: integers of float columns as doubles, date-time texts as
// date-times (a text that is no date-time stays text).
Variant readValue(sqlite3_stmt* stmt, int column, TFieldType columnType);
// Binds a value; date-times as their storage text.
int bindValue(sqlite3_stmt* stmt, int index, const Variant& value);

} // namespace sqlite
