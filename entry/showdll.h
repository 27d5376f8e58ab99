#pragma once
// The library's one export, as a host calls it after dlopen("mocuna.so") and dlsym("showdll").
//
// Six pointer-sized words: word 1 and word 4 are ignored; handle is the host's top-level window, which
// owns the library's windows and message boxes for the call and receives message 48306 when the audit
// window is freed; session is the host's live TSession (alias "kvo"), the default session from then on;
// texts is the address of the first of at least twelve context texts in the HostText layout and
// lastIndex the index of the last. The call returns when the audit window has closed.
//
// Errors: the host and the library share one C++ runtime and the shared platform library, so an error
// raised during the call (an Exception of the platform's classes) passes on to the host as a C++
// exception, after the call has freed its windows and given the window handle back. A host calls
// showdll from C++ and catches Exception.
#include <cstdint>

class QWidget;
class TSession;

extern "C" {
using ShowDllProc = void (*)(intptr_t word1, QWidget* handle, TSession* session, intptr_t word4,
                             const char* const* texts, intptr_t lastIndex);

__attribute__((visibility("default"))) void showdll(intptr_t word1, QWidget* handle, TSession* session,
                                                    intptr_t word4, const char* const* texts,
                                                    intptr_t lastIndex);
}
