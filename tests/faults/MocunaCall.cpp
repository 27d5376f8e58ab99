#include "tests/faults/MocunaCall.h"

#include "platform/db/DbBackend.h"

#include <vector>

std::string CallMocuna(TDatabase& database, MocunaRequest request, const std::string& number,
                       const std::string& auditor) {
    std::vector<DbRoutineArg> args{{"BJ", ptInput, ftFloat, Variant(static_cast<int>(request))},
                                   {"YWGSDM", ptInput, ftString, Variant("01")},
                                   {"DH", ptInput, ftString, Variant(number)},
                                   {"SHRY00", ptInput, ftString, Variant(auditor)},
                                   {"SHRYMC", ptInput, ftString, Variant("李审核")},
                                   {"SHRQ00", ptInput, ftDateTime, Variant::FromDateTime(45357.5)},
                                   {"FLAG", ptInputOutput, ftString, Variant("1")},
                                   {"Result", ptResult, ftString, Variant()}};
    database.Connection().callRoutine("FUNC_MOCUNA", args);
    return args.back().value.AsString();
}
