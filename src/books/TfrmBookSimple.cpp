/*
 * Shows a flat book as a read-only grid over a BookTable's rows, with a toolbar and a context menu
 * that share actions kept by name in m_actions. The constructor builds the actions before the UI,
 * because buildUi looks them up by name, and loads the saved column layout; the table is opened
 * and the columns applied only on the first show. Commands check their action's enabled state, act
 * on the table, log the event and refresh the status count, while updateActions keeps the enabled
 * states in step with the rights and with whether rows exist. makeDialog picks record dialogs by
 * the definition's progName, and derived windows may replace it.
 */
#include "TfrmBookSimple.h"

#include "BookExchange.h"
#include "TfrmEximTT.h"
#include "TfrmExport.h"
#include "common/TfrmFastFind.h"
#include "TfrmImport.h"
#include "TfrmNewCentrzat.h"
#include "TfrmNewEdizm.h"
#include "TfrmNewFirm.h"
#include "TfrmNewObekt.h"
#include "TfrmNewSotrud.h"

#include "common/ErrorWindows.h"
#include "common/GridLayout.h"
#include "common/Language.h"
#include "common/LayoutStore.h"
#include "common/TfrmProgress.h"
#include "common/TfrmVisColumns.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/settings/Registry.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/MessageBoxApp.h"
#include "platform/ui/RowGrid.h"
#include "shell/LocalDatabase.h"
#include "shell/Program.h"
#include "shell/Session.h"
#include "shell/WindowHost.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Wraps the definition in a plain BookTable; the other constructor takes any BookTable and owns
// it.
TfrmBookSimple::TfrmBookSimple(Session &session, const BookDefinition &definition, WindowHost *host, QWidget *parent)
    : TfrmBookSimple(session, std::make_unique<BookTable>(session, definition), host, parent)
{
}

TfrmBookSimple::TfrmBookSimple(Session &session, std::unique_ptr<BookTable> table, WindowHost *host, QWidget *parent)
    : TfrmRM_mdiform(session, parent)
    , m_table(std::move(table))
    , m_host(host)
{
    const BookDefinition &definition = m_table->definition();
    // The window's object name keys the saved column layout and the column translations below.
    setObjectName(definition.windowName());
    setWindowTitle(definition.caption);
    buildActions();
    buildUi();
    TranslateForm(this);
    // Set again after TranslateForm, so the definition's caption is the one shown.
    setWindowTitle(definition.caption);

    // Columns are built from the grid kind and the rights, translated, then overlaid with the
    // stored layout; they reach the grid only in showEvent, once the table is open.
    BuildColumnSet(m_columns, definition.gridKind, session.rights());
    TranslateColumnSet(m_columns, objectName(), m_table->rows().objectName());
    Registry registry;
    LayoutStore(registry, session.RegistryPaths.Forms).LoadColumnSet(this, m_grid, m_columns);
    setDefaultSize(QSize(760, 480));
    resize(defaultSize());
    logEvent(15, definition.caption);
}

TfrmBookSimple::~TfrmBookSimple() = default;

// ---------------------------------------------------------------- building

