#include "platform/rtl/QtDateTimeFormat.h"

#include <optional>
#include <vector>

namespace {

// A format as a list of fields (runs of one ASCII letter) and the text between them.
struct Piece {
    char16_t letter = 0; // 0 for text
    qsizetype run = 0;
    QString text;        // unquoted characters of a text piece
    bool quoted = false; // the text piece held quoted words
};

bool isFieldLetter(QChar c) {
    return c.unicode() < 0x80 && c.isLetter();
}

std::vector<Piece> pieces(const QString& format) {
    std::vector<Piece> result;
    const auto text = [&result]() -> Piece& {
        if (result.empty() || result.back().letter != 0)
            result.push_back({});
        return result.back();
    };
    qsizetype at = 0;
    while (at < format.size()) {
        const QChar c = format.at(at);
        if (c == u'\'') {
            const qsizetype close = format.indexOf(u'\'', at + 1);
            text().quoted = true;
            at = close < 0 ? format.size() : close + 1;
        } else if (isFieldLetter(c)) {
            qsizetype run = 1;
            while (at + run < format.size() && format.at(at + run) == c)
                ++run;
            result.push_back({c.unicode(), run, {}, false});
            at += run;
        } else {
            // Direction marks and other invisible format characters are not written.
            if (c.category() != QChar::Other_Format)
                text().text += c;
            ++at;
        }
    }
    return result;
}

bool isMarker(char16_t letter) {
    return letter == u'A' || letter == u'a' || letter == u'B' || letter == u'b' || letter == u'P' ||
           letter == u'p';
}

// A date field in the platform's notation; empty for fields the platform does not write.
std::string dateField(const Piece& field) {
    switch (field.letter) {
    case u'd':
        return field.run <= 2 ? std::string(static_cast<size_t>(field.run), 'd') : std::string();
    case u'M':
        return field.run == 1 ? "m" : "mm";
    case u'y':
        return field.run == 2 ? "yy" : "yyyy";
    default:
        return {};
    }
}

// The text between two kept fields: as written, unless dropped fields or quoted words stood there, in
// which case only its punctuation remains, with blanks run together.
std::string joinedText(const QString& text, bool tainted) {
    if (!tainted)
        return text.toStdString();
    QString kept;
    for (const QChar c : text)
        if (!c.isLetter() && !(c.isSpace() && (kept.isEmpty() || kept.back() == u' ')))
            kept += c.isSpace() ? QChar(u' ') : c;
    return kept.toStdString();
}

} // namespace

std::string PlatformDateFormat(const QString& qtFormat) {
    std::string result;
    QString pending;      // text since the last kept field
    bool tainted = false; // quoted words or dropped fields in it
    bool anyField = false;
    for (const Piece& piece : pieces(qtFormat)) {
        if (piece.letter == 0) {
            pending += piece.text;
            tainted = tainted || piece.quoted;
            continue;
        }
        const std::string field = dateField(piece);
        if (field.empty()) {
            tainted = true;
            continue;
        }
        // Text before the first field belongs to nothing the platform writes.
        if (anyField)
            result += joinedText(pending, tainted);
        result += field;
        anyField = true;
        pending.clear();
        tainted = false;
    }
    // A separator after the last field is the locale's; what follows a dropped word goes with it.
    if (!tainted)
        result += pending.toStdString();
    return result;
}

std::string PlatformTimeFormat(const QString& qtFormat) {
    const std::vector<Piece> all = pieces(qtFormat);
    std::optional<size_t> hour;
    std::optional<size_t> marker;
    bool seconds = false;
    for (size_t i = 0; i < all.size(); ++i) {
        const char16_t letter = all[i].letter;
        if ((letter == u'H' || letter == u'h') && !hour)
            hour = i;
        else if (isMarker(letter) && !marker)
            marker = i;
        else if (letter == u's')
            seconds = true;
    }
    if (!hour)
        return {};
    // The marker keeps its side of the numbers, and the blank the locale puts beside it.
    const auto blankBetween = [&all](size_t from, size_t to) {
        for (size_t i = from + 1; i < to; ++i)
            if (all[i].letter == 0 && all[i].text.contains(u' '))
                return true;
        return false;
    };
    std::string result;
    if (marker && *marker < *hour)
        result += blankBetween(*marker, *hour) ? "ampm " : "ampm";
    result += all[*hour].run >= 2 ? "hh:nn" : "h:nn";
    if (seconds)
        result += ":ss";
    if (marker && *marker > *hour) {
        size_t last = *hour;
        for (size_t i = *hour; i < *marker; ++i)
            if (all[i].letter == u'm' || all[i].letter == u's')
                last = i;
        result += blankBetween(last, *marker) ? " ampm" : "ampm";
    }
    return result;
}

char FieldSeparator(const QString& qtFormat, char fallback) {
    const std::vector<Piece> all = pieces(qtFormat);
    size_t first = 0;
    while (first < all.size() && all[first].letter == 0)
        ++first;
    // Skip a marker: the separator stands between numbers.
    while (first < all.size() && (all[first].letter == 0 || isMarker(all[first].letter)))
        ++first;
    if (first + 2 >= all.size() || all[first + 1].letter != 0 || all[first + 2].letter == 0)
        return fallback;
    const Piece& between = all[first + 1];
    const QString marks = between.text.simplified().remove(u' ');
    if (marks.isEmpty())
        return between.quoted ? fallback : ' ';
    if (marks.size() != 1 || marks.at(0).unicode() >= 0x80 || marks.at(0).isLetter())
        return fallback;
    return static_cast<char>(marks.at(0).unicode());
}
