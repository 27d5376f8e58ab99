#pragma once
#include "platform/rtl/PlatformApi.h"
// A list of text lines, as SQL texts and other multi-line settings are declared.
#include <string>
#include <vector>

class PLATFORM_API TStrings {
public:
    TStrings() = default;
    TStrings(std::initializer_list<std::string> lines) : m_lines(lines) {}

    void Add(const std::string& line) { m_lines.push_back(line); }
    void Clear() { m_lines.clear(); }
    int Count() const { return static_cast<int>(m_lines.size()); }
    const std::string& operator[](int index) const { return m_lines.at(static_cast<size_t>(index)); }
    const std::vector<std::string>& Lines() const { return m_lines; }
    // Every line followed by a carriage return and a line feed, the last one too.
    std::string Text() const;

private:
    std::vector<std::string> m_lines;
};
