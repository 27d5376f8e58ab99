#include "platform/db/TStoredProc.h"

#include "platform/db/DbBackend.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TSession.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"

void TStoredProc::ExecProc() {
    TDatabase& database = SessionByName(m_sessionName).OpenDatabase(m_databaseName);
    std::vector<DbRoutineArg> args;
    for (const TParam& param : m_params) {
        const bool input = param.ParamType() == ptInput || param.ParamType() == ptInputOutput;
        args.push_back(
            {param.Name(), param.ParamType(), param.DataType(), input ? param.Value() : Variant()});
    }
    database.Connection().callRoutine(m_storedProcName, args);
    // Every output is checked before any is taken, so a refused call changes no parameter.
    for (const DbRoutineArg& arg : args)
        if (arg.value.Type() == ftString && AnsiByteLength(arg.value.AsString()) > OutputBufferSize)
            throw EDatabaseError(FormatMessage("Parameter '%s' truncated on output", arg.name));
    for (size_t i = 0; i < args.size(); ++i) {
        TParam& param = m_params[static_cast<int>(i)];
        if (param.ParamType() == ptInput || param.ParamType() == ptUnknown)
            continue;
        if (args[i].value.IsNull())
            param.Clear();
        else
            param.Assign(param.DataType(), param.Size(), args[i].value.ConvertTo(param.DataType()));
    }
}
