// The report framework over the sample database: the report list and its
// rights, the common report window (log entries, the shared query, the
// template, the preview, both variants), the designer's template chooser
// with the user's template folder, the main window's report actions, and
// the printed journal of documents.

#include "ReportSession.h"
#include "WidgetFinder.h"

#include "common/Language.h"
#include "platform/data/Query.h"
#include "platform/reportui/ReportDesigner.h"
#include "platform/reportui/ReportPreview.h"
#include "platform/report/ReportTemplateFile.h"
#include "reports/DocumentListPrint.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportFolders.h"
#include "reports/TDMRC.h"
#include "reports/TfrmRpSimple.h"
#include "reports/TfrmSelectRep.h"
#include "shell/MainActions.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// Receipts of the first period, numbered as printed, for the test report.
class TestReceiptsReport : public TfrmRpSimple
{
public:
    using TfrmRpSimple::TfrmRpSimple;
    // Tests the report framework over the sample database held by ReportSession: the catalogue and
    // how it matches the main-window actions, the report chooser and designer, the common report
    // window in its MDI and modal variants, missing or damaged templates, and the printed document
    // journal. TestReceiptsReport is a minimal TfrmRpSimple. Its prepareQuery sets sql and the
    // period parameter and counts its calls, and its prepareReport fills text variables and hides
    // a memo; sql is public so a test can rewrite a column before a run. Previews are captured by
    // arming takePreview before the action that opens them. Results are read from the session's
    // messages and from log entries made of a code, a report name or template path, and T joined
    // by '|'.
    QString sql = QStringLiteral("SELECT D.DATEDOC, D.NUMBERDOC, K.NAME AS KINDDOC_NAME, S.NAME AS SKLAD_NAME,\n"
                                 "       C.NAME AS CAGENT_NAME, D.SUMMA, D.COMMENT\n"
                                 "FROM DOCS D JOIN KINDDOC K ON K.ID = D.KINDDOC_ID\n"
                                 "LEFT JOIN SLOCAT S ON S.ID = D.SKLAD_ID LEFT JOIN CAGENT C ON C.ID = D.POSTAV_ID\n"
                                 "WHERE D.RPERIOD_ID = :PER AND D.KINDDOC_ID = 1\n"
                                 "ORDER BY D.NUMBERDOC");
    // Counts prepareQuery calls, so a test can tell whether the query stage was reached and how
    // many fresh queries ran.
    int prepared = 0;

protected:
    // Sets sql again on every call, so an edit to sql takes effect on the next run, and binds :PER
    // to the session's current period.
    bool prepareQuery(Query &query) override
    {
        ++prepared;
        query.setSql(sql);
        query.setParam(QStringLiteral("PER"), session().TGL.RPeriodId);
        return true;
    }
    // Date_1 and Date_2 get the period bounds as dd.MM.yyyy and SKLAD_NAME gets the warehouse
    // name. Hiding MemoComment is why the comment text is absent from the previews in
    // reportWindowProducesTheReportAndLogs.
    void prepareReport(Report &report) override
    {
        reportModule().setTextVariable(QStringLiteral("Date_1"), session().TGL.RPeriodDate1.toString(QStringLiteral("dd.MM.yyyy")));
        reportModule().setTextVariable(QStringLiteral("Date_2"), session().TGL.RPeriodDate2.toString(QStringLiteral("dd.MM.yyyy")));
        reportModule().setTextVariable(QStringLiteral("SKLAD_NAME"), session().TGL.SkladName);
        report.setObjectVisible(QStringLiteral("MemoComment"), false);
    }
};

