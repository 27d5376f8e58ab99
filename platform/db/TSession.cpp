/*
 * Keeps a process-wide list of live sessions, each resolving database names either to databases it
 * holds or to new ones built from its aliases. Constructors add themselves to the list and
 * destructors remove themselves, also emptying the default slot when it points at the dying
 * session. OpenDatabase connects a held database or creates one owned by the session.
 * DefaultSession prefers the slot the host set over the built-in "Default" session, and
 * SessionByName sends empty names there.
 */
#include "platform/db/TSession.h"

#include "platform/db/TDatabase.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"

#include <algorithm>

namespace {

// A function-local static is built on first use, so sessions constructed during static
// initialization find the list ready.
std::vector<TSession*>& liveSessions() {
    static std::vector<TSession*> sessions;
    return sessions;
}

TSession*& defaultSlot() {
    static TSession* slot = nullptr;
    return slot;
}

} // namespace

TSession::TSession(TComponent* owner, const std::string& sessionName)
    : TComponent(owner), m_sessionName(sessionName) {
    liveSessions().push_back(this);
}

TSession::~TSession() {
    std::erase(liveSessions(), this);
    if (defaultSlot() == this)
        defaultSlot() = nullptr;
    // The databases it owns are freed after this, by the component owner; they must not find it.
    m_databases.clear();
}

void TSession::AddAlias(const std::string& name, const std::string& driver, const std::string& params) {
    // Deleting first keeps one alias per name, letter case ignored; the replacement moves to the
    // end.
    DeleteAlias(name);
    m_aliases.push_back({name, driver, params});
}

void TSession::DeleteAlias(std::string_view name) {
    std::erase_if(m_aliases, [name](const Alias& alias) { return SameText(alias.name, name); });
}

bool TSession::IsAlias(std::string_view name) const {
    return findAlias(name) != nullptr;
}

void TSession::AddDatabase(TDatabase* database) {
    // Adding the same pointer twice is ignored, so one RemoveDatabase takes it out.
    if (std::find(m_databases.begin(), m_databases.end(), database) == m_databases.end())
        m_databases.push_back(database);
}

void TSession::RemoveDatabase(TDatabase* database) {
    std::erase(m_databases, database);
}

TDatabase* TSession::FindDatabase(std::string_view name) const {
    for (TDatabase* database : m_databases)
        if (SameText(database->DatabaseName(), name))
            return database;
    return nullptr;
}

TDatabase& TSession::OpenDatabase(std::string_view name) {
    if (TDatabase* database = FindDatabase(name)) {
        // Open is called on every resolve, so the caller always gets a database that has been
        // asked to connect.
        database->Open();
        return *database;
    }
    const Alias* alias = findAlias(name);
    if (!alias)
        throw EDatabaseError(FormatMessage("Unknown database: %s", std::string(name)));
    // The session is passed as component owner of the new database.
    auto* database = new TDatabase(this);
    database->SetDatabaseName(std::string(name));
    database->SetDriverName(alias->driver);
    database->SetConnectionString(alias->params);
    try {
        database->Open();
    } catch (...) {
        // A failed connection leaves no database behind, and the caller receives the original
        // error.
        delete database;
        throw;
    }
    return *database;
}

TSession* TSession::FindSession(std::string_view name) {
    for (TSession* session : liveSessions())
        if (SameText(session->SessionName(), name))
            return session;
    return nullptr;
}

void TSession::forgetDatabase(TDatabase* database) {
    // Every live session is scanned, because the same database may have been added to several.
    for (TSession* session : liveSessions())
        session->RemoveDatabase(database);
}

const TSession::Alias* TSession::findAlias(std::string_view name) const {
    for (const Alias& alias : m_aliases)
        if (SameText(alias.name, name))
            return &alias;
    return nullptr;
}

TSession& Session() {
    // This session is registered like any other, so FindSession("default") finds it by its name.
    static TSession session(nullptr, "Default");
    return session;
}

TSession& DefaultSession() {
    return defaultSlot() ? *defaultSlot() : Session();
}

void SetDefaultSession(TSession* session) {
    defaultSlot() = session;
}

TSession& SessionByName(std::string_view name) {
    // An empty name goes through the slot, which may hold a host session rather than the one named
    // "Default".
    if (name.empty())
        return DefaultSession();
    if (TSession* session = TSession::FindSession(name))
        return *session;
    throw EDatabaseError(FormatMessage("Invalid session name %s", std::string(name)));
}

namespace {
// The default session exists from the moment the library is loaded.
[[maybe_unused]] const TSession& loadTimeSession = Session();
} // namespace
