/*
 * Each test gets the base database setup, the small known documents, company "01" as the first of
 * twelve HostContext entries, then a fresh Tdm; teardown destroys the module first.
 */
#include "tests/data/DataModuleFixture.h"

#include "platform/db/TField.h"
#include "platform/db/TQuery.h"

void DataModuleTest::SetUp() {
    DatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    LoadSmallDocuments(Db().Database());
    useCompany("01");
    m_dm = std::make_unique<Tdm>(nullptr);
}

void DataModuleTest::TearDown() {
    m_dm.reset();
    DatabaseTest::TearDown();
}

void DataModuleTest::useCompany(const std::string& company) {
    HostContext.assign(12, std::string());
    HostContext[0] = company;
}
