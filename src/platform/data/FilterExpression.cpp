/*
 * Parses a textual row-filter condition into a tree once and then evaluates that tree against any
 * number of rows. tokenize() turns the text into tokens that always end with one End token. Parser
 * walks them by recursive descent (OR, then AND, then NOT, then a parenthesised group or a single
 * comparison), builds FilterExpression::Node objects and collects field names as it meets them.
 * Node::evaluate asks the caller's Resolver for each field's QVariant and turns it into a Value,
 * and compareSides decides from the two Values' kinds how they compare. Every syntax problem
 * surfaces as a FilterError thrown during parse().
 */
#include "FilterExpression.h"

#include "Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <limits>
#include <optional>
#include <vector>

// The position and reason are also kept on their own, so callers need not take apart the composed
// what() text.
FilterError::FilterError(int position, const QString &reason)
    : std::runtime_error(QStringLiteral("Ошибка в условии фильтра в позиции %1: %2")
                             .arg(QString::number(position), reason)
                             .toStdString())
    , m_position(position)
    , m_reason(reason)
{
}

namespace {

// ---- values -------------------------------------------------------------

enum class Kind { Null, Number, String, Date, Bool, Other };

// A row value or a literal in the few shapes the comparisons know about.
// Dates and timestamps are kept as a (date, time) pair, a date being midnight,
// so that both compare with each other and with date literals without time zones.
struct Value
{
    // Selects which of the other members carries meaning: number for Number, text for String, date
    // and time for Date, flag for Bool; Null and Other use none of them.
    Kind kind = Kind::Null;
    Decimal number;
    QString text;
    QDate date;
    QTime time;
    bool flag = false;
};

// What a string literal also reads as, worked out once at parse time.
struct StringReadings
{
    std::optional<Decimal> number;
    // date and time mean something only when isDate is true; number and flag stay empty when the
    // literal does not read that way.
    bool isDate = false;
    QDate date;
    QTime time;
    std::optional<bool> flag;
};

// For example 0.1 becomes the text 0.100000 before Decimal::tryParse sees it; if tryParse gives
// nothing, toValue marks the value Other, so it compares as false.
std::optional<Decimal> fromDouble(double d)
{
    // Only reached if a caller hands over a double; six decimals is plenty for a filter.
    return Decimal::tryParse(QString::number(d, 'f', 6));
}

// Maps a resolver's QVariant onto a Value by its meta type. An invalid or null variant stays Null,
// so only IS NULL matches it. A type not handled below becomes Other, which is not null but
// compares with nothing.
Value toValue(const QVariant &v)
{
    Value value;
    if (!v.isValid() || v.isNull())
        return value;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::UInt:
        value.kind = Kind::Number;
        value.number = Decimal(v.toLongLong());
        return value;
    case QMetaType::ULong:
    // An unsigned value above the qint64 maximum is not pushed through qint64, where it would
    // wrap; it becomes Other instead.
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        if (u > qulonglong(std::numeric_limits<qint64>::max())) {
            value.kind = Kind::Other;
        } else {
            value.kind = Kind::Number;
            value.number = Decimal(qint64(u));
        }
        return value;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        if (const std::optional<Decimal> n = fromDouble(v.toDouble())) {
            value.kind = Kind::Number;
            value.number = *n;
        } else {
            value.kind = Kind::Other;
        }
        return value;
    case QMetaType::Bool:
        value.kind = Kind::Bool;
        value.flag = v.toBool();
        return value;
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::Char:
    case QMetaType::QByteArray:
        value.kind = Kind::String;
        value.text = v.toString();
        return value;
    case QMetaType::QDate:
        value.date = v.toDate();
        // An invalid date counts as Null. A valid one is set to midnight, so it compares equal to
        // a timestamp at 00:00 on the same day.
        value.kind = value.date.isValid() ? Kind::Date : Kind::Null;
        value.time = QTime(0, 0);
        return value;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return value;
        value.kind = Kind::Date;
        // The date and time are taken as the QDateTime holds them, with no conversion between time
        // zones.
        value.date = dt.date();
        value.time = dt.time();
        return value;
    }
    default:
        break;
    }
    // Decimal has no fixed QMetaType enum id, so it is tested here rather than as a case label.
    if (v.metaType() == QMetaType::fromType<Decimal>()) {
        value.kind = Kind::Number;
        value.number = v.value<Decimal>();
        return value;
    }
    value.kind = Kind::Other;
    return value;
}

