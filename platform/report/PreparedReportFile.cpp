/*
 * Writes prepared pages as UTF-8 text, one TemplateLine per line, and reads them back. The file
 * starts with a header line carrying version 1; each page is a page line with its size, followed
 * by its rect, line and text lines. read accepts only that shape: any bad line, number, keyword or
 * order gives nullopt rather than a partial result. Numbers that fail to parse throw Malformed
 * inside the loop, and read catches it and returns nullopt.
 */
#include "platform/report/PreparedReportFile.h"

#include "platform/report/ReportPreparer.h"
#include "platform/report/TemplateLine.h"

#include <QStringDecoder>

#include <cmath>

namespace PreparedReportFile {

namespace {

const QString Header = QStringLiteral("prepared-report");
constexpr qsizetype MaxSize = 64 * 1024 * 1024;

QString number(double value) {
    // Numbers use up to 12 significant digits; example: 210 is written "210" and one third
    // "0.333333333333".
    return QString::number(value, 'g', 12);
}

TemplateLine lineOf(const QString& keyword,
                    std::initializer_list<std::pair<const char*, QString>> attributes) {
    TemplateLine line;
    line.keyword = keyword;
    for (const auto& [name, value] : attributes)
        line.attributes.insert(QString::fromLatin1(name), value);
    return line;
}

// The line with the rectangle's x, y, w and h added, as rectOf() reads them back.
TemplateLine withRect(TemplateLine line, const QRectF& rect) {
    line.attributes.insert(QStringLiteral("x"), number(rect.x()));
    line.attributes.insert(QStringLiteral("y"), number(rect.y()));
    line.attributes.insert(QStringLiteral("w"), number(rect.width()));
    line.attributes.insert(QStringLiteral("h"), number(rect.height()));
    return line;
}

struct Malformed {};

double numberOf(const TemplateLine& line, const char* name) {
    bool ok = false;
    const double value = line.attributes.value(QString::fromLatin1(name)).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw Malformed{};
    return value;
}

QRectF rectOf(const TemplateLine& line) {
    return {numberOf(line, "x"), numberOf(line, "y"), numberOf(line, "w"), numberOf(line, "h")};
}

} // namespace

QByteArray write(const std::vector<PreparedPage>& pages) {
    // The header is always the first line, even when there are no pages.
    QStringList lines{lineOf(Header, {{"version", QStringLiteral("1")}}).toText()};
    for (const PreparedPage& page : pages) {
        lines.append(
            lineOf(QStringLiteral("page"), {{"width", number(page.width)}, {"height", number(page.height)}})
                .toText());
        // Each page writes its rects, then lines, then texts; within each kind the order is kept,
        // and that order is also the drawing order.
        for (const PageRect& rect : page.rects)
            lines.append(withRect(lineOf(QStringLiteral("rect"), {{"width", number(rect.width)}}), rect.rect)
                             .toText());
        for (const PageLine& line : page.lines)
            lines.append(lineOf(QStringLiteral("line"), {{"x1", number(line.from.x())},
                                                         {"y1", number(line.from.y())},
                                                         {"x2", number(line.to.x())},
                                                         {"y2", number(line.to.y())},
                                                         {"width", number(line.width)}})
                             .toText());
        for (const PageText& text : page.texts)
            lines.append(
                withRect(lineOf(QStringLiteral("text"), {{"font", text.fontName},
                                                         {"size", number(text.fontSize)},
                                                         {"bold", QString::number(text.bold ? 1 : 0)},
                                                         {"align", QString::number(text.alignment)},
                                                         {"wrap", QString::number(text.wordWrap ? 1 : 0)},
                                                         {"text", text.text}}),
                         text.rect)
                    .toText());
    }
    // Every line, the last included, ends with a newline.
    return (lines.join(u'\n') + u'\n').toUtf8();
}

std::optional<std::vector<PreparedPage>> read(const QByteArray& bytes) {
    // Oversized input is refused before it is decoded.
    if (bytes.size() > MaxSize)
        return std::nullopt;
    // Any invalid UTF-8 sets the decoder's error flag, and the whole file is refused.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString content = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    std::vector<PreparedPage> pages;
    bool headerSeen = false;
    try {
        // Empty parts are skipped, so the final newline and blank lines make no line.
        for (const QStringView raw : QStringView(content).split(u'\n', Qt::SkipEmptyParts)) {
            const auto line = TemplateLine::parse(raw.toString());
            if (!line)
                return std::nullopt;
            if (!headerSeen) {
                // The first non-empty line must be the header with version exactly "1"; anything
                // else there refuses the file.
                if (line->keyword != Header || line->attributes.value(QStringLiteral("version")) != u"1")
                    return std::nullopt;
                headerSeen = true;
            } else if (line->keyword == u"page") {
                // Reading stops with nullopt once a file holds more pages than the preparer may
                // produce.
                if (static_cast<int>(pages.size()) >= ReportPreparer::MaxPages)
                    return std::nullopt;
                pages.push_back(
                    PreparedPage{numberOf(*line, "width"), numberOf(*line, "height"), {}, {}, {}});
            } else if (pages.empty()) {
                return std::nullopt;
            } else if (line->keyword == u"rect") {
                pages.back().rects.push_back({rectOf(*line), numberOf(*line, "width")});
            } else if (line->keyword == u"line") {
                pages.back().lines.push_back({{numberOf(*line, "x1"), numberOf(*line, "y1")},
                                              {numberOf(*line, "x2"), numberOf(*line, "y2")},
                                              numberOf(*line, "width")});
            } else if (line->keyword == u"text") {
                pages.back().texts.push_back({rectOf(*line), line->attributes.value(QStringLiteral("text")),
                                              line->attributes.value(QStringLiteral("font")),
                                              numberOf(*line, "size"), numberOf(*line, "bold") != 0,
                                              static_cast<int>(numberOf(*line, "align")),
                                              numberOf(*line, "wrap") != 0});
            } else {
                // An unknown keyword refuses the whole file rather than being skipped.
                return std::nullopt;
            }
        }
    } catch (const Malformed&) {
        return std::nullopt;
    }
    // Empty or blank content has no header and is refused; a header alone reads as zero pages, as
    // write produces for an empty list.
    if (!headerSeen)
        return std::nullopt;
    return pages;
}

} // namespace PreparedReportFile
