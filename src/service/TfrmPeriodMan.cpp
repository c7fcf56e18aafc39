/*
 * Runs the working period management window: a toolbar of commands over a read-only grid bound to
 * the WorkingPeriods list it owns. The list is opened on the first show and closed on close. The
 * column set is loaded from the registry in the constructor and saved back in closeEvent. Each
 * command asks WorkingPeriods whether it may proceed and shows its refusal or a confirmation
 * before making the change. Most commands then end in afterChange, which refits columns, emits
 * currentPeriodChanged when the login's period was affected, and refreshes the row count in the
 * host's status line.
 */
#include "TfrmPeriodMan.h"

#include "TfrmPeriodClose.h"
#include "TfrmPeriodNew.h"
#include "common/GridLayout.h"
#include "common/Language.h"
#include "common/LayoutStore.h"
#include "common/TfrmVisColumns.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/settings/Registry.h"
#include "platform/ui/ColumnFitter.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/MessageBoxApp.h"
#include "platform/ui/RowGrid.h"
#include "shell/Program.h"
#include "shell/Session.h"
#include "shell/WindowHost.h"

#include <QAction>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

TfrmPeriodMan::TfrmPeriodMan(Session &session, WindowHost *host, QWidget *parent)
    : TfrmRM_mdiform(session, parent)
    , m_host(host)
    , m_periods(session)
{
    setObjectName(QStringLiteral("frmPeriodMan"));
    setWindowTitle(QStringLiteral("Управление рабочими периодами"));
    buildUi();
    TranslateForm(this);

    // The columns come from the set built for the user's rights, are then translated for this form
    // and list, and are finally overridden by any saved layout.
    BuildColumnSet(m_columns, 13, session.rights());
    TranslateColumnSet(m_columns, objectName(), m_periods.list().objectName());
    {
        LogRecord entry(session.log(), 18, windowTitle());
        Registry registry;
        LayoutStore(registry, session.RegistryPaths.Forms).LoadColumnSet(this, m_grid, m_columns);
    }
    setDefaultSize(QSize(760, 360));
    resize(defaultSize());
    // Each activation rewrites the host's status line with this window's period count.
    connect(this, &TfrmRM_mdiform::activated, this, &TfrmPeriodMan::showCount);
}

TfrmPeriodMan::~TfrmPeriodMan() = default;

void TfrmPeriodMan::buildUi()
{
    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("ToolBar"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addAction(m_actions.add("acPeriodClose", QStringLiteral("Закрыть период"), QKeySequence(Qt::Key_F2), [this]() { closePeriod(); }));
    tools->addAction(m_actions.add("acPeriodOpen", QStringLiteral("Открыть период"), QKeySequence(Qt::Key_F3), [this]() { reopenPeriod(); }));
    tools->addSeparator();
    tools->addAction(m_actions.add("acPeriodNew", QStringLiteral("Создать период"), QKeySequence(Qt::Key_Insert), [this]() { createPeriod(); }));
    tools->addAction(m_actions.add("acPeriodDelete", QStringLiteral("Удалить период"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                               [this]() { deletePeriod(); }));
    tools->addSeparator();
    tools->addAction(m_actions.add("acPeriodReload", QStringLiteral("Обновить список"), QKeySequence(Qt::Key_F5), [this]() {
        m_periods.reload();
        showCount();
    }));
    tools->addAction(m_actions.add("acColumns", QStringLiteral("Настроить колонки"), {}, [this]() { setUpColumns(); }));
    tools->addSeparator();
    tools->addAction(m_actions.add("acHelp", QStringLiteral("Справка"), QKeySequence(Qt::Key_F1),
                               [this]() { ShowHelpTopic(QStringLiteral("_rabper_uprav.htm"), this); }));
    // Column setup is enabled only for users who see costs, and setUpColumns checks the same
    // enabled state before opening its dialog.
    m_actions.value(QStringLiteral("acColumns"))->setEnabled(session().rights().seesCosts());
    // Tooltips repeat each action's caption.
    for (QAction *action : m_actions)
        action->setToolTip(action->text());

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid"));
    SetUpRowGrid(m_grid);
    // The grid reads the periods list through a read-only model, which also binds the grid's
    // selection to the list.
    auto *model = new DataSetModel(&m_periods.list(), m_grid);
    model->setReadOnly(true);
    m_grid->setModel(model);
    model->bindSelection(m_grid);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(tools);
    layout->addWidget(m_grid, 1);
}

// Runs a command and reports any std::exception through the session so it does not leave the
// handler; exceptions of other types still propagate.
void TfrmPeriodMan::runGuarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &error) {
        ReportProgramError(session(), error);
    }
}

void TfrmPeriodMan::showEvent(QShowEvent *event)
{
    TfrmRM_mdiform::showEvent(event);
    // Data is opened only on the first show; later shows go no further than the base handler.
    if (m_opened)
        return;
    m_opened = true;
    runGuarded([this]() {
        m_periods.open();
        applyColumns();
        ApplyIndicatorToForm(this, session().OptionsNV.ShowIndicator);
        // A negative period id in the session means there is nothing to locate, so the cursor is
        // left where opening put it.
        if (session().TGL.RPeriodId >= 0)
            m_periods.list().locate(QStringLiteral("ID"), session().TGL.RPeriodId);
    });
    // This runs outside runGuarded, so the count still appears when opening failed, as 0 for an
    // inactive list.
    showCount();
}

