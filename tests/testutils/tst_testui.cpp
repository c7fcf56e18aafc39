/*
 * Tests the control-finding and modal-window helpers, both when they work and when they fail. Each
 * failure case runs this same program again as a child process, with an environment variable set,
 * on one or two broken functions. The parent then reads the child's merged output for the FAIL
 * line and its location, checks that the child did not pass, and checks that it ended within 15
 * seconds. The broken functions skip themselves unless the variable is set, so a normal run
 * passes.
 */
#include "WidgetFinder.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

// The window helpers the GUI tests rely on. Their failures are shown by
// running this program again on one of the "broken*" functions, which are
// meant to fail and are skipped in a normal run; the child's report must
// carry the failure, and the child must end within seconds instead of hanging.
class TestTestUi : public QObject
{
    Q_OBJECT

    static constexpr const char *kBrokenRun = "KALMIRA_TESTUI_BROKEN";

    // The variable only has to exist; its value is never read.
    static bool brokenRun() { return qEnvironmentVariableIsSet(kBrokenRun); }

    struct Child
    {
        QString output;
        bool finished = false;
        bool passed = false;
        // Wall time from start until the child finished or was killed, checked against the 15 s
        // limits.
        qint64 elapsedMs = 0;
    };

    // Runs this program on the given test functions, as ctest would.
    static Child runBroken(const QStringList &functions)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kBrokenRun), QStringLiteral("1"));
        process.setProcessEnvironment(environment);
        // Merged channels put the test log and qInfo lines into one stream, which readAll returns.
        process.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        process.start(QCoreApplication::applicationFilePath(), functions);
        Child child;
        // Waits up to 60 s. A hung child is killed and reported as not finished, which fails the
        // caller's first check.
        child.finished = process.waitForFinished(60000);
        if (!child.finished)
            process.kill();
        child.elapsedMs = clock.elapsed();
        child.output = QString::fromUtf8(process.readAll());
        // A pass needs a normal exit with code zero, so a crash or a kill counts as not passed.
        child.passed = child.finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        return child;
    }

    // The failure line of the child's report and the location line after it.
    static QString failure(const QString &output, const QString &function)
    {
        const QString marker = QStringLiteral("FAIL!  : TestTestUi::%1() ").arg(function);
        const qsizetype at = output.indexOf(marker);
        if (at < 0)
            return QString();
        // Takes the text from after the marker to the end of the first Loc: line. For example,
        // "FAIL!  : TestTestUi::f() boom\n   Loc: [x.cpp(5)]\n" gives "boom\n   Loc: [x.cpp(5)]".
        // When end < 0, the rest of the output is taken.
        const qsizetype end = output.indexOf(QLatin1String("\n"), output.indexOf(QLatin1String("Loc:"), at));
        return output.mid(at + marker.size(), end < 0 ? -1 : end - at - marker.size());
    }

