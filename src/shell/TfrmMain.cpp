/*
 * The application's main window: an MDI area for child windows, a menu and tool bar built from
 * MainActionTable, seven status panels and a bottom bar with one button per open child. Every
 * action routes through trigger, which needs both a table entry and an opener registered with
 * setOpener, and asks MainActionRefusal before running it. updateActions enables, hides and
 * tool-tips the actions from the session's connected state. Connecting and disconnecting go to
 * LoginController, whose signals keep the status bar, the child windows and the chat timer in
 * step. The first show restores the saved layout and may connect automatically.
 */
#include "TfrmMain.h"

#include "ApplicationOptions.h"
#include "ChildPlacement.h"
#include "KeyboardLocks.h"
#include "LoginController.h"
#include "LoginSteps.h"
#include "MainActions.h"
#include "ProgramIcon.h"
#include "Session.h"
#include "ShellStatements.h"
#include "TDM.h"
#include "TfrmChoosePeriod.h"
#include "TfrmChooseSklad.h"
#include "TfrmConInfo.h"
#include "TfrmOptions.h"
#include "TfrmOptionsUchet.h"
#include "common/GridLayout.h"
#include "common/Language.h"
#include "common/LayoutStore.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataRoutines.h"
#include "platform/settings/Registry.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/MessageBoxApp.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>


TfrmMain::TfrmMain(Session &session, QWidget *parent)
    : QMainWindow(parent)
    , m_session(session)
    , m_login(new LoginController(session, this))
{
    setObjectName(QStringLiteral("frmMain"));
    setMinimumSize(550, 250);
    // The controller's status text goes into the status bar through UpdateStatusBar, which also
    // refreshes the window title.
    connect(m_login, &LoginController::status, this, [this](const QString &text) { UpdateStatusBar(text); });
    connect(m_login, &LoginController::loadingStarted, this, &TfrmMain::loadingStarted);
    connect(m_login, &LoginController::loadingStep, this, &TfrmMain::loadingStep);
    connect(m_login, &LoginController::loadingFinished, this, &TfrmMain::loadingFinished);
    // Before the connection drops, the chat poll stops and every child window closes, so no check
    // and no child runs against a connection that is closing.
    connect(m_login, &LoginController::aboutToDisconnect, this, [this]() {
        m_chatTimer->stop();
        m_mdi->closeAllSubWindows();
    });
    connect(m_login, &LoginController::disconnected, this, [this]() {
        updateActions();
        UpdateStatusBar();
    });
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(m_mdi);

    statusBar()->setObjectName(QStringLiteral("SB"));
    // Panel 0 gets stretch 1 and takes the free width. UpdateStatusBar fills panels 0 to 3, panels
    // 4 and 5 follow the keyboard locks, and panel 6 is at least 100 pixels wide.
    for (int i = 0; i < 7; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("SBPanel%1").arg(i));
        statusBar()->addWidget(panel, i == 0 ? 1 : 0);
        if (i == 6)
            panel->setMinimumWidth(100);
        m_panels << panel;
    }

    m_windowPanel = new QToolBar(this);
    m_windowPanel->setObjectName(QStringLiteral("PanelWins"));
    m_windowPanel->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::BottomToolBarArea, m_windowPanel);
    // Activating a child rebuilds the window bar, so the checked button follows the active window.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &TfrmMain::rebuildWindowPanel);

    createActions();
    // The keyboard lock panels follow the keyboard's LEDs.
    FollowKeyboardLocks(m_panels[4], m_panels[5]);
    m_chatTimer = new QTimer(this);
    m_chatTimer->setObjectName(QStringLiteral("TimerChatRemind"));
    // 10000 ms: once connectToDatabase starts the timer, the chat check runs every ten seconds.
    m_chatTimer->setInterval(10000);
    connect(m_chatTimer, &QTimer::timeout, this, &TfrmMain::checkChat);
    resize(1100, 720);
    // Actions and status start in the disconnected state; the openers registered in createActions
    // have already made the built actions enabled.
    updateActions();
    UpdateStatusBar();
}