void TfrmBookSimple::buildActions()
{
    // Each action is registered by name with its shortcut and command; buildUi, updateActions and
    // the commands all look it up by that name.
    m_actions.add("acAppend", QStringLiteral("Создать запись"), QKeySequence(Qt::Key_Insert), [this]() { runDialog(true, false); });
    m_actions.add("acAppendCopy", QStringLiteral("Создать запись копированием"), QKeySequence(Qt::SHIFT | Qt::Key_Insert),
                  [this]() { runDialog(true, true); });
    m_actions.add("acDelete", QStringLiteral("Удалить запись"), QKeySequence(Qt::Key_Delete), [this]() { deleteRecord(); });
    m_actions.add("acEdit", QStringLiteral("Редактировать запись"), QKeySequence(Qt::Key_F2), [this]() { runDialog(false, false); });
    m_actions.add("acReload", QStringLiteral("Обновить данные"), QKeySequence(Qt::Key_F5), [this]() { reload(); });
    m_actions.add("acFastFind", QStringLiteral("Быстрый поиск"), QKeySequence(Qt::CTRL | Qt::Key_F), [this]() { fastFind(); });
    m_actions.add("acColumns", QStringLiteral("Настроить колонки"), {}, [this]() { setUpColumns(); });
    m_actions.add("acExport", QStringLiteral("Экспортировать данные"), {}, [this]() { exportRows(); });
    m_actions.add("acImport", QStringLiteral("Импортировать данные"), {}, [this]() { importRows(); });
    m_actions.add("acHelp", QStringLiteral("Справка"), QKeySequence(Qt::Key_F1),
                  [this]() { ShowHelpTopic(m_table->definition().helpTopic, this); });
    // Hands the current row's ID to listeners of chosen, then closes the window, or its MDI frame
    // when it sits in one; an empty book does nothing.
    m_actions.add("acEnter", QStringLiteral("Вставить в поле"), QKeySequence(Qt::CTRL | Qt::Key_Return), [this]() {
        if (m_table->rows().isEmpty())
            return;
        m_chosenId = m_table->rows().field(QStringLiteral("ID"))->asInteger();
        emit chosen(m_chosenId);
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            frame->close();
        else
            close();
    });

    m_sortMenu = new QMenu(QStringLiteral("Выбрать порядок сортировки"), this);
    m_sortMenu->setObjectName(QStringLiteral("pmSort"));
    // The sort items join one QActionGroup, exclusive by default, so checking one unchecks the
    // previous order.
    m_sortGroup = new QActionGroup(this);
    const QList<BookSortOrder> &orders = m_table->definition().sortOrders;
    for (int i = 0; i < orders.size(); ++i) {
        QAction *item = m_sortMenu->addAction(GetText(QStringLiteral("MLMSG_sort_by_field"), QStringLiteral("Сортировать по полю"))
                                              + QStringLiteral(": ") + orders.at(i).title);
        // Names are 1-based (miSort1 for order 0); the items also go into m_actions.
        item->setObjectName(QStringLiteral("miSort%1").arg(i + 1));
        item->setCheckable(true);
        m_sortGroup->addAction(item);
        // Goes through runGuarded, so a refusal from the table shows as a warning instead of
        // leaving the slot.
        connect(item, &QAction::triggered, this, [this, i]() { runGuarded([this, i]() { setSortOrder(i); }); });
        m_actions.insert(item->objectName(), item);
    }
    // With no sort orders the menu is still shown, but disabled.
    m_sortMenu->menuAction()->setEnabled(!orders.isEmpty());
}

void TfrmBookSimple::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_tools = new QToolBar(this);
    m_tools->setObjectName(QStringLiteral("ToolBar"));
    m_tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Looks actions up by the names buildActions registered, so buildActions must run first.
    const auto add = [this](const char *name) { m_tools->addAction(m_actions.value(QLatin1String(name))); };
    add("acAppend");
    add("acAppendCopy");
    add("acEdit");
    add("acDelete");
    m_tools->addSeparator();
    add("acReload");
    add("acFastFind");
    m_tools->addAction(m_sortMenu->menuAction());
    // InstantPopup makes a click on the sort button open the menu at once.
    if (auto *sortButton = qobject_cast<QToolButton *>(m_tools->widgetForAction(m_sortMenu->menuAction())))
        sortButton->setPopupMode(QToolButton::InstantPopup);
    m_tools->addSeparator();
    add("acExport");
    add("acImport");
    add("acColumns");
    add("acHelp");
    layout->addWidget(m_tools);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid"));
    SetUpRowGrid(m_grid);
    auto *model = new DataSetModel(&m_table->rows(), m_grid);
    // The grid never edits; every change goes through the record dialogs.
    model->setReadOnly(true);
    m_grid->setModel(model);
    model->bindSelection(m_grid);
    // Opening a row in the grid is wired to acEdit.
    AttachRowOpener(m_grid, m_actions.value(QStringLiteral("acEdit")));

    auto *popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("pmBook"));
    // A nullptr in the list marks a separator.
    for (const char *name : std::initializer_list<const char *>{"acAppend", "acAppendCopy", "acEdit", "acDelete", nullptr,
                                                                "acReload", "acFastFind", nullptr, "acExport", "acImport", "acColumns"}) {
        if (name)
            popup->addAction(m_actions.value(QLatin1String(name)));
        else
            popup->addSeparator();
    }
    popup->addMenu(m_sortMenu);
    AttachGridMenu(m_grid, popup);
    layout->addWidget(m_grid, 1);
    // Inserts, removals and resets of the rows re-evaluate which commands may run.
    connect(&m_table->rows(), &DataSet::layoutReset, this, &TfrmBookSimple::updateActions);
    connect(&m_table->rows(), &DataSet::rowInserted, this, &TfrmBookSimple::updateActions);
    connect(&m_table->rows(), &DataSet::rowRemoved, this, &TfrmBookSimple::updateActions);
}

