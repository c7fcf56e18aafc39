/*
 * Describes a statement's output columns by calling Firebird's client API directly on the driver's
 * attachment handle. The statement is prepared but never executed. Preparing happens inside a
 * short read-only transaction that is rolled back when it goes out of scope. The descriptor area
 * is first sized for 32 columns and sized again when the server reports more. Each described
 * variable is then turned into a StatementColumn holding its alias, table, scale and whether it is
 * a scaled 64-bit integer.
 */
#include "StatementColumns.h"

#include "Cp1251.h"

#include <QSqlDriver>
#include <QVariant>

#include <ibase.h>

#include <vector>

namespace {

// One short read-only transaction for preparing, never for reading data.
class DescribeTransaction
{
public:
    explicit DescribeTransaction(isc_db_handle *db)
    {
        // Read-only, read-committed record-version and no-wait, so describing a statement never
        // waits on another transaction's locks.
        static char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
        ISC_STATUS_ARRAY status;
        // On failure the handle is reset to 0, handle() then returns nullptr, and DescribeColumns
        // gives nothing.
        if (isc_start_transaction(status, &m_handle, 1, db, short(sizeof tpb), tpb))
            m_handle = 0;
    }
    ~DescribeTransaction()
    {
        ISC_STATUS_ARRAY status;
        // Rolled back rather than committed, since the transaction only prepares statements and
        // writes nothing.
        if (m_handle)
            isc_rollback_transaction(status, &m_handle);
    }
    DescribeTransaction(const DescribeTransaction &) = delete;
    DescribeTransaction &operator=(const DescribeTransaction &) = delete;

    isc_tr_handle *handle() { return m_handle ? &m_handle : nullptr; }

private:
    isc_tr_handle m_handle = 0;
};

XSQLDA *describeArea(std::vector<char> &buffer, int columns)
{
    // The vector owns the zero-filled memory. Calling this again reallocates it, so an XSQLDA
    // pointer from an earlier call must not be used afterwards.
    buffer.assign(XSQLDA_LENGTH(columns), 0);
    auto *area = reinterpret_cast<XSQLDA *>(buffer.data());
    area->version = SQLDA_VERSION1;
    area->sqln = short(columns);
    return area;
}

} // namespace

std::optional<QList<StatementColumn>> DescribeColumns(const QSqlDatabase &db, const QString &positionalSql)
{
    if (!db.isOpen() || !db.driver())
        return std::nullopt;
    if (db.driverName() != QLatin1String("QIBASE"))
        return std::nullopt;
    // The driver's attachment handle (an isc_db_handle, registered as a plain unsigned).
    isc_db_handle attachment = db.driver()->handle().value<isc_db_handle>();
    if (!attachment)
        return std::nullopt;
    isc_db_handle *dbHandle = &attachment;

    DescribeTransaction transaction(dbHandle);
    if (!transaction.handle())
        return std::nullopt;
    ISC_STATUS_ARRAY status;
    isc_stmt_handle statement = 0;
    if (isc_dsql_allocate_statement(status, dbHandle, &statement))
        return std::nullopt;
    std::optional<QList<StatementColumn>> result;
    std::vector<char> buffer;
    // Prepare fills in sqld with the true column count even when it exceeds the room given here.
    XSQLDA *area = describeArea(buffer, 32);
    // The connection speaks the database's own character set.
    const QByteArray text = UnicodeToCp1251(positionalSql);
    bool described = !isc_dsql_prepare(status, transaction.handle(), &statement, 0, text.constData(), SQL_DIALECT_V6, area);
    // Example: a statement with 40 columns reports sqld 40 against sqln 32, so the area is rebuilt
    // for 40 and described again.
    if (described && area->sqld > area->sqln) {
        area = describeArea(buffer, area->sqld);
        described = !isc_dsql_describe(status, &statement, SQLDA_VERSION1, area);
    }
    if (described) {
        QList<StatementColumn> columns;
        for (int i = 0; i < area->sqld; ++i) {
            const XSQLVAR &var = area->sqlvar[i];
            StatementColumn column;
            column.name = Cp1251ToUnicode(QByteArrayView(var.aliasname, var.aliasname_length));
            column.table = Cp1251ToUnicode(QByteArrayView(var.relname, var.relname_length));
            // Firebird stores the scale as a negative power of ten, so sqlscale −2 becomes scale
            // 2; non-negative scales count as 0.
            column.scale = var.sqlscale < 0 ? -var.sqlscale : 0;
            // The low bit of sqltype only marks the column as nullable and is masked off before
            // the type is compared.
            column.scaledInt64 = (var.sqltype & ~1) == SQL_INT64 && var.sqlscale < 0;
            columns << column;
        }
        result = columns;
    }
    // The statement is dropped whether or not it was described; the transaction is rolled back
    // afterwards by its destructor.
    isc_dsql_free_statement(status, &statement, DSQL_drop);
    return result;
}
