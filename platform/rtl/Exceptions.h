#pragma once
#include "platform/rtl/PlatformApi.h"
// The platform's exception classes. Every error the platform or the system raises is one of these,
// carrying the message that the user sees in the default error report.
#include <stdexcept>
#include <string>

// Base of every platform error; Message is the text the default error report shows.
class PLATFORM_API Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }
    std::string Message;
};

// A failed conversion of text to a number or a date-time.
class PLATFORM_API EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The silent exception: it ends a handler without the default error report showing anything.
class PLATFORM_API EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// A rule of the data-access layer was broken (state, field, parameter, update count).
class PLATFORM_API EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// An error reported by the database engine itself; Message holds the database's own text, which is
// all the default error report shows. Code and Statement tell logs and tests its cause.
class PLATFORM_API EDBEngineError : public EDatabaseError {
public:
    explicit EDBEngineError(std::string message, std::string code = {}, std::string statement = {})
        : EDatabaseError(std::move(message)), Code(std::move(code)), Statement(std::move(statement)) {}
    // The engine's code: the SQLSTATE (PostgreSQL) or the extended result code in decimal (SQLite);
    // empty when the engine gave none.
    std::string Code;
    // The statement the engine refused; empty for a failure outside one (connecting).
    std::string Statement;
};

// A file that exists could not be opened.
class PLATFORM_API EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// Replaces the first "%s" of a platform message pattern with a value.
std::string FormatMessage(const std::string& pattern, const std::string& value);
