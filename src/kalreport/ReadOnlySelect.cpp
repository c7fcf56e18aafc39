/*
 * Runs a report query through the Firebird client library on the attachment the Qt driver already
 * opened, inside a read-only snapshot transaction, and copies the rows into a DataSet.
 * RunReadOnlySelect refuses a query with unbound or unnamed parameters, and any statement the
 * server does not type as a select or that does not start with SELECT or WITH. Output columns are
 * described into Column buffers that each fetch writes into, and valueOf turns those bytes into
 * QVariants. Wrapper classes free the statement and roll back the transaction on every exit,
 * exceptions included.
 */
#include "ReadOnlySelect.h"

#include "platform/data/Cp1251.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Decimal.h"
#include "platform/data/Field.h"
#include "platform/data/SqlText.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <ibase.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

// Qt's Firebird driver starts every transaction as a writing one and offers no
// way to ask for another kind; the client library's own calls do, on the
// attachment the driver opened.

namespace {

constexpr int kCharsetUtf8 = 4;
constexpr int kCharsetWin1251 = 52;

// fb_interpret moves the cursor through the status vector and yields one message per call. The
// messages are collected one per line.
QString statusText(const ISC_STATUS *status)
{
    const ISC_STATUS *cursor = status;
    char buffer[1024];
    QStringList parts;
    while (fb_interpret(buffer, sizeof buffer, &cursor))
        parts << QString::fromUtf8(buffer);
    return parts.join(QLatin1Char('\n'));
}

// A status vector whose first element is 1 and second is non-zero carries an error; anything else
// counts as success.
void check(const ISC_STATUS *status)
{
    if (status[0] == 1 && status[1] != 0)
        throw DatabaseError(statusText(status));
}

struct SqlDa
{
    // Room is kept for at least one column because sqln is the capacity the client library may
    // fill. sqld later reports the real count.
    explicit SqlDa(int columns)
        : m_storage(XSQLDA_LENGTH(qMax(columns, 1)))
    {
        da()->version = SQLDA_VERSION1;
        da()->sqln = short(qMax(columns, 1));
    }
    XSQLDA *da() { return reinterpret_cast<XSQLDA *>(m_storage.data()); }
    std::vector<char> m_storage;
};

// The text of the attachment's character set, in which the server reads the
// statement and parameters and delivers text.
class Text
{
public:
    explicit Text(int charset) : m_charset(charset) {}
    int charset() const { return m_charset; }
    QByteArray encode(const QString &text) const
    {
        return m_charset == kCharsetWin1251 ? UnicodeToCp1251(text) : text.toUtf8();
    }
    // Only the low byte of the given character set is compared. Anything other than the Win1251
    // set is read as UTF-8.
    QString decode(const char *bytes, int length, int charset) const
    {
        const QByteArrayView view(bytes, length);
        return (charset & 0xFF) == kCharsetWin1251 ? Cp1251ToUnicode(view) : QString::fromUtf8(view);
    }
    // Turns a byte length into characters: a UTF-8 column of 400 bytes holds 100 characters.
    int bytesPerCharacter(int charset) const { return (charset & 0xFF) == kCharsetUtf8 ? 4 : 1; }

private:
    int m_charset;
};

int attachmentCharset(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT MON$CHARACTER_SET_ID FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
        || !query.next())
        throw DatabaseError::fromSql(QStringLiteral("Не удалось узнать кодировку соединения"), query.lastError());
    return query.value(0).toInt();
}

isc_db_handle attachmentOf(const QSqlDatabase &db)
{
    // The driver hands out its attachment handle as a plain value of the client
    // library's handle type.
    const QVariant handle = db.driver()->handle();
    // The driver name and the variant's size are checked before its bytes are reinterpreted as a
    // handle.
    if (db.driverName() != QLatin1String("QIBASE") || !handle.isValid() || handle.metaType().sizeOf() != sizeof(isc_db_handle))
        throw DatabaseError(QStringLiteral("Соединение с базой данных открыто не драйвером Firebird."));
    return *static_cast<const isc_db_handle *>(handle.constData());
}

class ReadOnlyTransaction
{
public:
    explicit ReadOnlyTransaction(isc_db_handle *db)
    {
        // A snapshot that cannot write: the server refuses any change, also
        // one a selectable procedure would make.
        static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
        ISC_STATUS_ARRAY status{};
        isc_start_transaction(status, &m_handle, 1, db, short(sizeof tpb), tpb);
        check(status);
    }
    // The transaction is never committed; since it only reads, every exit ends it with a rollback.
    ~ReadOnlyTransaction()
    {
        ISC_STATUS_ARRAY status{};
        if (m_handle)
            isc_rollback_transaction(status, &m_handle);
    }
    ReadOnlyTransaction(const ReadOnlyTransaction &) = delete;
    ReadOnlyTransaction &operator=(const ReadOnlyTransaction &) = delete;
    isc_tr_handle *handle() { return &m_handle; }

private:
    isc_tr_handle m_handle = 0;
};

