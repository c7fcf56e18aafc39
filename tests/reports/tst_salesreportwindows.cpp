// The sales, money and order report windows as the manager opens them from
// the main window, and the seller's sales report as a modal dialog: the
// panels, "Получить", and the preview with the sample database's figures.

#include "ReportSession.h"
#include "WidgetFinder.h"
#include "common/Language.h"
#include "common/NumberFormat.h"
#include "platform/report/RenderedReport.h"
#include "platform/reportui/ReportPreview.h"
#include "reports/SalesReportWindows.h"
#include "reports/TFramePanItem.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Waits for the preview, keeps its pages' texts and closes it; an error window
// in its place fails the test with what it says.
void takePreview(QStringList *texts)
{
    // Callers run this before the click that opens the modal preview, so the handler is in place
    // when the preview shows and has filled texts by the time that click returns.
    TestUi::whenModalShown([texts](QWidget *modal) {
        auto *preview = qobject_cast<ReportPreview *>(modal);
        // Anything other than a ReportPreview counts as an error window; its labels' texts are
        // joined with '|' into the failure message, so the window's complaint shows in the test
        // log.
        if (!preview) {
            QStringList said;
            for (const QLabel *label : modal->findChildren<QLabel *>())
                said << label->text();
            // QFAIL returns from the handler, so a null preview is never used below.
            QFAIL(qPrintable(QStringLiteral("no preview: ") + said.join(QLatin1Char('|'))));
        }
        // Pages are read in order and each page's lines are appended, so joining the list gives
        // the whole report from top to bottom.
        const RenderedReport report = preview->rendered();
        for (int page = 0; page < report.pages.size(); ++page)
            *texts << report.pageTexts(page);
        // Accepting ends the preview's modal run, which lets the click that opened it return to
        // the test.
        preview->accept();
    });
}

} // namespace

// Each slot gets a fresh session, main window and report windows from init() and loses them in
// cleanup(), so no window or message of one case is left over for the next.
class TestSalesReportWindows : public QObject
{
    Q_OBJECT

private:
    // Declared first and reset last in cleanup(), because the main window and the report windows
    // are both built over a reference to the session.
    std::unique_ptr<ReportSession> m_session;
    std::unique_ptr<TfrmMain> m_main;
    // Built over both the session and the main window, so cleanup() resets it before either of
    // them.
    std::unique_ptr<ReportWindows> m_reports;

    // Triggers the main-window action with that object name and returns the widget of the MDI
    // sub-window that became active. It returns null when nothing became active or when that
    // widget is not a TfrmRpSimple; callers check this with QVERIFY.
    TfrmRpSimple *open(const char *action)
    {
        m_main->action(QLatin1String(action))->trigger();
        QMdiSubWindow *sub = m_main->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<TfrmRpSimple *>(sub->widget()) : nullptr;
    }

    // Arms takePreview before clicking btnMake, then returns the preview's page texts. If no
    // preview shows, the list stays empty and the caller's contains() checks fail.
    QStringList make(TfrmRpSimple *window)
    {
        QStringList texts;
        takePreview(&texts);
        QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnMake"), Qt::LeftButton);
        return texts;
    }

    // A money figure of the sample database, as the reports print it.
    QString moneyOf(const QString &sql) const
    {
        // The figure is cast to text in the database and parsed as a two-place Decimal, so it
        // reaches MoneyText without passing through a floating-point value. RDB$DATABASE is
        // Firebird's one-row system table, so exactly one value comes back.
        const QString total = m_session->scalar(QStringLiteral("SELECT CAST((%1) AS VARCHAR(30)) FROM RDB$DATABASE").arg(sql)).toString();
        // Formatting through the session's UchetOptions yields the text the report prints, so a
        // plain contains() on the page texts can find it.
        return MoneyText(Decimal::parse(total, 2), m_session->UchetOptions);
    }

private slots:
    void initTestCase()
    {
        // Pointing the configuration directory at a path that does not exist keeps any
        // configuration files on the machine out of the run.
        qputenv("KALMIRA_CONFIG_DIR", QByteArray("/nonexistent-kalmira-config"));
        // Loaded once for the whole run, before init() builds any window.
        LoadMessages();
    }

