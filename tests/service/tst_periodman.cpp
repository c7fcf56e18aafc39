/*
 * Drives the working-period manager window the way a user does, through the main window's action,
 * against a SampleSession, and checks the grid, the session's period state, the message log and
 * the status panels after each step. Each test gets a fresh session, main window and
 * ServiceWindows from init, and cleanup tears them down again. The helpers find the window as the
 * active MDI subwindow, fire its named actions, read display text from the periods DataSet and
 * move its current row. Dialogs are answered in two ways: a message-box reply is queued on the
 * session, and a callback is registered with TestUi::whenModalShown before the action that opens
 * the modal dialog.
 */
#include "SampleSession.h"
#include "WidgetFinder.h"
#include "service/ServiceWindows.h"
#include "service/TfrmPeriodMan.h"
#include "shell/TfrmMain.h"
#include "platform/dataui/DataSetModel.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

// The working periods window, driven as the manager uses it: open it from the
// main window, close the current period, create, reopen and delete periods,
// and read the list, the messages and the status line.
class TestPeriodMan : public QObject
{
    Q_OBJECT

private:
    // Recreated in init for each test, so rights flags and database changes made by one test do
    // not reach the next.
    std::unique_ptr<SampleSession> m_session;
    // Built on the session, so it must be released before the session, as cleanup does.
    std::unique_ptr<TfrmMain> m_main;
    // Source of the periodChanged signal that the tests spy on to count period switches.
    std::unique_ptr<ServiceWindows> m_service;

    // Returns the active subwindow's widget only when it is a TfrmPeriodMan, so a refused open
    // yields null and QVERIFY catches it.
    TfrmPeriodMan *openWindow()
    {
        m_main->action(QStringLiteral("acPeriodMan"))->trigger();
        // A second trigger leaves the same subwindow active, which is how the first test proves
        // the window is reused rather than opened twice.
        QMdiSubWindow *sub = m_main->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<TfrmPeriodMan *>(sub->widget()) : nullptr;
    }

    static void trigger(TfrmPeriodMan *window, const char *name)
    {
        FIND_CHILD(QAction, window, name)->trigger();
    }

    // Returns the formatted text the grid shows rather than the raw value, so an undefined balance
    // comes back as the undefined-value text. Row 0 is the sample's first period, and rows added
    // by the actions follow it.
    static QString cell(TfrmPeriodMan *window, int row, const char *field)
    {
        DataSet &list = window->periods().list();
        return list.displayTextAt(row, list.field(QLatin1String(field)));
    }

    // The current row is the period that the close, open and delete actions act on.
    static void select(TfrmPeriodMan *window, int row) { window->periods().list().moveTo(row); }

    // Closes the selected period through its dialog, answering the question.
    void closeSelected(TfrmPeriodMan *window, QMessageBox::StandardButton answer, QString *info = nullptr)
    {
        // Queued before the trigger because the confirmation question is asked synchronously
        // inside the action, together with the modal dialog.
        m_session->messages().answerNext(answer);
        // Registered before the trigger because the dialog runs modally inside it; the callback
        // copies the info label only when a target was given, then presses Go.
        TestUi::whenModalShown([info](QWidget *dialog) {
            if (info)
                *info = FIND_CHILD(QLabel, dialog, "lbInfo")->text();
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnGo"), Qt::LeftButton);
        });
        trigger(window, "acPeriodClose");
    }

private slots:
    void init()
    {
        m_session = std::make_unique<SampleSession>();
        // Grants the working-period right; the first test clears it to show that the action then
        // refuses to open the window.
        m_session->TDOSTUP.WORK_RPERIOD = true;
        m_main = std::make_unique<TfrmMain>(*m_session);
        m_service = std::make_unique<ServiceWindows>(*m_session, *m_main);
        m_service->attach();
        m_main->show();
    }

    void cleanup()
    {
        // Subwindows are closed first, while the service, the main window and the session they use
        // still exist; after that the members are released in the reverse order of their creation.
        m_main->mdiArea()->closeAllSubWindows();
        m_service.reset();
        m_main.reset();
        m_session.reset();
    }

