#pragma once
// Oracle's decode(expr, search1, result1, ..., [default]) as a SQLite function: the result of the
// first search equal to expr (NULL matching NULL), else the default, else NULL.
#include <sqlite3.h>

namespace sqlite {

// Registers decode on a connection; returns the SQLite result code.
int registerDecode(sqlite3* db);

} // namespace sqlite
