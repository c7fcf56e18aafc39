// The stock and movement report windows as the manager opens them from the
// main window: the panels on the window, "Получить", and the preview with the
// sample database's figures.

#include "ReportSession.h"
#include "WidgetFinder.h"
#include "catalogue/TFrameSelectTovar.h"
#include "common/Language.h"
#include "common/NumberFormat.h"
#include "platform/report/RenderedReport.h"
#include "platform/reportui/ReportPreview.h"
#include "reports/StockReportWindows.h"
#include "reports/TFramePanItem.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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
    // The callback is armed for the next modal window. make arms it before clicking btnMake, and
    // the test in sellerStockOnTheCurrentWarehouse arms it inside the dialog's own handler. Either
    // way it waits for the preview that the coming click opens.
    TestUi::whenModalShown([texts](QWidget *modal) {
        auto *preview = qobject_cast<ReportPreview *>(modal);
        if (!preview) {
            QStringList said;
            // Every label's text goes into the failure message, so an error window explains itself
            // in the test log. QFAIL returns from the callback, so the preview code below runs
            // only for a ReportPreview.
            for (const QLabel *label : modal->findChildren<QLabel *>())
                said << label->text();
            QFAIL(qPrintable(QStringLiteral("no preview: ") + said.join(QLatin1Char('|'))));
        }
        // The rendered report is read before the preview is accepted. Each page's text items are
        // appended in page order, so a report spread over several pages still yields one flat
        // list.
        const RenderedReport report = preview->rendered();
        for (int page = 0; page < report.pages.size(); ++page)
            *texts << report.pageTexts(page);
        // Accepting closes the preview, which lets the click that opened it return to the test.
        preview->accept();
    });
}

} // namespace

// Every test gets a fresh session, main window and report windows from init(), and cleanup() tears
// them down. No window or database state carries from one test to the next.
class TestStockReportWindows : public QObject
{
    Q_OBJECT

private:
    // Declared in creation order. cleanup() resets them in reverse, because the main window and
    // the report windows are built over the session, and the report windows over the main window
    // as well.
    std::unique_ptr<ReportSession> m_session;
    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<ReportWindows> m_reports;

    // Triggers the main window's action and takes the widget of the active MDI subwindow. The
    // result is null when no subwindow is active or its widget is not a TfrmRpSimple, so callers
    // check it with qobject_cast.
    TfrmRpSimple *open(const char *action)
    {
        m_main->action(QLatin1String(action))->trigger();
        QMdiSubWindow *sub = m_main->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<TfrmRpSimple *>(sub->widget()) : nullptr;
    }

    // The list is filled by the takePreview callback while the click is running. If no modal
    // appears, it comes back empty and the caller's contains checks fail with the pages printed.
    QStringList make(TfrmRpSimple *window)
    {
        QStringList texts;
        takePreview(&texts);
        QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnMake"), Qt::LeftButton);
        return texts;
    }

private slots:
    void initTestCase()
    {
        // Points the configuration variable at a directory that does not exist, so no
        // configuration files from the test machine are found.
        qputenv("KALMIRA_CONFIG_DIR", QByteArray("/nonexistent-kalmira-config"));
        // Loaded once for the whole test case. The message texts compared below, such as the
        // warnings, come from it.
        LoadMessages();
    }

    void init()
    {
        // The order is required: the main window needs the session, and the report windows need
        // both. attach() runs before RegisterStockReports adds the report actions that open()
        // triggers by name.
        m_session = std::make_unique<ReportSession>();
        m_main = std::make_unique<TfrmMain>(*m_session);
        m_reports = std::make_unique<ReportWindows>(*m_session, *m_main);
        m_reports->attach();
        RegisterStockReports(*m_reports, *m_session);
        m_main->show();
    }

    void cleanup()
    {
        // Subwindows are closed while the report windows and session still exist. The owners are
        // then released in reverse order of creation.
        m_main->mdiArea()->closeAllSubWindows();
        m_reports.reset();
        m_main.reset();
        m_session.reset();
    }

