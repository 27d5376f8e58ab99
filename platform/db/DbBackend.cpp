/*
 * Opens a connection by driver name, compared without regard to case: "sqlite" gets the open mode
 * as well, "postgres" only its parameters, and any other name raises EDatabaseError.
 */
#include "platform/db/DbBackend.h"

#include "platform/db/postgres/Connection.h"
#include "platform/db/sqlite/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"

std::unique_ptr<DbConnection> OpenDbConnection(const std::string& driver, const std::string& params,
                                               DbOpenMode mode) {
    if (SameText(driver, "sqlite"))
        return std::make_unique<sqlite::Connection>(params, mode);
    if (SameText(driver, "postgres"))
        return std::make_unique<postgres::Connection>(params);
    throw EDatabaseError(FormatMessage("Unknown database driver '%s'", driver));
}
