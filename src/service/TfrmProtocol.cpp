/*
 * Shows the action log for a date range in a read-only grid, with filters for user and operation
 * and a choice of logging level. The entries object holds the query state. Each control sets its
 * range, user, operation or level and then calls reload. reload either refreshes the list in place
 * or closes and reopens it, rewrites the window title with the range, and updates the row count.
 * Data is first opened on the first show, for the current month, after the filter lists are
 * filled. The column set is loaded in the constructor and saved in closeEvent.
 */
#include "TfrmProtocol.h"

#include "common/GridLayout.h"
#include "common/Language.h"
#include "common/LayoutStore.h"
#include "common/NumberFormat.h"
#include "common/TfrmChoosePer.h"
#include "common/TfrmVisColumns.h"
#include "platform/data/Query.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/settings/Registry.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/RowGrid.h"
#include "shell/Program.h"
#include "shell/Session.h"
#include "shell/WindowHost.h"

#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TfrmProtocol::TfrmProtocol(Session &session, WindowHost *host, QWidget *parent)
    : TfrmRM_mdiform(session, parent)
    , m_host(host)
    , m_entries(session)
{
    setObjectName(QStringLiteral("frmProtocol"));
    setWindowTitle(GetText(QStringLiteral("MLMSG_protocol_of_actions"), QStringLiteral("Протокол действий")));
    buildUi();
    TranslateForm(this);
    BuildColumnSet(m_columns, 19, session.rights());
    TranslateColumnSet(m_columns, objectName(), m_entries.list().objectName());
    {
        Registry registry;
        LayoutStore(registry, session.RegistryPaths.Forms).LoadColumnSet(this, m_grid, m_columns);
    }
    setDefaultSize(QSize(860, 460));
    resize(defaultSize());
    connect(this, &TfrmRM_mdiform::activated, this, &TfrmProtocol::showCount);
}

TfrmProtocol::~TfrmProtocol() = default;

void TfrmProtocol::buildUi()
{
    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("ToolBar"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addAction(m_actions.add("acChoosePeriod", QStringLiteral("Выбрать период"), {}, [this]() { choosePeriod(); }));
    // This action does nothing itself; it only carries the level menu.
    QAction *level = m_actions.add("acChooseLevel", QStringLiteral("Уровень протоколирования"), {}, []() {});
    auto *levels = new QMenu(this);
    levels->setObjectName(QStringLiteral("pmLevel"));
    // The group makes the two level items exclusive, so checking one unchecks the other.
    auto *group = new QActionGroup(levels);
    m_levelNormal = levels->addAction(QStringLiteral("Нормальный"));
    m_levelNormal->setObjectName(QStringLiteral("miLevelNormal"));
    m_levelHigh = levels->addAction(QStringLiteral("Высокий"));
    m_levelHigh->setObjectName(QStringLiteral("miLevelHigh"));
    for (QAction *item : {m_levelNormal, m_levelHigh}) {
        item->setCheckable(true);
        group->addAction(item);
    }
    // The Normal item is shown checked at the start.
    m_levelNormal->setChecked(true);
    connect(m_levelNormal, &QAction::triggered, this, [this]() { runGuarded([this]() { chooseLevel(false); }); });
    connect(m_levelHigh, &QAction::triggered, this, [this]() { runGuarded([this]() { chooseLevel(true); }); });
    level->setMenu(levels);
    tools->addAction(level);
    // InstantPopup makes any click on the button open the menu instead of triggering the empty
    // action.
    if (auto *button = qobject_cast<QToolButton *>(tools->widgetForAction(level)))
        button->setPopupMode(QToolButton::InstantPopup);
    tools->addSeparator();
    tools->addAction(m_actions.add("acReload", QStringLiteral("Обновить"), QKeySequence(Qt::Key_F5), [this]() { reload(true); }));
    tools->addSeparator();
    tools->addAction(m_actions.add("acColumns", QStringLiteral("Настроить колонки"), {}, [this]() { setUpColumns(); }));
    tools->addSeparator();
    tools->addAction(m_actions.add("acHelp", QStringLiteral("Справка"), QKeySequence(Qt::Key_F1),
                                   [this]() { ShowHelpTopic(QStringLiteral("_db_protocol.htm"), this); }));
    for (QAction *action : m_actions)
        action->setToolTip(action->text());

    // Which entries: one user's, one operation's, or all.
    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("cbUser"));
    // The user box is editable so a login can be typed, and NoInsert keeps typed text out of the
    // item list.
    m_user->setEditable(true);
    m_user->setInsertPolicy(QComboBox::NoInsert);
    m_user->setMinimumWidth(160);
    m_operation = new QComboBox(this);
    m_operation->setObjectName(QStringLiteral("cbOper"));
    m_operation->setMinimumWidth(260);
    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Пользователь:"), this));
    filters->addWidget(m_user);
    filters->addSpacing(12);
    filters->addWidget(new QLabel(QStringLiteral("Операция:"), this));
    filters->addWidget(m_operation);
    filters->addStretch(1);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid"));
    SetUpRowGrid(m_grid);
    auto *model = new DataSetModel(&m_entries.list(), m_grid);
    model->setReadOnly(true);
    m_grid->setModel(model);
    model->bindSelection(m_grid);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbStatus"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(tools);
    layout->addLayout(filters);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_status);
}

