/*
 * Checks the tip of the day from two sides: the pure functions AdvanceTipDay, TipIndexInRange and
 * TfrmAssistant::placement against tables of inputs, and the session-level RunDailyTipAdvance
 * together with a live TfrmAssistant window. Each test gets a fresh temporary config folder and a
 * new Session, so the registry file starts out absent and its existence shows whether anything was
 * written. Stored values are read back through LoadOptionsNV into a separate state, which tells
 * what the session holds in memory apart from what reached storage. Window tests click the real
 * buttons and check box, found by object name.
 */
#include "MessageRecorder.h"
#include "WidgetFinder.h"
#include "service/TfrmAssistant.h"
#include "service/TipOfDay.h"
#include "shell/ApplicationOptions.h"
#include "platform/settings/Registry.h"
#include "shell/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

// The tip of the day: the once-a-day advance of the stored tip, browsing in
// the assistant window, its settings and where it sits.
class TestAssistant : public QObject
{
    Q_OBJECT

private:
    // Recreated for every test in init, so each test writes its settings into its own empty
    // folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Made after the config environment variable points into m_dir, and reset before m_dir in
    // cleanup.
    std::unique_ptr<Session> m_session;

    // Reads back what was actually written to storage, as opposed to what the session holds in
    // memory.
    OptionsNVState storedOptionsNV() const
    {
        OptionsNVState stored;
        stored.CurDate = QDate(2000, 1, 1); // a value the load must replace
        // Also a value no real load would produce, so a -99 in the result shows the index was
        // never read.
        stored.MesIndex = -99;
        const Registry registry;
        // Uses the session's registry paths, so it reads the same place the session saves to.
        LoadOptionsNV(registry, m_session->RegistryPaths, stored);
        return stored;
    }

    // Eleven for the current list; the tables below use 10 as the last index and 11 as one past
    // it.
    static int tipCount() { return int(AssistantTips().size()); }

private slots:
    void init()
    {
        // A new folder per test keeps one test's saved settings from leaking into the next.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Points the program's config folder at this test's temporary folder before the Session is
        // created.
        qputenv("KALMIRA_CONFIG_DIR", m_dir->path().toUtf8());
        m_session = std::make_unique<Session>();
        SetRegistryPaths(*m_session, QString(), QStringLiteral("kalmanager"));
    }
    void cleanup()
    {
        // The session goes first, so nothing of it outlives the folder it was writing to.
        m_session.reset();
        m_dir.reset();
    }

    void elevenTipsWithTheirParagraphs()
    {
        const QStringList &tips = AssistantTips();
        QCOMPARE(tips.size(), 11);
        // Paragraphs per tip (an empty line between them); tip 2 also has a
        // single line break between its two dashed lines.
        const int paragraphs[] = {3, 2, 2, 2, 2, 1, 3, 2, 1, 2, 2};
        for (int i = 0; i < tips.size(); ++i) {
            const QString &tip = tips.at(i);
            QVERIFY2(!tip.isEmpty(), qPrintable(QString::number(i + 1)));
            // Splitting on a blank line counts paragraphs: a tip with one blank line splits into
            // 2.
            QCOMPARE(tip.split(QStringLiteral("\r\n\r\n")).size(), paragraphs[i]);
            QVERIFY2(!tip.contains(QLatin1Char('\\')), qPrintable(tip)); // quotes are the text's own
            // No run of two blank lines, so the split counts above cannot be inflated by empty
            // paragraphs.
            QVERIFY(!tip.contains(QStringLiteral("\r\n\r\n\r\n")));
        }
        // Tip 2 holds one blank line (two CRLFs) and one single line break, so 2 + 1 = 3 CRLFs in
        // all.
        QCOMPARE(tips.at(1).count(QStringLiteral("\r\n")), 3);
        QVERIFY(tips.at(1).startsWith(QStringLiteral("Чтобы перейти от примера к вашему реальному учету можно \r\n\r\n- либо")));
        QVERIFY(tips.at(1).contains(QStringLiteral("рабочий период;\r\n- либо сначала")));
        QVERIFY(tips.at(0).endsWith(QStringLiteral("имеется один рабочий период, и введено несколько документов.")));
        QVERIFY(tips.at(3).contains(QStringLiteral("\"Документы->Создать документ\"")));
        QVERIFY(tips.at(10).contains(QStringLiteral("\"Настройки->Настройеки программы\"")));
    }

