/*
 * Evaluates the report expression language by tokenizing the whole text first, then running a
 * recursive-descent Parser that computes values as it parses. The Parser asks the
 * ExpressionContext for variables, dataset fields and aggregate totals. expand splits memo texts
 * into literal parts and bracketed expressions, then evaluates each expression and appends its
 * value as text. The aggregate-argument functions scan the tokens without evaluating anything and
 * return each argument as written, the same text that aggregate later passes to the context. Every
 * error is thrown as a ReportError through fail.
 */
#include "platform/report/ReportExpression.h"

#include "platform/report/ReportError.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"

#include <vector>

namespace ReportExpression {

namespace {

// at lets argumentText cut an aggregate's argument out of the source by position; number is set
// only for Number tokens.
struct Token {
    enum class Kind { End, Number, Text, Name, QuotedName, Symbol };
    Kind kind = Kind::End;
    QString text;
    long double number = 0;
    qsizetype at = 0; // where the token starts in the expression
};

[[noreturn]] void fail(const QString& message) {
    throw ReportError(message.toStdString());
}

// Names may begin with a letter, underscore or #, and digits may follow but not lead, so 2a
// tokenizes as the number 2 and then the name a.
bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_' || c == u'#';
}
bool isNamePart(QChar c) {
    return isNameStart(c) || c.isDigit();
}

// A decimal literal at extended precision, independent of the C library's locale.
long double decimalNumber(const QString& digits) {
    // The tokenizer takes any run of digits and points as one literal, so a text like 1.2.3 is
    // rejected here.
    if (digits.count(u'.') > 1)
        fail(QStringLiteral("数值写法错误：%1").arg(digits));
    long double mantissa = 0;
    long double scale = 1;
    bool fraction = false;
    for (const QChar c : digits) {
        if (c == u'.') {
            fraction = true;
            continue;
        }
        // Digits build one integer mantissa, and each digit after the point multiplies scale by
        // 10; 12.50 gives 1250 / 100 = 12.5, .5 gives 0.5, and a trailing point as in 3. adds
        // nothing.
        mantissa = mantissa * 10 + c.digitValue();
        if (fraction)
            scale *= 10;
    }
    return mantissa / scale;
}

std::vector<Token> tokenize(const QString& text) {
    std::vector<Token> tokens;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        // before lets the end of the loop stamp the start position only on a token added in this
        // pass; spaces add none.
        const size_t before = tokens.size();
        const qsizetype start = i;
        if (c.isSpace()) {
            ++i;
        } else if (c.isDigit() || (c == u'.' && i + 1 < text.size() && text.at(i + 1).isDigit())) {
            qsizetype end = i;
            while (end < text.size() && (text.at(end).isDigit() || text.at(end) == u'.'))
                ++end;
            const QString digits = text.mid(i, end - i);
            tokens.push_back({Token::Kind::Number, digits, decimalNumber(digits)});
            i = end;
        } else if (c == u'\'' || c == u'"') {
            // A quote inside is written twice.
            QString value;
            qsizetype at = i + 1;
            for (;;) {
                if (at >= text.size())
                    fail(QStringLiteral("引号不成对：%1").arg(text));
                // A doubled quote adds one quote to the value and a single one ends the literal,
                // so 'it''s' gives it's.
                if (text.at(at) == c) {
                    if (at + 1 < text.size() && text.at(at + 1) == c) {
                        value += c;
                        at += 2;
                        continue;
                    }
                    break;
                }
                value += text.at(at++);
            }
            // Single quotes make a text value; double quotes make a name, which the parser accepts
            // only as a field after a point.
            tokens.push_back({c == u'\'' ? Token::Kind::Text : Token::Kind::QuotedName, value, 0});
            // Moves past the closing quote.
            i = at + 1;
        } else if (isNameStart(c)) {
            qsizetype end = i;
            while (end < text.size() && isNamePart(text.at(end)))
                ++end;
            tokens.push_back({Token::Kind::Name, text.mid(i, end - i), 0});
            i = end;
        } else if (QStringLiteral("+-*/(),.").contains(c)) {
            tokens.push_back({Token::Kind::Symbol, QString(c), 0});
            ++i;
        } else {
            fail(QStringLiteral("表达式中有不能识别的字符“%1”：%2").arg(c, text));
        }
        if (tokens.size() > before)
            tokens.back().at = start;
    }
    // An End token always closes the list, so current() never reads past the vector; its position
    // is the text's length.
    tokens.push_back({Token::Kind::End, {}, 0, text.size()});
    return tokens;
}

