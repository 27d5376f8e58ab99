#pragma once
// What a template's expressions see while a report is prepared: the template's dictionary first,
// then the built-in names (PAGE#, LINE#, DATE, TIME), then the global variable list; and the fields
// of the dataset adapters that the report offers.
#include "platform/report/ExpressionContext.h"
#include "platform/report/ReportPreparer.h"

class PrepareContext : public ExpressionContext {
public:
    PrepareContext(const ReportTemplate& report, ReportPreparer::DatasetLookup datasets,
                   const TfrVariables& variables, const TFormatSettings& settings);

    std::optional<ReportValue> variable(const QString& name) override;
    ReportValue field(const QString& dataset, const QString& field) override;
    const TFormatSettings& formatSettings() const override { return m_settings; }

    // The adapter of a data band; ReportError when the report offers none of that name.
    TfrDataset& dataset(const QString& name) const;

    int pageNumber = 0;
    int lineNumber = 0;

private:
    const ReportTemplate& m_report;
    ReportPreparer::DatasetLookup m_datasets;
    const TfrVariables& m_variables;
    const TFormatSettings& m_settings;
    TDateTime m_started;
    int m_nesting = 0;
};
