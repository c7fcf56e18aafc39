/*
 * Runs gbak backups and restores as a queue of steps, each one gbak run plus an optional
 * after-check and an optional clean-up. start() checks the request, builds the steps for one of
 * four cases (backup, new restore, replacing restore of a local file, replacing restore on a
 * server) and calls runNext(), which starts the single shared QProcess on the first step.
 * onFinished() takes that step, runs its after-check and either moves on or calls finish().
 * finish() runs the collected clean-ups on failure and emits finished() once, guarded by
 * m_running, while gbak's merged output is kept per step in m_log and forwarded through output().
 */
#include "GbakJob.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTimer>

namespace Gbak {

QString findTool()
{
    // A gbak in the program's own directory wins over one on PATH; findExecutable returns an empty
    // string when PATH has none, which start() reports.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/gbak");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QStandardPaths::findExecutable(QStringLiteral("gbak"));
}

bool isServerPath(const QString &database)
{
    // A server path needs a colon past the first character and no leading slash:
    // "srv/3051:/db/a.fdb" gives true, "/data/a:b.fdb" and ":x" give false.
    const qsizetype colon = database.indexOf(QLatin1Char(':'));
    return colon > 0 && !database.startsWith(QLatin1Char('/'));
}

QStringList arguments(const GbakRequest &request, const QString &source, const QString &target, bool replaceTarget)
{
    // Order: mode switch, optional -user, source, target, -v, optional -y report. A plain restore
    // uses -c; with replaceTarget it uses -rep. Example: a restore with login "admin" gives -c
    // -user admin b.fbk d.fdb -v.
    QStringList args;
    if (request.kind == GbakRequest::Kind::Backup)
        args << QStringLiteral("-b");
    else
        args << (replaceTarget ? QStringLiteral("-rep") : QStringLiteral("-c"));
    if (!request.login.isEmpty())
        args << QStringLiteral("-user") << request.login;
    args << source << target << QStringLiteral("-v");
    if (!request.reportFile.isEmpty())
        args << QStringLiteral("-y") << request.reportFile;
    return args;
}

QString partName(const QString &finalPath)
{
    // Example: "/copies/a.fbk" becomes "/copies/a.fbk.part", in the same folder, so the final
    // rename stays within one directory.
    return finalPath + QStringLiteral(".part");
}

} // namespace Gbak

namespace {

// Splits "server[/port]:path" for the connection check. Example "srv/3051:/db/a.fdb": the colon is
// at 8, so server is "srv/3051" and the database is "/db/a.fdb". The slash at 3 leaves "3051", a
// positive number, so port is 3051 and host is "srv". If the text after the slash is not a
// positive number, the whole "server" part stays the host and port keeps its default. user is set
// only for a non-empty login.
ConnectionParams paramsFor(const QString &database, const QString &login, const QString &password)
{
    ConnectionParams params;
    if (Gbak::isServerPath(database)) {
        const qsizetype colon = database.indexOf(QLatin1Char(':'));
        QString server = database.left(colon);
        params.database = database.mid(colon + 1);
        const qsizetype slash = server.lastIndexOf(QLatin1Char('/'));
        bool isPort = false;
        const int port = slash > 0 ? server.mid(slash + 1).toInt(&isPort) : 0;
        if (isPort && port > 0) {
            params.port = port;
            server = server.left(slash);
        }
        params.host = server;
    } else {
        params.database = database;
    }
    if (!login.isEmpty())
        params.user = login;
    params.password = password;
    return params;
}

// The last lines of a text: what gbak says when it gives up.
QString lastLines(const QString &text, int count)
{
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() > count)
        lines = lines.mid(lines.size() - count);
    return lines.join(QLatin1Char('\n')).trimmed();
}

} // namespace

GbakJob::GbakJob(QObject *parent)
    : QObject(parent)
{
}

