/*
 * Tests the goods selection frame TFrameSelectTovar and the TfrmPoiskTovar search against a small
 * history of goods 30, which init inserts into each new session. addDoc and addLine write DOCS and
 * MOVES rows with direct SQL, and addGoodsHistory builds the fixture from them. It then reopens
 * cdsTovarLU so the added TOVAR rows show in the goods boxes. Search tests set session fields such
 * as TGL.SkladId and TDOSTUP before creating the dialog, then read the result DataSet through
 * found(). The last test runs the search from the journal inside a TfrmMain and answers the modal
 * dialog with a callback.
 */
#include "DocumentSession.h"
#include "WidgetFinder.h"
#include "catalogue/TFrameSelectTovar.h"
#include "documents/DocumentDesk.h"
#include "documents/JournalQuery.h"
#include "documents/TfrmJournalDocs.h"
#include "documents/TfrmPoiskTovar.h"
#include "platform/dataui/DataSetModel.h"
#include "shell/TfrmMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The search for a goods item in documents, as the journal and the main
// window offer it: by warehouse, period and the kinds the user may see, one
// row per document and parameter set, the chosen document handed back.
class TestGoodsInDocuments : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    std::unique_ptr<DocumentSession> m_session;

    void addDoc(int id, int kind, int period, int sklad, const QString &skladKor = QStringLiteral("NULL"))
    {
        // Takes RPERIOD_ID and the date from the period row: DATEDOC is the period's DATE_1 plus
        // id days, and NUMBERDOC is the id. If no period has that id, the SELECT yields nothing
        // and no document is inserted. skladKor is pasted in as SQL text, which is why its default
        // is the string NULL.
        m_session->db().exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, "
                                            "SKLADKOR_ID, CREATOR_ID, MODIFIER_ID) "
                                            "SELECT %1, %2, ID, DATE_1 + %1, %1, 0, %4, %5, 1, 1 FROM RPERIOD WHERE ID=%3")
                                 .arg(id)
                                 .arg(kind)
                                 .arg(period)
                                 .arg(sklad)
                                 .arg(skladKor));
    }
    void addLine(int id, int doc, double kolvo, double summa, int param1 = -1)
    {
        // Every line is goods 30 with EDIZM_ID 1 and CENA 0. NPP repeats the line id, and without
        // a parameter set PARAM1_ID is written as -1.
        m_session->db().exec(QStringLiteral("INSERT INTO MOVES (ID, DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, PARAM1_ID) "
                                            "VALUES (%1, %2, 30, %3, 1, 0, %4, %1, %5)")
                                 .arg(id)
                                 .arg(doc)
                                 .arg(kolvo)
                                 .arg(summa)
                                 .arg(param1));
    }

    // Goods 30 in: a receipt at warehouse 1 (two lines), a transfer 1 → 2, an
    // issue at warehouse 2 (two parameter sets), and a receipt of last year's
    // (closed) period at warehouse 1.
    void addGoodsHistory()
    {
        auto &db = m_session->db();
        db.exec("INSERT INTO TOVAR (ID, ARTIKUL, EAN13, KRNAME, NAME, GR_ID) VALUES (30, 'T-30', '4600000000305', 'Tape', 'Tape 30 mm', 1)");
        db.exec("INSERT INTO TOVAR (ID, ARTIKUL, EAN13, KRNAME, NAME, GR_ID) VALUES (31, 'T-31', NULL, 'Glue', 'Glue stick', 1)");
        // Period 2 covers the year before period 1 and ends the day before it starts. It is
        // created with ACT '*' so that documents can still be entered into it.
        db.exec("INSERT INTO RPERIOD (ID, DATE_1, DATE_2, ACT, SUM_OST, SUM_OSTSOTR, SUM_CAGENT, SUM_KS) "
                "SELECT 2, DATEADD(-1 YEAR TO DATE_1), DATEADD(-1 DAY TO DATE_1), '*', 0, 0, 0, 0 FROM RPERIOD WHERE ID=1");
        // Receipt 201: 10 for 100 plus 5 for 50. The search must sum these into one row of 15 and
        // 150.
        addDoc(201, 1, 1, 1);
        addLine(2011, 201, 10, 100);
        addLine(2012, 201, 5, 50);
        // Kind 5 with SKLADKOR_ID 2, the transfer from warehouse 1 to 2.
        addDoc(202, 5, 1, 1, QStringLiteral("2"));
        addLine(2021, 202, 2, 20);
        addDoc(203, 2, 1, 2);
        // Two lines of 203 that differ only in parameter set (1 and 2), so the search gives two
        // rows for this document.
        addLine(2031, 203, 1, 10, 1);
        addLine(2032, 203, 1, 10, 2);
        // Receipt 204 lies in period 2, so only an all-periods search finds it.
        addDoc(204, 1, 2, 1);
        addLine(2041, 204, 7, 70);
        // Last year's period was closed after its documents were entered (a closed one takes none).
        db.exec("UPDATE RPERIOD SET ACT = '#' WHERE ID = 2");
        // Reopened so that goods 30 and 31, inserted above, are offered by the goods boxes.
        m_session->DM().cdsTovarLU.close();
        m_session->DM().cdsTovarLU.open();
    }

    static void chooseByArticle(TfrmPoiskTovar &dialog, const QString &article)
    {
        QComboBox *box = FIND_CHILD(QComboBox, &dialog, "cbArtikul");
        box->lineEdit()->selectAll();
        // Typing an article into the box is what chooses the goods before a search.
        QTest::keyClicks(box->lineEdit(), article);
    }

    // Document ids of the result rows, top to bottom.
    static QList<int> foundDocs(TfrmPoiskTovar &dialog)
    {
        QList<int> ids;
        DataSet &found = dialog.found();
        // Gives an empty list while no search has run and the result set is not open.
        if (found.isActive())
            for (int row = 0; row < found.rowCount(); ++row)
                ids << found.valueAt(row, found.field(QStringLiteral("ID"))).toInt();
        return ids;
    }

