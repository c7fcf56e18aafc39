#pragma once

#include "GbakJob.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class Session;

// "Создать резервную копию": gbak backs the database up into a file; its
// output is shown as it runs (or written to the report file), and the end is
// reported with gbak's own words. The dialog stays open for another run.
class TfrmBackup : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmBackup(Session &session, QWidget *parent = nullptr);
    ~TfrmBackup() override;

    // The run in progress or last run (tests wait for it).
    GbakJob *job() const { return m_job.get(); }

signals:
    void runFinished(bool ok);

protected:
    enum class Mode { Backup, Restore };
    TfrmBackup(Session &session, Mode mode, QWidget *parent);

    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void buildUi();
    void fillDefaults();
    void updateReportControls();
    void chooseBackupFile();
    void chooseReportFile();
    void run();
    void finished(bool ok, const QString &message);

    Session &m_session;
    Mode m_mode;
    QLineEdit *m_database = nullptr;
    QLineEdit *m_login = nullptr;
    QLineEdit *m_password = nullptr;
    QCheckBox *m_replace = nullptr;
    QLineEdit *m_backupFile = nullptr;
    QRadioButton *m_toScreen = nullptr;
    QRadioButton *m_toFile = nullptr;
    QLineEdit *m_reportFile = nullptr;
    QPushButton *m_reportButton = nullptr;
    QPlainTextEdit *m_output = nullptr;
    QPushButton *m_go = nullptr;
    std::unique_ptr<GbakJob> m_job;
};

// "Восстановить из резервной копии": the same with the choice to replace the
// working database, which happens only once the restored copy opens.
class TfrmRestore : public TfrmBackup
{
    Q_OBJECT
public:
    explicit TfrmRestore(Session &session, QWidget *parent = nullptr);
};
