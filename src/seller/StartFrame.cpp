/*
 * Runs the seller's main window without a document list: a database menu, a documents menu and a
 * service menu, a central state label and four status panels. The login controller's signals drive
 * it. Loading steps write to the state label, a coming disconnect closes the child windows, and a
 * finished one refreshes actions and status. Actions made with needsConnection are enabled only
 * while connected, and the connect action only while not connected. Child windows are kept by key
 * through QPointer, so a closed and deleted window drops out on its own and is made anew next
 * time.
 */
#include "StartFrame.h"

#include "common/Language.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/ApplicationOptions.h"
#include "shell/LoginController.h"
#include "shell/LoginSteps.h"
#include "shell/MainActions.h"
#include "shell/Session.h"
#include "shell/TDM.h"
#include "shell/TfrmChoosePeriod.h"
#include "shell/TfrmChooseSklad.h"
#include "shell/TfrmConInfo.h"
#include "shell/TfrmOptions.h"
#include "shell/TfrmOptionsUchet.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

StartFrame::StartFrame(Session &session, QWidget *parent)
    : QMainWindow(parent)
    , m_session(session)
    , m_login(new LoginController(session, this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(m_session.TGL.AppTitle);
    connect(m_login, &LoginController::status, this, &StartFrame::updateStatusBar);
    connect(m_login, &LoginController::loadingStep, this, [this](int, const QString &text) {
        m_state->setText(text);
        // repaint draws the step text at once instead of waiting for the event loop, so each step
        // shows while the login runs.
        m_state->repaint();
    });
    connect(m_login, &LoginController::aboutToDisconnect, this, [this]() {
        // A QPointer is null once its window was deleted, so windows already closed are skipped.
        for (const QPointer<QWidget> &child : std::as_const(m_children))
            if (child)
                child->close();
    });
    connect(m_login, &LoginController::disconnected, this, [this]() {
        updateActions();
        updateStatusBar();
    });
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("lbState"));
    m_state->setAlignment(Qt::AlignCenter);
    setCentralWidget(m_state);
    // The first panel takes the spare width (stretch 1) and the other three keep their natural
    // size. updateStatusBar fills all four.
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("SBPanel%1").arg(i));
        statusBar()->addWidget(panel, i == 0 ? 1 : 0);
        m_panels << panel;
    }

    QMenu *database = menuBar()->addMenu(QStringLiteral("База данных"));
    database->setObjectName(QStringLiteral("mnuDatabase"));
    // The connect action does not need a connection, so it stays out of m_connectedActions.
    // updateActions enables it the other way round.
    m_connect = addAction(database, "acDBConnect", QStringLiteral("Подключиться к базе данных..."), false);
    connect(m_connect, &QAction::triggered, this, &StartFrame::connectToDatabase);
    connect(addAction(database, "acDBDisconnect", QStringLiteral("Отключиться от базы данных"), true), &QAction::triggered,
            this, [this]() { disconnectFromDatabase(true); });
    connect(addAction(database, "acConInfo", QStringLiteral("Информация о соединении..."), true), &QAction::triggered, this, [this]() {
        TfrmConInfo info(m_session, this);
        info.exec();
    });
    database->addSeparator();
    // Closing the window goes through closeEvent, which saves the options and closes the program.
    connect(addAction(database, "acExit", QStringLiteral("Выход"), false), &QAction::triggered, this, &QWidget::close);

    QMenu *documents = menuBar()->addMenu(QStringLiteral("Документы"));
    documents->setObjectName(QStringLiteral("mnuDocuments"));
    connect(addAction(documents, "acDocsChooseSklad", QStringLiteral("Выбрать склад..."), true), &QAction::triggered, this,
            [this]() { chooseSklad(true); });
    connect(addAction(documents, "acChoosePeriod", QStringLiteral("Выбрать рабочий период..."), true), &QAction::triggered, this, [this]() {
        // The refusal is looked up under "acDocsChoosePeriod". A non-empty refusal is shown as a
        // warning, and the dialog does not open.
        const QString refusal = MainActionRefusal(*FindMainAction(QStringLiteral("acDocsChoosePeriod")), m_session);
        if (!refusal.isEmpty()) {
            MessageBoxApp(refusal, QMessageBox::Ok, QMessageBox::Warning);
            return;
        }
        TfrmChoosePeriod dialog(m_session, this);
        dialog.exec();
        // The status is refreshed so the panels and title show whatever the dialog chose.
        updateStatusBar();
    });

    QMenu *service = menuBar()->addMenu(QStringLiteral("Сервис"));
    service->setObjectName(QStringLiteral("mnuService"));
    connect(addAction(service, "acOptionsApp", QStringLiteral("Настройка рабочего места..."), false), &QAction::triggered, this, [this]() {
        TfrmOptions dialog(m_session, this);
        // This connection lives only as long as the dialog. Applied options reach the login
        // controller while the dialog is open.
        connect(&dialog, &TfrmOptions::optionsApplied, m_login, &LoginController::applyOptions);
        dialog.exec();
    });
    connect(addAction(service, "acOptionsUchet", QStringLiteral("Настройки учета..."), true), &QAction::triggered, this, [this]() {
        const QString refusal = MainActionRefusal(*FindMainAction(QStringLiteral("acOptionsUchet")), m_session);
        if (!refusal.isEmpty()) {
            MessageBoxApp(refusal, QMessageBox::Ok, QMessageBox::Warning);
            return;
        }
        TfrmOptionsUchet dialog(m_session, this);
        dialog.exec();
    });

    resize(1000, 650);
    // Before any login the session is not connected, so this enables only the connect and
    // non-connection actions and shows "Нет подключения".
    updateActions();
    updateStatusBar();
}