void TfrmProtocol::fillFilters()
{
    // Signals are blocked while the lists are rebuilt, so clearing and adding items do not fire
    // filtersChanged.
    m_user->blockSignals(true);
    m_operation->blockSignals(true);
    m_user->clear();
    // An empty first item is selected below, so the user filter starts as empty text.
    m_user->addItem(QString());
    Query logins(QStringLiteral("SELECT LOGIN FROM USERTAB ORDER BY LOGIN"), session().database());
    QSqlQuery rows = logins.select();
    while (rows.next())
        m_user->addItem(rows.value(0).toString());
    m_user->setCurrentIndex(0);

    m_operation->clear();
    // The first operation item carries 0; every other item carries its ID, shown as "7 - name" for
    // ID 7.
    m_operation->addItem(QStringLiteral("<Все операции>"), 0);
    DataSet &operations = session().DM().cdsOper;
    // If the operations list is not open, only the first item is offered.
    if (operations.isActive())
        for (int row = 0; row < operations.rowCount(); ++row) {
            const int id = operations.valueAt(row, operations.field(QStringLiteral("ID"))).toInt();
            m_operation->addItem(QString::number(id) + QStringLiteral(" - ")
                                     + operations.valueAt(row, operations.field(QStringLiteral("NAME"))).toString(),
                                 id);
        }
    m_user->blockSignals(false);
    m_operation->blockSignals(false);
    // UniqueConnection stops a repeated call from connecting the slots twice. A typed login
    // applies on editingFinished, a login picked from the list on activated, and an operation on
    // any index change.
    connect(m_user->lineEdit(), &QLineEdit::editingFinished, this, &TfrmProtocol::filtersChanged, Qt::UniqueConnection);
    connect(m_user, &QComboBox::activated, this, &TfrmProtocol::filtersChanged, Qt::UniqueConnection);
    connect(m_operation, &QComboBox::currentIndexChanged, this, &TfrmProtocol::filtersChanged, Qt::UniqueConnection);
}

// Runs a command and reports any std::exception through the session; exceptions of other types
// still propagate.
void TfrmProtocol::runGuarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &error) {
        ReportProgramError(session(), error);
    }
}