// ---------------------------------------------------------------- state

void TfrmBookSimple::showEvent(QShowEvent *event)
{
    TfrmRM_mdiform::showEvent(event);
    // Only the first show opens the table; later shows keep the rows and columns as they are.
    if (m_opened)
        return;
    m_opened = true;
    // Connected here, once, so activating the window refreshes the host's status.
    connect(this, &TfrmRM_mdiform::activated, this, &TfrmBookSimple::updateStatus);
    runGuarded([this]() {
        m_table->open();
        // sortOrder is -1 when none is set; otherwise the menu item at the same index is checked,
        // since item i was made for order i.
        if (m_table->sortOrder() >= 0)
            m_sortGroup->actions().at(m_table->sortOrder())->setChecked(true);
        // Columns and widths go to the grid only now, when the rows' fields exist.
        ApplyColumnSet(m_grid, m_table->rows(), m_columns);
        ApplyColumnWidths(m_grid, m_columns);
        ApplyIndicatorToForm(this, session().OptionsNV.ShowIndicator);
        ShowAllFieldsOnForm(this, session().OptionsNV.ShowHiddenColumns, session().rights().seesCosts());
        m_table->rows().first();
    });
    updateActions();
    updateStatus();
}

void TfrmBookSimple::closeEvent(QCloseEvent *event)
{
    // Widths are read back from the grid before saving, so the user's resizing is kept.
    ReadColumnWidths(m_grid, m_columns);
    Registry registry;
    LayoutStore(registry, session().RegistryPaths.Forms).SaveColumnSet(this, m_grid, m_columns);
    // The table is closed before its lookups are refreshed; an error there is reported but does
    // not stop the close.
    m_table->close();
    runGuarded([this]() { m_table->refreshLookups(); });
    logEvent(16, m_table->definition().caption);
    TfrmRM_mdiform::closeEvent(event);
}

void TfrmBookSimple::updateActions()
{
    // An inactive row set counts as empty.
    const bool empty = m_table->rows().isEmpty() || !m_table->rows().isActive();
    // The right to open the book gates changes: Append and Import need only that right, while
    // Copy, Delete and Edit also need a current row; Columns depends on seeing costs, and FastFind
    // only on rows.
    const bool mayChange = session().rights().mayOpenBook(m_table->definition().number);
    m_actions.value(QStringLiteral("acAppend"))->setEnabled(mayChange);
    m_actions.value(QStringLiteral("acImport"))->setEnabled(mayChange);
    for (const char *name : {"acAppendCopy", "acDelete", "acEdit"})
        m_actions.value(QLatin1String(name))->setEnabled(mayChange && !empty);
    m_actions.value(QStringLiteral("acColumns"))->setEnabled(session().rights().seesCosts());
    m_actions.value(QStringLiteral("acFastFind"))->setEnabled(!empty);
}

QString TfrmBookSimple::countCaption() const
{
    return GetText(QStringLiteral("MLMSG_records_in_catalog"), QStringLiteral("Записей в справочнике"));
}

void TfrmBookSimple::updateStatus()
{
    // Example: "Записей в справочнике: 42", kept in m_status and sent to the host when there is
    // one.
    m_status = countCaption() + QStringLiteral(": ") + QString::number(m_table->count());
    if (m_host)
        m_host->showStatus(m_status);
}

