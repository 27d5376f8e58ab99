#pragma once
// One call of showdll: checks what the host passed, then adopts the host's window and session, creates
// dm and fm_main, places the window, fills HostContext, runs the window modally, and frees what it
// created on every way out.
#include "workspace/CallObjects.h"

#include <cstdint>

class QWidget;
class TSession;

class ShowDllCall {
public:
    // Context texts a host passes at least: company, auditor, working date, access mode and geometry.
    static constexpr intptr_t ContextTextCount = CallObjects::HostContextSize;

    // The whole call. A list of fewer than twelve texts, or no session, is refused before anything
    // changes; any other error passes on once the clean-up has run.
    static void Run(QWidget* handle, TSession* session, const char* const* texts, intptr_t lastIndex);
};
