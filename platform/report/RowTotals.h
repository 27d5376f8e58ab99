#pragma once
// Running totals of the data band's rows, one per aggregate argument: the sum, count, least and
// greatest of the values the argument took, at extended precision. Null values are left out.
#include "platform/report/ReportValue.h"

#include <map>

class RowTotals {
public:
    // Adds one row's value of an argument; the empty argument (COUNT()) counts every row.
    void add(const QString& argument, const ReportValue& value);
    // SUM, COUNT, AVG, MIN or MAX of an argument; SUM and COUNT of no values are 0, the others null.
    ReportValue value(const QString& function, const QString& argument) const;
    void clear() { m_totals.clear(); }

private:
    struct Total {
        long double sum = 0;
        long double least = 0;
        long double greatest = 0;
        int count = 0;
    };
    std::map<QString, Total> m_totals;
};