private slots:
    void initTestCase()
    {
        qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8());
    }
    void init()
    {
        m_session = std::make_unique<DocumentSession>();
        addGoodsHistory();
    }
    void cleanup()
    {
        m_session.reset();
    }

    // ------------------------------------------------------------ the goods frame

    void frameFollowsTheTypedGoods_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("tovarId");
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("barcode");
        // The rows cover a match that ignores case, a barcode, a name and an article nothing has,
        // which must leave id -1 and every text empty.
        QTest::newRow("article in another case") << "cbArtikul" << "t-30" << 30 << "T-30" << "Tape 30 mm" << "4600000000305";
        QTest::newRow("barcode") << "cbEan13" << "4600000000305" << 30 << "T-30" << "Tape 30 mm" << "4600000000305";
        QTest::newRow("name") << "cbName" << "glue stick" << 31 << "T-31" << "Glue stick" << "";
        QTest::newRow("no such article") << "cbArtikul" << "T-99" << -1 << "" << "" << "";
    }
    void frameFollowsTheTypedGoods()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, tovarId);
        QFETCH(QString, article);
        QFETCH(QString, name);
        QFETCH(QString, barcode);
        TFrameSelectTovar frame(*m_session);
        frame.fill();
        frame.show();
        // Something chosen first: a text that names nothing must clear it.
        frame.box(TFrameSelectTovar::Name)->setCurrentIndex(frame.box(TFrameSelectTovar::Name)->findText(QStringLiteral("Glue stick")));
        QCOMPARE(frame.tovarId(), 31);
        auto *typedBox = frame.findChild<QComboBox *>(box);
        typedBox->lineEdit()->selectAll();
        QTest::keyClicks(typedBox->lineEdit(), typed);
        // The serial is set with spaces around it and must come back trimmed to "SN-1"; with no
        // goods chosen it must be empty.
        FIND_CHILD(QLineEdit, &frame, "edSerial")->setText(QStringLiteral("  SN-1 "));

        QCOMPARE(frame.tovarId(), tovarId);
        QCOMPARE(frame.tovarArtikul(), article);
        QCOMPARE(frame.tovarName(), name);
        QCOMPARE(frame.tovarEan13(), barcode);
        QCOMPARE(frame.serialNumber(), tovarId < 0 ? QString() : QStringLiteral("SN-1"));
        // The other boxes show the same goods, or nothing.
        for (auto [which, text] : {std::pair{TFrameSelectTovar::Artikul, article}, {TFrameSelectTovar::Name, name},
                                   {TFrameSelectTovar::Ean13, barcode}}) {
            // The box typed into is skipped, since it keeps the text as typed ("t-30", not
            // "T-30").
            if (frame.box(which) != typedBox)
                QCOMPARE(frame.box(which)->currentText(), text);
        }
    }

    // Names may repeat: the goods picked from the list is the one chosen.
    void framePicksOneOfTwoGoodsOfTheSameName()
    {
        // Goods 32 gets the same name as 30, and the lookup is reopened so both show.
        m_session->db().exec("INSERT INTO TOVAR (ID, ARTIKUL, EAN13, KRNAME, NAME, GR_ID) VALUES (32, 'T-32', NULL, 'Tape', 'Tape 30 mm', 1)");
        m_session->DM().cdsTovarLU.close();
        m_session->DM().cdsTovarLU.open();
        TFrameSelectTovar frame(*m_session);
        frame.fill();
        QComboBox *names = frame.box(TFrameSelectTovar::Name);
        for (const auto &[id, article] : {std::pair{30, "T-30"}, {32, "T-32"}}) {
            // Picked by item data (the id), not by text, so the two items with the same name are
            // told apart. The article box must follow each choice.
            names->setCurrentIndex(names->findData(id));
            QCOMPARE(frame.tovarId(), id);
            QCOMPARE(frame.box(TFrameSelectTovar::Artikul)->currentText(), QLatin1String(article));
        }
    }

    void frameLimitsTextToTheColumn()
    {
        TFrameSelectTovar frame(*m_session);
        frame.fill();
        QCOMPARE(frame.box(TFrameSelectTovar::Artikul)->lineEdit()->maxLength(), 40);
        QCOMPARE(frame.box(TFrameSelectTovar::Name)->lineEdit()->maxLength(), 200);
    }

    // ------------------------------------------------------------ the search

    void searchFollowsTheWarehouse_data()
    {
        QTest::addColumn<int>("sklad");
        QTest::addColumn<QList<int>>("docs");
        // Warehouse 1 sees receipt 201 and transfer 202 from its source side. Warehouse 2 sees 202
        // and 203 twice, once per parameter set. -2 sees all four rows. 204 never appears, being
        // outside the current period.
        QTest::newRow("source warehouse") << 1 << QList<int>{201, 202};
        QTest::newRow("destination warehouse") << 2 << QList<int>{202, 203, 203};
        QTest::newRow("all warehouses") << -2 << QList<int>{201, 202, 203, 203};
    }
    void searchFollowsTheWarehouse()
    {
        QFETCH(int, sklad);
        QFETCH(QList<int>, docs);
        m_session->TGL.SkladId = sklad;
        TfrmPoiskTovar dialog(*m_session);
        dialog.show();
        chooseByArticle(dialog, QStringLiteral("T-30"));
        QTest::mouseClick(FIND_CHILD(QPushButton, &dialog, "btnSearch"), Qt::LeftButton);
        QCOMPARE(foundDocs(dialog), docs);
        QCOMPARE(m_session->messages().count(), 0);
        // A successful search leaves btnOpen enabled.
        QVERIFY(FIND_CHILD(QPushButton, &dialog, "btnOpen")->isEnabled());
    }

    // One row per document, unit and parameter set, with the sums of its lines.
    void rowsSumTheLinesOfOneDocument()
    {
        m_session->TGL.SkladId = -2;
        TfrmPoiskTovar dialog(*m_session);
        dialog.show();
        chooseByArticle(dialog, QStringLiteral("T-30"));
        dialog.search();
        DataSet &found = dialog.found();
        QVERIFY(found.locate(QStringLiteral("ID"), 201));
        // 10 + 5 gives 15.000 and 100 + 50 gives 150.00 on the one row for 201.
        QCOMPARE(found.field(QStringLiteral("KOLVO"))->asDecimal().toString(), QStringLiteral("15.000"));
        QCOMPARE(found.field(QStringLiteral("SUMMA"))->asDecimal().toString(), QStringLiteral("150.00"));
        QCOMPARE(found.value(QStringLiteral("KINDDOC_NAME")).toString(), QStringLiteral("Приход"));
        // A line without a parameter set shows "<нет>".
        QCOMPARE(found.value(QStringLiteral("PARAM1_NAME")).toString(), QStringLiteral("<нет>"));
        QVERIFY(found.locate(QStringLiteral("ID"), 203));
        QStringList params;
        for (int row = 0; row < found.rowCount(); ++row)
            if (found.valueAt(row, found.field(QStringLiteral("ID"))).toInt() == 203)
                params << found.valueAt(row, found.field(QStringLiteral("PARAM1_NAME"))).toString();
        // Sorted, since the test does not fix the order of the two rows for 203.
        params.sort();
        QCOMPARE(params, (QStringList{QStringLiteral("A4"), QStringLiteral("A5")}));
    }

    void otherPeriodsOnlyWhenAskedAndAllowed()
    {
        TfrmPoiskTovar restricted(*m_session);
        // Without CHOOSE_RPERIOD the all-periods choice is disabled and the current period is
        // checked.
        QVERIFY(!FIND_CHILD(QRadioButton, &restricted, "rbAllPeriods")->isEnabled());
        QVERIFY(FIND_CHILD(QRadioButton, &restricted, "rbCurPeriod")->isChecked());

        // Set before the second dialog is built, so this one offers rbAllPeriods.
        m_session->TDOSTUP.CHOOSE_RPERIOD = true;
        TfrmPoiskTovar dialog(*m_session);
        dialog.show();
        chooseByArticle(dialog, QStringLiteral("T-30"));
        dialog.search();
        QVERIFY(!foundDocs(dialog).contains(204));
        FIND_CHILD(QRadioButton, &dialog, "rbAllPeriods")->setChecked(true);
        dialog.search();
        QCOMPARE(foundDocs(dialog).first(), 204); // last year's comes first
    }

    void kindsTheUserMayNotSeeAreLeftOut()
    {
        // Limits the kinds the user may see to 2 and 5. The kind-1 receipts 201 and 204 must be
        // left out, and only transfer 202 is expected.
        m_session->TDOSTUP.KindsAny = {2, 5};
        TfrmPoiskTovar dialog(*m_session);
        dialog.show();
        chooseByArticle(dialog, QStringLiteral("T-30"));
        dialog.search();
        QCOMPARE(foundDocs(dialog), (QList<int>{202}));
    }

    void missingGoodsAndNothingFoundAreSaid()
    {
        TfrmPoiskTovar dialog(*m_session);
        dialog.show();
        auto *open = FIND_CHILD(QPushButton, &dialog, "btnOpen");
        // Searching with no goods chosen gives a warning and leaves found() closed.
        QTest::mouseClick(FIND_CHILD(QPushButton, &dialog, "btnSearch"), Qt::LeftButton);
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Выберите наименование для поиска"));
        QCOMPARE(m_session->messages().messages().last().icon, QMessageBox::Warning);
        QVERIFY(!dialog.found().isActive());

        chooseByArticle(dialog, QStringLiteral("T-31")); // in no document
        QTest::mouseClick(FIND_CHILD(QPushButton, &dialog, "btnSearch"), Qt::LeftButton);
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Не найдено ни одного документа содержащего такое наименование."));
        QCOMPARE(m_session->messages().messages().last().icon, QMessageBox::Information);
        // When nothing is found, btnOpen is disabled.
        QVERIFY(!open->isEnabled());
    }

    void sumColumnFollowsCostRight_data()
    {
        QTest::addColumn<int>("rm");
        QTest::addColumn<bool>("shown");
        QTest::newRow("full view") << 0 << true;
        QTest::newRow("no costs") << 1 << false;
    }
    void sumColumnFollowsCostRight()
    {
        QFETCH(int, rm);
        QFETCH(bool, shown);
        // RM 1 must hide the SUMMA column, while KOLVO is shown either way.
        m_session->TDOSTUP.RM = rm;
        TfrmPoiskTovar dialog(*m_session);
        dialog.show();
        chooseByArticle(dialog, QStringLiteral("T-30"));
        dialog.search();
        auto *model = qobject_cast<DataSetModel *>(FIND_CHILD(QTableView, &dialog, "DBGrid")->model());
        QCOMPARE(model->columnOf(QStringLiteral("SUMMA")) >= 0, shown);
        QVERIFY(model->columnOf(QStringLiteral("KOLVO")) >= 0);
    }

    // A double click on a row hands its document back; the journal selects it,
    // switching to all documents when its tab does not list it.
    void journalSelectsTheChosenDocument()
    {
        TfrmMain main(*m_session);
        DocumentDesk desk(*m_session, &main);
        main.show();
        auto *journal = qobject_cast<TfrmJournalDocs *>(
            main.openChild(QStringLiteral("journal"), [&desk]() { return new TfrmJournalDocs(desk); }));
        // Starts on the transfers tab, which does not list receipt 201, so selecting that receipt
        // must switch the journal to kTabAll.
        FIND_CHILD(QTabBar, journal, "tcDocs")->setCurrentIndex(JournalQuery::kTabTransfers);
        TestUi::whenModalShown([](QWidget *modal) {
            auto *dialog = qobject_cast<TfrmPoiskTovar *>(modal);
            if (dialog) {
                chooseByArticle(*dialog, QStringLiteral("T-30"));
                dialog->search();
                auto *grid = dialog->findChild<QTableView *>(QStringLiteral("DBGrid"));
                if (dialog->found().locate(QStringLiteral("ID"), 201)) {
                    // The cell is taken from the row that locate made current, in column 1.
                    const QModelIndex cell = grid->model()->index(dialog->found().currentRow(), 1);
                    const QPoint at = grid->visualRect(cell).center();
                    // A double click is a press and release followed by the double-click press.
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
                    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
                }
            }
            // Closes the dialog if the double click did not hand a document back, so trigger()
            // returns and the checks below fail instead of hanging.
            if (modal->isVisible()) {
                qWarning("the search did not hand back a document");
                modal->close();
            }
        });
        // Opens the search modally; trigger() returns once the callback above has closed it.
        journal->action(QStringLiteral("acSearchTov"))->trigger();
        QCOMPARE(journal->tab(), JournalQuery::kTabAll);
        QCOMPARE(journal->list().currentId(), 201);
        // Closes the journal before main and desk are destroyed at the end of the test.
        main.mdiArea()->closeAllSubWindows();
    }
};

QTEST_MAIN(TestGoodsInDocuments)
#include "tst_goodsindocuments.moc"