// Item texts in row order, so a whole list can be compared with an expected list in one step.
QStringList listTexts(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Waits for the preview, keeps its pages and closes it.
void takePreview(QList<RenderedReport> *shown)
{
    // Unlike its counterpart in the price tests, this one does not fail the test when the wrong
    // window shows up.
    TestUi::whenModalShown([shown](QWidget *modal) {
        auto *preview = qobject_cast<ReportPreview *>(modal);
        if (!preview) {
            // An error window instead: say what it says and close it.
            QStringList texts;
            for (const QLabel *label : modal->findChildren<QLabel *>())
                texts << label->text();
            for (const QPlainTextEdit *edit : modal->findChildren<QPlainTextEdit *>())
                texts << edit->toPlainText();
            // A warning is printed and nothing is appended, so a missing preview shows up in the
            // caller as a shown list shorter than expected.
            qWarning("%s instead of the preview: %s", qPrintable(modal->objectName()), qPrintable(texts.join('|')));
            // Dialogs are rejected so that their modal loop ends; other windows are closed.
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
            return;
        }
        shown->append(preview->rendered());
        preview->accept();
    });
}

// QStringList::contains compares whole items, so "1" matches only a page text that is exactly 1,
// not one that contains a 1.
bool anyPageHas(const RenderedReport &report, const QString &text)
{
    for (int p = 0; p < report.pages.size(); ++p)
        if (report.pageTexts(p).contains(text))
            return true;
    return false;
}

QString installedJournal()
{
    // The journal template that ships next to the program, under Reports.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/RepJournalDocs.fr3");
}

} // namespace

