/*
 * Keeps one Total per argument text in a map. add folds each row's value in, value reads a
 * function from it, and clear drops all totals.
 */
#include "platform/report/RowTotals.h"

#include <algorithm>

void RowTotals::add(const QString& argument, const ReportValue& value) {
    Total& total = m_totals[argument];
    // COUNT() keeps only a count; its sum, least and greatest stay untouched.
    if (argument.isEmpty()) {
        ++total.count;
        return;
    }
    if (value.isNull())
        return;
    // A text value raises ReportError here through toNumber.
    const long double number = value.toNumber();
    // The first counted value seeds least and greatest, so the zero defaults never win a MIN or
    // MAX.
    total.least = total.count == 0 ? number : std::min(total.least, number);
    total.greatest = total.count == 0 ? number : std::max(total.greatest, number);
    total.sum += number;
    ++total.count;
}

ReportValue RowTotals::value(const QString& function, const QString& argument) const {
    const auto found = m_totals.find(argument);
    const Total total = found == m_totals.end() ? Total{} : found->second;
    if (function == u"COUNT")
        return ReportValue(total.count);
    if (function == u"SUM")
        return ReportValue(total.sum);
    // AVG, MIN and MAX of no values are null; values 10 and 20 give AVG 15.
    if (total.count == 0)
        return {};
    if (function == u"AVG")
        return ReportValue(total.sum / total.count);
    return ReportValue(function == u"MIN" ? total.least : total.greatest);
}
