#pragma once
// One call of FUNC_MOCUNA as the audit window makes it, on any connection: an audit (BJ 0) or a
// withdrawal (BJ 1) of a document of company 01 by a given auditor, dated 2024-03-06 12:00.
#include "platform/db/TDatabase.h"

#include <string>

enum class MocunaRequest { Audit = 0, Withdraw = 1 };

// Calls the function and returns its result text; raises what the call raises.
std::string CallMocuna(TDatabase& database, MocunaRequest request, const std::string& number,
                       const std::string& auditor = "B02");
