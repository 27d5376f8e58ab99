#pragma once
// A purchase document read back from the texts of its prepared pages, as a reader of the printout
// sees it: the document number, each printed line's quantity, amount and tax, the 合计 row and the
// line of totals under it. Columns are found under their printed headings.
#include "platform/report/PreparedPage.h"

#include <QString>

#include <vector>

struct PrintedDocument {
    struct Line {
        double quantity = 0;
        double amount = 0;
        double tax = 0;
    };

    explicit PrintedDocument(const std::vector<PreparedPage>& pages);

    QString number; // as printed after 单据号：
    std::vector<Line> lines;
    // The 合计 row: quantity, amount and tax as printed.
    QString totalQuantity, totalAmount, totalTax;
    // The line of totals: 数量合计, 折合 and 金额合计 as printed.
    QString summaryQuantity, summaryPacks, summaryAmount;

    // The sums of the printed lines, as the totals print them (two decimals, thousands separated
    // for amounts).
    QString quantitySum() const;
    QString amountSum() const;
    QString taxSum() const;
    QString packsOfQuantitySum() const;

private:
    long double sum(double Line::*column) const;
};
