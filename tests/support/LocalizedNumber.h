#pragma once
// Number texts as the tests write them ("1,234.5") in the separators of the locale the suite runs under.
#include <QString>

#include <string>

// The text with "," replaced by the locale's thousand separator and "." by its decimal separator.
std::string Localized(std::string text);
QString Localized(const QString& text);
inline std::string Localized(const char* text) {
    return Localized(std::string(text));
}
// The number text the locale wrote, without thousand separators and with "." as its decimal separator.
QString Unlocalized(const QString& text);
