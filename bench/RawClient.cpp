/*
 * Holds the statement texts that the raw clients and the stock window share, and picks the raw
 * client that matches a database's dialect.
 */
#include "bench/RawClient.h"

#include "bench/BenchDatabase.h"
#include "bench/RawPostgres.h"
#include "bench/RawSqlite.h"

namespace RawSql {
// Column 1 is DHAO00, which the raw clients read as the document number; decode turns a GJBJ00 of
// 'ZM' into 专卖 and any other value into 购进.
const char* const Documents =
    "SELECT A.GSDW00,A.DHAO00,A.CKRQ00,A.CKRY00,A.CKRYMC,A.YWRQ00,A.YWRY00,A.YWRYMC,"
    "A.CWRQ00,A.CWRY00,A.DWDM00,A.DWMC00,decode(A.GJBJ00,'ZM','专卖','购进') GJBJ00,A.FPHAO0,A.ZZSL00,"
    "A.PZNY00,A.PZH000,A.BEIZHU,B.GSJC00 YWGSMC,B.ZBDM00 FROM XSTGJFP1 A,XTTGSSZ0 B "
    "WHERE A.GSDW00=B.GSDM00 AND A.GSDW00=$1 ORDER BY A.CKRQ00 DESC,B.ZBDM00,A.DHAO00 DESC";
const char* const Lines =
    "SELECT A.GSDW00,A.DHAO00,A.SPDM00,A.SPMC00,A.DJIA00,A.SL0000,A.JE0000,A.SE0000,B.SPMC00 "
    "FROM XSTGJFP2 A,GSTJYGL1 B WHERE A.GSDW00=$1 AND A.DHAO00=$2 AND A.SPDM00=B.SPDM00 "
    "ORDER BY A.SPDM00";
const char* const Modify = "update XSTGJFP2 set DJIA00 = $1, JE0000 = $2, SE0000 = $3 "
                           "where GSDW00 = $4 and DHAO00 = $5 and SPDM00 = $6";
// Finds the line only while its document's YWRQ00 is null or empty, so a line of an audited
// document yields no row.
const char* const Lock =
    "select A.SPMC00, A.DJIA00, A.SL0000, A.JE0000, A.SE0000 from XSTGJFP2 A, XSTGJFP1 B "
    "where A.GSDW00 = $1 and A.DHAO00 = $2 and A.SPDM00 = $3 and B.GSDW00 = A.GSDW00 and "
    "B.DHAO00 = A.DHAO00 and coalesce(cast(B.YWRQ00 as text), '') = ''";
const char* const Delete = "delete from XSTGJFP2 where GSDW00 = $1 and DHAO00 = $2 and SPDM00 = $3";
} // namespace RawSql

std::unique_ptr<RawClient> RawClient::Open(const BenchDatabase& database) {
    if (database.Driver() == DbDialect::SQLite)
        return std::make_unique<RawSqlite>(database.ConnectionString());
    return std::make_unique<RawPostgres>(database.ConnectionString());
}
