/*
 * Drives the register features through real widgets over a FiscalSession. init builds the session,
 * and startProgram creates the main window, the document desk and, unless told otherwise, the
 * FiscalWindows bound to the session's register folder. Tests then click buttons or trigger
 * actions and read the results from three places: the session's recorded message boxes, the
 * register journal and emulator, and the CHECK_PRINTED column. cleanup tears everything down so
 * the next test starts with a new session and an empty register folder.
 */
#include "FiscalSession.h"
#include "WidgetFinder.h"
#include "documents/DocumentDesk.h"
#include "documents/TfrmDocument.h"
#include "fiscal/FiscalWindows.h"
#include "fiscal/ReceiptPrinting.h"
#include "fiscal/RegisterEmulator.h"
#include "fiscal/UnmarkedReceipts.h"
#include "shell/TfrmMain.h"
#include "shell/TfrmOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The register in the manager's windows, driven as a user drives them: the
// editor's "Печатать чек", the menu "ФР", the settings page's register
// buttons, and the offer after login to mark what the register printed.
class TestFiscalWindows : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_config;
    std::unique_ptr<FiscalSession> m_session;
    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<DocumentDesk> m_desk;
    std::unique_ptr<FiscalWindows> m_fiscal;

    // Opens the folder the program prints to, at width 36 to match the FR_PaperWidth that
    // FiscalSession sets, so a test can switch paper or open receipts behind the program's back.
    RegisterEmulator emulator() { return RegisterEmulator(m_session->registerFolder(), 36); }

    // The manager's main window with the documents and the register attached
    // as the program attaches them.
    void startProgram(bool withRegister = true)
    {
        // The desk and FiscalWindows are given the session and main window, which must outlive
        // them, and the register folder is set before attach. With withRegister false, m_fiscal
        // stays null and the main window gets no register tools.
        m_main = std::make_unique<TfrmMain>(*m_session);
        m_desk = std::make_unique<DocumentDesk>(*m_session, m_main.get());
        m_desk->attach();
        if (withRegister) {
            m_fiscal = std::make_unique<FiscalWindows>(*m_session, *m_main);
            m_fiscal->setFolder(m_session->registerFolder());
            m_fiscal->attach();
            m_fiscal->followDesk(*m_desk);
            m_main->setRegisterTools(m_fiscal.get());
        }
        m_main->show();
    }
    TfrmDocument *openEditor(int docId)
    {
        // The window is found after opening by searching the main window's TfrmDocument children
        // for the docId; the first match wins, and nullptr means none was found.
        m_desk->openEditor(docId, false, false);
        for (TfrmDocument *window : m_main->findChildren<TfrmDocument *>())
            if (window->docId() == docId)
                return window;
        return nullptr;
    }

