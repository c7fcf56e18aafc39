#include "StartFrame.h"

#include "ApplicationOptions.h"
#include "LocalDatabase.h"
#include "Session.h"
#include "TDM.h"
#include "TfrmChoosePeriod.h"
#include "TfrmChooseSklad.h"
#include "TfrmConInfo.h"
#include "TfrmConnectDB.h"
#include "TfrmOptions.h"
#include "TfrmOptionsUchet.h"
#include "common/InterfaceFlags.h"
#include "common/Language.h"
#include "common/ListFill.h"
#include "common/WorkState.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdConnection.h"
#include "platform/ui/MessageBoxApp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

StartFrame::StartFrame(TDM &dm, QWidget *parent)
    : QMainWindow(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(TGL.AppTitle);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("lbState"));
    m_state->setAlignment(Qt::AlignCenter);
    setCentralWidget(m_state);
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("SBPanel%1").arg(i));
        statusBar()->addWidget(panel, i == 0 ? 1 : 0);
        m_panels << panel;
    }

    QMenu *database = menuBar()->addMenu(QStringLiteral("База данных"));
    database->setObjectName(QStringLiteral("mnuDatabase"));
    m_connect = addAction(database, "acDBConnect", QStringLiteral("Подключиться к базе данных..."), false);
    connect(m_connect, &QAction::triggered, this, &StartFrame::connectToDatabase);
    connect(addAction(database, "acDBDisconnect", QStringLiteral("Отключиться от базы данных"), true), &QAction::triggered,
            this, [this]() { disconnectFromDatabase(true); });
    connect(addAction(database, "acConInfo", QStringLiteral("Информация о соединении..."), true), &QAction::triggered, this, [this]() {
        TfrmConInfo info(this);
        info.exec();
    });
    database->addSeparator();
    connect(addAction(database, "acExit", QStringLiteral("Выход"), false), &QAction::triggered, this, &QWidget::close);

    QMenu *documents = menuBar()->addMenu(QStringLiteral("Документы"));
    documents->setObjectName(QStringLiteral("mnuDocuments"));
    connect(addAction(documents, "acDocsChooseSklad", QStringLiteral("Выбрать склад..."), true), &QAction::triggered, this,
            [this]() { chooseSklad(true); });
    connect(addAction(documents, "acChoosePeriod", QStringLiteral("Выбрать рабочий период..."), true), &QAction::triggered, this, [this]() {
        if (!TDOSTUP.CHOOSE_RPERIOD) {
            MessageBoxApp(QStringLiteral("У вас нет права на эту операцию."), QMessageBox::Ok, QMessageBox::Warning);
            return;
        }
        TfrmChoosePeriod dialog(this);
        dialog.exec();
        updateStatusBar();
    });

    QMenu *service = menuBar()->addMenu(QStringLiteral("Сервис"));
    service->setObjectName(QStringLiteral("mnuService"));
    connect(addAction(service, "acOptionsApp", QStringLiteral("Настройка рабочего места..."), false), &QAction::triggered, this, [this]() {
        TfrmOptions dialog(this);
        connect(&dialog, &TfrmOptions::optionsApplied, this, [this]() {
            IF_ShowId = TMyApplicationOptions.IF_ShowId;
            IF_GotoEnter = TMyApplicationOptions.IF_GotoEnter;
            if (TGL.Connected)
                m_dm.setSorting(TMyApplicationOptions.Postav, TMyApplicationOptions.Pokup, TMyApplicationOptions.Cagent);
        });
        dialog.exec();
    });
    connect(addAction(service, "acOptionsUchet", QStringLiteral("Настройки учета..."), true), &QAction::triggered, this, [this]() {
        if (!TDOSTUP.WORK_DB) {
            MessageBoxApp(QStringLiteral("У вас нет права на эту операцию."), QMessageBox::Ok, QMessageBox::Warning);
            return;
        }
        TfrmOptionsUchet dialog(m_dm, this);
        dialog.exec();
    });

    resize(1000, 650);
    updateActions();
    updateStatusBar();
}

StartFrame::~StartFrame()
{
    SaveOptionsNV(TGL.DebugFlag);
}

QAction *StartFrame::addAction(QMenu *menu, const char *name, const QString &caption, bool needsConnection)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    if (needsConnection)
        m_connectedActions << action;
    return action;
}

