// kalreport: renders a report template with data to PDF, XLSX or CSV without
// a window.
//
//   kalreport TEMPLATE --database FILE [--server HOST[:PORT]] --sql "SELECT ..." [--param NAME=VALUE]...
//             [--var NAME=VALUE]... [--user NAME] [--password TEXT] --out FILE.pdf|.xlsx|.csv
//   kalreport TEMPLATE --csv DATA.csv [--var NAME=VALUE]... --out FILE
//
// The rows become the dataset "MasterDS". Variables are data: the text after
// '=' is printed as it is. Query parameters (":NAME" in the statement) are
// bound, never pasted into the text; every one needs a --param. The statement
// must be a SELECT and runs in a read-only transaction: kalreport never changes
// the database. The password may come from the environment variable
// KALREPORT_PASSWORD instead of --password, so that it does not show in the
// list of processes. Exit code 0 on success (warnings go to the error stream),
// 1 when the report cannot be made, 2 for wrong arguments (a statement that is
// not a SELECT or a parameter without a value among them).

#include "reports/CommonReportFunctions.h"
#include "CsvDataSet.h"
#include "ReadOnlySelect.h"

#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/EmbeddedEngine.h"
#include "platform/data/FirebirdConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportExport.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {

// The local database's SYSDBA password when the workstation settings keep
// the default.
const QString kDefaultLocalPassword = QStringLiteral("pondarite");

// The password from the environment, when --password is not given.
const char *const kPasswordVariable = "KALREPORT_PASSWORD";

void printError(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

bool splitAssignment(const QString &text, QString *name, QString *value)
{
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    *name = text.left(eq).trimmed();
    *value = text.mid(eq + 1);
    return !name->isEmpty();
}

} // namespace