void TfrmBookSimple::logEvent(int code, const QString &detail, int itemId)
{
    // With the log off nothing is written; an itemId below 0 leaves the entry without an item.
    if (!session().log().isOn())
        return;
    try {
        const int entry = session().log().start(code, detail);
        if (itemId >= 0)
            session().log().setItemId(entry, itemId);
        session().log().finish(entry);
    } catch (const std::exception &) {
        // The operation itself went through; a log that cannot be written does not undo it.
    }
}

void TfrmBookSimple::runGuarded(const std::function<void()> &command)
{
    // A BookRefusal shows as a warning and any other std::exception goes to the program error
    // report; exceptions of other kinds pass on. After a normal end or a caught error,
    // updateActions runs, since the command may have changed the rows.
    try {
        command();
    } catch (const BookRefusal &error) {
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
    } catch (const std::exception &error) {
        ReportProgramError(session(), error);
    }
    updateActions();
}

void TfrmBookSimple::reportRefusal(const QString &message)
{
    // The dialogs' saveRefused is connected here, so a refused save is logged under code 17 with
    // its message.
    logEvent(17, QStringLiteral("EDatabaseError : ") + message);
}

// ---------------------------------------------------------------- commands

TfrmNewItem *TfrmBookSimple::makeDialog(bool isNew)
{
    DataSet &rows = m_table->rows();
    const QString &name = m_table->definition().progName;
    // The record dialog is picked by progName; a book with none of these names throws
    // runtime_error.
    if (name == QLatin1String("Edizm"))
        return new TfrmNewEdizm(session(), rows, isNew, this);
    if (name == QLatin1String("Sotrud"))
        return new TfrmNewSotrud(session(), rows, isNew, this);
    if (name == QLatin1String("Obekt"))
        return new TfrmNewObekt(session(), rows, isNew, this);
    if (name == QLatin1String("Centrzat"))
        return new TfrmNewCentrzat(session(), rows, isNew, this);
    if (name == QLatin1String("Firm"))
        return new TfrmNewFirm(session(), rows, isNew, this);
    throw std::runtime_error("no record dialog for the book " + name.toStdString());
}

void TfrmBookSimple::runDialog(bool isNew, bool copy)
{
    const QString actionName = copy ? QStringLiteral("acAppendCopy") : isNew ? QStringLiteral("acAppend") : QStringLiteral("acEdit");
    // The enabled state guards every way in, including the row opener, so the rights and the
    // empty-book rule hold here too.
    if (!m_actions.value(actionName)->isEnabled())
        return;
    // A copy stored at once (with its details) is edited, and deleted again when cancelled.
    bool storedCopy = false;
    // startCopy returns true when the table stored the copy at once, as the goods table does.
    if (copy)
        storedCopy = m_table->startCopy();
    else if (isNew)
        m_table->startNew();
    else
        m_table->startEdit();
    // A stored copy already exists in the database, so its dialog opens as an edit: a copy with
    // storedCopy true gives makeDialog(false).
    std::unique_ptr<TfrmNewItem> dialog(makeDialog(isNew && !storedCopy));
    connect(dialog.get(), &TfrmNewItem::saveRefused, this, &TfrmBookSimple::reportRefusal);
    // When cancelled, a stored copy is deleted again; nothing is logged or refreshed.
    if (dialog->exec() != QDialog::Accepted) {
        if (storedCopy)
            m_table->dropCopy();
        return;
    }
    const int id = dialog->savedId();
    // Codes 33 for a copy, 32 for a new record and 34 for an edit; the detail reads "<caption>;
    // Запись ID=<id>".
    logEvent(copy ? 33 : isNew ? 32 : 34, m_table->definition().caption + QStringLiteral("; Запись ID=") + QString::number(id), id);
    afterStored(isNew);
    // After the save the table's lookups are refreshed and the count is shown again.
    m_table->refreshLookups();
    updateStatus();
}

