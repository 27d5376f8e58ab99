#include "platform/db/TStoredProc.h"

#include "platform/db/DbBackend.h"
#include "platform/db/DbRoutine.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TSession.h"
#include "platform/db/TransactionScope.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"

namespace {

// Whether a value is a text that does not fit the buffer texts travel in.
bool overflowsTextBuffer(const Variant& value) {
    return value.Type() == ftString && AnsiByteLength(value.AsString()) > TStoredProc::TextBufferSize;
}

} // namespace

void TStoredProc::ExecProc() {
    std::vector<DbRoutineArg> args;
    for (const TParam& param : m_params) {
        DbRoutineArg arg{param.Name(), param.ParamType(), param.DataType(), Variant()};
        if (IsRoutineInput(arg)) {
            if (overflowsTextBuffer(param.Value()))
                throw EDatabaseError(FormatMessage("Parameter '%s' truncated on input", param.Name()));
            arg.value = param.Value();
        }
        args.push_back(std::move(arg));
    }
    DbConnection& connection = SessionByName(m_sessionName).OpenDatabase(m_databaseName).Connection();
    // The function's work is kept only once its answer is taken: an answer refused here undoes it, so
    // that a call reported as failed changed nothing and a call that changed the database is reported
    // done. Every output is checked before any is taken, so a refused call changes no parameter.
    TransactionScope call(connection);
    connection.callRoutine(m_storedProcName, args);
    for (const DbRoutineArg& arg : args)
        if (IsRoutineOutput(arg.direction) && overflowsTextBuffer(arg.value))
            throw EDatabaseError(FormatMessage("Parameter '%s' truncated on output", arg.name));
    call.commit();
    for (size_t i = 0; i < args.size(); ++i) {
        TParam& param = m_params[static_cast<int>(i)];
        if (!IsRoutineOutput(param.ParamType()))
            continue;
        if (args[i].value.IsNull())
            param.Clear();
        else
            param.Assign(param.DataType(), param.Size(), args[i].value.ConvertTo(param.DataType()));
    }
}
