#pragma once
// What a database action raises, for assertions: the message of a database error or the code of an
// engine error (the SQLSTATE on PostgreSQL, the result code on SQLite); "no error" when it raises none.
#include "platform/rtl/Exceptions.h"

#include <string>

template <class Action> std::string DatabaseErrorOf(Action action) {
    try {
        action();
    } catch (const EDatabaseError& error) {
        return error.Message;
    }
    return "no error";
}

template <class Action> std::string EngineErrorCodeOf(Action action) {
    try {
        action();
    } catch (const EDBEngineError& error) {
        return error.Code;
    }
    return "no error";
}