bool isAggregate(const QString& name) {
    // Matched without regard to case; aggregate() upper-cases the name before passing it to the
    // context.
    for (const char* aggregate : {"SUM", "COUNT", "AVG", "MIN", "MAX"})
        if (name.compare(QLatin1String(aggregate), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The index of the ")" that closes the "(" at `open`.
size_t closingParenthesis(const std::vector<Token>& tokens, size_t open, const QString& source) {
    // Counts only parenthesis symbols, so parentheses inside quoted texts are ignored; the search
    // starts at the "(" itself, which makes the depth 1 at once.
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
        if (tokens[i].kind != Token::Kind::Symbol)
            continue;
        if (tokens[i].text == u"(")
            ++depth;
        else if (tokens[i].text == u")" && --depth == 0)
            return i;
    }
    // Reached when the tokens run out with the depth still above zero.
    fail(QStringLiteral("表达式写法错误，缺少“)”：%1").arg(source));
}

// The argument of an aggregate call as written between its parentheses, so that the same argument
// names the same total wherever it is written.
QString argumentText(const std::vector<Token>& tokens, size_t open, size_t close, const QString& source) {
    // Cuts the source between the two parentheses and trims the ends, so SUM( x ) and SUM(x) give
    // the same x, while SUM(a + b) and SUM(a+b) stay different.
    return source.mid(tokens[open].at + 1, tokens[close].at - tokens[open].at - 1).trimmed();
}

void checkLength(const QString& expression) {
    // Bounds the work before tokenizing starts; the message quotes only the first 80 characters.
    if (expression.size() > MaxLength)
        fail(QStringLiteral("表达式过长：%1").arg(expression.left(80)));
}

// Evaluates while it parses: expression := term {(+|-) term}; term := unary {(*|/) unary};
// unary := - unary | primary; primary := number | 'text' | name | name."field" | name(args) | (expression).
class Parser {
public:
    // The text is tokenized in the constructor, so a lexical error fails before any evaluation;
    // m_source refers to the caller's string, which must outlive the parser.
    Parser(const QString& source, ExpressionContext& context)
        : m_source(source), m_tokens(tokenize(source)), m_context(context) {}

    ReportValue parseAll() {
        ReportValue value = expression();
        // Tokens left over after a complete expression, as in 1 2, are an error rather than being
        // ignored.
        if (current().kind != Token::Kind::End)
            fail(QStringLiteral("表达式写法错误：%1").arg(m_source));
        return value;
    }

private:
    const Token& current() const { return m_tokens[m_at]; }
    bool isSymbol(QChar symbol) const {
        return current().kind == Token::Kind::Symbol && current().text.at(0) == symbol;
    }
    void expect(QChar symbol) {
        if (!isSymbol(symbol))
            fail(QStringLiteral("表达式写法错误，缺少“%1”：%2").arg(symbol).arg(m_source));
        ++m_at;
    }

    // Guards the recursion of the descent against deeply nested input.
    class Nesting {
    public:
        explicit Nesting(Parser& parser) : m_parser(parser) {
            // Each level raises the depth, and the destructor lowers it even when fail throws, so
            // the count stays right; past MaxNesting the parse stops.
            if (++m_parser.m_depth > MaxNesting)
                fail(QStringLiteral("表达式嵌套过深：%1").arg(m_parser.m_source.left(80)));
        }
        ~Nesting() { --m_parser.m_depth; }

    private:
        Parser& m_parser;
    };

    ReportValue expression() {
        Nesting nesting(*this);
        ReportValue left = term();
        while (isSymbol(u'+') || isSymbol(u'-')) {
            const bool plus = isSymbol(u'+');
            ++m_at;
            const ReportValue right = term();
            // Plus joins texts or adds numbers, while minus always converts both sides to numbers;
            // the loop associates to the left, so 1-2-3 gives -4.
            left = plus ? add(left, right) : ReportValue(left.toNumber() - right.toNumber());
        }
        return left;
    }

    ReportValue term() {
        ReportValue left = unary();
        while (isSymbol(u'*') || isSymbol(u'/')) {
            const bool times = isSymbol(u'*');
            ++m_at;
            const long double right = unary().toNumber();
            // Division by exactly zero fails instead of yielding an infinity.
            if (!times && right == 0)
                fail(QStringLiteral("除数为零：%1").arg(m_source));
            // term binds tighter than expression, so 1+2*3 gives 7.
            left = ReportValue(times ? left.toNumber() * right : left.toNumber() / right);
        }
        return left;
    }

    ReportValue unary() {
        if (isSymbol(u'-')) {
            // Each minus is one nesting level, so a long run like ---1 is also bounded by
            // MaxNesting.
            Nesting nesting(*this);
            ++m_at;
            return ReportValue(-unary().toNumber());
        }
        return primary();
    }

    ReportValue primary() {
        const Token token = current();
        switch (token.kind) {
        case Token::Kind::Number:
            ++m_at;
            return ReportValue(token.number);
        case Token::Kind::Text:
            ++m_at;
            return token.text;
        case Token::Kind::Name:
            ++m_at;
            return named(token.text);
        case Token::Kind::Symbol:
            if (isSymbol(u'(')) {
                ++m_at;
                ReportValue value = expression();
                expect(u')');
                return value;
            }
            break;
        default:
            break;
        }
        // A QuotedName, the End token or any symbol other than "(" cannot start a primary and
        // lands here.
        fail(QStringLiteral("表达式写法错误：%1").arg(m_source));
    }

    ReportValue named(const QString& name) {
        // A name followed by a point reads a dataset field, and the field may be a plain or a
        // double-quoted name.
        if (isSymbol(u'.')) {
            ++m_at;
            if (current().kind != Token::Kind::QuotedName && current().kind != Token::Kind::Name)
                fail(QStringLiteral("缺少字段名：%1").arg(m_source));
            const QString field = current().text;
            ++m_at;
            return m_context.field(name, field);
        }
        // A name followed by "(" is a call, and aggregates are told apart by name before anything
        // inside is parsed.
        if (isSymbol(u'('))
            return isAggregate(name) ? aggregate(name) : call(name);
        if (const auto value = m_context.variable(name))
            return *value;
        fail(QStringLiteral("未定义的变量：%1").arg(name));
    }

    // An aggregate's argument is not evaluated here: the context answers with its total over the rows.
    ReportValue aggregate(const QString& name) {
        // Moving m_at past the closing parenthesis skips the argument's tokens, so their syntax is
        // not checked here.
        const size_t close = closingParenthesis(m_tokens, m_at, m_source);
        const QString argument = argumentText(m_tokens, m_at, close, m_source);
        m_at = close + 1;
        const QString function = name.toUpper();
        // Only COUNT may be written with nothing inside, as COUNT().
        if (argument.isEmpty() && function != u"COUNT")
            fail(QStringLiteral("函数 %1 需要一个参数").arg(function));
        return m_context.aggregate(function, argument);
    }

    ReportValue call(const QString& name) {
        Nesting nesting(*this);
        expect(u'(');
        std::vector<ReportValue> arguments;
        if (!isSymbol(u')')) {
            // Each comma-separated argument is a full expression, and all are evaluated before the
            // function name is checked.
            arguments.push_back(expression());
            while (isSymbol(u',')) {
                ++m_at;
                arguments.push_back(expression());
            }
        }
        expect(u')');
        const TFormatSettings& settings = m_context.formatSettings();
        const bool formatFloat = name.compare(QStringLiteral("FormatFloat"), Qt::CaseInsensitive) == 0;
        const bool formatDateTime = name.compare(QStringLiteral("FormatDateTime"), Qt::CaseInsensitive) == 0;
        if (!formatFloat && !formatDateTime)
            fail(QStringLiteral("未知的函数：%1").arg(name));
        if (arguments.size() != 2)
            fail(QStringLiteral("函数 %1 需要两个参数").arg(name));
        // The first argument is the pattern, turned into text with the context's format settings.
        const std::string pattern = arguments[0].toText(settings).toStdString();
        // A null date prints as nothing, as the data-aware controls show it.
        if (arguments[1].isNull())
            return QString();
        if (formatFloat)
            return QString::fromStdString(FormatFloat(pattern, arguments[1].toNumber(), settings));
        try {
            return QString::fromStdString(
                FormatDateTime(pattern, static_cast<TDateTime>(arguments[1].toNumber()), settings));
        } catch (const EConvertError& error) {
            // A number past the calendar is the template's error, reported like any other.
            fail(QString::fromStdString(error.Message));
        }
    }

    ReportValue add(const ReportValue& left, const ReportValue& right) const {
        // Text on either side makes the result text, joined from both sides' toText under the
        // context's settings.
        if (left.kind() != ReportValue::Kind::Text && right.kind() != ReportValue::Kind::Text)
            return ReportValue(left.toNumber() + right.toNumber());
        const TFormatSettings& settings = m_context.formatSettings();
        QString text = left.toText(settings) + right.toText(settings);
        // Checking after each join keeps a long chain of + over texts within MaxTextLength.
        if (text.size() > MaxTextLength)
            fail(QStringLiteral("表达式的结果过长：%1").arg(m_source.left(80)));
        return text;
    }

    const QString& m_source;
    std::vector<Token> m_tokens;
    size_t m_at = 0;
    int m_depth = 0;
    ExpressionContext& m_context;
};

// The index of the "]" that closes the "[" at `open`, skipping quoted texts and nested brackets; -1 when
// none.
qsizetype closingBracket(const QString& text, qsizetype open) {
    // Quotes are tracked so that brackets inside 'texts' or "names" do not count; only the same
    // quote mark closes a quote, so a doubled quote just closes and reopens it.
    int depth = 0;
    QChar quote;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'[') {
            ++depth;
        } else if (c == u']' && --depth == 0) {
            return i;
        }
    }
    // Returns -1 when the text ends still inside a bracket or a quote.
    return -1;
}

