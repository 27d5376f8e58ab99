// Memo texts with [expressions] over a context of a number, a text, a date and one dataset field: a text, or
// ReportError with a message for the error box.
#include "platform/report/ReportError.h"
#include "platform/report/ReportExpression.h"
#include "platform/rtl/FormatSettings.h"

#include <cstdlib>

namespace {

class FuzzContext : public ExpressionContext {
public:
    std::optional<ReportValue> variable(const QString& name) override {
        if (name.compare(u"N", Qt::CaseInsensitive) == 0)
            return ReportValue(1234.5);
        if (name.compare(u"T", Qt::CaseInsensitive) == 0)
            return ReportValue("文字");
        if (name.compare(u"D", Qt::CaseInsensitive) == 0)
            return ReportValue::fromDateTime(45352.5);
        return std::nullopt;
    }
    ReportValue field(const QString& dataset, const QString& field) override {
        if (dataset == u"frDBDataSet1" && field == u"SL0000")
            return ReportValue(50.0);
        throw ReportError("unknown field");
    }
    // Totals over rows are the preparing's business; here an aggregate stands for its argument's length.
    ReportValue aggregate(const QString&, const QString& argument) override {
        return ReportValue(static_cast<int>(argument.size()));
    }
    const TFormatSettings& formatSettings() const override { return m_settings; }

private:
    TFormatSettings m_settings;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    FuzzContext context;
    try {
        ReportExpression::expand(text, context);
    } catch (const ReportError& error) {
        if (error.Message.empty())
            std::abort();
    }
    return 0;
}
