// Opening the goods book's goods (all groups) on a large database: the book's
// dataset as the goods card defines it, against a bare fetch of the same
// statement. See README.md.

#include "BenchTiming.h"
#include "GoodsRows.h"
#include "platform/data/DataSet.h"
#include "platform/data/FirebirdConnection.h"
#include "platform/data/MemoryTuning.h"
#include "platform/data/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    KeepLargeBlocksOnHeap(); // as the programs start
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_goods DATABASE.fdb [runs]\n");
        return 2;
    }
    const QString path = QFileInfo(args.at(1)).absoluteFilePath();
    const int runs = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 5;

    try {
        ConnectionParams params;
        params.database = path;
        const QSqlDatabase db = FirebirdConnection::open(params, FirebirdConnection::defaultName());
        std::printf("database: %s\nruns: %d\n", qPrintable(path), runs);

        // The suppliers the goods' CURPOSTAV_NAME is looked up in: the
        // programs read this lookup once, at login, so it is not timed.
        DataSet suppliers;
        suppliers.query().setDatabase(db);
        suppliers.query().setSql(QStringLiteral("SELECT * FROM CAGENT\nORDER BY ID"));
        suppliers.open();

        Query plainQuery(GoodsRows::sql(), db);
        plainQuery.setParam(QStringLiteral("PAR_GR"), -1);
        int rows = 0;
        BenchTiming::plainFetch(plainQuery, &rows); // warm the cache
        QVector<qint64> plain, book;
        int bookRows = 0;
        for (int run = 0; run < runs; ++run) {
            plain << BenchTiming::plainFetch(plainQuery, nullptr);
            DataSet goods;
            GoodsRows::define(goods, &suppliers);
            goods.query().setDatabase(db);
            goods.query().setParam(QStringLiteral("PAR_GR"), -1);
            QElapsedTimer timer;
            timer.start();
            goods.open();
            book << timer.elapsed();
            bookRows = goods.rowCount();
        }
        if (bookRows != rows) {
            std::fprintf(stderr, "bench_goods: the book's dataset has %d rows, the plain fetch %d\n", bookRows, rows);
            return 1;
        }
        const qint64 plainMs = BenchTiming::median(plain);
        const qint64 bookMs = BenchTiming::median(book);
        std::printf("goods_rows: %d\nplain_fetch_ms: %lld\nbook_open_ms: %lld\nbook_open_ratio: %.2f\n", rows, plainMs, bookMs,
                    BenchTiming::ratio(bookMs, plainMs));
    } catch (const DatabaseError &error) {
        std::fprintf(stderr, "bench_goods: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