GbakJob::~GbakJob()
{
    // Disconnecting first stops the killed process from delivering finished or errorOccurred into
    // an object being destroyed; the wait is capped at 5 s. A job still running then has its
    // registered clean-ups run without any finished() signal.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(5000);
    }
    if (m_running)
        for (const auto &cleanUp : std::as_const(m_cleanUps))
            cleanUp();
}

bool GbakJob::start(const GbakRequest &request, const QString &tool)
{
    // These three are reset on every call, including one refused because a job is still running.
    m_error.clear();
    m_result.clear();
    m_succeeded = false;
    if (m_running) {
        m_error = QStringLiteral("Предыдущая операция еще не закончена.");
        return false;
    }
    m_request = request;
    m_tool = tool.isEmpty() ? Gbak::findTool() : tool;
    // An explicit tool path that is not executable is named in the message; an empty search result
    // names gbak itself.
    if (m_tool.isEmpty() || !QFileInfo(m_tool).isExecutable()) {
        m_error = QStringLiteral("Не найден файл ")
                  + (m_tool.isEmpty() ? QStringLiteral("gbak (пакет firebird3.0-utils)") : m_tool);
        return false;
    }
    if (request.database.trimmed().isEmpty() || request.backupFile.trimmed().isEmpty()) {
        m_error = QStringLiteral("Укажите файл базы данных и файл резервной копии.");
        return false;
    }
    // A leftover report is removed before the run because gbakFailure() reads that file, and old
    // text would be mixed into this run's failure message.
    if (!request.reportFile.isEmpty() && QFileInfo::exists(request.reportFile) && !QFile::remove(request.reportFile)) {
        m_error = QStringLiteral("Не удалось удалить старый файл отчета ") + request.reportFile;
        return false;
    }

    // Steps and clean-ups are reset only once every check has passed, so a refused start leaves a
    // running job's lists untouched.
    m_steps.clear();
    m_cleanUps.clear();
    const QString database = request.database.trimmed();
    const QString backup = request.backupFile.trimmed();
    const bool server = Gbak::isServerPath(database);

    if (request.kind == GbakRequest::Kind::Backup) {
        const QString part = Gbak::partName(backup);
        // Creates the backup's folder and drops a stale .part before gbak writes. The clean-up
        // removes the .part if this or a later step fails.
        QDir().mkpath(QFileInfo(backup).absolutePath());
        QFile::remove(part);
        m_steps << Step{Gbak::arguments(request, database, part),
                        [backup, part]() -> QString {
                            // An earlier copy under the name goes only once the new one is in its place.
                            const QString earlier = backup + QStringLiteral(".old");
                            // Swap order: the existing copy goes to .old, the .part takes the
                            // name, and .old is deleted last. If the second rename fails, .old is
                            // renamed back, so a copy stays under the name at each step.
                            const bool replacing = QFileInfo::exists(backup);
                            QFile::remove(earlier);
                            if (replacing && !QFile::rename(backup, earlier))
                                return QStringLiteral("Не удалось заменить файл ") + backup;
                            if (!QFile::rename(part, backup)) {
                                if (replacing)
                                    QFile::rename(earlier, backup);
                                return QStringLiteral("Не удалось переименовать ") + part + QStringLiteral(" в ") + backup;
                            }
                            QFile::remove(earlier);
                            return QString();
                        },
                        [part]() { QFile::remove(part); }};
        m_successText = QStringLiteral("Резервная копия создана:\n") + backup;
    } else if (!request.replace) {
        // A new database: gbak itself refuses a file that exists, but say so in our words.
        if (!server && QFileInfo::exists(database)) {
            // The existence check covers local files only, because a server path cannot be looked
            // up from here.
            m_error = QStringLiteral("Файл базы данных %1 уже существует.\nЧтобы заменить его, отметьте "
                                     "\"Заменить имеющуюся базу данных\" или укажите новый файл.")
                          .arg(database);
            return false;
        }
        // New database: the after-check opens the restored file. On failure the clean-up deletes
        // the file gbak created if it is local; a server file is left.
        m_steps << Step{Gbak::arguments(request, backup, database),
                        [this, database]() { return verifyOpens(database); },
                        [server, database]() {
                            if (!server)
                                QFile::remove(database);
                        }};
        m_successText = QStringLiteral("База данных восстановлена из резервной копии:\n") + database;
    } else if (!server) {
        // Local replace: gbak restores into the .part file, which must open before it is renamed
        // over the database. With no existing database, a plain rename is enough.
        const QString part = Gbak::partName(database);
        QFile::remove(part);
        m_steps << Step{Gbak::arguments(request, backup, part),
                        [this, part, database]() -> QString {
                            const QString refusal = verifyOpens(part);
                            if (!refusal.isEmpty())
                                return refusal;
                            if (!QFileInfo::exists(database))
                                return QFile::rename(part, database) ? QString()
                                                                     : QStringLiteral("Не удалось переименовать ") + part;
                            // The working database moves to .old before the new one takes its
                            // name. If that fails, .old is renamed back and the original stays in
                            // use.
                            const QString old = database + QStringLiteral(".old");
                            QFile::remove(old);
                            if (!QFile::rename(database, old))
                                return QStringLiteral("Не удалось заменить файл ") + database
                                       + QStringLiteral(": он занят или нет прав на его папку.");
                            if (!QFile::rename(part, database)) {
                                QFile::rename(old, database);
                                return QStringLiteral("Не удалось заменить файл ") + database;
                            }
                            QFile::remove(old);
                            return QString();
                        },
                        [part]() { QFile::remove(part); }};
        m_successText = QStringLiteral("База данных восстановлена из резервной копии и заменена:\n") + database;
    } else {
        // On a server the file cannot be renamed from here: the copy is first
        // restored beside it and opened, and only then restored over it.
        const QString scratch = Gbak::partName(database);
        // Server replace runs gbak twice: first into the scratch name, which must open, then with
        // -rep over the real database. These steps have no clean-ups, so the scratch copy stays on
        // the server, as the success text says.
        m_steps << Step{Gbak::arguments(request, backup, scratch), [this, scratch]() { return verifyOpens(scratch); }, {}};
        m_steps << Step{Gbak::arguments(request, backup, database, true),
                        [this, database]() { return verifyOpens(database); }, {}};
        m_successText = QStringLiteral("База данных восстановлена из резервной копии и заменена:\n") + database
                        + QStringLiteral("\nПроверочная копия осталась на сервере: ") + scratch;
    }

    // m_running is set before the first run because finish() and onFinished() ignore every call
    // while it is false.
    m_running = true;
    runNext();
    return true;
}

