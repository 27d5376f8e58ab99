#pragma once
#include "platform/rtl/PlatformApi.h"
// The dataset adapter over a query: walks the query's rows from the first to the end and reads its
// fields by name. It never closes the query, and opens it only when OpenDataSource is on.
#include "platform/report/TfrDataset.h"

class TDataSet;
class Variant;

class PLATFORM_API TfrDBDataSet : public TfrDataset {
public:
    using TfrDataset::TfrDataset;

    TDataSet* DataSet = nullptr;
    // Opens a closed DataSet when the report starts its walk.
    bool OpenDataSource = true;

    void First() override;
    void Next() override;
    bool Eof() const override;
    // A number of a float field with WholeDigits prints as the field shows it.
    std::optional<ReportValue> FieldValue(const std::string& fieldName) const override;

    // A database value as the engine computes with it.
    static ReportValue toReportValue(const Variant& value);
};
