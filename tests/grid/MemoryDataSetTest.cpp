// The dataset the grid tests hold their lines in: without cached updates a post or delete writes into
// the held rows, an opening reads them as they stood then, and a change to a row no longer held fails.
#include "tests/grid/MemoryDataSet.h"

#include "platform/db/TField.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {
class MemoryDataSetTest : public ::testing::Test {
protected:
    MemoryDataSetTest() { m_items.setRows({{"A", 1.0}, {"B", 2.0}, {"C", 3.0}}); }
    TField* field(const char* name) { return m_items.FieldByName(name); }
    void setPrice(double price) {
        m_items.Edit();
        field("PRICE")->SetAsFloat(price);
        m_items.Post();
    }

    MemoryDataSet m_items{nullptr, {{"CODE", ftString, 8}, {"PRICE", ftFloat}}};
};
} // namespace

TEST_F(MemoryDataSetTest, PostsAndDeletesWriteIntoTheHeldRows) {
    m_items.Open();
    ASSERT_EQ(m_items.FetchedCount(), 1);
    // An insertion while the rows are still being read: the reading goes on over the rows as they
    // stood at the opening, so the new row does not come a second time.
    m_items.Insert();
    field("CODE")->SetAsString("D");
    field("PRICE")->SetAsFloat(4);
    m_items.Post();
    m_items.FetchAll();
    EXPECT_EQ(m_items.FetchedCount(), 4);
    m_items.MoveTo(2);
    setPrice(5);
    m_items.Next();
    m_items.Delete();
    EXPECT_EQ(m_items.rows(), (std::vector<MemoryDataSet::Row>{{"A", 1.0}, {"B", 5.0}, {"D", 4.0}}));

    m_items.Close();
    m_items.Open();
    m_items.FetchAll();
    EXPECT_EQ(m_items.FetchedCount(), 3);
    EXPECT_EQ(m_items.RecordValue(1, 1).AsFloat(), 5);
}

TEST_F(MemoryDataSetTest, ChangeOfARowNoLongerHeldFails) {
    m_items.Open();
    m_items.setRows({{"A", 9.0}});
    try {
        setPrice(5);
        FAIL() << "the post went through";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.Message, "Update failed");
    }
    m_items.Cancel();
    EXPECT_THROW(m_items.Delete(), EDatabaseError);
    EXPECT_EQ(m_items.rows(), (std::vector<MemoryDataSet::Row>{{"A", 9.0}}));
}

TEST_F(MemoryDataSetTest, RowOfAnotherWidthIsRefused) {
    EXPECT_THROW(m_items.setRows({{"A", 1.0}, {"B"}}), std::invalid_argument);
    EXPECT_EQ(m_items.rows().size(), 3u);
}