void GbakJob::runNext()
{
    // An empty queue means every step and its after-check succeeded.
    if (m_steps.isEmpty()) {
        finish(true, m_successText);
        return;
    }
    // The log is cleared per step so a failure message quotes only the step that failed.
    m_log.clear();
    // One process is created and reused for every step, so its signal connections are made only
    // once.
    if (!m_process) {
        m_process = new QProcess(this);
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        connect(m_process, &QProcess::readyReadStandardOutput, this, [this]() {
            const QString text = QString::fromLocal8Bit(m_process->readAllStandardOutput());
            m_log += text;
            emit output(text);
        });
        connect(m_process, &QProcess::finished, this, &GbakJob::onFinished);
        connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            // Only FailedToStart ends the job here. A run that did start ends through onFinished
            // with a non-zero code or an abnormal exit.
            if (error == QProcess::FailedToStart)
                finish(false, QStringLiteral("Не удалось запустить ") + m_tool + QStringLiteral(": ") + m_process->errorString());
        });
    }
    // The password goes through ISC_PASSWORD. Any inherited value is removed first, so an empty
    // password never passes on the parent's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("ISC_PASSWORD"));
    if (!m_request.password.isEmpty())
        environment.insert(QStringLiteral("ISC_PASSWORD"), m_request.password);
    m_process->setProcessEnvironment(environment);
    // The step's clean-up is registered when it starts, so a failure in this step removes its
    // partial output along with earlier steps' files.
    const Step &step = m_steps.first();
    if (step.cleanUp)
        m_cleanUps << step.cleanUp;
    // Echoes the command line to the window; the arguments never hold the password.
    emit output(QStringLiteral("gbak ") + step.arguments.join(QLatin1Char(' ')) + QLatin1Char('\n'));
    m_process->start(m_tool, step.arguments);
}