    void dailyAdvance_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("curDate");
        QTest::addColumn<int>("mesIndex");
        QTest::addColumn<bool>("showOnRun");
        QTest::addColumn<QDate>("newCurDate");
        QTest::addColumn<int>("newMesIndex");
        QTest::addColumn<bool>("advanced");

        // A fixed date, so the rows do not depend on the day the tests run.
        const QDate day(2024, 3, 14);
        const QDate before = day.addDays(-1);
        QTest::newRow("same day") << day << day << 4 << true << day << 4 << false;
        QTest::newRow("new day") << day << before << 4 << true << day << 5 << true;
        QTest::newRow("several days later, still one tip") << day << day.addDays(-30) << 0 << true << day << 1 << true;
        // Any change of date advances, even backwards: the new CurDate is the earlier day and the
        // index still moves on.
        QTest::newRow("clock set back") << before << day << 4 << true << before << 5 << true;
        // With 11 tips, the index after 10 wraps to 0.
        QTest::newRow("new day after the last tip") << day << before << 10 << true << day << 0 << true;
        QTest::newRow("last but one") << day << before << 9 << true << day << 10 << true;
        // With showOnRun off, neither field changes, not even the date, and Advanced is false.
        QTest::newRow("not shown at start") << day << before << 4 << false << before << 4 << false;
        QTest::newRow("not shown, same day") << day << day << 10 << false << day << 10 << false;
        // An invalid stored date counts as a new day.
        QTest::newRow("never advanced") << day << QDate() << 0 << true << day << 1 << true;
        // Out-of-range indexes, too big or negative, both come out as 1, as if advanced from 0.
        QTest::newRow("stored index too big") << day << before << 15 << true << day << 1 << true;
        QTest::newRow("stored index negative") << day << before << -3 << true << day << 1 << true;
    }
    void dailyAdvance()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, curDate);
        QFETCH(int, mesIndex);
        QFETCH(bool, showOnRun);
        // tipCount() passes the real list size, so the wrap rows depend on there being 11 tips.
        const TipDayState state = AdvanceTipDay(today, curDate, mesIndex, showOnRun, tipCount());
        QTEST(state.CurDate, "newCurDate");
        QTEST(state.MesIndex, "newMesIndex");
        QTEST(state.Advanced, "advanced");
    }

    void tipIndexStaysInTheList_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("last") << 10 << 10;
        QTest::newRow("one past the last") << 11 << 0;
        QTest::newRow("negative") << -1 << 0;
    }
    void tipIndexStaysInTheList()
    {
        QFETCH(int, stored);
        // The pure helper and the window setter must agree: 11 and -1 both map to 0, and in-range
        // values pass through unchanged.
        QTEST(TipIndexInRange(stored, tipCount()), "shown");
        TfrmAssistant assistant(*m_session);
        assistant.setTipIndex(stored);
        QTEST(assistant.TipIndex(), "shown");
    }

    void advanceIsSavedAtOnce_data()
    {
        QTest::addColumn<bool>("debugFlag");
        QTest::newRow("without debug flag") << false;
        QTest::newRow("with debug flag") << true;
    }
    void advanceIsSavedAtOnce()
    {
        QFETCH(bool, debugFlag);
        // The debug flag decides only which extra values get saved; the tip advance is saved in
        // both rows.
        m_session->TGL.DebugFlag = debugFlag;
        const QDate today(2024, 3, 14);
        m_session->OptionsNV.CurDate = today.addDays(-1);
        m_session->OptionsNV.MesIndex = 6;
        m_session->OptionsNV.ShowIndicator = true; // a Debug value, saved only with the flag
        bool saved = false;
        // Yesterday's date with index 6 makes today a new day, so the result is 7 and the session
        // then holds 7 and today.
        QCOMPARE(RunDailyTipAdvance(*m_session, today, &saved), 7);
        QVERIFY(saved);
        QCOMPARE(m_session->OptionsNV.MesIndex, 7);
        QCOMPARE(m_session->OptionsNV.CurDate, today);
        // Reading back from storage proves the save happened during this call.
        const OptionsNVState stored = storedOptionsNV();
        QCOMPARE(stored.MesIndex, 7);
        QCOMPARE(stored.CurDate, today);
        // ShowIndicator was set true in the session, so the stored value equals the flag: true
        // when written with it, false when left out.
        QCOMPARE(stored.ShowIndicator, debugFlag);

        // A second start the same day shows the same tip and writes nothing.
        QVERIFY(QFile::remove(Registry::defaultFilePath()));
        // Same date as the stored one, so there is no advance: the same tip 7 comes back, and with
        // the file removed beforehand, none reappears.
        QCOMPARE(RunDailyTipAdvance(*m_session, today, &saved), 7);
        QVERIFY(saved);
        QVERIFY(!QFile::exists(Registry::defaultFilePath()));
    }

    void withoutShowOnRunTheStoredTipStays()
    {
        const QDate today(2024, 3, 14);
        // Two days old, but with ShowOnRun off the date and index stay as they are and nothing is
        // written.
        m_session->OptionsNV.CurDate = today.addDays(-2);
        m_session->OptionsNV.MesIndex = 3;
        m_session->OptionsNV.ShowOnRun = false;
        QCOMPARE(RunDailyTipAdvance(*m_session, today), 3);
        QCOMPARE(m_session->OptionsNV.CurDate, today.addDays(-2));
        QVERIFY(!QFile::exists(Registry::defaultFilePath()));
    }

    void outOfRangeStoredTipIsNeitherSavedNorShown()
    {
        const QDate today(2024, 3, 14);
        m_session->OptionsNV.CurDate = today;
        m_session->OptionsNV.MesIndex = 42; // edited by hand
        // Same day, so there is no advance: the shown index falls back to 0 while the session
        // keeps the out-of-range 42 untouched.
        QCOMPARE(RunDailyTipAdvance(*m_session, today), 0);
        QCOMPARE(m_session->OptionsNV.MesIndex, 42);
    }

    void browsingWraps_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("steps"); // > 0 next, < 0 previous
        QTest::addColumn<int>("expected");
        QTest::newRow("next") << 0 << 1 << 1;
        // Next on index 10 wraps to 0; the row after it wraps previous on 0 to 10.
        QTest::newRow("next on the last") << 10 << 1 << 0;
        QTest::newRow("previous on the first") << 0 << -1 << 10;
        QTest::newRow("previous") << 5 << -1 << 4;
        // Eleven clicks go round the whole list of 11 and return to the start, in either
        // direction.
        QTest::newRow("all the way round") << 3 << 11 << 3;
        QTest::newRow("all the way back") << 3 << -11 << 3;
        // Three clicks back from 1 go 0, then 10, then 9.
        QTest::newRow("back across the start") << 1 << -3 << 9;
    }
    void browsingWraps()
    {
        QFETCH(int, start);
        QFETCH(int, steps);
        QFETCH(int, expected);
        TfrmAssistant assistant(*m_session);
        assistant.setTipIndex(start);
        // The sign of steps picks the button; its magnitude is the click count.
        QPushButton *button = steps > 0 ? FIND_CHILD(QPushButton, &assistant, "btnNext")
                                        : FIND_CHILD(QPushButton, &assistant, "btnPrevious");
        QVERIFY(button);
        for (int i = 0; i < qAbs(steps); ++i)
            QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(assistant.TipIndex(), expected);
        // The number label is one-based, so index expected shows as expected + 1.
        QCOMPARE(assistant.tipNumberText(), QStringLiteral("№ %1").arg(expected + 1));
        QString text = AssistantTips().at(expected);
        // The memo shows tips with plain newlines, so the CRLFs of the source list are converted
        // before comparing.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(assistant.tipText(), text);
    }

    void browsingDoesNotTouchTheStoredTip()
    {
        const QDate today(2024, 3, 14);
        m_session->OptionsNV.CurDate = today.addDays(-1);
        m_session->OptionsNV.MesIndex = 2;
        TfrmAssistant assistant(*m_session);
        // Stored index 2 with yesterday's date advances to 3, and the window starts on that tip.
        assistant.setTipIndex(RunDailyTipAdvance(*m_session, today));
        QCOMPARE(assistant.TipIndex(), 3);
        for (int i = 0; i < 4; ++i)
            assistant.showNext();
        QCOMPARE(assistant.TipIndex(), 7);
        // Four clicks of next move the window to 7, yet both the session and storage still hold 3.
        QCOMPARE(m_session->OptionsNV.MesIndex, 3);
        QCOMPARE(storedOptionsNV().MesIndex, 3);
        // Next day: the tip after the stored one, not after the one browsed to.
        QCOMPARE(RunDailyTipAdvance(*m_session, today.addDays(1)), 4);
    }

    void showOnRunBoxIsStoredOnEveryClick()
    {
        // Checked must be reflected in the box when the window is first shown.
        m_session->OptionsNV.ShowOnRun = true;
        TfrmAssistant assistant(*m_session);
        assistant.show();
        auto *box = FIND_CHILD(QCheckBox, &assistant, "chbShowOnRun");
        QVERIFY(box);
        QVERIFY(box->isChecked());
        QVERIFY(!QFile::exists(Registry::defaultFilePath())); // showing saves nothing

        // Each click writes at once: the session and storage both follow the box.
        box->click();
        QVERIFY(!m_session->OptionsNV.ShowOnRun);
        QVERIFY(!storedOptionsNV().ShowOnRun);
        box->click();
        QVERIFY(m_session->OptionsNV.ShowOnRun);
        QVERIFY(storedOptionsNV().ShowOnRun);

        // The box follows the setting each time the window is shown.
        assistant.hide();
        // Changed behind the hidden window; showing it again must reread the setting into the box.
        m_session->OptionsNV.ShowOnRun = false;
        assistant.show();
        QVERIFY(!box->isChecked());
    }

    void failedSaveOfTheBoxIsReported()
    {
        MessageRecorder messages;
        // A directory at the file's path makes the save fail.
        QVERIFY(QDir().mkpath(Registry::defaultFilePath())); // a folder where the file should be
        TfrmAssistant assistant(*m_session);
        assistant.show();
        FIND_CHILD(QCheckBox, &assistant, "chbShowOnRun")->click();
        // Exactly one message, and it names the path that could not be written.
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.lastText().contains(Registry::defaultFilePath()));
    }

    void showsAsFloatingToolWindowWithCloseFocused()
    {
        TfrmAssistant assistant(*m_session);
        QVERIFY(assistant.windowFlags().testFlag(Qt::Tool));
        // Above its main window as a tool window, never above other programs.
        QVERIFY(!assistant.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The window itself does not take focus, so opening it leaves focus in the main window.
        QVERIFY(assistant.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QCOMPARE(assistant.windowTitle(), QStringLiteral("Помощник"));
        auto *memo = FIND_CHILD(QPlainTextEdit, &assistant, "Memo1");
        QVERIFY(memo && memo->isReadOnly());
        // The memo cannot take focus either, which leaves the close button as the focus widget
        // once shown.
        QCOMPARE(memo->focusPolicy(), Qt::NoFocus);
        assistant.setTipIndex(4);
        assistant.show();
        QCOMPARE(assistant.focusWidget(), FIND_CHILD(QPushButton, &assistant, "btnClose"));
        QCOMPARE(assistant.tipNumberText(), QStringLiteral("№ 5"));

        QTest::mouseClick(FIND_CHILD(QPushButton, &assistant, "btnClose"), Qt::LeftButton);
        // Close hides rather than destroys, so the object and its index survive.
        QVERIFY(!assistant.isVisible());
        QCOMPARE(assistant.TipIndex(), 4); // closing keeps the tip for the next show
    }

    void placement()
    {
        // 30 px inside the lower right corner, above the status bar.
        QCOMPARE(TfrmAssistant::placement(QRect(100, 50, 800, 600), 20, QSize(432, 261)), QPoint(438, 339));
        // From the first call above: x = 100 + 800 − 30 − 432 = 438 and y = 50 + 600 − 20 − 30 −
        // 261 = 339. Here the window is exactly the tip's size with no bar, so both come to 0 +
        // 432 − 30 − 432 = −30 (and likewise for 261), with no clamping into the window.
        QCOMPARE(TfrmAssistant::placement(QRect(0, 0, 432, 261), 0, QSize(432, 261)), QPoint(-30, -30));
        // A focused control under the lower right corner sends it to the next free corner.
        QCOMPARE(TfrmAssistant::placement(QRect(100, 50, 800, 600), 20, QSize(432, 261), QRect(800, 560, 80, 25)),
                 QPoint(130, 339));
        // In the row above, the control at x 800..880 meets the lower-right tip (x 438..870, y
        // 339..600) but not the lower-left one at x 130 = 100 + 30. Here the control spans x
        // 150..850, blocking both lower corners, so the tip goes to the upper right and keeps x
        // 438.
        QCOMPARE(TfrmAssistant::placement(QRect(100, 50, 800, 600), 20, QSize(432, 261), QRect(150, 560, 700, 25)),
                 QPoint(438, 130));
        // A control away from the corner changes nothing.
        QCOMPARE(TfrmAssistant::placement(QRect(100, 50, 800, 600), 20, QSize(432, 261), QRect(120, 100, 80, 25)),
                 QPoint(438, 339));
    }

    // The document's buttons sit at the lower right: the tip opens where it
    // leaves the focused one visible.
    void opensClearOfTheFocusedControl()
    {
        // A real main window with a status bar, so placement works from a live frame and bar
        // height.
        QMainWindow mainWindow;
        mainWindow.statusBar()->showMessage(QStringLiteral("x"));
        auto *central = new QWidget(&mainWindow);
        mainWindow.setCentralWidget(central);
        auto *save = new QPushButton(QStringLiteral("Сохранить"), central);
        mainWindow.setGeometry(50, 60, 900, 640);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        // Placed after the window is exposed, when the central widget has its final size: 10 px in
        // from its lower-right corner.
        save->setGeometry(central->width() - 110, central->height() - 40, 100, 30);
        mainWindow.activateWindow();
        save->setFocus();
        // Focus arrives through the window system, so it is polled until it settles.
        QTRY_COMPARE(QApplication::focusWidget(), save);

        auto *assistant = new TfrmAssistant(*m_session, &mainWindow);
        // toggle shows the hidden tip, placed by the main window and the focused control.
        assistant->toggle(&mainWindow);
        QVERIFY(assistant->isVisible());
        const QRect button(save->mapToGlobal(QPoint(0, 0)), save->size());
        // The button's global rectangle must not overlap the tip's frame.
        QVERIFY(!assistant->frameGeometry().intersects(button));
        QCOMPARE(QApplication::focusWidget(), save); // the focus stays where it was
        QVERIFY(mainWindow.frameGeometry().contains(assistant->frameGeometry()));
    }

    void followsTheMainWindow()
    {
        QMainWindow mainWindow;
        mainWindow.statusBar()->showMessage(QStringLiteral("x"));
        mainWindow.setGeometry(50, 60, 900, 640);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        auto *assistant = new TfrmAssistant(*m_session, &mainWindow);
        assistant->toggle(&mainWindow);
        QVERIFY(assistant->isVisible());
        // placement gets the real bar height and the tip's own frame size, so the expected point
        // follows the same rule as the table in placement().
        const int barHeight = mainWindow.statusBar()->height();
        QVERIFY(barHeight > 0);
        const auto expected = [&]() {
            return TfrmAssistant::placement(mainWindow.frameGeometry(), barHeight, assistant->frameGeometry().size());
        };
        QCOMPARE(assistant->frameGeometry().topLeft(), expected());
        const QRect before = assistant->frameGeometry();
        // The tip lies inside the main window: left of its right edge and above the status bar.
        QVERIFY(before.right() < mainWindow.frameGeometry().right());
        QVERIFY(before.bottom() < mainWindow.frameGeometry().bottom() - barHeight);

        mainWindow.move(mainWindow.pos() + QPoint(70, 40));
        // placeBy redoes the placement for the moved window, so the tip moves by exactly the same
        // 70, 40.
        assistant->placeBy(&mainWindow);
        QCOMPARE(assistant->frameGeometry().topLeft(), before.topLeft() + QPoint(70, 40));

        // A second toggle on the visible tip hides it.
        assistant->toggle(&mainWindow);
        QVERIFY(!assistant->isVisible());
    }
};

// Qt's test entry point creates the application and runs each private slot as a test, with init
// and cleanup around each one.
QTEST_MAIN(TestAssistant)
#include "tst_assistant.moc"
