/*
 * Shows the documents of the current work period and warehouse in a read-only grid, with tabs by
 * group, a choice of sort orders and commands to create, copy, open, delete, print, export and
 * import documents. buildActions must run before buildUi, because the toolbar, tab bar, popup menu
 * and grid look their actions up in m_actions by object name. The list is opened only on the first
 * show, and the desk's signals keep it current: created and closed documents reload it, and a
 * period or warehouse change resets its work state. Every command runs through runGuarded and
 * rechecks its action's enabled state, which updateActions sets from JournalRules after each
 * change to the list.
 */
#include "TfrmJournalDocs.h"
#include "shell/Session.h"
#include "WriteOffControl.h"

#include "DocumentDesk.h"
#include "DocumentExchange.h"
#include "DocumentFactory.h"
#include "DocumentKinds.h"
#include "JournalRules.h"
#include "TfrmDocument.h"
#include "TfrmExportDocs.h"
#include "TfrmImportDocs.h"
#include "TfrmNewDoc.h"
#include "TfrmPoiskTovar.h"
#include "common/GridLayout.h"
#include "common/Language.h"
#include "common/LayoutStore.h"
#include "common/TfrmProgress.h"
#include "common/TfrmVisColumns.h"
#include "platform/data/DatabaseError.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/settings/Registry.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/MessageBoxApp.h"
#include "platform/ui/RowGrid.h"
#include "reports/DocumentListPrint.h"
#include "shell/ApplicationOptions.h"
#include "shell/Program.h"
#include "shell/WindowHost.h"

#include <QAction>
#include <QActionGroup>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TfrmJournalDocs::TfrmJournalDocs(DocumentDesk &desk, QWidget *parent)
    : TfrmRM_mdiform(desk.session(), parent)
    , m_desk(desk)
    , m_list(desk.session())
{
    // The object name is set first because TranslateColumnSet below reads it through objectName().
    setObjectName(QStringLiteral("frmJournalDocs"));
    setWindowTitle(QStringLiteral("Журнал документов"));
    buildActions();
    buildUi();
    followDesk();

    // The column set is built from the session's rights and translated, then replaced by whatever
    // layout the registry holds for this form and grid.
    BuildColumnSet(m_columns, 22, session().rights());
    TranslateColumnSet(m_columns, objectName(), m_list.docs().objectName());
    Registry registry;
    LayoutStore(registry, session().RegistryPaths.Forms).LoadColumnSet(this, m_grid, m_columns);
    // The list is not open yet, so the rules are asked with an empty list here; firstOpen asks
    // again once the documents are read.
    updateActions();
    TranslateForm(this);
    setDefaultSize(QSize(900, 560));
    resize(defaultSize());
}

TfrmJournalDocs::~TfrmJournalDocs() = default;

void TfrmJournalDocs::followDesk()
{
    // A document being created may belong to another tab; followNewDocument switches to the tab
    // where it will appear.
    connect(&m_desk, &DocumentDesk::creating, this, &TfrmJournalDocs::followNewDocument);
    connect(&m_desk, &DocumentDesk::created, this, [this]() {
        reload();
        showCount();
    });
    // reload() does nothing while the list is closed, so this is harmless before the first show or
    // after closing.
    connect(&m_desk, &DocumentDesk::closed, this, &TfrmJournalDocs::reload);
    // reloadWorkState() is ignored until the first show, when firstOpen sets the work state
    // itself.
    connect(&m_desk, &DocumentDesk::periodChanged, this, &TfrmJournalDocs::reloadWorkState);
    // Without access at the new warehouse the journal closes.
    connect(&m_desk, &DocumentDesk::warehouseChanged, this, [this]() {
        // When the journal sits in an MDI frame, the frame is closed so that it goes away with the
        // journal; otherwise the journal closes itself.
        if (session().rights().mayWorkAtWarehouse())
            reloadWorkState();
        else if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            frame->close();
        else
            close();
    });
}

// ---------------------------------------------------------------- building

QAction *TfrmJournalDocs::addJournalAction(const char *name, const QString &caption, const QKeySequence &shortcut,
                                           const std::function<void()> &run, bool needsActive)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // With WidgetWithChildrenShortcut the key works only while the focus is inside the
        // journal, so Insert or F2 in another window does not reach it.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    // Help and the list print pass needsActive as false, so they run even when another window is
    // in front.
    connect(action, &QAction::triggered, this, [this, run, needsActive]() {
        // Commands of the list act only while the journal is the window in front.
        if (needsActive && !isActiveJournal())
            return;
        runGuarded(run);
    });
    addAction(action);
    // Every later lookup uses these exact object names; a name that was never added gives a null
    // action from value().
    m_actions.insert(QLatin1String(name), action);
    return action;
}

