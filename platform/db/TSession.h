#pragma once
#include "platform/rtl/PlatformApi.h"
// A database session: resolves database names (letter case ignored) to a database it holds,
// opening it when needed, or else to a connection it opens from an alias of that name. The host
// configures the aliases; the library holds no path, user or password of its own.
#include "platform/rtl/TComponent.h"

#include <string>
#include <string_view>
#include <vector>

class TDatabase;

class PLATFORM_API TSession : public TComponent {
public:
    explicit TSession(TComponent* owner = nullptr, const std::string& sessionName = "");
    ~TSession() override;

    const std::string& SessionName() const { return m_sessionName; }
    void SetSessionName(const std::string& name) { m_sessionName = name; }

    // An alias: a name for a driver ("sqlite" or "postgres") and its connection string.
    void AddAlias(const std::string& name, const std::string& driver, const std::string& params);
    void DeleteAlias(std::string_view name);
    bool IsAlias(std::string_view name) const;

    // Lets the session resolve a database it does not own (the host's).
    void AddDatabase(TDatabase* database);
    void RemoveDatabase(TDatabase* database);
    // The held database of that name, or null.
    TDatabase* FindDatabase(std::string_view name) const;
    // The held database of that name, connected; else a new one from the alias of that name.
    // A name that is neither raises EDatabaseError "Unknown database: %s".
    TDatabase& OpenDatabase(std::string_view name);

    // The live session of that name (letter case ignored), or null.
    static TSession* FindSession(std::string_view name);
    // A database that goes leaves every session that resolves to it.
    static void forgetDatabase(TDatabase* database);

private:
    struct Alias {
        std::string name;
        std::string driver;
        std::string params;
    };
    const Alias* findAlias(std::string_view name) const;

    std::string m_sessionName;
    std::vector<Alias> m_aliases;
    std::vector<TDatabase*> m_databases;
};

// The process-wide session named "Default", which exists from library load.
PLATFORM_API TSession& Session();
// The session that datasets without a session name use: Session() unless the host set another.
PLATFORM_API TSession& DefaultSession();
// Points the default-session slot at a session (the host's); null goes back to Session().
PLATFORM_API void SetDefaultSession(TSession* session);
// The session of that name, or the default session for an empty name; EDatabaseError when none.
TSession& SessionByName(std::string_view name);
