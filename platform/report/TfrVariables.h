#pragma once
#include "platform/rtl/PlatformApi.h"
// The engine's global list of named variables, shared by every report for the library's life.
// Names compare without regard to letter case; setting a name that is present overwrites its value.
#include "platform/report/ReportValue.h"

#include <string>
#include <vector>

class PLATFORM_API TfrVariables {
public:
    // The value of the name, added as null when it is not there yet; assign to it to set it.
    ReportValue& operator[](const std::string& name);
    // Overwrites the value of the name, or adds the name with the value.
    void SetValue(const std::string& name, const ReportValue& value) { (*this)[name] = value; }
    // The value of the name; null when the list does not hold it.
    ReportValue Value(const std::string& name) const;
    // The index of the name; -1 when the list does not hold it.
    int IndexOf(const std::string& name) const;
    int Count() const { return static_cast<int>(m_entries.size()); }
    const std::string& Name(int index) const { return m_entries.at(static_cast<size_t>(index)).first; }

private:
    std::vector<std::pair<std::string, ReportValue>> m_entries;
};

// The one list of the library; it is never emptied.
PLATFORM_API TfrVariables& frVariables();
