/*
 * Runs the seller's main window: a tool bar of commands over a read-only grid of the seller's
 * documents, and six status panels. The first four hold session texts and the last two the
 * keyboard locks. Every command sits in m_actions under its object name. Its trigger checks that
 * the action is enabled and runs it through runGuarded, which reports a std::exception instead of
 * letting it escape. A login rebuilds the columns, opens the list and asks for the warehouse. The
 * desk's created and closed signals reload the list on that document. updateActions derives every
 * enabled state from SellerRules after each change. Through WindowHost, setOpener and setReport
 * attach commands and report dialogs from outside.
 */
#include "TfrmMain.h"

#include "SellerRules.h"
#include "common/ActionLog.h"
#include "common/GridLayout.h"
#include "common/Language.h"
#include "common/LayoutStore.h"
#include "common/TfrmVisColumns.h"
#include "documents/DocumentDesk.h"
#include "documents/DocumentFactory.h"
#include "documents/DocumentKinds.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MessageBoxApp.h"
#include "platform/ui/RowGrid.h"
#include "reports/TfrmRpSimple.h"
#include "shell/ApplicationOptions.h"
#include "shell/KeyboardLocks.h"
#include "shell/LoginController.h"
#include "shell/ProgramIcon.h"
#include "shell/Program.h"
#include "shell/Session.h"
#include "shell/TfrmChooseSklad.h"
#include "shell/TfrmOptions.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace seller {

namespace {

// The grid's column set: the same kind as the journal of documents.
constexpr int kColumnSetKind = 22;

} // namespace

TfrmMain::TfrmMain(Session &session, QWidget *parent)
    : QMainWindow(parent)
    , m_session(session)
    , m_login(new LoginController(session, this))
    , m_desk(std::make_unique<DocumentDesk>(session, this))
    , m_list(session)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(m_session.TGL.AppTitle);
    connect(m_login, &LoginController::status, this, [this](const QString &text) { updateStatusBar(text); });
    connect(m_login, &LoginController::loadingStarted, this, &TfrmMain::loadingStarted);
    connect(m_login, &LoginController::loadingStep, this, &TfrmMain::loadingStep);
    connect(m_login, &LoginController::loadingFinished, this, &TfrmMain::loadingFinished);
    // A new document's editor has opened, or an editor closed: the list shows it.
    connect(m_desk.get(), &DocumentDesk::created, this, [this](int id) { reload(id); });
    connect(m_desk.get(), &DocumentDesk::closed, this, [this](int id) { reload(id); });

    // buildUi looks up the actions built here, and loadColumns needs the grid that buildUi
    // creates, so the order matters.
    buildActions();
    buildUi();
    loadColumns();

    // The keyboard lock panels follow the keyboard's LEDs.
    FollowKeyboardLocks(m_panels[4], m_panels[5]);

    resize(1000, 650);
    // The list is still closed here, so every list command starts disabled.
    updateActions();
    updateStatusBar();
}

TfrmMain::~TfrmMain()
{
    // Editors still open go first: they tell the desk, which tells this window.
    for (const QPointer<QWidget> &child : std::as_const(m_children))
        delete child.data();
    // Once the editors are gone, the desk is cut off from this window. Signals sent while m_desk
    // is destroyed after this body then no longer reach reload.
    m_desk->disconnect(this);
    SaveOptionsNV(m_session, false);
}

// ---------------------------------------------------------------- building

QAction *TfrmMain::addCommand(const char *name, const QString &caption, const std::function<void()> &run)
{
    // Each command gets a tool tip with its full caption and an icon drawn from its caption.
    auto *action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(caption);
    action->setIcon(ToolIcon(QColor(0x2e, 0x6d, 0xa4), caption));
    connect(action, &QAction::triggered, this, [this, name, run]() {
        // A shortcut or a double click still asks the action's state.
        if (m_actions.value(QLatin1String(name))->isEnabled())
            runGuarded(run);
    });
    m_actions.insert(QLatin1String(name), action);
    // Adding the action to the window makes its shortcut work even when it is in no visible tool
    // bar or menu.
    addAction(action);
    return action;
}

