/*
 * The shared report window: it builds the title, the parameter area and the buttons. makeReport
 * runs the report on the window's own TDMRC, asking the subclass for the query through
 * prepareQuery and for template settings through prepareReport. QueryCloser closes the report
 * query on every way out of makeReport. showEvent and closeEvent write one log entry for each
 * showing and each closing; in the modal variant, closing also ends the event loop that execModal
 * runs.
 */
#include "TfrmRpSimple.h"

#include "TDMRC.h"

#include "shell/Session.h"
#include "common/Language.h"
#include "platform/data/DatabaseError.h"
#include "platform/report/ReportError.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Program.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Closes the report query whatever way the report ends, and lets go of the
// connection it ran on.
struct QueryCloser
{
    // The data set to close; it must outlive the closer.
    DataSet &dataSet;
    ~QueryCloser()
    {
        // Runs at scope end, so it runs after a normal return, an early return false and a caught
        // exception alike.
        dataSet.close();
        dataSet.query().setDatabase(QSqlDatabase());
    }
};

} // namespace

TfrmRpSimple::TfrmRpSimple(Session &session, const ReportInfo &info, Variant variant, QWidget *parent)
    : TfrmRM_mdiform(session, parent), m_rc(session), m_info(info), m_variant(variant), m_title(info.title())
{
    // Named as the report's window ("frmRpPrihod"); translated as the common
    // window, whose texts all reports share.
    setObjectName(QStringLiteral("frmRpSimple"));
    setWindowTitle(QStringLiteral("Получить отчет"));
    if (variant == Variant::Modal) {
        // Made once at start and shown again each time.
        setAttribute(Qt::WA_DeleteOnClose, false);
        // Shown as a window of its own rather than inside the main window.
        setWindowFlags(Qt::Dialog);
    }

    auto *layout = new QVBoxLayout(this);
    auto *name = new QLabel(m_title, this);
    name->setObjectName(QStringLiteral("stRepName"));
    QFont font = name->font();
    font.setBold(true);
    // The title is 1.3 times the label's font size; for example, 9 pt becomes 11.7 pt.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    name->setFont(font);
    name->setFrameShape(QFrame::StyledPanel);
    name->setAlignment(Qt::AlignCenter);
    name->setMinimumHeight(32);
    layout->addWidget(name);
    m_parameters = new QVBoxLayout;
    layout->addLayout(m_parameters, 1);

    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto *help = new QToolButton(this);
    help->setObjectName(QStringLiteral("BitBtn1"));
    help->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    help->setToolTip(QStringLiteral("Справка"));
    connect(help, &QToolButton::clicked, this, [this]() { ShowHelpTopic(QLatin1String(m_info.helpTopic), this); });
    buttons->addWidget(help);
    buttons->addStretch(1);

    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    // The child variant's cancel button reads "Закрыть", the modal variant's "Отмена".
    auto *cancel = new QPushButton(variant == Variant::Child ? QStringLiteral("Закрыть") : QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(cancel, &QPushButton::clicked, this, [this]() { closeWindow(); });
    if (variant == Variant::Child) {
        auto *make = new QPushButton(QStringLiteral("Получить"), this);
        make->setObjectName(QStringLiteral("btnMake"));
        make->setDefault(true);
        make->setAutoDefault(true);
        connect(make, &QPushButton::clicked, this, [this]() { makeReport(); });
        buttons->addWidget(make);
        // Ok in the child variant closes the window even when makeReport returned false.
        connect(ok, &QPushButton::clicked, this, [this]() {
            makeReport();
            closeWindow();
        });
    } else {
        // The modal variant shows no help button.
        help->hide();
        ok->setDefault(true);
        ok->setAutoDefault(true);
        connect(ok, &QPushButton::clicked, this, [this]() { makeReport(); });
    }
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    TranslateForm(this, variant == Variant::Modal ? QStringLiteral("$CP") : QString());
    name->setText(m_title); // the title comes from its message key, not the common section
    // Done last, after translation: the object name becomes the report's window class name without
    // its first character.
    setObjectName(QLatin1String(info.windowClass).mid(1));
}

TfrmRpSimple::~TfrmRpSimple() = default;

// Does nothing by default, so reports with no variables of their own need not override it.
void TfrmRpSimple::prepareReport(Report &)
{
}

bool TfrmRpSimple::makeReport()
{
    // Writes log event 27 with the report's title before anything can fail.
    session().log().event(27, m_title);
    TDMRC &rc = m_rc;
    DataSet &data = rc.cdsReportComSQL;
    // Closed first, so a query still open from the last run is not reused.
    data.close();
    // From here on, every exit closes the query and detaches its connection.
    QueryCloser closer{data};
    try {
        // The template first: a missing one is said before the query runs.
        rc.loadTemplate(m_info.templateFile());
        // The statement and the parameters are cleared, so prepareQuery starts with nothing left
        // from the last run.
        data.query().setSql(QString());
        data.query().clearParams();
        data.query().setDatabase(session().database());
        // false means prepareQuery has already told the user why.
        if (!prepareQuery(data.query()))
            return false;
        // Cost columns are NULL for a user whose workplace kind is not 0,
        // whatever the report set.
        if (data.query().paramNames().contains(QStringLiteral("RM"), Qt::CaseInsensitive))
            data.query().setParam(QStringLiteral("RM"), session().TDOSTUP.RM);
        // The query is opened before the common variables are set and before prepareReport, so
        // both see the open data.
        data.open();
        rc.setCommonVariables();
        prepareReport(rc.frReport);
        rc.showReport(m_title, this);
    } catch (const ReportError &e) {
        MessageBoxApp(e.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, this);
        return false;
    } catch (const DatabaseError &e) {
        // Closed here before the error is reported, ahead of the closer.
        data.close();
        ReportProgramError(session(), e);
        return false;
    }
    return true;
}

QString TfrmRpSimple::costColumn(const QString &expression, const QString &alias)
{
    // For example, expression "P.CENA" and alias "CENA" give "IIF(0=:RM, P.CENA, NULL) AS CENA".
    return QStringLiteral("IIF(0=:RM, %1, NULL) AS %2").arg(expression, alias);
}

void TfrmRpSimple::execModal()
{
    // Blocks input to the other windows while this one is shown.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    // A nested loop on the stack; closeEvent quits it through m_modalLoop, and the pointer is
    // cleared once exec returns, so a later close finds no loop.
    QEventLoop loop;
    m_modalLoop = &loop;
    loop.exec();
    m_modalLoop = nullptr;
}

void TfrmRpSimple::closeWindow()
{
    // In the child variant the window sits in an MDI sub-window, and closing that frame closes the
    // window with it.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void TfrmRpSimple::showEvent(QShowEvent *event)
{
    TfrmRM_mdiform::showEvent(event);
    // The flag keeps to one "shown" entry per showing; closeEvent clears it, so the next show logs
    // again.
    if (!m_logShown) {
        m_logShown = true;
        session().log().event(13, m_title);
    }
}

void TfrmRpSimple::closeEvent(QCloseEvent *event)
{
    // Report windows do not keep their size: the base's keeping is skipped.
    QWidget::closeEvent(event);
    // An ignored close leaves both the log and the loop alone.
    if (!event->isAccepted())
        return;
    if (m_logShown) {
        m_logShown = false;
        session().log().event(14, m_title);
    }
    // Ends execModal's loop, so execModal returns.
    if (m_modalLoop)
        m_modalLoop->quit();
}
