#pragma once
// A handful of purchase documents whose every value the tests know, loaded into a host database.
//   Company 01: 1002 and 1001 share a date (1002 listed first); 1003 is older and audited.
//     1002: line A001, and a line of item Z999, which the item table does not hold.
//     1001: lines A001 (12.5 x 40 = 500, tax 85) and A002 (45 x 20 = 900, tax 153).
//   Company 02 reuses number 1001 (one line). Company 03 has a document but no company row.
//   Company 04: 4001 with two lines, quantities 12.5 and 3, amounts 1000.25 and 2000.5, prices
//     1234.5 and -1234.5; 4002 without lines. Company 09 has no documents. Company "" has 5001.
class TDatabase;

void LoadSmallDocuments(TDatabase& database);