TfrmMain::~TfrmMain()
{
    // Child windows still open go with the main window: they must not update
    // a window panel that is being destroyed.
    m_mdi->disconnect(this);
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        sub->disconnect(this);
    // The options are saved last, after the children are cut off from this window.
    SaveOptionsNV(m_session, m_session.TGL.DebugFlag);
}

void TfrmMain::createActions()
{
    // A menu is created the first time an action names it, so menus appear in the order the table
    // first mentions them, and items join their menu in table order.
    QHash<QString, QMenu *> menus;
    for (const MainActionDef &def : MainActionTable()) {
        const QString menuTitle = QString::fromUtf8(def.menu);
        QMenu *menu = menus.value(menuTitle);
        if (!menu) {
            static const QHash<QString, QString> menuNames = {
                {QStringLiteral("Документы"), QStringLiteral("mnuDocs")}, {QStringLiteral("Справочники"), QStringLiteral("mnuBooks")},
                {QStringLiteral("Отчеты"), QStringLiteral("mnuReports")}, {QStringLiteral("Рабочие периоды"), QStringLiteral("mnuPeriods")},
                {QStringLiteral("ФР"), QStringLiteral("mnuFR")}, {QStringLiteral("База данных"), QStringLiteral("mnuDatabase")},
                {QStringLiteral("Настройка"), QStringLiteral("mnuOptions")}, {QStringLiteral("Окно"), QStringLiteral("mnuWindow")},
                {QStringLiteral("Справка"), QStringLiteral("mnuHelp")}};
            menu = menuBar()->addMenu(menuTitle);
            // A title missing from menuNames leaves the menu with an empty object name.
            menu->setObjectName(menuNames.value(menuTitle));
            menus.insert(menuTitle, menu);
        }
        QAction *action = menu->addAction(QString::fromUtf8(def.caption));
        action->setObjectName(QLatin1String(def.name));
        const QString name = QLatin1String(def.name);
        // Menu items do not open their windows directly: each goes through trigger, which applies
        // the refusal checks.
        connect(action, &QAction::triggered, this, [this, name]() { trigger(name); });
        m_actions.insert(name, action);
    }
    // The ФР menu's visibility follows the application option; it is set again whenever the
    // options dialog applies.
    menus.value(QStringLiteral("ФР"))->menuAction()->setVisible(m_session.TMyApplicationOptions.FR_MenuVisible);

    // The tool bar: journal | books | reports | periods | connection and chat | settings | help.
    QToolBar *tools = addToolBar(QString());
    tools->setObjectName(QStringLiteral("ToolBar"));
    m_tools = tools;
    const QList<QStringList> groups = {
        {QStringLiteral("acDocsJournal")},
        {QStringLiteral("acBookTovar"), QStringLiteral("acBookEdizm"), QStringLiteral("acBookSlocat"), QStringLiteral("acBookCagent"),
         QStringLiteral("acBookSotrud"), QStringLiteral("acBookObekt"), QStringLiteral("acBookFirm")},
        {QStringLiteral("acReportPrihod"), QStringLiteral("acReportRashod"), QStringLiteral("acReportRealiz"), QStringLiteral("acReportPerem"),
         QStringLiteral("acReportNalich"), QStringLiteral("acReportNalichSk"), QStringLiteral("acReportPrice")},
        {QStringLiteral("acPeriodMan")},
        {QStringLiteral("acDBConnect"), QStringLiteral("acDBDisconnect"), QStringLiteral("acDBChat")},
        {QStringLiteral("acOptionsUchet")},
        {QStringLiteral("acHelpHelp"), QStringLiteral("acHelpContMain")}};
    // Each group has its colour; the icons carry the captions' initials.
    const QList<QColor> colours{QColor(0x2f, 0x74, 0xc0), QColor(0x3a, 0x8f, 0x4e), QColor(0xd0, 0x7a, 0x1f),
                                QColor(0x7b, 0x52, 0xab), QColor(0x1f, 0x8a, 0x8a), QColor(0x6b, 0x6b, 0x6b),
                                QColor(0x3c, 0x9c, 0xd6)};
    for (int i = 0; i < groups.size(); ++i) {
        // A separator goes before every group except the first, because the bar is still empty
        // then.
        if (!tools->actions().isEmpty())
            tools->addSeparator();
        for (const QString &name : groups.at(i)) {
            QAction *action = m_actions.value(name);
            // The group's colour is stored on the action, so refreshToolIcons can redraw the icon
            // later, for instance after translation changes the caption.
            action->setProperty("toolColour", colours.value(i));
            tools->addAction(action);
        }
    }
    refreshToolIcons();
    m_actions.value(QStringLiteral("acHelpHelp"))->setShortcut(QKeySequence(Qt::Key_F1));

    // Only actions given an opener count as built: updateActions enables them and trigger runs
    // them, while the rest stay disabled with the not-built hint.
    setOpener(QStringLiteral("acDBConnect"), [this]() { connectToDatabase(); });
    setOpener(QStringLiteral("acDBDisconnect"), [this]() { disconnectFromDatabase(true); });
    setOpener(QStringLiteral("acDBConnectInfo"), [this]() {
        TfrmConInfo info(m_session, this);
        info.exec();
    });
    setOpener(QStringLiteral("acDocsChooseSklad"), [this]() { chooseSklad(true); });
    setOpener(QStringLiteral("acDocsChoosePeriod"), [this]() {
        TfrmChoosePeriod dialog(m_session, this);
        // The status bar is refreshed even on Cancel; the main window's periodChosen goes out only
        // after Ok.
        const bool chosen = dialog.exec() == QDialog::Accepted;
        UpdateStatusBar();
        if (chosen)
            emit periodChosen();
    });
    setOpener(QStringLiteral("acDocsExit"), [this]() { close(); });
    setOpener(QStringLiteral("acOptionsUchet"), [this]() {
        TfrmOptionsUchet dialog(m_session, this);
        dialog.exec();
    });
    // menus is captured by value, but the hash holds pointers, so the lambda reaches the same ФР
    // menu.
    setOpener(QStringLiteral("acOptionsApp"), [this, menus]() {
        TfrmOptions dialog(m_session, this);
        dialog.setRegisterTools(m_registerTools);
        connect(&dialog, &TfrmOptions::optionsApplied, this, [this, menus]() {
            // Applied options reach the login controller and the ФР menu while the dialog is still
            // open.
            m_login->applyOptions();
            menus.value(QStringLiteral("ФР"))->menuAction()->setVisible(m_session.TMyApplicationOptions.FR_MenuVisible);
        });
        dialog.exec();
    });
    // Cascading sizes the windows by their wishes: they are brought back inside the work area.
    setOpener(QStringLiteral("acWindowCascade"), [this]() {
        m_mdi->cascadeSubWindows();
        FitAllIntoMdiArea(m_mdi);
    });
    setOpener(QStringLiteral("acWindowTileHorz"), [this]() {
        m_mdi->tileSubWindows();
        FitAllIntoMdiArea(m_mdi);
    });
    setOpener(QStringLiteral("acWindowTileVert"), [this]() {
        m_mdi->tileSubWindows();
        FitAllIntoMdiArea(m_mdi);
    });
    setOpener(QStringLiteral("acViewPanelWins"), [this]() { m_windowPanel->setVisible(!m_windowPanel->isVisible()); });
    setOpener(QStringLiteral("acHelpHelp"), [this]() { ShowHelpTopic(QStringLiteral("index.htm"), this); });
    setOpener(QStringLiteral("acHelpContMain"), [this]() { ShowHelpTopic(QStringLiteral("_main_window.htm"), this); });
    setOpener(QStringLiteral("acChanges"), [this]() { showChanges(); });
}