// Hands the literal parts of a memo text and the [expressions] in it, in their order, to the two calls.
template <typename Literal, typename Expression>
void splitMemo(const QString& text, Literal&& literal, Expression&& expression) {
    qsizetype at = 0;
    while (at < text.size()) {
        // Literal parts may be empty; a text that starts with [ hands an empty part first.
        const qsizetype open = text.indexOf(u'[', at);
        if (open < 0) {
            literal(text.mid(at));
            return;
        }
        literal(text.mid(at, open - at));
        const qsizetype close = closingBracket(text, open);
        if (close < 0)
            fail(QStringLiteral("方括号不成对：%1").arg(text.left(80)));
        // Nested brackets and quotes stay in the expression text handed on.
        expression(text.mid(open + 1, close - open - 1));
        at = close + 1;
    }
}

} // namespace

ReportValue evaluate(const QString& expression, ExpressionContext& context) {
    checkLength(expression);
    return Parser(expression, context).parseAll();
}

QString expand(const QString& text, ExpressionContext& context) {
    QString result;
    splitMemo(
        text, [&](const QString& part) { result += part; },
        [&](const QString& expression) {
            // Each value is turned into text as soon as it is evaluated, and the check after each
            // append caps the memo's total growth.
            result += evaluate(expression, context).toText(context.formatSettings());
            if (result.size() > MaxTextLength)
                fail(QStringLiteral("文本过长：%1").arg(text.left(80)));
        });
    return result;
}

