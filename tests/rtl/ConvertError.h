#pragma once
// Runs a conversion and gives the message of the EConvertError it raises, so tables can hold messages.
#include "platform/rtl/Exceptions.h"

#include <string>

template <typename Conversion> std::string convertErrorOf(Conversion&& conversion) {
    try {
        conversion();
    } catch (const EConvertError& error) {
        return error.Message;
    }
    return "(no error)";
}
