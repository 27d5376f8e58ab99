// Expressions as the preparing engine evaluates them: fields of adapters, the template's dictionary
// before the built-in names before the global list, arithmetic at extended precision, number and date
// formats, memo texts with [expressions], and the refusal of wrong or hostile input.
#include "MemoryDataset.h"

#include "platform/report/PrepareContext.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/TfrVariables.h"

#include <gtest/gtest.h>

namespace {

class Expressions : public ::testing::Test {
protected:
    Expressions() {
        // JE here shadows the global JE of 99. RING_A and RING_B name each other, so evaluating
        // either never ends by itself and must be reported as an error.
        report.dictionary = {{QStringLiteral("DOUBLED"), QStringLiteral("SL_TIAO * 2")},
                             {QStringLiteral("JE"), QStringLiteral("'from the dictionary'")},
                             {QStringLiteral("RING_A"), QStringLiteral("RING_B + 1")},
                             {QStringLiteral("RING_B"), QStringLiteral("RING_A + 1")}};
        variables.SetValue("SL_TIAO", 125.0);
        variables.SetValue("JE", 99.0);
        // Set in the global list only to show that the built-in PAGE# wins over it.
        variables.SetValue("PAGE#", 77.0);
        // The separators and date format are fixed, so formatted results do not depend on the
        // machine's locale.
        settings.DecimalSeparator = '.';
        settings.ThousandSeparator = ',';
        settings.ShortDateFormat = "yyyy-mm-dd";
        settings.DateSeparator = '-';
    }
    QString text(const QString& expression) { return eval(expression).toText(settings); }
    ReportValue eval(const QString& expression) { return ReportExpression::evaluate(expression, context); }
    // Returns the message of the ReportError the evaluation throws, or "no error" when it throws
    // none, so a missing error fails the caller's search for the fragment.
    std::string error(const QString& expression) {
        try {
            eval(expression);
        } catch (const ReportError& e) {
            return e.Message;
        }
        return "no error";
    }

    TComponent owner;
    // Holds one row; YWRQ00 holds a null value, which formats as an empty text.
    MemoryDataset lines{&owner,
                        "frDBDataSet1",
                        {{{"SPDM00", ReportValue("A001")},
                          {"SL0000", ReportValue(12.5)},
                          {"CKRQ00", ReportValue::fromDateTime(37688.5)},
                          {"YWRQ00", ReportValue()}}}};
    ReportTemplate report;
    TfrVariables variables;
    TFormatSettings settings;
    PrepareContext context{report,
                           [this](const QString& name) -> TfrDataset* {
                               // The adapter name is matched without regard to case, which the
                               // FRDBDATASET1 case relies on; any other name has no adapter.
                               return name.compare(QStringLiteral("frDBDataSet1"), Qt::CaseInsensitive) == 0
                                          ? &lines
                                          : nullptr;
                           },
                           variables, settings};
};

} // namespace

// PAGE# gives 0 because the context's page number is not set here. In 'a''b' a doubled quote
// writes one quote, and + with a text joins the number as text. The .5 in 37688.5 is half a day,
// hence 12:00:00, and a null date formats as empty text.
TEST_F(Expressions, ComputeAndFormat) {
    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"-2 - -3", "1"},
        {"7 / 2", "3.5"},
        {"0.1 + 0.2", "0.3"},
        {"SL_TIAO / 50", "2.5"},
        {"sl_tiao", "125"},
        {"DOUBLED", "250"},
        {"JE", "from the dictionary"},
        {"PAGE#", "0"},
        {"'a''b' + 1", "a'b1"},
        {"frDBDataSet1.\"SPDM00\"", "A001"},
        {"FRDBDATASET1.\"SL0000\" * 2", "25"},
        {"frDBDataSet1.\"YWRQ00\"", ""},
        {"frDBDataSet1.\"CKRQ00\"", "2003-03-08 12:00:00"},
        {"FormatFloat(',0.00;-,0.00', 1234567.891)", "1,234,567.89"},
        {"FormatFloat(',0.00;-,0.00', -5)", "-5.00"},
        {"formatfloat('0.00', SL_TIAO / 50)", "2.50"},
        {"FormatDateTime('yyyy年m月d日', frDBDataSet1.\"CKRQ00\")", "2003年3月8日"},
        {"FormatDateTime('yyyy-mm-dd', frDBDataSet1.\"YWRQ00\")", ""},
    };
    for (const auto& c : cases) {
        // Each case is caught on its own, so one throwing expression is reported and the others
        // still run.
        try {
            EXPECT_EQ(text(QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected)) << c.expression;
        } catch (const ReportError& e) {
            ADD_FAILURE() << c.expression << ": " << e.Message;
        }
    }
}

TEST_F(Expressions, ArithmeticRunsAtExtendedPrecision) {
    // 0.1 * 3 - 0.3 is not zero in double arithmetic; in extended arithmetic on decimal literals it is
    // the difference of the extended roundings, far below a double's resolution of 0.3.
    const long double value = eval(QStringLiteral("0.1 * 3")).toNumber();
    // Compared with the same product in long double, so the result must never have passed through
    // a double.
    EXPECT_EQ(value, 0.1L * 3);
}