    // The seller's stock report: a modal dialog without a warehouse panel or a
    // price choice, on the login's warehouse at its sale kind's prices.
    void sellerStockOnTheCurrentWarehouse()
    {
        // These fields set the warehouse whose sale kind prices the seller's report. Its name is
        // checked in the preview below.
        m_session->TGL.SkladRealizId = 1;
        m_session->TGL.SkladRealizName = QStringLiteral("Розничная");
        // The Modal variant is the seller's form of the report. The two checks that follow confirm
        // it has neither the warehouse panel nor the price combo.
        TfrmRpNalich dialog(*m_session, TfrmRpSimple::Variant::Modal);
        QVERIFY(!dialog.findChild<TFramePanItem *>(QStringLiteral("FramePanSklad")));
        QVERIFY(!dialog.findChild<QComboBox *>(QStringLiteral("cbCena")));
        QStringList texts;
        // The dialog's handler arms takePreview for the preview opened by btnOk. It then presses
        // btnCancel, which is what lets execModal return.
        TestUi::whenModalShown([&texts](QWidget *modal) {
            takePreview(&texts);
            QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
            QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
        });
        dialog.execModal();
        const QString pages = texts.join(QLatin1Char('\n'));
        QVERIFY2(pages.contains(QStringLiteral("Карандаш чернографитный НВ")), qPrintable(pages));
        QVERIFY2(pages.contains(QStringLiteral("Розничная")), qPrintable(pages));
        // The login's warehouse name, which differs from the sale kind's name checked just above.
        QVERIFY2(pages.contains(m_session->TGL.SkladName), qPrintable(pages));
        // The stock valued at the first sales price, as the goods book has it.
        const QString total = m_session->scalar(QStringLiteral(
            "SELECT CAST(SUM(N.KOLVO*T.PROD_CENA1) AS VARCHAR(30)) FROM P_NALICHD(CURRENT_DATE, 1) N "
            "JOIN TOVAR T ON T.ID=N.ELEMENT_ID")).toString();
        // The scalar is cast to VARCHAR, parsed with 2 decimals, and formatted with MoneyText
        // under the session's accounting options. This way the expected total has the same text
        // form as the preview. The failure message shows the raw figure before the pages.
        QVERIFY2(pages.contains(MoneyText(Decimal::parse(total, 2), m_session->UchetOptions)), qPrintable(total + QLatin1Char('\n') + pages));
    }

    void stockOnTheWarehouse()
    {
        // A null or differently typed window fails here before the panel lookup.
        TfrmRpSimple *window = open("acReportNalich");
        QVERIFY(qobject_cast<TfrmRpNalich *>(window));
        // The warehouse panel starts on the login's warehouse.
        QCOMPARE(FIND_CHILD(TFramePanItem, window, "FramePanSklad")->SelectedId(), 1);
        // The first run uses the price combo's starting choice, which the total below checks as
        // cost (the SUMMA column).
        const QStringList texts = make(window);
        const QString pages = texts.join(QLatin1Char('\n'));
        QVERIFY2(pages.contains(QStringLiteral("Карандаш чернографитный НВ")), qPrintable(pages));
        // The warehouse's stock at cost, as the stock procedure has it.
        const QString total = m_session->scalar(QStringLiteral("SELECT CAST(SUM(SUMMA) AS VARCHAR(30)) FROM P_NALICHD(CURRENT_DATE, 1)")).toString();
        QVERIFY2(pages.contains(MoneyText(Decimal::parse(total, 2), m_session->UchetOptions)), qPrintable(total + QLatin1Char('\n') + pages));

        // A sales price: the stock valued at it.
        FIND_CHILD(QComboBox, window, "cbCena")->setCurrentIndex(2);
        // For the sales price only the goods name is checked, not the total.
        QVERIFY(make(window).join(QLatin1Char('\n')).contains(QStringLiteral("Карандаш")));
    }

