#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

// What the backup and restore dialogs ask of gbak.
struct GbakRequest
{
    enum class Kind { Backup, Restore };
    Kind kind = Kind::Backup;
    QString database;    // a file, an alias or "server[/port]:path"
    QString login;
    QString password;    // handed over in gbak's environment, never on its command line
    QString backupFile;
    QString reportFile;  // empty: gbak's output goes to the window
    bool replace = false; // restore over the working database (once the restored copy opens)
};

namespace Gbak {

// Debian's gbak beside the program, else on PATH; empty when there is none.
QString findTool();
// "server[/port]:path" rather than a file of this computer.
bool isServerPath(const QString &database);
// gbak's arguments for one run: the source and target as given, the user,
// verbose output and, when set, the report file. Never the password.
QStringList arguments(const GbakRequest &request, const QString &source, const QString &target,
                      bool replaceTarget = false);
// The file a run writes first: beside the final one, renamed only on success.
QString partName(const QString &finalPath);

} // namespace Gbak

// One backup or restore with gbak, run without blocking the window: its
// output arrives as it is written, and the end says whether the result is in
// place. A backup is written under a temporary name and takes its own name
// only when gbak succeeded. A restore that replaces a database goes into a
// new file first; only a copy that opens takes the old one's place.
class GbakJob : public QObject
{
    Q_OBJECT
public:
    explicit GbakJob(QObject *parent = nullptr);
    ~GbakJob() override;

    // Starts the job; false (and the message in error()) when it cannot start.
    // tool: the gbak program (Gbak::findTool() when empty).
    bool start(const GbakRequest &request, const QString &tool = QString());
    bool isRunning() const { return m_running; }
    QString error() const { return m_error; }
    // Waits for the end (tests, the program's close); true when it succeeded.
    bool waitForFinished(int msecs = 300000);
    bool succeeded() const { return m_succeeded; }
    QString resultText() const { return m_result; }

signals:
    void output(const QString &text);
    void finished(bool ok, const QString &message);

private:
    struct Step
    {
        QStringList arguments;
        std::function<QString()> after; // runs on gbak's success; an error text stops the job
        std::function<void()> cleanUp;   // runs when this step or a later one fails
    };
    void runNext();
    void onFinished(int exitCode, QProcess::ExitStatus status);
    void finish(bool ok, const QString &message);
    QString gbakFailure() const;
    QString verifyOpens(const QString &database) const;

    GbakRequest m_request;
    QString m_tool;
    QList<Step> m_steps;
    QList<std::function<void()>> m_cleanUps;
    QProcess *m_process = nullptr;
    QString m_log; // gbak's own words of the current step
    QString m_successText;
    QString m_error;
    QString m_result;
    bool m_running = false;
    bool m_succeeded = false;
};
