#pragma once
// The engine's expression language: numbers, 'texts', names of variables, Dataset."Field", + - * /,
// parentheses, the functions FormatFloat and FormatDateTime, and the aggregates SUM, COUNT, AVG, MIN
// and MAX over the rows of the data band. It can reach nothing but what the
// context offers; limits on length, nesting and text size keep hostile templates harmless.
#include "platform/report/ExpressionContext.h"

#include <QStringList>

namespace ReportExpression {

constexpr int MaxLength = 4096;      // characters of one expression
constexpr int MaxNesting = 32;       // nested parentheses, signs and function calls
constexpr int MaxTextLength = 65536; // characters of a text value an expression builds

// The value of one expression; ReportError with a message for the error box when it is wrong.
ReportValue evaluate(const QString& expression, ExpressionContext& context);

// A memo text with every [expression] replaced by the text of its value.
QString expand(const QString& text, ExpressionContext& context);

// The arguments, as written, of the aggregate calls in an expression and in the [expressions] of a
// memo text: what the rows of a data band must be totalled over.
QStringList aggregateArguments(const QString& expression);
QStringList memoAggregateArguments(const QString& text);

} // namespace ReportExpression
