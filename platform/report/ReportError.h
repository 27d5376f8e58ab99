#pragma once
// An error of the report engine (a damaged template, a wrong expression, a missing dataset); its
// Message is what the engine's own error box shows.
#include "platform/rtl/Exceptions.h"

class ReportError : public Exception {
public:
    using Exception::Exception;
};
