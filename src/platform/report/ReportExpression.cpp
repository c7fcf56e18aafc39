/*
 * Parses report expressions into a tree of Node values with a hand-written tokenizer and a
 * recursive-descent parser, and evaluates the tree against a Context that supplies field, name and
 * aggregate values. Precedence from low to high is: or, and, not, comparison, + and -, * and /,
 * unary sign, then primaries. Aggregate calls are not computed inline. Parsing records each one
 * (function, dataset, band) in the expression's aggregate list and keeps a pointer to its node at
 * the same index. The caller can then feed the argument row by row through
 * evaluateAggregateArgument and later read the total through the context by slot.
 */
#include "ReportExpression.h"

#include "ReportError.h"
#include "ReportFunctions.h"
#include "ReportValue.h"

#include <QDate>
#include <QDateTime>

// One struct serves every kind. children holds the operands: two for Binary, one for Negate and
// Not, three for Iif, the arguments for Call, and none or one for Aggregate.
struct ReportExpression::Node
{
    enum class Kind { Literal, Field, Name, Negate, Not, Binary, Call, Iif, Aggregate };
    enum class Op { Add, Sub, Mul, Div, Eq, Ne, Lt, Gt, Le, Ge, And, Or };

    Kind kind = Kind::Literal;
    QVariant literal;
    QString name;    // field, name, function
    QString dataSet; // field
    Op op = Op::Add;
    // For an Aggregate node, this is the index into the aggregate list; it is -1 otherwise.
    int aggregate = -1;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

using Node = ReportExpression::Node;

// position is the token's offset in the text, used to quote the rest of the text in error
// messages.
struct Token
{
    enum class Type { End, Number, Text, Quoted, Ident, Symbol };
    Type type = Type::End;
    QString text;
    int position = 0;
};

class Parser
{
public:
    Parser(const QString &text, std::vector<ReportExpression::Aggregate> &aggregates,
           std::vector<const Node *> &aggregateNodes)
        : m_text(text), m_aggregates(aggregates), m_aggregateNodes(aggregateNodes)
    {
        // Priming the first token lets every parse step look at m_token before consuming it with
        // advance().
        advance();
    }

    std::unique_ptr<Node> parseAll()
    {
        auto node = parseOr();
        if (m_token.type != Token::Type::End)
            error(QStringLiteral("лишний текст «%1»").arg(m_text.mid(m_token.position)));
        return node;
    }

private:
    [[noreturn]] void error(const QString &reason) { throw ReportError(reason); }

    void advance()
    {
        const int n = int(m_text.size());
        // Whitespace is skipped first, so position points at the token itself.
        while (m_pos < n && m_text.at(m_pos).isSpace())
            ++m_pos;
        m_token = Token();
        m_token.position = m_pos;
        if (m_pos >= n)
            return;
        const QChar c = m_text.at(m_pos);
        if (c.isDigit()) {
            int end = m_pos;
            while (end < n && m_text.at(end).isDigit())
                ++end;
            // A dot belongs to the number only when a digit follows. "12.5" is one number, while
            // "12." gives the number 12 and then the symbol ".".
            if (end + 1 < n && m_text.at(end) == QLatin1Char('.') && m_text.at(end + 1).isDigit()) {
                ++end;
                while (end < n && m_text.at(end).isDigit())
                    ++end;
            }
            m_token.type = Token::Type::Number;
            m_token.text = m_text.mid(m_pos, end - m_pos);
            m_pos = end;
            return;
        }
        // Single quotes delimit text and double quotes delimit field names, and a doubled quote
        // inside stands for one. Example: 'it''s' gives it's.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString value;
            int i = m_pos + 1;
            for (;;) {
                if (i >= n)
                    error(c == QLatin1Char('\'') ? QStringLiteral("не закрыта кавычка текста")
                                                 : QStringLiteral("не закрыта кавычка имени поля"));
                if (m_text.at(i) == c) {
                    if (i + 1 < n && m_text.at(i + 1) == c) { // doubled quote
                        value += c;
                        i += 2;
                        continue;
                    }
                    break;
                }
                value += m_text.at(i++);
            }
            m_token.type = c == QLatin1Char('\'') ? Token::Type::Text : Token::Type::Quoted;
            m_token.text = value;
            // m_pos moves past the closing quote.
            m_pos = i + 1;
            return;
        }
        // An identifier starts with a letter or '_' and may contain digits. Keywords such as and,
        // or and not are recognised later, ignoring case.
        if (c.isLetter() || c == QLatin1Char('_')) {
            int end = m_pos;
            while (end < n && (m_text.at(end).isLetterOrNumber() || m_text.at(end) == QLatin1Char('_')))
                ++end;
            m_token.type = Token::Type::Ident;
            m_token.text = m_text.mid(m_pos, end - m_pos);
            m_pos = end;
            return;
        }
        // Two-character operators are checked first, so "<=" is not read as '<' followed by '='.
        static const QStringList twoChar = {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>")};
        const QString two = m_text.mid(m_pos, 2);
        m_token.type = Token::Type::Symbol;
        if (twoChar.contains(two)) {
            m_token.text = two;
            m_pos += 2;
            return;
        }
        if (QStringLiteral("+-*/=<>(),.").contains(c)) {
            m_token.text = c;
            ++m_pos;
            return;
        }
        error(QStringLiteral("недопустимый символ «%1»").arg(c));
    }

