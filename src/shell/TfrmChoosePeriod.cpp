/*
 * A dialog that lists working periods from the periods query in a read-only grid, with a STATUS
 * column computed from ACT. Each show sets the session's database on the query, opens it and moves
 * to the session's current period. Ok or a double click hands the current row's ID to
 * WorkChoice::ChoosePeriod, emits periodChosen and accepts. Every way of closing goes through
 * done, which closes the data set.
 */
#include "TfrmChoosePeriod.h"
#include "Session.h"

#include "ShellStatements.h"
#include "WorkChoice.h"
#include "common/TFrameOkCancel.h"
#include "common/Language.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/ui/MessageBoxApp.h"
#include "platform/ui/RowGrid.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

QString PeriodStatusName(const QString &act)
{
    // ACT is trimmed first, so " * " counts as open; any flag other than "*" or "#" yields an
    // empty status.
    const QString flag = act.trimmed();
    if (flag == QLatin1String("*"))
        return QStringLiteral("--- ОТКРЫТ ---");
    if (flag == QLatin1String("#"))
        return QStringLiteral("<< ЗАКРЫТ >>");
    return QString();
}

TfrmChoosePeriod::TfrmChoosePeriod(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmChoosePeriod"));
    setWindowTitle(QStringLiteral("Выберите рабочий период"));
    m_periods.setObjectName(QStringLiteral("cdsRPeriod"));
    m_periods.query().setSql(ShellStatements::periods());
    // STATUS is not read from the database: it is a 20-character calculated field that
    // onCalcFields fills from ACT.
    m_periods.addCalculatedField(QStringLiteral("STATUS"), FieldType::String, 20);
    m_periods.onCalcFields = [](DataSet &ds) {
        ds.field(QStringLiteral("STATUS"))->setValue(PeriodStatusName(ds.field(QStringLiteral("ACT"))->asString()));
    };

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    SetUpRowGrid(m_grid);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_model = new DataSetModel(&m_periods, this);
    m_model->setColumns({{QStringLiteral("DATE_1"), QStringLiteral("Начало")},
                         {QStringLiteral("DATE_2"), QStringLiteral("Окончание")},
                         {QStringLiteral("STATUS"), QStringLiteral("Статус")}});
    m_model->setReadOnly(true);
    m_model->bindSelection(m_grid);

    auto *buttons = new TFrameOkCancel(this);
    buttons->setHelpTopic(QStringLiteral("_vyb_rabper.htm"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(buttons);
    resize(440, 320);

    connect(buttons, &TFrameOkCancel::okClicked, this, &TfrmChoosePeriod::choose);
    connect(m_grid, &QTableView::doubleClicked, this, &TfrmChoosePeriod::choose);
    connect(buttons, &TFrameOkCancel::cancelClicked, this, &QDialog::reject);
    TranslateForm(this);
}

void TfrmChoosePeriod::showEvent(QShowEvent *event)
{
    try {
        // The database is set on every show, so the query uses the session's connection as it is
        // at that moment.
        m_periods.query().setDatabase(m_session.database());
        m_periods.open();
        // -1 means no period is chosen yet, and then no locate is done.
        if (m_session.TGL.RPeriodId != -1)
            m_periods.locate(QStringLiteral("ID"), m_session.TGL.RPeriodId);
        // The grid's current index is set by hand so the located row is highlighted; a negative
        // row (an empty result) leaves the grid alone.
        if (m_periods.currentRow() >= 0)
            m_grid->setCurrentIndex(m_model->index(m_periods.currentRow(), 0));
    } catch (const DatabaseError &error) {
        // A database error is reported and the dialog still shows, with whatever rows were read.
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical);
    }
    QDialog::showEvent(event);
}

void TfrmChoosePeriod::choose()
{
    try {
        // An empty list passes -1 instead of reading ID from no row. On a database error the
        // dialog stays open and periodChosen is not emitted.
        WorkChoice::ChoosePeriod(m_session, m_periods.isEmpty() ? -1 : m_periods.field(QStringLiteral("ID"))->asInteger());
    } catch (const DatabaseError &error) {
        MessageBoxApp(error.message(), QMessageBox::Ok, QMessageBox::Critical);
        return;
    }
    emit periodChosen();
    accept();
}

void TfrmChoosePeriod::done(int result)
{
    // Closing here covers Ok, Cancel and the window's close button alike, so the next show reopens
    // the query fresh.
    m_periods.close();
    QDialog::done(result);
}
