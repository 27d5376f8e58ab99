/*
 * Splits SQL text at ":NAME" markers into fragments and names, then renders it with a driver's
 * placeholders and looks up the value for each name. The scanner copies text in runs up to a
 * character that may open something. It skips quoted texts, dollar-quoted texts and comments
 * whole, so markers inside them stay plain text.
 */
#include "platform/db/SqlParams.h"

#include "platform/db/TParams.h"

#include <algorithm>

namespace {

bool isNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 upward count as name characters, so a name spelled with multibyte UTF-8
    // letters stays whole.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           u >= 0x80;
}

bool mayOpenSomething(char c) {
    return c == '\'' || c == '"' || c == '$' || c == '-' || c == '/' || c == ':';
}

// The end of a quoted run starting at `at` (the opening quote); a doubled quote stays inside.
size_t skipQuoted(std::string_view sql, size_t at) {
    const char quote = sql[at];
    for (size_t i = at + 1; i < sql.size(); ++i) {
        if (sql[i] != quote)
            continue;
        // A doubled quote, as in 'it''s', is an escaped quote and the run goes on; a run that is
        // never closed extends to the end of the text.
        if (i + 1 < sql.size() && sql[i + 1] == quote) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return sql.size();
}

// The end of a PostgreSQL dollar-quoted text ($tag$ ... $tag$) starting at `at`, or `at` when the
// dollar does not open one.
size_t skipDollarQuoted(std::string_view sql, size_t at) {
    // A digit after the dollar means a positional parameter. Otherwise, name characters followed
    // by a dollar form a tag such as "$fn$", and the quoted text runs to the next copy of that
    // tag, or to the end.
    size_t close = at + 1;
    if (close < sql.size() && sql[close] >= '0' && sql[close] <= '9')
        return at; // a positional parameter such as $1
    while (close < sql.size() && isNameChar(sql[close]))
        ++close;
    if (close >= sql.size() || sql[close] != '$')
        return at;
    const std::string_view tag = sql.substr(at, close - at + 1);
    const size_t end = sql.find(tag, close + 1);
    return end == std::string_view::npos ? sql.size() : end + tag.size();
}

// The end of a comment starting at `at`, or `at` when none starts there.
size_t skipComment(std::string_view sql, size_t at) {
    if (sql.compare(at, 2, "--") == 0) {
        const size_t end = sql.find('\n', at);
        return end == std::string_view::npos ? sql.size() : end;
    }
    if (sql.compare(at, 2, "/*") == 0) {
        const size_t end = sql.find("*/", at + 2);
        return end == std::string_view::npos ? sql.size() : end + 2;
    }
    return at;
}

} // namespace

std::string ParsedSql::Render(const std::function<std::string(int)>& placeholder) const {
    std::string text = Fragments.front();
    for (size_t i = 0; i < Names.size(); ++i) {
        text += placeholder(static_cast<int>(i) + 1);
        text += Fragments[i + 1];
    }
    return text;
}

ParsedSql ParseSqlParams(std::string_view sql) {
    ParsedSql parsed;
    std::string fragment;
    size_t at = 0;
    while (at < sql.size()) {
        // Text up to the next character that may open a quote, a comment or a marker is taken whole.
        const size_t special = static_cast<size_t>(
            std::find_if(sql.begin() + static_cast<std::ptrdiff_t>(at), sql.end(), mayOpenSomething) -
            sql.begin());
        fragment.append(sql.substr(at, special - at));
        at = special;
        if (at == sql.size())
            break;
        const char c = sql[at];
        size_t skipped = at;
        if (c == '\'' || c == '"')
            skipped = skipQuoted(sql, at);
        else if (c == '$')
            skipped = skipDollarQuoted(sql, at);
        else if (c == '-' || c == '/')
            skipped = skipComment(sql, at);
        // A quoted text, dollar text or comment was found and is copied unchanged, so markers
        // inside it never split the text.
        if (skipped != at) {
            fragment.append(sql.substr(at, skipped - at));
            at = skipped;
            continue;
        }
        // A double colon is copied whole so that its second colon cannot start a marker; "a::int"
        // stays as written.
        if (c == ':' && at + 1 < sql.size() && sql[at + 1] == ':') {
            fragment.append("::");
            at += 2;
            continue;
        }
        if (c == ':' && at + 1 < sql.size() && isNameChar(sql[at + 1])) {
            size_t end = at + 1;
            while (end < sql.size() && isNameChar(sql[end]))
                ++end;
            // The text before the marker closes a fragment, and the marker itself leaves the text.
            // For "a = :x", Fragments ends as "a = " and "", and Names as "x".
            parsed.Fragments.push_back(std::move(fragment));
            fragment.clear();
            parsed.Names.emplace_back(sql.substr(at + 1, end - at - 1));
            at = end;
            continue;
        }
        // A lone special character, such as a minus or a colon followed by a blank, is kept as
        // plain text.
        fragment.push_back(c);
        ++at;
    }
    parsed.Fragments.push_back(std::move(fragment));
    return parsed;
}

std::string BindSqlParams(std::string_view sql, const TParams& params,
                          const std::function<std::string(int)>& placeholder, std::vector<Variant>& values) {
    return BindSqlParams(ParseSqlParams(sql), params, placeholder, values);
}

std::string BindSqlParams(const ParsedSql& parsed, const TParams& params,
                          const std::function<std::string(int)>& placeholder, std::vector<Variant>& values) {
    values = SqlParamValues(parsed, params);
    return parsed.Render(placeholder);
}

std::vector<Variant> SqlParamValues(const ParsedSql& parsed, const TParams& params) {
    std::vector<Variant> values;
    values.reserve(parsed.Names.size());
    for (const std::string& name : parsed.Names)
        values.push_back(params.ParamByName(name).Value());
    return values;
}