    void init()
    {
        // Built in dependency order: the main window takes the session, and the report windows
        // take both the session and the main window.
        m_session = std::make_unique<ReportSession>();
        m_main = std::make_unique<TfrmMain>(*m_session);
        m_reports = std::make_unique<ReportWindows>(*m_session, *m_main);
        m_reports->attach();
        RegisterSalesReports(*m_reports, *m_session);
        // Shown before the case runs, because every case opens its report windows inside this
        // window's MDI area.
        m_main->show();
    }

    void cleanup()
    {
        // Sub-windows are closed while the report windows and the session they use still exist;
        // after that the owners go in the reverse order of their creation.
        m_main->mdiArea()->closeAllSubWindows();
        m_reports.reset();
        m_main.reset();
        m_session.reset();
    }

    // The sales report on all warehouses: the sample's sales and their revenue,
    // equal to a direct sum over its sale lines.
    void salesOfThePeriod()
    {
        TfrmRpSimple *window = open("acReportRealiz");
        // The concrete class is checked because the panels and widgets looked up below belong to
        // the sales report window.
        QVERIFY(qobject_cast<TfrmRpRealiz *>(window));
        // All five panels exist in the MDI variant; the modal variant in
        // sellerSalesOnTheCurrentWarehouse lacks three of them and the payment combo.
        for (const char *panel : {"FramePanPeriod", "FramePanNomenk", "FramePanSklad", "FramePanPokup", "FramePanUser"})
            QVERIFY2(window->findChild<QWidget *>(QLatin1String(panel)), panel);
        QVERIFY(FIND_CHILD(QCheckBox, window, "chbVozvrat")->isChecked());
        auto *payment = FIND_CHILD(QComboBox, window, "cbSposopl");
        // The combo starts on the all-methods entry and holds 4 entries; index 3 is chosen later
        // for the card run.
        QCOMPARE(payment->currentText(), QStringLiteral("<Все способы>"));
        QCOMPARE(payment->count(), 4);
        // All warehouses, as the sample sells from both.
        auto *sklad = FIND_CHILD(TFramePanItem, window, "FramePanSklad");
        // The panel may start on warehouse 1 or on -2 (all warehouses), and the expected figures
        // below follow whichever it is.
        const int login = sklad->SelectedId();
        QVERIFY(login == 1 || login == -2);

        const QString pages = make(window).join(QLatin1Char('\n'));
        QVERIFY2(pages.contains(QStringLiteral("Реализация со склада")), qPrintable(pages));
        QVERIFY2(pages.contains(QStringLiteral("Способ оплаты: <Все способы>")), qPrintable(pages));
        // Appended to the end of the statement, so with warehouse 1 the sums cover only its
        // documents, and with -2 they cover both warehouses.
        const QString where = login == 1 ? QStringLiteral(" AND D.SKLAD_ID = 1") : QString();
        // Revenue is SUMMA_REALIZ summed over the lines of kind-9 documents; the profit statement
        // below subtracts each line's SUMMA from it.
        const QString revenue = moneyOf(QStringLiteral("SELECT SUM(M.SUMMA_REALIZ) FROM MOVES M JOIN DOCS D ON D.ID = M.DOC_ID "
                                                       "WHERE D.KINDDOC_ID = 9") + where);
        QVERIFY2(pages.contains(revenue), qPrintable(revenue + '\n' + pages));
        const QString profit = moneyOf(QStringLiteral("SELECT SUM(M.SUMMA_REALIZ - M.SUMMA) FROM MOVES M JOIN DOCS D ON D.ID = M.DOC_ID "
                                                      "WHERE D.KINDDOC_ID = 9") + where);
        QVERIFY2(pages.contains(profit), qPrintable(profit + '\n' + pages));

        // By card nothing was sold: an empty report, no figures.
        payment->setCurrentIndex(3);
        // The same window is made again; make() arms a new preview handler for this click.
        const QString card = make(window).join(QLatin1Char('\n'));
        QVERIFY2(card.contains(QStringLiteral("Способ оплаты: Картой")), qPrintable(card));
        // The period's revenue must not appear on the card report's pages.
        QVERIFY(!card.contains(revenue));
        // Neither run may raise a message box in the session.
        QCOMPARE(m_session->messages().count(), 0);
    }

