/*
 * Turns template file bytes into a ReportTemplate. read checks the version byte, decodes UTF-8 and
 * calls readLines, which sends each line by keyword to readPage, readBand, readObject or the
 * variable reader. Each of these goes through a LineReader that takes attributes one by one and
 * rejects leftovers. Bad content is thrown as Damage and unknown object kinds as UnknownObject;
 * only read catches them, setting the outcome, the message and what remains of the template. Bands
 * attach to the last page and objects to its last band, so lines must come in page, band, object
 * order.
 */
#include "platform/report/TemplateReader.h"

#include "platform/report/TemplateLine.h"

#include <QStringDecoder>

#include <cmath>

namespace TemplateReader {

namespace {

constexpr double MaxLength = 10000; // millimetres; ten metres of paper is no report

// A reason the content cannot be used, carried to the one place that turns it into the outcome.
struct Damage {
    QString reason;
};

// An object kind this engine lacks: reading ends, what came before stays.
struct UnknownObject {
    QString kind;
};

class LineReader {
public:
    explicit LineReader(const TemplateLine& line) : m_line(line) {}

    // An absent attribute yields the fallback. A present one must be a finite number between
    // minimum and MaxLength, so "abc", "nan" or "-1" with minimum 0 throws Damage.
    double length(const QString& name, double fallback, double minimum = 0) {
        const QString text = take(name);
        if (text.isNull())
            return fallback;
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || !std::isfinite(value) || value < minimum || value > MaxLength)
            throw Damage{QStringLiteral("“%1”的值“%2”不可用").arg(name, text)};
        return value;
    }

    QString text(const QString& name, bool required = false) {
        const QString value = take(name);
        if (required && value.isNull())
            throw Damage{QStringLiteral("缺少“%1”").arg(name)};
        // An absent attribute comes back null and a present but empty one empty, so callers can
        // tell them apart.
        return value.isNull() ? QString() : value;
    }

    bool flag(const QString& name) {
        const QString value = take(name);
        // Only "0" and "1" are accepted; absent means false.
        if (value.isNull() || value == u"0")
            return false;
        if (value == u"1")
            return true;
        throw Damage{QStringLiteral("“%1”的值“%2”不可用").arg(name, value)};
    }

    // The index of the attribute's value in `choices`; `fallback` when it is absent.
    int choice(const QString& name, const QStringList& choices, int fallback) {
        const QString value = take(name);
        if (value.isNull())
            return fallback;
        // With choices left, center and right, "center" gives 1.
        const auto index = choices.indexOf(value);
        if (index < 0)
            throw Damage{QStringLiteral("“%1”的值“%2”不可用").arg(name, value)};
        return static_cast<int>(index);
    }

    // Every attribute must have been understood: a misspelt one would otherwise vanish silently.
    void finish() const {
        if (!m_rest.isEmpty())
            throw Damage{QStringLiteral("不认识的设置“%1”").arg(m_rest.firstKey())};
    }

private:
    // Taking an attribute removes it from m_rest, so finish can name whatever no reader asked for;
    // a second take of the same name reads as absent.
    QString take(const QString& name) {
        const auto it = m_rest.find(name);
        if (it == m_rest.end())
            return QString();
        QString value = it.value();
        m_rest.erase(it);
        // A present but empty value must stay distinguishable from an absent one.
        return value.isNull() ? QStringLiteral("") : value;
    }