// Reads 'dd.MM.yyyy' or 'yyyy-MM-dd'. A time may follow after the first space, or after the first
// 'T' if there is no space; without a time the result is midnight. date and time are written even
// when the function returns false, so callers use them only on true.
bool parseDate(QStringView text, QDate &date, QTime &time)
{
    const QString trimmed = text.trimmed().toString();
    qsizetype split = trimmed.indexOf(QLatin1Char(' '));
    if (split < 0)
        split = trimmed.indexOf(QLatin1Char('T'));
    const QString datePart = split < 0 ? trimmed : trimmed.left(split);
    const QString timePart = split < 0 ? QString() : trimmed.mid(split + 1).trimmed();

    // A dot anywhere in the date part selects the day-first format; otherwise the ISO order is
    // required, and QDate::fromString rejects any other layout.
    const QString dateFormat = datePart.contains(QLatin1Char('.')) ? QStringLiteral("dd.MM.yyyy")
                                                                    : QStringLiteral("yyyy-MM-dd");
    date = QDate::fromString(datePart, dateFormat);
    if (!date.isValid())
        return false;
    if (timePart.isEmpty()) {
        time = QTime(0, 0);
        return true;
    }
    // Formats are tried in turn until one yields a valid QTime. A time part that none of them
    // accepts makes the whole text fail, even though the date was valid.
    for (const QString &format : {QStringLiteral("hh:mm:ss"), QStringLiteral("hh:mm"), QStringLiteral("hh:mm:ss.zzz")}) {
        time = QTime::fromString(timePart, format);
        if (time.isValid())
            return true;
    }
    return false;
}

// Only a single character reads as a flag, in either case; longer words such as TRUE give nothing.
std::optional<bool> parseFlag(QStringView text)
{
    if (text.size() != 1)
        return std::nullopt;
    switch (text.front().unicode()) {
    case 'T': case 't': case 'Y': case 'y': case '1':
        return true;
    case 'F': case 'f': case 'N': case 'n': case '0':
        return false;
    default:
        return std::nullopt;
    }
}

// ---- the tree -----------------------------------------------------------

