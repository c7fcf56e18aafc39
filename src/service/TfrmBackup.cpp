/*
 * One dialog serves both backup and restore: Mode picks the titles, the file dialog kind, the help
 * topic and whether the replace box exists. buildUi() creates the widgets once, and every
 * showEvent resets the fields from the session options and the default backup folder. run() reads
 * the fields into a GbakRequest, checks it, asks for confirmation before replacing a database, and
 * starts a GbakJob whose output is appended to the memo as it arrives. finished() enables the
 * button again, shows gbak's closing message and emits runFinished, so the dialog can run again
 * without closing.
 */
#include "TfrmBackup.h"

#include "BackupCopies.h"
#include "common/Language.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Session.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The public constructor is always a backup dialog; restore is reached through TfrmRestore.
TfrmBackup::TfrmBackup(Session &session, QWidget *parent)
    : TfrmBackup(session, Mode::Backup, parent)
{
}

TfrmBackup::TfrmBackup(Session &session, Mode mode, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_mode(mode)
{
    // The object name differs by mode, so the two forms are translated and stored as separate
    // forms.
    setObjectName(mode == Mode::Backup ? QStringLiteral("frmBackup") : QStringLiteral("frmRestore"));
    setWindowTitle(mode == Mode::Backup ? QStringLiteral("Создать резервную копию")
                                        : QStringLiteral("Восстановить из резервной копии"));
    // The widgets must exist before TranslateForm walks the form.
    buildUi();
    TranslateForm(this);
}

TfrmBackup::~TfrmBackup() = default;

// Only passes Mode::Restore; all behaviour lives in TfrmBackup.
TfrmRestore::TfrmRestore(Session &session, QWidget *parent)
    : TfrmBackup(session, Mode::Restore, parent)
{
}

namespace {

// A narrow "..." button that sits to the right of a path edit.
QPushButton *browseButton(const char *name, QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedWidth(32);
    return button;
}

QWidget *withButton(QLineEdit *edit, QPushButton *button)
{
    // The row gets the edit's parent, and adding the edit to the row's layout moves the edit into
    // the row.
    auto *row = new QWidget(edit->parentWidget());
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    return row;
}

} // namespace

void TfrmBackup::buildUi()
{
    auto *databaseGroup = new QGroupBox(QStringLiteral("База данных"), this);
    databaseGroup->setObjectName(QStringLiteral("gbDatabase"));
    auto *databaseForm = new QFormLayout(databaseGroup);
    m_database = new QLineEdit(databaseGroup);
    m_database->setObjectName(QStringLiteral("edDatabase"));
    m_login = new QLineEdit(databaseGroup);
    m_login->setObjectName(QStringLiteral("edLogin"));
    m_password = new QLineEdit(databaseGroup);
    m_password->setObjectName(QStringLiteral("edPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    databaseForm->addRow(QStringLiteral("Файл базы данных или псевдоним"), m_database);
    databaseForm->addRow(QStringLiteral("Логин"), m_login);
    databaseForm->addRow(QStringLiteral("Пароль"), m_password);
    // The replace box exists only for restore and is checked by default; in backup mode m_replace
    // stays null, which run() checks.
    if (m_mode == Mode::Restore) {
        m_replace = new QCheckBox(QStringLiteral("Заменить имеющуюся базу данных"), databaseGroup);
        m_replace->setObjectName(QStringLiteral("chbReplace"));
        m_replace->setChecked(true);
        databaseForm->addRow(m_replace);
    }

    auto *backupGroup = new QGroupBox(QStringLiteral("Резервная копия"), this);
    backupGroup->setObjectName(QStringLiteral("gbBackup"));
    auto *backupForm = new QFormLayout(backupGroup);
    m_backupFile = new QLineEdit(backupGroup);
    m_backupFile->setObjectName(QStringLiteral("edBackupFile"));
    QPushButton *backupButton = browseButton("btnBackupFile", backupGroup);
    backupForm->addRow(QStringLiteral("Файл резервной копии"), withButton(m_backupFile, backupButton));
    connect(backupButton, &QPushButton::clicked, this, &TfrmBackup::chooseBackupFile);

    auto *outputGroup = new QGroupBox(QStringLiteral("Выводить информации о ходе выполнения"), this);
    outputGroup->setObjectName(QStringLiteral("gbOutput"));
    auto *outputLayout = new QVBoxLayout(outputGroup);
    m_toScreen = new QRadioButton(QStringLiteral("На экран"), outputGroup);
    m_toScreen->setObjectName(QStringLiteral("rbScreen"));
    m_toScreen->setChecked(true);
    m_toFile = new QRadioButton(QStringLiteral("В файл"), outputGroup);
    m_toFile->setObjectName(QStringLiteral("rbFile"));
    m_reportFile = new QLineEdit(outputGroup);
    m_reportFile->setObjectName(QStringLiteral("edReportFile"));
    m_reportButton = browseButton("btnReportFile", outputGroup);
    outputLayout->addWidget(m_toScreen);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_toFile);
    fileRow->addWidget(withButton(m_reportFile, m_reportButton), 1);
    outputLayout->addLayout(fileRow);
    // The two radio buttons are exclusive, so toggled on the screen button fires for a change
    // either way and covers the file button too.
    connect(m_toScreen, &QRadioButton::toggled, this, &TfrmBackup::updateReportControls);
    connect(m_reportButton, &QPushButton::clicked, this, &TfrmBackup::chooseReportFile);

    auto *note = new QLabel(QStringLiteral("Операция будет завершена, когда появится сообщение о ее результате."), this);
    note->setObjectName(QStringLiteral("lbNote"));
    note->setWordWrap(true);
    m_output = new QPlainTextEdit(this);
    m_output->setObjectName(QStringLiteral("meOutput"));
    m_output->setReadOnly(true);
    m_output->setMinimumHeight(160);

    m_go = new QPushButton(m_mode == Mode::Backup ? QStringLiteral("Создать") : QStringLiteral("Восстановить"), this);
    m_go->setObjectName(QStringLiteral("btnGo"));
    m_go->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *help = new QPushButton(QStringLiteral("Справка"), this);
    help->setObjectName(QStringLiteral("btnHelp"));
    connect(m_go, &QPushButton::clicked, this, &TfrmBackup::run);
    connect(cancel, &QPushButton::clicked, this, &TfrmBackup::reject);
    connect(help, &QPushButton::clicked, this, [this]() {
        ShowHelpTopic(m_mode == Mode::Backup ? QStringLiteral("_db_backup.htm") : QStringLiteral("_db_restore.htm"), this);
    });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_go);
    buttons->addWidget(cancel);
    buttons->addWidget(help);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(databaseGroup);
    layout->addWidget(backupGroup);
    layout->addWidget(outputGroup);
    layout->addWidget(note);
    layout->addWidget(m_output, 1);
    layout->addLayout(buttons);
    resize(620, 560);
}

void TfrmBackup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on every show, so the fields are reset each time and a password typed for an earlier
    // run is cleared.
    fillDefaults();
}