void TfrmProtocol::showEvent(QShowEvent *event)
{
    TfrmRM_mdiform::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    // The filter lists are filled before the first load, and the range is the current month, from
    // day 1 to its last day.
    runGuarded([this]() {
        fillFilters();
        const QDate today = QDate::currentDate();
        m_entries.setRange(QDate(today.year(), today.month(), 1), QDate(today.year(), today.month(), today.daysInMonth()));
        reload(false);
        applyColumns();
        ApplyIndicatorToForm(this, session().OptionsNV.ShowIndicator);
        // After the first load the cursor moves to the last entry.
        m_entries.list().last();
    });
}

void TfrmProtocol::closeEvent(QCloseEvent *event)
{
    m_entries.close();
    // Widths are read into m_columns before saving, so the saved layout keeps the current widths.
    ReadColumnWidths(m_grid, m_columns);
    {
        Registry registry;
        LayoutStore(registry, session().RegistryPaths.Forms).SaveColumnSet(this, m_grid, m_columns);
    }
    TfrmRM_mdiform::closeEvent(event);
}

// Sets the range and reopens the list from scratch, with errors reported through runGuarded.
void TfrmProtocol::setRange(const QDate &from, const QDate &to)
{
    m_entries.setRange(from, to);
    runGuarded([this]() { reload(false); });
}

void TfrmProtocol::reload(bool keepRow)
{
    // keepRow refreshes an open list through reload. Otherwise, or when the list is not active,
    // the list is closed and opened again; range changes use this reopen path.
    if (keepRow && m_entries.list().isActive())
        m_entries.reload();
    else {
        m_entries.close();
        m_entries.open();
    }
    // The title gets the range, as "Протокол действий (from - to)" with both dates in short
    // format.
    const QString dates = m_entries.from().toString(RegionalForm::ShortDateFormat) + QStringLiteral(" - ")
                          + m_entries.to().toString(RegionalForm::ShortDateFormat);
    setWindowTitle(GetText(QStringLiteral("MLMSG_protocol_of_actions"), QStringLiteral("Протокол действий")) + QStringLiteral(" (")
                   + dates + QLatin1Char(')'));
    showCount();
}

void TfrmProtocol::showCount()
{
    // An inactive list counts as 0. The text goes to the window's own label, and also to the
    // host's status line when there is a host.
    const int count = m_entries.list().isActive() ? m_entries.list().rowCount() : 0;
    const QString text = GetText(QStringLiteral("MLMSG_records_for_period"), QStringLiteral("Записей за период")) + QStringLiteral(": ")
                         + QString::number(count);
    m_status->setText(text);
    if (m_host)
        m_host->showStatus(text);
}

void TfrmProtocol::choosePeriod()
{
    TfrmChoosePer dialog(this);
    // The dialog starts from the current range. Cancel leaves both the range and the list
    // unchanged.
    dialog.setRange(m_entries.from(), m_entries.to());
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_entries.setRange(dialog.from(), dialog.to());
    reload(false);
}

void TfrmProtocol::chooseLevel(bool high)
{
    (high ? m_levelHigh : m_levelNormal)->setChecked(true);
    // The menu item is checked first so it matches the level string then passed to entries, and
    // the list is refreshed in place.
    m_entries.setLevel(high ? QStringLiteral("1,2") : QStringLiteral("1"));
    reload(true);
}

void TfrmProtocol::filtersChanged()
{
    runGuarded([this]() {
        // The user filter takes the box's text, typed or chosen. The operation filter takes the
        // item data, which is 0 for the all-operations item or the chosen ID.
        m_entries.setUser(m_user->currentText());
        m_entries.setOperation(m_operation->currentData().toInt());
        reload(true);
    });
}

void TfrmProtocol::applyColumns()
{
    ApplyColumnSet(m_grid, m_entries.list(), m_columns);
    ApplyColumnWidths(m_grid, m_columns);
}

void TfrmProtocol::setUpColumns()
{
    TfrmVisColumns dialog(this);
    // The current widths go into m_columns before the dialog opens, so a confirmed change
    // reapplies them with the new column choice.
    ReadColumnWidths(m_grid, m_columns);
    if (dialog.Execute(m_columns))
        applyColumns();
}
