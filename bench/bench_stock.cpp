// Opening the journal of documents and the stock frame's dataset on a large database,
// through the client datasets and as a bare fetch; and stock of the last period on a database
// with many periods against one with a single period. See README.md.

#include "BenchTiming.h"
#include "StockJournalList.h"
#include "StockList.h"
#include "platform/data/DataSet.h"
#include "platform/data/FirebirdConnection.h"
#include "platform/data/MemoryTuning.h"
#include "platform/data/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>

namespace {

QStringList journalLines()
{
    QStringList lines{QStringLiteral("/*проверка комментария*/"),
                      QStringLiteral("/*Выборка списка документов из тек.периода и тек. склада для журнала документов*/"),
                      QString(), QStringLiteral("SELECT ")};
    const QStringList columns = QStringLiteral(
        "ID KINDDOC_ID RPERIOD_ID DATEDOC NUMBERDOC SUMMA SUMMA_REALIZB SKIDKAPR SUMMA_SKIDKA SUMMA_REALIZ SKLAD_ID "
        "SKLADKOR_ID POSTAV_ID SOTRUD_ID OBEKT_ID POKUP_ID OSNOVANIE DOPINF COMMENT CREATOR_ID MODIFIER_ID SOPRDOC "
        "PLATDOC CHECK_PRINTED SUMMA_NDS SUMMA_NDS2 SUMMA_W_NDS NDSVDOC FIRMA_ID SPOSOPL ZAKDOC_ID DOSTFAKT DOSTDATE")
                                    .split(QLatin1Char(' '));
    for (int i = 0; i < columns.size(); ++i)
        lines << QStringLiteral("    ") + columns.at(i) + (i + 1 < columns.size() ? QStringLiteral(",") : QString());
    lines << QStringLiteral("FROM") << QStringLiteral("    DOCS") << QStringLiteral("WHERE KINDDOC_ID >0 AND")
          << QStringLiteral("    RPERIOD_ID = :PER_ID AND")
          << QStringLiteral("    /*Если SKLAD_ID=-2, то выбириаем документы для всех складов*/")
          << QStringLiteral("    (SKLAD_ID = :SKLAD_ID OR SKLADKOR_ID = :SKLAD_ID OR :SKLAD_ID = -2)")
          << QStringLiteral("ORDER BY DATEDOC, NUMBERDOC, ID");
    // As the journal opens it: the kinds the user may see (here all of them).
    SetWhere(lines, QStringLiteral(" KINDDOC_ID IN (1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31) AND "));
    return lines;
}

using BenchTiming::median;
using BenchTiming::plainFetch;
using BenchTiming::ratio;

struct Target
{
    int periodId = -1;
    QDate date;
};

Target lastPeriod(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    query.exec(QStringLiteral("SELECT FIRST 1 ID, DATE_2 FROM RPERIOD ORDER BY DATE_1 DESC"));
    Target target;
    if (query.next()) {
        target.periodId = query.value(0).toInt();
        target.date = query.value(1).toDate();
    }
    return target;
}

QSqlDatabase connect(const QString &path, const QString &name)
{
    ConnectionParams params;
    params.database = path;
    return FirebirdConnection::open(params, name);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    KeepLargeBlocksOnHeap(); // as the programs start
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: bench_stock MANY_PERIODS.fdb ONE_PERIOD.fdb|- [runs] [warehouse]\n");
        return 2;
    }
    const QString many = QFileInfo(args.at(1)).absoluteFilePath();
    // "-": no one-period database, no history comparison.
    const QString one = args.at(2) == QLatin1String("-") ? QString() : QFileInfo(args.at(2)).absoluteFilePath();
    const int runs = args.size() > 3 ? std::max(1, args.at(3).toInt()) : 5;
    const int sklad = args.size() > 4 ? args.at(4).toInt() : 1;

