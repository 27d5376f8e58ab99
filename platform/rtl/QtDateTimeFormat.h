#pragma once
// Qt's date and time formats (CLDR patterns) turned into the platform's notation, keeping only what
// the platform writes and reads back: day, month and year numbers, hours, minutes, seconds and the
// morning or afternoon marker.
#include <QString>

#include <string>

// The short date format in the platform's notation: the day, month and year fields with the
// characters the locale writes between them (and after the last one, as some locales end a date with
// its separator). Month names become month numbers; weekdays, eras and quoted words are left out,
// together with the punctuation that only surrounded them.
std::string PlatformDateFormat(const QString& qtFormat);

// The long time format in the platform's notation: hours as the locale writes them, then two-digit
// minutes and seconds joined by the time separator, and the marker before or after them as the locale
// places it. The words some locales write between the numbers, and the time zone, are left out.
std::string PlatformTimeFormat(const QString& qtFormat);

// The character the locale types between the first two number fields of a format: a blank when only
// blanks stand there, the fallback when there is none or more than one.
char FieldSeparator(const QString& qtFormat, char fallback);