void TfrmJournalDocs::buildActions()
{
    addJournalAction("acDocsNew", QStringLiteral("Создать документ..."), QKeySequence(Qt::Key_Insert), [this]() { newDocument(); });
    addJournalAction("acDocsNewCopy", QStringLiteral("Создать копию документа..."), QKeySequence(Qt::SHIFT | Qt::Key_Insert),
                     [this]() { copyDocument(); });
    addJournalAction("acDocsNewPrihod", QStringLiteral("Создать приход"), {}, [this]() { createKind(Prihod, CreateMode::Empty); });
    addJournalAction("acDocsNewRashod", QStringLiteral("Создать расход"), {}, [this]() { createKind(Rashod, CreateMode::Empty); });
    addJournalAction("acDocsNewRealiz", QStringLiteral("Создать реализацию"), {}, [this]() { createKind(Realiz, CreateMode::Empty); });
    addJournalAction("acDocsNewPerem", QStringLiteral("Создать перемещение"), {}, [this]() { createKind(Perem, CreateMode::Empty); });
    addJournalAction("acDocsDelete", QStringLiteral("Удалить документ"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                     [this]() { deleteDocument(); });
    addJournalAction("acDocsEdit", QStringLiteral("Открыть документ..."), QKeySequence(Qt::Key_F2), [this]() { openDocument(); });
    addJournalAction("acDocsReload", QStringLiteral("Обновить список документов"), QKeySequence(Qt::Key_F5), [this]() {
        reloadWorkState();
    });
    addJournalAction("acColumns", QStringLiteral("Настроить колонки"), {}, [this]() { setUpColumns(); });
    addJournalAction("acDocsHelp", QStringLiteral("Справка"), QKeySequence(Qt::Key_F1),
                     [this]() { ShowHelpTopic(QStringLiteral("_main_window.htm"), this); }, false);

    addJournalAction("acDocsPrint", QStringLiteral("Распечатать журнал документов..."), {},
                     [this]() { PrintDocumentList(session(), m_list.docs(), this); }, false);

    addJournalAction("acSearchTov", QStringLiteral("Поиск товара в документах..."), {}, [this]() { findGoodsInDocuments(); });

    addJournalAction("acDocsExport", QStringLiteral("Экспорт документов..."), {}, [this]() { exportDocuments(); });
    addJournalAction("acDocsImport", QStringLiteral("Импорт документов..."), {}, [this]() { importDocuments(); });

    m_sortMenu = new QMenu(QStringLiteral("Выбрать порядок сортировки"), this);
    m_sortMenu->setObjectName(QStringLiteral("pmSort"));
    m_sortGroup = new QActionGroup(this);
    // The names are indexed by sort order value, so order i gets sortNames[i].
    static const char *const sortNames[] = {"miSortDateNum", "miSortNumDate", "miSortCreator", "miSortDostDate", "miSortDopInf"};
    for (int i = 0; i < JournalQuery::kSortOrderCount; ++i) {
        const auto order = JournalQuery::SortOrder(i);
        QAction *item = m_sortMenu->addAction(JournalQuery::SortCaption(order));
        item->setObjectName(QLatin1String(sortNames[i]));
        item->setCheckable(true);
        // The group is exclusive, so checking one item unchecks the others; the first order starts
        // checked.
        item->setChecked(i == 0);
        m_sortGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, order]() { runGuarded([this, order]() { setSortOrder(order); }); });
        m_actions.insert(QLatin1String(sortNames[i]), item);
    }
}

