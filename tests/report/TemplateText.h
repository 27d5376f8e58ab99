#pragma once
// Builds template file bytes for tests: a version byte followed by UTF-8 lines.
#include <QByteArray>
#include <QString>

inline QByteArray templateBytes(int version, const QString& lines) {
    QByteArray bytes;
    bytes.append(static_cast<char>(version));
    bytes.append(lines.toUtf8());
    return bytes;
}

// A small valid template: one page, a title with one text.
inline QString smallTemplate(const QString& title = QStringLiteral("标题")) {
    return QStringLiteral("page width=100 height=80 left=5 top=5 right=5 bottom=5\n"
                          "band title height=10\n"
                          "object text left=0 top=0 width=90 height=8 text=\"%1\"\n")
        .arg(title);
}
