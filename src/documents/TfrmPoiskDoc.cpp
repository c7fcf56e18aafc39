/*
 * Document search dialog. TFramePoiskParams collects the conditions. search() adds the user's
 * visible kinds, the current warehouse and the period, lets DocumentSearch prepare m_found's query
 * and opens it, and a read-only DataSetModel shows the rows in the grid. Opening a row, by button
 * or double-click, stores its ID in DocID and accepts the dialog. chooseDocument() clears DocID
 * and runs the dialog modally. showEvent calls reset() on the parameters frame and reapplies the
 * period right on every showing, while the found rows stay until the next search.
 */
#include "TfrmPoiskDoc.h"

#include "TFramePoiskParams.h"
#include "common/Language.h"
#include "common/NumberFormat.h"
#include "platform/data/DatabaseError.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/MessageBoxApp.h"
#include "platform/ui/RowGrid.h"
#include "shell/Session.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmPoiskDoc::TfrmPoiskDoc(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmPoiskDoc"));
    setWindowTitle(QStringLiteral("Поиск документов"));
    m_found.setObjectName(QStringLiteral("cdsFound"));

    auto *conditions = new QGroupBox(QStringLiteral("Параметры поиска"), this);
    conditions->setObjectName(QStringLiteral("gbParams"));
    m_params = new TFramePoiskParams(m_session, conditions);
    auto *conditionsLayout = new QVBoxLayout(conditions);
    conditionsLayout->addWidget(m_params);

    auto *period = new QGroupBox(QStringLiteral("Период"), this);
    period->setObjectName(QStringLiteral("gbPeriod"));
    m_currentPeriod = new QRadioButton(QStringLiteral("Только текущий рабочий период"), period);
    m_currentPeriod->setObjectName(QStringLiteral("rbCurPeriod"));
    m_allPeriods = new QRadioButton(QStringLiteral("Все рабочие периоды"), period);
    m_allPeriods->setObjectName(QStringLiteral("rbAllPeriods"));
    // The current period is the default; showEvent forces it back for users without the period
    // right.
    m_currentPeriod->setChecked(true);
    auto *periodLayout = new QVBoxLayout(period);
    periodLayout->addWidget(m_currentPeriod);
    periodLayout->addWidget(m_allPeriods);
    periodLayout->addStretch();

    auto *searchButton = new QPushButton(QStringLiteral("Искать"), this);
    searchButton->setObjectName(QStringLiteral("btnSearch"));
    searchButton->setDefault(true);

    auto *resultLabel = new QLabel(QStringLiteral("Результат"), this);
    resultLabel->setObjectName(QStringLiteral("lbResult"));
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid"));
    SetUpRowGrid(m_grid);
    m_grid->verticalHeader()->hide();
    m_model = new DataSetModel(&m_found, this);
    // Read-only, so the grid cannot change the found rows.
    m_model->setReadOnly(true);
    // The sum is a cost figure: hidden from users who do not see costs.
    m_model->setColumns({{QStringLiteral("KINDDOC_NAME"), QStringLiteral("Документ"), true, 160},
                         {QStringLiteral("DATEDOC"), QStringLiteral("Дата"), true, 80},
                         {QStringLiteral("NUMBERDOC"), QStringLiteral("Номер"), true, 60},
                         {QStringLiteral("SUMMA"), QStringLiteral("Сумма"), m_session.rights().seesCosts(), 90},
                         {QStringLiteral("COMMENT"), QStringLiteral("Комментарий"), true, 220},
                         {QStringLiteral("CAGENT_NAME"), QStringLiteral("Контрагент"), true, 160},
                         {QStringLiteral("CAGENT_PHONE"), QStringLiteral("Тел. контрагента"), true, 100},
                         {QStringLiteral("CREATOR_LOGIN"), QStringLiteral("Создал"), true, 90},
                         {QStringLiteral("MODIFIER_LOGIN"), QStringLiteral("Редактировал"), true, 90}});
    m_grid->setModel(m_model);
    m_model->bindSelection(m_grid);

    m_open = new QPushButton(QStringLiteral("Открыть документ"), this);
    m_open->setObjectName(QStringLiteral("btnOpen"));
    // Open stays disabled until a search returns at least one row.
    m_open->setEnabled(false);
    auto *help = new QPushButton(QStringLiteral("Справка"), this);
    help->setObjectName(QStringLiteral("btnHelp"));

    auto *top = new QHBoxLayout;
    top->addWidget(conditions, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(period);
    side->addStretch();
    side->addWidget(searchButton);
    top->addLayout(side);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(m_open);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(resultLabel);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(860, 560);

    connect(searchButton, &QPushButton::clicked, this, &TfrmPoiskDoc::search);
    connect(m_open, &QPushButton::clicked, this, &TfrmPoiskDoc::openChosen);
    // A double-click goes through the same checks as the Open button.
    connect(m_grid, &QTableView::doubleClicked, this, &TfrmPoiskDoc::openChosen);
    connect(help, &QPushButton::clicked, this, [this]() { ShowHelpTopic(QStringLiteral("_poisk_doc.htm"), this); });
    TranslateForm(this);
}