TEST_F(Expressions, ExpandsMemoTexts) {
    EXPECT_EQ(ReportExpression::expand(
                  QStringLiteral("数量：[SL_TIAO] 条，件数：[FormatFloat('0.0', SL_TIAO / 50)]"), context),
              QStringLiteral("数量：125 条，件数：2.5"));
    // A bracket inside a quoted text does not end the expression.
    EXPECT_EQ(ReportExpression::expand(QStringLiteral("[']'] ok"), context), QStringLiteral("] ok"));
    EXPECT_EQ(ReportExpression::expand(QStringLiteral("no brackets"), context),
              QStringLiteral("no brackets"));
}

TEST_F(Expressions, BuiltInNamesFollowTheContext) {
    // The built-ins PAGE# and LINE# read these fields of the context when the expression is
    // evaluated.
    context.pageNumber = 3;
    context.lineNumber = 12;
    // The dictionary does not define PAGE#, so the built-in wins over the global list's PAGE#.
    EXPECT_EQ(text(QStringLiteral("PAGE#")), QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("LINE#")), QStringLiteral("12"));
    EXPECT_EQ(eval(QStringLiteral("DATE")).kind(), ReportValue::Kind::DateTime);
}

// Each message must name what went wrong: the unknown name, field or adapter, the refused
// function, or the variables of the ring.
TEST_F(Expressions, WrongExpressionsAreReported) {
    const struct {
        const char* expression;
        const char* fragment;
    } cases[] = {
        {"UNKNOWN_NAME", "UNKNOWN_NAME"},
        {"frDBDataSet1.\"NOFIELD\"", "NOFIELD"},
        {"otherSet.\"SPDM00\"", "otherSet"},
        {"1 / 0", "除数为零"},
        {"1 +", "写法错误"},
        {"(1 + 2", ")"},
        {"'open", "引号"},
        {"1 ; 2", ";"},
        {"Shell('rm -rf /')", "Shell"},
        {"FormatFloat('0')", "两个参数"},
        {"'text' * 2", "不是数值"},
        {"RING_A", "RING_"},
        {"FormatDateTime('yyyy', 4444444444444444444444)", "Invalid date and time value"},
    };
    for (const auto& c : cases) {
        const std::string message = error(QString::fromUtf8(c.expression));
        EXPECT_NE(message, "no error") << c.expression;
        EXPECT_NE(message.find(c.fragment), std::string::npos) << c.expression << ": " << message;
    }
}

TEST_F(Expressions, HostileInputIsRefusedWithinLimits) {
    // 20,001 characters of parentheses must end in a ReportError with a message, not in any other
    // failure.
    const QString deepParentheses = QString(10000, u'(') + u'1' + QString(10000, u')');
    EXPECT_NE(error(deepParentheses).find("过"), std::string::npos);
    const QString nested = QString(ReportExpression::MaxNesting + 1, u'(') + u'1' +
                           QString(ReportExpression::MaxNesting + 1, u')');
    EXPECT_NE(error(nested).find("嵌套过深"), std::string::npos);
    // MaxNesting - 1 levels still evaluate, so the bound refuses only deeper input.
    const QString allowed = QString(ReportExpression::MaxNesting - 1, u'(') + u'1' +
                            QString(ReportExpression::MaxNesting - 1, u')');
    EXPECT_EQ(text(allowed), QStringLiteral("1"));
    // A long chain of unary minus signs is refused as well.
    EXPECT_NE(error(QString(100000, u'-') + u'1').find("过"), std::string::npos);
    // Aggregates are looked for before any row is laid out, under the same bound on nesting.
    const QString nestedSums = QStringLiteral("SUM(").repeated(ReportExpression::MaxNesting + 1) + u'1' +
                               QString(ReportExpression::MaxNesting + 1, u')');
    try {
        ReportExpression::aggregateArguments(nestedSums);
        ADD_FAILURE() << "nested aggregates were not refused";
    } catch (const ReportError& e) {
        EXPECT_NE(e.Message.find("嵌套过深"), std::string::npos) << e.Message;
    }

    // Texts that double at every level of the dictionary stop at the text-size limit.
    report.dictionary.clear();
    // V0 is a quoted text of 1000 characters, and each Vn joins two copies of Vn-1, so V12 would
    // come to 1000 * 2^12 = 4,096,000 characters.
    report.dictionary.push_back({QStringLiteral("V0"), QStringLiteral("'") + QString(1000, u'x') + u'\''});
    for (int level = 1; level <= 12; ++level)
        report.dictionary.push_back(
            {QStringLiteral("V%1").arg(level), QStringLiteral("V%1 + V%1").arg(level - 1)});
    EXPECT_NE(error(QStringLiteral("V12")).find("过长"), std::string::npos);
}
