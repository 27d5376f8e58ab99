#pragma once
// The SQL files of the host database, built into the binary at build time.
#include <string_view>

// The text of a file by its path under sql/ ("sqlite/tables.sql"); empty when it is not built in.
std::string_view HostSqlText(std::string_view name);