void TfrmMain::buildActions()
{
    addCommand("acNewRealiz", QStringLiteral("Новая реализация"), [this]() { newDocument(Realiz); });
    addCommand("acNewRealizVoz", QStringLiteral("Новый возврат реализации"), [this]() { newDocument(RealizVoz); });
    addCommand("acDocsSchet", QStringLiteral("Новый счет"), [this]() { newDocument(Schet); });
    addCommand("acDocsSchetFakt", QStringLiteral("Новая счет-фактура"), [this]() { newDocument(SchetFact); });
    addCommand("acDocEdit", QStringLiteral("Просмотреть/редактировать документ"), [this]() { openDocument(); });
    addCommand("acDocDelete", QStringLiteral("Удалить документ"), [this]() { deleteDocument(); });
    addCommand("acReload", QStringLiteral("Обновить список документов"), [this]() { reload(); });
    addCommand("acDocsChooseSklad", QStringLiteral("Выбрать склад..."), [this]() { chooseSklad(true); });
    addCommand("acOptions", QStringLiteral("Настройка рабочего места..."), [this]() {
        TfrmOptions dialog(m_session, this);
        dialog.setRegisterTools(m_registerTools);
        connect(&dialog, &TfrmOptions::optionsApplied, this, [this]() {
            m_login->applyOptions();
            m_actions.value(QStringLiteral("acFR"))->setVisible(m_session.TMyApplicationOptions.FR_MenuVisible);
        });
        dialog.exec();
    });
    addCommand("acColumns", QStringLiteral("Настройка колонок..."), [this]() { setUpColumns(); });
    // The register's daily reports act once the register is attached (setOpener).
    addCommand("acFROtchetWG", QStringLiteral("Снять отчет с гашением"), [] {});
    addCommand("acFROtchetWOG", QStringLiteral("Снять отчет без гашения"), [] {});
    // The login is not on the tool bar: it runs at start when AutoConnect says so.
    addCommand("acDBConnect", QStringLiteral("Подключиться к базе данных..."), [this]() { connectToDatabase(); });
    // The Russian tool buttons carry short captions, the hints the full ones;
    // the English captions are short enough as they are.
    if (!InterfaceIsEnglish())
        for (const auto &[name, caption] : {std::pair{"acNewRealiz", "Реализация"}, std::pair{"acNewRealizVoz", "Возврат"},
                                            std::pair{"acDocEdit", "Открыть"}, std::pair{"acDocDelete", "Удалить"},
                                            std::pair{"acReload", "Обновить"}, std::pair{"acDocsChooseSklad", "Склад"}})
            m_actions.value(QLatin1String(name))->setIconText(QString::fromUtf8(caption));
    // Insert makes a new sale, F5 reloads, and Ctrl+Del deletes.
    m_actions.value(QStringLiteral("acNewRealiz"))->setShortcut(QKeySequence(Qt::Key_Insert));
    m_actions.value(QStringLiteral("acReload"))->setShortcut(QKeySequence(Qt::Key_F5));
    m_actions.value(QStringLiteral("acDocDelete"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The reports open once their dialogs are given (setReport).
    for (const auto &[name, caption] : {std::pair{"acReportRealiz", "Реализация со склада..."},
                                        std::pair{"acReportNalich", "Наличие на складе..."},
                                        std::pair{"acReportCennik", "Ценники..."}}) {
        // Report commands stay hidden and do nothing until setReport gives them a dialog.
        QAction *report = addCommand(name, QString::fromUtf8(caption), [] {});
        report->setVisible(false);
    }
}

QMenu *TfrmMain::dropDown(const char *menuName, const char *actionName, const QString &caption,
                          const QList<const char *> &items)
{
    // The menu holds the same QAction objects as the commands, so their enabled state follows
    // updateActions.
    auto *menu = new QMenu(caption, this);
    menu->setObjectName(QLatin1String(menuName));
    for (const char *item : items)
        menu->addAction(m_actions.value(QLatin1String(item)));
    QAction *drop = menu->menuAction();
    drop->setObjectName(QLatin1String(actionName));
    drop->setToolTip(caption);
    drop->setIcon(ToolIcon(QColor(0x5a, 0x7d, 0x3c), caption));
    // The drop-down's own action is stored under actionName, so updateActions can enable or
    // disable the whole menu, as with acNewDoc and acReports.
    m_actions.insert(QLatin1String(actionName), drop);
    m_tools->addAction(drop);
    if (auto *button = qobject_cast<QToolButton *>(m_tools->widgetForAction(drop)))
        button->setPopupMode(QToolButton::InstantPopup);
    return menu;
}

void TfrmMain::buildUi()
{
    m_tools = new QToolBar(this);
    m_tools->setObjectName(QStringLiteral("ToolBar"));
    m_tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_tools->setIconSize(QSize(32, 32));
    m_tools->setMovable(false);
    addToolBar(Qt::TopToolBarArea, m_tools);
    const auto add = [this](const char *name) {
        QAction *action = m_actions.value(QLatin1String(name));
        m_tools->addAction(action);
        if (QWidget *button = m_tools->widgetForAction(action))
            button->setMinimumSize(56, 56);
    };
    add("acNewRealiz");
    add("acNewRealizVoz");
    dropDown("PopupDocs", "acNewDoc", QStringLiteral("Новый документ >"), {"acDocsSchet", "acDocsSchetFakt"});
    m_tools->addSeparator();
    add("acDocEdit");
    add("acDocDelete");
    add("acReload");
    m_tools->addSeparator();
    add("acDocsChooseSklad");
    QMenu *reports = dropDown("PopupReports", "acReports", QStringLiteral("Отчеты >"),
                              {"acReportRealiz", "acReportNalich", "acReportCennik"});
    // Only the reports whose dialogs were given are offered.
    connect(reports, &QMenu::aboutToShow, this, [this, reports]() {
        // Visibility is worked out again on every opening of the menu.
        for (QAction *item : reports->actions())
            item->setVisible(m_reports.contains(item->objectName()));
    });
    dropDown("PopupOptions", "acOptionsMenu", QStringLiteral("Настройка >"), {"acOptions", "acColumns"});
    dropDown("PopupFR", "acFR", QStringLiteral("ФР >"), {"acFROtchetWOG", "acFROtchetWG"});
    // The same setting is applied again whenever the options dialog is applied.
    m_actions.value(QStringLiteral("acFR"))->setVisible(m_session.TMyApplicationOptions.FR_MenuVisible);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *info = new QWidget(central);
    info->setObjectName(QStringLiteral("PanelInfo"));
    auto *infoLayout = new QHBoxLayout(info);
    infoLayout->setContentsMargins(6, 2, 6, 2);
    m_skladLabel = new QLabel(info);
    m_skladLabel->setObjectName(QStringLiteral("lbSklad"));
    m_operatorLabel = new QLabel(info);
    m_operatorLabel->setObjectName(QStringLiteral("lbOperator"));
    QFont bold = m_skladLabel->font();
    bold.setBold(true);
    m_skladLabel->setFont(bold);
    infoLayout->addWidget(m_skladLabel, 1);
    infoLayout->addWidget(m_operatorLabel);
    layout->addWidget(info);

    m_grid = new QTableView(central);
    m_grid->setObjectName(QStringLiteral("DBGrid"));
    SetUpRowGrid(m_grid);
    auto *model = new DataSetModel(&m_list.docs(), m_grid);
    // The grid never edits the rows. A row is opened through acDocEdit, whose trigger checks its
    // enabled state.
    model->setReadOnly(true);
    m_grid->setModel(model);
    model->bindSelection(m_grid);
    AttachRowOpener(m_grid, m_actions.value(QStringLiteral("acDocEdit")));
    layout->addWidget(m_grid, 1);
    setCentralWidget(central);

    statusBar()->setObjectName(QStringLiteral("SB"));
    // The first panel stretches. updateStatusBar writes panels 0 to 3, and FollowKeyboardLocks
    // keeps panels 4 and 5.
    for (int i = 0; i < 6; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("SBPanel%1").arg(i));
        statusBar()->addWidget(panel, i == 0 ? 1 : 0);
        m_panels << panel;
    }
}

void TfrmMain::setReport(const QString &actionName, int number, ReportFactory factory)
{
    QAction *action = m_actions.value(actionName);
    // An unknown action name is ignored.
    if (!action)
        return;
    // A second call for the same name replaces the entry, so the next run builds a new dialog.
    m_reports.insert(actionName, {number, std::move(factory), nullptr});
    action->setVisible(true);
    // This removes addCommand's connection, so the enabled check is repeated in the new handler
    // below.
    action->disconnect(this);
    connect(action, &QAction::triggered, this, [this, actionName]() {
        if (!m_actions.value(actionName)->isEnabled())
            return;
        runGuarded([this, actionName]() {
            ReportEntry &entry = m_reports[actionName];
            // The right to the report is checked by its number on every run, not just once.
            if (!m_session.rights().mayOpenReport(entry.number)) {
                MessageBoxApp(GetMessage(QStringLiteral("MLMSG_message009")), QMessageBox::Ok, QMessageBox::Warning,
                              QMessageBox::NoButton, this);
                return;
            }
            if (!entry.dialog) {
                // The dialog is built on first use, sized and centred over the main window, then
                // kept for later runs.
                entry.dialog = entry.factory(this);
                entry.dialog->adjustSize();
                entry.dialog->move(geometry().center() - entry.dialog->rect().center());
            }
            entry.dialog->execModal();
        });
    });
}

// ---------------------------------------------------------------- host

QWidget *TfrmMain::openChild(const QString &key, const std::function<QWidget *()> &create)
{
    if (QWidget *existing = m_children.value(key)) {
        // A window already open for this key is only raised and focused.
        existing->raise();
        existing->activateWindow();
        return existing;
    }
    QWidget *window = create();
    if (!window)
        return nullptr;
    window->setParent(this, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The seller works on one document at a time: the list waits for it.
    window->setWindowModality(Qt::ApplicationModal);
    m_children.insert(key, window);
    // The window is centred over the main window before it is shown.
    window->move(geometry().center() - window->rect().center());
    window->show();
    return window;
}

void TfrmMain::setOpener(const QString &actionName, std::function<void()> opener)
{
    // The seller has fewer commands than the manager: the others are ignored.
    QAction *action = m_actions.value(actionName);
    if (!action)
        return;
    action->disconnect(this);
    // The opener runs through runGuarded, so an exception from it is reported and does not escape.
    connect(action, &QAction::triggered, this, [this, opener = std::move(opener)]() { runGuarded(opener); });
}

// ---------------------------------------------------------------- session

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // showEvent comes on every show. m_shown limits the translation, the layout restore and the
    // auto-connect to the first one.
    if (m_shown)
        return;
    m_shown = true;
    // The seller's main window has a section of its own.
    TranslateForm(this, QStringLiteral("$CP"), true);
    {
        Registry registry;
        LayoutStore(registry, m_session.RegistryPaths.Forms).RestoreMainWindow(this);
    }
    if (m_session.TMyApplicationOptions.AutoConnect)
        QTimer::singleShot(0, this, &TfrmMain::connectToDatabase);
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    for (const QPointer<QWidget> &child : std::as_const(m_children))
        if (child && !child->close()) {
            event->ignore();
            return;
        }
    // The columns are saved while the list is still open, because saveColumns reads the widths
    // only from an open list.
    saveColumns();
    // The list reads through the session's connection, so it is closed before the login closes the
    // program.
    m_list.close();
    m_login->closeProgram();
    Registry registry;
    // This saves what showEvent restored.
    LayoutStore(registry, m_session.RegistryPaths.Forms).SaveMainWindow(this);
    event->accept();
}

bool TfrmMain::connectToDatabase()
{
    if (m_login->isConnected())
        return true;
    // A login that fails leaves the list closed, and the actions and status below still refresh.
    const bool ready = m_login->connectToDatabase(this);
    if (ready) {
        loadColumns(); // the user's rights decide which columns there are
        // A failure to open the list is reported, but the login still counts as ready.
        runGuarded([this]() { openList(); });
        // The warehouse choice may open the list again or close it, depending on the rights at the
        // warehouse chosen.
        chooseSklad(false);
    }
    updateActions();
    updateStatusBar(countText());
    return ready;
}

void TfrmMain::chooseSklad(bool allowCancel)
{
    // Without a connection nothing happens, not even a status refresh.
    if (!m_session.TGL.Connected)
        return;
    TfrmChooseSklad dialog(m_session, this);
    dialog.prepare(allowCancel);
    // Only an accepted choice touches the list. If the user may not work at the new warehouse, the
    // list is closed, which makes SellerRules disable the list commands. A cancelled dialog leaves
    // the list as it was.
    if (dialog.exec() == QDialog::Accepted) {
        if (m_session.rights().mayWorkAtWarehouse())
            runGuarded([this]() { openList(); });
        else
            m_list.close();
    }
    updateActions();
    updateStatusBar(countText());
}

void TfrmMain::openList()
{
    m_list.open();
    // Columns are applied again after each open, since they bind to the fields of the new rows.
    applyColumns();
    // The rows are sorted by DATEDOC, NUMBERDOC and ID, so this selects the newest document.
    m_list.docs().last();
}

void TfrmMain::loadColumns()
{
    // The set is rebuilt from the current rights on each call, so the columns change with the
    // user.
    BuildColumnSet(m_columns, kColumnSetKind, m_session.rights());
    // The seller sees the sales sums and the names at once; only the ground
    // and the receipt mark wait in the column dialog.
    for (TMyColumn &column : m_columns)
        column.Visible = column.FieldName != QLatin1String("OSNOVANIE") && column.FieldName != QLatin1String("CHECK_PRINTED");
    // With the object name "frmMain" set in the constructor, the section is "frmMain$CP".
    TranslateColumnSet(m_columns, objectName() + QStringLiteral("$CP"), m_list.docs().objectName());
    Registry registry;
    LayoutStore(registry, m_session.RegistryPaths.Forms).LoadColumnSet(this, m_grid, m_columns);
    applyColumns();
}

void TfrmMain::applyColumns()
{
    ApplyColumnSet(m_grid, m_list.docs(), m_columns);
    ApplyColumnWidths(m_grid, m_columns);
}

void TfrmMain::saveColumns()
{
    if (!m_session.TGL.Connected)
        return; // the columns of a user's rights only
    // Widths are read from the grid only while the list is open.
    if (m_list.isOpen())
        ReadColumnWidths(m_grid, m_columns);
    Registry registry;
    LayoutStore(registry, m_session.RegistryPaths.Forms).SaveColumnSet(this, m_grid, m_columns);
}

// ---------------------------------------------------------------- commands

void TfrmMain::newDocument(int kind)
{
    // The current document is kept, so a document that was not created leaves the selection where
    // it was. For example, with id -1 and before 57 the list reloads on 57.
    const int before = m_list.currentId();
    const int id = CreateDocument(m_session, kind, CreateMode::Empty, -1, 0, m_desk.get());
    reload(id >= 0 ? id : before);
}

void TfrmMain::openDocument()
{
    const int id = m_list.currentId();
    // The id is -1 on a closed or empty list, and then nothing opens.
    if (id >= 0)
        m_desk->openEditor(id, false, false);
}

void TfrmMain::deleteDocument()
{
    const int id = m_list.currentId();
    // A declined or failed deletion reloads nothing. After a deletion the reload gets -1, and the
    // list selects the row that took its place.
    if (id < 0 || !DeleteDocument(m_session, id))
        return;
    reload();
}

void TfrmMain::reload(int id)
{
    // A closed list is not reopened here, but the actions and status are refreshed either way.
    if (m_list.isOpen())
        runGuarded([this, id]() { m_list.reload(id); });
    updateActions();
    updateStatusBar(countText());
}

void TfrmMain::setUpColumns()
{
    // The widths are read first, so the dialog and the save keep the user's resized widths. A
    // cancelled dialog changes nothing.
    ReadColumnWidths(m_grid, m_columns);
    TfrmVisColumns dialog(this);
    if (!dialog.Execute(m_columns))
        return;
    applyColumns();
    saveColumns();
}

// ---------------------------------------------------------------- state

void TfrmMain::updateActions()
{
    const SellerRules rules = SellerRules::of(m_session.TGL, m_session.rights(), m_list.isOpen());
    // A closed list counts 0 rows, so it also counts as empty.
    const bool empty = m_list.count() == 0;
    // acNewDoc is the drop-down itself, so disabling it shuts the whole menu of new documents.
    for (const char *name : {"acNewRealiz", "acNewRealizVoz", "acNewDoc", "acDocsSchet", "acDocsSchetFakt"})
        m_actions.value(QLatin1String(name))->setEnabled(rules.canCreate());
    m_actions.value(QStringLiteral("acDocEdit"))->setEnabled(rules.canOpen(empty));
    m_actions.value(QStringLiteral("acDocDelete"))->setEnabled(rules.canDelete(empty));
    for (const char *name : {"acReload", "acReports", "acReportRealiz", "acReportNalich", "acReportCennik", "acColumns"})
        m_actions.value(QLatin1String(name))->setEnabled(rules.canUseList());
    // The warehouse can be chosen whenever connected, even while the list is unusable, which is
    // how a closed list is opened again.
    m_actions.value(QStringLiteral("acDocsChooseSklad"))->setEnabled(rules.canChooseSklad());
    m_actions.value(QStringLiteral("acDBConnect"))->setEnabled(!m_session.TGL.Connected);
}

QString TfrmMain::countText() const
{
    if (!m_session.TGL.Connected)
        return QString();
    // Without a connection the text is empty.
    return QStringLiteral("Документов в списке: ") + QString::number(m_list.count());
}

void TfrmMain::updateStatusBar(const QString &message)
{
    const QStringList texts = m_session.statusTexts(message);
    // Only the first four panels take session texts, and value(i) gives an empty text for missing
    // entries.
    for (int i = 0; i < 4; ++i)
        m_panels[i]->setText(texts.value(i));
    setWindowTitle(m_session.TGL.AppTitle);
    const TGLState &work = m_session.TGL;
    if (work.Connected) {
        m_skladLabel->setText(QStringLiteral("Склад: ") + work.SkladName + QStringLiteral(";   Реализация: ") + work.SkladRealizName);
        m_operatorLabel->setText(QStringLiteral("Оператор: ") + work.UserLogin);
    } else {
        m_skladLabel->setText(QStringLiteral("Склад: ---;   Реализация: ---"));
        m_operatorLabel->setText(QStringLiteral("Оператор: ---"));
    }
}

QString TfrmMain::panelText(int panel) const
{
    // A panel number out of range gives an empty text.
    return panel >= 0 && panel < m_panels.size() ? m_panels.at(panel)->text() : QString();
}

void TfrmMain::runGuarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &error) {
        ReportProgramError(m_session, error);
    }
}

} // namespace seller
