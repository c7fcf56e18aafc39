/*
 * Finds the documents of the current warehouse whose lines hold one goods item. TFrameSelectTovar
 * picks the item. search() fills a GoodsInDocuments with the item's id, the user's visible kinds,
 * the warehouse and the period, lets it prepare m_found's query and opens it, and a read-only grid
 * shows each matching line. Opening a row stores its ID in DocID and accepts the dialog.
 * ChooseDocument builds a new dialog on the stack for each call, so no choice or result carries
 * over between calls.
 */
#include "TfrmPoiskTovar.h"

#include "GoodsInDocuments.h"
#include "catalogue/TFrameSelectTovar.h"
#include "common/Language.h"
#include "platform/data/DatabaseError.h"
#include "platform/dataui/DataSetModel.h"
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

// The goods data set, when given, is handed to the frame. fill() runs right after the frame is
// built, before the rest of the dialog exists.
TfrmPoiskTovar::TfrmPoiskTovar(Session &session, QWidget *parent, DataSet *goods)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmPoiskTovar"));
    setWindowTitle(QStringLiteral("Поиск товара в документах"));
    m_found.setObjectName(QStringLiteral("cdsFound"));

    m_goods = new TFrameSelectTovar(m_session, this, goods);
    m_goods->fill();

    auto *period = new QGroupBox(QStringLiteral("Период"), this);
    period->setObjectName(QStringLiteral("gbPeriod"));
    m_currentPeriod = new QRadioButton(QStringLiteral("Только текущий рабочий период"), period);
    m_currentPeriod->setObjectName(QStringLiteral("rbCurPeriod"));
    m_allPeriods = new QRadioButton(QStringLiteral("Все рабочие периоды"), period);
    m_allPeriods->setObjectName(QStringLiteral("rbAllPeriods"));
    // The period right is checked once, here. Without it, both radios are disabled with the
    // current period ticked, so search() can only ask for all periods if the user was able to
    // select that option.
    m_currentPeriod->setChecked(true);
    // Other periods only for users who may choose periods.
    m_currentPeriod->setEnabled(m_session.rights().mayChoosePeriod());
    m_allPeriods->setEnabled(m_session.rights().mayChoosePeriod());
    auto *periodLayout = new QHBoxLayout(period);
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
    m_model->setColumns({{QStringLiteral("TOVAR_ARTIKUL"), QStringLiteral("Артикул"), true, 80},
                         {QStringLiteral("TOVAR_NAME"), QStringLiteral("Наименование"), true, 220},
                         {QStringLiteral("KINDDOC_NAME"), QStringLiteral("Документ"), true, 140},
                         {QStringLiteral("DATEDOC"), QStringLiteral("Дата"), true, 80},
                         {QStringLiteral("NUMBERDOC"), QStringLiteral("№"), true, 60},
                         {QStringLiteral("DOSTDATE"), QStringLiteral("Дата доставки"), true, 90},
                         {QStringLiteral("KOLVO"), QStringLiteral("Кол-во"), true, 70},
                         {QStringLiteral("SUMMA"), QStringLiteral("Сумма"), m_session.rights().seesCosts(), 90},
                         {QStringLiteral("EDIZM_NAME"), QStringLiteral("Ед.изм."), true, 60},
                         {QStringLiteral("PARAM1_NAME"), QStringLiteral("Пар.1"), true, 60},
                         {QStringLiteral("PARAM2_NAME"), QStringLiteral("Пар.2"), true, 60},
                         {QStringLiteral("PARAM3_NAME"), QStringLiteral("Пар.3"), true, 60},
                         {QStringLiteral("PARAM4_NAME"), QStringLiteral("Пар.4"), true, 60}});
    m_grid->setModel(m_model);
    m_model->bindSelection(m_grid);

    m_open = new QPushButton(QStringLiteral("Открыть документ"), this);
    m_open->setObjectName(QStringLiteral("btnOpen"));
    // Open stays disabled until a search returns at least one row.
    m_open->setEnabled(false);
    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("btnClose"));

    auto *top = new QHBoxLayout;
    top->addWidget(period, 1);
    top->addWidget(searchButton, 0, Qt::AlignBottom);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_open);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_goods);
    layout->addLayout(top);
    layout->addWidget(resultLabel);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(900, 520);

    connect(searchButton, &QPushButton::clicked, this, &TfrmPoiskTovar::search);
    connect(m_open, &QPushButton::clicked, this, &TfrmPoiskTovar::openChosen);
    // A double-click goes through the same checks as the Open button.
    connect(m_grid, &QTableView::doubleClicked, this, &TfrmPoiskTovar::openChosen);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    TranslateForm(this);
}

// Returns -1 unless a row was opened, because only openChosen accepts the dialog; the Close button
// rejects it.
int TfrmPoiskTovar::ChooseDocument(Session &session, QWidget *parent)
{
    TfrmPoiskTovar dialog(session, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.DocID : -1;
}

void TfrmPoiskTovar::search()
{
    // A negative tovarId means no item is chosen. The user is warned and no query runs, so the
    // previous result stays.
    if (m_goods->tovarId() < 0) {
        MessageBoxApp(GetText(QStringLiteral("TXTM_poisktov_choose_goods"), QStringLiteral("Выберите наименование для поиска")),
                      QMessageBox::Ok, QMessageBox::Warning, QMessageBox::NoButton, this);
        return;
    }
    GoodsInDocuments where;
    where.tovarId = m_goods->tovarId();
    where.kinds = m_session.rights().visibleKinds();
    where.skladId = m_session.TGL.SkladId;
    where.periodId = m_allPeriods->isChecked() ? -1 : m_session.TGL.RPeriodId;
    // periodId -1 is passed when "all periods" is ticked, otherwise RPeriodId. The data set is
    // closed before its query is prepared again. On a DatabaseError, Open is disabled and the
    // message is shown.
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
    // Open is enabled only when rows were found; with none, the user is told and the grid stays
    // empty.
    m_open->setEnabled(!m_found.isEmpty());
    if (m_found.isEmpty()) {
        MessageBoxApp(GetText(QStringLiteral("TXTM_poisktov_nothing_found"),
                              QStringLiteral("Не найдено ни одного документа содержащего такое наименование.")),
                      QMessageBox::Ok, QMessageBox::Information, QMessageBox::NoButton, this);
        return;
    }
    // The first row is made current so openChosen has a row to read, and focus moves to Open.
    m_found.first();
    m_open->setFocus();
}

void TfrmPoiskTovar::openChosen()
{
    // Does nothing unless the data set is open and has a current row.
    if (!m_found.isActive() || m_found.currentRow() < 0)
        return;
    // DocID is read from the ID field of the current row, as listed by the query that
    // GoodsInDocuments prepared.
    DocID = m_found.field(QStringLiteral("ID"))->asInteger();
    accept();
}
