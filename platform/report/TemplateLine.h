#pragma once
// One line of the engine's text files (templates and prepared reports): a keyword, bare words and
// name=value attributes, where a value with blanks or quotes is written in double quotes with
// backslash escapes.
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class TemplateLine {
public:
    // The line taken apart; nullopt when its quoting is broken.
    static std::optional<TemplateLine> parse(const QString& line);

    QString keyword;
    QStringList words;
    QMap<QString, QString> attributes;

    // The line as text, ready to be parsed back.
    QString toText() const;
    // A value quoted when it needs to be.
    static QString quoted(const QString& value);
};
