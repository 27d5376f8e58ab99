/*
 * After the base set-up loads the small documents, unless it skipped or failed.
 */
#include "tests/faults/SmallDocumentsFixture.h"

#include "tests/support/SmallDocuments.h"

void SmallDocumentsTest::SetUp() {
    DatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    LoadSmallDocuments(Db().Database());
}