    try {
        const QSqlDatabase db = connect(many, FirebirdConnection::defaultName());
        const Target target = lastPeriod(db);
        std::printf("database: %s\nperiod: %d\ndate: %s\nwarehouse: %d\nruns: %d\n", qPrintable(many), target.periodId,
                    qPrintable(target.date.toString(Qt::ISODate)), sklad, runs);

        // The journal of documents of the last period at one warehouse.
        Query journal(QString(), db);
        journal.lines() = journalLines();
        journal.setParam(QStringLiteral("PER_ID"), target.periodId);
        journal.setParam(QStringLiteral("SKLAD_ID"), sklad);
        QVector<qint64> plain, client;
        int rows = 0;
        plainFetch(journal, &rows); // warm the cache
        // A tenth of a second a run: single timings spread by a third, so the
        // journal takes more runs than the stock frame to settle its medians.
        const int journalRuns = std::max(runs, 31);
        for (int run = 0; run < journalRuns; ++run) {
            plain << plainFetch(journal, nullptr);
            DataSet dataSet;
            dataSet.query() = journal;
            QElapsedTimer timer;
            timer.start();
            dataSet.open();
            client << timer.elapsed();
        }
        std::printf("journal_rows: %d\njournal_plain_ms: %lld\njournal_dataset_ms: %lld\njournal_ratio: %.2f\n", rows,
                    median(plain), median(client), ratio(median(client), median(plain)));

        // The stock frame's dataset on the last day of the period, its parameter
        // names looked up as the frame looks them up (the programs read the
        // lookup rows once, at login).
        DataSet params;
        params.query().setDatabase(db);
        params.query().setSql(QStringLiteral("SELECT ID, NAME, PAR_ID, GR_ID, SLUG FROM PARAM\nORDER BY ID"));
        params.open();
        Query stock(QString(), db);
        stock.lines() = StockList::sqlLines();
        stock.setParam(QStringLiteral("DATENAL"), target.date);
        stock.setParam(QStringLiteral("SKLAD_ID"), sklad);
        plain.clear();
        client.clear();
        plainFetch(stock, &rows);
        for (int run = 0; run < runs; ++run) {
            plain << plainFetch(stock, nullptr);
            DataSet places, frame;
            StockList::setUpDataSet(frame, &params, &places);
            frame.query().setDatabase(db);
            frame.query().setParam(QStringLiteral("DATENAL"), target.date);
            frame.query().setParam(QStringLiteral("SKLAD_ID"), sklad);
            QElapsedTimer timer;
            timer.start();
            StockList::reopen(frame, places, QVariant());
            client << timer.elapsed();
        }
        std::printf("stock_rows: %d\nstock_plain_ms: %lld\nstock_dataset_ms: %lld\nstock_dataset_ratio: %.2f\n"
                    "stock_frame_s: %.2f\n",
                    rows, median(plain), median(client), ratio(median(client), median(plain)), median(client) / 1000.0);

        // The stock journal's list of the last period at the warehouse, as the
        // window opens it, against a bare fetch of its statement.
        Query journalStock(QString(), db);
        journalStock.lines() = StockJournalList::sqlLines(sklad);
        journalStock.setParam(QStringLiteral("RPERIOD_ID"), target.periodId);
        journalStock.setParam(QStringLiteral("SKL_ID"), sklad);
        plain.clear();
        client.clear();
        plainFetch(journalStock, &rows);
        for (int run = 0; run < runs; ++run) {
            plain << plainFetch(journalStock, nullptr);
            DataSet list;
            StockJournalList::setUp(list, target.periodId, sklad);
            list.query().setDatabase(db);
            QElapsedTimer timer;
            timer.start();
            StockJournalList::reopen(list, QVariant());
            client << timer.elapsed();
        }
        std::printf("stock_journal_rows: %d\nstock_journal_plain_ms: %lld\nstock_journal_open_ms: %lld\nstock_journal_ratio: %.2f\n",
                    rows, median(plain), median(client), ratio(median(client), median(plain)));

        // P_NALICHD of the last period: many periods of history against one.
        auto procedureTimes = [&](const QSqlDatabase &on) {
            const Target last = lastPeriod(on);
            Query query(QStringLiteral("SELECT * FROM P_NALICHD(:DATENAL, :SKLAD_ID)"), on);
            query.setParam(QStringLiteral("DATENAL"), last.date);
            query.setParam(QStringLiteral("SKLAD_ID"), sklad);
            int count = 0;
            plainFetch(query, &count);
            QVector<qint64> times;
            for (int run = 0; run < runs; ++run)
                times << plainFetch(query, nullptr);
            return std::make_pair(median(times), count);
        };
        if (one.isEmpty())
            return 0;
        const auto manyPeriods = procedureTimes(db);
        const QSqlDatabase single = connect(one, QStringLiteral("one_period"));
        const auto onePeriod = procedureTimes(single);
        std::printf("nalichd_many_periods_ms: %lld\nnalichd_many_periods_rows: %d\n"
                    "nalichd_one_period_ms: %lld\nnalichd_one_period_rows: %d\nstock_history_ratio: %.2f\n",
                    manyPeriods.first, manyPeriods.second, onePeriod.first, onePeriod.second,
                    ratio(manyPeriods.first, onePeriod.first));
    } catch (const DatabaseError &error) {
        std::fprintf(stderr, "bench_stock: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