void GbakJob::onFinished(int exitCode, QProcess::ExitStatus status)
{
    // Ignores a finish that arrives after the job already ended, e.g. after a start failure was
    // reported.
    if (!m_running)
        return;
    if (status != QProcess::NormalExit || exitCode != 0) {
        finish(false, gbakFailure());
        return;
    }
    // The step is copied out before its after-check runs, so the queue holds only later steps when
    // runNext() is called.
    const Step step = m_steps.takeFirst();
    const QString refusal = step.after ? step.after() : QString();
    if (!refusal.isEmpty()) {
        finish(false, refusal);
        return;
    }
    runNext();
}

void GbakJob::finish(bool ok, const QString &message)
{
    // The guard makes finish() act once per job, so finished() is emitted exactly once.
    if (!m_running)
        return;
    m_running = false;
    if (!ok)
        for (const auto &cleanUp : std::as_const(m_cleanUps))
            cleanUp();
    m_cleanUps.clear();
    m_steps.clear();
    m_succeeded = ok;
    // A failure gets a heading naming the failed operation, followed by gbak's or the check's own
    // words.
    m_result = ok ? message
                  : (m_request.kind == GbakRequest::Kind::Backup ? QStringLiteral("Резервная копия не создана.\n\n")
                                                                : QStringLiteral("База данных не восстановлена.\n\n"))
                        + message;
    emit finished(ok, m_result);
}

QString GbakJob::gbakFailure() const
{
    // The last 12 log lines and the report file are merged, and the last 12 lines of the result
    // are kept. With neither source saying anything, the exit code is shown, or -1 without a
    // process.
    QString said = lastLines(m_log, 12);
    if (!m_request.reportFile.isEmpty()) {
        QFile report(m_request.reportFile);
        if (report.open(QIODevice::ReadOnly))
            said = lastLines(said + QLatin1Char('\n') + QString::fromLocal8Bit(report.readAll()), 12);
    }
    if (said.isEmpty())
        said = QStringLiteral("gbak завершился с кодом %1.").arg(m_process ? m_process->exitCode() : -1);
    return said;
}

QString GbakJob::verifyOpens(const QString &database) const
{
    // One fixed connection name is closed after every check, so each later check opens afresh
    // under it. A query on the system relations proves the file is usable; open failures arrive as
    // DatabaseError.
    const QString name = QStringLiteral("kalmiraRestoreCheck");
    QString refusal;
    try {
        const QSqlDatabase db = FirebirdConnection::open(paramsFor(database, m_request.login, m_request.password), name);
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS")) || !query.next())
            refusal = query.lastError().text();
    } catch (const DatabaseError &error) {
        refusal = error.message();
    }
    FirebirdConnection::close(name);
    if (refusal.isEmpty())
        return QString();
    return QStringLiteral("Восстановленная база данных %1 не открывается:\n%2").arg(database, refusal);
}

bool GbakJob::waitForFinished(int msecs)
{
    // A local event loop quits on finished() or on the single-shot timer. The result is false on
    // timeout, while still running, or when the job failed. Queued events, including gbak's
    // output, are handled while it waits.
    if (m_running) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(this, &GbakJob::finished, &loop, &QEventLoop::quit);
        timer.start(msecs);
        loop.exec();
    }
    return !m_running && m_succeeded;
}