QAction *TfrmMain::action(const QString &name) const
{
    return m_actions.value(name);
}

void TfrmMain::setOpener(const QString &actionName, std::function<void()> opener)
{
    // Inserting again replaces an earlier opener. Each registration refreshes the actions, so the
    // newly built action becomes enabled.
    m_openers.insert(actionName, std::move(opener));
    updateActions();
}

void TfrmMain::trigger(const QString &name)
{
    const MainActionDef *def = FindMainAction(name);
    const std::function<void()> opener = m_openers.value(name);
    // An action missing from the table or without an opener is ignored silently.
    if (!def || !opener)
        return;
    // A refusal text that is not empty is shown as a warning, and the opener is not run.
    const QString refusal = MainActionRefusal(*def, m_session);
    if (!refusal.isEmpty()) {
        MessageBoxApp(refusal, QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, this);
        return;
    }
    opener();
}

void TfrmMain::updateActions()
{
    for (const MainActionDef &def : MainActionTable()) {
        QAction *action = m_actions.value(QLatin1String(def.name));
        if (!action)
            continue;
        // Enabled-state rules: acDBConnect only while disconnected, actions needing a connection
        // only while connected, any other built action always. An action without an opener is
        // never enabled.
        const bool built = m_openers.contains(QLatin1String(def.name));
        bool enabled = built;
        if (QLatin1String(def.name) == QLatin1String("acDBConnect"))
            enabled = built && !m_session.TGL.Connected;
        else if (def.needsConnection)
            enabled = built && m_session.TGL.Connected;
        action->setEnabled(enabled);
        action->setToolTip(built ? action->text()
                                 : GetText(QStringLiteral("MLMSG_window_not_built"),
                                           QStringLiteral("Это окно появится в одной из следующих версий программы.")));
        // While disconnected every action is visible; once connected, MainActionVisible decides
        // for each action.
        action->setVisible(!m_session.TGL.Connected || MainActionVisible(def, m_session));
    }
    // Visibility changes alter the bar's width, so the fit is redone.
    fitToolBar();
}

