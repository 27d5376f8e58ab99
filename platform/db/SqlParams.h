#pragma once
// The parameter markers of an SQL text: ":NAME" outside quoted literals, quoted identifiers and
// comments. Drivers receive the text with positional placeholders and the values in that order.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ParsedSql {
    // The text around the markers: Fragments.size() == Names.size() + 1.
    std::vector<std::string> Fragments;
    // The name of each marker in order of appearance, as written (a name may repeat).
    std::vector<std::string> Names;

    // The text with each marker replaced by placeholder(i), i counting markers from 1.
    std::string Render(const std::function<std::string(int)>& placeholder) const;
};

// Splits an SQL text at its parameter markers. A marker is a colon followed by a letter, digit or
// underscore and then letters, digits, underscores; "::" (a PostgreSQL cast) is not a marker.
ParsedSql ParseSqlParams(std::string_view sql);

class TParams;
class Variant;

// The SQL text with its markers replaced by a driver's placeholders, and in values the value of
// the parameter each marker names (letter case ignored). A marker without a parameter raises
// EDatabaseError "Parameter '%s' not found".
std::string BindSqlParams(std::string_view sql, const TParams& params,
                          const std::function<std::string(int)>& placeholder, std::vector<Variant>& values);
// The same for a text parsed before.
std::string BindSqlParams(const ParsedSql& parsed, const TParams& params,
                          const std::function<std::string(int)>& placeholder, std::vector<Variant>& values);
// The values alone, for a text already rendered.
std::vector<Variant> SqlParamValues(const ParsedSql& parsed, const TParams& params);
