#pragma once
// What an expression can reach while it is evaluated: named values and dataset fields, nothing else.
#include "platform/report/ReportValue.h"

#include <optional>

struct TFormatSettings;

class ExpressionContext {
public:
    virtual ~ExpressionContext() = default;
    // The value of a variable or built-in name; nullopt when the name is unknown.
    virtual std::optional<ReportValue> variable(const QString& name) = 0;
    // The value of a field of a dataset adapter; ReportError when either is unknown.
    virtual ReportValue field(const QString& dataset, const QString& field) = 0;
    // The value of an aggregate (SUM, COUNT, AVG, MIN, MAX) over the rows of the data band, its
    // argument as written; ReportError where there are no rows to aggregate.
    virtual ReportValue aggregate(const QString& function, const QString& argument) = 0;
    virtual const TFormatSettings& formatSettings() const = 0;
};