void TfrmJournalDocs::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    m_tools = new QToolBar(this);
    m_tools->setObjectName(QStringLiteral("ToolBar"));
    m_tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Looks an action up by name and puts it on the toolbar.
    const auto add = [this](const char *name) { m_tools->addAction(m_actions.value(QLatin1String(name))); };
    add("acDocsNew");
    auto *quickMenu = new QMenu(this);
    quickMenu->setObjectName(QStringLiteral("pmNew"));
    for (const char *name : {"acDocsNewPrihod", "acDocsNewRashod", "acDocsNewRealiz", "acDocsNewPerem"})
        quickMenu->addAction(m_actions.value(QLatin1String(name)));
    // widgetForAction finds the button only after the action was added; with MenuButtonPopup a
    // click on the button runs acDocsNew and its arrow opens the four quick kinds.
    if (auto *newButton = qobject_cast<QToolButton *>(m_tools->widgetForAction(m_actions.value(QStringLiteral("acDocsNew"))))) {
        newButton->setMenu(quickMenu);
        newButton->setPopupMode(QToolButton::MenuButtonPopup);
    }
    add("acDocsNewCopy");
    m_tools->addSeparator();
    add("acDocsEdit");
    add("acDocsDelete");
    add("acDocsReload");
    m_tools->addAction(m_sortMenu->menuAction());
    // InstantPopup makes the whole button open the sort menu, since the menu action runs nothing
    // by itself.
    if (auto *sortButton = qobject_cast<QToolButton *>(m_tools->widgetForAction(m_sortMenu->menuAction())))
        sortButton->setPopupMode(QToolButton::InstantPopup);
    m_tools->addSeparator();
    add("acDocsPrint");
    add("acDocsExport");
    add("acDocsImport");
    m_tools->addSeparator();
    add("acSearchTov");
    add("acColumns");
    add("acDocsHelp");
    layout->addWidget(m_tools);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tcDocs"));
    m_tabs->setExpanding(false);
    // The tabs are added before the currentChanged connection, so the signal QTabBar emits when
    // the first tab is added does not reach setTab before the list is open.
    for (int tab = 0; tab < JournalQuery::kTabCount; ++tab)
        m_tabs->addTab(JournalQuery::TabCaption(tab));
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) { runGuarded([this, tab]() { setTab(tab); }); });
    layout->addWidget(m_tabs);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid"));
    SetUpRowGrid(m_grid);
    auto *model = new DataSetModel(&m_list.docs(), m_grid);
    model->setReadOnly(true);
    m_grid->setModel(model);
    model->bindSelection(m_grid);
    // Opening a row runs acDocsEdit, so it keeps that action's enabled check and front-window
    // rule.
    AttachRowOpener(m_grid, m_actions.value(QStringLiteral("acDocsEdit")));

    auto *popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("pmDocs"));
    // Each nullptr in the list becomes a separator in the popup.
    for (const char *name : std::initializer_list<const char *>{"acDocsNew", "acDocsNewPrihod", "acDocsNewRashod",
                             "acDocsNewRealiz", "acDocsNewPerem", "acDocsNewCopy", nullptr, "acDocsEdit", "acDocsDelete", "acDocsReload", nullptr, "acColumns"}) {
        if (name)
            popup->addAction(m_actions.value(QLatin1String(name)));
        else
            popup->addSeparator();
    }
    popup->addMenu(m_sortMenu);
    AttachGridMenu(m_grid, popup);
    layout->addWidget(m_grid, 1);
}

// ---------------------------------------------------------------- state

void TfrmJournalDocs::showEvent(QShowEvent *event)
{
    TfrmRM_mdiform::showEvent(event);
    // Only the first show opens the list; later shows, such as after a minimize, change nothing.
    if (m_opened)
        return;
    m_opened = true;
    // Connected here, not in the constructor, so the count is shown each time the window comes to
    // the front, but only once the list has been read.
    connect(this, &TfrmRM_mdiform::activated, this, &TfrmJournalDocs::showCount);
    runGuarded([this]() { firstOpen(); });
}

void TfrmJournalDocs::firstOpen()
{
    // Without a connection the list stays closed, and the count and actions are still refreshed
    // below.
    if (session().TGL.Connected) {
        m_list.setCurrentWorkState();
        m_list.open();
        ApplyColumnSet(m_grid, m_list.docs(), m_columns);
        ApplyColumnWidths(m_grid, m_columns);
        ApplyIndicatorToForm(this, session().OptionsNV.ShowIndicator);
        ShowAllFieldsOnForm(this, session().OptionsNV.ShowHiddenColumns, session().rights().seesCosts());
        // Moves the current row to the last document of the list.
        m_list.docs().last();
    }
    showCount();
    updateActions();
}

