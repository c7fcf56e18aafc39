/*
 * Drives the seller's main window the way the program's start builds it. A test database from the
 * sample template, a session, the window with two modal reports, and fiscal tools writing to a
 * temporary register folder are created, then a scripted login answer connects. The end-to-end
 * tests call startProgram themselves; the list and command tests instead build SellerDocsList and
 * SellerRules directly over hand-set session state. cleanup() releases everything in reverse of
 * creation, so each test starts without a window, session or database.
 */
#include "LoginAnswer.h"
#include "MessageRecorder.h"
#include "SampleSession.h"
#include "TestDatabase.h"
#include "WidgetFinder.h"
#include "common/Language.h"
#include "documents/DocumentKinds.h"
#include "documents/TfrmDocument.h"
#include "fiscal/ElectronicJournal.h"
#include "fiscal/FiscalWindows.h"
#include "platform/data/Decimal.h"
#include "reports/PriceReportWindows.h"
#include "reports/StockReportWindows.h"
#include "seller/SellerDocsList.h"
#include "seller/SellerRules.h"
#include "seller/TfrmMain.h"
#include "shell/ApplicationOptions.h"
#include "shell/Session.h"
#include "shell/Workstation.h"

#include <QAction>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The seller's workstation as a cashier uses it: log in at the shop, sell by
// scanning, print the receipt, see the sale in the list; and the rules of
// what the list holds and what the window lets the user do.
class TestSellerMain : public QObject
{
    Q_OBJECT

private:
    // Both temporary directories live as long as the test object. m_config is the configuration
    // folder set in initTestCase, and m_register is the folder whose electronic journal the sale
    // test reads back.
    QTemporaryDir m_config;
    QTemporaryDir m_register;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<seller::TfrmMain> m_main;
    std::unique_ptr<FiscalWindows> m_fiscal;

    // kalseller as its main() builds it, on the test's database and register.
    void startProgram()
    {
        // startProgram runs inside each test, so every test gets its own database and session.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample, QStringLiteral("fixture"));
        m_session = std::make_unique<Session>();
        InitWorkstation(*m_session, QStringLiteral("kalseller"));
        LoadMessages();
        TMyApplicationOptionsState &options = m_session->TMyApplicationOptions;
        // Automatic connection is off, so the connection happens only in logIn. BuildConnectParams
        // runs after the options it reads are set.
        options.DB_LocalDBName = m_db->path();
        options.AutoConnect = false;
        options.FR_Type = 1;
        options.FR_PaperWidth = 36;
        BuildConnectParams(options);
        m_main = std::make_unique<seller::TfrmMain>(*m_session);
        // Each report is registered under its action name with a factory that builds the Modal
        // variant on the given parent. The factories capture this, so they use whichever session
        // the test built.
        m_main->setReport(QStringLiteral("acReportNalich"), 10, [this](QWidget *parent) {
            return new TfrmRpNalich(*m_session, TfrmRpSimple::Variant::Modal, parent);
        });
        m_main->setReport(QStringLiteral("acReportCennik"), 14, [this](QWidget *parent) {
            return new TfrmRpCennik(*m_session, TfrmRpSimple::Variant::Modal, parent);
        });
        m_fiscal = std::make_unique<FiscalWindows>(*m_session, *m_main);
        // The register folder is set before attach, and the fiscal tools then follow the window's
        // desk and are handed to the window as its register tools.
        m_fiscal->setFolder(m_register.path());
        m_fiscal->attach();
        m_fiscal->followDesk(m_main->desk());
        m_main->setRegisterTools(m_fiscal.get());
        m_main->show();
    }

    bool logIn(const QString &user, const QString &password, int warehouse)
    {
        // The login answer is armed before connectToDatabase opens its dialog. The result tells
        // whether the connection succeeded.
        TestUi::answerLogin(user, password, warehouse);
        return m_main->connectToDatabase();
    }

    QAction *action(const char *name) const
    {
        QAction *a = m_main->action(QLatin1String(name));
        // A wrong action name shows in the log before the caller uses the null pointer.
        if (!a)
            qWarning("no action %s", name);
        return a;
    }