    // The seller's sales report: a modal dialog on the current warehouse with
    // the period and goods panels only, and no cost, mark-up or profit.
    void sellerSalesOnTheCurrentWarehouse()
    {
        // Set before the dialog is built, because the report's header must name this warehouse and
        // its rows must come from it.
        m_session->TGL.SkladId = 2;
        m_session->TGL.SkladName = QStringLiteral("Склад магазина");
        // The Modal variant is built without the warehouse, buyer and user panels and without the
        // payment combo, as the loop below checks.
        TfrmRpRealiz dialog(*m_session, TfrmRpSimple::Variant::Modal);
        for (const char *panel : {"FramePanSklad", "FramePanPokup", "FramePanUser", "cbSposopl"})
            QVERIFY2(!dialog.findChild<QWidget *>(QLatin1String(panel)), panel);
        QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("FramePanPeriod")));
        QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("FramePanNomenk")));
        QStringList texts;
        // The dialog is modal, so its steps are scripted in a handler: it arms the preview
        // handler, clicks Ok to make the report (the preview is captured and accepted), then
        // clicks Cancel to close the dialog so execModal() can return.
        TestUi::whenModalShown([&texts](QWidget *modal) {
            takePreview(&texts);
            QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
            QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
        });
        // Blocks until the handler's Cancel click closes the dialog; texts is filled by then.
        dialog.execModal();
        const QString pages = texts.join(QLatin1Char('\n'));
        QVERIFY2(pages.contains(QStringLiteral("Склад: Склад магазина")), qPrintable(pages));
        QVERIFY2(pages.contains(QStringLiteral("Покупатель: Все покупатели (Без группировки)")), qPrintable(pages));
        // The shop's retail sale, and nothing of the main warehouse's sale.
        QVERIFY2(pages.contains(moneyOf(QStringLiteral("SELECT SUMMA_REALIZ FROM DOCS WHERE ID = 6"))), qPrintable(pages));
        // Document 4's sum must be absent. Both figures go through moneyOf, so they are compared
        // in their printed form.
        QVERIFY(!pages.contains(moneyOf(QStringLiteral("SELECT SUMMA_REALIZ FROM DOCS WHERE ID = 4"))));
        QVERIFY(!pages.contains(QStringLiteral("Себестоимость")));
        QVERIFY(!pages.contains(QStringLiteral("Прибыль")));
    }

    // Each row names a main-window action, a title the report must print and a statement whose
    // money figure must appear on its pages.
    void otherSalesReports_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("figure"); // a statement giving a money figure the report prints
        QTest::newRow("profit") << "acReportPribyl" << "Прибыль от реализации со склада"
                                << "SELECT SUM(M.SUMMA_REALIZ - M.SUMMA) FROM MOVES M JOIN DOCS D ON D.ID = M.DOC_ID "
                                   "WHERE D.KINDDOC_ID = 9 AND D.SKLAD_ID = 1";
        QTest::newRow("sales and stock") << "acReportRealNal" << "Реализация и наличие на складе"
                                         << "SELECT SUM(M.SUMMA_REALIZ) FROM MOVES M JOIN DOCS D ON D.ID = M.DOC_ID "
                                            "WHERE D.KINDDOC_ID = 9 AND D.SKLAD_ID = 1";
        QTest::newRow("debts") << "acReportZadolg" << "Задолженности контрагентов"
                               << "SELECT SUM(SUMMA_W_NDS) FROM DOCS WHERE KINDDOC_ID = 9 AND POKUP_ID = 3";
    }
    void otherSalesReports()
    {
        QFETCH(QString, action);
        QFETCH(QString, title);
        QFETCH(QString, figure);
        // The QByteArray from toLatin1() lives until the end of the full expression, which is long
        // enough for open() to trigger the action.
        TfrmRpSimple *window = open(action.toLatin1().constData());
        QVERIFY(window);
        // Only reports that have a warehouse panel check it. Warehouse 1 is expected because the
        // profit and stock figures are limited to SKLAD_ID = 1.
        if (auto *sklad = window->findChild<TFramePanItem *>(QStringLiteral("FramePanSklad")))
            QCOMPARE(sklad->SelectedId(), 1);
        const QString pages = make(window).join(QLatin1Char('\n'));
        QVERIFY2(pages.contains(title), qPrintable(pages));
        const QString expected = moneyOf(figure);
        QVERIFY2(pages.contains(expected), qPrintable(expected + '\n' + pages));
        // No message box may be raised while the report is made.
        QCOMPARE(m_session->messages().count(), 0);
    }

    // The debts are on the day after the period's end, shown read-only.
    void debtsDate()
    {
        TfrmRpSimple *window = open("acReportZadolg");
        auto *date = FIND_CHILD(QLineEdit, window, "edDate");
        QVERIFY(date->isReadOnly());
        // The expected text is RPeriodDate2 plus one day in dd.MM.yyyy form.
        QCOMPARE(date->text(), m_session->TGL.RPeriodDate2.addDays(1).toString(QStringLiteral("dd.MM.yyyy")));
    }

    // The cash book: the organisation on show; one warehouse only once chosen,
    // and none chosen is refused after the log entry.
    void cashBook()
    {
        TfrmRpSimple *window = open("acReportKassa");
        QVERIFY(qobject_cast<TfrmRpKassa *>(window));
        // The cash book opens by organisation, so the warehouse combo is disabled yet already set
        // to the session's warehouse.
        QVERIFY(FIND_CHILD(QRadioButton, window, "rbOrg")->isChecked());
        auto *sklad = FIND_CHILD(QComboBox, window, "cbSklad");
        QVERIFY(!sklad->isEnabled());
        QCOMPARE(sklad->currentData().toInt(), m_session->TGL.SkladId);
        QVERIFY(FIND_CHILD(QLineEdit, window, "edDate1")->isReadOnly());
        // By organisation, the payment of document 4 is listed, and the sum over all kind-11
        // documents appears as a money figure.
        QString pages = make(window).join(QLatin1Char('\n'));
        QVERIFY2(pages.contains(QStringLiteral("По организации")), qPrintable(pages));
        QVERIFY2(pages.contains(QStringLiteral("Оплата по реализации № 4")), qPrintable(pages));
        QVERIFY2(pages.contains(moneyOf(QStringLiteral("SELECT SUM(SUMMA) FROM DOCS WHERE KINDDOC_ID = 11"))), qPrintable(pages));

        // Switching to one warehouse enables the combo, and the report header then names the
        // warehouse shown in it.
        FIND_CHILD(QRadioButton, window, "rbSklad")->click();
        QVERIFY(sklad->isEnabled());
        pages = make(window).join(QLatin1Char('\n'));
        QVERIFY2(pages.contains(QStringLiteral("Документы склада: ") + sklad->currentText()), qPrintable(pages));
        // The sample's payment has no warehouse: not a document of this one.
        QVERIFY(!pages.contains(QStringLiteral("Оплата по реализации № 4")));

        // With no current item, the window has no warehouse to report on.
        sklad->setCurrentIndex(-1);
        // The log size is taken before the click, so the check below proves that this click added
        // an entry.
        const int logged = m_session->logEntries().size();
        QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnMake"), Qt::LeftButton);
        // The refusal is a warning message box with this text, raised without a preview.
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Выберите склад."));
        QCOMPARE(m_session->messages().messages().last().icon, QMessageBox::Warning);
        QVERIFY(m_session->logEntries().size() > logged);
        QVERIFY(m_session->logEntries().last().startsWith(QStringLiteral("27|")));
    }

    // The counterparty card starts on the first real counterparty.
    void counterpartyCard()
    {
        TfrmRpSimple *window = open("acReportKartaCagent");
        QVERIFY(qobject_cast<TfrmRpKartaCagent *>(window));
        auto *cagent = FIND_CHILD(QComboBox, window, "cbCagent");
        // At least four counterparties are listed, and the loop requires every item's id to be
        // non-negative.
        QVERIFY(cagent->count() >= 4);
        for (int i = 0; i < cagent->count(); ++i)
            QVERIFY(cagent->itemData(i).toInt() >= 0);
        // Counterparty 3 is chosen by its id, and document 4's SUMMA_W_NDS must then appear on the
        // card.
        SelectIdForTest(cagent, 3);
        const QString pages = make(window).join(QLatin1Char('\n'));
        QVERIFY2(pages.contains(QStringLiteral("Контрагент: ") + cagent->currentText()), qPrintable(pages));
        QVERIFY2(pages.contains(QStringLiteral("Реализация")), qPrintable(pages));
        QVERIFY2(pages.contains(moneyOf(QStringLiteral("SELECT SUMMA_W_NDS FROM DOCS WHERE ID = 4"))), qPrintable(pages));
        QCOMPARE(m_session->messages().count(), 0);
    }

    // The order reports open their previews; goods to order refuse without a warehouse.
    void orderReports()
    {
        TfrmRpSimple *ordered = open("acReportZakazano");
        QVERIFY(qobject_cast<TfrmRpZakazano *>(ordered));
        // The ordered-goods report opens on the supplier-order kind, and the header repeats that
        // kind.
        QCOMPARE(FIND_CHILD(QComboBox, ordered, "cbKindZak")->currentText(), QStringLiteral("Заказ поставщику"));
        QString pages = make(ordered).join(QLatin1Char('\n'));
        QVERIFY2(pages.contains(QStringLiteral("Вид заказа: Заказ поставщику")), qPrintable(pages));

        TfrmRpSimple *toOrder = open("acReportZakaz");
        QVERIFY(qobject_cast<TfrmRpZakaz *>(toOrder));
        // Goods to order start on a single warehouse, the session's, and the header names it.
        QVERIFY(FIND_CHILD(QRadioButton, toOrder, "rbOneSklad")->isChecked());
        auto *sklad = FIND_CHILD(QComboBox, toOrder, "cbSklad");
        QCOMPARE(sklad->currentData().toInt(), m_session->TGL.SkladId);
        pages = make(toOrder).join(QLatin1Char('\n'));
        QVERIFY2(pages.contains(QStringLiteral("Для склада: ") + sklad->currentText()), qPrintable(pages));
        // Choosing all warehouses disables the combo and changes the header to cover every
        // warehouse.
        FIND_CHILD(QRadioButton, toOrder, "rbAllSklad")->click();
        QVERIFY(!sklad->isEnabled());
        pages = make(toOrder).join(QLatin1Char('\n'));
        QVERIFY2(pages.contains(QStringLiteral("Для всех складов")), qPrintable(pages));
        // Back on a single warehouse with no current item, making the report is refused with the
        // same warning as in the cash book.
        FIND_CHILD(QRadioButton, toOrder, "rbOneSklad")->click();
        sklad->setCurrentIndex(-1);
        QTest::mouseClick(FIND_CHILD(QPushButton, toOrder, "btnMake"), Qt::LeftButton);
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Выберите склад."));
    }

    // The order form: the goods on hand of the chosen warehouse, one block per
    // goods item, the parameter groups as column headings.
    void orderForm()
    {
        TfrmRpSimple *window = open("acReportBlankZak");
        QVERIFY(qobject_cast<TfrmRpBlankZak *>(window));
        auto *sklad = FIND_CHILD(TFramePanItem, window, "FramePanSklad");
        // The order form's warehouse panel has its own title, naming stock on hand.
        QCOMPARE(sklad->title(), QStringLiteral("Склад (наличие на складе)"));
        QVERIFY(FIND_CHILD(QCheckBox, window, "chbImage")->isChecked());
        // Index 2 of the price combo is sales price 1, as the printed "Цены:" line confirms.
        FIND_CHILD(QComboBox, window, "cbCena")->setCurrentIndex(2); // sales price 1
        const QString pages = make(window).join(QLatin1Char('\n'));
        QVERIFY2(pages.contains(QStringLiteral("Бланк заказа")), qPrintable(pages));
        QVERIFY2(pages.contains(QStringLiteral("Цены: Продажная цена 1")), qPrintable(pages));
        QVERIFY2(pages.contains(QStringLiteral("Размер")), qPrintable(pages));
        // The name of a goods item from the sample database must be printed.
        QVERIFY2(pages.contains(QStringLiteral("Карандаш чернографитный НВ")), qPrintable(pages));
        QCOMPARE(m_session->messages().count(), 0);
    }

private:
    // Selects the item whose data equals id; QVERIFY fails the case when no item has that id.
    static void SelectIdForTest(QComboBox *combo, int id)
    {
        const int index = combo->findData(id);
        QVERIFY(index >= 0);
        combo->setCurrentIndex(index);
    }
};

// QTEST_MAIN creates the application and runs the private slots in declaration order, wrapping
// each one in init() and cleanup(). The .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestSalesReportWindows)
#include "tst_salesreportwindows.moc"