void TfrmBackup::fillDefaults()
{
    const TMyApplicationOptionsState &options = m_session.TMyApplicationOptions;
    m_database->setText(options.ConnectDatabase);
    m_login->setText(options.ConnectUserName);
    m_password->clear();
    const QDir folder(BackupCopies::defaultFolder());
    m_backupFile->setText(folder.filePath(QStringLiteral("backup.fbk")));
    m_reportFile->setText(folder.filePath(QStringLiteral("backup.log")));
    // Called directly because toggled does not fire when the radio state is unchanged, and the
    // report controls must still match it.
    updateReportControls();
}

void TfrmBackup::updateReportControls()
{
    const bool toFile = m_toFile->isChecked();
    m_reportFile->setEnabled(toFile);
    m_reportButton->setEnabled(toFile);
}

void TfrmBackup::chooseBackupFile()
{
    // Backup asks for a file to write and restore for an existing file to read; a cancelled dialog
    // returns an empty name.
    const QString name = m_mode == Mode::Backup
                             ? QFileDialog::getSaveFileName(this, QString(), m_backupFile->text(), QStringLiteral("fbk (*.fbk *.FBK)"))
                             : QFileDialog::getOpenFileName(this, QString(), m_backupFile->text(), QStringLiteral("fbk (*.fbk *.FBK)"));
    if (name.isEmpty())
        return;
    // The extension is added only when missing in any case: "copy" becomes "copy.fbk", while
    // "COPY.FBK" is kept as typed.
    m_backupFile->setText(name.endsWith(QStringLiteral(".fbk"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".fbk"));
}

void TfrmBackup::chooseReportFile()
{
    const QString name = QFileDialog::getSaveFileName(this, QString(), m_reportFile->text(), QStringLiteral("log (*.log *.LOG)"));
    if (!name.isEmpty())
        m_reportFile->setText(name.endsWith(QStringLiteral(".log"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".log"));
}

void TfrmBackup::run()
{
    // A click while gbak is still running does nothing, so one dialog never runs two jobs.
    if (m_job && m_job->isRunning())
        return;
    GbakRequest request;
    request.kind = m_mode == Mode::Backup ? GbakRequest::Kind::Backup : GbakRequest::Kind::Restore;
    request.database = m_database->text().trimmed();
    request.login = m_login->text().trimmed();
    request.password = m_password->text();
    request.backupFile = m_backupFile->text().trimmed();
    // With output to the screen the report file is left empty even if the edit holds a path.
    request.reportFile = m_toFile->isChecked() ? m_reportFile->text().trimmed() : QString();
    // In backup mode m_replace is null, so replace is false.
    request.replace = m_replace && m_replace->isChecked();
    if (m_toFile->isChecked() && request.reportFile.isEmpty()) {
        MessageBoxApp(QStringLiteral("Укажите файл отчета."), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, this);
        return;
    }
    // Only a restore that replaces the database asks; No or closing the question leaves the dialog
    // unchanged.
    if (request.kind == GbakRequest::Kind::Restore && request.replace) {
        const QString question =
            QStringLiteral("Внимание!\n\nВ результате выполнения данной операции база данных \n***  ") + request.database
            + QStringLiteral("  ***\n\nбудет удалена и заменена восстановленной базой данных из резервной копии\n***  ")
            + request.backupFile
            + QStringLiteral("  ***\n\nВся информация (документы, справочники, рабочие периоды) в указанной базе данных\n"
                             "будет уничтожена!\n\nТакже для успешного выполнения данной операции необходимо, чтобы в это время\n"
                             "другие пользователи не работали в программе.\n\n\nПродолжить выполнение?");
        if (MessageBoxApp(question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning, QMessageBox::No, this)
            != QMessageBox::Yes)
            return;
    }
    // Replacing the pointer destroys the previous job, which the guard above shows is not running.
    m_job = std::make_unique<GbakJob>();
    connect(m_job.get(), &GbakJob::output, this, [this](const QString &text) {
        m_output->moveCursor(QTextCursor::End);
        m_output->insertPlainText(text);
        m_output->ensureCursorVisible();
    });
    connect(m_job.get(), &GbakJob::finished, this, &TfrmBackup::finished);
    // The memo is cleared before start so that only this run's output is shown.
    m_output->clear();
    // When the job fails to start, its error is shown and the button stays enabled for another
    // attempt.
    if (!m_job->start(request)) {
        MessageBoxApp(m_job->error(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, this);
        return;
    }
    // Disabled until finished() runs for this job.
    m_go->setEnabled(false);
}

void TfrmBackup::finished(bool ok, const QString &message)
{
    m_go->setEnabled(true);
    // gbak's closing message goes both into the memo and into a box whose icon follows the result.
    m_output->appendPlainText(QLatin1Char('\n') + message);
    MessageBoxApp(message, QMessageBox::Ok, ok ? QMessageBox::Information : QMessageBox::Critical, QMessageBox::Ok, this);
    // Emitted last, after the button is enabled again and the message is shown.
    emit runFinished(ok);
}

void TfrmBackup::reject()
{
    // Leaving stops gbak; what it had written goes away with it.
    m_job.reset();
    // The job is destroyed before the dialog closes, so it does not outlive the leaving.
    QDialog::reject();
}