class Statement
{
public:
    explicit Statement(isc_db_handle *db)
    {
        ISC_STATUS_ARRAY status{};
        isc_dsql_allocate_statement(status, db, &m_handle);
        check(status);
    }
    ~Statement()
    {
        ISC_STATUS_ARRAY status{};
        if (m_handle)
            isc_dsql_free_statement(status, &m_handle, DSQL_drop);
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    isc_stmt_handle *handle() { return &m_handle; }

    // The reply holds the item code, a two-byte length, then the value in the client library's
    // portable byte order. The method returns 0 when the reply does not start with the requested
    // item.
    int type()
    {
        const char item = isc_info_sql_stmt_type;
        char buffer[16] = {};
        ISC_STATUS_ARRAY status{};
        isc_dsql_sql_info(status, &m_handle, 1, &item, short(sizeof buffer), buffer);
        check(status);
        if (buffer[0] != isc_info_sql_stmt_type)
            return 0;
        const int length = int(isc_vax_integer(buffer + 1, 2));
        return int(isc_vax_integer(buffer + 3, short(length)));
    }

private:
    isc_stmt_handle m_handle = 0;
};

// One output column: where the client library writes it and what field it becomes.
struct Column
{
    std::vector<char> data;
    short null = 0;
    FieldType type = FieldType::String;
    int sizeOrScale = 0;
};

// The low bit of sqltype marks a nullable column and is masked off. sqldata and sqlind are pointed
// into the Column, so the Column must not move while rows are fetched.
void describeColumn(XSQLVAR &var, Column &column, const Text &text)
{
    const int type = var.sqltype & ~1;
    int bytes = var.sqllen;
    switch (type) {
    case SQL_TEXT:
    case SQL_VARYING:
        // A UTF-8 CHAR(1) reports 4 bytes, which gives 1 character, so it still becomes a flag.
        column.sizeOrScale = qMax(1, var.sqllen / text.bytesPerCharacter(var.sqlsubtype));
        column.type = type == SQL_TEXT && column.sizeOrScale == 1 ? FieldType::Flag : FieldType::String;
        // A VARCHAR buffer holds a two-byte length before its bytes.
        if (type == SQL_VARYING)
            bytes += 2;
        break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // A negative scale marks a scaled integer. For example, NUMERIC(15,2) arrives as INT64
        // with scale -2 and becomes a Decimal field of scale 2.
        if (var.sqlscale < 0) {
            column.type = FieldType::Decimal;
            column.sizeOrScale = -var.sqlscale;
        } else {
            column.type = type == SQL_SHORT ? FieldType::SmallInt : type == SQL_LONG ? FieldType::Integer : FieldType::BigInt;
        }
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        // Read as a double whatever its width.
        var.sqltype = short(SQL_DOUBLE | (var.sqltype & 1));
        var.sqllen = short(sizeof(double));
        bytes = var.sqllen;
        column.type = FieldType::Float;
        break;
    case SQL_TYPE_DATE: column.type = FieldType::Date; break;
    case SQL_TYPE_TIME: column.type = FieldType::Time; break;
    case SQL_TIMESTAMP: column.type = FieldType::Timestamp; break;
    case SQL_BLOB: column.type = var.sqlsubtype == 1 ? FieldType::Memo : FieldType::Blob; break;
    case SQL_BOOLEAN: column.type = FieldType::Flag; break;
    default:
        // Anything else (an untyped NULL) as text.
        var.sqltype = short(SQL_VARYING | 1);
        var.sqlsubtype = short(text.charset());
        var.sqllen = 1;
        // One character plus the two-byte length prefix.
        bytes = 3;
        column.type = FieldType::String;
        column.sizeOrScale = 1;
        break;
    }
    // The buffer always has at least one byte, so sqldata is never null.
    column.data.assign(size_t(qMax(bytes, 1)), '\0');
    var.sqldata = column.data.data();
    var.sqlind = &column.null;
}

QByteArray readBlob(isc_db_handle *db, isc_tr_handle *tr, ISC_QUAD id)
{
    ISC_STATUS_ARRAY status{};
    isc_blob_handle blob = 0;
    isc_open_blob2(status, db, tr, &blob, &id, 0, nullptr);
    check(status);
    QByteArray bytes;
    char segment[8192];
    for (;;) {
        unsigned short length = 0;
        // isc_segment means only the first part of a longer segment fit; that part is appended
        // like a whole segment. Any other non-zero result ends the loop.
        const ISC_STATUS result = isc_get_segment(status, &blob, &length, sizeof segment, segment);
        if (result != 0 && result != isc_segment)
            break;
        bytes.append(segment, length);
    }
    // End of blob is the normal way out. The blob is closed with its own status so the read status
    // survives, and only a real read error is thrown after closing.
    const bool ended = status[1] == isc_segstr_eof;
    ISC_STATUS_ARRAY closing{};
    isc_close_blob(closing, &blob);
    if (!ended)
        check(status);
    return bytes;
}

template <typename T>
T readAs(const Column &column)
{
    T value;
    // memcpy reads the value whatever the alignment of the buffer.
    std::memcpy(&value, column.data.data(), sizeof value);
    return value;
}

QVariant valueOf(const XSQLVAR &var, const Column &column, const Text &text, isc_db_handle *db, isc_tr_handle *tr)
{
    const int type = var.sqltype & ~1;
    switch (type) {
    case SQL_TEXT: {
        QString value = text.decode(column.data.data(), var.sqllen, var.sqlsubtype);
        qsizetype end = value.size();
        // CHAR values arrive padded with spaces to their full length, so 'AB' in CHAR(5) reads as
        // "AB".
        while (end > 0 && value.at(end - 1) == QLatin1Char(' '))
            --end;
        value.truncate(end);
        return value;
    }
    case SQL_VARYING: {
        const short length = readAs<short>(column);
        return text.decode(column.data.data() + 2, length, var.sqlsubtype);
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        const qint64 units = type == SQL_SHORT ? readAs<qint16>(column) : type == SQL_LONG ? readAs<qint32>(column) : readAs<qint64>(column);
        if (var.sqlscale < 0)
            return QVariant::fromValue(Decimal::fromUnits(units, -var.sqlscale));
        // SMALLINT and INTEGER come back as int, BIGINT as a 64-bit integer.
        return type == SQL_INT64 ? QVariant(units) : QVariant(int(units));
    }
    case SQL_DOUBLE: return readAs<double>(column);
    case SQL_TYPE_DATE: {
        const ISC_DATE date = readAs<ISC_DATE>(column);
        tm parts{};
        isc_decode_sql_date(&date, &parts);
        // tm counts years from 1900 and months from 0.
        return QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
    }
    case SQL_TYPE_TIME: {
        const ISC_TIME time = readAs<ISC_TIME>(column);
        // ISC_TIME counts ten-thousandths of a second, so 10:00 is 360000000 units and, after
        // dividing by 10, 36000000 ms.
        return QTime::fromMSecsSinceStartOfDay(int(time / 10));
    }
    case SQL_TIMESTAMP: {
        const ISC_TIMESTAMP stamp = readAs<ISC_TIMESTAMP>(column);
        tm parts{};
        isc_decode_sql_date(&stamp.timestamp_date, &parts);
        return QDateTime(QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday),
                         QTime::fromMSecsSinceStartOfDay(int(stamp.timestamp_time / 10)));
    }
    case SQL_BLOB: {
        const QByteArray bytes = readBlob(db, tr, readAs<ISC_QUAD>(column));
        if (var.sqlsubtype == 1)
            return text.decode(bytes.constData(), int(bytes.size()), var.sqlscale);
        return bytes;
    }
    case SQL_BOOLEAN: return column.data.front() != 0;
    default: return QVariant();
    }
}