void TfrmMain::refreshToolIcons()
{
    // Only actions placed by createActions carry toolColour; separators and the rest are skipped.
    for (QAction *action : m_tools->actions()) {
        const QVariant colour = action->property("toolColour");
        if (colour.isValid())
            action->setIcon(ToolIcon(colour.value<QColor>(), action->text()));
    }
}

void TfrmMain::fitToolBar()
{
    if (!m_tools)
        return;
    // Every button stays on the bar, none behind its overflow arrow: icons
    // first (small ones when even those do not fit), then, in the bar's
    // order, text beside each icon while the bar still fits the window.
    QStyle *style = m_tools->style();
    const int spacing = style->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, m_tools);
    // The width left for buttons is the window's width minus the frame and item margin on both
    // sides, minus the handle, minus 24 pixels kept in reserve.
    const int available = width() - 2 * (style->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, m_tools)
                                          + style->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, m_tools))
                          - style->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, m_tools) - 24;
    QList<QToolButton *> buttons;
    int needed = 0;
    // measure resets every button to icon only. It then sums the widths of the visible buttons and
    // the extents of the separators, each plus the item spacing.
    const auto measure = [&]() {
        buttons.clear();
        needed = 0;
        for (QAction *action : m_tools->actions()) {
            if (!action->isVisible())
                continue;
            if (action->isSeparator()) {
                needed += style->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, nullptr, m_tools) + spacing;
                continue;
            }
            if (auto *button = qobject_cast<QToolButton *>(m_tools->widgetForAction(action))) {
                button->setToolButtonStyle(Qt::ToolButtonIconOnly);
                needed += button->sizeHint().width() + spacing;
                buttons << button;
            }
        }
    };
    m_tools->setIconSize(QSize(24, 24));
    measure();
    // If even 24-pixel icons overflow, 16-pixel icons are measured and kept whether or not they
    // fit, and no text is added.
    if (needed > available) {
        m_tools->setIconSize(QSize(16, 16));
        measure();
        return;
    }
    // Text is added button by button. With available 800, needed 600 and a button 30 wide alone
    // and 110 with text, withText is 600 - 30 + 110 = 680, which fits, so needed becomes 680. The
    // first button that would overflow goes back to icon only, and every later button stays icon
    // only.
    for (QToolButton *button : std::as_const(buttons)) {
        const int iconOnly = button->sizeHint().width();
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        const int withText = needed - iconOnly + button->sizeHint().width();
        if (withText > available) {
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
            break;
        }
        needed = withText;
    }
}

