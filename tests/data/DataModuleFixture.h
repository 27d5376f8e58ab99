#pragma once
// A data module over a small host database of known documents, on every driver.
#include "data/mocuna_dm.h"
#include "tests/support/SmallDocuments.h"
#include "tests/support/TestDatabase.h"

#include <memory>

class DataModuleTest : public DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Fills HostContext for a company, the other entries empty.
    static void useCompany(const std::string& company);

    std::unique_ptr<Tdm> m_dm;
};
