#pragma once
// A database test over the small documents (tests/support/SmallDocuments.h), for the tests that
// work on the database alone, without a window.
#include "tests/support/TestDatabase.h"

class SmallDocumentsTest : public DatabaseTest {
protected:
    void SetUp() override;
};
