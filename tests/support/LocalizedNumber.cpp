/*
 * Translates number texts between the tests' "," and "." notation and the separators of the loaded
 * format settings.
 */
#include "tests/support/LocalizedNumber.h"

#include "platform/rtl/FormatSettings.h"

std::string Localized(std::string text) {
    // Each character is mapped once, so under German "1,234.5" becomes "1.234,5" without the new
    // "." being mapped again.
    for (char& c : text)
        c = c == ',' ? FormatSettings().ThousandSeparator : c == '.' ? FormatSettings().DecimalSeparator : c;
    return text;
}

QString Localized(const QString& text) {
    return QString::fromStdString(Localized(text.toStdString()));
}

QString Unlocalized(const QString& text) {
    QString plain;
    // With "." for thousands and "," for decimals, "1.234,5" becomes "1234.5".
    for (const QChar c : text)
        if (c != QLatin1Char(FormatSettings().ThousandSeparator))
            plain += c == QLatin1Char(FormatSettings().DecimalSeparator) ? QChar(u'.') : c;
    return plain;
}