enum class CompareOp { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

struct Operand
{
    // Either a field, resolved per row by name, or a literal. A NULL literal is a non-field
    // operand whose literal keeps Kind::Null.
    bool isField = false;
    QString field;          // upper case
    Value literal;          // when !isField
    StringReadings readings; // when the literal is a string
};

// A side of a comparison at match time: the value plus, for literals, what it also reads as.
struct Side
{
    // A reference, so the Value it names must outlive the Side; evaluate keeps field values in
    // locals for that reason.
    const Value &value;
    // Non-null only for string literals; field strings are parsed on each use instead.
    const StringReadings *readings = nullptr;
};

// Uses only operator<, so it serves bool, Decimal, QDate and QTime alike.
int threeWay(const auto &a, const auto &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Bool reads as 1 or 0. A string literal uses the number worked out at parse time, while a field
// string is parsed now with Decimal::tryParse.
std::optional<Decimal> numberOf(const Side &side)
{
    if (side.value.kind == Kind::Number)
        return side.value.number;
    if (side.value.kind == Kind::Bool)
        return Decimal(side.value.flag ? 1 : 0);
    if (side.value.kind == Kind::String)
        return side.readings ? side.readings->number : Decimal::tryParse(side.value.text);
    return std::nullopt;
}

// A string literal answers from its parse-time readings; a field string goes through parseDate on
// each call.
bool dateOf(const Side &side, QDate &date, QTime &time)
{
    if (side.value.kind == Kind::Date) {
        date = side.value.date;
        time = side.value.time;
        return true;
    }
    if (side.value.kind != Kind::String)
        return false;
    if (side.readings) {
        date = side.readings->date;
        time = side.readings->time;
        return side.readings->isDate;
    }
    return parseDate(side.value.text, date, time);
}

// A number counts as a flag only when it equals 0 or 1; 2 gives nothing, so the comparison fails.
std::optional<bool> flagOf(const Side &side)
{
    if (side.value.kind == Kind::Bool)
        return side.value.flag;
    if (side.value.kind == Kind::String)
        return side.readings ? side.readings->flag : parseFlag(side.value.text);
    if (side.value.kind == Kind::Number) {
        if (side.value.number == Decimal(0))
            return false;
        if (side.value.number == Decimal(1))
            return true;
    }
    return std::nullopt;
}

// <0, 0, >0, or nothing when the two cannot be compared (NULL, mismatched types).
std::optional<int> compareSides(const Side &left, const Side &right)
{
    // The branches run in a fixed order and the first that fits decides. Two strings compare as
    // text. Otherwise any Bool side forces a flag comparison, then any Number side a numeric one,
    // then any Date side a date one. For example an integer field holding 1 against the literal
    // 'T' takes the Number branch; 'T' does not read as a number, so the result is nothing.
    const Kind a = left.value.kind;
    const Kind b = right.value.kind;
    if (a == Kind::Null || b == Kind::Null || a == Kind::Other || b == Kind::Other)
        return std::nullopt;

    // Both strings compare as text even when they look like numbers or dates, so '10' sorts before
    // '9'.
    if (a == Kind::String && b == Kind::String)
        return left.value.text.compare(right.value.text, Qt::CaseSensitive);

    // A Bool field holding true against the literal '1' compares true with true and gives 0;
    // against the number 2 the number does not read as a flag, so the result is nothing.
    if (a == Kind::Bool || b == Kind::Bool) {
        const std::optional<bool> x = flagOf(left);
        const std::optional<bool> y = flagOf(right);
        if (!x || !y)
            return std::nullopt;
        return threeWay(*x, *y);
    }

    // A String field holding 10 against the literal 9 has its text parsed with Decimal::tryParse,
    // so if that accepts it, 10 > 9 holds even though the field is a string.
    if (a == Kind::Number || b == Kind::Number) {
        const std::optional<Decimal> x = numberOf(left);
        const std::optional<Decimal> y = numberOf(right);
        if (!x || !y)
            return std::nullopt;
        return threeWay(*x, *y);
    }

    // Reached only when neither side is Bool or Number; dates compare by day first and then by
    // time of day.
    if (a == Kind::Date || b == Kind::Date) {
        QDate dx, dy;
        QTime tx, ty;
        if (!dateOf(left, dx, tx) || !dateOf(right, dy, ty))
            return std::nullopt;
        if (const int byDate = threeWay(dx, dy); byDate != 0)
            return byDate;
        return threeWay(tx, ty);
    }
    return std::nullopt;
}

// Turns the three-way result into the operator's truth; the final return is reached only for a
// CompareOp value outside the listed ones.
bool holds(CompareOp op, int c)
{
    switch (op) {
    case CompareOp::Equal: return c == 0;
    case CompareOp::NotEqual: return c != 0;
    case CompareOp::Less: return c < 0;
    case CompareOp::Greater: return c > 0;
    case CompareOp::LessOrEqual: return c <= 0;
    case CompareOp::GreaterOrEqual: return c >= 0;
    }
    return false;
}

// SQL LIKE: % any run (also empty), _ exactly one character; no escape character.
bool likeMatches(QStringView text, QStringView pattern)
{
    // Greedy matching that backtracks to the last %: starPattern remembers where that % sits and
    // starText how much text it has swallowed. Tracing 'abc' against 'a%c': a matches, % is
    // recorded with starText 1, and b fails against c. So % takes b, matching restarts at text
    // index 2, c matches, and the pattern is used up.
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starPattern = -1;
    qsizetype starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == QLatin1Char('_') || pattern[p] == text[t])
            && pattern[p] != QLatin1Char('%')) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == QLatin1Char('%')) {
            starPattern = p++;
            starText = t;
        } else if (starPattern >= 0) {
            p = starPattern + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // Once the text is exhausted, only trailing % may remain in the pattern, since each can match
    // an empty run: 'ab' against 'ab%%' succeeds, 'ab' against 'abc' does not.
    while (p < pattern.size() && pattern[p] == QLatin1Char('%'))
        ++p;
    return p == pattern.size();
}

} // namespace

