// The record cache on its own: update marks and old values as edits, deletions and insertions are
// cached, and what commit and cancel leave behind.
#include "platform/db/RecordCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Values = std::vector<Variant>;

// A cache holding the rows read as (id, name), ids from 1 in reading order.
RecordCache fetched(const std::vector<std::string>& names) {
    // Each name becomes a fetched row (id, name), with ids 1, 2 and so on in order. Every row
    // starts unmodified.
    RecordCache cache;
    int id = 1;
    for (const std::string& name : names)
        cache.appendFetched({id++, name});
    return cache;
}

// Reads column 1 of each record the cache counts, in its current order. Deleted records are not
// counted.
std::vector<std::string> names(const RecordCache& cache) {
    std::vector<std::string> result;
    for (int i = 0; i < cache.count(); ++i)
        result.push_back(cache.at(i).values.at(1).AsString());
    return result;
}

// Checks the state that commit and cancel must leave: every record unmodified, no old values kept
// and no updates pending.
void expectAllPlain(const RecordCache& cache) {
    for (int i = 0; i < cache.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cache.at(i).status, usUnmodified);
        EXPECT_TRUE(cache.at(i).oldValues.empty());
    }
    EXPECT_FALSE(cache.updatesPending());
}

// Passing true caches the edit. The first edit keeps the values as read, and later edits leave
// them alone, so after "a3" the old value is still "a".
TEST(RecordCache, CachedEditKeepsTheValuesAsReadThroughLaterEdits) {
    RecordCache cache = fetched({"a", "b"});
    ASSERT_TRUE(cache.storeValues(0, {1, "a2"}, true));
    ASSERT_TRUE(cache.storeValues(0, {1, "a3"}, true));

    const DataRecord& record = cache.at(0);
    EXPECT_EQ(record.status, usModified);
    EXPECT_EQ(record.values.at(1).AsString(), "a3");
    EXPECT_EQ(oldValueOf(record, 1).AsString(), "a");
    EXPECT_EQ(cache.at(1).status, usUnmodified);
    EXPECT_TRUE(cache.updatesPending());
}

// storeValues returns false when nothing differs, and then it saves no old values and sets no
// mark.
TEST(RecordCache, StoringEqualValuesChangesNothing) {
    RecordCache cache;
    cache.appendFetched({1, 2.5, "x"});
    // Numbers compare by value: an integer stored as a float is no change.
    EXPECT_FALSE(cache.storeValues(0, {1.0, 2.5, "x"}, true));
    EXPECT_EQ(cache.at(0).status, usUnmodified);
    EXPECT_TRUE(cache.at(0).oldValues.empty());
    EXPECT_FALSE(cache.updatesPending());
    // differs compares without storing anything: "y" against "x" counts as a change.
    EXPECT_TRUE(cache.differs(0, {1, 2.5, "y"}));
}

// Passing false writes the edit in place and makes the removal final. Nothing is marked and
// nothing is kept in deleted(), so cancel still leaves "a2" and "c".
TEST(RecordCache, UncachedChangesLeaveNoMarkAndNothingToUndo) {
    RecordCache cache = fetched({"a", "b", "c"});
    ASSERT_TRUE(cache.storeValues(0, {1, "a2"}, false));
    cache.remove(1, false);

    EXPECT_EQ(cache.at(0).status, usUnmodified);
    EXPECT_TRUE(cache.deleted().empty());
    EXPECT_FALSE(cache.updatesPending());
    cache.cancel();
    EXPECT_EQ(names(cache), (std::vector<std::string>{"a2", "c"}));
}

// A removed record goes to deleted() with its values as read, "a", even though it was edited to
// "edited" first.
TEST(RecordCache, CachedDeletionKeepsTheValuesAsReadNotTheEditedOnes) {
    RecordCache cache = fetched({"a", "b"});
    ASSERT_TRUE(cache.storeValues(0, {1, "edited"}, true));
    cache.remove(0, true);

    ASSERT_EQ(cache.deleted().size(), 1u);
    const DataRecord& gone = cache.deleted().front();
    EXPECT_EQ(gone.status, usDeleted);
    EXPECT_EQ(oldValueOf(gone, 1).AsString(), "a");
    EXPECT_EQ(names(cache), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(cache.updatesPending());
}

// insertNew(0, 2) places a fresh two-column record at position 0, marked inserted and with null
// old values. Removing it simply drops it, with no entry in deleted().
TEST(RecordCache, DeletingAnInsertionLeavesNothingToWrite) {
    RecordCache cache = fetched({"a"});
    cache.insertNew(0, 2);
    EXPECT_EQ(cache.at(0).status, usInserted);
    EXPECT_TRUE(oldValueOf(cache.at(0), 1).IsNull());
    EXPECT_TRUE(cache.updatesPending());

    cache.remove(0, true);
    EXPECT_TRUE(cache.deleted().empty());
    EXPECT_EQ(names(cache), (std::vector<std::string>{"a"}));
    EXPECT_FALSE(cache.updatesPending());
}

// Trace: the edit gives a, b2, c, d. Removing c and then a leaves b2, d. Inserting at 1 gives b2,
// new, d. Cancel drops the insertion, restores b, and brings a and c back in reading order.
TEST(RecordCache, CancelPutsEveryRecordBackAsReadInReadingOrder) {
    RecordCache cache = fetched({"a", "b", "c", "d"});
    ASSERT_TRUE(cache.storeValues(1, {2, "b2"}, true));
    cache.remove(2, true); // c
    cache.remove(0, true); // a
    cache.insertNew(1, 2);
    ASSERT_TRUE(cache.storeValues(1, {9, "new"}, true));
    ASSERT_EQ(names(cache), (std::vector<std::string>{"b2", "new", "d"}));

    cache.cancel();
    EXPECT_EQ(names(cache), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(cache.deleted().empty());
    expectAllPlain(cache);
    // fetchOrder is each record's position in reading order, 0 to 3 here.
    for (int i = 0; i < cache.count(); ++i)
        EXPECT_EQ(cache.at(i).fetchOrder, i);
}

// Trace: removing b leaves a2, c. Insertions go in at positions 2 and 3. At commit, the record
// flagged dropOnCommit vanishes and the other stays as plain data.
TEST(RecordCache, CommitMakesChangesPlainDataAndDropsSkippedInsertions) {
    RecordCache cache = fetched({"a", "b", "c"});
    ASSERT_TRUE(cache.storeValues(0, {1, "a2"}, true));
    cache.remove(1, true); // b
    cache.insertNew(2, 2);
    ASSERT_TRUE(cache.storeValues(2, {8, "kept"}, true));
    cache.insertNew(3, 2);
    ASSERT_TRUE(cache.storeValues(3, {9, "skipped"}, true));
    // at() on a non-const cache gives a record that can be changed, so the flag is set directly.
    cache.at(3).dropOnCommit = true;

    cache.commit();
    EXPECT_EQ(names(cache), (std::vector<std::string>{"a2", "c", "kept"}));
    EXPECT_TRUE(cache.deleted().empty());
    expectAllPlain(cache);

    // A later cancel undoes nothing that was committed, and puts the written insertion back in its
    // place, before a record read after the commit.
    cache.appendFetched({4, "d"});
    cache.remove(0, true);
    cache.cancel();
    EXPECT_EQ(names(cache), (std::vector<std::string>{"a2", "c", "kept", "d"}));
}

} // namespace
