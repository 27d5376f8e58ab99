#pragma once
// Builds the pages of a report from its template: bands laid out page by page, data bands once per
// row of their dataset adapter, every [expression] replaced by its value.
#include "platform/report/PreparedPage.h"
#include "platform/report/ReportTemplate.h"
#include "platform/rtl/FormatSettings.h"

#include <functional>
#include <optional>

class TfrDataset;
class TfrVariables;

class ReportPreparer {
public:
    static constexpr int MaxPages = 10000;
    static constexpr int MaxVariableNesting = 16;
    static constexpr size_t MaxObjectsPlaced = 1000000; // objects laid out over all pages

    // The adapter of that component name; null when there is none.
    using DatasetLookup = std::function<TfrDataset*(const QString& name)>;
    // Told the count of data rows laid out so far; returning false cancels the preparing.
    using Progress = std::function<bool(int rows)>;

    ReportPreparer(const ReportTemplate& report, DatasetLookup datasets, const TfrVariables& variables,
                   const TFormatSettings& settings);

    // The pages, or nullopt when the progress cancelled; ReportError when the template's
    // expressions or data bands are wrong.
    std::optional<std::vector<PreparedPage>> prepare(const Progress& progress = {});

private:
    const ReportTemplate& m_report;
    DatasetLookup m_datasets;
    const TfrVariables& m_variables;
    TFormatSettings m_settings;
};
