/*
 * Main shell window: a centre label, four status-bar panels and three menus whose actions either
 * work offline or need a live connection. Actions created with needsConnection go into
 * m_connectedActions, and updateActions enables them only while TGL.Connected, with the connect
 * action doing the opposite. The first showEvent translates the form and, with AutoConnect set,
 * queues connectToDatabase, which runs the login steps, sets the lookup sorting, starts the
 * session with progress on the centre label, then asks for a warehouse. Each path that changes the
 * connection ends in updateActions and updateStatusBar, so the menus and panels follow TGL.
 */
#include "StartFrame.h"

#include "ApplicationOptions.h"
#include "LoginSteps.h"
#include "MainActions.h"
#include "Session.h"
#include "TDM.h"
#include "TfrmChoosePeriod.h"
#include "TfrmChooseSklad.h"
#include "TfrmConInfo.h"
#include "TfrmOptions.h"
#include "TfrmOptionsUchet.h"
#include "common/Language.h"
#include "common/WorkState.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdConnection.h"
#include "platform/ui/MessageBoxApp.h"

#include <QApplication>
#include <QCloseEvent>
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
    // Panel 0 gets stretch 1 and the other three get 0, so the first panel takes the spare width.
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
        // Even though the action is enabled only when connected, a non-empty refusal from the
        // main-action table still stops here with a warning before the dialog opens.
        const QString refusal = MainActionRefusal(*FindMainAction(QStringLiteral("acDocsChoosePeriod")));
        if (!refusal.isEmpty()) {
            MessageBoxApp(refusal, QMessageBox::Ok, QMessageBox::Warning);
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
        // The data module sees new options only when the dialog emits optionsApplied; this
        // connection lives only as long as the stack dialog.
        connect(&dialog, &TfrmOptions::optionsApplied, this, [this]() { Session::ApplyOptions(m_dm); });
        dialog.exec();
    });
    connect(addAction(service, "acOptionsUchet", QStringLiteral("Настройки учета..."), true), &QAction::triggered, this, [this]() {
        const QString refusal = MainActionRefusal(*FindMainAction(QStringLiteral("acOptionsUchet")));
        if (!refusal.isEmpty()) {
            MessageBoxApp(refusal, QMessageBox::Ok, QMessageBox::Warning);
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
    // showEvent can arrive more than once, and the flag limits translation and auto-connect to the
    // first one.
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
    // The session is stopped only when one is running, and the close is accepted in both cases.
    if (TGL.Connected)
        Session::Stop(m_dm, QStringLiteral("Закрытие программы"));
    event->accept();
}

bool StartFrame::connectToDatabase()
{
    // When already connected, the call reports success without another login.
    if (TGL.Connected)
        return true;
    // The login dialog runs only after the local database check passes; if either step fails, the
    // actions and status bar are refreshed and false is returned.
    if (!LoginSteps::EnsureLocalDatabase(this)
        || !LoginSteps::RunLoginDialog(this, [this](const QString &text) { updateStatusBar(text); })) {
        updateActions();
        updateStatusBar();
        return false;
    }

    const TMyApplicationOptionsState &options = TMyApplicationOptions;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString refusal;
    try {
        // Sorting is set before Session::Start runs, from the workstation options.
        m_dm.setSorting(options.Postav, options.Pokup, options.Cagent);
        refusal = Session::Start(m_dm, OptionsNV.LogEnabled, [this](int, const QString &text) {
            m_state->setText(text);
            m_state->repaint();
        });
    } catch (const DatabaseError &error) {
        Session::Stop(m_dm, QString());
        refusal = error.message();
    }
    // The cursor is restored and the label is cleared on every path, before any message box is
    // shown.
    QApplication::restoreOverrideCursor();
    m_state->clear();
    updateActions();
    if (!refusal.isEmpty()) {
        MessageBoxApp(refusal, QMessageBox::Ok, QMessageBox::Information, QMessageBox::Ok, this);
        updateStatusBar();
        return false;
    }
    updateStatusBar();
    // After a successful start, the warehouse dialog is prepared with allowCancel false.
    chooseSklad(false);
    return true;
}

void StartFrame::disconnectFromDatabase(bool ask)
{
    if (!TGL.Connected)
        return;
    // With ask false, the confirmation is skipped and the session stops at once.
    if (ask && !LoginSteps::ConfirmDisconnect(this))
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
    // texts.value(i) gives an empty string for any index StatusTexts did not fill, so surplus
    // panels are blanked instead of indexed past the end.
    const QStringList texts = Session::StatusTexts(message);
    for (int i = 0; i < m_panels.size(); ++i)
        m_panels[i]->setText(texts.value(i));
    setWindowTitle(LoginSteps::WindowTitle());
    if (TGL.Connected)
        m_state->setText(QStringLiteral("Склад: %1;   Реализация: %2").arg(TGL.SkladName, TGL.SkladRealizName));
    else
        m_state->setText(QStringLiteral("Нет подключения к базе данных."));
}