void TfrmPeriodMan::closeEvent(QCloseEvent *event)
{
    m_periods.close();
    // Widths are read from the grid into m_columns before saving, so the saved layout keeps the
    // user's current widths.
    ReadColumnWidths(m_grid, m_columns);
    {
        LogRecord entry(session().log(), 19, windowTitle());
        Registry registry;
        LayoutStore(registry, session().RegistryPaths.Forms).SaveColumnSet(this, m_grid, m_columns);
    }
    TfrmRM_mdiform::closeEvent(event);
}

void TfrmPeriodMan::showCount()
{
    // An inactive list counts as 0 rows.
    const int count = m_periods.list().isActive() ? m_periods.list().rowCount() : 0;
    // m_host may be null, in which case no status is shown.
    if (m_host)
        m_host->showStatus(QStringLiteral("Рабочих периодов: ") + QString::number(count));
}

void TfrmPeriodMan::afterChange(bool currentChanged)
{
    // Balances appear and states change: the columns widen to what they now show.
    ColumnFitter::fit(m_grid);
    if (currentChanged)
        emit currentPeriodChanged();
    showCount();
}

void TfrmPeriodMan::createPeriod()
{
    WorkingPeriods::Dates dates;
    DataSet &list = m_periods.list();
    // When periods exist, the new one follows the last row's DATE_2, and the cursor is left on
    // that last row. When there are none, the user picks the first period's dates in
    // TfrmPeriodNew.
    if (!list.isEmpty()) {
        list.last();
        dates = WorkingPeriods::PeriodAfter(list.field(QStringLiteral("DATE_2"))->asDate());
    } else {
        TfrmPeriodNew dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        dates = {dialog.date1(), dialog.date2()};
    }
    m_periods.create(dates);
    // Creating a period never changes the login's current period, so false is passed.
    afterChange(false);
}

void TfrmPeriodMan::closePeriod()
{
    // NotOpen returns without a message. EarlierOpen explains that closing is impossible while
    // earlier periods are still open.
    switch (m_periods.closeStart()) {
    case WorkingPeriods::CloseStart::NotOpen:
        return;
    case WorkingPeriods::CloseStart::EarlierOpen:
        MessageBoxApp(QStringLiteral("Перед закрываемым периодом есть незакрытые периоды.\nЗакрытие невозможно."), QMessageBox::Ok,
                      QMessageBox::Information, QMessageBox::Ok, this);
        return;
    case WorkingPeriods::CloseStart::Proceed:
        break;
    }
    TfrmPeriodClose dialog(session(), m_periods, this);
    // The dialog ends with OK after its button whether or not the close happened, so the list is
    // reloaded after any attempt. Only Cancel skips the reload.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_periods.reload();
    afterChange(dialog.currentPeriodChanged());
}

void TfrmPeriodMan::reopenPeriod()
{
    const QString refusal = m_periods.reopenRefusal();
    if (!refusal.isEmpty()) {
        MessageBoxApp(refusal, QMessageBox::Ok, QMessageBox::Information, QMessageBox::Ok, this);
        return;
    }
    // reopen's result tells whether the login's current period was affected.
    const bool current = m_periods.reopen(m_periods.currentId());
    m_periods.reload();
    afterChange(current);
}

void TfrmPeriodMan::deletePeriod()
{
    // With a negative current id, nothing is checked or asked.
    if (m_periods.currentId() < 0)
        return;
    const QString refusal = m_periods.deleteRefusal();
    if (!refusal.isEmpty()) {
        MessageBoxApp(refusal, QMessageBox::Ok, QMessageBox::Information, QMessageBox::Ok, this);
        return;
    }
    // No is the default button for this irreversible deletion of the period and its documents.
    if (MessageBoxApp(QStringLiteral("Удаление периода приведет к удалению всех документов за этот период.\nЭта операция необратима, "
                                     "надо выполнять ее с осторожностью.\n\nУдалить период?"),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No, this)
        != QMessageBox::Yes)
        return;
    // remove's result is passed on as whether the current period changed; this path does not call
    // reload.
    afterChange(m_periods.remove(m_periods.currentId()));
}

void TfrmPeriodMan::applyColumns()
{
    ApplyColumnSet(m_grid, m_periods.list(), m_columns);
    // The grid shows the short titles; the column dialog explains them in brackets.
    auto *model = static_cast<DataSetModel *>(m_grid->model());
    QList<GridColumn> columns = model->requestedColumns();
    for (GridColumn &column : columns)
        column.caption = column.caption.section(QStringLiteral(" ("), 0, 0);
    model->setColumns(columns);
    // Widths are applied last, to the columns exactly as just set.
    ApplyColumnWidths(m_grid, m_columns);
}

void TfrmPeriodMan::setUpColumns()
{
    // Returns at once when rights have disabled the columns action.
    if (!m_actions.value(QStringLiteral("acColumns"))->isEnabled())
        return;
    TfrmVisColumns dialog(this);
    // The current widths go into m_columns first, so the dialog starts from them and applyColumns
    // keeps them.
    ReadColumnWidths(m_grid, m_columns);
    if (dialog.Execute(m_columns))
        applyColumns();
}