void TfrmJournalDocs::reloadWorkState()
{
    // Before the first show there is no list to refresh; firstOpen will read it with the current
    // state.
    if (!m_opened)
        return;
    // The work state is taken even when disconnected, so a later reload uses the new period and
    // warehouse.
    m_list.setCurrentWorkState();
    if (session().TGL.Connected)
        m_list.reload();
    else
        m_list.close();
    showCount();
    updateActions();
}

void TfrmJournalDocs::reload()
{
    if (!m_list.isOpen())
        return;
    // updateActions stays outside the guard, so the actions are refreshed even when the reload
    // throws.
    runGuarded([this]() { m_list.reload(); });
    updateActions();
}

int TfrmJournalDocs::tab() const
{
    return m_list.tab();
}

void TfrmJournalDocs::setTab(int tab)
{
    // The tab bar drives the work: when asked for a tab it does not show, this only moves the bar,
    // which emits currentChanged and calls setTab again with a matching index. For example, a
    // request for tab 2 while the bar shows 0 sets the bar to 2 and returns; the second call then
    // sets the list's tab.
    if (m_tabs->currentIndex() != tab) {
        m_tabs->setCurrentIndex(tab); // comes back here through the tab bar
        return;
    }
    m_list.setTab(tab);
    // When JournalQuery reports that this tab is empty with the list's warehouse choice, an
    // information message explains it instead of a silent empty grid.
    if (JournalQuery::TabEmptyForAllWarehouses(tab, m_list.skladId()))
        MessageBoxApp(JournalQuery::AllWarehousesTabMessage(), QMessageBox::Ok, QMessageBox::Information,
                      QMessageBox::NoButton, this);
    showCount();
    updateActions();
}

void TfrmJournalDocs::setSortOrder(JournalQuery::SortOrder order)
{
    // The item's position in the group equals the order value, because the loop in buildActions
    // added the items in that order.
    if (QAction *item = m_sortGroup->actions().value(int(order)))
        item->setChecked(true);
    m_list.setSortOrder(order);
    updateActions();
}

void TfrmJournalDocs::followNewDocument(int kind)
{
    // The tab is changed only when JournalQuery chooses a different one for the new kind.
    const int tab = JournalQuery::TabAfterCreating(m_list.tab(), kind);
    if (tab != m_list.tab())
        setTab(tab);
}

QString TfrmJournalDocs::countText() const
{
    return m_countText;
}

void TfrmJournalDocs::showCount()
{
    // The text is kept for countText(); with the default wording and 12 documents it reads
    // "Документов в списке: 12".
    m_countText = GetText(QStringLiteral("MLMSG_documents_in_list"), QStringLiteral("Документов в списке")) + QStringLiteral(": ")
                  + QString::number(m_list.count());
    // Shown in the status bar only when the desk has a host window.
    if (WindowHost *host = m_desk.host())
        host->showStatus(m_countText);
}

void TfrmJournalDocs::updateActions()
{
    // Rules come from the connection state and the user's rights; commands that need a current
    // document also get whether the list is empty.
    const JournalRules rules = JournalRules::of(session().TGL, session().rights());
    const bool empty = m_list.count() == 0;
    // Reload, help, print, product search and the sort items are not touched here and keep their
    // state.
    for (const char *name : {"acDocsNew", "acDocsNewPrihod", "acDocsNewRashod", "acDocsNewRealiz", "acDocsNewPerem"})
        m_actions.value(QLatin1String(name))->setEnabled(rules.canCreate());
    // A copy needs a document to copy.
    m_actions.value(QStringLiteral("acDocsNewCopy"))->setEnabled(rules.canCopy(empty));
    m_actions.value(QStringLiteral("acDocsDelete"))->setEnabled(rules.canDelete(empty));
    m_actions.value(QStringLiteral("acDocsEdit"))->setEnabled(rules.canOpen(empty));
    m_actions.value(QStringLiteral("acColumns"))->setEnabled(rules.canSetUpColumns());
    m_actions.value(QStringLiteral("acDocsExport"))->setEnabled(rules.canExport());
    m_actions.value(QStringLiteral("acDocsImport"))->setEnabled(rules.canImport());
}

bool TfrmJournalDocs::isActiveJournal() const
{
    // A journal outside an MDI frame counts as active whenever it is visible.
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!sub)
        return isVisible();
    const QMdiArea *area = sub->mdiArea();
    // Inside a frame it must be the area's current sub-window; a frame without an area is never
    // active.
    return area && area->currentSubWindow() == sub;
}

