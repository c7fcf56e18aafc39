// The lookups a login reads, on a large database (made by make-large-db.sh):
// the session's shared lookups and the goods catalogue's lists opened as the
// programs open them, against the same statements fetched plainly. See README.md.

#include "BenchTiming.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdConnection.h"
#include "platform/data/MemoryTuning.h"
#include "shell/Session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace {

using BenchTiming::median;
using BenchTiming::plainFetch;
using BenchTiming::ratio;

QList<DataSet *> loginDataSets(Session &session)
{
    QList<DataSet *> all = session.DM().dataSets();
    DataSet *catalogue[] = {&session.DMNomenk().cdsTovarGr, &session.DMNomenk().cdsTovarFull,
                            &session.DMNomenk().cdsTovarFullWithBarcode};
    for (DataSet *dataSet : catalogue)
        all << dataSet;
    return all;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    KeepLargeBlocksOnHeap(); // as the programs start
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_login LARGE.fdb [runs=5]\n");
        return 2;
    }
    const QString path = QFileInfo(args.at(1)).absoluteFilePath();
    const int runs = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 5;
    try {
        Session session;
        ConnectionParams params;
        params.database = path;
        const QSqlDatabase db = FirebirdConnection::open(params, session.connectionName());
        std::printf("database: %s\nruns: %d\n", qPrintable(path), runs);

        QVector<qint64> lookups, plain;
        int rows = 0;
        for (int run = 0; run <= runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            session.DM().openAll();
            session.DMNomenk().openAll();
            const qint64 opened = timer.elapsed();
            // The same statements, as the datasets sent them, read plainly.
            qint64 fetched = 0;
            rows = 0;
            for (DataSet *dataSet : loginDataSets(session)) {
                int count = 0;
                fetched += plainFetch(dataSet->query(), &count);
                rows += count;
            }
            session.DMNomenk().closeAll();
            session.DM().closeAll();
            if (run == 0)
                continue; // the first run warms the page cache
            lookups << opened;
            plain << fetched;
        }
        std::printf("lookup_rows: %d\nlogin_lookups_ms: %lld\nlogin_plain_ms: %lld\nlogin_lookup_ratio: %.2f\n", rows,
                    median(lookups), median(plain), ratio(median(lookups), median(plain)));
    } catch (const DatabaseError &error) {
        std::fprintf(stderr, "bench_login: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