QWidget *TfrmMain::openChild(const QString &key, const std::function<QWidget *()> &create)
{
    QPointer<QMdiSubWindow> existing = m_children.value(key);
    // A stored frame is reused only if it still exists, still holds a widget and is still in the
    // area. It is then restored from minimised and activated, and create is not called.
    if (existing && existing->widget() && m_mdi->subWindowList().contains(existing)) {
        existing->showNormal();
        m_mdi->setActiveSubWindow(existing);
        return existing->widget();
    }
    QWidget *window = create();
    // A factory that returns null opens nothing, and the caller gets nullptr.
    if (!window)
        return nullptr;
    // Both the widget and its frame delete themselves on close, so the guarded pointers in
    // m_children turn null.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_mdi->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    m_children.insert(key, sub);
    // The window bar is rebuilt from the event loop rather than during the frame's destruction.
    connect(sub, &QObject::destroyed, this, [this]() { QTimer::singleShot(0, this, &TfrmMain::rebuildWindowPanel); });
    // A window that closes itself ("Сохранить", "Закрыть") takes its frame with
    // it. Deferred: while the frame itself is being destroyed it is not touched.
    connect(window, &QObject::destroyed, this, [this, frame = QPointer<QMdiSubWindow>(sub)]() {
        QTimer::singleShot(0, this, [frame]() {
            if (frame && !frame->widget())
                frame->close();
        });
    });
    window->show();
    m_mdi->setActiveSubWindow(sub);
    // Rebuilt directly here, since the new frame is already in the area's list.
    rebuildWindowPanel();
    return window;
}

bool TfrmMain::IsMdiChild(const QWidget *window) const
{
    // A match is either the frame itself or the widget it holds, so callers may pass either one.
    for (const QMdiSubWindow *sub : m_mdi->subWindowList())
        if (sub == window || sub->widget() == window)
            return true;
    return false;
}

void TfrmMain::rebuildWindowPanel()
{
    m_windowPanel->clear();
    // Buttons follow creation order, so a button's index stays put when another window is
    // activated.
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *sub = windows.at(i);
        QAction *button = m_windowPanel->addAction(sub->windowTitle());
        button->setObjectName(QStringLiteral("tbWin%1").arg(i));
        button->setCheckable(true);
        button->setChecked(sub == m_mdi->activeSubWindow());
        // The tool tip reads tbWin<i>:<i>: followed by the held widget's object name, or by
        // nothing when the frame holds no widget.
        button->setToolTip(QStringLiteral("%1:%2:%3").arg(button->objectName()).arg(i).arg(sub->widget() ? sub->widget()->objectName() : QString()));
        connect(button, &QAction::triggered, this, [this, sub]() {
            // Clicking restores the window if it is minimised and activates it.
            sub->showNormal();
            m_mdi->setActiveSubWindow(sub);
        });
    }
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Everything below runs on the first show only; later shows just call the base class.
    if (m_shown)
        return;
    m_shown = true;
    // Translation happens at first show, so icons and hints are then rebuilt from the translated
    // captions.
    if (InterfaceIsEnglish()) {
        TranslateForm(this);
        refreshToolIcons(); // initials of the translated captions
        updateActions(); // hints follow the translated captions
    }
    {
        // The Registry object lives only for this block and goes out of scope once the layout is
        // restored.
        Registry registry;
        LayoutStore(registry, m_session.RegistryPaths.Forms).RestoreMainWindow(this);
    }
    ApplyIndicatorToAll(m_session.OptionsNV.ShowIndicator);
    ShowAllFields(m_session.OptionsNV.ShowHiddenColumns, m_session.rights().seesCosts(), m_session.DM().dataSets());
    emit firstShown();
    // The automatic connect is deferred to the event loop, so the window is on screen before the
    // login dialog opens. The journal opens afterwards only if the connection succeeded, the
    // journal has an opener and the user may work at a warehouse.
    if (m_session.TMyApplicationOptions.AutoConnect)
        QTimer::singleShot(0, this, [this]() {
            connectToDatabase();
            if (m_session.TGL.Connected && m_openers.contains(QStringLiteral("acDocsJournal"))
                && m_session.rights().mayWorkAtWarehouse())
                trigger(QStringLiteral("acDocsJournal"));
        });
}

