/*
 * Loads mocuna.so with dlopen, resolves showdll once, and keeps both for the object's lifetime.
 * ShowDll passes a HostTextList's array and last index, with zeros for the two ignored words.
 * Failures to load or to find the symbol raise Exception carrying the loader's text.
 */
#include "host/MocunaLibrary.h"

#include "entry/HostTextList.h"
#include "platform/rtl/Exceptions.h"

#include <QCoreApplication>
#include <QDir>

#include <dlfcn.h>

namespace {

std::string loaderError() {
    // dlerror returns null when no error was recorded, so a fixed text is used instead.
    const char* error = dlerror();
    return error ? error : "unknown error";
}

} // namespace

MocunaLibrary::MocunaLibrary(const std::string& path) {
    // RTLD_NOW resolves every symbol at load time, so missing ones fail here rather than during a
    // call. RTLD_LOCAL keeps the library's symbols out of later global lookups.
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        throw Exception("Cannot load " + path + ": " + loaderError());
    m_showdll = reinterpret_cast<ShowDllProc>(dlsym(m_handle, "showdll"));
    if (!m_showdll) {
        // The reason is read before dlclose, which could replace the pending loader error.
        const std::string reason = loaderError();
        dlclose(m_handle);
        throw Exception("Cannot find showdll in " + path + ": " + reason);
    }
}

MocunaLibrary::~MocunaLibrary() {
    dlclose(m_handle);
}

void MocunaLibrary::ShowDll(QWidget* handle, TSession* session, const HostTextList& texts) const {
    m_showdll(0, handle, session, 0, texts.Texts(), texts.LastIndex());
}

std::string MocunaLibrary::InstalledWithProgram() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/mocuna.so"))
        .toStdString();
}