// The first word of the statement, upper-cased, after blanks and comments.
QString firstWord(const QString &sql)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    for (;;) {
        while (i < n && sql.at(i).isSpace())
            ++i;
        if (sql.mid(i, 2) == QLatin1String("--")) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed block comment ends the scan with an empty word, so the statement is
            // refused as not a query.
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    qsizetype j = i;
    // For example, a line comment, then a block comment, then "select 1" gives SELECT.
    while (j < n && (sql.at(j).isLetter() || sql.at(j) == QLatin1Char('_')))
        ++j;
    return sql.mid(i, j - i).toUpper();
}

} // namespace

QStringList UnboundParameters(const QString &sql, const QHash<QString, QString> &values)
{
    QStringList missing;
    // A name counts as bound whenever values has an entry for it, even one with an empty value.
    for (const QString &name : SqlText::parameterNames(sql))
        if (!values.contains(name))
            missing << name;
    return missing;
}

void RunReadOnlySelect(const QSqlDatabase &db, const QString &sql, const QHash<QString, QString> &values, DataSet &data)
{
    // This is checked before the database is touched, and only the first missing name is reported.
    const QStringList missing = UnboundParameters(sql, values);
    if (!missing.isEmpty())
        throw SelectRefused(QStringLiteral("У параметра запроса :%1 нет значения: задайте его так: --param %1=ЗНАЧЕНИЕ.")
                                .arg(missing.front()));

    const Text text(attachmentCharset(db));
    isc_db_handle attachment = attachmentOf(db);
    // Declared before the statement, so the statement is freed first and the transaction rolled
    // back after it.
    ReadOnlyTransaction transaction(&attachment);
    Statement statement(&attachment);
    ISC_STATUS_ARRAY status{};

    const SqlText::Positional positional = SqlText::toPositional(sql);
    const QByteArray statementText = text.encode(positional.sql);
    // A one-column descriptor is enough for prepare, which still reports the real column count in
    // sqld for sizing the full description below.
    SqlDa output(1);
    isc_dsql_prepare(status, transaction.handle(), statement.handle(), 0, statementText.constData(), SQL_DIALECT_V6, output.da());
    check(status);
    // The server's statement type decides; a block that returns rows is typed as a
    // select by the server, so the text must also start as a query does.
    const QString word = firstWord(sql);
    // EXECUTE BLOCK RETURNS is typed as a select but starts with EXECUTE, so it is refused.
    if (statement.type() != isc_info_sql_stmt_select || (word != QLatin1String("SELECT") && word != QLatin1String("WITH")))
        throw SelectRefused(QStringLiteral("Выполняются только запросы SELECT: запрос не выполнен, в базе данных ничего не изменено."));

    // Parameters: every mark has a name (a bare "?" has none) and its value goes as text.
    SqlDa input(int(positional.parameterNames.size()));
    isc_dsql_describe_bind(status, statement.handle(), SQL_DIALECT_V6, input.da());
    check(status);
    // The server counts every marker, while the positional list counts only named ones, so any
    // bare ? makes the counts differ.
    if (input.da()->sqld != positional.parameterNames.size())
        throw SelectRefused(QStringLiteral("У параметра запроса без имени (?) нет значения: называйте параметры :ИМЯ и задавайте --param ИМЯ=ЗНАЧЕНИЕ."));
    std::vector<QByteArray> parameterBytes;
    // Reserved so that push_back never reallocates the vector while sqldata points into earlier
    // elements.
    parameterBytes.reserve(positional.parameterNames.size());
    // One shared indicator of 0 marks every parameter as not NULL; each value goes as CHAR text in
    // the attachment's character set.
    short notNull = 0;
    for (int i = 0; i < input.da()->sqld; ++i) {
        parameterBytes.push_back(text.encode(values.value(positional.parameterNames.at(i))));
        XSQLVAR &var = input.da()->sqlvar[i];
        var.sqltype = SQL_TEXT | 1;
        var.sqlsubtype = short(text.charset());
        var.sqlscale = 0;
        var.sqllen = short(parameterBytes.back().size());
        var.sqldata = parameterBytes.back().data();
        var.sqlind = &notNull;
    }

    const int columnCount = output.da()->sqld;
    SqlDa described(columnCount);
    isc_dsql_describe(status, statement.handle(), SQL_DIALECT_V6, described.da());
    check(status);
    std::vector<Column> columns(static_cast<size_t>(columnCount));
    for (int i = 0; i < columnCount; ++i)
        describeColumn(described.da()->sqlvar[i], columns[size_t(i)], text);

    isc_dsql_execute(status, transaction.handle(), statement.handle(), SQL_DIALECT_V6, input.da()->sqld > 0 ? input.da() : nullptr);
    check(status);

    // A field already defined under a column's alias is reused; other columns get a new field of
    // the described type.
    if (data.isActive())
        data.close();
    std::vector<Field *> fields;
    for (int i = 0; i < columnCount; ++i) {
        const XSQLVAR &var = described.da()->sqlvar[i];
        const QString name = text.decode(var.aliasname, var.aliasname_length, text.charset());
        Field *field = data.findField(name);
        if (!field)
            field = data.addField(name, columns[size_t(i)].type, columns[size_t(i)].sizeOrScale);
        fields.push_back(field);
    }
    data.openEmpty();
    data.disableControls();
    for (;;) {
        // A return of 100 marks the end of the cursor; any other status is checked before the row
        // is used.
        const ISC_STATUS fetched = isc_dsql_fetch(status, statement.handle(), SQL_DIALECT_V6, described.da());
        if (fetched == 100)
            break;
        check(status);
        data.append();
        for (int i = 0; i < columnCount; ++i) {
            const Column &column = columns[size_t(i)];
            // A negative indicator means NULL, so the field is left unset in the appended row.
            if (column.null < 0)
                continue;
            fields[size_t(i)]->setValue(valueOf(described.da()->sqlvar[i], column, text, &attachment, transaction.handle()));
        }
        data.post();
    }
    data.mergeChangeLog();
    data.enableControls();
    data.first();
}