    // Collects the ID of every row in the window's list, sorted, so comparisons do not depend on
    // list order.
    QList<int> listedIds()
    {
        QList<int> ids;
        DataSet &docs = m_main->list().docs();
        for (int row = 0; row < docs.rowCount(); ++row)
            ids << docs.valueAt(row, docs.field(QStringLiteral("ID"))).toInt();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

private slots:
    void initTestCase() { qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8()); }
    void cleanup()
    {
        // The window is closed while the fiscal tools, session and database still exist.
        if (m_main)
            m_main->close();
        m_fiscal.reset();
        m_main.reset();
        m_session.reset();
        m_db.reset();
    }

    void cashierSellsByScanning()
    {
        MessageRecorder messages;
        startProgram();
        // Before login no operator is shown and creating is disabled.
        QCOMPARE(FIND_CHILD(QLabel, m_main.get(), "lbOperator")->text(), QStringLiteral("Оператор: ---"));
        QVERIFY(!action("acNewRealiz")->isEnabled());
        // On failure the message shows everything the program said during login.
        QVERIFY2(logIn(QStringLiteral("Продавец"), QStringLiteral("1"), 2), qPrintable(messages.texts().join(QLatin1Char('\n'))));

        // The cashier's own sale of the sample, at the shop.
        QCOMPARE(listedIds(), QList<int>{6});
        QCOMPARE(m_main->panelText(0), QStringLiteral("Документов в списке: 1"));
        QCOMPARE(m_main->panelText(1), QStringLiteral("Польз.: Продавец"));
        QCOMPARE(m_main->windowTitle(), QStringLiteral("KALMIRA Продавец"));
        QVERIFY(FIND_CHILD(QLabel, m_main.get(), "lbSklad")->text().startsWith(QStringLiteral("Склад: Склад магазина;   Реализация: ")));
        QCOMPARE(FIND_CHILD(QLabel, m_main.get(), "lbOperator")->text(), QStringLiteral("Оператор: Продавец"));
        QVERIFY(action("acNewRealiz")->isEnabled());
        QVERIFY(action("acDocEdit")->isEnabled());
        QVERIFY(!action("acDocDelete")->isEnabled()); // creates, never deletes
        QCOMPARE(messages.texts(), QStringList());

        // New sale: the editor opens over the list with the barcode field ready.
        action("acNewRealiz")->trigger();
        auto *editor = m_main->findChild<TfrmDocument *>();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->windowModality(), Qt::ApplicationModal);
        const int saleId = editor->docId();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        auto *barcode = FIND_CHILD(QLineEdit, editor, "edBarcode");
        QCOMPARE(QApplication::focusWidget(), barcode);
        // Scanning the first code twice gives 2 lines, not 3: codes A, B, A become A with quantity
        // 2 and B with quantity 1, as lblCount and the journal's first line confirm.
        for (const char *code : {"4607001001072", "4607001001287", "4607001001072"}) {
            // Keys go to the focused widget, which must stay the barcode field between scans for
            // the next code to land there.
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(code));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(FIND_CHILD(QLabel, editor, "lblCount")->text(), QStringLiteral("2"));
        const Decimal total = editor->editor().header().field(QStringLiteral("SUMMA_REALIZ"))->asDecimal();
        QVERIFY(total > Decimal());

        // The receipt: saved, printed on the register, marked.
        QTest::mouseClick(FIND_CHILD(QPushButton, editor, "btnPrintCheque"), Qt::LeftButton);
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT CHECK_PRINTED FROM DOCS WHERE ID=%1").arg(saleId)).toString().trimmed(), QStringLiteral("T"));
        QList<QJsonObject> receipts;
        // Only receipt records count. Exactly one must exist, its total must equal the editor's
        // SUMMA_REALIZ, and it must have 2 lines and a single payment.
        for (const QJsonObject &record : ElectronicJournal(m_register.path()).records())
            if (record.value(QLatin1String("type")).toString() == QLatin1String("receipt"))
                receipts << record;
        QCOMPARE(receipts.size(), 1);
        QCOMPARE(Decimal::parse(receipts.first().value(QLatin1String("total")).toString()), total);
        const QJsonArray lines = receipts.first().value(QLatin1String("lines")).toArray();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(Decimal::parse(lines.at(0).toObject().value(QLatin1String("quantity")).toString()), Decimal(2));
        QCOMPARE(receipts.first().value(QLatin1String("payments")).toArray().size(), 1);