    void opensOnceForAUserWithTheRight()
    {
        TfrmPeriodMan *window = openWindow();
        QVERIFY(window);
        // Triggering again must return the open window, and the subwindow count must stay at one.
        QCOMPARE(openWindow(), window);
        QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
        // Panel 0 holds the period count, here only the sample's single period.
        QCOMPARE(m_main->panelText(0), QStringLiteral("Рабочих периодов: 1"));
        QCOMPARE(cell(window, 0, "STATUS_NAME"), QStringLiteral("--- ОТКРЫТ ---"));
        // An open period has no closing balance yet, so SUM_OST1 shows the undefined-value text.
        QCOMPARE(cell(window, 0, "SUM_OST1"), QStringLiteral("<не опр.>"));
        // Short titles in the grid, the long ones in the column dialog.
        auto *grid = FIND_CHILD(QTableView, window, "DBGrid");
        // The static_cast relies on the grid's model being a DataSetModel, whose columnOf maps a
        // field name to its column.
        auto *model = static_cast<DataSetModel *>(grid->model());
        QCOMPARE(model->headerData(model->columnOf(QStringLiteral("SUM_OST")), Qt::Horizontal).toString(), QStringLiteral("ОН-скл"));
        QCOMPARE(model->headerData(model->columnOf(QStringLiteral("STATUS_NAME")), Qt::Horizontal).toString(), QStringLiteral("Статус"));

        m_main->mdiArea()->closeAllSubWindows();
        m_session->TDOSTUP.WORK_RPERIOD = false;
        // Cleared so the count below measures only the refused trigger: no window opens and
        // exactly one message is posted.
        m_session->messages().clear();
        m_main->action(QStringLiteral("acPeriodMan"))->trigger();
        QCOMPARE(m_main->mdiArea()->subWindowList().size(), 0);
        QCOMPARE(m_session->messages().count(), 1);
    }

    void closingTheCurrentPeriodOpensTheNext()
    {
        TfrmPeriodMan *window = openWindow();
        // Created after the window opens, so it counts only the period changes made by the
        // actions.
        QSignalSpy changed(m_service.get(), &ServiceWindows::periodChanged);
        // The new period must start the day after this date. For example, a last day on the 31st
        // gives a start on the 1st of the next month and an offered end on that month's last day.
        const QDate lastDay = m_session->TGL.RPeriodDate2;
        QString info;
        QDate offered;
        // Starts as true so the check below fails if the callback never runs.
        bool endEditable = true;
        m_session->messages().answerNext(QMessageBox::Yes);
        // Captures by reference, so the values read inside the modal dialog can be checked after
        // the trigger returns.
        TestUi::whenModalShown([&](QWidget *dialog) {
            info = FIND_CHILD(QLabel, dialog, "lbInfo")->text();
            QCOMPARE(FIND_CHILD(QLineEdit, dialog, "edNewDate1")->text(), lastDay.addDays(1).toString(QStringLiteral("dd.MM.yyyy")));
            offered = FIND_CHILD(QDateEdit, dialog, "dtpNewDate2")->date();
            endEditable = FIND_CHILD(QDateEdit, dialog, "dtpNewDate2")->isEnabled();
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnGo"), Qt::LeftButton);
        });
        trigger(window, "acPeriodClose");

        QCOMPARE(info, QStringLiteral("Будет создан новый рабочий период.\nБудут сформированы остатки на начало нового периода."));
        const QDate nextFirst = lastDay.addDays(1);
        QCOMPARE(offered, QDate(nextFirst.year(), nextFirst.month(), nextFirst.daysInMonth()));
        QVERIFY(!endEditable); // AVAIL_PERIOD_DATE2 is off
        // The last message is the confirmation question, which was answered Yes above.
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Закрыть рабочий период?"));
        QCOMPARE(window->periods().list().rowCount(), 2);
        QCOMPARE(cell(window, 0, "STATUS_NAME"), QStringLiteral("<< ЗАКРЫТ >>"));
        QCOMPARE(cell(window, 1, "STATUS_NAME"), QStringLiteral("--- ОТКРЫТ ---"));
        // The new period's opening balance is the closed period's closing balance, and it must be
        // a real value rather than the undefined-value text.
        QCOMPARE(cell(window, 1, "SUM_OST"), cell(window, 0, "SUM_OST1"));
        QVERIFY(cell(window, 1, "SUM_OST") != QStringLiteral("<не опр.>"));
        // Closing the session's current period clears its open flag, emits one change and puts the
        // closed state into status panel 3.
        QVERIFY(!m_session->TGL.RPeriodOpen);
        QCOMPARE(changed.count(), 1);
        QVERIFY(m_main->panelText(3).contains(QStringLiteral("Закрыт")));
        QCOMPARE(m_main->panelText(0), QStringLiteral("Рабочих периодов: 2"));
        // The close is logged exactly once, under the operation code the query selects, with the
        // closed period's id in DETAIL.
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM LOGTAB WHERE OPER_ID = 28 AND DETAIL = 'Период ID=1'")), 1);

        // Closing it again does nothing; reopening takes the balances back.
        select(window, 0);
        // Row 0 is now closed, so a second close posts no message at all.
        m_session->messages().clear();
        trigger(window, "acPeriodClose");
        QCOMPARE(m_session->messages().count(), 0);
        // Reopening takes back the balances it had written into the next period: that row's
        // SUM_OST returns to the undefined-value text and the OSTATOK table is empty again.
        trigger(window, "acPeriodOpen");
        QCOMPARE(cell(window, 0, "STATUS_NAME"), QStringLiteral("--- ОТКРЫТ ---"));
        QCOMPARE(cell(window, 1, "SUM_OST"), QStringLiteral("<не опр.>"));
        QVERIFY(m_session->TGL.RPeriodOpen);
        // The close and the reopen each emit periodChanged once, which makes two.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM OSTATOK")), 0);
    }