void TfrmJournalDocs::runGuarded(const std::function<void()> &command)
{
    // A refused write-off shows its own message as a warning, any other std::exception goes to the
    // program's error report, and exceptions of other types pass on to the caller.
    try {
        command();
    } catch (const WriteOffRefusedError &error) {
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
    } catch (const std::exception &error) {
        ReportProgramError(session(), error);
    }
}

// ---------------------------------------------------------------- commands

void TfrmJournalDocs::newDocument()
{
    // The enabled state set by updateActions is the gate for every command, including calls that
    // do not come from the action.
    if (!m_actions.value(QStringLiteral("acDocsNew"))->isEnabled())
        return;
    // The dialog gets the same rules that decide which commands are enabled.
    TfrmNewDoc dialog(JournalRules::of(session().TGL, session().rights()), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    createKind(dialog.kind(), dialog.mode());
}

void TfrmJournalDocs::createKind(int kind, CreateMode mode)
{
    if (!m_actions.value(QStringLiteral("acDocsNew"))->isEnabled())
        return;
    // CreateDocument returns the new document's id, or a negative value when nothing was created,
    // which selectAfterCreating ignores.
    selectAfterCreating(CreateDocument(session(), kind, mode, -1, 0, &m_desk));
}

void TfrmJournalDocs::copyDocument()
{
    const int source = m_list.currentId();
    // A negative current id means there is no document to copy.
    if (source < 0 || !m_actions.value(QStringLiteral("acDocsNewCopy"))->isEnabled())
        return;
    selectAfterCreating(CopyDocument(session(), source, &m_desk));
}

void TfrmJournalDocs::selectAfterCreating(int id)
{
    if (id < 0)
        return;
    // The list was read before the document existed, so a missed id triggers one reload and a
    // second try; if the id is still missing, the selection stays where it is.
    if (!m_list.selectId(id)) {
        m_list.reload();
        m_list.selectId(id);
    }
    showCount();
    updateActions();
}

void TfrmJournalDocs::openDocument()
{
    const int id = m_list.currentId();
    if (id < 0 || !m_actions.value(QStringLiteral("acDocsEdit"))->isEnabled())
        return;
    m_desk.openEditor(id, false, false);
}

void TfrmJournalDocs::findGoodsInDocuments()
{
    const int id = TfrmPoiskTovar::ChooseDocument(session(), this);
    // A negative id means nothing was chosen; a document found in the current list is simply
    // selected.
    if (id < 0 || m_list.selectId(id))
        return;
    // A document of another group: the list of all documents shows it.
    if (m_tabs->currentIndex() != JournalQuery::kTabAll) {
        // Changing the tab emits currentChanged, and setTab updates the list at once, so the id
        // can then be selected in the all-documents list. When that tab is already shown and the
        // id is not in it, nothing more happens.
        m_tabs->setCurrentIndex(JournalQuery::kTabAll);
        m_list.selectId(id);
    }
}

void TfrmJournalDocs::deleteDocument()
{
    const int id = m_list.currentId();
    if (id < 0 || !m_actions.value(QStringLiteral("acDocsDelete"))->isEnabled())
        return;
    // The list is reloaded only when the delete went through.
    if (!DeleteDocument(session(), id))
        return;
    m_list.reload();
    showCount();
    updateActions();
}

void TfrmJournalDocs::setUpColumns()
{
    if (!m_actions.value(QStringLiteral("acColumns"))->isEnabled())
        return;
    // The current widths are read into the set first, so the dialog and the saved layout keep
    // columns the user has resized.
    ReadColumnWidths(m_grid, m_columns);
    TfrmVisColumns dialog(this);
    if (!dialog.Execute(m_columns))
        return;
    ApplyColumnSet(m_grid, m_list.docs(), m_columns);
    ApplyColumnWidths(m_grid, m_columns);
    // The layout is stored at once, not only when the window closes.
    saveLayout();
}

void TfrmJournalDocs::exportDocuments()
{
    if (!m_actions.value(QStringLiteral("acDocsExport"))->isEnabled())
        return;
    using Part = DocumentExchange::Part;
    // Index 0 is the headers and index 1 the lines, the same order as the dialog's two file parts.
    const QList<Part> parts{Part::Headers, Part::Lines};
    DocumentExchange exchange(session());
    TfrmExportDocs dialog(this);
    for (int i = 0; i < parts.size(); ++i) {
        dialog.setFields(DocumentExchange::fields(parts.at(i)), i);
        dialog.setFileName(DocumentExchange::defaultPath(parts.at(i)), i);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    QList<QStringList> files;
    try {
        for (int i = 0; i < parts.size(); ++i) {
            // Each part gets its own progress window, sized to that part's row count.
            TfrmProgress progress(this);
            progress.start(dialog.windowTitle(), exchange.rowCount(parts.at(i)));
            files << exchange.exportLines(parts.at(i), dialog.chosenFields(i), dialog.separator(), [&progress]() { progress.step(); });
        }
        // Files are written only after both parts were produced, so an error while exporting
        // writes no file at all.
        for (int i = 0; i < parts.size(); ++i)
            DocumentExchange::writeFile(dialog.fileName(i), files.at(i));
    } catch (const DocumentExchangeError &error) {
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
        return;
    }
    // Both entries exist here, because any error returned before this point.
    MessageBoxApp(QStringLiteral("Экспорт документов закончен.\nСохранено строк - заголовков документов: %1\n"
                                 "Сохранено строк - позиций документов: %2")
                      .arg(files.at(0).size())
                      .arg(files.at(1).size()),
                  QMessageBox::Ok, QMessageBox::Information, QMessageBox::NoButton, this);
}

void TfrmJournalDocs::importDocuments()
{
    if (!m_actions.value(QStringLiteral("acDocsImport"))->isEnabled())
        return;
    using Part = DocumentExchange::Part;
    DocumentExchange exchange(session());
    // When documents already exist for this period and warehouse, the import goes on only after an
    // explicit Yes; the default button is No.
    if (exchange.hasDocuments()
        && MessageBoxApp(QStringLiteral("Имеются документы для данного рабочего периода и склада .\nПри импорте документов возможны "
                                        "конфликты с имеющимися данными.\n\nВы все-таки хотите продолжить импорт?"),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning, QMessageBox::No, this)
               != QMessageBox::Yes)
        return;
    TfrmImportDocs dialog(this);
    // Unlike export, no default file names are preset.
    dialog.setFields(DocumentExchange::fields(Part::Headers), 0);
    dialog.setFields(DocumentExchange::fields(Part::Lines), 1);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const auto refused = [this](const QString &why) {
        MessageBoxApp(QStringLiteral("При импорте произошли ошибки.\nДобавление документов отменено.\n\n") + why, QMessageBox::Ok,
                      QMessageBox::Critical, QMessageBox::NoButton, this);
    };
    DocumentExchange::Added added;
    try {
        TfrmProgress progress(this);
        // The first callback starts the progress with the row count it receives, and the second
        // steps it once for each row.
        added = exchange.importFiles({dialog.fileName(0), dialog.chosenFields(0)}, {dialog.fileName(1), dialog.chosenFields(1)},
                                     dialog.separator(),
                                     [&progress, &dialog](int rows) { progress.start(dialog.windowTitle(), rows); },
                                     [&progress]() { progress.step(); });
    } catch (const DocumentExchangeError &error) {
        // Exchange and database errors both end with the same "adding cancelled" message; other
        // exceptions reach the runGuarded around the command.
        refused(error.message());
        return;
    } catch (const DatabaseError &error) {
        refused(error.message());
        return;
    }
    m_list.reload();
    showCount();
    updateActions();
    MessageBoxApp(QStringLiteral("Импорт документов закончен.\nДобавлено строк - заголовков документов: %1\n"
                                 "Добавлено строк - позиций документов: %2")
                      .arg(added.headers)
                      .arg(added.lines),
                  QMessageBox::Ok, QMessageBox::Information, QMessageBox::NoButton, this);
}

// ---------------------------------------------------------------- closing

void TfrmJournalDocs::saveLayout()
{
    // Widths are read from the grid only while the list is open, because firstOpen applies the
    // column set only once the list has been read.
    if (m_list.isOpen())
        ReadColumnWidths(m_grid, m_columns);
    Registry registry;
    LayoutStore(registry, session().RegistryPaths.Forms).SaveColumnSet(this, m_grid, m_columns);
}

void TfrmJournalDocs::closeEvent(QCloseEvent *event)
{
    // The guard makes sure the layout is saved and the list closed once, even if close events come
    // more than once; the base handler runs every time.
    if (!m_closed) {
        m_closed = true;
        saveLayout();
        m_list.close();
    }
    TfrmRM_mdiform::closeEvent(event);
}
