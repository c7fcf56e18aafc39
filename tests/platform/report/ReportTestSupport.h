/*
 * Helpers shared by the report tests. They are kept inline in one namespace so several test files
 * can include them. They build paths from the directory in KALMIRA_SOURCE_DIR, check output byte
 * for byte against golden files, fill in-memory goods datasets, and inspect PDFs by running the
 * poppler command-line tools and parsing what they print.
 */
#pragma once

#include "platform/data/DataSet.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

// Shared by the report tests: where the test templates and golden files are,
// in-memory datasets, and reading PDFs back with poppler's tools.
namespace ReportTestSupport {

inline QString sourceDir()
{
    // Read from the environment on every call; each path helper below appends to it.
    return qEnvironmentVariable("KALMIRA_SOURCE_DIR");
}

inline QString dataFile(const QString &name)
{
    return sourceDir() + QStringLiteral("/tests/platform/report/data/") + name;
}

inline QString resourceTemplate(const QString &name)
{
    return sourceDir() + QStringLiteral("/resources/Reports/") + name;
}

// Compares bytes with tests/platform/report/golden/<name>. With
// KALMIRA_UPDATE_GOLDEN=1 the file is written instead (then read it through!).
inline bool matchesGolden(const QByteArray &actual, const QString &name)
{
    const QString path = sourceDir() + QStringLiteral("/tests/platform/report/golden/") + name;
    // qEnvironmentVariableIntValue yields 0 when the variable is unset or not a number, so only
    // the exact value 1 switches to writing; in that mode the result is true with no comparison
    // made.
    if (qEnvironmentVariableIntValue("KALMIRA_UPDATE_GOLDEN") == 1) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return false;
        out.write(actual);
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("golden file %s is missing", qPrintable(path));
        return false;
    }
    const QByteArray expected = file.readAll();
    // Any byte difference fails, and the whole output is printed so it can be inspected.
    if (expected != actual) {
        qWarning("%s differs from the output:\n%s", qPrintable(name), actual.constData());
        return false;
    }
    return true;
}

// Goods rows: GRP (text), NAME (text), QTY (3 decimals), SUMMA (2 decimals).
struct GoodsRow
{
    QString group;
    QString name;
    QString qty;
    QString summa;
};

inline void fillGoods(DataSet &ds, const QList<GoodsRow> &rows)
{
    // Fields are declared before openEmpty; Decimal::parse gets the same scales, 3 and 2, as the
    // field definitions.
    ds.addField(QStringLiteral("GRP"), FieldType::String, 40);
    ds.addField(QStringLiteral("NAME"), FieldType::String, 200);
    ds.addField(QStringLiteral("QTY"), FieldType::Decimal, 3);
    ds.addField(QStringLiteral("SUMMA"), FieldType::Decimal, 2);
    ds.openEmpty();
    for (const GoodsRow &row : rows) {
        ds.append();
        ds.setValue(QStringLiteral("GRP"), row.group);
        ds.setValue(QStringLiteral("NAME"), row.name);
        ds.setValue(QStringLiteral("QTY"), QVariant::fromValue(Decimal::parse(row.qty, 3)));
        // An empty summa leaves SUMMA unset for that row.
        if (!row.summa.isEmpty())
            ds.setValue(QStringLiteral("SUMMA"), QVariant::fromValue(Decimal::parse(row.summa, 2)));
        ds.post();
    }
    ds.mergeChangeLog();
    // The last post left the cursor on the last row; this returns it to the first.
    ds.first();
}

inline QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits up to 60 seconds; a timeout, a failed start or a nonzero exit all give an empty string
    // and a warning with the tool's stderr.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of one page (1-based), or of all pages with page = 0.
inline QString pdfText(const QString &path, int page = 0)
{
    QStringList arguments{QStringLiteral("-layout")};
    // -f and -l set to the same number select that single page; the trailing '-' sends the text to
    // stdout for runTool to capture.
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << path << QStringLiteral("-");
    return runTool(QStringLiteral("pdftotext"), arguments);
}

inline int pdfPageCount(const QString &path)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    for (const QString &line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

} // namespace ReportTestSupport