    void declinedCloseChangesNothing()
    {
        TfrmPeriodMan *window = openWindow();
        QSignalSpy changed(m_service.get(), &ServiceWindows::periodChanged);
        // Answering No to the confirmation leaves the row count, the open status, the session flag
        // and the signal count as they were.
        closeSelected(window, QMessageBox::No);
        QCOMPARE(window->periods().list().rowCount(), 1);
        QCOMPARE(cell(window, 0, "STATUS_NAME"), QStringLiteral("--- ОТКРЫТ ---"));
        QVERIFY(m_session->TGL.RPeriodOpen);
        QCOMPARE(changed.count(), 0);
    }

    void periodsFollowOneAnotherAndCloseInOrder()
    {
        TfrmPeriodMan *window = openWindow();
        trigger(window, "acPeriodNew"); // the month after the last period, without a dialog
        QCOMPARE(window->periods().list().rowCount(), 2);
        // The new period's dates are read straight from RPERIOD. ID 2 is the row the action
        // inserted after the sample's only period.
        const QDate first = m_session->TGL.RPeriodDate2.addDays(1);
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT DATE_1 FROM RPERIOD WHERE ID = 2")).toDate(), first);
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT DATE_2 FROM RPERIOD WHERE ID = 2")).toDate(),
                 QDate(first.year(), first.month(), first.daysInMonth()));
        // A period that follows an open one has no opening balance yet.
        QCOMPARE(cell(window, 1, "SUM_OST"), QStringLiteral("<не опр.>"));

        // Closing the later period while the earlier one is still open is refused, with a message
        // and nothing closed.
        select(window, 1);
        m_session->messages().clear();
        trigger(window, "acPeriodClose");
        QCOMPARE(m_session->messages().lastText(),
                 QStringLiteral("Перед закрываемым периодом есть незакрытые периоды.\nЗакрытие невозможно."));

        // Closing the first writes its balances into the existing second period.
        select(window, 0);
        QString info;
        closeSelected(window, QMessageBox::Yes, &info);
        // The info text differs from the first close because a later period already exists, so no
        // third row is added.
        QCOMPARE(info, QStringLiteral("Более поздний период уже существует.\nОстатки на начало будут записаны в него."));
        QCOMPARE(window->periods().list().rowCount(), 2);
        QVERIFY(cell(window, 1, "SUM_OST") != QStringLiteral("<не опр.>"));