void TfrmBookSimple::deleteRecord()
{
    if (!m_actions.value(QStringLiteral("acDelete"))->isEnabled())
        return;
    // Both checks may throw before the question is asked, so the user is never asked about a
    // record that cannot be removed.
    m_table->requireRight();
    m_table->checkRemovable();
    if (MessageBoxApp(GetText(QStringLiteral("MLMSG_delete_record_from_catalog_"), QStringLiteral("Удалить запись из справочника?")),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No, this)
        != QMessageBox::Yes)
        return;
    // The ID is read and event 35 logged before removal, while the row is still current; the entry
    // is written even when the removal then fails.
    const int id = m_table->rows().field(QStringLiteral("ID"))->asInteger();
    logEvent(35, m_table->definition().caption + QStringLiteral("; Запись ID=") + QString::number(id), id);
    try {
        m_table->removeCurrent();
    } catch (const ApplyError &error) {
        // The server's text is shown when it has one, else the error's message; the refusal is
        // logged too, and the lookups and count below refresh either way.
        ShowReconcileError(error.serverText().isEmpty() ? error.message() : error.serverText(), this);
        reportRefusal(error.message());
    }
    m_table->refreshLookups();
    updateStatus();
}

void TfrmBookSimple::reload()
{
    m_table->reload();
    updateStatus();
}

void TfrmBookSimple::setSortOrder(int index)
{
    m_table->setSortOrder(index);
    if (QAction *item = m_sortGroup->actions().value(index))
        item->setChecked(true);
}

void TfrmBookSimple::fastFind()
{
    if (m_table->rows().isEmpty())
        return;
    TfrmFastFind dialog(this);
    const int order = m_table->sortOrder();
    // The search dialog shows the title of the current sort order, or an empty title when none is
    // set; the typed text goes to quickFind.
    dialog.setTitles({order >= 0 ? m_table->definition().sortOrders.at(order).title : QString()});
    if (dialog.exec() == QDialog::Accepted)
        m_table->quickFind(dialog.text());
}

void TfrmBookSimple::setUpColumns()
{
    if (!m_actions.value(QStringLiteral("acColumns"))->isEnabled())
        return;
    TfrmVisColumns dialog(this);
    // Current widths are read first so the dialog starts from what the user sees; they are applied
    // again only when it is accepted.
    ReadColumnWidths(m_grid, m_columns);
    if (dialog.Execute(m_columns)) {
        ApplyColumnSet(m_grid, m_table->rows(), m_columns);
        ApplyColumnWidths(m_grid, m_columns);
    }
}

void TfrmBookSimple::exportRows()
{
    BookExchange exchange(*m_table);
    // A book with groups exports two files, groups at index 0 and records at index 1; a flat book
    // exports only records, at index 0. The dialog's page index i matches parts.
    const bool groups = exchange.hasGroups();
    std::unique_ptr<BookFileDialog> dialog;
    if (groups)
        dialog = std::make_unique<TfrmEximTT>(BookFileDialog::Direction::Export, this);
    else
        dialog = std::make_unique<TfrmExport>(this);
    dialog->setWindowTitle(QStringLiteral("Экспорт справочника"));
    // The program's folder is not the user's to write: the files start in his data folder.
    const QDir folder = QFileInfo(LocalDatabase::defaultPath()).dir();
    const BookDefinition &book = m_table->definition();
    QList<BookExchange::Part> parts{BookExchange::Part::Records};
    if (groups)
        parts.prepend(BookExchange::Part::Groups);
    for (int i = 0; i < parts.size(); ++i) {
        dialog->setFields(exchange.exportFields(parts.at(i)), i);
        dialog->setFileName(folder.filePath(parts.at(i) == BookExchange::Part::Groups ? book.groupsExportFile : book.exportFileName), i);
    }
    if (dialog->exec() != QDialog::Accepted)
        return;
    QList<int> saved;
    try {
        for (int i = 0; i < parts.size(); ++i) {
            QStringList lines;
            {
                TfrmProgress progress(this);
                // The progress length is the table's row count for both parts.
                progress.start(QStringLiteral("Экспорт справочника"), m_table->count());
                lines = exchange.exportLines(dialog->chosenFields(i), dialog->separator(), [&progress]() { progress.step(); }, parts.at(i));
            }
            BookExchange::writeFile(dialog->fileName(i), lines);
            // Lines are counted per part, so for a grouped book saved[0] counts groups and
            // saved[1] records.
            saved << int(lines.size());
        }
    } catch (const BookImportError &error) {
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
        return;
    }
    const QString done = groups ? QStringLiteral("Экспорт содержимого справочника закончен.\nСохранено групп: %1\nСохранено записей: %2")
                                      .arg(saved.value(0))
                                      .arg(saved.value(1))
                                : QStringLiteral("Экспорт содержимого справочника закончен.\nСохранено строк: %1").arg(saved.value(0));
    MessageBoxApp(done, QMessageBox::Ok, QMessageBox::Information, QMessageBox::NoButton, this);
}

