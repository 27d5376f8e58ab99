/*
 * Builds the parameters of FUNC_MOCUNA from DeclareMocunaParams and fills in the request kind,
 * company 01, the document number, the auditor and fixed values for the auditor's name and the
 * date. It then passes them in their declared order to callRoutine on the given connection.
 */
#include "tests/faults/MocunaCall.h"

#include "data/MocunaParams.h"
#include "platform/db/DbBackend.h"

#include <vector>

std::string CallMocuna(TDatabase& database, MocunaRequest request, const std::string& number,
                       const std::string& auditor) {
    TParams params;
    DeclareMocunaParams(params);
    params.ParamByName("BJ").SetAsInteger(static_cast<int>(request));
    params.ParamByName("YWGSDM").SetAsString("01");
    params.ParamByName("DH").SetAsString(number);
    params.ParamByName("SHRY00").SetAsString(auditor);
    params.ParamByName("SHRYMC").SetAsString("李审核");
    params.ParamByName("SHRQ00").SetAsDateTime(45357.5);
    std::vector<DbRoutineArg> args;
    for (const TParam& param : params)
        args.push_back({param.Name(), param.ParamType(), param.DataType(), param.Value()});
    database.Connection().callRoutine("FUNC_MOCUNA", args);
    // The result text is read from the first argument's value after callRoutine returns.
    return args.front().value.AsString();
}
