#pragma once
// The statements prepared on one server connection, by their text: at most kCapacity of them, the
// least recently used given up first. It only keeps the books; the connection prepares and frees.
#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

namespace postgres {

class StatementCache {
public:
    static constexpr std::size_t kCapacity = 100;

    // The name of a statement prepared before, which becomes the most recently used.
    std::optional<std::string> find(const std::string& sql) {
        const auto found = m_bySql.find(sql);
        if (found == m_bySql.end())
            return std::nullopt;
        m_byUse.splice(m_byUse.begin(), m_byUse, found->second);
        return found->second->name;
    }

    // A name no statement of the connection had before.
    std::string nextName() { return "mocuna_statement_" + std::to_string(++m_serial); }

    // Records a statement just prepared under name; returns the one to free when that makes one
    // too many.
    std::optional<std::string> add(const std::string& sql, const std::string& name) {
        m_byUse.push_front({sql, name});
        m_bySql[sql] = m_byUse.begin();
        if (m_byUse.size() <= kCapacity)
            return std::nullopt;
        const Entry oldest = m_byUse.back();
        m_bySql.erase(oldest.sql);
        m_byUse.pop_back();
        return oldest.name;
    }

    // A statement the server can no longer run as prepared: it is prepared anew at its next use.
    void forget(const std::string& sql) {
        const auto found = m_bySql.find(sql);
        if (found == m_bySql.end())
            return;
        m_byUse.erase(found->second);
        m_bySql.erase(found);
    }

    // The connection was replaced: nothing is prepared on the new one.
    void clear() {
        m_bySql.clear();
        m_byUse.clear();
    }

private:
    struct Entry {
        std::string sql;
        std::string name;
    };
    std::list<Entry> m_byUse; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_bySql;
    int m_serial = 0;
};

} // namespace postgres
