#pragma once
// Rows of the print view of one purchase document, as the report's adapter offers them: the header's
// columns, the company and one document line per row.
#include "MemoryDataset.h"

inline MemoryDataset::Row printRow(int line) {
    const QString code = QStringLiteral("6901%1").arg(line, 4, 10, QLatin1Char('0'));
    return {{"GSDW00", ReportValue("0101")},
            {"YWGSMC", ReportValue("红河卷烟销售公司")},
            {"DHAO00", ReportValue(20030001.0)},
            {"CKRQ00", ReportValue::fromDateTime(37688)},
            {"CKRYMC", ReportValue("张会计")},
            {"YWRYMC", ReportValue("李审核")},
            {"YWRQ00", ReportValue::fromDateTime(37689.4)},
            {"DWDM00", ReportValue("S0012")},
            {"DWMC00", ReportValue("玉溪卷烟厂")},
            {"GJBJ00", ReportValue("购进")},
            {"FPHAO0", ReportValue("No.0045871")},
            {"BEIZHU", ReportValue("三月第一批")},
            {"SPDM00", ReportValue(code)},
            {"SPMC00", ReportValue(QStringLiteral("红塔山（硬经典）%1").arg(line))},
            {"DJIA00", ReportValue(12.345678)},
            {"SL0000", ReportValue(50.0 * line)},
            {"JE0000", ReportValue(617.28 * line)},
            {"SE0000", ReportValue(104.94 * line)}};
}

inline std::vector<MemoryDataset::Row> printViewRows(int count) {
    std::vector<MemoryDataset::Row> rows;
    for (int line = 1; line <= count; ++line)
        rows.push_back(printRow(line));
    return rows;
}
