// The C entry of mocuna.so.
#include "mocuna/showdll.h"

#include "entry/ShowDllCall.h"

// Words 1 and 4 are left unnamed because nothing reads them; the other four go to Run unchanged.
extern "C" void showdll(intptr_t, QWidget* handle, TSession* session, intptr_t, const char* const* texts,
                        intptr_t lastIndex) {
    ShowDllCall::Run(handle, session, texts, lastIndex);
}