void TfrmMain::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    emit placementChanged();
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The tool bar's fit depends on the window width, so each resize refits it.
    fitToolBar();
    emit placementChanged();
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // The close runs in this order: options saved, child windows closed, the login controller told
    // the program is closing, the chat poll stopped, the window layout saved, then programClosing.
    // The close is always accepted.
    SaveOptions(m_session);
    m_mdi->closeAllSubWindows();
    m_login->closeProgram();
    m_chatTimer->stop();
    Registry registry;
    LayoutStore(registry, m_session.RegistryPaths.Forms).SaveMainWindow(this);
    emit programClosing();
    event->accept();
}

bool TfrmMain::connectToDatabase()
{
    // Already connected: nothing more is done, and the result is success.
    if (m_login->isConnected())
        return true;
    const bool ready = m_login->connectToDatabase(this);
    updateActions();
    UpdateStatusBar();
    if (!ready)
        return false;
    // After a successful login the warehouse choice cannot be cancelled, and only then does the
    // chat poll start.
    chooseSklad(false);
    m_chatTimer->start();
    return true;
}

void TfrmMain::disconnectFromDatabase(bool ask)
{
    m_login->disconnectFromDatabase(this, ask);
}

void TfrmMain::chooseSklad(bool allowCancel)
{
    TfrmChooseSklad dialog(m_session, this);
    dialog.prepare(allowCancel);
    // The result of exec is not checked: actions, status and warehouseChosen are refreshed either
    // way.
    dialog.exec();
    updateActions();
    UpdateStatusBar();
    emit warehouseChosen();
}

void TfrmMain::UpdateStatusBar(const QString &message)
{
    const QStringList texts = m_session.statusTexts(message);
    // Only panels 0 to 3 take texts; when the list is shorter than four, value() leaves the
    // remaining panels empty.
    for (int i = 0; i < 4; ++i)
        m_panels[i]->setText(texts.value(i));
    setWindowTitle(LoginSteps::WindowTitle(m_session));
}

QString TfrmMain::panelText(int panel) const
{
    // An index outside the panel list yields an empty string.
    return panel >= 0 && panel < m_panels.size() ? m_panels.at(panel)->text() : QString();
}

void TfrmMain::checkChat()
{
    // The check is skipped until the window is connected and has been shown once.
    if (!m_session.TGL.Connected || !m_shown)
        return;
    try {
        // The highest chat message id is compared with the last one seen, and anything newer emits
        // chatMessageWaiting with that id.
        const int newest = GetSingleInt(m_session.database(), ShellStatements::newestChatMessage(),
                                        QStringLiteral("MAXID"));
        // Seen only once the reminder shows it: the listener moves LastChatMesId on.
        if (newest > m_session.OptionsNV.LastChatMesId)
            emit chatMessageWaiting(newest);
    } catch (const DatabaseError &) {
        // A missed check is repeated in ten seconds.
    }
}

void TfrmMain::showChanges()
{
    const QString path = m_session.TGL.ChangesFile;
    QFile file(path);
    // A missing or unreadable changes file is reported with its path, and no viewer opens.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        MessageBoxApp(QStringLiteral("Не найден файл истории изменений ") + path, QMessageBox::Ok, QMessageBox::Critical,
                      QMessageBox::Ok, this);
        return;
    }
    QDialog viewer(this);
    viewer.setObjectName(QStringLiteral("frmChanges"));
    viewer.setWindowTitle(QStringLiteral("История изменений"));
    // The file is read whole and decoded as UTF-8 into a read-only view.
    auto *text = new QPlainTextEdit(QString::fromUtf8(file.readAll()), &viewer);
    text->setReadOnly(true);
    auto *layout = new QVBoxLayout(&viewer);
    layout->addWidget(text);
    viewer.resize(640, 480);
    viewer.exec();
}

// The window's meta-object compiled here rather than with the library's other
// ones, so that kalseller, which links the library, does not pull the window in.
#include "moc_TfrmMain.cpp"