private slots:
    // Points the program's configuration at a temporary folder for the whole run, before any
    // window reads its settings.
    void initTestCase() { qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8()); }
    void init() { m_session = std::make_unique<FiscalSession>(); }
    // Releases the objects in reverse order of creation, so each one goes before the session and
    // main window it was given.
    void cleanup()
    {
        m_fiscal.reset();
        m_desk.reset();
        m_main.reset();
        m_session.reset();
    }

    void printFromTheEditor_data()
    {
        QTest::addColumn<bool>("prohibit");
        QTest::newRow("repeat allowed") << false;
        QTest::newRow("repeat forbidden") << true;
    }
    // Without a repeat ban the button stays on after printing; with the ban it turns off. In both
    // rows no message appears, the mark is written and the window stays open, because
    // FiscalSession turns save-and-close off.
    void printFromTheEditor()
    {
        QFETCH(bool, prohibit);
        m_session->TMyApplicationOptions.FR_ProhibRepCheck = prohibit;
        startProgram();
        TfrmDocument *window = openEditor(4);
        QVERIFY(window);
        auto *button = FIND_CHILD(QPushButton, window, "btnPrintCheque");
        auto *printed = FIND_CHILD(QLabel, window, "lblChequePrinted");
        QVERIFY(button->isVisible());
        QVERIFY(button->isEnabled());
        QVERIFY(!printed->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_session->messages().texts(), QStringList());
        QVERIFY(printed->isVisible());
        QCOMPARE(m_session->checkPrinted(4), QStringLiteral("T"));
        QCOMPARE(m_session->records("receipt").size(), 1);
        QCOMPARE(button->isEnabled(), !prohibit);
        QVERIFY(window->isVisible());

        // Reopened, a printed sale shows its mark, and the button as the setting says.
        window->close();
        // Delivers pending deferred deletions so the closed window is destroyed before openEditor
        // searches the children again and cannot be returned a second time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = openEditor(4);
        QVERIFY(window);
        QVERIFY(FIND_CHILD(QLabel, window, "lblChequePrinted")->isVisible());
        QCOMPARE(FIND_CHILD(QPushButton, window, "btnPrintCheque")->isEnabled(), !prohibit);
    }

    // The paper is taken away before startup. The click must show one message, leave the mark F
    // and the editor unmodified, and keep the button on. The second click after the paper is
    // restored then prints without another message, leaving the count at 1.
    void registerFailureIsShownAndTheDocumentStaysPrintable()
    {
        QVERIFY(emulator().setPaperOut(true));
        startProgram();
        TfrmDocument *window = openEditor(4);
        auto *button = FIND_CHILD(QPushButton, window, "btnPrintCheque");
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_session->messages().texts(), QStringList{QStringLiteral("Чек не напечатан.\n(2) Нет бумаги")});
        QCOMPARE(m_session->messages().messages().last().title, QStringLiteral("KALMIRA"));
        QVERIFY(!FIND_CHILD(QLabel, window, "lblChequePrinted")->isVisible());
        QVERIFY(button->isEnabled());
        QCOMPARE(m_session->checkPrinted(4), QStringLiteral("F"));
        QVERIFY(!window->editor().isModified());

        QVERIFY(emulator().setPaperOut(false));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_session->messages().count(), 1);
        QVERIFY(FIND_CHILD(QLabel, window, "lblChequePrinted")->isVisible());
        QCOMPARE(m_session->checkPrinted(4), QStringLiteral("T"));
    }

    void saveAndCloseAfterTheReceipt()
    {
        m_session->TMyApplicationOptions.FR_AfterPrintCheck_SaveNClose = true;
        startProgram();
        // A QPointer becomes null if the window is deleted on close, which QTRY_VERIFY accepts
        // while it polls.
        QPointer<TfrmDocument> window = openEditor(4);
        auto *comment = FIND_CHILD(QLineEdit, window.data(), "edComment");
        comment->selectAll();
        // The typed comment makes the document modified, so the click must save it before printing
        // for the database to hold it afterwards.
        QTest::keyClicks(comment, QStringLiteral("Kassa 1"));
        QTest::mouseClick(FIND_CHILD(QPushButton, window.data(), "btnPrintCheque"), Qt::LeftButton);
        // No question: saved before the receipt, marked after it, closed.
        QCOMPARE(m_session->messages().texts(), QStringList());
        QTRY_VERIFY(!window || !window->isVisible());
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT COMMENT FROM DOCS WHERE ID=4")).toString(), QStringLiteral("Kassa 1"));
        QCOMPARE(m_session->checkPrinted(4), QStringLiteral("T"));
    }

    void failedChecksStopBeforeTheRegister()
    {
        startProgram();
        TfrmDocument *window = openEditor(4);
        window->editor().header().edit();
        // A date one day past the end of the working period fails the document checks, and the
        // missing journal file afterwards shows the register was never reached.
        window->editor().header().setValue(QStringLiteral("DATEDOC"), m_session->TGL.RPeriodDate2.addDays(1));
        window->editor().header().post();
        QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnPrintCheque"), Qt::LeftButton);
        QCOMPARE(m_session->messages().count(), 1);
        QVERIFY(m_session->messages().lastText().startsWith(QStringLiteral("Дата документа должна входить в текущий рабочий период")));
        QVERIFY(!QFile::exists(m_session->journal().journalPath()));
        QCOMPARE(m_session->checkPrinted(4), QStringLiteral("F"));
    }

    void withoutARegisterTheButtonSaysWhy()
    {
        startProgram(false);
        TfrmDocument *window = openEditor(4);
        auto *button = FIND_CHILD(QPushButton, window, "btnPrintCheque");
        QVERIFY(button->isVisible());
        QVERIFY(!button->isEnabled());
        QVERIFY(!button->toolTip().isEmpty());
        // Only sales and their returns have it.
        TfrmDocument *receipt = openEditor(1);
        QVERIFY(!FIND_CHILD(QPushButton, receipt, "btnPrintCheque")->isVisible());
    }

    // ---------------------------------------------------------------- the menu "ФР"

    void menuFollowsTheSetting_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }
    void menuFollowsTheSetting()
    {
        QFETCH(bool, visible);
        m_session->TMyApplicationOptions.FR_MenuVisible = visible;
        startProgram();
        // The menu's own action carries its visibility, so that is what is compared with
        // FR_MenuVisible.
        QCOMPARE(FIND_CHILD(QMenu, m_main.get(), "mnuFR")->menuAction()->isVisible(), visible);
    }

    void dailyReports()
    {
        m_session->TMyApplicationOptions.FR_MenuVisible = true;
        startProgram();
        QAction *x = m_main->action(QStringLiteral("acFROtchetWOG"));
        QAction *z = m_main->action(QStringLiteral("acFROtchetWG"));
        QVERIFY(x->isEnabled() && z->isEnabled());

        // A receipt left open: neither report runs, and the user reads why.
        {
            // The handle is scoped so it is gone before the program drives the same register
            // folder.
            RegisterEmulator reg = emulator();
            QVERIFY(reg.connect().ok());
            QVERIFY(reg.openReceipt(ReceiptKind::Sale, QString()).ok());
        }
        // The Z report is refused with a warning because the register still holds the receipt
        // opened above.
        z->trigger();
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Отчет с гашением не снят.\n(4) Чек открыт: операция невозможна"));
        QCOMPARE(m_session->messages().messages().last().icon, QMessageBox::Warning);

        // The next receipt cancels it; then X, then Z.
        QTest::mouseClick(FIND_CHILD(QPushButton, openEditor(4), "btnPrintCheque"), Qt::LeftButton);
        // Sale 4's receipt is printed and marked, and the z-report below counts the cancelled
        // receipt as 1 and only sale 4's 4230.00 as sales.
        QCOMPARE(m_session->checkPrinted(4), QStringLiteral("T"));
        x->trigger();
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Отчет без гашения снят.\n(0) Ошибок нет"));
        z->trigger();
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Отчет с гашением снят.\n(0) Ошибок нет"));
        const QJsonObject report = m_session->records("z-report").first();
        QCOMPARE(report.value(QLatin1String("sales")).toString(), QStringLiteral("4230.00"));
        QCOMPARE(report.value(QLatin1String("cancelled")).toInt(), 1);
        QCOMPARE(m_session->records("x-report").size(), 1);
        // The shift is closed: a second clearing report is refused.
        z->trigger();
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Отчет с гашением не снят.\n(8) Смена закрыта: операция невозможна"));
    }

    // ---------------------------------------------------------------- settings page

    void settingsPageButtons()
    {
        startProgram();
        // The dialog gets the FiscalWindows as its register tools. Every button result goes to the
        // result line edit rather than a message box, which the final message count of 0 confirms.
        TfrmOptions dialog(*m_session, m_main.get());
        dialog.setRegisterTools(m_fiscal.get());
        dialog.show();
        auto *result = FIND_CHILD(QLineEdit, &dialog, "edFRResult");
        auto *test = FIND_CHILD(QPushButton, &dialog, "btnTestCheck");
        auto *beep = FIND_CHILD(QPushButton, &dialog, "btnBeep");
        auto *setup = FIND_CHILD(QPushButton, &dialog, "btnDriverSetup");
        for (QPushButton *button : {test, beep, setup})
            QVERIFY(button->isEnabled());

        QTest::mouseClick(test, Qt::LeftButton);
        QCOMPARE(result->text(), QStringLiteral("(0) Ошибок нет"));
        // The test receipt goes to the journal like any other, with four lines; the fourth carries
        // price 0.01 and quantity 0.001.
        const QJsonObject receipt = m_session->records("receipt").first();
        const QJsonArray lines = receipt.value(QLatin1String("lines")).toArray();
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(3).toObject().value(QLatin1String("name")).toString(), QStringLiteral("Товар № 4"));
        QCOMPARE(lines.at(3).toObject().value(QLatin1String("price")).toString(), QStringLiteral("0.01"));
        QCOMPARE(lines.at(3).toObject().value(QLatin1String("quantity")).toString(), QStringLiteral("0.001"));
        // A test receipt belongs to no document: nothing to mark after login.
        QVERIFY(UnmarkedReceipts::find(m_session->journal(), m_session->db().db()).isEmpty());

        QTest::mouseClick(beep, Qt::LeftButton);
        QCOMPARE(result->text(), QStringLiteral("(0) Ошибок нет"));

        // The driver's own settings: the emulator's switches.
        TestUi::whenModalShown([](QWidget *modal) {
            QCOMPARE(modal->objectName(), QStringLiteral("frmEmulatorSettings"));
            FIND_CHILD(QCheckBox, modal, "chbPaperOut")->setChecked(true);
            QTest::mouseClick(FIND_CHILD(QPushButton, modal, "btnOk"), Qt::LeftButton);
        });
        // The hook above is set before this click because the settings window is modal: the
        // callback ticks paper out and presses OK inside the modal's event loop, and the setup
        // itself then reports success.
        QTest::mouseClick(setup, Qt::LeftButton);
        QCOMPARE(result->text(), QStringLiteral("(0) Ошибок нет"));
        QVERIFY(emulator().paperOut());

        // With the paper out, the test receipt now reports the paper-out result, while the beep
        // still succeeds and every button stays enabled.
        QTest::mouseClick(test, Qt::LeftButton);
        QCOMPARE(result->text(), QStringLiteral("(2) Нет бумаги"));
        QTest::mouseClick(beep, Qt::LeftButton);
        QCOMPARE(result->text(), QStringLiteral("(0) Ошибок нет"));
        for (QPushButton *button : {test, beep, setup})
            QVERIFY(button->isEnabled());
        QCOMPARE(m_session->messages().count(), 0);
    }

    void settingsPageWithoutARegister()
    {
        // Built without register tools and without startProgram, each register button must be
        // disabled and explain itself in a tooltip.
        TfrmOptions dialog(*m_session);
        dialog.show();
        for (const char *name : {"btnTestCheck", "btnBeep", "btnDriverSetup"}) {
            auto *button = FIND_CHILD(QPushButton, &dialog, name);
            QVERIFY(!button->isEnabled());
            QVERIFY(!button->toolTip().isEmpty());
        }
    }

    // ---------------------------------------------------------------- after login

    void unmarkedReceiptsOfferedAfterLogin_data()
    {
        QTest::addColumn<bool>("agree");
        QTest::newRow("marked") << true;
        QTest::newRow("declined") << false;
    }
    void unmarkedReceiptsOfferedAfterLogin()
    {
        QFETCH(bool, agree);
        {
            // The register closed a receipt for sale 4; the program stopped before the mark.
            RegisterEmulator reg = emulator();
            QVERIFY(reg.connect().ok());
            // The reference combines this database's key with document 4, so UnmarkedReceipts
            // recognises the closed receipt as belonging to this database.
            QVERIFY(reg.openReceipt(ReceiptKind::Sale,
                                    ReceiptPrinting::reference(UnmarkedReceipts::databaseKey(m_session->db().db()), 4))
                        .ok());
            QVERIFY(reg.registerSale({QString(), QStringLiteral("Товар"), Decimal(4230), Decimal(1), Decimal(4230)}).ok());
            QVERIFY(reg.pay(PaymentMethod::Cash, Decimal(4230)).ok());
            QVERIFY(reg.closeReceipt().ok());
        }
        startProgram();
        // The answer is queued before the offer, so the single question is answered by the row.
        // The question must name the document and the receipt's number and total.
        m_session->messages().answerNext(agree ? QMessageBox::Yes : QMessageBox::No);
        m_fiscal->offerUnmarkedReceipts();
        QCOMPARE(m_session->messages().count(), 1);
        const QString question = m_session->messages().lastText();
        QVERIFY2(question.contains(QStringLiteral(" № 4 от ")), qPrintable(question));
        QVERIFY(question.contains(QStringLiteral("чек № 1 на сумму 4230.00")));
        QCOMPARE(m_session->checkPrinted(4), agree ? QStringLiteral("T") : QStringLiteral("F"));

        // Marked, nothing is offered any more; declined, it is offered again next time.
        m_session->messages().clear();
        // A second offer shows what was remembered: after marking, no question is asked; after
        // declining, the same receipt is offered again.
        m_session->messages().answerNext(QMessageBox::No);
        m_fiscal->offerUnmarkedReceipts();
        QCOMPARE(m_session->messages().count(), agree ? 0 : 1);
    }
};

// Creates the application object that the widgets need.
QTEST_MAIN(TestFiscalWindows)
#include "tst_fiscalwindows.moc"