        // The second closed too: the first cannot be reopened under it.
        select(window, 1);
        // The second period has no later one, so closing it creates a third period, as the first
        // close of the sample did.
        closeSelected(window, QMessageBox::Yes);
        QCOMPARE(window->periods().list().rowCount(), 3);
        select(window, 0);
        m_session->messages().clear();
        // Reopening period 0 is refused while the period after it is closed, and its status stays
        // closed.
        trigger(window, "acPeriodOpen");
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("После этого периода есть закрытые периоды. Сначала откройте их."));
        QCOMPARE(cell(window, 0, "STATUS_NAME"), QStringLiteral("<< ЗАКРЫТ >>"));
    }

    void onlyTheLastPeriodIsDeleted()
    {
        TfrmPeriodMan *window = openWindow();
        QSignalSpy changed(m_service.get(), &ServiceWindows::periodChanged);
        // Adds a second period so that there is both a last period and a period that is not last.
        trigger(window, "acPeriodNew");
        select(window, 0);
        m_session->messages().clear();
        // Deleting the first of two periods is refused; only the start of the message is compared.
        trigger(window, "acPeriodDelete");
        QVERIFY(m_session->messages().lastText().startsWith(QStringLiteral("Удалить можно только последний")));
        QCOMPARE(window->periods().list().rowCount(), 2);

        select(window, 1);
        // Yes is queued for the confirmation that a permitted delete asks.
        m_session->messages().answerNext(QMessageBox::Yes);
        trigger(window, "acPeriodDelete");
        QCOMPARE(window->periods().list().rowCount(), 1);
        QCOMPARE(changed.count(), 0); // not the current period

        // The current period with its documents: the login is left without one.
        m_session->messages().answerNext(QMessageBox::Yes);
        trigger(window, "acPeriodDelete");
        QCOMPARE(window->periods().list().rowCount(), 0);
        // With no periods left, the session's period id is -1 and the DOCS table is emptied along
        // with the period.
        QCOMPARE(m_session->TGL.RPeriodId, -1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS")), 0);
        // Status panel 3 shows that no period is selected, and the count panel drops to zero.
        QVERIFY(m_main->panelText(3).contains(QStringLiteral("не выбран")));
        QCOMPARE(m_main->panelText(0), QStringLiteral("Рабочих периодов: 0"));

        // With no period left, the first one's dates are asked for and checked.
        m_session->messages().clear();
        // With the list empty, acPeriodNew asks for dates. A reversed range is rejected with a
        // message and the dialog stays open; the same dates in order are then accepted.
        TestUi::whenModalShown([this](QWidget *dialog) {
            FIND_CHILD(QDateEdit, dialog, "dtpDate1")->setDate(QDate(2027, 3, 31));
            FIND_CHILD(QDateEdit, dialog, "dtpDate2")->setDate(QDate(2027, 3, 1));
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
            // Checked inside the callback because the dialog is still open and modal at this
            // point.
            QCOMPARE(m_session->messages().lastText(), QStringLiteral("Конец периода не может быть раньше его начала."));
            QVERIFY(dialog->isVisible());
            FIND_CHILD(QDateEdit, dialog, "dtpDate1")->setDate(QDate(2027, 3, 1));
            FIND_CHILD(QDateEdit, dialog, "dtpDate2")->setDate(QDate(2027, 3, 31));
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
        });
        trigger(window, "acPeriodNew");
        QCOMPARE(window->periods().list().rowCount(), 1);
        // The first period starts with a zero balance, formatted with a comma decimal separator,
        // instead of the undefined-value text.
        QCOMPARE(cell(window, 0, "SUM_OST"), QStringLiteral("0,00"));
        // The start date typed into the dialog is the one stored as DATE_1.
        QCOMPARE(m_session->scalar(QStringLiteral("SELECT DATE_1 FROM RPERIOD")).toDate(), QDate(2027, 3, 1));
    }
};

// Generates main(), which runs every private slot as a test, with init and cleanup around each.
QTEST_MAIN(TestPeriodMan)
#include "tst_periodman.moc"
