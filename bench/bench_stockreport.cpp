// Real reports over a large database, as the report windows make them: the
// statement of the report's builder, its template, render and PDF. Each report
// runs in a child process, so that its peak memory is its own.
//
//   bench_stockreport LARGE.fdb [warehouse=1]
//   bench_stockreport --run stock|obsal LARGE.fdb WAREHOUSE    one run in this process
//
// Prints, per report, the rows, pages, seconds (statement + render + PDF) and
// peak resident memory (VmHWM): stock_report_s / stock_report_peak_mb (stock
// on one warehouse on the last day of the last period) and obsal_report_s /
// obsal_report_peak_mb (the turnover sheet of the last period, a month).

#include "CommonReportFunctions.h"
#include "StockReportStatements.h"
#include "BenchTiming.h"
#include "platform/data/DataSet.h"
#include "platform/data/FirebirdConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportExport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

QString templatePath(const QString &name)
{
    return QStringLiteral(KAL_REPORTS_DIR "/") + name + QStringLiteral(".fr3");
}

struct LastPeriod
{
    int id = -1;
    QDate date1, date2;
};

LastPeriod lastPeriod(const QSqlDatabase &db)
{
    QSqlQuery last(db);
    last.exec(QStringLiteral("SELECT FIRST 1 ID, DATE_1, DATE_2 FROM RPERIOD ORDER BY ID DESC"));
    LastPeriod period;
    if (last.next())
        period = {last.value(0).toInt(), last.value(1).toDate(), last.value(2).toDate()};
    return period;
}

// Opens the statement, renders the template with it and writes the PDF; prints
// the figures the parent reads. prepare sets the report's variables and options.
int makeReport(const QSqlDatabase &db, const ReportStatement &statement, const QString &templateName,
               const std::function<void(Report &)> &prepare, const QElapsedTimer &timer)
{
    DataSet data;
    data.query().setDatabase(db);
    data.query().setSql(statement.sql);
    for (auto it = statement.params.cbegin(); it != statement.params.cend(); ++it)
        data.query().setParam(it.key(), it.value());
    data.open();

    registerCommonReportFunctions();
    Report report;
    report.loadFromFile(templatePath(templateName));
    prepare(report);
    report.setDataSet(QStringLiteral("MasterDS"), &data);
    QTemporaryDir dir;
    int pages = 0;
    {
        const RenderedReport rendered = report.render();
        pages = int(rendered.pages.size());
        ReportExport::toPdf(rendered, dir.filePath(QStringLiteral("report.pdf")));
    }
    std::printf("rows: %d\npages: %d\nseconds: %.3f\npeak_kb: %ld\n", data.rowCount(), pages, timer.nsecsElapsed() / 1e9,
                BenchTiming::peakKb());
    return 0;
}

int runReport(const QString &which, const QString &database, int warehouse)
{
    ConnectionParams params;
    params.database = database;
    const QSqlDatabase db = FirebirdConnection::open(params);
    const LastPeriod period = lastPeriod(db);
    if (period.id < 0)
        return 1;
    QElapsedTimer timer;
    timer.start();
    if (which == QLatin1String("stock")) {
        StockReportInput input;
        input.date = period.date2;
        input.skladId = warehouse;
        StockReportTexts texts;
        texts.nameOrg = QStringLiteral("ООО «Бенчмарк»");
        texts.dened = QStringLiteral("руб.");
        texts.skladName = QString::number(warehouse);
        texts.nomenkText = QStringLiteral("Вся номенклатура");
        return makeReport(db, stockReportStatement(input), QStringLiteral("RepNalich"), [&](Report &report) {
            setReportVariables(report, stockReportVariables(input, texts));
            applyStockOptions(report, input, false);
        }, timer);
    }
    // The turnover sheet of the last period (a month), all warehouses, no grouping.
    TurnoverReportInput input;
    input.periodId = period.id;
    input.periodDate1 = period.date1;
    input.periodDate2 = period.date2;
    TurnoverReportTexts texts;
    texts.nameOrg = QStringLiteral("ООО «Бенчмарк»");
    texts.dened = QStringLiteral("руб.");
    texts.skladName = QStringLiteral("Все склады");
    return makeReport(db, turnoverReportStatement(input), QStringLiteral("RepObSalVed"), [&](Report &report) {
        setReportVariables(report, turnoverReportVariables(input, texts));
        applyTurnoverOptions(report, input);
    }, timer);
}

bool runChild(const QStringList &arguments, QHash<QByteArray, double> *result)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "the run %s failed: %s\n", qPrintable(arguments.join(QLatin1Char(' '))),
                     child.readAllStandardError().constData());
        return false;
    }
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(':');
        if (parts.size() == 2)
            result->insert(parts[0].trimmed(), parts[1].trimmed().toDouble());
    }
    return result->value("pages") > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args.at(1) == QLatin1String("--run"))
        return runReport(args.at(2), args.at(3), args.at(4).toInt());
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_stockreport LARGE.fdb [warehouse=1]\n");
        return 2;
    }
    const QString warehouse = args.size() > 2 ? args.at(2) : QStringLiteral("1");
    QHash<QByteArray, double> stock;
    if (!runChild({QStringLiteral("--run"), QStringLiteral("stock"), args.at(1), warehouse}, &stock))
        return 1;
    std::printf("stock_report_rows: %.0f\nstock_report_pages: %.0f\nstock_report_s: %.2f\nstock_report_peak_mb: %.1f\n",
                stock.value("rows"), stock.value("pages"), stock.value("seconds"), stock.value("peak_kb") / 1024);
    QHash<QByteArray, double> obsal;
    if (!runChild({QStringLiteral("--run"), QStringLiteral("obsal"), args.at(1), warehouse}, &obsal))
        return 1;
    std::printf("obsal_report_rows: %.0f\nobsal_report_pages: %.0f\nobsal_report_s: %.2f\nobsal_report_peak_mb: %.1f\n",
                obsal.value("rows"), obsal.value("pages"), obsal.value("seconds"), obsal.value("peak_kb") / 1024);
    return 0;
}
