// Hostile template files, loaded and prepared end to end: the real template cut short at every byte,
// files past the size, page and object limits, expressions nested past the limit or defined through
// themselves, and expressions and settings that try to reach files, processes or the environment.
// Each is refused with the engine's error box or rendered harmlessly; nothing outside the engine moves.
#include "MemoryDataset.h"
#include "PrintViewRows.h"
#include "TemplateText.h"
#include "tests/support/MessageBoxAnswerer.h"

#include "platform/report/ReportExpression.h"
#include "platform/report/TemplateLine.h"
#include "platform/report/TemplateReader.h"
#include "platform/report/TfrReport.h"
#include "platform/report/TfrVariables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Outcome = TemplateReader::Result::Outcome;

// Reads the template shipped in the source tree in full; if it cannot be opened, EXPECT_TRUE
// records a failure but the test goes on.
QByteArray realTemplate() {
    QFile file(QStringLiteral(MOCUNA_SOURCE_DIR "/reports/kvo_xstgjfp.frf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class HostileTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        // The in-memory adapter is created with owner as its parent and is named frDBDataSet1, the
        // name templates use for it, with two print-view rows.
        report->Dataset = new MemoryDataset(&owner, "frDBDataSet1", printViewRows(2));
        // The totals the print command hands over; the real template shows them.
        for (const char* total : {"SL_TIAO", "SL_JIAN", "JE"})
            frVariables().SetValue(total, 1.0);
        // Every loadAndPrepare writes into this directory, so it must exist before any test body
        // runs.
        ASSERT_TRUE(m_dir.isValid());
    }

    // Writes the bytes to a file, loads and prepares it; the result of the preparing.
    bool loadAndPrepare(const QByteArray& bytes) {
        // Each call reuses the same file name, so Truncate keeps a short byte array from leaving
        // the tail of a longer earlier one behind.
        const QString path = m_dir.filePath(QStringLiteral("hostile.frf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        // Damaged content is reported by a box and not by this return value, so loading must
        // succeed; the outcome under test is what PrepareReport returns.
        EXPECT_TRUE(report->LoadFromFile(path.toStdString()));
        return report->PrepareReport();
    }
    // A one-page template whose title shows `text`, with the given extra lines before the page.
    static QByteArray titleTemplate(const QString& text, const QString& before = {}) {
        // A version-24 template with one page, a title band and one text object; quoted keeps the
        // whole text, spaces and quotes included, as one value.
        return templateBytes(24, before +
                                     QStringLiteral("page width=100 height=80\n"
                                                    "band title height=10\n"
                                                    "object text width=90 height=8 text=") +
                                     TemplateLine::quoted(text) + u'\n');
    }
    // The boxes shown since the last look: one answerer watches them all.
    std::vector<MessageBoxAnswerer::Seen> newBoxes() {
        // m_seen counts the records already handed out, so the slice holds only new boxes. For
        // example, with 3 records seen and m_seen at 1, two boxes come back and m_seen becomes 3.
        std::vector<MessageBoxAnswerer::Seen> shown(boxes.seen().begin() + m_seen, boxes.seen().end());
        m_seen = boxes.seen().size();
        return shown;
    }
    QStringList pageTexts() const {
        // Gathers the texts of all prepared pages in page order; the list is empty when no page
        // was prepared.
        QStringList texts;
        for (const PreparedPage& page : report->PreparedPages())
            for (const PageText& text : page.texts)
                texts.append(text.text);
        return texts;
    }
    QTemporaryDir m_dir;
    TComponent owner;
    // Created with owner as its parent and not deleted in this fixture.
    TfrReport* report = new TfrReport(&owner);
    // Lives as long as the fixture, so it watches every load and prepare in a test.
    MessageBoxAnswerer boxes;
    // How many of the answerer's records newBoxes has already returned.
    qsizetype m_seen = 0;
};

// Calls the reader directly rather than going through the component, so no box is shown and each
// outcome can be checked on its own.
TEST_F(HostileTemplate, EveryPrefixOfTheRealTemplateIsReadOrRefusedAsDamaged) {
    const QByteArray whole = realTemplate();
    ASSERT_GT(whole.size(), 1000);
    int loaded = 0;
    int damaged = 0;
    int unknown = 0;
    // The bound includes the whole file, so the full template is read as well as every shorter
    // prefix.
    for (qsizetype size = 0; size <= whole.size(); ++size) {
        SCOPED_TRACE(size);
        const TemplateReader::Result result = TemplateReader::read(whole.left(size));
        switch (result.outcome) {
        // Only the zero-length prefix may count as empty.
        case Outcome::Empty:
            EXPECT_EQ(size, 0);
            break;
        case Outcome::Loaded:
            ++loaded;
            EXPECT_LE(result.report.pages.size(), 1u);
            break;
        case Outcome::UnknownKind: // a keyword cut short reads as an object kind the engine lacks
            ++unknown;
            EXPECT_LE(result.report.pages.size(), 1u);
            EXPECT_FALSE(result.message.isEmpty());
            break;
        case Outcome::Damaged:
            ++damaged;
            // Damaged input must leave exactly one page with no bands, the same single empty page
            // the component holds after a damaged load.
            EXPECT_EQ(result.report.pages.size(), 1u);
            EXPECT_TRUE(result.report.pages.at(0).bands.empty());
            EXPECT_FALSE(result.message.isEmpty());
            break;
        default:
            // Any other outcome fails the test.
            ADD_FAILURE() << "outcome " << static_cast<int>(result.outcome);
        }
    }
    // Cuts inside a quoted value or a UTF-8 character damage the file; cuts between lines do not.
    EXPECT_GT(loaded, 0);
    // Each of the three outcomes must turn up at least once over all the prefixes.
    EXPECT_GT(damaged, 0);
    EXPECT_GT(unknown, 0);
}

TEST_F(HostileTemplate, TheRealTemplateCutAtEveryLineEndPreparesOrReportsTheProblem) {
    const QByteArray whole = realTemplate();
    int prepared = 0;
    // Steps from one newline to the next; left(at + 1) keeps the newline, so each prefix ends on a
    // whole line. The loop ends when indexOf returns -1.
    for (qsizetype at = whole.indexOf('\n'); at >= 0; at = whole.indexOf('\n', at + 1)) {
        SCOPED_TRACE(at);
        const bool ok = loadAndPrepare(whole.left(at + 1));
        const auto shown = newBoxes();
        // A successful prepare must show no box; a failed one must leave no prepared page and
        // exactly one box with some text.
        if (ok) {
            ++prepared;
            EXPECT_TRUE(shown.empty());
        } else {
            EXPECT_TRUE(report->PreparedPages().empty());
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_FALSE(shown.at(0).text.isEmpty());
        }
    }
    EXPECT_GT(prepared, 0);
    // The whole file still prepares after all the failed prefixes, so none of them left state
    // behind.
    EXPECT_TRUE(loadAndPrepare(whole));
}

TEST_F(HostileTemplate, FilesPastTheLimitsAreRefusedWithASingleEmptyPage) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"past the size limit", titleTemplate(QStringLiteral("x")) + QByteArray(TemplateReader::MaxSize, '#'),
         "文件过大"},
        {"too many pages", templateBytes(24, QStringLiteral("page\n").repeated(TemplateReader::MaxPages + 1)),
         "页数过多"},
        {"too many objects",
         titleTemplate(QStringLiteral("x")) +
             QStringLiteral("object line width=1\n").repeated(TemplateReader::MaxObjects).toUtf8(),
         "对象过多"},
        {"a length past ten metres", templateBytes(24, QStringLiteral("page width=1e300\n")), "width"},
        {"not a number", templateBytes(24, QStringLiteral("page height=nan\n")), "height"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The return value is ignored here; the box and what the component holds are the checks.
        loadAndPrepare(c.bytes);
        const auto shown = newBoxes();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown.at(0).text.contains(QString::fromUtf8(c.reason))) << shown.at(0).text.toStdString();
        // A refused file must leave one page with no bands and prepare no text.
        ASSERT_EQ(report->Template().pages.size(), 1u);
        EXPECT_TRUE(report->Template().pages.at(0).bands.empty());
        EXPECT_TRUE(pageTexts().isEmpty());
    }
}