int main(int argc, char *argv[])
{
    // Fonts need a GUI application, but no display: the offscreen platform
    // serves unless the caller chose another one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kalreport"));
    PrepareEmbeddedEngine(); // beside kalmanager and kalseller on the local file

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Формирует отчет по шаблону в PDF, XLSX или CSV."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("template"), QStringLiteral("Файл шаблона отчета (.fr3)."));
    const QCommandLineOption databaseOption(QStringLiteral("database"), QStringLiteral("Файл базы данных."), QStringLiteral("file"));
    const QCommandLineOption serverOption(QStringLiteral("server"),
                                          QStringLiteral("Сервер Firebird, на котором лежит файл --database (без ключа файл открывается на этом компьютере)."),
                                          QStringLiteral("host[:port]"));
    const QCommandLineOption sqlOption(QStringLiteral("sql"),
                                       QStringLiteral("Запрос SELECT, строки которого станут набором MasterDS; выполняется "
                                                      "в транзакции только для чтения."),
                                       QStringLiteral("statement"));
    const QCommandLineOption paramOption(QStringLiteral("param"), QStringLiteral("Параметр запроса :NAME."), QStringLiteral("NAME=VALUE"));
    const QCommandLineOption csvOption(QStringLiteral("csv"), QStringLiteral("Файл CSV вместо базы данных."), QStringLiteral("file"));
    const QCommandLineOption varOption(QStringLiteral("var"), QStringLiteral("Переменная отчета (текст)."), QStringLiteral("NAME=VALUE"));
    const QCommandLineOption userOption(QStringLiteral("user"), QStringLiteral("Пользователь базы данных."), QStringLiteral("name"), QStringLiteral("SYSDBA"));
    const QCommandLineOption passwordOption(
        QStringLiteral("password"),
        QStringLiteral("Пароль базы данных; без этого ключа берется из переменной окружения %1 (так пароль не виден в списке процессов).")
            .arg(QLatin1String(kPasswordVariable)),
        QStringLiteral("text"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Файл результата: .pdf, .xlsx или .csv."), QStringLiteral("file"));
    parser.addOptions({databaseOption, serverOption, sqlOption, paramOption, csvOption, varOption, userOption, passwordOption, outOption});
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    const bool fromDatabase = parser.isSet(databaseOption) || parser.isSet(sqlOption);
    QString usage;
    if (positional.size() != 1)
        usage = QStringLiteral("Укажите один файл шаблона.");
    else if (!parser.isSet(outOption))
        usage = QStringLiteral("Укажите файл результата (--out).");
    else if (fromDatabase == parser.isSet(csvOption))
        usage = QStringLiteral("Укажите либо --database и --sql, либо --csv.");
    else if (fromDatabase && (!parser.isSet(databaseOption) || !parser.isSet(sqlOption)))
        usage = QStringLiteral("С --database нужен и --sql, и наоборот.");
    if (!usage.isEmpty()) {
        printError(usage);
        printError(parser.helpText());
        return 2;
    }

    Report report;
    DataSet data;
    try {
        report.loadFromFile(positional.front());
        for (const QString &assignment : parser.values(varOption)) {
            QString name, value;
            if (!splitAssignment(assignment, &name, &value)) {
                printError(QStringLiteral("Переменная «%1» задана не в виде ИМЯ=ЗНАЧЕНИЕ.").arg(assignment));
                return 2;
            }
            report.setVariable(name, value);
        }
        if (fromDatabase) {
            ConnectionParams params;
            params.database = parser.value(databaseOption);
            params.user = parser.value(userOption);
            params.password = parser.isSet(passwordOption)               ? parser.value(passwordOption)
                              : qEnvironmentVariableIsSet(kPasswordVariable) ? qEnvironmentVariable(kPasswordVariable)
                                                                             : kDefaultLocalPassword;
            QHash<QString, QString> values;
            for (const QString &assignment : parser.values(paramOption)) {
                QString name, value;
                if (!splitAssignment(assignment, &name, &value)) {
                    printError(QStringLiteral("Параметр «%1» задан не в виде ИМЯ=ЗНАЧЕНИЕ.").arg(assignment));
                    return 2;
                }
                values.insert(name.toUpper(), value);
            }
            const QString sql = parser.value(sqlOption);
            // Checked before the database is opened: a mistyped name costs nothing.
            if (const QStringList missing = UnboundParameters(sql, values); !missing.isEmpty())
                throw SelectRefused(QStringLiteral("У параметра запроса :%1 нет значения: задайте его так: --param %1=ЗНАЧЕНИЕ.")
                                        .arg(missing.front()));
            if (parser.isSet(serverOption)) {
                const QString server = parser.value(serverOption);
                params.host = server.section(QLatin1Char(':'), 0, 0);
                params.port = server.section(QLatin1Char(':'), 1, 1).toInt();
            } else if (!QFileInfo::exists(params.database)) {
                printError(QStringLiteral("Файл базы данных «%1» не найден.").arg(params.database));
                return 1;
            }
            FirebirdConnection::open(params);
            RunReadOnlySelect(FirebirdConnection::database(), sql, values, data);
        } else {
            loadCsvDataSet(parser.value(csvOption), data);
        }
        report.setDataSet(QStringLiteral("MasterDS"), &data);
        registerCommonReportFunctions();
        const RenderedReport rendered = report.render();
        for (const QString &warning : rendered.warnings)
            printError(QStringLiteral("Предупреждение: %1").arg(warning));
        ReportExport::toFile(rendered, parser.value(outOption));
    } catch (const SelectRefused &e) {
        printError(e.message());
        return 2;
    } catch (const ReportError &e) {
        printError(e.message());
        return 1;
    } catch (const DatabaseError &e) {
        printError(e.message());
        return 1;
    } catch (const ConversionError &e) {
        printError(e.message());
        return 1;
    } catch (const DecimalError &e) {
        printError(QString::fromUtf8(e.what()));
        return 1;
    }
    data.close();
    FirebirdConnection::close();
    return 0;
}
