#pragma once
// What both drivers share when they call a stored routine: names checked before they go into the
// call text, and outputs taken back from the result row by name.
#include "platform/db/DbBackend.h"

#include <string>
#include <string_view>
#include <vector>

// Raises EDatabaseError unless the name is a plain SQL identifier (letters, digits, underscores),
// since routine and parameter names are written into the call text.
void CheckRoutineIdentifier(std::string_view name);
// Whether an argument is sent to the routine (input and input-output).
bool IsRoutineInput(const DbRoutineArg& arg);
// Whether an argument is taken back from the routine (output, input-output and result).
bool IsRoutineOutput(TParamType direction);
// Fills every output, input-output and result argument from the cursor's first row: outputs from
// the column of their name, the result from the column named resultColumn (letter case ignored).
// An argument without a column, or a call without a row, gets null.
void TakeRoutineOutputs(DbCursor& cursor, std::vector<DbRoutineArg>& args, std::string_view resultColumn);
