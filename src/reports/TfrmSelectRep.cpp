/*
 * Lists templates in two tabs, documents and reports, hiding the templates of numbered reports the
 * user may not open. It opens the selected template in the report designer. openSelected finds the
 * template and loads it into the window's own TDMRC; if none exists and the user agrees, it starts
 * a blank one saved in the user's folder. It then sets the variables most templates print and runs
 * the designer modally. After the designer, on refusal or on a load error, the report module is
 * bound again with bindDefault; events 20 and 21 bracket the opening in the log.
 */
#include "TfrmSelectRep.h"

#include "ReportCatalog.h"
#include "ReportFolders.h"
#include "TDMRC.h"

#include "common/Language.h"
#include "platform/data/DataRoutines.h"
#include "platform/reportui/ReportDesigner.h"
#include "platform/report/ReportError.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/Session.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A numbered report's template is offered only to a user who may run that
// report; printed forms and the other templates to everyone.
bool userMaySee(const DesignerTemplate &entry, const Rights &rights)
{
    // The first catalog report with this template file decides; a file that no report uses is
    // shown to everyone.
    for (const ReportInfo &info : ReportCatalog::reports())
        if (info.templateFile() == QLatin1String(entry.file))
            return rights.mayOpenReport(info.number);
    return true;
}

QListWidget *fillList(const char *name, const QList<DesignerTemplate> &templates, const Rights &rights)
{
    auto *list = new QListWidget;
    list->setObjectName(QLatin1String(name));
    for (const DesignerTemplate &entry : templates) {
        if (!userMaySee(entry, rights))
            continue;
        auto *item = new QListWidgetItem(QString::fromUtf8(entry.caption), list);
        // The file name is kept as item data, and selectedFile reads it back.
        item->setData(Qt::UserRole, QLatin1String(entry.file));
    }
    // Selects the first entry; on an empty list nothing is current, and selectedFile gives an
    // empty name.
    list->setCurrentRow(0);
    return list;
}

} // namespace

TfrmSelectRep::TfrmSelectRep(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_rc(session)
{
    setObjectName(QStringLiteral("frmSelectRep"));
    setWindowTitle(QStringLiteral("Выберите отчет"));
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pcReports"));
    m_docs = fillList("lbDocs", ReportCatalog::documentTemplates(), session.rights());
    m_reports = fillList("lbReports", ReportCatalog::reportTemplates(), session.rights());
    auto *docsTab = new QWidget;
    docsTab->setObjectName(QStringLiteral("tsDocs"));
    (new QVBoxLayout(docsTab))->addWidget(m_docs);
    auto *reportsTab = new QWidget;
    reportsTab->setObjectName(QStringLiteral("tsReports"));
    (new QVBoxLayout(reportsTab))->addWidget(m_reports);
    m_tabs->addTab(docsTab, QStringLiteral("Документы"));
    m_tabs->addTab(reportsTab, QStringLiteral("Отчеты"));
    layout->addWidget(m_tabs, 1);

    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("mmHint"));
    memo->setReadOnly(true);
    memo->setMaximumHeight(80);
    memo->setPlainText(QStringLiteral(
        "Чтобы сохранить изменения шаблона, нажмите в дизайнере \"Сохранить\", а затем \"Закрыть\". "
        "Чтобы отказаться от изменений, нажмите \"Закрыть\" и не сохраняйте их. "
        "Измененные шаблоны записываются в папку %1.")
                            .arg(QDir::toNativeSeparators(ReportFolders::userFolder())));
    layout->addWidget(memo);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *open = buttons->addButton(QStringLiteral("Открыть в дизайнере"), QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("btnOpen"));
    open->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(buttons);
    // Both the button and a double click open the selection; the dialog then stays open, since
    // only Cancel closes it.
    connect(open, &QPushButton::clicked, this, [this]() { openSelected(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QListWidget *list : {m_docs, m_reports})
        connect(list, &QListWidget::itemDoubleClicked, this, [this]() { openSelected(); });
    resize(520, 520);
    TranslateForm(this);
}

QString TfrmSelectRep::selectedFile() const
{
    // Tab 0 is documents; any other tab means reports.
    const QListWidget *list = m_tabs->currentIndex() == 0 ? m_docs : m_reports;
    const QListWidgetItem *item = list->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

bool TfrmSelectRep::openSelected()
{
    const QString file = selectedFile();
    // With nothing selected, nothing is opened or logged.
    if (file.isEmpty())
        return false;
    // The template's path under the reports folder, and the user's path where a changed template
    // is saved.
    const QString path = ReportFolders::findTemplate(m_session.TGL.ReportsDir, file);
    const QString savePath = ReportFolders::userTemplate(file);
    TDMRC &rc = m_rc;
    m_session.log().event(20, path);
    rc.detachAll();
    try {
        // An existing template is loaded; otherwise the user is asked whether to start a new one.
        if (QFileInfo(path).exists()) {
            rc.frReport.loadFromFile(path);
        } else {
            // A report not delivered yet: the user may start its template.
            if (MessageBoxApp(QStringLiteral("Шаблон «%1» не найден.\nСоздать новый шаблон?").arg(QDir::toNativeSeparators(path)),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No, this)
                != QMessageBox::Yes) {
                // The refusal, the load error and the normal end each call bindDefault before
                // returning.
                rc.bindDefault();
                return false;
            }
            // A blank template tied to the user's path, so saving in the designer writes it there.
            rc.frReport.setTemplate(ReportTemplate::blank(), savePath);
        }
    } catch (const ReportError &e) {
        rc.bindDefault();
        MessageBoxApp(e.message(), QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, this);
        return false;
    }
    // Value requests and variables left from earlier use are cleared before the common ones are
    // set.
    rc.frReport.clearValueRequest();
    rc.frReport.clearVariables();
    // The values most templates print, so that they are listed and previewed.
    rc.setCommonVariables();
    rc.setTextVariable(QStringLiteral("SKLAD_NAME"), m_session.TGL.SkladName);
    // The working period's dates are written with a two-digit day and month, then a four-digit
    // year, separated by dots.
    rc.setTextVariable(QStringLiteral("Date_1"), m_session.TGL.RPeriodDate1.toString(QStringLiteral("dd.MM.yyyy")));
    rc.setTextVariable(QStringLiteral("Date_2"), m_session.TGL.RPeriodDate2.toString(QStringLiteral("dd.MM.yyyy")));
    {
        // Kept in its own block so the designer is destroyed before bindDefault rebinds the
        // report.
        ReportDesigner designer(rc.frReport, savePath, this);
        designer.exec();
    }
    rc.bindDefault();
    // Logged only when the designer was opened.
    m_session.log().event(21, path);
    return true;
}
