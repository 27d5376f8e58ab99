/*
 * Checks names before they are written into call text, sorts arguments by direction, and copies a
 * routine's outputs from the first result row into the arguments by column name.
 */
#include "platform/db/DbRoutine.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"

void CheckRoutineIdentifier(std::string_view name) {
    // The name must not be empty and must not start with a digit; the loop then requires every
    // character to be an ASCII letter, digit or underscore, so "_a1" passes and "1a" or "a-b"
    // fails.
    const bool plain = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
    bool valid = plain;
    for (const char c : name)
        valid =
            valid && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
    if (!valid)
        throw EDatabaseError(FormatMessage("Invalid routine or parameter name '%s'", std::string(name)));
}

bool IsRoutineInput(const DbRoutineArg& arg) {
    return arg.direction == ptInput || arg.direction == ptInputOutput;
}

bool IsRoutineOutput(TParamType direction) {
    return direction == ptOutput || direction == ptInputOutput || direction == ptResult;
}

void TakeRoutineOutputs(DbCursor& cursor, std::vector<DbRoutineArg>& args, std::string_view resultColumn) {
    std::vector<Variant> row;
    const bool hasRow = cursor.fetch(row);
    for (DbRoutineArg& arg : args) {
        if (!IsRoutineOutput(arg.direction))
            continue;
        const std::string_view column = arg.direction == ptResult ? resultColumn : std::string_view(arg.name);
        arg.value = Variant();
        for (int i = 0; hasRow && i < cursor.columnCount(); ++i)
            if (SameText(cursor.column(i).name, column)) {
                arg.value = row[static_cast<size_t>(i)];
                break;
            }
    }
}