StartFrame::~StartFrame()
{
    // This runs on every destruction, whether or not a close event came first.
    SaveOptionsNV(m_session, m_session.TGL.DebugFlag);
}

QWidget *StartFrame::openChild(const QString &key, const std::function<QWidget *()> &create)
{
    if (QWidget *existing = m_children.value(key)) {
        // An existing window is restored from minimized, raised and focused, and create is not
        // called.
        existing->showNormal();
        existing->raise();
        existing->activateWindow();
        return existing;
    }
    QWidget *window = create();
    // A null result from create is neither recorded nor shown.
    if (!window)
        return nullptr;
    // With Qt::Window the child is a top-level window of its own but still owned by this one.
    // WA_DeleteOnClose deletes it on close, which nulls its QPointer in m_children.
    window->setParent(this, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_children.insert(key, window);
    window->show();
    return window;
}

void StartFrame::setOpener(const QString &actionName, std::function<void()> opener)
{
    // The seller has fewer commands than the manager: the others are ignored.
    QAction *action = findChild<QAction *>(actionName);
    if (!action)
        return;
    // Dropping the action's earlier connections to this window leaves the new opener as the only
    // handler.
    action->disconnect(this);
    connect(action, &QAction::triggered, this, std::move(opener));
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
    // showEvent comes on every show. m_started limits the translation and the auto-connect to the
    // first one.
    if (m_started)
        return;
    m_started = true;
    // The seller's main window has a section of its own.
    TranslateForm(this, m_session.TGL.AppKind == 2 ? QStringLiteral("$CP") : QString(), true);
    if (m_session.TMyApplicationOptions.AutoConnect)
        QTimer::singleShot(0, this, &StartFrame::connectToDatabase);
}

void StartFrame::closeEvent(QCloseEvent *event)
{
    SaveOptions(m_session);
    m_login->closeProgram();
    event->accept();
}

bool StartFrame::connectToDatabase()
{
    // An existing login is kept, and no second one starts.
    if (m_login->isConnected())
        return true;
    const bool ready = m_login->connectToDatabase(this);
    m_state->clear();
    updateActions();
    updateStatusBar();
    if (!ready)
        return false;
    // A successful login is always followed by the warehouse choice, which cannot be cancelled
    // here.
    chooseSklad(false);
    return true;
}

void StartFrame::disconnectFromDatabase(bool ask)
{
    // The result comes back through the disconnected signal, which refreshes actions and status.
    m_login->disconnectFromDatabase(this, ask);
}

void StartFrame::chooseSklad(bool allowCancel)
{
    TfrmChooseSklad dialog(m_session, this);
    dialog.prepare(allowCancel);
    dialog.exec();
    updateStatusBar();
}

void StartFrame::updateActions()
{
    for (QAction *action : std::as_const(m_connectedActions))
        action->setEnabled(m_session.TGL.Connected);
    m_connect->setEnabled(!m_session.TGL.Connected);
}

void StartFrame::updateStatusBar(const QString &message)
{
    const QStringList texts = m_session.statusTexts(message);
    // value(i) gives an empty text when statusTexts returns fewer entries than there are panels.
    for (int i = 0; i < m_panels.size(); ++i)
        m_panels[i]->setText(texts.value(i));
    setWindowTitle(LoginSteps::WindowTitle(m_session));
    // The state label also shows the chosen warehouse and its sales warehouse.
    if (m_session.TGL.Connected)
        m_state->setText(QStringLiteral("Склад: %1;   Реализация: %2").arg(m_session.TGL.SkladName, m_session.TGL.SkladRealizName));
    else
        m_state->setText(QStringLiteral("Нет подключения к базе данных."));
}