TEST_F(HostileTemplate, ExpressionsNestedPastTheLimitStopThePreparing) {
    // 10000 levels is far past the limit; allowed uses MaxNesting - 1 pairs of parentheses around
    // 7 to show that depth is still accepted.
    const int deep = 10000;
    const QString nested = QStringLiteral("[") + QString(deep, u'(') + u'1' + QString(deep, u')') + u']';
    const QString allowed = QStringLiteral("[") + QString(ReportExpression::MaxNesting - 1, u'(') + u'7' +
                            QString(ReportExpression::MaxNesting - 1, u')') + u']';
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"parentheses", titleTemplate(nested)},
        {"brackets inside brackets", titleTemplate(QString(deep, u'[') + u'1' + QString(deep, u']'))},
        {"signs", titleTemplate(QStringLiteral("[") + QString(deep, u'-') + QStringLiteral("1]"))},
        {"a variable through itself",
         titleTemplate(QStringLiteral("[A]"), QStringLiteral("variable name=A value=\"A + 1\"\n"))},
        {"two variables through each other",
         titleTemplate(QStringLiteral("[A]"),
                       QStringLiteral("variable name=A value=B\nvariable name=B value=\"A * 2\"\n"))},
        {"a text that doubles",
         titleTemplate(
             QStringLiteral("[D20]"),
             [] {
                 // D0 is a 1000-character text and each Dn is D(n-1) twice, so D20 would reach
                 // 1000 × 2^20 = 1,048,576,000 characters.
                 QString lines = QStringLiteral("variable name=D0 value=\"'%1'\"\n").arg(QString(1000, u'x'));
                 for (int level = 1; level <= 20; ++level)
                     lines +=
                         QStringLiteral("variable name=D%1 value=\"D%2 + D%2\"\n").arg(level).arg(level - 1);
                 return lines;
             }())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must fail to prepare, show exactly one box and leave no prepared page.
        EXPECT_FALSE(loadAndPrepare(c.bytes));
        EXPECT_EQ(newBoxes().size(), 1u);
        EXPECT_TRUE(report->PreparedPages().empty());
    }
    // After all the refusals the allowed depth still prepares and prints just 7.
    EXPECT_TRUE(loadAndPrepare(titleTemplate(allowed)));
    EXPECT_EQ(pageTexts(), QStringList{QStringLiteral("7")});
}

