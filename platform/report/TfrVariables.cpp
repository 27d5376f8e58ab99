/*
 * Stores variables as name-value pairs in insertion order, found by a linear SameText scan;
 * frVariables holds the one shared list.
 */
#include "platform/report/TfrVariables.h"

#include "platform/rtl/Text.h"

ReportValue& TfrVariables::operator[](const std::string& name) {
    const int index = IndexOf(name);
    if (index >= 0)
        return m_entries[static_cast<size_t>(index)].second;
    // A returned reference stays valid only until a later name is added, since adding may
    // reallocate the vector.
    return m_entries.emplace_back(name, ReportValue()).second;
}

ReportValue TfrVariables::Value(const std::string& name) const {
    const int index = IndexOf(name);
    return index >= 0 ? m_entries[static_cast<size_t>(index)].second : ReportValue();
}

int TfrVariables::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (SameText(m_entries[i].first, name))
            return static_cast<int>(i);
    return -1;
}

TfrVariables& frVariables() {
    static TfrVariables variables;
    return variables;
}