    void movementReportsOpenTheirPreviews_data()
    {
        // The filterPanel column holds the object name of each report's own filter panel. An empty
        // goods value, as in the issues row, skips the goods check.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("filterPanel");
        QTest::addColumn<QString>("goods");
        QTest::newRow("receipts") << "acReportPrihod" << "FramePanPostav" << "Ручка шариковая синяя 0,7 мм";
        QTest::newRow("issues") << "acReportRashod" << "FramePanObekt" << QString();
        QTest::newRow("transfers") << "acReportPerem" << "FramePanSkladSetKor" << "Тетрадь в клетку 48 листов";
    }

    void movementReportsOpenTheirPreviews()
    {
        QFETCH(QString, action);
        QFETCH(QString, filterPanel);
        QFETCH(QString, goods);
        TfrmRpSimple *window = open(action.toLatin1().constData());
        QVERIFY(qobject_cast<TfrmRpMovements *>(window));
        QVERIFY(window->findChild<TFramePanItem *>(filterPanel));
        // The returns checkbox starts ticked in every movement report.
        QVERIFY(FIND_CHILD(QCheckBox, window, "chbVozvrat")->isChecked());
        const QString pages = make(window).join(QLatin1Char('\n'));
        // The header carries the organisation; the sample's documents of the period are in it.
        QVERIFY2(pages.contains(QStringLiteral("Ромашка")), qPrintable(pages));
        if (!goods.isEmpty())
            QVERIFY2(pages.contains(goods), qPrintable(pages));
        // Nothing was reported to the user during the run, so an error that still produced a
        // preview would fail here.
        QCOMPARE(m_session->messages().count(), 0);
    }
    // The cards start on the first object or cost centre of the lookup, goods sorted by name.
    void cardsOpenTheirPreviews_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("chosen");
        // The chosen texts are whole text items of the report, because the test compares them with
        // QStringList::contains.
        QTest::newRow("object") << "acReportKartaObekt" << "cbObekt" << "Карточка объекта"
                                << "Объект: Офис на Садовой, МОЛ: Иванов И. И.";
        QTest::newRow("cost centre") << "acReportKartaCentrzat" << "cbCentrzat" << "Карточка центра затрат"
                                     << "Центр затрат: Администрация";
    }
    void cardsOpenTheirPreviews()
    {
        QFETCH(QString, action);
        QFETCH(QString, list);
        QFETCH(QString, title);
        QFETCH(QString, chosen);
        TfrmRpSimple *window = open(action.toLatin1().constData());
        QVERIFY(qobject_cast<TfrmRpKarta *>(window));
        QComboBox *items = window->findChild<QComboBox *>(list);
        QVERIFY(items);
        // Each card starts on the first entry of its list.
        QCOMPARE(items->currentIndex(), 0);
        QCOMPARE(FIND_CHILD(QComboBox, window, "cbSort")->currentText(), QStringLiteral("Наименованию"));
        const QStringList texts = make(window);
        // Here texts.contains matches a whole text item exactly, unlike the substring checks on
        // joined pages elsewhere. The title and the chosen line must each be one item.
        QVERIFY2(texts.contains(title), qPrintable(texts.join('\n')));
        QVERIFY2(texts.contains(chosen), qPrintable(texts.join('\n')));
        QCOMPARE(m_session->messages().count(), 0);
    }
    // Every warehouse ticked at the start; none ticked is refused before any
    // statement runs; all ticked print as "<все>" with a column each.
    void stockByWarehouses()
    {
        TfrmRpSimple *window = open("acReportNalichSk");
        QVERIFY(qobject_cast<TfrmRpNalichSk *>(window));
        auto *sklads = FIND_CHILD(QListWidget, window, "lbSklad");
        // The sample database has two warehouses, and all of them start ticked.
        QCOMPARE(sklads->count(), 2);
        for (int i = 0; i < sklads->count(); ++i)
            QCOMPARE(sklads->item(i)->checkState(), Qt::Checked);

        QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnClearAll"), Qt::LeftButton);
        QCOMPARE(sklads->item(1)->checkState(), Qt::Unchecked);
        // No takePreview is armed, because a refusal and no preview is expected.
        QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnMake"), Qt::LeftButton);
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Выберите склад."));
        // The report's statement dataset is not active, which shows the refusal came before any
        // SQL ran.
        QVERIFY(!window->reportModule().cdsReportComSQL.isActive());

        QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnSelectAll"), Qt::LeftButton);
        const QStringList texts = make(window);
        // Each text must be a whole item. "<все>" replaces the list of names when every warehouse
        // is ticked, and both warehouse columns plus the total appear.
        for (const QString &text : {QStringLiteral("Склады: <все>"), QStringLiteral("Основной склад"),
                                    QStringLiteral("Склад магазина"), QStringLiteral("Всего"),
                                    QStringLiteral("Карандаш чернографитный НВ")})
            QVERIFY2(texts.contains(text), qPrintable(text + '\n' + texts.join('\n')));

        // One warehouse: named in the header, the other's column gone.
        sklads->item(1)->setCheckState(Qt::Unchecked);
        // With only the first warehouse ticked, its name replaces "<все>" in the header.
        const QStringList one = make(window);
        QVERIFY2(one.contains(QStringLiteral("Склады: Основной склад")), qPrintable(one.join('\n')));
        QVERIFY(!one.contains(QStringLiteral("Склад магазина")));
        // The one message is the earlier "Выберите склад." warning. This run and the full run
        // added none.
        QCOMPARE(m_session->messages().count(), 1);
    }

    // The turnover sheet of the login's working period, its dates shown read-only.
    void turnoverSheet()
    {
        TfrmRpSimple *window = open("acReportObSalVed");
        QVERIFY(qobject_cast<TfrmRpObSalVed *>(window));
        auto *date1 = FIND_CHILD(QLineEdit, window, "edDate1");
        QVERIFY(date1->isReadOnly());
        // The date field shows the period start in dd.MM.yyyy form and cannot be edited.
        QCOMPARE(date1->text(), m_session->TGL.RPeriodDate1.toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(FIND_CHILD(QComboBox, window, "cbSort")->currentText(), QStringLiteral("Наименованию"));
        // Grouping by warehouse adds the grouping line and a header for each warehouse, checked
        // below.
        FIND_CHILD(QCheckBox, window, "chbGrSklad")->setChecked(true);
        const QString pages = make(window).join(QLatin1Char('\n'));
        QVERIFY2(pages.contains(QStringLiteral("Оборотно-сальдовая ведомость")), qPrintable(pages));
        QVERIFY2(pages.contains(QStringLiteral("С группировкой: по складам;")), qPrintable(pages));
        QVERIFY2(pages.contains(QStringLiteral("Склад: Основной склад")), qPrintable(pages));
        QVERIFY2(pages.contains(QStringLiteral("Карандаш чернографитный НВ")), qPrintable(pages));
        QCOMPARE(m_session->messages().count(), 0);
    }

    // The goods card asks for a goods item first; with one it shows its movements.
    void goodsCard()
    {
        TfrmRpSimple *window = open("acReportKartaTovar");
        QVERIFY(qobject_cast<TfrmRpKartaTovar *>(window));
        auto *goods = FIND_CHILD(TFrameSelectTovar, window, "FrameSelectTovar");
        // -1 means no goods item is chosen yet.
        QCOMPARE(goods->tovarId(), -1);
        // No preview is armed: the click is expected to give the warning instead.
        QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnMake"), Qt::LeftButton);
        QCOMPARE(m_session->messages().count(), 1);
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Выберите наименование."));
        QCOMPARE(m_session->messages().messages().last().icon, QMessageBox::Warning);

        const QString pencil = QStringLiteral("Карандаш чернографитный НВ");
        // Typing the exact name into the name box is enough to resolve the goods item to a
        // positive id.
        goods->box(TFrameSelectTovar::Name)->setEditText(pencil);
        QVERIFY(goods->tovarId() > 0);
        const QString pages = make(window).join(QLatin1Char('\n'));
        QVERIFY2(pages.contains(QStringLiteral("Товар: ") + pencil), qPrintable(pages));
        QVERIFY2(pages.contains(QStringLiteral("Остаток на начало периода")), qPrintable(pages));
        QVERIFY2(pages.contains(QStringLiteral("Остаток на конец периода:")), qPrintable(pages));
        // Still one message, the earlier warning; the successful run added none.
        QCOMPARE(m_session->messages().count(), 1);
    }

    // Goods on objects at the end of the login's period; the object list only
    // counts once "Выбранный объект" is chosen.
    void goodsOnObjects()
    {
        // Five pencils issued to the office.
        m_session->db().exec(QStringLiteral(
            "INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, SKLADKOR_ID, POSTAV_ID, "
            "SOTRUD_ID, OBEKT_ID, POKUP_ID, COMMENT, CREATOR_ID, MODIFIER_ID, CHECK_PRINTED, NDSVDOC, SPOSOPL, DOSTFAKT) "
            "SELECT 9100, 3, R.ID, R.DATE_1 + 1, 9100, 0, 1, NULL, -1, -1, 1, -1, '', 1, 1, 'F', 1, 1, 'T' "
            "FROM RPERIOD R WHERE R.ID = 1"));
        // One line for the pencil: 5 pieces at 10 gives a SUMMA of 50, attached to document 9100.
        m_session->db().exec(QStringLiteral(
            "INSERT INTO MOVES (DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, SLOCAT_ID) "
            "SELECT 9100, ID, 5, DEF_EDIZM_ID, 10, 50, 1, 1 FROM TOVAR WHERE NAME = 'Карандаш чернографитный НВ'"));
        TfrmRpSimple *window = open("acReportNalObekt");
        QVERIFY(qobject_cast<TfrmRpNalObekt *>(window));
        auto *date2 = FIND_CHILD(QLineEdit, window, "edDate2");
        QVERIFY(date2->isReadOnly());
        QCOMPARE(date2->text(), m_session->TGL.RPeriodDate2.toString(QStringLiteral("dd.MM.yyyy")));
        auto *objects = FIND_CHILD(QComboBox, window, "cbObekt");
        // With "all objects" chosen, the object combo is disabled but already filled and set to
        // its first entry.
        QVERIFY(FIND_CHILD(QRadioButton, window, "rbAllObekt")->isChecked());
        QVERIFY(!objects->isEnabled());
        QVERIFY(objects->count() > 1);
        QCOMPARE(objects->currentIndex(), 0);
        QString pages = make(window).join(QLatin1Char('\n'));
        QVERIFY2(pages.contains(QStringLiteral("Товары на объектах")), qPrintable(pages));
        QVERIFY2(pages.contains(QStringLiteral("Объект: <Все объекты>")), qPrintable(pages));
        // The all-objects report also prints a header for each object, including the office and
        // its МОЛ.
        QVERIFY2(pages.contains(QStringLiteral("Объект: Офис на Садовой, МОЛ: Иванов И. И.")), qPrintable(pages));
        QVERIFY2(pages.contains(QStringLiteral("Карандаш чернографитный НВ")), qPrintable(pages));

        // click() is used so the toggle signals fire as for a user, which is what enables the
        // combo.
        FIND_CHILD(QRadioButton, window, "rbOneObekt")->click();
        QVERIFY(objects->isEnabled());
        // Another object holds no pencils.
        const int office = objects->findText(QStringLiteral("Офис на Садовой"));
        QVERIFY(office >= 0);
        // Any object other than the office is picked: if the office is at index 0, index 1 is
        // used, otherwise index 0.
        objects->setCurrentIndex(office == 0 ? 1 : 0);
        const QString other = objects->currentText();
        pages = make(window).join(QLatin1Char('\n'));
        QVERIFY2(pages.contains(QStringLiteral("Объект: ") + other), qPrintable(pages));
        // The other object's header is there but without the pencil, so the single-object report
        // filters by the chosen object.
        QVERIFY2(!pages.contains(QStringLiteral("Карандаш чернографитный НВ")), qPrintable(pages));
        // Back on the office, the pencil reappears.
        objects->setCurrentIndex(office);
        pages = make(window).join(QLatin1Char('\n'));
        QVERIFY2(pages.contains(QStringLiteral("Карандаш чернографитный НВ")), qPrintable(pages));
        QCOMPARE(m_session->messages().count(), 0);
    }
};

QTEST_MAIN(TestStockReportWindows)
#include "tst_stockreportwindows.moc"
