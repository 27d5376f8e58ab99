/*
 * Builds the sample host's options from its command line, with one QCommandLineParser setup shared
 * by Parse and HelpText. Parse reads the arguments and splits --audit-geometry into height, width,
 * top and left. It lets --height, --width, --top and --left replace single parts, then appends
 * those four texts after eight others to make twelve context texts. A bad option or a malformed
 * geometry raises Exception with a readable reason.
 */
#include "host/HostOptions.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/TDateTime.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <cmath>

namespace {

// The audit window's place when the command line names none: 1000 x 600 at the top left.
const QString DefaultGeometry = QStringLiteral("600x1000+40+20");

// Today's date without its time, since floor drops the day fraction; for example, a Now() of
// 45352.75 becomes day 45352. It is recomputed each time a Parser is built.
QString today() {
    return QString::fromStdString(FormatDateTime(FormatSettings().ShortDateFormat, std::floor(Now())));
}

// One parser for reading and for the help text, so both always list the same options.
struct Parser {
    Parser() {
        parser.setApplicationDescription(
            QStringLiteral("Sample host of the purchase-document audit library."));
        parser.addHelpOption();
        // Options with a fourth element get it as their default. --postgres and the four single
        // geometry options have none, so isSet tells whether the user gave them.
        parser.addOptions({
            {"postgres",
             "Use the PostgreSQL database of this libpq connection string (its schema is "
             "created with sample data when missing) instead of the SQLite file in the "
             "user's data folder.",
             "conninfo"},
            {"company", "Company code whose documents are shown.", "code", "4301"},
            {"auditor-code", "Auditor's code.", "code", "0201"},
            {"auditor-name", "Auditor's name.", "name", QStringLiteral("刘会计")},
            {"working-date", "Working date in the locale's short date format (default: today).", "date",
             today()},
            {"access", "Access mode: R for read-only, anything else for full access.", "mode", ""},
            // Not "--geometry": the X11 platform takes that for the host's own window.
            {"audit-geometry", "Audit window as HEIGHTxWIDTH+TOP+LEFT.", "geometry", DefaultGeometry},
            {"height", "Audit window's client height text (overrides --audit-geometry).", "text"},
            {"width", "Audit window's client width text (overrides --audit-geometry).", "text"},
            {"top", "Audit window's top text (overrides --audit-geometry).", "text"},
            {"left", "Audit window's left text (overrides --audit-geometry).", "text"},
        });
    }
    // Fully set up by the constructor; each Parser serves one parse or one help text.
    QCommandLineParser parser;
};

// Height, width, top and left of a HEIGHTxWIDTH+TOP+LEFT text; top and left may be negative.
QStringList splitGeometry(const QString& geometry) {
    // Static, so the pattern compiles once. Height and width must be bare digits, while top and
    // left must carry a sign: "600x1000+40+20" matches, "600x1000 40 20" does not.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)x(\\d+)([+-]\\d+)([+-]\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(geometry);
    if (!match.hasMatch())
        throw Exception("--audit-geometry takes HEIGHTxWIDTH+TOP+LEFT, such as 600x1000+40+20; not '" +
                        geometry.toStdString() + "'");
    // mid(1) drops capture 0, the whole match, leaving four parts in height, width, top, left
    // order.
    QStringList parts = match.capturedTexts().mid(1);
    // A leading plus is removed and a minus kept, so "600x1000+40-20" yields 600, 1000, 40 and
    // -20.
    for (QString& part : parts) {
        if (part.startsWith('+'))
            part.remove(0, 1);
    }
    return parts;
}

} // namespace

HostOptions HostOptions::Parse(const QStringList& arguments) {
    Parser p;
    QCommandLineParser& parser = p.parser;
    // Unknown options and options missing their value fail here, and the parser's own error text
    // becomes the message.
    if (!parser.parse(arguments))
        throw Exception(parser.errorText().toStdString());

    HostOptions options;
    // Help is only noted here. Geometry is still split below, so a malformed --audit-geometry
    // throws even when --help is given.
    options.HelpRequested = parser.isSet("help");
    options.Postgres = parser.value("postgres").toStdString();

    // The default geometry matches the pattern, so this throws only for a geometry the user typed.
    QStringList geometry = splitGeometry(parser.value("audit-geometry"));
    const QStringList geometryOptions{"height", "width", "top", "left"};
    // Names and parts share indices, so --width replaces part 1. Single texts are not checked
    // here.
    for (qsizetype i = 0; i < geometryOptions.size(); ++i) {
        if (parser.isSet(geometryOptions[i]))
            geometry[i] = parser.value(geometryOptions[i]);
    }

    // Positions 0 to 7 of the showdll layout. Positions 1, 6 and 7 stay empty.
    const QStringList texts{parser.value("company"),
                            "",
                            parser.value("auditor-code"),
                            parser.value("auditor-name"),
                            parser.value("working-date"),
                            parser.value("access"),
                            "",
                            ""};
    // The four geometry texts become indices 8 to 11, giving twelve texts in all.
    for (const QString& text : texts + geometry)
        options.ContextTexts.push_back(text.toStdString());
    return options;
}

QString HostOptions::HelpText() {
    // A fresh Parser gives the same options and defaults as Parse, including today's date at the
    // moment of the call.
    return Parser().parser.helpText();
}
