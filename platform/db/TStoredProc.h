#pragma once
#include "platform/rtl/PlatformApi.h"
// A call of a stored function of a named database. The declared parameter list is used as it is:
// every ptInput and ptInputOutput parameter is sent with its current value (null when it holds
// none); the result (ptResult) and the outputs come back by name and stay until the next run.
// Texts travel both ways in buffers of 255 bytes (counted in their GB2312 form).
#include "platform/db/TParams.h"
#include "platform/rtl/TComponent.h"

#include <string>

class TDatabase;

class PLATFORM_API TStoredProc : public TComponent {
public:
    explicit TStoredProc(TComponent* owner = nullptr) : TComponent(owner) {}

    const std::string& DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const std::string& name) { m_databaseName = name; }
    // The session that resolves it; empty for the default session.
    const std::string& SessionName() const { return m_sessionName; }
    void SetSessionName(const std::string& name) { m_sessionName = name; }
    const std::string& StoredProcName() const { return m_storedProcName; }
    void SetStoredProcName(const std::string& name) { m_storedProcName = name; }

    TParams& Params() { return m_params; }
    TParam& ParamByName(std::string_view name) { return m_params.ParamByName(name); }

    // Runs the function as one piece of work (its own transaction, or a savepoint inside the
    // caller's), kept only when the answer is. A text input that does not fit its buffer fails with
    // "Parameter '%s' truncated on input" before anything is sent; a returned text that does not fit
    // fails with "Parameter '%s' truncated on output" and the function's work is undone. A call that
    // fails changes no parameter.
    void ExecProc();

    // The size of the buffer a text travels in, to the function and back.
    static constexpr size_t TextBufferSize = 255;

private:
    std::string m_databaseName;
    std::string m_sessionName;
    std::string m_storedProcName;
    TParams m_params;
};
