// Closing the last working period of a large database, and what a client killed in the
// middle of a close leaves behind. Works on copies; the given file stays as it is.
// See README.md.

#include "platform/data/FirebirdConnection.h"
#include "platform/data/StoredProc.h"
#include "platform/data/Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

QSqlDatabase connect(const QString &path, const QString &name)
{
    ConnectionParams params;
    params.database = path;
    return FirebirdConnection::open(params, name);
}

QVariant scalar(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    query.exec(sql);
    return query.next() ? query.value(0) : QVariant();
}

int lastPeriod(const QSqlDatabase &db)
{
    return scalar(db, QStringLiteral("SELECT MAX(ID) FROM RPERIOD")).toInt();
}

// Closes the last period as the periods window does: one procedure call, one commit.
void closeLast(const QSqlDatabase &db)
{
    const int id = lastPeriod(db);
    const QDate end = scalar(db, QStringLiteral("SELECT DATEADD(1 MONTH TO DATE_2) FROM RPERIOD WHERE ID = %1").arg(id)).toDate();
    Transaction transaction(db);
    StoredProc close(QStringLiteral("P_PERIOD_CLOSE"), db);
    close.setParam(QStringLiteral("RP_ID"), id);
    close.setParam(QStringLiteral("DATE_2"), end);
    close.execute();
    transaction.commit();
}

bool copy(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The child of the kill check: closes and never gets to say so.
    if (args.size() == 3 && args.at(1) == QLatin1String("--close")) {
        closeLast(connect(args.at(2), QStringLiteral("child")));
        return 0;
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_periods LARGE.fdb [kill-after-ms]\n");
        return 2;
    }
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kalmira-periods-XXXXXX"));
    const QString timed = dir.filePath(QStringLiteral("timed.fdb"));
    const QString killed = dir.filePath(QStringLiteral("killed.fdb"));
    if (!copy(args.at(1), timed) || !copy(args.at(1), killed)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(args.at(1)));
        return 1;
    }

    int closedPeriod = 0;
    int openingRows = 0;
    qint64 closeMs = 0;
    {
        QSqlDatabase db = connect(timed, QStringLiteral("timed"));
        closedPeriod = lastPeriod(db);
        QElapsedTimer timer;
        timer.start();
        closeLast(db);
        closeMs = timer.elapsed();
        openingRows = scalar(db, QStringLiteral("SELECT COUNT(*) FROM OSTATOK WHERE RPERIOD_ID = %1").arg(closedPeriod + 1)).toInt();
        db.close();
    }
    std::printf("period_close_s: %.2f\n", closeMs / 1000.0);
    std::printf("opening_rows: %d\n", openingRows);

    // Killed half-way (or after the given time), the close must have happened whole or not at all.
    const int killAfter = args.size() > 2 ? args.at(2).toInt() : int(closeMs / 2);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--close"), killed});
    if (!child.waitForStarted())
        return 1;
    QThread::msleep(killAfter);
    const bool finishedBefore = child.state() == QProcess::NotRunning;
    child.kill();
    child.waitForFinished();

    QSqlDatabase db = connect(killed, QStringLiteral("killed"));
    const QString state = scalar(db, QStringLiteral("SELECT TRIM(ACT) FROM RPERIOD WHERE ID = %1").arg(closedPeriod)).toString();
    const int periods = scalar(db, QStringLiteral("SELECT COUNT(*) FROM RPERIOD WHERE ID > %1").arg(closedPeriod)).toInt();
    const int rows = scalar(db, QStringLiteral("SELECT COUNT(*) FROM OSTATOK WHERE RPERIOD_ID > %1").arg(closedPeriod)).toInt();
    const bool unchanged = state == QLatin1String("*") && periods == 0 && rows == 0;
    const bool closed = state == QLatin1String("#") && periods == 1 && rows == openingRows;
    std::printf("kill_after_ms: %d%s\n", killAfter, finishedBefore ? " (the close had finished)" : "");
    std::printf("kill_mid_close: %s\n", unchanged ? "unchanged" : closed ? "closed" : "INCONSISTENT");
    return unchanged || closed ? 0 : 1;
}
