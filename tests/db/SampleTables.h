#pragma once
// The small database the data-layer tests run on: document headers and their lines, and helpers
// that build queries over them and record what the default error report shows.
#include "platform/db/TQuery.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/DatabaseErrors.h"
#include "tests/support/ErrorReportRecorder.h"
#include "tests/support/TestDatabase.h"

#include <memory>
#include <string>
#include <vector>

// HEAD: company GSDW00, document DHAO00, date CKRQ00, note BEIZHU; three documents of company
// "01" (numbers 1, 2, 3; number 3 without lines) and one of company "02".
// LINE: company, document, item SPDM00, price DJIA00, quantity SL0000; two lines on document 1,
// one on document 2, one on the document of company "02".
void CreateSampleTables(TestDatabase& db);

// A query on "kvo" with the given SQL lines, owned by owner.
TQuery* NewQuery(TComponent* owner, const std::vector<std::string>& lines);

// A test over every driver on the sample tables, with a component that owns what the test makes.
class SampleDatabaseTest : public DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs after the sample tables exist (never for a skipped driver).
    virtual void SetUpSample() {}
    std::unique_ptr<TComponent> owner;
};
