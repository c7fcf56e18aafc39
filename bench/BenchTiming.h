#pragma once

#include "platform/data/Query.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>
#include <algorithm>

// Timing helpers the database benchmarks share.
namespace BenchTiming {

// Milliseconds of a forward-only fetch of query that reads every value of
// every row, as a grid would need them; rows (when given) gets the count.
inline qint64 plainFetch(const Query &query, int *rows)
{
    QElapsedTimer timer;
    timer.start();
    QSqlQuery result = query.select(true);
    const int columns = result.record().count();
    int count = 0;
    qint64 guard = 0;
    while (result.next()) {
        for (int c = 0; c < columns; ++c)
            guard += result.value(c).toString().size();
        ++count;
    }
    if (rows)
        *rows = count;
    const qint64 elapsed = timer.elapsed();
    return guard < 0 ? -1 : elapsed;
}

inline qint64 median(QVector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// a / b, each at least 1 ms.
inline double ratio(qint64 a, qint64 b)
{
    return double(std::max<qint64>(a, 1)) / double(std::max<qint64>(b, 1));
}

// Peak resident memory of this process so far (VmHWM), in KB; -1 unknown.
inline long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

} // namespace BenchTiming