// One node of the parsed tree, whose type decides which members are used: children for Or, And and
// Not; op with left and right for Compare; left for the null tests; left with pattern for the LIKE
// forms.
struct FilterExpression::Node
{
    enum class Type { Or, And, Not, Compare, IsNull, IsNotNull, Like, NotLike };

    Type type = Type::Compare;
    std::vector<std::unique_ptr<Node>> children; // Or, And: two or more; Not: one
    CompareOp op = CompareOp::Equal;
    Operand left;
    Operand right;
    QString pattern;

    bool evaluate(const Resolver &valueOf) const;
};

namespace {

// 'storage' receives a field's value; literals are used in place.
Side sideOf(const Operand &operand, const FilterExpression::Resolver &valueOf, Value &storage)
{
    // A field is resolved through the caller's Resolver each time, so its value is read afresh for
    // every comparison that names it.
    if (operand.isField) {
        storage = toValue(valueOf(operand.field));
        return Side{storage, nullptr};
    }
    return Side{operand.literal, operand.literal.kind == Kind::String ? &operand.readings : nullptr};
}

// LIKE works on text only. A number is matched against its Decimal::toString form, and every other
// kind, including Null, gives nothing.
std::optional<QString> likeText(const Value &value)
{
    switch (value.kind) {
    case Kind::String:
        return value.text;
    case Kind::Number:
        return value.number.toString();
    default:
        return std::nullopt;
    }
}

} // namespace

// Recursively evaluates the tree for one row, asking valueOf for fields as they are reached.
bool FilterExpression::Node::evaluate(const Resolver &valueOf) const
{
    switch (type) {
    // Or and And stop at the first child that settles the result, so the fields of later children
    // may never be resolved for that row.
    case Type::Or:
        for (const auto &child : children) {
            if (child->evaluate(valueOf))
                return true;
        }
        return false;
    case Type::And:
        for (const auto &child : children) {
            if (!child->evaluate(valueOf))
                return false;
        }
        return true;
    case Type::Not:
        // Not has exactly one child, as parseNot builds it. A Compare that could not compare gives
        // false, so its negation is true.
        return !children.front()->evaluate(valueOf);
    case Type::Compare: {
        // These locals hold field values while compareSides runs, since it receives Sides that
        // refer to them.
        Value leftValue;
        Value rightValue;
        const std::optional<int> c =
            compareSides(sideOf(left, valueOf, leftValue), sideOf(right, valueOf, rightValue));
        // An incomparable pair is false under every operator, including <>, so X <> 5 is false
        // when X is NULL.
        return c && holds(op, *c);
    }
    case Type::IsNull:
    case Type::IsNotNull: {
        Value value;
        // Only Kind::Null counts as null; a value of an unhandled type is Other and so passes IS
        // NOT NULL.
        const bool isNull = sideOf(left, valueOf, value).value.kind == Kind::Null;
        return isNull == (type == Type::IsNull);
    }
    case Type::Like:
    case Type::NotLike: {
        Value value;
        const std::optional<QString> text = likeText(sideOf(left, valueOf, value).value);
        // A value that LIKE cannot read as text fails both LIKE and NOT LIKE, just as NULL does.
        if (!text)
            return false;
        return likeMatches(*text, pattern) == (type == Type::Like);
    }
    }
    return false;
}

