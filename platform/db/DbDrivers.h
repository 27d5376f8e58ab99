#pragma once
// The drivers this library carries, by the names databases and aliases give them: "sqlite" takes
// a file path, "postgres" a libpq connection string. Names are compared without regard to case.
#include "platform/db/DbBackend.h"
#include "platform/rtl/PlatformApi.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The name of the driver that speaks dialect.
PLATFORM_API std::string_view DbDriverName(DbDialect dialect);
// The dialect of the driver called name, or none for a driver this library does not carry.
PLATFORM_API std::optional<DbDialect> FindDbDialect(std::string_view name);
// Opens a connection through the driver called driver.
// Raises EDatabaseError for an unknown driver and EDBEngineError when the database refuses.
std::unique_ptr<DbConnection> OpenDbConnection(const std::string& driver, const std::string& params,
                                               DbOpenMode mode = DbOpenMode::Existing);