        // Closed, the sale is in the list, selected, with its mark.
        messages.answerNext(QMessageBox::Yes);
        QTest::mouseClick(FIND_CHILD(QPushButton, editor, "btnOk"), Qt::LeftButton);
        // The editor is deleted later, so pending deferred deletions are flushed before findChild
        // looks for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_main->findChild<TfrmDocument *>());
        QCOMPARE(listedIds(), (QList<int>{6, saleId}));
        QCOMPARE(m_main->list().currentId(), saleId);
        QCOMPARE(m_main->panelText(0), QStringLiteral("Документов в списке: 2"));
        const DataSet &docs = m_main->list().docs();
        QCOMPARE(docs.field(QStringLiteral("CHECK_PRINTED"))->displayText(), QStringLiteral("<Распечатан>"));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Сохранить документ?")});

        // A kind the cashier may not create is refused, and nothing is stored.
        const int before = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DOCS")).toInt();
        action("acDocsSchet")->trigger();
        QCOMPARE(messages.lastText(), QStringLiteral("Нет доступа к созданию новых документов данного типа"));
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DOCS")).toInt(), before);

        // A report the cashier may not run says so; the price tags open as a modal dialog.
        action("acReportNalich")->trigger();
        QCOMPARE(messages.lastText(), GetMessage(QStringLiteral("MLMSG_message009")));
        QString shown;
        // The handler records which dialog class opened and cancels it so trigger() returns.
        TestUi::whenModalShown([&shown](QWidget *dialog) {
            shown = dialog->metaObject()->className();
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnCancel"), Qt::LeftButton);
        });
        action("acReportCennik")->trigger();
        QCOMPARE(shown, QStringLiteral("TfrmRpCennik"));