private slots:
    // ---------------------------------------------------------------- as they should

    void findsAControlByItsName()
    {
        QDialog window;
        auto *edit = new QLineEdit(&window);
        edit->setObjectName(QStringLiteral("edName"));
        // Equal pointers show that the lookup searched under the window by objectName.
        QCOMPARE(FIND_CHILD(QLineEdit, &window, "edName"), edit);
    }

    void handlesTheModalWindowAndReturns()
    {
        QDialog window;
        window.setObjectName(QStringLiteral("dlgAsked"));
        auto *ok = new QPushButton(QStringLiteral("OK"), &window);
        ok->setObjectName(QStringLiteral("btnOk"));
        connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
        QString seen;
        // The helper is armed before exec() because exec blocks; its timer then fires inside
        // exec's event loop.
        TestUi::whenModalShown([&seen](QWidget *modal) {
            seen = modal->objectName();
            QTest::mouseClick(FIND_CHILD(QPushButton, modal, "btnOk"), Qt::LeftButton);
        });
        // Accepted shows that the action's click closed the dialog through accept.
        QCOMPARE(window.exec(), int(QDialog::Accepted));
        QCOMPARE(seen, QStringLiteral("dlgAsked"));
    }

    void optionalModalMayStayAway()
    {
        bool ran = false;
        // With a 100 ms timeout and Optional, the 400 ms wait lets the timer pass the timeout and
        // stop without failing.
        TestUi::whenModalShown([&ran](QWidget *) { ran = true; }, 100, TestUi::Modal::Optional);
        QTest::qWait(400);
        QVERIFY(!ran);
        QVERIFY(!QTest::currentTestFailed());
    }

    // A window already open when the helper is called is an outer one, not the awaited one.
    void waitsForTheNextModalWindow()
    {
        QDialog outer;
        outer.setObjectName(QStringLiteral("dlgOuter"));
        QString seen;
        TestUi::whenModalShown([&](QWidget *modal) {
            // Armed while the outer dialog is the active modal window, so the inner helper records
            // it as "before" and ignores it.
            TestUi::whenModalShown([&seen](QWidget *inner) {
                seen = inner->objectName();
                static_cast<QDialog *>(inner)->accept();
            });
            QTest::qWait(100); // the inner helper must not take the outer window meanwhile
            QDialog inner(modal);
            inner.setObjectName(QStringLiteral("dlgInner"));
            inner.exec();
            // Accepting only after the inner exec returns lets outer.exec() return Accepted.
            static_cast<QDialog *>(modal)->accept();
        });
        QCOMPARE(outer.exec(), int(QDialog::Accepted));
        QCOMPARE(seen, QStringLiteral("dlgInner"));
    }

    // ---------------------------------------------------------------- their failures

    void missingControlFailsTheTest_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("message");
        // Each row names a broken function and the start of the message its child run must report.
        QTest::newRow("in the test function") << "brokenMissingControl"
                                              << "control edNowhere (QLineEdit) not found in dlgHere (QDialog)";
        QTest::newRow("in a helper returning a value") << "brokenMissingControlInHelper"
                                                       << "control lbNowhere (QLabel) not found in dlgHere (QDialog)";
        QTest::newRow("in a modal window's action") << "brokenMissingControlInModal"
                                                    << "control btnNowhere (QPushButton) not found in dlgModal (QDialog)";
    }
    void missingControlFailsTheTest()
    {
        QFETCH(QString, function);
        QFETCH(QString, message);
        const Child child = runBroken({function});
        QVERIFY2(child.finished, qPrintable(child.output));
        QVERIFY2(!child.passed, qPrintable(child.output));
        const QString failed = failure(child.output, function);
        // Only the start is compared, because the location line follows the message.
        QVERIFY2(failed.startsWith(message), qPrintable(child.output));
        // The location must point into this file, where FIND_CHILD was used, rather than into the
        // helper header.
        QVERIFY2(failed.contains(QLatin1String("tst_testui.cpp(")), qPrintable(child.output)); // where it was needed
        // This text is printed only if execution went on after the missing control, so its absence
        // shows the throw stopped the function.
        QVERIFY2(!child.output.contains(QLatin1String("went on past the missing control")), qPrintable(child.output));
        QVERIFY2(child.elapsedMs < 15000, qPrintable(QString::number(child.elapsedMs)));
    }

    void modalTroubleFailsWithinSeconds_data()
    {
        QTest::addColumn<QStringList>("functions");
        QTest::addColumn<QString>("message");
        // The broken functions use 300 ms timeouts so that the failures come quickly.
        QTest::newRow("no window") << QStringList{"brokenNoModal"} << "no modal window appeared within 300 ms";
        QTest::newRow("window left open") << QStringList{"brokenModalLeftOpen"}
                                          << "the modal window dlgForgotten (QDialog) was still open 300 ms after its action";
        QTest::newRow("failed check in the action") << QStringList{"brokenCheckInModal"} << "Compared values are not the same";
        // The helper from the first function only notices the change of test function while
        // brokenAfterwards runs the event loop.
        QTest::newRow("test over first") << QStringList{"brokenModalNeverAwaited", "brokenAfterwards"}
                                         << "no modal window appeared before the test function ended";
    }
    void modalTroubleFailsWithinSeconds()
    {
        QFETCH(QStringList, functions);
        QFETCH(QString, message);
        const Child child = runBroken(functions);
        QVERIFY2(child.finished, qPrintable(child.output));
        QVERIFY2(!child.passed, qPrintable(child.output));
        QVERIFY2(child.elapsedMs < 15000, qPrintable(QString::number(child.elapsedMs)));
        // The failure is reported for the function that waited, or by name for the one after it.
        QString failed;
        // Joining each function's failure text lets one contains() find the message under
        // whichever name it was reported.
        for (const QString &function : functions)
            failed += failure(child.output, function);
        QVERIFY2(failed.contains(message), qPrintable(child.output));
        QVERIFY2(failed.contains(QLatin1String("tst_testui.cpp(")), qPrintable(child.output));
        // The functions after it still run: nothing was left blocking.
        QVERIFY2(child.output.contains(QLatin1String("TestTestUi::cleanupTestCase()")), qPrintable(child.output));
    }

    // ---------------------------------------------------------------- meant to fail (child runs only)

    void brokenMissingControl()
    {
        if (!brokenRun())
            QSKIP("run by missingControlFailsTheTest");
        QDialog window;
        window.setObjectName(QStringLiteral("dlgHere"));
        // FIND_CHILD throws MissingControl here, and nothing in the test function catches it, so
        // the child program ends.
        FIND_CHILD(QLineEdit, &window, "edNowhere")->setText(QStringLiteral("x"));
        qInfo("went on past the missing control");
    }

    void brokenMissingControlInHelper()
    {
        if (!brokenRun())
            QSKIP("run by missingControlFailsTheTest");
        QDialog window;
        window.setObjectName(QStringLiteral("dlgHere"));
        // The lambda must return a value, so a failing check could not leave it; the throw stops
        // it before text() is called.
        const auto caption = [&window]() { return FIND_CHILD(QLabel, &window, "lbNowhere")->text(); };
        QCOMPARE(caption(), QString());
        qInfo("went on past the missing control");
    }

    void brokenMissingControlInModal()
    {
        if (!brokenRun())
            QSKIP("run by missingControlFailsTheTest");
        QDialog window;
        window.setObjectName(QStringLiteral("dlgModal"));
        TestUi::whenModalShown([](QWidget *modal) {
            QTest::mouseClick(FIND_CHILD(QPushButton, modal, "btnNowhere"), Qt::LeftButton);
            qInfo("went on past the missing control");
        });
        // whenModalShown catches the action's MissingControl, sees that the test failed, and
        // closes the window, so exec returns.
        window.exec();
    }

    void brokenNoModal()
    {
        if (!brokenRun())
            QSKIP("run by modalTroubleFailsWithinSeconds");
        TestUi::whenModalShown([](QWidget *modal) { static_cast<QDialog *>(modal)->accept(); }, 300);
        // After 300 ms the waiting helper fails and moves to closing. The late dialog is then
        // closed on a later tick, so exec returns.
        QTest::qWait(600);
        QDialog late; // comes too late for the action: must not hang the test
        late.exec();
    }

    void brokenModalLeftOpen()
    {
        if (!brokenRun())
            QSKIP("run by modalTroubleFailsWithinSeconds");
        QDialog window;
        window.setObjectName(QStringLiteral("dlgForgotten"));
        TestUi::whenModalShown([](QWidget *) {}, 300);
        // The empty action leaves the dialog open. After 300 ms of watching, the helper fails and
        // then closes the dialog.
        window.exec();
    }

    void brokenCheckInModal()
    {
        if (!brokenRun())
            QSKIP("run by modalTroubleFailsWithinSeconds");
        QDialog window;
        TestUi::whenModalShown([](QWidget *modal) {
            // The failed QCOMPARE returns from the lambda before accept. The helper finds the
            // window still open with the test failed, and closes it.
            QCOMPARE(modal->objectName(), QStringLiteral("dlgOther"));
            static_cast<QDialog *>(modal)->accept();
        });
        window.exec();
    }

    void brokenModalNeverAwaited()
    {
        if (!brokenRun())
            QSKIP("run by modalTroubleFailsWithinSeconds");
        // Ends with the helper still waiting. Once another function runs, sameTest turns false and
        // the failure names this function.
        TestUi::whenModalShown([](QWidget *modal) { static_cast<QDialog *>(modal)->accept(); });
    }

    // Runs the event loop after brokenModalNeverAwaited, as the next GUI test would.
    void brokenAfterwards()
    {
        if (!brokenRun())
            QSKIP("run by modalTroubleFailsWithinSeconds");
        // Runs the event loop so that the pending timer from the earlier function fires during
        // this one.
        QTest::qWait(200);
    }
};

// The generated main runs only the test functions named on the command line, which is how
// runBroken picks its functions.
QTEST_MAIN(TestTestUi)
#include "tst_testui.moc"
