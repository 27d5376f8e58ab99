#pragma once
// How PostgreSQL types and text values map onto the data layer's kinds.
#include "platform/db/DbBackend.h"

#include <libpq-fe.h>

#include <string>

namespace postgres {

// The kind of a column type: integers, floats and numeric, dates and timestamps; text otherwise.
TFieldType oidType(Oid type);
// The declared width of varchar(n) and char(n) columns; 0 otherwise.
int oidSize(Oid type, int modifier);
// Reads a value in the server's text form as the column's kind.
Variant readValue(const char* text, Oid type);
// The text form a value is sent in.
std::string paramText(const Variant& value);

} // namespace postgres