void StartFrame::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // The seller's main window has a section of its own.
    TranslateForm(this, TGL.AppKind == 2 ? QStringLiteral("$CP") : QString(), true);
    if (TMyApplicationOptions.AutoConnect)
        QTimer::singleShot(0, this, &StartFrame::connectToDatabase);
}

void StartFrame::closeEvent(QCloseEvent *event)
{
    SaveOptions();
    if (TGL.Connected)
        Session::Stop(m_dm, QStringLiteral("Закрытие программы"));
    event->accept();
}

bool StartFrame::offerSampleDatabase(const QString &path)
{
    const auto answer = MessageBoxApp(QStringLiteral("База данных %1 не найдена.\nСоздать учебную базу данных?").arg(path),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::Yes, this);
    if (answer != QMessageBox::Yes)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        LocalDatabase::createSample(path);
    } catch (const DatabaseError &error) {
        QApplication::restoreOverrideCursor();
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, this);
        return false;
    }
    QApplication::restoreOverrideCursor();
    return true;
}

bool StartFrame::connectToDatabase()
{
    if (TGL.Connected)
        return true;
    const TMyApplicationOptionsState &options = TMyApplicationOptions;
    if (options.DB_ConnectKind == 1 && !QFileInfo::exists(options.ConnectParams.database)
        && !offerSampleDatabase(options.ConnectParams.database)) {
        return false;
    }
    TfrmConnectDB login(this);
    connect(&login, &TfrmConnectDB::statusText, this, [this](const QString &text) { updateStatusBar(text); });
    login.prepare({options.ConnectParams, options.ConnectDatabase, options.DB_DefaultUserName, options.DB_DefaultPassword});
    if (login.exec() != QDialog::Accepted || !TGL.Connected) {
        updateActions();
        updateStatusBar();
        return false;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString refusal;
    try {
        m_dm.setSorting(options.Postav, options.Pokup, options.Cagent);
        refusal = Session::Start(m_dm, OptionsNV.LogEnabled, [this](int, const QString &text) {
            m_state->setText(text);
            m_state->repaint();
        });
    } catch (const DatabaseError &error) {
        Session::Stop(m_dm, QString());
        refusal = error.message();
    }
    QApplication::restoreOverrideCursor();
    m_state->clear();
    updateActions();
    if (!refusal.isEmpty()) {
        MessageBoxApp(refusal, QMessageBox::Ok, QMessageBox::Information, QMessageBox::Ok, this);
        updateStatusBar();
        return false;
    }
    updateStatusBar();
    chooseSklad(false);
    return true;
}

void StartFrame::disconnectFromDatabase(bool ask)
{
    if (!TGL.Connected)
        return;
    if (ask && MessageBoxApp(QStringLiteral("Вы действительно хотите отключиться от \nбазы данных ")
                                 + TMyApplicationOptions.ConnectDatabase + QStringLiteral("?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No, this)
                   != QMessageBox::Yes)
        return;
    Session::Stop(m_dm, QStringLiteral("Отключение от базы данных"));
    updateActions();
    updateStatusBar();
}

void StartFrame::chooseSklad(bool allowCancel)
{
    TfrmChooseSklad dialog(m_dm, this);
    dialog.prepare(allowCancel);
    dialog.exec();
    updateStatusBar();
}

void StartFrame::updateActions()
{
    for (QAction *action : std::as_const(m_connectedActions))
        action->setEnabled(TGL.Connected);
    m_connect->setEnabled(!TGL.Connected);
}

void StartFrame::updateStatusBar(const QString &message)
{
    const QStringList texts = Session::StatusTexts(message);
    for (int i = 0; i < m_panels.size(); ++i)
        m_panels[i]->setText(texts.value(i));
    setWindowTitle(TGL.Connected ? TGL.AppTitle + QStringLiteral(" - [") + TGL.SkladName + QLatin1Char(']') : TGL.AppTitle);
    if (TGL.Connected)
        m_state->setText(QStringLiteral("Склад: %1;   Реализация: %2").arg(TGL.SkladName, TGL.SkladRealizName));
    else
        m_state->setText(QStringLiteral("Нет подключения к базе данных."));
}
