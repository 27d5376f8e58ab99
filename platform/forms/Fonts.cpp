/*
 * Builds a font from a family name and a pixel height. Once per process, it first registers the
 * Song family name as a substitution for the listed installed faces.
 */
#include "platform/forms/Fonts.h"

#include <QStringList>

#include <mutex>

QFont MakeFont(const std::string& name, int pixelHeight) {
    static std::once_flag substituted;
    std::call_once(substituted, [] {
        const QStringList songFaces = {QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing")};
        QFont::insertSubstitutions(QStringLiteral("宋体"), songFaces);
    });
    QFont font(QString::fromStdString(name));
    font.setPixelSize(pixelHeight);
    return font;
}
