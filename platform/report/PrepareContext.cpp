/*
 * Answers expression lookups while a report is prepared. A name is looked up first in the
 * template's dictionary, matched without regard to case and evaluated against this same context,
 * then among the built-in names, then in the global variables. Aggregates read one of two running
 * totals, chosen by the band being laid out. watchAggregates must run for a template page before
 * accumulate adds rows, and startPage clears only the page totals.
 */
#include "platform/report/PrepareContext.h"

#include "platform/report/ReportError.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/TfrDataset.h"
#include "platform/report/TfrVariables.h"

PrepareContext::PrepareContext(const ReportTemplate& report, ReportPreparer::DatasetLookup datasets,
                               const TfrVariables& variables, const TFormatSettings& settings)
    : m_report(report), m_datasets(std::move(datasets)), m_variables(variables), m_settings(settings),
      m_started(Now()) {}

std::optional<ReportValue> PrepareContext::variable(const QString& name) {
    for (const auto& [entry, expression] : m_report.dictionary) {
        // The first matching dictionary entry wins, and it hides a built-in or global of the same
        // name.
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // A variable defined through itself, directly or in a ring, would recurse without end.
        if (m_nesting >= ReportPreparer::MaxVariableNesting)
            throw ReportError(QStringLiteral("变量“%1”的定义层次过深").arg(name).toStdString());
        ++m_nesting;
        // The count is lowered on success and on failure alike, so a failed evaluation leaves the
        // depth as it was.
        try {
            ReportValue value = ReportExpression::evaluate(expression, *this);
            --m_nesting;
            return value;
        } catch (...) {
            --m_nesting;
            throw;
        }
    }
    // Built-in names are compared upper-cased, so "page#" matches PAGE# too.
    const QString upper = name.toUpper();
    if (upper == u"PAGE#")
        return ReportValue(pageNumber);
    if (upper == u"LINE#")
        return ReportValue(lineNumber);
    if (upper == u"DATE")
        return ReportValue::fromDateTime(static_cast<double>(DateTimeToDays(m_started)));
    if (upper == u"TIME")
        return ReportValue::fromDateTime(TimeOf(m_started));
    // A global variable is reached only when neither the dictionary nor the built-ins know the
    // name; an unknown name gives nullopt, not an error.
    if (m_variables.IndexOf(name.toStdString()) >= 0)
        return m_variables.Value(name.toStdString());
    return std::nullopt;
}

ReportValue PrepareContext::field(const QString& datasetName, const QString& fieldName) {
    // dataset() throws first for an unknown dataset; an unknown field then gives an empty
    // optional, turned into an error here.
    const auto value = dataset(datasetName).FieldValue(fieldName.toStdString());
    if (!value)
        throw ReportError(
            QStringLiteral("数据集“%1”中没有字段“%2”").arg(datasetName, fieldName).toStdString());
    return *value;
}

TfrDataset& PrepareContext::dataset(const QString& name) const {
    TfrDataset* found = m_datasets ? m_datasets(name) : nullptr;
    if (!found)
        throw ReportError(QStringLiteral("报表中没有数据集“%1”").arg(name).toStdString());
    return *found;
}

ReportValue PrepareContext::aggregate(const QString& function, const QString& argument) {
    // An aggregate inside another's argument would need totals of totals, row by row.
    if (m_accumulating)
        throw ReportError(QStringLiteral("汇总函数 %1 不能用在另一个汇总函数中").arg(function).toStdString());
    // A page footer reads the totals since startPage; every other band reads those since
    // watchAggregates.
    return (band == BandKind::PageFooter ? m_pageTotals : m_reportTotals).value(function, argument);
}

void PrepareContext::watchAggregates(const TemplatePage& layout) {
    m_aggregated.clear();
    for (const TemplateBand& band : layout.bands)
        for (const TemplateObject& object : band.objects)
            m_aggregated.append(ReportExpression::memoAggregateArguments(object.text));
    for (const auto& [name, expression] : m_report.dictionary)
        m_aggregated.append(ReportExpression::aggregateArguments(expression));
    m_aggregated.removeDuplicates();
    m_reportTotals.clear();
    m_pageTotals.clear();
}

void PrepareContext::accumulate() {
    m_accumulating = true;
    try {
        for (const QString& argument : std::as_const(m_aggregated)) {
            // An empty argument adds an empty value instead of being evaluated.
            const ReportValue value =
                argument.isEmpty() ? ReportValue() : ReportExpression::evaluate(argument, *this);
            // The report and page totals always receive the same value for each row.
            m_reportTotals.add(argument, value);
            m_pageTotals.add(argument, value);
        }
    } catch (...) {
        // The flag is cleared on failure too, so later aggregate lookups are not refused.
        m_accumulating = false;
        throw;
    }
    m_accumulating = false;
}