void TfrmBookSimple::importRows()
{
    if (!m_actions.value(QStringLiteral("acImport"))->isEnabled())
        return;
    m_table->requireRight();
    BookExchange exchange(*m_table);
    // Asked only for a non-empty book, with No as the default answer.
    if (!exchange.bookIsEmpty()
        && MessageBoxApp(QStringLiteral("Справочник не пуст.\nПри импорте данных в непустой справочник возможны конфликты с "
                                        "имеющимися данными.\nПеред импортом справочник рекомендуется очистить.\n\n"
                                        "Вы все-таки хотите продолжить импорт?"),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No, this)
               != QMessageBox::Yes)
        return;
    const bool groups = exchange.hasGroups();
    std::unique_ptr<BookFileDialog> dialog;
    if (groups)
        dialog = std::make_unique<TfrmEximTT>(BookFileDialog::Direction::Import, this);
    else
        dialog = std::make_unique<TfrmImport>(this);
    dialog->setWindowTitle(QStringLiteral("Импорт справочника"));
    QList<BookExchange::Part> parts{BookExchange::Part::Records};
    if (groups)
        parts.prepend(BookExchange::Part::Groups);
    for (int i = 0; i < parts.size(); ++i)
        dialog->setFields(exchange.importFields(parts.at(i)), i);
    if (dialog->exec() != QDialog::Accepted)
        return;
    QList<QPair<BookExchange::Part, BookExchange::Source>> sources;
    // Each part is paired with its file and chosen fields, in the same order as the dialog's
    // pages.
    for (int i = 0; i < parts.size(); ++i)
        sources << qMakePair(parts.at(i), BookExchange::Source{dialog->fileName(i), dialog->chosenFields(i)});
    QList<int> added;
    try {
        TfrmProgress progress(this);
        // importFiles calls the first callback with a row count to start the progress and the
        // second once per row; it returns the added counts per part in the order of sources.
        added = exchange.importFiles(
            sources, dialog->separator(), [&progress](int rows) { progress.start(QStringLiteral("Импорт справочника"), rows); },
            [&progress]() { progress.step(); });
    } catch (const BookImportError &error) {
        // On an error the refusal is logged and shown, and the book is not reloaded.
        reportRefusal(error.message());
        MessageBoxApp((groups ? QStringLiteral("При импорте произошли ошибки.\nДобавление отменено.\n\n")
                              : QStringLiteral("При импорте произошли ошибки.\nДобавление строк отменено.\n\n"))
                          + error.message(),
                      QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
        return;
    }
    // After a successful import the rows are read again, the lookups refreshed and the count
    // updated before the summary.
    m_table->reload();
    m_table->refreshLookups();
    updateStatus();
    const QString done = groups ? QStringLiteral("Импорт в справочник закончен.\nДобавлено групп: %1\nДобавлено записей: %2")
                                      .arg(added.value(0))
                                      .arg(added.value(1))
                                : QStringLiteral("Импорт в справочник закончен.\nДобавлено строк: %1").arg(added.value(0));
    MessageBoxApp(done, QMessageBox::Ok, QMessageBox::Information, QMessageBox::NoButton, this);
}
