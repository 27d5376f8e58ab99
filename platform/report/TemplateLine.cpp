/*
 * Splits one text line into keyword, words and attributes, and writes it back. parse walks the
 * line token by token with readValue. toText quotes each word and value through quoted so that
 * parse reads the same parts again.
 */
#include "platform/report/TemplateLine.h"

#include <algorithm>

namespace {

// Reads a token at `at`: a quoted value or a run of characters up to a blank or "=".
std::optional<QString> readValue(const QString& line, qsizetype& at) {
    // A quoted token ends at the next unescaped quote; \n becomes a newline and any other escaped
    // character stands for itself. A trailing backslash or a missing closing quote gives nullopt.
    if (at < line.size() && line.at(at) == u'"') {
        QString value;
        for (++at; at < line.size(); ++at) {
            const QChar c = line.at(at);
            if (c == u'"') {
                ++at;
                return value;
            }
            if (c == u'\\') {
                if (++at >= line.size())
                    return std::nullopt;
                const QChar escaped = line.at(at);
                value += escaped == u'n' ? QChar(u'\n') : escaped;
            } else {
                value += c;
            }
        }
        return std::nullopt;
    }
    const qsizetype start = at;
    // An unquoted run may be empty, as the value is when "name=" is followed by a blank.
    while (at < line.size() && !line.at(at).isSpace() && line.at(at) != u'=' && line.at(at) != u'"')
        ++at;
    return line.mid(start, at - start);
}

} // namespace

std::optional<TemplateLine> TemplateLine::parse(const QString& line) {
    TemplateLine result;
    qsizetype at = 0;
    for (;;) {
        while (at < line.size() && line.at(at).isSpace())
            ++at;
        if (at >= line.size())
            break;
        const bool quotedToken = line.at(at) == u'"';
        const auto token = readValue(line, at);
        if (!token)
            return std::nullopt;
        // Only an unquoted token directly followed by "=" names an attribute; a name may not be
        // empty or repeat.
        if (!quotedToken && at < line.size() && line.at(at) == u'=') {
            ++at;
            const auto value = readValue(line, at);
            if (!value || token->isEmpty() || result.attributes.contains(*token))
                return std::nullopt;
            result.attributes.insert(*token, *value);
        } else if (result.keyword.isEmpty() && !quotedToken) {
            result.keyword = *token;
        } else {
            result.words.append(*token);
        }
        // Tokens must be split by blanks, so a"b" or "a"b fails here.
        if (at < line.size() && !line.at(at).isSpace())
            return std::nullopt;
    }
    return result;
}

QString TemplateLine::quoted(const QString& value) {
    // An empty value is quoted too, as "", so that it still forms a token.
    const bool plain = !value.isEmpty() && std::none_of(value.begin(), value.end(), [](QChar c) {
        return c.isSpace() || c == u'"' || c == u'=' || c == u'\\';
    });
    if (plain)
        return value;
    QString result = QStringLiteral("\"");
    for (const QChar c : value) {
        if (c == u'\n')
            result += QStringLiteral("\\n");
        else if (c == u'"' || c == u'\\')
            result += u'\\' + QString(c);
        else
            result += c;
    }
    return result + u'"';
}

QString TemplateLine::toText() const {
    QStringList parts{keyword};
    for (const QString& word : words)
        parts.append(quoted(word));
    // QMap walks its keys in sorted order, so attributes come out sorted whatever order the file
    // had.
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        parts.append(it.key() + u'=' + quoted(it.value()));
    return parts.join(u' ');
}
