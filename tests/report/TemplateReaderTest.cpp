// Reading template bytes: the version byte (files without one, 21 to 24, later ones), damaged content,
// object kinds the engine lacks, empty files, size limits and the template's dictionary.
#include "TemplateText.h"

#include "platform/report/TemplateReader.h"

#include <gtest/gtest.h>

using Outcome = TemplateReader::Result::Outcome;

// Checks TemplateReader::read on bytes built by templateBytes: a leading version byte, then UTF-8
// lines that declare pages, bands under a page, objects under a band and dictionary variables.
// Each read returns an outcome, a report and a message, and the tests pin down what each outcome
// leaves behind. Loaded gives the parsed report and no message. Empty and TooNew give no pages.
// Damaged gives one empty page with no bands and no dictionary. UnknownKind keeps everything read
// before the unknown object.
TEST(TemplateReader, ReadsVersions21To24Alike) {
    for (int version = 21; version <= 24; ++version) {
        const auto result = TemplateReader::read(templateBytes(version, smallTemplate()));
        ASSERT_EQ(result.outcome, Outcome::Loaded) << version << " " << result.message.toStdString();
        ASSERT_EQ(result.report.pages.size(), 1u);
        ASSERT_EQ(result.report.pages[0].bands.size(), 1u);
        EXPECT_EQ(result.report.pages[0].bands[0].objects[0].text, QStringLiteral("标题"));
        EXPECT_TRUE(result.message.isEmpty());
    }
}

TEST(TemplateReader, ReadsAFirstByteOf20OrLessAsContentOfVersion21) {
    // The first byte belongs to the content: a line feed starts a valid file, other low bytes do not.
    const auto newline = TemplateReader::read(templateBytes('\n', smallTemplate()));
    EXPECT_EQ(newline.outcome, Outcome::Loaded);
    EXPECT_EQ(newline.report.pages.size(), 1u);
    // The tab and the added line feed form a line of their own that holds only whitespace, and the
    // reader accepts it before the page line.
    const auto tab = TemplateReader::read(templateBytes('\t', QStringLiteral("\n") + smallTemplate()));
    EXPECT_EQ(tab.outcome, Outcome::Loaded);
    // Here the low byte joins the page line that follows it, so that line no longer reads as a
    // page, and the whole read ends as Damaged.
    for (const int first : {0, 1, 20}) {
        const auto result = TemplateReader::read(templateBytes(first, smallTemplate()));
        EXPECT_EQ(result.outcome, Outcome::Damaged) << first;
    }
}

// Refused versions leave no page at all, unlike Damaged, which keeps one empty page. The message
// names the version, so a read of 100 gives a message containing "100".
TEST(TemplateReader, RefusesLaterVersions) {
    for (const int version : {25, 100, 255}) {
        const auto result = TemplateReader::read(templateBytes(version, smallTemplate()));
        EXPECT_EQ(result.outcome, Outcome::TooNew) << version;
        EXPECT_TRUE(result.report.pages.empty());
        EXPECT_TRUE(result.message.contains(QString::number(version))) << result.message.toStdString();
    }
}

// With no bytes there is no version byte either. The result is Empty with an empty message, which
// tells it apart from every damaged case below, since each of those sets a message.
TEST(TemplateReader, EmptyFileReadsNothingAndSaysNothing) {
    const auto result = TemplateReader::read(QByteArray());
    EXPECT_EQ(result.outcome, Outcome::Empty);
    EXPECT_TRUE(result.report.pages.empty());
    EXPECT_TRUE(result.message.isEmpty());
}

TEST(TemplateReader, DamagedContentLeavesASingleEmptyPage) {
    const QString page = QStringLiteral("page width=100 height=80\n");
    const QString band = QStringLiteral("band title height=10\n");
    // Each case adds one fault to otherwise valid lines. In the margins case, left 60 plus right
    // 50 is 110, which is more than the width of 100. A top-level picture line counts as damage,
    // whereas a picture object (see the unknown-kind test) does not.
    const struct {
        const char* name;
        QString lines;
    } cases[] = {
        {"unknown line", page + QStringLiteral("picture x=1\n")},
        {"band before page", band},
        {"object before band", page + QStringLiteral("object text text=a\n")},
        {"open quote", page + band + QStringLiteral("object text text=\"abc\n")},
        {"bad number", page + QStringLiteral("band title height=ten\n")},
        {"negative size", page + QStringLiteral("band title height=-4\n")},
        {"unknown attribute", page + band + QStringLiteral("object text colour=red\n")},
        {"unknown band kind", page + QStringLiteral("band group height=5\n")},
        {"data band without dataset", page + QStringLiteral("band masterdata height=5\n")},
        {"margins beyond the paper", QStringLiteral("page width=100 height=80 left=60 right=50\n")},
        {"object without kind", page + band + QStringLiteral("object left=1\n")},
        {"variable without value", QStringLiteral("variable name=A\n")},
        {"bad flag", page + band + QStringLiteral("object text bold=yes\n")},
    };
    // Whatever the fault, the result is the same: one empty page, no bands, no dictionary and a
    // non-empty message.
    for (const auto& c : cases) {
        const auto result = TemplateReader::read(templateBytes(24, c.lines));
        EXPECT_EQ(result.outcome, Outcome::Damaged) << c.name;
        ASSERT_EQ(result.report.pages.size(), 1u) << c.name;
        EXPECT_TRUE(result.report.pages[0].bands.empty()) << c.name;
        EXPECT_TRUE(result.report.dictionary.empty()) << c.name;
        EXPECT_FALSE(result.message.isEmpty()) << c.name;
    }
}

