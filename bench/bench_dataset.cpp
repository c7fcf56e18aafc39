// How much dearer a client dataset is than a bare fetch of the same rows:
// a goods-like table of 20 columns is read with a plain forward-only query
// and with DataSet::open(), several times each.
//
//   bench_dataset [rows] [runs]      (100000 rows, 5 runs by default)
//
// Prints plain_fetch_ms, dataset_load_ms (medians), load_ratio and memory_mb
// (resident memory the open dataset adds over the plain fetch).

#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdConnection.h"
#include "platform/data/MemoryTuning.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Table name shared by createTable, plainFetch and loadDataSet, which each put it into their SQL
// through arg().
const QString kTable = QStringLiteral("BENCH_GOODS");

// On a failed statement, prints the SQL and the driver's message and exits with 2, so no later
// step runs on a half-built table.
void execOrDie(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(sql), qPrintable(query.lastError().text()));
        std::exit(2);
    }
}

// Every value derives from the counter I, so one row count always gives the same data: for I = 15,
// GOOD_ID = 16, SKLAD_ID = 2, and NOTE is NULL because 15 mod 3 = 0.
void createTable(const QSqlDatabase &db, int rows)
{
    execOrDie(db, QStringLiteral(
        "CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, GOOD_ID INTEGER, SKLAD_ID INTEGER, GROUP_ID INTEGER, "
        "NAME VARCHAR(80), ARTICLE VARCHAR(30), UNIT VARCHAR(10), NOTE VARCHAR(100), "
        "PRICE NUMERIC(15,2), COST NUMERIC(15,2), AMOUNT NUMERIC(15,2), DISCOUNT_SUM NUMERIC(15,2), "
        "QTY NUMERIC(15,3), RESERVED NUMERIC(15,3), WEIGHT NUMERIC(15,3), "
        "ACTIVE CHAR(1), DELETED CHAR(1), MADE DATE, VALID_TILL DATE, CHANGED TIMESTAMP)").arg(kTable));
    // Filled on the server: one statement instead of a round trip per row.
    execOrDie(db, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
        "WHILE (I <= %2) DO BEGIN "
        "INSERT INTO %1 VALUES (:I, MOD(:I, 5000) + 1, MOD(:I, 7) + 1, MOD(:I, 40) + 1, "
        "'Товар номер ' || :I, 'A-' || :I, 'шт', IIF(MOD(:I, 3) = 0, NULL, 'примечание к товару ' || :I), "
        "(MOD(:I, 100000) + 1) / 100.0, MOD(:I, 7919) / 100.0, :I * 1.25, MOD(:I, 50) / 10.0, "
        "MOD(:I, 1000) / 8.0, MOD(:I, 17) / 4.0, MOD(:I, 3001) / 1000.0, "
        "IIF(MOD(:I, 9) = 0, 'F', 'T'), IIF(MOD(:I, 50) = 0, 'T', 'F'), "
        "DATEADD(MOD(:I, 3650) DAY TO DATE '2016-01-01'), IIF(MOD(:I, 4) = 0, NULL, DATE '2030-12-31'), "
        "DATEADD(MOD(:I, 86400) SECOND TO TIMESTAMP '2026-01-01 00:00:00')); "
        "I = I + 1; END END").arg(kTable).arg(rows));
}

// Reads every value of every row; returns how many values were not NULL.
qint64 plainFetch(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Keeps NUMERIC values with all their digits instead of converting them to double.
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query.exec(QStringLiteral("SELECT * FROM %1").arg(kTable))) {
        std::fprintf(stderr, "%s\n", qPrintable(query.lastError().text()));
        std::exit(2);
    }
    const int columns = query.record().count();
    // Every cell goes through value(), so each one is fetched and converted; NULL cells add 0 and
    // the others add 1.
    qint64 values = 0;
    while (query.next())
        for (int i = 0; i < columns; ++i)
            values += query.value(i).isNull() ? 0 : 1;
    return values;
}

// Exits with 2 when the dataset holds a different number of rows than createTable inserted, so a
// short load is never timed as a fast one.
void loadDataSet(DataSet &dataSet, int expectedRows)
{
    dataSet.query().setSql(QStringLiteral("SELECT * FROM %1").arg(kTable));
    dataSet.open();
    if (dataSet.rowCount() != expectedRows) {
        std::fprintf(stderr, "the dataset read %d rows of %d\n", dataSet.rowCount(), expectedRows);
        std::exit(2);
    }
}

// A line such as "VmRSS:   204800 kB" loses its label with mid(6) and leaves 204800 as the first
// token after trimming, which gives 200.0 MB; an unreadable file or a missing line gives 0.
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// An odd count gives the middle value and an even one the mean of the two middle values, so 1, 2,
// 3, 4 gives 2.5; main rejects runs <= 0, so values is never empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    KeepLargeBlocksOnHeap(); // as the programs start
    const QStringList args = app.arguments();
    const int rows = args.size() > 1 ? args.at(1).toInt() : 100000;
    const int runs = args.size() > 2 ? args.at(2).toInt() : 5;
    if (rows <= 0 || runs <= 0) {
        std::fprintf(stderr, "usage: bench_dataset [rows] [runs]\n");
        return 1;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.fdb"));
    // The table is built in a copy inside a temporary directory, which is removed when dir is
    // destroyed.
    if (!dir.isValid() || !QFile::copy(QStringLiteral(KAL_EMPTY_DB), path)) {
        std::fprintf(stderr, "cannot copy %s\n", KAL_EMPTY_DB);
        return 2;
    }
    // Gives the owner read and write access to the copy whatever the source file's mode was, since
    // the table is written into it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    try {
        ConnectionParams params;
        params.database = path;
        FirebirdConnection::open(params);
        const QSqlDatabase db = FirebirdConnection::database();

        QElapsedTimer timer;
        timer.start();
        createTable(db, rows);
        std::printf("rows: %d\nfill_ms: %lld\n", rows, timer.elapsed());

        // Warm the page cache, then take the memory a plain fetch leaves as the baseline.
        plainFetch(db);
        const double baseline = residentMb();
        double withDataSet = 0;
        {
            // The dataset lives only in this block: memory is read while it is open, and it is
            // destroyed before the timed runs begin.
            DataSet dataSet;
            loadDataSet(dataSet, rows);
            withDataSet = residentMb();
        }

        std::vector<double> plain, loaded;
        for (int run = 0; run < runs; ++run) {
            timer.start();
            plainFetch(db);
            plain.push_back(timer.nsecsElapsed() / 1e6);

            // It is constructed before the timer starts, so only the load is timed, and destroyed
            // each iteration, so only one dataset is alive at a time.
            DataSet dataSet;
            timer.start();
            loadDataSet(dataSet, rows);
            loaded.push_back(timer.nsecsElapsed() / 1e6);
        }
        const double plainMs = median(plain);
        const double loadMs = median(loaded);
        std::printf("plain_fetch_ms: %.1f\n", plainMs);
        std::printf("dataset_load_ms: %.1f\n", loadMs);
        std::printf("load_ratio: %.2f\n", loadMs / plainMs);
        std::printf("memory_mb: %.1f\n", withDataSet - baseline);
    } catch (const DatabaseError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 2;
    }
    FirebirdConnection::close();
    return 0;
}
