// Loading a template file into the report component: the result, the file-open error, and what the
// component holds after damaged content, unknown object kinds, later versions and empty files, with
// the engine's error box that each problem shows.
#include "TemplateText.h"
#include "tests/support/MessageBoxAnswerer.h"

#include "platform/report/TfrReport.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class LoadFromFile : public ::testing::Test {
protected:
    // The QFile is closed when it goes out of scope at the return, so the bytes are on disk before
    // the caller loads the path.
    std::string write(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path.toStdString();
    }
    // Loads a good template first, so that what a later load keeps can be seen.
    void loadGood() {
        // A version-24 template whose single text is 旧, which later tests look for to see whether
        // it was kept.
        ASSERT_TRUE(report.LoadFromFile(
            write(QStringLiteral("good.frf"), templateBytes(24, smallTemplate(QStringLiteral("旧"))))));
        ASSERT_EQ(report.Template().pages.size(), 1u);
    }
    // The text of the first object in the first band of the first page; at() throws if any level
    // is empty.
    QString firstText() const { return report.Template().pages.at(0).bands.at(0).objects.at(0).text; }

    QTemporaryDir m_dir;
    TfrReport report;
};

} // namespace

TEST_F(LoadFromFile, MissingFileGivesFalseAndKeepsTheTemplate) {
    loadGood();
    MessageBoxAnswerer boxes;
    // A missing file returns false, shows no box and keeps the template already held.
    EXPECT_FALSE(report.LoadFromFile(m_dir.filePath(QStringLiteral("kvo_xstgjfp.frf")).toStdString()));
    EXPECT_EQ(firstText(), QStringLiteral("旧"));
    EXPECT_TRUE(boxes.seen().empty());
}

TEST_F(LoadFromFile, AFileThatCannotBeOpenedRaisesTheFileOpenError) {
    loadGood();
    // Tests run with every permission, so a directory of that name stands for a file no one can open.
    const QString path = m_dir.filePath(QStringLiteral("locked.frf"));
    // Opening a directory as a file fails even when the tests have every permission.
    ASSERT_TRUE(QDir().mkdir(path));
    try {
        report.LoadFromFile(path.toStdString());
        FAIL() << "no error";
    } catch (const EFOpenError& error) {
        // The exact message names the quoted path; the held template survives the exception.
        EXPECT_EQ(error.Message, "Cannot open file \"" + path.toStdString() + "\".");
    }
    EXPECT_EQ(firstText(), QStringLiteral("旧"));
}

TEST_F(LoadFromFile, GoodFileReplacesTheTemplate) {
    loadGood();
    // Version 21 is older than 24 and is read normally.
    EXPECT_TRUE(report.LoadFromFile(
        write(QStringLiteral("new.frf"), templateBytes(21, smallTemplate(QStringLiteral("新"))))));
    EXPECT_EQ(firstText(), QStringLiteral("新"));
}

TEST_F(LoadFromFile, DamagedContentShowsTheErrorBoxAndLeavesASingleEmptyPage) {
    loadGood();
    MessageBoxAnswerer boxes;
    // Damaged content still returns true, but it shows a critical box and replaces the template
    // with one page with no bands.
    EXPECT_TRUE(report.LoadFromFile(
        write(QStringLiteral("bad.frf"), templateBytes(24, QStringLiteral("page\nnonsense\n")))));
    ASSERT_EQ(boxes.seen().size(), 1);
    EXPECT_EQ(boxes.seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.seen()[0].caption, QStringLiteral("报表"));
    EXPECT_TRUE(boxes.seen()[0].text.contains(QStringLiteral("损坏")));
    ASSERT_EQ(report.Template().pages.size(), 1u);
    EXPECT_TRUE(report.Template().pages[0].bands.empty());

    // That empty page still prepares into one page with no texts and no lines.
    ASSERT_TRUE(report.PrepareReport());
    ASSERT_EQ(report.PreparedPages().size(), 1u);
    EXPECT_TRUE(report.PreparedPages()[0].texts.empty());
    EXPECT_TRUE(report.PreparedPages()[0].lines.empty());
}

TEST_F(LoadFromFile, UnknownObjectKindKeepsWhatCameBefore) {
    loadGood();
    MessageBoxAnswerer boxes;
    const QString lines =
        smallTemplate(QStringLiteral("前")) + QStringLiteral("object chart\nobject text text=后\n");
    // Reading stops at the unknown kind: the text object read before it is kept, and the one after
    // it is dropped.
    EXPECT_TRUE(report.LoadFromFile(write(QStringLiteral("chart.frf"), templateBytes(24, lines))));
    ASSERT_EQ(boxes.seen().size(), 1);
    EXPECT_TRUE(boxes.seen()[0].text.contains(QStringLiteral("chart")));
    ASSERT_EQ(report.Template().pages.at(0).bands.at(0).objects.size(), 1u);
    EXPECT_EQ(firstText(), QStringLiteral("前"));
}

TEST_F(LoadFromFile, LaterVersionShowsTheErrorBoxAndKeepsThePreviousTemplate) {
    loadGood();
    MessageBoxAnswerer boxes;
    // A version past 24 is refused with a box naming 25, and the previous template stays.
    EXPECT_TRUE(report.LoadFromFile(
        write(QStringLiteral("v25.frf"), templateBytes(25, smallTemplate(QStringLiteral("新"))))));
    ASSERT_EQ(boxes.seen().size(), 1);
    EXPECT_TRUE(boxes.seen()[0].text.contains(QStringLiteral("25")));
    EXPECT_EQ(firstText(), QStringLiteral("旧"));
}

TEST_F(LoadFromFile, EmptyFileCountsAsNoTemplateAndKeepsTheHeldOne) {
    loadGood();
    MessageBoxAnswerer boxes;
    // An empty file returns false without a box and keeps the held template.
    EXPECT_FALSE(report.LoadFromFile(write(QStringLiteral("empty.frf"), QByteArray())));
    EXPECT_TRUE(boxes.seen().empty());
    EXPECT_EQ(firstText(), QStringLiteral("旧"));
}

TEST_F(LoadFromFile, ANewComponentHoldsNoTemplateAndYieldsNoPage) {
    // A new component holds no page, so preparing succeeds with no prepared page.
    EXPECT_TRUE(report.Template().pages.empty());
    EXPECT_TRUE(report.PrepareReport());
    EXPECT_TRUE(report.PreparedPages().empty());
    MessageBoxAnswerer boxes;
    report.ShowReport(); // nothing to show: returns at once, no window, no box
    EXPECT_TRUE(boxes.seen().empty());
}

// The same relative name gives a different template after the current directory changes, so the
// name is resolved at each load and not held from an earlier one.
TEST_F(LoadFromFile, ARelativeNameIsLookedUpInTheCurrentDirectoryOfEachLoad) {
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("second")));
    write(QStringLiteral("kvo_xstgjfp.frf"), templateBytes(24, smallTemplate(QStringLiteral("一"))));
    write(QStringLiteral("second/kvo_xstgjfp.frf"), templateBytes(24, smallTemplate(QStringLiteral("二"))));
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    EXPECT_TRUE(report.LoadFromFile("kvo_xstgjfp.frf"));
    EXPECT_EQ(firstText(), QStringLiteral("一"));
    ASSERT_TRUE(QDir::setCurrent(m_dir.filePath(QStringLiteral("second"))));
    EXPECT_TRUE(report.LoadFromFile("kvo_xstgjfp.frf"));
    EXPECT_EQ(firstText(), QStringLiteral("二"));
    QDir::setCurrent(previous);
}
