/*
 * Connects the host's service actions to their windows and handles the main window's events.
 * attach() registers one opener per action name. followMainWindow() must be called before the exit
 * backup and chat reminder can work, since both depend on the main window's signals and on
 * m_mainWindow. Periods, protocol and chat open as host child windows, while backup, restore and
 * clearing run as modal dialogs. Clearing runs the database operation, then reloads lookups and
 * picks a new period and warehouse, reporting the changes in one message.
 */
#include "ServiceWindows.h"

#include "BackupCopies.h"
#include "DatabaseClearing.h"
#include "TfrmBackup.h"
#include "TfrmBackupMes.h"
#include "TfrmChat.h"
#include "TfrmChatRemind.h"
#include "TfrmClearDB.h"
#include "TfrmPeriodMan.h"
#include "TfrmProtocol.h"
#include "common/NumberFormat.h"
#include "platform/data/DataRoutines.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Program.h"
#include "shell/Session.h"
#include "shell/TfrmMain.h"
#include "shell/WindowHost.h"
#include "shell/WorkChoice.h"

ServiceWindows::ServiceWindows(Session &session, WindowHost &host, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_host(host)
{
}

ServiceWindows::~ServiceWindows()
{
    // The reminder is parented to the main window. The QPointer is null if that window already
    // destroyed it, and deleting null does nothing.
    delete m_reminder;
}

void ServiceWindows::attach()
{
    m_host.setOpener(QStringLiteral("acPeriodMan"), [this]() { openPeriods(); });
    m_host.setOpener(QStringLiteral("acDBBackup"), [this]() { openBackup(); });
    m_host.setOpener(QStringLiteral("acDBRestore"), [this]() { openRestore(); });
    m_host.setOpener(QStringLiteral("acDBClear"), [this]() { clearDatabase(); });
    m_host.setOpener(QStringLiteral("acDBProtocol"), [this]() { openProtocol(); });
    m_host.setOpener(QStringLiteral("acDBChat"), [this]() { openChat(); });
}

void ServiceWindows::followMainWindow(TfrmMain &window)
{
    m_mainWindow = &window;
    connect(&window, &TfrmMain::programClosing, this, &ServiceWindows::runExitBackup);
    connect(&window, &TfrmMain::chatMessageWaiting, this, &ServiceWindows::remindOfChat);
    // Keeps the reminder placed by the main window when it moves, but only while the reminder is
    // visible.
    connect(&window, &TfrmMain::placementChanged, this, [this]() {
        if (m_reminder && m_reminder->isVisible())
            m_reminder->placeBy(m_mainWindow);
    });
}

void ServiceWindows::openPeriods()
{
    // The connection is made inside the factory, so every period window it creates forwards
    // currentPeriodChanged as periodChanged.
    m_host.openChild(QStringLiteral("periods"), [this]() -> QWidget * {
        auto *window = new TfrmPeriodMan(m_session, &m_host);
        connect(window, &TfrmPeriodMan::currentPeriodChanged, this, &ServiceWindows::periodChanged);
        return window;
    });
}

void ServiceWindows::openBackup()
{
    // Modal and on the stack; the dialog is gone when exec() returns.
    TfrmBackup dialog(m_session, m_host.dialogParent());
    dialog.exec();
}

void ServiceWindows::openRestore()
{
    TfrmRestore dialog(m_session, m_host.dialogParent());
    dialog.exec();
}

void ServiceWindows::openProtocol()
{
    m_host.openChild(QStringLiteral("protocol"), [this]() -> QWidget * { return new TfrmProtocol(m_session, &m_host); });
}

void ServiceWindows::openChat()
{
    m_host.openChild(QStringLiteral("chat"), [this]() -> QWidget * { return new TfrmChat(m_session); });
}

void ServiceWindows::clearDatabase()
{
    // The dialog gets the configured connect database and today's date; anything but Accepted
    // leaves the database untouched.
    TfrmClearDB dialog(m_session.TMyApplicationOptions.ConnectDatabase, QDate::currentDate(), m_host.dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ClearChoice choice = dialog.choice();
    QString generatorProblem;
    // An exception is reported and stops before any reload. A non-empty returned text is not a
    // failure but a warning added to the final message.
    try {
        generatorProblem = DatabaseClearing::run(m_session.database(), choice);
    } catch (const std::exception &error) {
        ReportProgramError(m_session, error);
        return;
    }
    afterClearing(choice.periods, choice.places, choice.users, generatorProblem);
}

void ServiceWindows::afterClearing(bool periods, bool places, bool users, const QString &generatorProblem)
{
    QString text = QStringLiteral("Очистка базы данных произведена.\n\n");
    try {
        // Each active lookup dataset is reopened so cleared rows disappear, then the nomenclature
        // module is closed and reopened.
        for (DataSet *lookup : m_session.DM().dataSets())
            if (lookup->isActive())
                Reopen(*lookup);
        m_session.DMNomenk().closeAll();
        m_session.DMNomenk().openAll();
        if (periods) {
            // The lowest remaining period ID becomes current. When the query yields no positive
            // ID, -1 is passed so that no period is chosen.
            const int first = GetSingleInt(m_session.database(), QStringLiteral("SELECT FIRST 1 ID FROM RPERIOD ORDER BY ID"),
                                           QStringLiteral("ID"));
            WorkChoice::ChoosePeriod(m_session, first > 0 ? first : -1);
            // The new period is named only when one was actually chosen.
            if (m_session.TGL.RPeriodId >= 0)
                text += QStringLiteral("Установлен новый текущий рабочий период: ")
                        + m_session.TGL.RPeriodDate1.toString(RegionalForm::ShortDateFormat) + QLatin1Char('-')
                        + m_session.TGL.RPeriodDate2.toString(RegionalForm::ShortDateFormat) + QLatin1Char('\n');
            emit periodChanged();
        }
        if (places) {
            DataSet &warehouses = m_session.DM().cdsSkladLU;
            if (!warehouses.isActive())
                warehouses.open();
            // With no warehouses left, the choice is cleared with -1 and an empty name; otherwise
            // the first row is chosen.
            if (warehouses.isEmpty()) {
                WorkChoice::ChooseSklad(m_session, -1, QString());
            } else {
                warehouses.first();
                const QString name = warehouses.field(QStringLiteral("NAME"))->asString();
                WorkChoice::ChooseSklad(m_session, warehouses.field(QStringLiteral("ID"))->asInteger(), name);
                text += QStringLiteral("Установлен новый текущий склад: ") + name + QLatin1Char('\n');
            }
            emit warehouseChanged();
        }
    } catch (const std::exception &error) {
        // A reload error is reported, but the summary below is still shown.
        ReportProgramError(m_session, error);
    }
    m_host.showStatus(QString());
    if (users)
        text += QStringLiteral("\nПерезапустите программу и войдите как пользователь \"Администратор\" с паролем, "
                               "заданным при очистке.\n");
    if (!generatorProblem.isEmpty())
        text += QLatin1Char('\n') + generatorProblem + QLatin1Char('\n');
    // A generator problem turns the summary into a warning instead of an information box.
    MessageBoxApp(text, QMessageBox::Ok, generatorProblem.isEmpty() ? QMessageBox::Information : QMessageBox::Warning,
                  QMessageBox::Ok, m_host.dialogParent());
}

void ServiceWindows::runExitBackup()
{
    const TMyApplicationOptionsState &options = m_session.TMyApplicationOptions;
    // Runs only for connect kind 1 with a local database name, and only if automatic backup or
    // deleting old copies is enabled.
    if (options.DB_ConnectKind != 1 || options.DB_LocalDBName.isEmpty() || (!options.AutoBackup && !options.DeleteOldBackups))
        return;
    QStringList problems;
    {
        // The note lives in its own block, so it closes before any problem message appears.
        TfrmBackupMes note;
        if (options.AutoBackup) {
            note.showText(QStringLiteral("Подождите, идет создание резервной копии..."));
            const QString failure = BackupCopies::makeCopy(options.DB_LocalDBName, QDateTime::currentDateTime());
            if (!failure.isEmpty())
                problems << QStringLiteral("Резервная копия базы данных не создана.\n") + failure;
        }
        if (options.DeleteOldBackups) {
            note.showText(QStringLiteral("Подождите, идет удаление старых резервных копий..."));
            const BackupCopies::CleanUp cleanUp =
                BackupCopies::deleteOld(options.DB_LocalDBName, QDate::currentDate(), options.DeleteOldBackupsDays);
            for (const QString &file : cleanUp.failed)
                problems << QStringLiteral("Не удалось удалить старую резервную копию ") + file;
        }
    }
    if (!problems.isEmpty())
        MessageBoxApp(problems.join(QStringLiteral("\n\n")), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, nullptr);
}

void ServiceWindows::remindOfChat(int newestId)
{
    // IDs at or below the last one shown are ignored, so each new message raises the reminder
    // once.
    if (newestId <= m_session.OptionsNV.LastChatMesId)
        return;
    if (!m_reminder) {
        // Created once, on first need, as a child of the main window; later calls reuse it.
        m_reminder = new TfrmChatRemind(m_mainWindow);
        connect(m_reminder, &TfrmChatRemind::openChatRequested, this, &ServiceWindows::openChat);
    }
    m_reminder->placeBy(m_mainWindow);
    m_reminder->show();
    m_reminder->raise();
    // Shown: the message counts as seen.
    m_session.OptionsNV.LastChatMesId = newestId;
}

TfrmChatRemind *ServiceWindows::reminder() const
{
    return m_reminder;
}