// The bytes 0xff and 0xfe never occur in UTF-8, so appending them after a valid template turns the
// whole read into Damaged, not just the last line.
TEST(TemplateReader, InvalidUtf8IsDamaged) {
    QByteArray bytes = templateBytes(24, smallTemplate());
    bytes.append("\xff\xfe page\n");
    EXPECT_EQ(TemplateReader::read(bytes).outcome, Outcome::Damaged);
}

// The appended blank lines are valid by themselves. With them, the file exceeds MaxSize by the
// version byte plus the template, so only the size can make it Damaged. As with other damage, one
// empty page remains.
TEST(TemplateReader, TooLargeAFileIsDamaged) {
    QByteArray bytes = templateBytes(24, smallTemplate());
    bytes.append(QByteArray(TemplateReader::MaxSize, '\n'));
    const auto result = TemplateReader::read(bytes);
    EXPECT_EQ(result.outcome, Outcome::Damaged);
    EXPECT_EQ(result.report.pages.size(), 1u);
}

// An object kind the reader lacks stops reading at that line. The title text before it stays, the
// text object and page after it are dropped, and the message names the kind.
TEST(TemplateReader, UnknownObjectKindEndsTheReadWithWhatCameBefore) {
    const QString lines = smallTemplate() + QStringLiteral("object picture left=0 top=0 width=10 height=10\n"
                                                           "object text text=after\n"
                                                           "page\n");
    const auto result = TemplateReader::read(templateBytes(24, lines));
    EXPECT_EQ(result.outcome, Outcome::UnknownKind);
    EXPECT_TRUE(result.message.contains(QStringLiteral("picture")));
    ASSERT_EQ(result.report.pages.size(), 1u);
    ASSERT_EQ(result.report.pages[0].bands.size(), 1u);
    ASSERT_EQ(result.report.pages[0].bands[0].objects.size(), 1u);
    EXPECT_EQ(result.report.pages[0].bands[0].objects[0].text, QStringLiteral("标题"));
}

TEST(TemplateReader, ReadsBandsObjectsAndTheDictionary) {
    // Covers every line form at version 23: a comment line starting with #, a variable, a page
    // with four margins, a data band ending in CR LF, and text, line and frame objects. The text
    // value reads "[a] \"q\"" in the file, and the backslashes escape the inner quotes.
    const QString lines = QStringLiteral(
        "# a comment line\n"
        "variable name=折合 value=\"SL_TIAO / 50\"\n"
        "page width=210 height=297 left=15 top=15 right=15 bottom=12\n"
        "band masterdata height=7 dataset=frDBDataSet1\r\n"
        "object text left=1 top=2 width=30 height=7 font=黑体 size=9 bold=1 align=right valign=bottom wrap=1 "
        "frame=lb linewidth=0.3 text=\"[a] \\\"q\\\"\"\n"
        "object line left=0 top=7 width=180 height=0\n"
        "object frame left=0 top=0 width=180 height=7\n");
    const auto result = TemplateReader::read(templateBytes(23, lines));
    ASSERT_EQ(result.outcome, Outcome::Loaded) << result.message.toStdString();
    ASSERT_EQ(result.report.dictionary.size(), 1u);
    EXPECT_EQ(result.report.dictionary[0].first, QStringLiteral("折合"));
    EXPECT_EQ(result.report.dictionary[0].second, QStringLiteral("SL_TIAO / 50"));
    const TemplatePage& page = result.report.pages.at(0);
    EXPECT_EQ(page.leftMargin, 15);
    EXPECT_EQ(page.bottomMargin, 12);
    const TemplateBand& band = page.bands.at(0);
    // The data band keeps its dataset name exactly as written, and a report later looks the
    // adapter up by that name.
    EXPECT_EQ(band.kind, BandKind::MasterData);
    EXPECT_EQ(band.dataset, QStringLiteral("frDBDataSet1"));
    ASSERT_EQ(band.objects.size(), 3u);
    const TemplateObject& text = band.objects[0];
    EXPECT_EQ(text.text, QStringLiteral("[a] \"q\""));
    EXPECT_EQ(text.fontName, QStringLiteral("黑体"));
    EXPECT_EQ(text.fontSize, 9);
    EXPECT_TRUE(text.bold);
    EXPECT_TRUE(text.wordWrap);
    // The align=right and valign=bottom attributes merge into one Qt alignment value, and frame=lb
    // sets the left and bottom frame bits.
    EXPECT_EQ(text.alignment, int(Qt::AlignRight | Qt::AlignBottom));
    EXPECT_EQ(text.frame, FrameLeft | FrameBottom);
    EXPECT_DOUBLE_EQ(text.lineWidth, 0.3);
    EXPECT_EQ(band.objects[1].kind, TemplateObject::Kind::Line);
    EXPECT_EQ(band.objects[2].kind, TemplateObject::Kind::Frame);
}