QStringList aggregateArguments(const QString& expression) {
    checkLength(expression);
    const std::vector<Token> tokens = tokenize(expression);
    // Bounded nesting keeps the search for each call's closing parenthesis cheap.
    int depth = 0;
    for (const Token& token : tokens) {
        if (token.kind != Token::Kind::Symbol)
            continue;
        if (token.text == u"(" && ++depth > MaxNesting)
            fail(QStringLiteral("表达式嵌套过深：%1").arg(expression.left(80)));
        if (token.text == u")")
            --depth;
    }
    QStringList arguments;
    // Every Name directly followed by "(" is looked at, so aggregates nested in other calls are
    // found too; FormatFloat('0.00', SUM(x)) yields x, and SUM(SUM(x)) yields SUM(x) and then x.
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        const bool call = tokens[i].kind == Token::Kind::Name && tokens[i + 1].kind == Token::Kind::Symbol &&
                          tokens[i + 1].text == u"(";
        // A name followed by "(" that is not an aggregate adds nothing.
        if (call && isAggregate(tokens[i].text))
            arguments.append(
                argumentText(tokens, i + 1, closingParenthesis(tokens, i + 1, expression), expression));
    }
    return arguments;
}

QStringList memoAggregateArguments(const QString& text) {
    QStringList arguments;
    splitMemo(
        text, [](const QString&) {},
        [&](const QString& expression) { arguments.append(aggregateArguments(expression)); });
    return arguments;
}

} // namespace ReportExpression