namespace {

// ---- tokens -------------------------------------------------------------

enum class TokenType { Identifier, Number, String, Operator, LeftParen, RightParen, End };

// One lexical item; position points at its first character, and for End it points one past the
// text.
struct Token
{
    TokenType type = TokenType::End;
    QString text;     // identifier upper-cased, string unquoted, operator as written
    Decimal number;
    int position = 0; // 1-based
};

bool isIdentifierStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isIdentifierPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Scans the text left to right into tokens, always ending with one End token, and throws
// FilterError at the first character it cannot read. The first non-space character picks the
// branch. A letter or underscore starts an identifier; a digit, '.digit' or a sign before those
// starts a number. A quote starts a string, and =, <, > or ! start an operator.
std::vector<Token> tokenize(const QString &text)
{
    std::vector<Token> tokens;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && text[i].isSpace())
            ++i;
        Token token;
        token.position = int(i + 1);
        if (i >= n) {
            tokens.push_back(token);
            return tokens;
        }
        const QChar c = text[i];
        // True for a digit, or for a dot followed by a digit, so '.5' reads as a number but a lone
        // '.' does not.
        const auto startsNumber = [&](qsizetype at) {
            return at < n && (isDigit(text[at]) || (text[at] == QLatin1Char('.') && at + 1 < n && isDigit(text[at + 1])));
        };
        if (isIdentifierStart(c)) {
            const qsizetype start = i;
            while (i < n && isIdentifierPart(text[i]))
                ++i;
            token.type = TokenType::Identifier;
            token.text = text.mid(start, i - start).toUpper();
        } else if (startsNumber(i) || ((c == QLatin1Char('-') || c == QLatin1Char('+')) && startsNumber(i + 1))) {
            const qsizetype start = i;
            // Skips the sign so the digit loop starts on the number itself; the sign still stays
            // in the literal text passed to Decimal::tryParse.
            if (!isDigit(c) && c != QLatin1Char('.'))
                ++i;
            while (i < n && isDigit(text[i]))
                ++i;
            if (i < n && text[i] == QLatin1Char('.')) {
                ++i;
                while (i < n && isDigit(text[i]))
                    ++i;
            }
            // A number running straight into a letter, '_', '$' or another dot, as in 12AB or
            // 1.2.3, is rejected at that character.
            if (i < n && (isIdentifierPart(text[i]) || text[i] == QLatin1Char('.')))
                throw FilterError(int(i + 1), QStringLiteral("неверно записано число"));
            const QString literal = text.mid(start, i - start);
            const std::optional<Decimal> number = Decimal::tryParse(literal);
            // The literal has the right lexical shape but Decimal::tryParse refused it; the error
            // points at the literal's first character.
            if (!number)
                throw FilterError(token.position, QStringLiteral("число «%1» вне допустимого диапазона").arg(literal));
            token.type = TokenType::Number;
            token.number = *number;
            token.text = literal;
        } else if (c == QLatin1Char('\'')) {
            QString value;
            ++i;
            while (true) {
                if (i >= n)
                    throw FilterError(token.position, QStringLiteral("строка не закрыта кавычкой"));
                // Two quotes in a row stand for one quote inside the string, so 'it''s' yields
                // it's; a single quote closes the string.
                if (text[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('\'')) {
                        value += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            token.type = TokenType::String;
            token.text = value;
        } else if (c == QLatin1Char('(')) {
            token.type = TokenType::LeftParen;
            ++i;
        } else if (c == QLatin1Char(')')) {
            token.type = TokenType::RightParen;
            ++i;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('!')) {
            const QChar next = i + 1 < n ? text[i + 1] : QChar();
            qsizetype length = 1;
            // The two-character operators are <>, <=, >= and !=; '!' is accepted only as part of
            // !=, while =, < and > also stand alone. '==' thus becomes two '=' tokens and fails in
            // the parser.
            if ((c == QLatin1Char('<') && (next == QLatin1Char('>') || next == QLatin1Char('=')))
                || (c == QLatin1Char('>') && next == QLatin1Char('='))
                || (c == QLatin1Char('!') && next == QLatin1Char('='))) {
                length = 2;
            } else if (c == QLatin1Char('!')) {
                throw FilterError(token.position, QStringLiteral("недопустимый символ «!»; для неравенства пишется <> или !="));
            }
            token.type = TokenType::Operator;
            token.text = text.mid(i, length);
            i += length;
        } else {
            throw FilterError(token.position, QStringLiteral("недопустимый символ «%1»").arg(c));
        }
        tokens.push_back(token);
    }
}

// ---- parser -------------------------------------------------------------

using Node = FilterExpression::Node;

// A recursive-descent parser over the token list. m_index marks the current token and never moves
// past End, so current() always refers to a real token. Each parse method consumes its tokens and
// leaves current() on the first token after them.
class Parser
{
public:
    explicit Parser(const QString &text) : m_tokens(tokenize(text)) {}

    std::unique_ptr<Node> parseAll()
    {
        std::unique_ptr<Node> root = parseOr();
        // A stray ')' after a complete condition gets its own message before the general one.
        if (current().type == TokenType::RightParen)
            fail(QStringLiteral("лишняя ')'"));
        if (current().type != TokenType::End)
            fail(QStringLiteral("ожидается AND, OR или конец условия"));
        return root;
    }

    QStringList fieldNames() const { return m_fieldNames; }

private:
    const Token &current() const { return m_tokens[m_index]; }
    void advance()
    {
        if (m_tokens[m_index].type != TokenType::End)
            ++m_index;
    }
    bool isKeyword(const char *word) const
    {
        return current().type == TokenType::Identifier && current().text == QLatin1String(word);
    }
    bool acceptKeyword(const char *word)
    {
        if (!isKeyword(word))
            return false;
        advance();
        return true;
    }
    [[noreturn]] void fail(const QString &reason) const { throw FilterError(current().position, reason); }

    static bool isReserved(const QString &word)
    {
        static const QStringList reserved = {QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"),
                                             QStringLiteral("IS"), QStringLiteral("LIKE")};
        return reserved.contains(word);
    }

    // Parses one or more items of the next tighter level, separated by keyword. A single item is
    // returned as it is, so Or and And nodes always hold two or more children. A OR B OR C becomes
    // one Or node with three children rather than a nested pair.
    std::unique_ptr<Node> parseList(Node::Type type, const char *keyword, std::unique_ptr<Node> (Parser::*next)())
    {
        std::unique_ptr<Node> first = (this->*next)();
        if (!isKeyword(keyword))
            return first;
        auto list = std::make_unique<Node>();
        list->type = type;
        list->children.push_back(std::move(first));
        while (acceptKeyword(keyword))
            list->children.push_back((this->*next)());
        return list;
    }

    std::unique_ptr<Node> parseOr() { return parseList(Node::Type::Or, "OR", &Parser::parseAnd); }
    std::unique_ptr<Node> parseAnd() { return parseList(Node::Type::And, "AND", &Parser::parseNot); }

    // Recursive, so NOT NOT X nests two Not nodes; NOT binds tighter than AND and OR.
    std::unique_ptr<Node> parseNot()
    {
        if (acceptKeyword("NOT")) {
            auto node = std::make_unique<Node>();
            node->type = Node::Type::Not;
            node->children.push_back(parseNot());
            return node;
        }
        return parsePrimary();
    }

    std::unique_ptr<Node> parsePrimary()
    {
        // Parentheses group whole conditions only and an operand cannot itself be bracketed, so
        // (X) = 1 fails at the ')' where a comparison operator is expected.
        if (current().type == TokenType::LeftParen) {
            advance();
            std::unique_ptr<Node> inner = parseOr();
            if (current().type != TokenType::RightParen)
                fail(QStringLiteral("ожидается ')'"));
            advance();
            return inner;
        }
        return parseComparison();
    }

    std::unique_ptr<Node> parseComparison()
    {
        auto node = std::make_unique<Node>();
        node->left = parseOperand();

        // IS must be followed by NULL, with NOT in between for the negated test; X IS 5 fails.
        if (acceptKeyword("IS")) {
            node->type = acceptKeyword("NOT") ? Node::Type::IsNotNull : Node::Type::IsNull;
            if (!acceptKeyword("NULL"))
                fail(QStringLiteral("ожидается NULL"));
            return node;
        }
        // A NOT after an operand is valid only before LIKE.
        const bool negated = acceptKeyword("NOT");
        if (acceptKeyword("LIKE")) {
            if (current().type != TokenType::String)
                fail(QStringLiteral("после LIKE ожидается шаблон в кавычках"));
            node->type = negated ? Node::Type::NotLike : Node::Type::Like;
            node->pattern = current().text;
            advance();
            return node;
        }
        if (negated)
            fail(QStringLiteral("ожидается LIKE"));

        if (current().type != TokenType::Operator)
            fail(QStringLiteral("ожидается оператор сравнения"));
        const QString op = current().text;
        // The tokenizer yields only =, <>, !=, <, >, <= and >=, so the final else is >=.
        if (op == QLatin1String("="))
            node->op = CompareOp::Equal;
        else if (op == QLatin1String("<>") || op == QLatin1String("!="))
            node->op = CompareOp::NotEqual;
        else if (op == QLatin1String("<"))
            node->op = CompareOp::Less;
        else if (op == QLatin1String(">"))
            node->op = CompareOp::Greater;
        else if (op == QLatin1String("<="))
            node->op = CompareOp::LessOrEqual;
        else
            node->op = CompareOp::GreaterOrEqual;
        advance();
        node->type = Node::Type::Compare;
        node->right = parseOperand();
        return node;
    }

    Operand parseOperand()
    {
        const Token &token = current();
        Operand operand;
        switch (token.type) {
        case TokenType::Identifier:
            // NULL as an operand leaves the literal at Kind::Null, which makes any comparison with
            // it false, while NULL IS NULL holds.
            if (token.text == QLatin1String("NULL"))
                break; // a null literal
            // The other keywords cannot be operands. NULL was handled above, and words not in the
            // list, such as TRUE, become field names.
            if (isReserved(token.text))
                fail(QStringLiteral("ожидается имя поля или значение"));
            operand.isField = true;
            operand.field = token.text;
            // Each field is recorded once, in order of first appearance, whichever side of a
            // comparison it stands on.
            if (!m_fieldNames.contains(token.text))
                m_fieldNames.append(token.text);
            break;
        case TokenType::Number:
            operand.literal.kind = Kind::Number;
            operand.literal.number = token.number;
            break;
        case TokenType::String:
            operand.literal.kind = Kind::String;
            operand.literal.text = token.text;
            // A string literal's number, date and flag readings are computed here once, so
            // evaluating rows never reparses the literal.
            operand.readings.number = Decimal::tryParse(token.text);
            operand.readings.isDate = parseDate(token.text, operand.readings.date, operand.readings.time);
            operand.readings.flag = parseFlag(token.text);
            break;
        default:
            fail(QStringLiteral("ожидается имя поля или значение"));
        }
        advance();
        return operand;
    }

    std::vector<Token> m_tokens;
    std::size_t m_index = 0;
    QStringList m_fieldNames;
};

} // namespace

FilterExpression::FilterExpression() = default;

// Keeps the text as given, even when it is blank. A blank text leaves no root and no field names;
// anything else either parses fully or throws FilterError.
FilterExpression FilterExpression::parse(const QString &text)
{
    FilterExpression expression;
    expression.m_text = text;
    if (text.trimmed().isEmpty())
        return expression;
    Parser parser(text);
    // The unique_ptr converts into the shared_ptr<const Node>, so copies of the expression share
    // one read-only tree.
    expression.m_root = parser.parseAll();
    expression.m_fieldNames = parser.fieldNames();
    return expression;
}

bool FilterExpression::isEmpty() const
{
    return !m_root;
}

// With no root, every row matches.
bool FilterExpression::matches(const Resolver &valueOf) const
{
    return !m_root || m_root->evaluate(valueOf);
}