TEST_F(HostileTemplate, NothingOutsideTheEngineIsReached) {
    // The touch command would create this file, so its absence at the end shows that no process
    // ran.
    const QString sentinel = m_dir.filePath(QStringLiteral("reached"));
    const QString touch = QStringLiteral("'touch %1'").arg(sentinel);
    // A value the expressions would show on the page if the environment could be reached.
    qputenv("MOCUNA_SECRET", "do-not-show");
    const QString refused[] = {
        QStringLiteral("[Shell(%1)]").arg(touch),
        QStringLiteral("[Exec(%1)]").arg(touch),
        QStringLiteral("[System(%1)]").arg(touch),
        QStringLiteral("[LoadFromFile('/etc/passwd')]"),
        QStringLiteral("[frDBDataSet1.\"/etc/passwd\"]"),
        QStringLiteral("[frReport1.\"Template\"]"),
        QStringLiteral("[MOCUNA_SECRET]"),
        QStringLiteral("[$MOCUNA_SECRET]"),
        QStringLiteral("[`cat /etc/passwd`]"),
        QStringLiteral("[FormatFloat('0', Shell(%1))]").arg(touch),
    };
    for (const QString& text : refused) {
        SCOPED_TRACE(text.toStdString());
        // Each bracketed expression must fail to prepare with exactly one box.
        EXPECT_FALSE(loadAndPrepare(titleTemplate(text)));
        EXPECT_EQ(newBoxes().size(), 1u);
    }
    // A data band may name only the report's adapters.
    EXPECT_FALSE(loadAndPrepare(titleTemplate(QStringLiteral("x")) +
                                "band masterdata height=5 dataset=../../etc/passwd\n"));
    EXPECT_EQ(newBoxes().size(), 1u);
    // Outside brackets, and as a font name, such texts are plain words.
    const QString plain = QStringLiteral("$(touch %1) file:///etc/passwd $MOCUNA_SECRET").arg(sentinel);
    // Outside brackets the same words are printed unchanged, and a path given as the font name is
    // taken as a plain name, so preparing succeeds with no box.
    EXPECT_TRUE(loadAndPrepare(titleTemplate(plain).replace("object text", "object text font=/etc/passwd")));
    EXPECT_EQ(pageTexts(), QStringList{plain});
    EXPECT_FALSE(QFile::exists(sentinel));
    EXPECT_TRUE(newBoxes().empty());
    // Removes the variable so that later tests run without it.
    qunsetenv("MOCUNA_SECRET");
}

} // namespace
