#pragma once
// mocuna.so, loaded with dlopen for the life of this object, and its entry showdll.
#include "mocuna/showdll.h"

#include <string>

class HostTextList;

class MocunaLibrary {
public:
    // Loads the library and finds showdll; raises Exception with the loader's reason when either fails.
    explicit MocunaLibrary(const std::string& path);
    // Unloads the library.
    ~MocunaLibrary();
    MocunaLibrary(const MocunaLibrary&) = delete;
    MocunaLibrary& operator=(const MocunaLibrary&) = delete;

    // One audit call: returns when the audit window has closed; the library's errors pass on.
    void ShowDll(QWidget* handle, TSession* session, const HostTextList& texts) const;
    // The raw entry, for callers that build the words themselves.
    ShowDllProc Entry() const { return m_showdll; }

    // mocuna.so in lib/ beside the running program's bin/ folder, where the build and the install put it.
    static std::string InstalledWithProgram();

private:
    void* m_handle = nullptr;
    ShowDllProc m_showdll = nullptr;
};
