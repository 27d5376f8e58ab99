/*
 * Helpers that record a fault test's starting state and check it afterwards. editDocument1001
 * makes the cached line edits, then stores three snapshots: the lines table, the line cache and
 * the count of message boxes so far. expectNothingLost and boxesSinceEdit compare against those
 * snapshots, so editDocument1001 must run first. linesTable reads through a connection of its own,
 * so it sees only committed rows, even after the window's connection has been ended.
 * expectLaterSaveCompletes resets the box count before its save, so only that save's boxes are
 * checked.
 */
#include "tests/faults/FaultFixture.h"

#include "platform/db/DbBackend.h"
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/grid/TdxDBGrid.h"

#include <QTest>

#include <memory>
#include <vector>

namespace {
// Only the rows fetched so far count, and each number is followed by a space, as in "1002 1001
// 1003 ".
std::string numbersOf(TQuery& list) {
    const int number = list.FieldByName("DHAO00")->Index();
    std::string numbers;
    for (int row = 0; row < list.FetchedCount(); ++row)
        numbers += list.RecordValue(row, number).AsString() + " ";
    return numbers;
}
} // namespace

void FaultTest::editDocument1001() {
    showWindow("01");
    selectDocument(1001);
    // Taken before the edit click, so it holds the table as committed before any save.
    m_tableBefore = linesTable();
    click(m_window->sb_edit);
    TQuery* lines = dm->qry_xstgjfp2;
    lines->FieldByName("DJIA00")->SetAsFloat(13); // A001
    lines->Next();
    lines->Delete(); // A002
    // Recorded after the edits, so boxesSinceEdit counts only boxes raised by later commands.
    m_cacheBefore = lineCache();
    m_boxesBefore = m_boxes->seen().size();
}

std::string FaultTest::linesTable() {
    const std::unique_ptr<TDatabase> reader = Db().OpenSecondConnection();
    const auto cursor = reader->Connection().open(
        "SELECT GSDW00, DHAO00, SPDM00, DJIA00, JE0000, SE0000 FROM XSTGJFP2 ORDER BY GSDW00, DHAO00, SPDM00",
        {});
    std::string table;
    std::vector<Variant> row;
    while (cursor->fetch(row)) {
        for (const Variant& value : row)
            table += value.AsString() + "|";
        table += "\n";
    }
    return table;
}

std::string FaultTest::lineCache() {
    TQuery* lines = dm->qry_xstgjfp2;
    const int price = lines->FieldByName("DJIA00")->Index();
    const int item = lines->FieldByName("SPDM00")->Index();
    // The status is printed as its integer value, so two caches match only when every fetched row
    // has the same item, price and status, and the pending flag matches too.
    std::string cache = lines->UpdatesPending() ? "pending:" : "clean:";
    for (int row = 0; row < lines->FetchedCount(); ++row)
        cache += " " + lines->RecordValue(row, item).AsString() + "=" +
                 lines->RecordValue(row, price).AsString() + "/" +
                 std::to_string(static_cast<int>(lines->RecordUpdateStatus(row)));
    return cache;
}

bool FaultTest::inEditMode() const {
    // Edit mode is judged by the grid's edgoInvertSelect view option.
    return m_window->dbg_xstgjfp2->OptionsView().Contains(edgoInvertSelect);
}

std::string FaultTest::boxesSinceEdit() const {
    // Boxes before m_boxesBefore are skipped; with no later box the result is "".
    return boxTexts().mid(m_boxesBefore).join(" | ").toStdString();
}

void FaultTest::expectNothingLost() {
    EXPECT_EQ(linesTable(), m_tableBefore) << "the table is as it was before the save";
    EXPECT_EQ(lineCache(), m_cacheBefore) << "the cache still holds every edit";
    EXPECT_TRUE(inEditMode());
    EXPECT_EQ(documentButtons(), "01100");
}

void FaultTest::expectLaterSaveCompletes() {
    // Moved past any box an earlier fault raised, so only this save's message is compared.
    m_boxesBefore = m_boxes->seen().size();
    click(m_window->sb_save);
    EXPECT_EQ(boxesSinceEdit(), "保存成功！");
    EXPECT_FALSE(inEditMode());
    // One line of 1001 remains once A002 is deleted, and A001 carries the new price.
    EXPECT_EQ(lookup("SELECT COUNT(*) FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001").AsInteger(), 1);
    EXPECT_EQ(
        lookup("SELECT DJIA00 FROM XSTGJFP2 WHERE GSDW00='01' AND DHAO00=1001 AND SPDM00='A001'").AsFloat(),
        13);
    EXPECT_EQ(lookup("SELECT COUNT(*) FROM XSTGJFP2").AsInteger(), 6);
}

void FaultTest::scrollDocumentsToTheEnd() {
    TdxDBGrid* list = m_window->dbg_xstykfp1;
    list->setFocus();
    const qsizetype boxes = boxTexts().size();
    // Stops when the list is fully fetched, when an error box adds to the count, or after 100
    // pages.
    for (int page = 0; page < 100 && boxTexts().size() == boxes && !dm->qry_xstgjfp1->AllFetched(); ++page)
        QTest::keyClick(list, Qt::Key_PageDown);
}

std::string FaultTest::documentNumbers() {
    return numbersOf(*dm->qry_xstgjfp1);
}

std::string FaultTest::freshDocumentNumbers() {
    // Same SQL and GSDM value as the window's list, fetched whole, so a list that was resumed can
    // be compared row for row in order.
    TQuery fresh;
    fresh.SetDatabaseName("kvo");
    for (const std::string& line : dm->qry_xstgjfp1->SQL().Lines())
        fresh.SQL().Add(line);
    fresh.ParamByName("GSDM").SetAsString(dm->qry_xstgjfp1->ParamByName("GSDM").AsString());
    fresh.Open();
    fresh.FetchAll();
    return numbersOf(fresh);
}