        // The end of the program is logged (the program's connection goes with it).
        m_main->close();
        // A second connection is needed because the program's own connection ends when the window
        // closes. Exactly one closing entry must be logged.
        QSqlQuery ended(m_db->openSecondConnection(QStringLiteral("afterClose")));
        QVERIFY(ended.exec(QStringLiteral("SELECT COUNT(*) FROM LOGTAB WHERE OPER_ID = 25 AND DETAIL = 'Закрытие программы'")));
        QVERIFY(ended.next());
        QCOMPARE(ended.value(0).toInt(), 1);
    }

    // A warehouse without access closes the list and stops the commands;
    // choosing the shop again brings them back.
    void warehouseWithoutAccess()
    {
        MessageRecorder messages;
        startProgram();
        QVERIFY(logIn(QStringLiteral("Продавец"), QStringLiteral("1"), 2));
        // The handler answers the warehouse chooser with warehouse 1, on which this user has no
        // access.
        TestUi::whenModalShown([](QWidget *dialog) { TestUi::chooseWarehouse(dialog, 1); });
        action("acDocsChooseSklad")->trigger();
        QVERIFY(!m_main->list().isOpen());
        // Every list command is off, but choosing a warehouse stays on so the user can get out of
        // this state.
        for (const char *name : {"acNewRealiz", "acNewRealizVoz", "acDocEdit", "acReload", "acColumns", "acReports"})
            QVERIFY2(!action(name)->isEnabled(), name);
        QVERIFY(action("acDocsChooseSklad")->isEnabled());
        QCOMPARE(m_main->panelText(0), QStringLiteral("Документов в списке: 0"));

        TestUi::whenModalShown([](QWidget *dialog) { TestUi::chooseWarehouse(dialog, 2); });
        action("acDocsChooseSklad")->trigger();
        QVERIFY(m_main->list().isOpen());
        QVERIFY(action("acNewRealiz")->isEnabled());
        QCOMPARE(listedIds(), QList<int>{6});
    }

    // Whose documents and which warehouses' the list holds.
    void listHoldsTheRightDocuments_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("warehouse");
        QTest::addColumn<bool>("othersToo");
        QTest::addColumn<QList<int>>("ids");
        // 6: the cashier's sale at the shop (sample); 101: the administrator's at the
        // shop; 102: the cashier's at the main warehouse; 4: the administrator's
        // at the main warehouse (sample); 3: a transfer, not a sales document.
        QTest::newRow("own at the shop") << 2 << 2 << false << QList<int>{6};
        // The rows with warehouse -2 expect documents from both warehouses, and othersToo adds
        // other users' documents.
        QTest::newRow("everyone's at the shop") << 2 << 2 << true << QList<int>{6, 101};
        QTest::newRow("own at every warehouse") << 2 << -2 << false << QList<int>{6, 102};
        QTest::newRow("everyone's everywhere") << 1 << -2 << true << QList<int>{4, 6, 101, 102};
    }
    void listHoldsTheRightDocuments()
    {
        QFETCH(int, user);
        QFETCH(int, warehouse);
        QFETCH(bool, othersToo);
        QFETCH(QList<int>, ids);
        SampleSession session;
        // Each stored document copies the date of sample document 6 and takes the given creator,
        // as both creator and modifier, and warehouse.
        const auto store = [&session](int id, int creator, int sklad) {
            session.db().exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, "
                                             "POKUP_ID, CREATOR_ID, MODIFIER_ID, CHECK_PRINTED, NDSVDOC, SPOSOPL, DOSTFAKT) "
                                             "SELECT %1, 9, 1, DATEDOC, %1, 0, %3, -1, %2, %2, 'F', 1, 1, 'F' FROM DOCS WHERE ID = 6")
                                  .arg(id)
                                  .arg(creator)
                                  .arg(sklad));
        };
        store(101, 1, 2);
        store(102, 2, 1);
        // All kinds 1 to 31 are granted so that only the user, warehouse and othersToo settings
        // decide what is listed.
        for (int kind = 1; kind <= 31; ++kind)
            session.TDOSTUP.KindsAny << kind;
        session.TGL.UserId = user;
        session.TGL.SkladId = warehouse;
        session.TDOSTUP.PROD_EN_OTHDOCS = othersToo;
        SellerDocsList list(session);
        list.open();
        QList<int> listed;
        for (int row = 0; row < list.docs().rowCount(); ++row)
            listed << list.docs().valueAt(row, list.docs().field(QStringLiteral("ID"))).toInt();
        std::sort(listed.begin(), listed.end());
        QCOMPARE(listed, ids);

        // Only the kinds the user may see.
        session.TDOSTUP.KindsAny = {10, 14};
        list.reload();
        QCOMPARE(list.count(), 0);
    }

    void commandsFollowTheRules_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<bool>("periodOpen");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("empty");
        // The digits follow the order used in building got below.
        QTest::addColumn<QString>("allowed"); // create, open, delete, list, warehouse: 1 or 0
        QTest::newRow("full access") << true << true << true << 2 << false << QStringLiteral("11111");
        QTest::newRow("empty list") << true << true << true << 2 << true << QStringLiteral("10011");
        QTest::newRow("entry without deleting") << true << true << true << 4 << false << QStringLiteral("11011");
        QTest::newRow("view only") << true << true << true << 3 << false << QStringLiteral("01011");
        QTest::newRow("closed period") << true << true << false << 2 << false << QStringLiteral("01011");
        QTest::newRow("no access here") << true << false << true << 2 << false << QStringLiteral("00001");
        QTest::newRow("not connected") << false << true << true << 2 << false << QStringLiteral("00000");
    }
    void commandsFollowTheRules()
    {
        QFETCH(bool, connected);
        QFETCH(bool, usable);
        QFETCH(bool, periodOpen);
        QFETCH(int, level);
        QFETCH(bool, empty);
        QFETCH(QString, allowed);
        TGLState work;
        work.Connected = connected;
        work.RPeriodId = 1;
        work.RPeriodOpen = periodOpen;
        TDOSTUPState access;
        access.DostupId = level;
        // A disconnected row gets default Rights. Usable stands for access to the chosen
        // warehouse.
        const SellerRules rules = SellerRules::of(work, connected ? Rights(access, 2) : Rights(), usable);
        // Each answer becomes a 0 or 1 digit. For the empty list row: create 1, open 0, delete 0,
        // list 1, warehouse 1 gives "10011".
        const QString got = QString::number(rules.canCreate()) + QString::number(rules.canOpen(empty))
                            + QString::number(rules.canDelete(empty)) + QString::number(rules.canUseList())
                            + QString::number(rules.canChooseSklad());
        QCOMPARE(got, allowed);
    }
};

QTEST_MAIN(TestSellerMain)
#include "tst_sellermain.moc"
