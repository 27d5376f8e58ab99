#pragma once
// What a template's expressions see while a report is prepared: the template's dictionary first,
// then the built-in names (PAGE#, LINE#, DATE, TIME), then the global variable list; the fields
// of the dataset adapters that the report offers; and the aggregates over the rows laid out so far,
// of the whole template page or, in a page footer, of the rows on that page.
#include "platform/report/ExpressionContext.h"
#include "platform/report/ReportPreparer.h"
#include "platform/report/RowTotals.h"

#include <QStringList>

class PrepareContext : public ExpressionContext {
public:
    PrepareContext(const ReportTemplate& report, ReportPreparer::DatasetLookup datasets,
                   const TfrVariables& variables, const TFormatSettings& settings);

    std::optional<ReportValue> variable(const QString& name) override;
    ReportValue field(const QString& dataset, const QString& field) override;
    ReportValue aggregate(const QString& function, const QString& argument) override;
    const TFormatSettings& formatSettings() const override { return m_settings; }

    // Starts the totals of a template page over the aggregate arguments its bands and the
    // dictionary use.
    void watchAggregates(const TemplatePage& layout);
    // Starts the totals of a new page.
    void startPage() { m_pageTotals.clear(); }
    // Adds the current row of the data band to the totals.
    void accumulate();

    // The adapter of a data band; ReportError when the report offers none of that name.
    TfrDataset& dataset(const QString& name) const;

    int pageNumber = 0;
    int lineNumber = 0;
    BandKind band = BandKind::MasterData; // the band being laid out

private:
    const ReportTemplate& m_report;
    ReportPreparer::DatasetLookup m_datasets;
    const TfrVariables& m_variables;
    const TFormatSettings& m_settings;
    TDateTime m_started;
    int m_nesting = 0;
    QStringList m_aggregated;
    RowTotals m_reportTotals;
    RowTotals m_pageTotals;
    bool m_accumulating = false;
};