// DocID is cleared first, so a caller reading the field after a cancelled showing gets -1 rather
// than an earlier choice from this reused dialog.
int TfrmPoiskDoc::chooseDocument()
{
    DocID = -1;
    return exec() == QDialog::Accepted ? DocID : -1;
}

void TfrmPoiskDoc::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_params->reset();
    // Without the right, the radio buttons are locked on the current period, whatever was ticked
    // before.
    const bool periods = m_session.rights().mayChoosePeriod();
    if (!periods)
        m_currentPeriod->setChecked(true);
    m_currentPeriod->setEnabled(periods);
    m_allPeriods->setEnabled(periods);
    // Open is disabled again on each showing, even if rows from the last search remain in the
    // grid.
    m_open->setEnabled(false);
}

void TfrmPoiskDoc::search()
{
    DocumentSearch where = m_params->conditions();
    // A non-empty refusal means the conditions cannot be used. It is shown as information, no
    // query runs, and the previous result stays.
    const QString refused = where.refusal();
    if (!refused.isEmpty()) {
        MessageBoxApp(refused, QMessageBox::Ok, QMessageBox::Information, QMessageBox::NoButton, this);
        return;
    }
    where.visibleKinds = m_session.rights().visibleKinds();
    where.skladId = m_session.TGL.SkladId;
    // Other periods only for users who may choose periods.
    where.periodId = m_allPeriods->isChecked() && m_session.rights().mayChoosePeriod() ? -1 : m_session.TGL.RPeriodId;
    // periodId is -1 only when "all periods" is ticked and the user holds the right; otherwise it
    // is RPeriodId. The data set is closed before its query is prepared again. On a DatabaseError,
    // Open is disabled and the message is shown.
    try {
        m_found.close();
        // The connection is taken from the session at each search.
        m_found.query().setDatabase(m_session.database());
        where.prepare(m_found.query());
        m_found.open();
    } catch (const DatabaseError &error) {
        m_open->setEnabled(false);
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::NoButton, this);
        return;
    }
    // Money handlers are applied to SUMMA after each successful open, because the field is looked
    // up on the freshly opened data set.
    SetMoneyHandlers(m_found.field(QStringLiteral("SUMMA")), m_session.UchetOptions);
    m_open->setEnabled(!m_found.isEmpty());
    if (m_found.isEmpty()) {
        MessageBoxApp(QStringLiteral("Ничего не найдено."), QMessageBox::Ok, QMessageBox::Information, QMessageBox::NoButton, this);
        return;
    }
    // The first row is made current so openChosen has a row to read, and focus moves to Open.
    m_found.first();
    m_open->setFocus();
}

void TfrmPoiskDoc::openChosen()
{
    // Does nothing unless the data set is open, non-empty and has a current row.
    if (!m_found.isActive() || m_found.isEmpty() || m_found.currentRow() < 0)
        return;
    DocID = m_found.field(QStringLiteral("ID"))->asInteger();
    accept();
}