class TestReportFramework : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Points the config directory at this test object's own temporary directory before
        // messages are loaded.
        qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8());
        LoadMessages();
    }

    void catalogMatchesTheMainWindowActions()
    {
        const QList<ReportInfo> &reports = ReportCatalog::reports();
        // 21 reports numbered 1 to 21 in list order; each must have a main-window action of the
        // same number that needs the Report right.
        QCOMPARE(reports.size(), 21);
        for (int i = 0; i < reports.size(); ++i) {
            const ReportInfo &info = reports.at(i);
            QCOMPARE(info.number, i + 1);
            const MainActionDef *action = FindMainAction(QLatin1String(info.action));
            QVERIFY2(action, info.action);
            QCOMPARE(action->right, ActionRight::Report);
            QCOMPARE(action->number, info.number);
            // Every report's template is in the designer's list.
            const auto &templates = ReportCatalog::reportTemplates();
            QVERIFY2(std::any_of(templates.begin(), templates.end(),
                                 [&](const DesignerTemplate &t) { return info.templateFile() == QLatin1String(t.file); }),
                     info.templateName);
        }
        QCOMPARE(ReportCatalog::find(18)->title(), QStringLiteral("Оборотно-сальдовая ведомость"));
        QCOMPARE(QLatin1String(ReportCatalog::find(5)->helpTopic), QLatin1String("_rep_KartaCentrzat.htm"));
        // There are 22 document forms and 24 report templates in the designer's lists.
        QCOMPARE(ReportCatalog::documentTemplates().size(), 22);
        QCOMPARE(ReportCatalog::reportTemplates().size(), 24);
    }

    void chooserListsTheReportsTheUserMayRun_data()
    {
        QTest::addColumn<QVector<int>>("rights");
        QTest::addColumn<QStringList>("reports");
        // These three are expected even with no report rights at all.
        const QStringList always{QStringLiteral("Отчет - Реализация со склада(прил.Продавец)"),
                                 QStringLiteral("Справочник товаров - штрих-код"),
                                 QStringLiteral("Журнал документов - журнал документов")};
        QStringList all;
        for (const DesignerTemplate &t : ReportCatalog::reportTemplates())
            all << QString::fromUtf8(t.caption);
        // With every right, the list holds every report template caption in catalogue order.
        QTest::newRow("all rights") << ReportSession::allReports() << all;
        QTest::newRow("no report rights") << QVector<int>{} << always;
        // The rights are given as 10 then 6, but the expected list still follows catalogue order,
        // with the three unconditional entries interleaved where they fall.
        QTest::newRow("sales and stock")
            << QVector<int>{10, 6}
            << QStringList{QStringLiteral("Отчет - Реализация со склада"), always.at(0), QStringLiteral("Отчет - Наличие на складе"),
                           always.at(1), always.at(2)};
    }
    void chooserListsTheReportsTheUserMayRun()
    {
        QFETCH(QVector<int>, rights);
        QFETCH(QStringList, reports);
        ReportSession session(rights);
        TfrmSelectRep dialog(session);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Выберите отчет"));
        auto *tabs = FIND_CHILD(QTabWidget, &dialog, "pcReports");
        QCOMPARE(tabs->tabText(0), QStringLiteral("Документы"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Отчеты"));
        auto *docs = FIND_CHILD(QListWidget, &dialog, "lbDocs");
        auto *list = FIND_CHILD(QListWidget, &dialog, "lbReports");
        // Every session sees all 22 document forms, whatever its report rights.
        QCOMPARE(docs->count(), 22); // printed forms are everyone's
        QCOMPARE(docs->item(0)->text(), QStringLiteral("Документ - основной (упрощенная форма)"));
        QCOMPARE(docs->item(21)->text(), QStringLiteral("Документ - расчет с контрагентом"));
        QCOMPARE(listTexts(list), reports);
        QCOMPARE(docs->currentRow(), 0);
        QCOMPARE(list->currentRow(), 0);
        // The list on the inactive tab is ignored.
        tabs->setCurrentIndex(0);
        QCOMPARE(dialog.selectedFile(), QStringLiteral("RepDoc.fr3"));
        tabs->setCurrentIndex(1);
        list->setCurrentRow(list->count() - 1);
        QCOMPARE(dialog.selectedFile(), QStringLiteral("RepJournalDocs.fr3"));
    }

    void chooserOpensTheDesignerAndSavesIntoTheUserFolder()
    {
        ReportSession session;
        TfrmSelectRep dialog(session);
        dialog.show();
        FIND_CHILD(QTabWidget, &dialog, "pcReports")->setCurrentIndex(1);
        auto *list = FIND_CHILD(QListWidget, &dialog, "lbReports");
        list->setCurrentRow(list->count() - 1);
        // userFolder is joined without a separator, so it must end in one.
        const QString userCopy = session.userFolder() + QStringLiteral("RepJournalDocs.fr3");
        QString savePath;
        // Starts true, so a designer that never opens fails the unbound check after the double
        // click.
        bool boundWhileDesigning = true;
        TestUi::whenModalShown([&](QWidget *modal) {
            auto *designer = qobject_cast<ReportDesigner *>(modal);
            QVERIFY2(designer, qPrintable(modal->objectName()));
            savePath = designer->savePath();
            // Records whether the master dataset is bound while the designer is open; the checks
            // after it expect it unbound here and bound again to cdsReportComSQL afterwards.
            boundWhileDesigning = dialog.reportModule().frReport.dataSet(TDMRC::MasterDS) != nullptr;
            QVERIFY(!designer->selectedObject().isEmpty() || designer->selectedBand() >= 0);
            designer->selectBand(0, 2); // the data band
            designer->addObject(ReportObjectType::Text);
            auto *text = modal->findChild<QPlainTextEdit *>(QStringLiteral("edObjectText"));
            text->setPlainText(QStringLiteral("Изменено пользователем"));
            QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("btnTextApply")), Qt::LeftButton);
            // The save goes to savePath, which is checked below to be the user's copy, not the
            // delivered file.
            QVERIFY(designer->save());
            designer->close();
        });
        // A double click opens the item like the button.
        emit list->itemDoubleClicked(list->currentItem());
        QCOMPARE(savePath, userCopy);
        QVERIFY(!boundWhileDesigning);
        QCOMPARE(dialog.reportModule().frReport.dataSet(TDMRC::MasterDS), &dialog.reportModule().cdsReportComSQL); // bound again
        const ReportTemplate saved = ReportTemplateFile::load(userCopy);
        QVERIFY(saved.findObject(QStringLiteral("Text1")));
        QCOMPARE(saved.findObject(QStringLiteral("Text1"))->text, QStringLiteral("Изменено пользователем"));
        // The delivered template is left as it was.
        QVERIFY(!ReportTemplateFile::load(installedJournal()).findObject(QStringLiteral("Text1")));
        // Codes 20 then 21, both naming the delivered template, because it was the only copy when
        // the designer opened.
        QStringList expectedLog{QStringLiteral("20|%1|T").arg(installedJournal()), QStringLiteral("21|%1|T").arg(installedJournal())};
        QCOMPARE(session.logEntries(), expectedLog);

        // From now on the user's copy is the one found and opened.
        QCOMPARE(ReportFolders::findTemplate(session.TGL.ReportsDir, QStringLiteral("RepJournalDocs.fr3")), userCopy);
        // The designer is closed as soon as it appears; only the log entry of this opening is
        // checked.
        TestUi::whenModalShown([](QWidget *modal) { modal->close(); });
        QVERIFY(dialog.openSelected());
        QCOMPARE(session.logEntries().at(2), QStringLiteral("20|%1|T").arg(userCopy));
    }

    void chooserSaysWhenATemplateIsMissingOrDamaged()
    {
        ReportSession session;
        TfrmSelectRep dialog(session);
        FIND_CHILD(QTabWidget, &dialog, "pcReports")->setCurrentIndex(1);
        // A report whose template is gone from the program's folder (every
        // report of the list ships one): an entry of the list naming it.
        QListWidget *reports = FIND_CHILD(QListWidget, &dialog, "lbReports");
        // The list takes ownership of the new item, and the chooser takes the file name from its
        // Qt::UserRole data.
        auto *removed = new QListWidgetItem(QStringLiteral("Отчет - удаленный шаблон"), reports);
        removed->setData(Qt::UserRole, QStringLiteral("RepRemoved.fr3"));
        reports->setCurrentItem(removed);
        const QString delivered = QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/RepRemoved.fr3");
        QVERIFY(!QFile::exists(delivered));
        // Answering No in advance declines to create a new template, so openSelected returns false
        // without opening a designer.
        session.messages().answerNext(QMessageBox::No);
        QVERIFY(!dialog.openSelected());
        QCOMPARE(session.messages().lastText(), QStringLiteral("Шаблон «%1» не найден.\nСоздать новый шаблон?").arg(delivered));

        // A damaged user copy: named with its path, no designer opened.
        QDir().mkpath(session.userFolder());
        QFile damaged(session.userFolder() + QStringLiteral("RepRemoved.fr3"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // Truncated template text: the Page element is never finished.
        damaged.write("<KalmiraReport version=\"1\"><Page");
        damaged.close();
        QVERIFY(!dialog.openSelected());
        QVERIFY2(session.messages().lastText().contains(damaged.fileName()), qPrintable(session.messages().lastText()));
        // Exactly two messages: the question about the missing file and the notice about the
        // damaged copy.
        QCOMPARE(session.messages().count(), 2);
        // The master dataset is still bound to cdsReportComSQL after both failed openings.
        QCOMPARE(dialog.reportModule().frReport.dataSet(TDMRC::MasterDS), &dialog.reportModule().cdsReportComSQL);
    }

    void reportWindowProducesTheReportAndLogs()
    {
        ReportSession session;
        // The report's template: here the journal's layout under the report's name.
        QDir().mkpath(session.userFolder());
        // QFile::copy does not overwrite, so this passes only while the session's user folder has
        // no RepPrihod.fr3 yet.
        QVERIFY(QFile::copy(installedJournal(), session.userFolder() + QStringLiteral("RepPrihod.fr3")));
        auto *window = new TestReceiptsReport(session, *ReportCatalog::find(1));
        // The window is created on the heap and deletes itself when closed; QPointer turns null
        // once that happens.
        QPointer<TestReceiptsReport> alive(window);
        window->show();
        QCOMPARE(window->windowTitle(), QStringLiteral("Получить отчет"));
        QCOMPARE(FIND_CHILD(QLabel, window, "stRepName")->text(), QStringLiteral("Приход на склад"));
        QCOMPARE(FIND_CHILD(QPushButton, window, "btnMake")->text(), QStringLiteral("Получить"));
        QCOMPARE(FIND_CHILD(QPushButton, window, "btnCancel")->text(), QStringLiteral("Закрыть"));
        QVERIFY(FIND_CHILD(QPushButton, window, "btnMake")->isDefault());
        QCOMPARE(FIND_CHILD(QToolButton, window, "BitBtn1")->toolTip(), QStringLiteral("Справка"));

        // "Получить" twice: two previews, each from a fresh query; the window stays.
        QList<RenderedReport> shown;
        takePreview(&shown);
        QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnMake"), Qt::LeftButton);
        // After the preview the report query is no longer active, so the next run must open it
        // again.
        QVERIFY(!window->reportModule().cdsReportComSQL.isActive());
        // Changes the number between runs, so only a freshly run query can print 901.
        session.db().exec(QStringLiteral("UPDATE DOCS SET NUMBERDOC = 901 WHERE ID = 1"));
        takePreview(&shown);
        QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnMake"), Qt::LeftButton);
        QCOMPARE(shown.size(), 2);
        // One prepareQuery call per "Получить" click.
        QCOMPARE(window->prepared, 2);
        QVERIFY(window->isVisible());
        const QString supplier = session.db().scalar(QStringLiteral("SELECT C.NAME FROM DOCS D JOIN CAGENT C ON C.ID = D.POSTAV_ID WHERE D.ID = 1")).toString();
        QVERIFY(anyPageHas(shown.at(0), QStringLiteral("1")));
        QVERIFY(!anyPageHas(shown.at(0), QStringLiteral("901")));
        QVERIFY(anyPageHas(shown.at(1), QStringLiteral("901")));
        QVERIFY(anyPageHas(shown.at(1), supplier));
        // Texts are data: the quotes and the brackets print as they are.
        QVERIFY(anyPageHas(shown.at(1), QStringLiteral("ООО \"Ромашка\" 'Юг' [Page]")));
        QVERIFY(anyPageHas(shown.at(1), QStringLiteral("Склад: Склад \"Главный\"")));
        // The report's own adjustment: the comment column hidden.
        QVERIFY(!anyPageHas(shown.at(1), QStringLiteral("Поставка канцтоваров")));

        // "Ok": the report, then the window closes.
        takePreview(&shown);
        // "Ok" makes a third report before the window closes.
        QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnOk"), Qt::LeftButton);
        QCOMPARE(shown.size(), 3);
        // QTRY_VERIFY keeps processing events until the window has been deleted.
        QTRY_VERIFY(alive.isNull());
        // One 13 entry when the window is shown, one 27 for each of the three reports, and one 14
        // at the close.
        QCOMPARE(session.logEntries(), (QStringList{"13|Приход на склад|T", "27|Приход на склад|T", "27|Приход на склад|T",
                                             "27|Приход на склад|T", "14|Приход на склад|T"}));
    }

    void costColumnsAreEmptyForAWorkplaceOtherThanZero_data()
    {
        QTest::addColumn<int>("rm");
        QTest::addColumn<bool>("costShown");
        QTest::newRow("RM 0") << 0 << true;
        QTest::newRow("RM 1") << 1 << false;
    }
    void costColumnsAreEmptyForAWorkplaceOtherThanZero()
    {
        QFETCH(int, rm);
        QFETCH(bool, costShown);
        ReportSession session;
        session.TDOSTUP.RM = rm;
        QDir().mkpath(session.userFolder());
        QVERIFY(QFile::copy(installedJournal(), session.userFolder() + QStringLiteral("RepPrihod.fr3")));
        TestReceiptsReport window(session, *ReportCatalog::find(1));
        // The window lives on the stack here, so deletion on close is turned off to keep the close
        // from deleting a stack object.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        // costColumn wraps the expression so it yields NULL unless :RM is 0. For example
        // ("D.SUMMA", "SUMMA") gives "IIF(0=:RM, D.SUMMA, NULL) AS SUMMA".
        QCOMPARE(TfrmRpSimple::costColumn(QStringLiteral("D.SUMMA"), QStringLiteral("SUMMA")),
                 QStringLiteral("IIF(0=:RM, D.SUMMA, NULL) AS SUMMA"));
        // The trailing comma is kept in the search text so only the select-list column is
        // replaced.
        window.sql.replace(QStringLiteral("D.SUMMA,"), TfrmRpSimple::costColumn(QStringLiteral("D.SUMMA"), QStringLiteral("SUMMA")) + ',');
        QList<RenderedReport> shown;
        takePreview(&shown);
        QVERIFY(window.makeReport());
        QCOMPARE(shown.size(), 1);
        QStringList sums;
        // Cell 5 of each master data row is the one checked as the sum.
        for (const RenderedRow &row : shown.first().rows)
            if (row.bandType == ReportBandType::MasterData)
                sums << row.cells.at(5).text;
        // Guards against an empty report, which would pass the loop below without checking
        // anything.
        QVERIFY(!sums.isEmpty());
        for (const QString &text : std::as_const(sums))
            QCOMPARE(text.isEmpty(), !costShown);
    }

    void missingTemplateIsSaidWithItsPathAndNoPreviewOpens()
    {
        ReportSession session;
        ReportInfo info = *ReportCatalog::find(12);
        // The template name is changed on a copy of the catalogue entry, so the catalogue itself
        // is left alone.
        info.templateName = "RepNotDelivered"; // a template the program does not ship
        TestReceiptsReport window(session, info);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.show();
        QVERIFY(!window.makeReport());
        const QString delivered = QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/RepNotDelivered.fr3");
        QVERIFY2(session.messages().lastText().contains(delivered), qPrintable(session.messages().lastText()));
        // prepared at 0 shows the template check comes before prepareQuery.
        QCOMPARE(window.prepared, 0); // stopped before the query ran
        QVERIFY(!window.reportModule().cdsReportComSQL.isActive());
        // A 27 entry is still logged for the attempt that failed.
        QVERIFY(session.logEntries().contains(QStringLiteral("27|Заказано товаров|T")));
    }

    void sellerVariantIsAModalDialog()
    {
        ReportSession session;
        QDir().mkpath(session.userFolder());
        // The journal layout is copied under the name of report 10's template, so the modal
        // variant has a template to load.
        QVERIFY(QFile::copy(installedJournal(), session.userFolder() + QStringLiteral("RepNalich.fr3")));
        TestReceiptsReport dialog(session, *ReportCatalog::find(10), TfrmRpSimple::Variant::Modal);
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("btnMake")));
        QCOMPARE(FIND_CHILD(QPushButton, &dialog, "btnCancel")->text(), QStringLiteral("Отмена"));
        QVERIFY(FIND_CHILD(QPushButton, &dialog, "btnOk")->isDefault());
        QList<RenderedReport> shown;
        TestUi::whenModalShown([&shown](QWidget *modal) {
            QCOMPARE(modal->objectName(), QStringLiteral("frmRpNalich"));
            // The help button exists in the modal variant but is hidden.
            QVERIFY(!modal->findChild<QToolButton *>(QStringLiteral("BitBtn1"))->isVisible());
            // "Ok" produces the report and leaves the dialog open.
            takePreview(&shown);
            QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
            QVERIFY(modal->isVisible());
            QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
        });
        dialog.execModal();
        QCOMPARE(shown.size(), 1);
        // Cancel ended execModal and hid the dialog; the 14 entry in the log comes from that
        // close.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(session.logEntries(), (QStringList{"13|Наличие на складе|T", "27|Наличие на складе|T", "14|Наличие на складе|T"}));
    }

    void mainWindowActionsCheckRightsAndSayWhatIsNotBuilt()
    {
        // The session may run reports 1 and 2 only.
        ReportSession session(QVector<int>{1, 2});
        TfrmMain window(session);
        ReportWindows reports(session, window);
        reports.attach();
        window.show();
        QAction *prihod = window.action(QStringLiteral("acReportPrihod"));
        QVERIFY(prihod->isEnabled());
        prihod->trigger();
        // Report 1 is allowed but has no registered window, so only a message says it is not built
        // yet.
        QCOMPARE(session.messages().lastText(), QStringLiteral("Отчет «Приход на склад» появится в одной из следующих версий программы."));
        window.action(QStringLiteral("acReportPribyl"))->trigger(); // no right to report 7
        QCOMPARE(session.messages().lastText(), GetMessage(QStringLiteral("MLMSG_message009")));
        QCOMPARE(session.messages().count(), 2);

        // A built report opens once in a child window.
        reports.registerWindow(2, [&session]() { return new TestReceiptsReport(session, *ReportCatalog::find(2)); });
        window.action(QStringLiteral("acReportRashod"))->trigger();
        // Triggering twice still leaves one sub-window, so a report that is already open is not
        // opened again.
        window.action(QStringLiteral("acReportRashod"))->trigger();
        QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
        QCOMPARE(window.mdiArea()->subWindowList().first()->widget()->objectName(), QStringLiteral("frmRpRashod"));
        window.mdiArea()->closeAllSubWindows();

        // The designer needs no right.
        session.TDOSTUP.ReportsEnabled.clear();
        QString opened;
        TestUi::whenModalShown([&opened](QWidget *modal) {
            opened = modal->objectName();
            QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
        });
        window.action(QStringLiteral("acReport_Designer"))->trigger();
        QCOMPARE(opened, QStringLiteral("frmSelectRep"));
        window.close();
    }

    void printedJournalShowsTheRowsAsListed()
    {
        ReportSession session;
        DataSet journal;
        journal.query().setSql(QStringLiteral(
            "SELECT D.ID, D.KINDDOC_ID, D.DATEDOC, D.NUMBERDOC, D.SUMMA, D.COMMENT, D.SKLAD_ID, D.POSTAV_ID, D.POKUP_ID,\n"
            "       K.NAME AS KINDDOC_NAME\n"
            "FROM DOCS D JOIN KINDDOC K ON K.ID = D.KINDDOC_ID\n"
            "WHERE D.RPERIOD_ID = 1\n"
            "ORDER BY D.DATEDOC, D.NUMBERDOC"));
        // Each lookup field takes NAME from the given dataset where its ID equals the journal
        // row's key, e.g. SKLAD_NAME from SKLAD_ID.
        journal.addLookupField(QStringLiteral("SKLAD_NAME"), FieldType::String, 100, &session.DM().cdsSkladLU, QStringLiteral("SKLAD_ID"),
                               QStringLiteral("ID"), QStringLiteral("NAME"));
        journal.addLookupField(QStringLiteral("POSTAV_NAME"), FieldType::String, 100, &session.DM().cdsCagentLU, QStringLiteral("POSTAV_ID"),
                               QStringLiteral("ID"), QStringLiteral("NAME"));
        journal.addLookupField(QStringLiteral("POKUP_NAME"), FieldType::String, 100, &session.DM().cdsCagentLU, QStringLiteral("POKUP_ID"),
                               QStringLiteral("ID"), QStringLiteral("NAME"));
        journal.open();
        const int all = journal.rowCount();
        QVERIFY(all > 3);
        // As on screen: one tab's filter; a selected row.
        journal.setFilter(QStringLiteral("KINDDOC_ID=1"));
        journal.setFiltered(true);
        const int receipts = journal.rowCount();
        QVERIFY(receipts > 1 && receipts < all);
        // Selects the second listed row; the print must leave this selection unchanged.
        journal.moveTo(1);
        const QVariant selected = journal.value(QStringLiteral("ID"));

        DocumentListPrint print(session, journal);
        // The print's rows are the filtered rows, not every document of the period.
        QCOMPARE(print.rows().rowCount(), receipts);
        const QString supplier = session.db().scalar(QStringLiteral("SELECT C.NAME FROM DOCS D JOIN CAGENT C ON C.ID = D.POSTAV_ID WHERE D.ID = 1")).toString();
        QCOMPARE(print.rows().valueAt(0, print.rows().findField(QStringLiteral("CAGENT_NAME"))).toString(), supplier);

        QList<RenderedReport> shown;
        takePreview(&shown);
        // The null argument is passed for the last parameter of PrintDocumentList.
        PrintDocumentList(session, journal, nullptr);
        QCOMPARE(shown.size(), 1);
        const RenderedReport &report = shown.first();
        QCOMPARE(session.messages().count(), 0); // no warnings: every field the template names is there
        const QStringList page = report.pageTexts(0);
        QVERIFY(page.contains(QStringLiteral("ООО \"Ромашка\" 'Юг' [Page]")));
        QVERIFY(page.contains(QStringLiteral("за период с %1 по %2")
                                  .arg(session.TGL.RPeriodDate1.toString(QStringLiteral("dd.MM.yyyy")),
                                       session.TGL.RPeriodDate2.toString(QStringLiteral("dd.MM.yyyy")))));
        QVERIFY(page.contains(QStringLiteral("Склад: Склад \"Главный\"")));
        QVERIFY(page.contains(supplier));
        QVERIFY(page.contains(QStringLiteral("Итого документов: %1").arg(receipts)));
        // One data row per listed document, in the listed order.
        int dataRows = 0;
        for (const RenderedRow &row : report.rows)
            if (row.bandType == ReportBandType::MasterData) {
                // Column 1 of each data row must match the journal's display text of NUMBERDOC for
                // the same row, which checks the listed order.
                QCOMPARE(row.cells.at(1).text, journal.displayTextAt(dataRows, journal.findField(QStringLiteral("NUMBERDOC"))));
                ++dataRows;
            }
        QCOMPARE(dataRows, receipts);
        // The journal keeps its selection.
        QCOMPARE(journal.value(QStringLiteral("ID")), selected);
        QVERIFY(page.join(QLatin1Char(' ')).contains(QStringLiteral("Сумма, ")));

        // A user who does not see costs on screen gets none on paper: no column,
        // no total, and nothing of them in the rows behind the printout.
        const int rm = session.TDOSTUP.RM;
        // RM is set to 1 only around the print and then restored, so the later checks and the
        // second DocumentListPrint run with it set and unset as intended.
        session.TDOSTUP.RM = 1;
        shown.clear();
        takePreview(&shown);
        PrintDocumentList(session, journal, nullptr);
        session.TDOSTUP.RM = rm;
        QCOMPARE(shown.size(), 1);
        const QStringList hidden = shown.first().pageTexts(0);
        // The column's title, each row's sum and the total are gone; nothing else.
        QCOMPARE(page.size() - hidden.size(), dataRows + 2);
        QVERIFY(!hidden.join(QLatin1Char(' ')).contains(QStringLiteral("Сумма, ")));
        QVERIFY(hidden.contains(QStringLiteral("Итого документов: %1").arg(receipts)));
        session.TDOSTUP.RM = 1;
        DocumentListPrint withoutCosts(session, journal);
        session.TDOSTUP.RM = rm;
        // Sums are already null in the rows behind the printout, not only left off the page.
        for (int row = 0; row < withoutCosts.rows().rowCount(); ++row)
            QVERIFY(withoutCosts.rows().valueAt(row, withoutCosts.rows().findField(QStringLiteral("SUMMA"))).isNull());
    }

    void printedJournalWithoutItsTemplateSaysWhere()
    {
        ReportSession session;
        QTemporaryDir empty;
        // A trailing separator is added because template paths are built by joining ReportsDir
        // directly with the file name.
        session.TGL.ReportsDir = empty.path() + QLatin1Char('/');
        DataSet journal;
        journal.addField(QStringLiteral("NUMBERDOC"), FieldType::Integer);
        // An empty dataset with just NUMBERDOC is enough, since the print stops at the missing
        // template.
        journal.openEmpty();
        PrintDocumentList(session, journal, nullptr);
        // Exactly one message, naming where the template was looked for.
        QCOMPARE(session.messages().count(), 1);
        QVERIFY2(session.messages().lastText().contains(empty.path() + QStringLiteral("/RepJournalDocs.fr3")),
                 qPrintable(session.messages().lastText()));
    }

private:
    // A member, so the directory outlives every test; QTemporaryDir removes it when the test
    // object is destroyed.
    QTemporaryDir m_config;
};

QTEST_MAIN(TestReportFramework)
#include "tst_reportframework.moc"