    bool isSymbol(const char *symbol) const
    {
        return m_token.type == Token::Type::Symbol && m_token.text == QLatin1String(symbol);
    }
    bool isKeyword(const char *word) const
    {
        return m_token.type == Token::Type::Ident && m_token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    void expect(const char *symbol)
    {
        if (!isSymbol(symbol))
            error(m_token.type == Token::Type::End
                      ? QStringLiteral("ожидался символ «%1», а выражение кончилось").arg(QLatin1String(symbol))
                      : QStringLiteral("ожидался символ «%1» перед «%2»").arg(QLatin1String(symbol), m_text.mid(m_token.position)));
        advance();
    }

    // Builds a two-operand node and takes ownership of both subtrees.
    static std::unique_ptr<Node> binary(Node::Op op, std::unique_ptr<Node> left, std::unique_ptr<Node> right)
    {
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Binary;
        node->op = op;
        node->children.push_back(std::move(left));
        node->children.push_back(std::move(right));
        return node;
    }

    std::unique_ptr<Node> parseOr()
    {
        auto left = parseAnd();
        // The loop makes or left-associative: a or b or c parses as (a or b) or c. The same holds
        // for and below.
        while (isKeyword("or")) {
            advance();
            left = binary(Node::Op::Or, std::move(left), parseAnd());
        }
        return left;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto left = parseNot();
        while (isKeyword("and")) {
            advance();
            left = binary(Node::Op::And, std::move(left), parseNot());
        }
        return left;
    }

    std::unique_ptr<Node> parseNot()
    {
        if (isKeyword("not")) {
            advance();
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::Not;
            // not recurses into itself, so "not not x" is accepted.
            node->children.push_back(parseNot());
            return node;
        }
        return parseComparison();
    }

    std::unique_ptr<Node> parseComparison()
    {
        auto left = parseSum();
        static const std::pair<const char *, Node::Op> ops[] = {
            {"=", Node::Op::Eq}, {"<>", Node::Op::Ne}, {"<=", Node::Op::Le},
            {">=", Node::Op::Ge}, {"<", Node::Op::Lt}, {">", Node::Op::Gt}};
        // At most one comparison is taken. In a = b = c, the second '=' is left over and parseAll
        // reports it.
        for (const auto &[symbol, op] : ops) {
            if (isSymbol(symbol)) {
                advance();
                return binary(op, std::move(left), parseSum());
            }
        }
        return left;
    }

    std::unique_ptr<Node> parseSum()
    {
        auto left = parseProduct();
        for (;;) {
            if (isSymbol("+")) {
                advance();
                // Left-associative: 10 - 3 - 2 is (10 - 3) - 2 = 5.
                left = binary(Node::Op::Add, std::move(left), parseProduct());
            } else if (isSymbol("-")) {
                advance();
                left = binary(Node::Op::Sub, std::move(left), parseProduct());
            } else {
                return left;
            }
        }
    }

    std::unique_ptr<Node> parseProduct()
    {
        auto left = parseUnary();
        for (;;) {
            if (isSymbol("*")) {
                advance();
                left = binary(Node::Op::Mul, std::move(left), parseUnary());
            } else if (isSymbol("/")) {
                advance();
                left = binary(Node::Op::Div, std::move(left), parseUnary());
            } else {
                return left;
            }
        }
    }

    std::unique_ptr<Node> parseUnary()
    {
        // Unary minus binds tighter than * and /, so -2 * 3 is (-2) * 3. Unary plus is dropped.
        if (isSymbol("-")) {
            advance();
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::Negate;
            node->children.push_back(parseUnary());
            return node;
        }
        if (isSymbol("+")) {
            advance();
            return parseUnary();
        }
        return parsePrimary();
    }

    std::unique_ptr<Node> fieldNode(const QString &dataSet)
    {
        // After "DS." comes "FIELD" or FIELD.
        if (m_token.type != Token::Type::Quoted && m_token.type != Token::Type::Ident)
            error(QStringLiteral("после «%1.» ожидалось имя поля").arg(dataSet));
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Field;
        node->dataSet = dataSet;
        node->name = m_token.text;
        advance();
        // m_currentDataSet is set only while an aggregate's argument is parsed, and the first
        // field found names the aggregate's dataset. Example: SUM(A."X" + B."Y") records dataset
        // A.
        if (m_currentDataSet && m_currentDataSet->isEmpty())
            *m_currentDataSet = dataSet;
        return node;
    }

    std::unique_ptr<Node> parsePrimary()
    {
        auto node = std::make_unique<Node>();
        switch (m_token.type) {
        case Token::Type::Number:
            // The number becomes a Decimal; a DecimalError thrown here is turned into ReportError
            // by parse().
            node->literal = QVariant::fromValue(Decimal::parse(m_token.text));
            advance();
            return node;
        case Token::Type::Text:
            node->literal = m_token.text;
            advance();
            return node;
        case Token::Type::Quoted:
            // A quoted field name on its own is an error: it must follow a dataset name and a dot.
            // error() does not return, so these cases cannot fall through.
            error(QStringLiteral("имя поля «%1» без набора данных (пишите НАБОР.\"ПОЛЕ\")").arg(m_token.text));
        case Token::Type::End:
            error(QStringLiteral("выражение кончилось раньше времени"));
        case Token::Type::Symbol:
            if (isSymbol("(")) {
                advance();
                auto inner = parseOr();
                expect(")");
                return inner;
            }
            // <DS."FIELD"> gives the same Field node as DS."FIELD"; the closing '>' is required.
            if (isSymbol("<")) { // <DS."FIELD">
                advance();
                if (m_token.type != Token::Type::Ident)
                    error(QStringLiteral("после «<» ожидалось имя набора данных"));
                const QString dataSet = m_token.text;
                advance();
                expect(".");
                auto field = fieldNode(dataSet);
                expect(">");
                return field;
            }
            error(QStringLiteral("неожиданный символ «%1»").arg(m_token.text));
        case Token::Type::Ident:
            break;
        }
        const QString name = m_token.text;
        // true, false and null are matched ignoring case. null keeps the default Literal with an
        // invalid QVariant.
        if (isKeyword("true") || isKeyword("false")) {
            node->literal = isKeyword("true");
            advance();
            return node;
        }
        if (isKeyword("null")) {
            advance();
            return node;
        }
        advance();
        // An identifier followed by '.' is a dataset name, and a field must follow.
        if (isSymbol(".")) {
            advance();
            return fieldNode(name);
        }
        // A bare identifier becomes a Name, resolved at evaluation through context.nameValue.
        if (!isSymbol("(")) {
            node->kind = Node::Kind::Name;
            node->name = name; // as written: the program's value callback sees it so
            return node;
        }
        advance();
        // Function names are upper-cased, so sum(…) and SUM(…) are the same call.
        const QString upper = name.toUpper();
        static const QStringList aggregateNames = {QStringLiteral("SUM"), QStringLiteral("COUNT"), QStringLiteral("AVG"),
                                                   QStringLiteral("MIN"), QStringLiteral("MAX")};
        if (aggregateNames.contains(upper))
            return parseAggregate(upper);
        std::vector<std::unique_ptr<Node>> arguments;
        if (!isSymbol(")")) {
            arguments.push_back(parseOr());
            while (isSymbol(",")) {
                advance();
                arguments.push_back(parseOr());
            }
        }
        expect(")");
        // IIF gets its own kind, so evaluation runs only the chosen branch. Other functions have
        // their argument count checked by ReportFunctions now, so bad calls fail at parse time
        // rather than while rendering.
        if (upper == QLatin1String("IIF")) {
            if (arguments.size() != 3)
                error(QStringLiteral("функция IIF ожидает 3 аргумента, а не %1").arg(arguments.size()));
            node->kind = Node::Kind::Iif;
        } else {
            const QString problem = ReportFunctions::instance().checkCall(upper, int(arguments.size()));
            if (!problem.isEmpty())
                error(problem);
            node->kind = Node::Kind::Call;
        }
        node->name = upper;
        node->children = std::move(arguments);
        return node;
    }

    std::unique_ptr<Node> parseAggregate(const QString &function)
    {
        // A non-null m_currentDataSet means an aggregate argument is already being parsed, so
        // nested aggregates are rejected.
        if (m_currentDataSet)
            error(QStringLiteral("агрегатная функция %1 внутри другой").arg(function));
        ReportExpression::Aggregate aggregate;
        aggregate.function = function;
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Aggregate;
        node->name = function;
        if (!isSymbol(")")) {
            QString dataSet;
            // This points at the local dataSet, which fieldNode fills, only for the duration of
            // the argument.
            m_currentDataSet = &dataSet;
            node->children.push_back(parseOr());
            m_currentDataSet = nullptr;
            aggregate.dataSet = dataSet;
            // An optional second argument names the data band, and it must be a plain identifier.
            if (isSymbol(",")) {
                advance();
                if (m_token.type != Token::Type::Ident)
                    error(QStringLiteral("вторым аргументом %1 должно быть имя бэнда данных").arg(function));
                aggregate.band = m_token.text;
                advance();
            }
        } else if (function != QLatin1String("COUNT")) {
            error(QStringLiteral("функции %1 нужен аргумент").arg(function));
        }
        expect(")");
        // The aggregate index and the node pointer are pushed at the same position, so the two
        // lists stay parallel and index i refers to both.
        node->aggregate = int(m_aggregates.size());
        m_aggregates.push_back(aggregate);
        m_aggregateNodes.push_back(node.get());
        return node;
    }

    QString m_text;
    int m_pos = 0;
    Token m_token;
    std::vector<ReportExpression::Aggregate> &m_aggregates;
    std::vector<const Node *> &m_aggregateNodes;
    QString *m_currentDataSet = nullptr;
};

// Both QDate and QDateTime count as dates; dateOf drops the time of day.
bool isDateValue(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime;
}

QDate dateOf(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
}

using Aggregates = std::vector<ReportExpression::Aggregate>;
QVariant evaluateNode(const Node &node, ReportExpression::Context &context, const Aggregates &aggregates);

QVariant evaluateBinary(const Node &node, ReportExpression::Context &context, const Aggregates &aggregates)
{
    using Op = Node::Op;
    // and and or short-circuit: the right side is not evaluated when the left decides, and the
    // result is a bool.
    if (node.op == Op::And)
        return ReportValue::toBool(evaluateNode(*node.children[0], context, aggregates))
            && ReportValue::toBool(evaluateNode(*node.children[1], context, aggregates));
    if (node.op == Op::Or)
        return ReportValue::toBool(evaluateNode(*node.children[0], context, aggregates))
            || ReportValue::toBool(evaluateNode(*node.children[1], context, aggregates));
    const QVariant a = evaluateNode(*node.children[0], context, aggregates);
    const QVariant b = evaluateNode(*node.children[1], context, aggregates);
    switch (node.op) {
    // Every comparison goes through ReportValue::compare, so mixed types follow its rules.
    case Op::Eq: return ReportValue::compare(a, b) == 0;
    case Op::Ne: return ReportValue::compare(a, b) != 0;
    case Op::Lt: return ReportValue::compare(a, b) < 0;
    case Op::Gt: return ReportValue::compare(a, b) > 0;
    case Op::Le: return ReportValue::compare(a, b) <= 0;
    case Op::Ge: return ReportValue::compare(a, b) >= 0;
    default: break;
    }
    // + with text on either side concatenates the text forms. Example: 'A' + 'B' gives "AB".
    if (node.op == Op::Add && (ReportValue::isText(a) || ReportValue::isText(b)))
        return ReportValue::toText(a) + ReportValue::toText(b);
    // A date plus or minus a number shifts it by that many days; the number is rescaled to whole
    // units first. Example: a date + 30 gives the date thirty days later.
    if (isDateValue(a) && (node.op == Op::Add || node.op == Op::Sub) && !isDateValue(b)) {
        const qint64 days = ReportValue::toDecimal(b).rescaled(0).units();
        return dateOf(a).addDays(node.op == Op::Add ? days : -days);
    }
    // A date minus a date gives the day count as a Decimal, positive when the left date is later.
    if (node.op == Op::Sub && isDateValue(a) && isDateValue(b))
        return QVariant::fromValue(Decimal(dateOf(b).daysTo(dateOf(a))));
    // Everything else is Decimal arithmetic; a DecimalError raised by the operators is rethrown as
    // ReportError.
    const Decimal x = ReportValue::toDecimal(a);
    const Decimal y = ReportValue::toDecimal(b);
    try {
        switch (node.op) {
        case Op::Add: return QVariant::fromValue(x + y);
        case Op::Sub: return QVariant::fromValue(x - y);
        case Op::Mul: return QVariant::fromValue(x * y);
        case Op::Div:
            // Division by zero is checked before dividing and reported as a ReportError.
            if (y.isZero())
                throw ReportError(QStringLiteral("деление на ноль"));
            return QVariant::fromValue(x / y);
        default: return QVariant();
        }
    } catch (const DecimalError &e) {
        throw ReportError(QString::fromUtf8(e.what()));
    }
}

QVariant evaluateNode(const Node &node, ReportExpression::Context &context, const Aggregates &aggregates)
{
    switch (node.kind) {
    case Node::Kind::Literal:
        return node.literal;
    case Node::Kind::Field:
        // Field and name values pass through ReportValue::normalize before any operator sees them.
        return ReportValue::normalize(context.fieldValue(node.dataSet, node.name));
    case Node::Kind::Name:
        return ReportValue::normalize(context.nameValue(node.name));
    case Node::Kind::Negate: {
        const QVariant value = evaluateNode(*node.children[0], context, aggregates);
        // Negating an invalid (null) value gives null rather than zero.
        return value.isValid() ? QVariant::fromValue(-ReportValue::toDecimal(value)) : QVariant();
    }
    case Node::Kind::Not:
        return !ReportValue::toBool(evaluateNode(*node.children[0], context, aggregates));
    case Node::Kind::Binary:
        return evaluateBinary(node, context, aggregates);
    case Node::Kind::Iif:
        // Only the chosen branch is evaluated, so the other may hold something that would fail,
        // such as a division by zero.
        return ReportValue::toBool(evaluateNode(*node.children[0], context, aggregates))
            ? evaluateNode(*node.children[1], context, aggregates)
            : evaluateNode(*node.children[2], context, aggregates);
    case Node::Kind::Call: {
        QVariantList arguments;
        for (const auto &child : node.children)
            arguments << evaluateNode(*child, context, aggregates);
        // Arguments are evaluated left to right before the function is called.
        return ReportFunctions::instance().call(node.name, arguments);
    }
    case Node::Kind::Aggregate:
        // The total is read from the context by the aggregate's slot; it is not computed here.
        return context.aggregateValue(aggregates.at(size_t(node.aggregate)).slot);
    }
    return QVariant();
}

// Collects the Name nodes depth-first, upper-cased, each once.
void collectNames(const Node &node, QStringList &names)
{
    if (node.kind == Node::Kind::Name && !names.contains(node.name.toUpper()))
        names << node.name.toUpper();
    for (const auto &child : node.children)
        collectNames(*child, names);
}

} // namespace

// The vectors exist before parsing so the Parser can fill them by reference.
ReportExpression::ReportExpression()
    : m_aggregates(std::make_shared<std::vector<Aggregate>>())
    , m_aggregateNodes(std::make_shared<std::vector<const Node *>>())
{
}

ReportExpression ReportExpression::parse(const QString &text)
{
    ReportExpression result;
    result.m_text = text;
    // An empty or whitespace-only text is rejected before parsing.
    if (text.trimmed().isEmpty())
        throw ReportError(QStringLiteral("пустое выражение"));
    Parser parser(text, *result.m_aggregates, *result.m_aggregateNodes);
    try {
        // A DecimalError from number parsing is rethrown as a ReportError.
        result.m_root = parser.parseAll();
    } catch (const DecimalError &e) {
        throw ReportError(QString::fromUtf8(e.what()));
    }
    return result;
}

QVariant ReportExpression::evaluate(Context &context) const
{
    // An expression without a tree evaluates to an invalid QVariant.
    if (!m_root)
        return QVariant();
    return evaluateNode(*m_root, context, *m_aggregates);
}

QVariant ReportExpression::evaluateAggregateArgument(int index, Context &context) const
{
    const Node *node = m_aggregateNodes->at(size_t(index));
    // COUNT() with no argument contributes 1 for each row.
    if (node->children.empty())
        return QVariant::fromValue(Decimal(1)); // COUNT(): every row counts
    return evaluateNode(*node->children.front(), context, *m_aggregates);
}

QStringList ReportExpression::names() const
{
    QStringList result;
    // The list is empty when there is no tree.
    if (m_root)
        collectNames(*m_root, result);
    return result;
}