    const TemplateLine& m_line;
    // m_line is declared first, so it is already bound when this copy is made.
    QMap<QString, QString> m_rest = m_line.attributes;
};

int frameSides(const QString& value) {
    // Letters combine: "lt" gives FrameLeft | FrameTop = 3, and "all" gives 15. An unknown letter
    // throws.
    if (value.isEmpty() || value == u"none")
        return 0;
    if (value == u"all")
        return FrameLeft | FrameTop | FrameRight | FrameBottom;
    int sides = 0;
    for (const QChar c : value) {
        const int side = c == u'l'   ? FrameLeft
                         : c == u't' ? FrameTop
                         : c == u'r' ? FrameRight
                         : c == u'b' ? FrameBottom
                                     : 0;
        if (side == 0)
            throw Damage{QStringLiteral("“frame”的值“%1”不可用").arg(value)};
        sides |= side;
    }
    return sides;
}

TemplatePage readPage(const TemplateLine& line) {
    LineReader reader(line);
    TemplatePage page;
    // Paper sides must be at least 1 mm; margins may be 0.
    page.width = reader.length(QStringLiteral("width"), page.width, 1);
    page.height = reader.length(QStringLiteral("height"), page.height, 1);
    page.leftMargin = reader.length(QStringLiteral("left"), page.leftMargin);
    page.topMargin = reader.length(QStringLiteral("top"), page.topMargin);
    page.rightMargin = reader.length(QStringLiteral("right"), page.rightMargin);
    page.bottomMargin = reader.length(QStringLiteral("bottom"), page.bottomMargin);
    reader.finish();
    // The margins must leave printable room: width 210 with left 100 and right 110 throws, since
    // 210 is not less than 210.
    if (page.leftMargin + page.rightMargin >= page.width || page.topMargin + page.bottomMargin >= page.height)
        throw Damage{QStringLiteral("页边距大于纸张")};
    return page;
}

TemplateBand readBand(const TemplateLine& line) {
    // The list follows the order of BandKind, so the index found casts straight to the kind.
    static const QStringList kinds{QStringLiteral("title"), QStringLiteral("pageheader"),
                                   QStringLiteral("masterdata"), QStringLiteral("summary"),
                                   QStringLiteral("pagefooter")};
    if (line.words.size() != 1 || !kinds.contains(line.words.at(0)))
        throw Damage{QStringLiteral("区的种类不可用")};
    LineReader reader(line);
    TemplateBand band;
    band.kind = static_cast<BandKind>(kinds.indexOf(line.words.at(0)));
    band.height = reader.length(QStringLiteral("height"), 0);
    // Only master data bands must name a dataset; other bands may still carry one.
    band.dataset = reader.text(QStringLiteral("dataset"), band.kind == BandKind::MasterData);
    reader.finish();
    return band;
}

TemplateObject readObject(const TemplateLine& line) {
    // Ordered as TemplateObject::Kind, so the index found casts straight to the kind.
    static const QStringList kinds{QStringLiteral("text"), QStringLiteral("line"), QStringLiteral("frame")};
    if (line.words.size() != 1)
        throw Damage{QStringLiteral("对象缺少种类")};
    const QString kind = line.words.at(0);
    if (!kinds.contains(kind)) {
        // A well-formed name such as "barcode" stops reading and keeps what came before; any other
        // unknown word counts as damage.
        const bool isName = !kind.isEmpty() && std::all_of(kind.begin(), kind.end(),
                                                           [](QChar c) { return c.isLetterOrNumber(); });
        if (isName)
            throw UnknownObject{kind};
        throw Damage{QStringLiteral("对象的种类不可用")};
    }
    LineReader reader(line);
    TemplateObject object;
    object.kind = static_cast<TemplateObject::Kind>(kinds.indexOf(kind));
    object.left = reader.length(QStringLiteral("left"), 0);
    object.top = reader.length(QStringLiteral("top"), 0);
    object.width = reader.length(QStringLiteral("width"), 0);
    object.height = reader.length(QStringLiteral("height"), 0);
    object.lineWidth = reader.length(QStringLiteral("linewidth"), object.lineWidth);
    // Text attributes are read only for text objects. On a line or frame they stay in m_rest, and
    // finish rejects them.
    if (object.kind == TemplateObject::Kind::Text) {
        static const int horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        static const int vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
        object.text = reader.text(QStringLiteral("text"));
        const QString font = reader.text(QStringLiteral("font"));
        if (!font.isEmpty())
            object.fontName = font;
        object.fontSize = reader.length(QStringLiteral("size"), object.fontSize, 1);
        object.bold = reader.flag(QStringLiteral("bold"));
        object.wordWrap = reader.flag(QStringLiteral("wrap"));
        object.frame = frameSides(reader.text(QStringLiteral("frame")));
        // Alignment defaults to left, centred vertically; align=right valign=top gives
        // Qt::AlignRight | Qt::AlignTop.
        object.alignment =
            horizontal[reader.choice(
                QStringLiteral("align"),
                {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")}, 0)] |
            vertical[reader.choice(
                QStringLiteral("valign"),
                {QStringLiteral("top"), QStringLiteral("center"), QStringLiteral("bottom")}, 1)];
    }
    reader.finish();
    return object;
}

// Reads the lines into `report`; on a throw, `report` holds what was read before the line at fault.
void readLines(const QString& content, ReportTemplate& report, int& lineNumber) {
    // Counted over all pages against MaxObjects, and only after the object is read, so an unknown
    // kind is never counted.
    int objects = 0;
    for (const QStringView raw : QStringView(content).split(u'\n')) {
        // Blank and comment lines are counted too, so messages give the line number as the file
        // numbers it.
        ++lineNumber;
        // Trimming also drops the carriage return of CRLF lines.
        const QString text = raw.trimmed().toString();
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        const auto line = TemplateLine::parse(text);
        if (!line)
            throw Damage{QStringLiteral("引号或等号不成对")};
        if (line->keyword == u"page") {
            // The limit here is TemplateReader's own MaxPages.
            if (static_cast<int>(report.pages.size()) >= MaxPages)
                throw Damage{QStringLiteral("页数过多")};
            report.pages.push_back(readPage(*line));
        } else if (line->keyword == u"variable") {
            LineReader reader(*line);
            const QString name = reader.text(QStringLiteral("name"), true);
            const QString value = reader.text(QStringLiteral("value"), true);
            reader.finish();
            // A variable takes exactly name and value and no bare words; repeated names are all
            // kept here.
            if (name.isEmpty() || !line->words.isEmpty())
                throw Damage{QStringLiteral("变量定义不可用")};
            report.dictionary.emplace_back(name, value);
        } else if (line->keyword == u"band") {
            if (report.pages.empty())
                throw Damage{QStringLiteral("区出现在页之前")};
            report.pages.back().bands.push_back(readBand(*line));
        } else if (line->keyword == u"object") {
            if (report.pages.empty() || report.pages.back().bands.empty())
                throw Damage{QStringLiteral("对象出现在区之前")};
            TemplateObject object = readObject(*line);
            if (++objects > MaxObjects)
                throw Damage{QStringLiteral("对象过多")};
            report.pages.back().bands.back().objects.push_back(std::move(object));
        } else {
            throw Damage{QStringLiteral("不认识的行“%1”").arg(line->keyword.left(40))};
        }
    }
}

} // namespace

Result read(const QByteArray& bytes) {
    Result result;
    if (bytes.isEmpty()) {
        result.outcome = Result::Outcome::Empty;
        return result;
    }
    // The first byte decides the format version, and bytes 0 to 20 mean there is no version byte:
    // a file starting with a newline (10) is read whole from its first byte.
    const int version = static_cast<unsigned char>(bytes.at(0));
    if (version > LastVersion) {
        result.outcome = Result::Outcome::TooNew;
        result.message = QStringLiteral("报表模板的格式版本 %1 高于本程序能读的版本 %2，模板未读入。")
                             .arg(version)
                             .arg(LastVersion);
        return result;
    }
    // Versioned files, 21 to 24, drop their version byte before decoding.
    const QByteArray body = version < FirstVersion ? bytes : bytes.mid(1);
    int lineNumber = 0;
    try {
        // The check sits inside the try, so an oversized file becomes Damaged with line number 0.
        if (bytes.size() > MaxSize)
            throw Damage{QStringLiteral("文件过大")};
        // Stateless decoding reports invalid UTF-8 through hasError for the whole body at once.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString content = decoder.decode(body);
        if (decoder.hasError())
            throw Damage{QStringLiteral("不是 UTF-8 文本")};
        readLines(content, result.report, lineNumber);
    } catch (const Damage& damage) {
        result.outcome = Result::Outcome::Damaged;
        // Everything read so far is discarded, and the template becomes one default page.
        result.report = ReportTemplate{};
        result.report.pages.emplace_back();
        result.message = QStringLiteral("报表模板内容已损坏（第 %1 行：%2），只留下一张空白页。")
                             .arg(lineNumber)
                             .arg(damage.reason);
    } catch (const UnknownObject& unknown) {
        // Here result.report keeps the pages, bands and objects read before that line.
        result.outcome = Result::Outcome::UnknownKind;
        result.message = QStringLiteral("报表模板第 %1 行的对象种类“%2”本程序不认识，此后的内容未读入。")
                             .arg(lineNumber)
                             .arg(unknown.kind.left(40));
    }
    // Empty and TooNew leave the report with no pages.
    return result;
}

} // namespace TemplateReader
