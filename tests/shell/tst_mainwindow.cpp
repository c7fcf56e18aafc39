/*
 * Qt Test suite for the manager's main window, run against a fresh copy of the sample database for
 * each test. init builds the database, a Session pointed at it and a shown TfrmMain; cleanup tears
 * them down in reverse order. Most tests connect through connectToDatabase, which raises the login
 * dialog; answerLogin queues a handler that types the password and then answers the warehouse
 * chooser. The tests then check the status bar, loading signals, rights checks, tool bar layout
 * and how MDI children are opened, reused, sized, placed and closed. MessageRecorder captures the
 * message boxes shown meanwhile.
 */
#include "MessageRecorder.h"
#include "TestDatabase.h"
#include "WidgetFinder.h"
#include "common/Language.h"
#include "common/WorkState.h"
#include "shell/ApplicationOptions.h"
#include "shell/MainActions.h"
#include "shell/Program.h"
#include "shell/ProgramIcon.h"
#include "shell/TDM.h"
#include "shell/TfrmMain.h"
#include "shell/TfrmRM_mdiform.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FirebirdConnection.h"
#include "shell/Session.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

// The manager's main window driven through a login to the sample database.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Declared in this order and reset in reverse in cleanup, since the window is built from the
    // session and the session points at the database's file.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<TfrmMain> m_window;
    // Holds the configuration directory for the whole run; it exists only while the test object
    // lives.
    QTemporaryDir m_config;

    // Answers the login dialog with password, then the warehouse dialog.
    static void answerLogin(const QString &password)
    {
        // The inner handler is queued from inside the login handler, so it waits for a dialog that
        // follows the login click and not for the login dialog itself.
        TestUi::whenModalShown([password](QWidget *login) {
            auto *edit = login->findChild<QLineEdit *>(QStringLiteral("edPassword"));
            edit->setText(password);
            QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
            // Not reached when the login fails after the password.
            TestUi::whenModalShown(
                [](QWidget *warehouses) {
                    // Only the warehouse chooser is answered; any other modal shown in that slot
                    // is left alone.
                    if (warehouses->objectName() == QLatin1String("frmChooseSklad"))
                        QTest::mouseClick(warehouses->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
                },
                5000, TestUi::Modal::Optional);
        });
    }

private slots:
    // Runs once before all tests.
    void initTestCase()
    {
        // Set before LoadMessages and before any window exists, so settings the program reads or
        // writes during the tests land in the temporary directory.
        qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8());
        LoadMessages();
    }

    // Runs before every test, so each one starts disconnected on an untouched copy of the
    // template.
    void init()
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample, QStringLiteral("fixture"));
        // Fixes the latest reporting period to January 2011, which is what makes the status bar
        // read "РП: 01-31.01.2011 (Открыт)" after login.
        m_db->exec("UPDATE RPERIOD SET DATE_1 = '2011-01-01', DATE_2 = '2011-01-31' WHERE ID = (SELECT MAX(ID) FROM RPERIOD)");
        m_session = std::make_unique<Session>();
        m_session->TGL.AppTitle = QStringLiteral("KALMIRA Менеджер");
        m_session->TMyApplicationOptions.DB_LocalDBName = m_db->path();
        // Each test connects by calling connectToDatabase itself, after queuing the dialog answers
        // it needs.
        m_session->TMyApplicationOptions.AutoConnect = false;
        // Called after the database path is set, so the connection parameters are built from this
        // test's file.
        BuildConnectParams(m_session->TMyApplicationOptions);
        // The window is shown before any test runs, so layout and visibility checks see real
        // geometry.
        m_window = std::make_unique<TfrmMain>(*m_session);
        m_window->show();
    }
    // Runs after every test, passed or failed.
    void cleanup()
    {
        m_window->close();
        m_window.reset();
        m_session.reset();
        m_db.reset();
    }

    void loginFillsTheStatusBar()
    {
        MessageRecorder messages;
        // Before login, panel 1 shows the no-connection text, and only connect is enabled.
        QCOMPARE(m_window->panelText(1), QStringLiteral("<Соединения нет>"));
        QVERIFY(!m_window->action("acDBDisconnect")->isEnabled());
        QVERIFY(m_window->action("acDBConnect")->isEnabled());

        // Password "123" is the one the sample database's administrator is expected to accept.
        answerLogin(QStringLiteral("123"));
        QVERIFY(m_window->connectToDatabase());
        QCOMPARE(m_window->panelText(1), QStringLiteral("Польз.: Администратор"));
        // The rights name is taken from the session rather than written out, so only the panel's
        // prefix and layout are fixed here.
        QCOMPARE(m_window->panelText(2), QStringLiteral("Права: ") + m_session->TDOSTUP.DostupName);
        QCOMPARE(m_window->panelText(3), QStringLiteral("РП: 01-31.01.2011 (Открыт)"));
        // The caption puts the chosen warehouse in brackets before the program title set in init.
        QCOMPARE(m_window->windowTitle(), QStringLiteral("[Основной склад] - KALMIRA Менеджер"));
        QVERIFY(m_window->action("acDBDisconnect")->isEnabled());
        QVERIFY(!m_window->action("acDBConnect")->isEnabled());
        // A clean login shows no message box at all.
        QCOMPARE(messages.count(), 0);
    }

    void loadingGoesThroughItsSteps()
    {
        // Spies are attached before connecting, so every step emitted during the load is recorded.
        QSignalSpy steps(m_window.get(), &TfrmMain::loadingStep);
        QSignalSpy finished(m_window.get(), &TfrmMain::loadingFinished);
        answerLogin(QStringLiteral("123"));
        QVERIFY(m_window->connectToDatabase());
        QList<int> indexes;
        for (const QList<QVariant> &step : steps)
            indexes << step.at(0).toInt();
        // Sixteen steps are expected, with index 2 absent; from position 2 on, each position holds
        // its index minus one, so position 14 carries index 15.
        QCOMPARE(indexes, QList<int>({0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
        QCOMPARE(steps.at(0).at(1).toString(), QStringLiteral("Загрузка справочника единиц измерения..."));
        // Position 2 holds index 3, the product lookup, because index 2 is absent.
        QCOMPARE(steps.at(2).at(1).toString(), QStringLiteral("Загрузка справочника товаров..."));
        QCOMPARE(steps.at(14).at(1).toString(), QStringLiteral("Инициализация протокола..."));
        QCOMPARE(finished.count(), 1);
    }

    void aLookupThatFailsLeavesNoHalfSession()
    {
        // A user exception whose text the error must carry.
        m_db->exec("CREATE EXCEPTION E_BROKEN 'справочник повреждён'");
        // Replaces the stored procedure so it raises the exception, making one lookup fail partway
        // through loading.
        m_db->exec("ALTER PROCEDURE P_FULLPATH (GR_ID INTEGER) RETURNS (FP VARCHAR(1000)) AS BEGIN EXCEPTION E_BROKEN; SUSPEND; END");
        QSignalSpy finished(m_window.get(), &TfrmMain::loadingFinished);
        answerLogin(QStringLiteral("123"));
        // QFAIL ends the test if connectToDatabase returns instead of throwing the DatabaseError.
        try {
            m_window->connectToDatabase();
            QFAIL("a broken lookup went unnoticed");
        } catch (const DatabaseError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("справочник повреждён")), qPrintable(error.message()));
        }
        // Loading still reports finished once even though it failed.
        QCOMPARE(finished.count(), 1); // the welcome window closes
        // After the failure the session, the database connection, the lookup data set, the status
        // bar and the connect action are all expected back in their disconnected state.
        QVERIFY(!m_session->TGL.Connected);
        QVERIFY(!FirebirdConnection::database().isOpen());
        QVERIFY(!m_session->DM().cdsEdizmLU.isActive());
        QCOMPARE(m_window->panelText(1), QStringLiteral("<Соединения нет>"));
        QVERIFY(m_window->action("acDBConnect")->isEnabled());
    }

    void childWindowsKeepTheirSize()
    {
        answerLogin(QStringLiteral("123"));
        QVERIFY(m_window->connectToDatabase());
        // Gives every child the same object name, which the window is expected to use when storing
        // and restoring the size.
        const auto make = [this]() {
            auto *child = new TfrmRM_mdiform(*m_session);
            child->setObjectName(QStringLiteral("frmJournalDocs"));
            return child;
        };
        auto *first = static_cast<TfrmRM_mdiform *>(m_window->openChild(QStringLiteral("journal"), make));
        // Child tags start at 1000 and the second child's tag must be larger, so each new child
        // gets a new number.
        QVERIFY(first->Tag() >= 1000);
        const int firstTag = first->Tag();
        QMdiSubWindow *sub = m_window->mdiArea()->activeSubWindow();
        // An odd size that no default layout would produce, so matching it later proves it was
        // stored.
        sub->resize(431, 277);
        const QSize stored = sub->size();
        sub->close();
        // Lets the close finish before the same key is opened again, so a new frame is made rather
        // than the closing one reused.
        QCoreApplication::processEvents();
        auto *second = static_cast<TfrmRM_mdiform *>(m_window->openChild(QStringLiteral("journal"), make));
        QVERIFY(second->Tag() > firstTag);
        // The new frame reopens at the size the first one had when closed.
        QCOMPARE(m_window->mdiArea()->activeSubWindow()->size(), stored);
    }

    // The program is named once: window frames add the display name to a
    // caption unless it ends with it, so the main window's caption ends with
    // it and names it only there; every window shows the program's icon.
    void programNamedOnceWithItsIcon()
    {
        SetProgramIdentity(*m_session);
        const QString name = QGuiApplication::applicationDisplayName();
        // SetProgramIdentity is expected to make the application display name equal the title set
        // in init.
        QCOMPARE(name, QStringLiteral("KALMIRA Менеджер"));
        const auto namedOnce = [&name](const QString &caption) {
            // True only when the name appears exactly once and at the very end, e.g. "[Основной
            // склад] - KALMIRA Менеджер".
            return caption.endsWith(name) && caption.count(name) == 1;
        };
        QVERIFY2(namedOnce(m_window->windowTitle()), qPrintable(m_window->windowTitle()));
        answerLogin(QStringLiteral("123"));
        QVERIFY(m_window->connectToDatabase());
        QVERIFY2(namedOnce(m_window->windowTitle()), qPrintable(m_window->windowTitle()));
        QVERIFY(m_window->windowTitle().contains(QStringLiteral("[Основной склад]")));

        QVERIFY(!QApplication::windowIcon().isNull());
        m_window->openChild(QStringLiteral("journal"), [this]() {
            auto *child = new TfrmRM_mdiform(*m_session);
            child->setObjectName(QStringLiteral("frmJournalDocs"));
            child->setWindowTitle(QStringLiteral("Журнал документов"));
            return child;
        });
        QMdiSubWindow *sub = m_window->mdiArea()->activeSubWindow();
        // A child's frame caption must not repeat the program name.
        QVERIFY(!sub->windowTitle().contains(name));
        // Icons are compared as 16×16 images, since QIcon objects themselves cannot be compared
        // directly.
        const QImage expected = ProgramIcon().pixmap(16, 16).toImage();
        QCOMPARE(sub->windowIcon().pixmap(16, 16).toImage(), expected);
        QCOMPARE(m_window->windowIcon().pixmap(16, 16).toImage(), expected);
    }

    // Every button of the main tool bar is on the bar at the default size and
    // narrower, none behind the overflow arrow; each has an icon, with its
    // text beside it where the width allows, the first buttons first.
    void toolBarFitsTheWindow()
    {
        auto *tools = FIND_CHILD(QToolBar, m_window.get(), "ToolBar");
        // Resizes the window to the given width and collects every visible, non-separator action
        // whose button is missing, hidden or extends past the bar's right edge, which is where
        // overflow buttons end up.
        const auto check = [&](int width) {
            m_window->resize(width, 720);
            QCoreApplication::processEvents();
            QStringList hidden;
            for (QAction *action : tools->actions()) {
                if (action->isSeparator() || !action->isVisible())
                    continue;
                // Every visible tool bar action must also have an icon.
                QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
                QWidget *button = tools->widgetForAction(action);
                if (!button || !button->isVisible() || button->geometry().right() > tools->width())
                    hidden << action->objectName();
            }
            QVERIFY2(hidden.isEmpty(), qPrintable(QString::number(width) + QLatin1Char(' ') + hidden.join(QLatin1Char(' '))));
        };
        m_window->show();
        // 1100 is the size at which text beside icon is checked; 800 tests a narrower window and
        // 2600 a very wide one.
        check(1100);
        const auto *journal = qobject_cast<QToolButton *>(tools->widgetForAction(m_window->action("acDocsJournal")));
        QCOMPARE(journal->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        check(800);
        check(2600);
        const auto *books = qobject_cast<QToolButton *>(tools->widgetForAction(m_window->action("acBookTovar")));
        // After the round of resizes the book button is still expected to show text beside its
        // icon.
        QCOMPARE(books->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    }

    // Child windows open at a useful size inside the work area, and the
    // arrangement of windows keeps them inside it.
    void childWindowsStayInsideTheWorkArea()
    {
        answerLogin(QStringLiteral("123"));
        QVERIFY(m_window->connectToDatabase());
        m_window->resize(1000, 700);
        QCoreApplication::processEvents();
        // The viewport's own rectangle, at the origin, since subwindow geometries are in viewport
        // coordinates.
        const QRect area(QPoint(0, 0), m_window->mdiArea()->viewport()->size());
        const auto make = [this](const char *name, QSize size) {
            return [this, name, size]() {
                auto *child = new TfrmRM_mdiform(*m_session);
                child->setObjectName(QLatin1String(name));
                child->setDefaultSize(size);
                // A window that asks for more than any screen gives.
                child->setMinimumSize(200, 150);
                auto *layout = new QVBoxLayout(child);
                layout->addWidget(new QLabel(QString(300, QLatin1Char('x')), child));
                return child;
            };
        };
        // A window whose size no earlier test stored: it opens at its default size.
        m_window->openChild(QStringLiteral("journal"), make("frmPlacedJournal", QSize(900, 560)));
        QMdiSubWindow *journal = m_window->mdiArea()->activeSubWindow();
        QVERIFY2(area.contains(journal->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(journal->x()).arg(journal->y()).arg(journal->width()).arg(journal->height())));
        // The frame may fall short of the default by at most 40 pixels when the area is smaller;
        // e.g. in a 560-pixel-high area it must be at least 520 high.
        QVERIFY2(journal->height() >= qMin(560, area.height() - 40),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(journal->width()).arg(journal->height()).arg(area.width()).arg(area.height())));
        QVERIFY(journal->width() >= qMin(900, area.width() - 40));

        // A default far larger than the area must still be fitted inside it.
        m_window->openChild(QStringLiteral("wide"), make("frmWide", QSize(3000, 2000)));
        QVERIFY(area.contains(m_window->mdiArea()->activeSubWindow()->geometry()));

        // Cascade and horizontal tiling are each expected to keep every subwindow inside the area.
        m_window->action("acWindowCascade")->trigger();
        for (QMdiSubWindow *sub : m_window->mdiArea()->subWindowList())
            QVERIFY2(area.contains(sub->geometry()), qPrintable(sub->widget()->objectName()));
        m_window->action("acWindowTileHorz")->trigger();
        for (QMdiSubWindow *sub : m_window->mdiArea()->subWindowList())
            QVERIFY2(area.contains(sub->geometry()), qPrintable(sub->widget()->objectName()));
    }

    void actionsWithoutTheirWindowSaySo()
    {
        QAction *journal = m_window->action("acDocsJournal");
        // Before login, the journal action is disabled and its tooltip says it belongs to later
        // versions.
        QVERIFY(!journal->isEnabled());
        QVERIFY(journal->toolTip().contains(QStringLiteral("следующих версий")));
        QVERIFY(m_window->action("acOptionsApp")->isEnabled()); // built, needs no login
        const QList<QAction *> tools = FIND_CHILD(QToolBar, m_window.get(), "ToolBar")->actions();
        // Disabled actions still stay on the tool bar.
        QVERIFY(tools.contains(m_window->action("acDocsJournal")) && tools.contains(m_window->action("acHelpContMain")));
        // Every report has its action, numbered as the rights number it.
        for (int report = 1; report <= 21; ++report) {
            // Looks up the table entry guarded by report right number report; the loop covers
            // reports 1 to 21.
            const auto it = std::find_if(MainActionTable().begin(), MainActionTable().end(), [report](const MainActionDef &def) {
                return def.right == ActionRight::Report && def.number == report;
            });
            // A missing table entry or a table name with no built action both fail, naming the
            // report number.
            QVERIFY2(it != MainActionTable().end() && m_window->action(QLatin1String(it->name)), qPrintable(QString::number(report)));
        }
    }

    void userOfTheSellerEndsDisconnected()
    {
        MessageRecorder messages;
        // Only the login dialog is answered here; no warehouse handler is queued because this user
        // is refused before that point.
        TestUi::whenModalShown([](QWidget *login) {
            login->findChild<QComboBox *>(QStringLiteral("cbUserName"))->setEditText(QStringLiteral("Продавец"));
            login->findChild<QLineEdit *>(QStringLiteral("edPassword"))->setText(QStringLiteral("1"));
            QTest::mouseClick(login->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
        });
        // Password "1" for the user "Продавец" logs in but is refused for lack of rights, so
        // connectToDatabase returns false.
        QVERIFY(!m_window->connectToDatabase());
        QCOMPARE(messages.lastText(), QStringLiteral("У вас нет прав для работы с базой данных в этом приложении!"));
        QVERIFY(!m_session->TGL.Connected);
        QCOMPARE(m_window->panelText(1), QStringLiteral("<Соединения нет>"));
        // The warehouse lookup must not be left open after the refusal.
        QVERIFY(!m_session->DM().cdsSkladLU.isActive());
    }

    void rightsStandInFrontOfActions()
    {
        answerLogin(QStringLiteral("123"));
        QVERIFY(m_window->connectToDatabase());
        int opened = 0;
        // Openers are replaced with counters so the test sees whether the rights check let an
        // action through without opening real windows.
        m_window->setOpener(QStringLiteral("acBookEdizm"), [&opened]() { ++opened; });
        m_window->setOpener(QStringLiteral("acPeriodMan"), [&opened]() { ++opened; });
        MessageRecorder messages;
        m_window->action("acBookEdizm")->trigger();
        QCOMPARE(opened, 1);

        // Removing book 2 from the allowed books is expected to block the units book; clearing
        // WORK_RPERIOD blocks the period manager.
        m_session->TDOSTUP.BooksEnabled.removeAll(2);
        m_session->TDOSTUP.WORK_RPERIOD = false;
        m_window->action("acBookEdizm")->trigger();
        m_window->action("acPeriodMan")->trigger();
        QCOMPARE(opened, 1);
        // Both refused triggers show a message and the counter stays at 1; the first message must
        // be the non-empty text of message009.
        QCOMPARE(messages.count(), 2);
        QCOMPARE(messages.texts().at(0), GetMessage(QStringLiteral("MLMSG_message009")));
        QVERIFY(!messages.texts().at(0).isEmpty());

        // Backups wait for a disconnect.
        m_window->setOpener(QStringLiteral("acDBBackup"), [&opened]() { ++opened; });
        // Backup is refused while connected, with its own message, and its opener is never
        // reached.
        m_window->action("acDBBackup")->trigger();
        QCOMPARE(messages.lastText(), QStringLiteral("Для выполнения резервного копирования базы данных\nнеобходимо отключиться от базы данных."));
        QCOMPARE(opened, 1);
    }

    void childWindowsOpenOnceAndCloseOnDisconnect()
    {
        answerLogin(QStringLiteral("123"));
        QVERIFY(m_window->connectToDatabase());
        int created = 0;
        // The counter shows whether the window reused an existing child or built a new one.
        const auto make = [&created]() {
            ++created;
            auto *child = new QLabel(QStringLiteral("журнал"));
            child->setObjectName(QStringLiteral("frmJournalDocs"));
            child->setWindowTitle(QStringLiteral("Журнал документов"));
            return child;
        };
        QWidget *first = m_window->openChild(QStringLiteral("journal"), make);
        m_window->openChild(QStringLiteral("other"), [] { return new QLabel(QStringLiteral("другое")); });
        // Opening the same key again returns the existing widget, activates it and does not call
        // the factory.
        QWidget *again = m_window->openChild(QStringLiteral("journal"), make);
        QCOMPARE(again, first);
        QCOMPARE(created, 1);
        QVERIFY(m_window->IsMdiChild(first));
        QCOMPARE(m_window->mdiArea()->activeSubWindow()->widget(), first);
        // The window panel shows one entry per open child, here "journal" and "other".
        QCOMPARE(FIND_CHILD(QToolBar, m_window.get(), "PanelWins")->actions().size(), 2);

        MessageRecorder messages;
        // Answers Yes to the confirmation that disconnecting with windows open is expected to
        // show.
        messages.answerNext(QMessageBox::Yes);
        m_window->disconnectFromDatabase(true);
        // Lets the closing subwindows finish before the list is checked.
        QCoreApplication::processEvents();
        QVERIFY(m_window->mdiArea()->subWindowList().isEmpty());
        QVERIFY(!m_session->TGL.Connected);
        QVERIFY(!m_session->DM().cdsTovarLU.isActive());

        // Closed, it opens anew.
        answerLogin(QStringLiteral("123"));
        QVERIFY(m_window->connectToDatabase());
        // After reconnecting, the old journal is gone, so the same key builds a new one.
        m_window->openChild(QStringLiteral("journal"), make);
        QCOMPARE(created, 2);
    }

    // A child that closes itself (a document's "Закрыть") leaves no empty frame
    // behind, and opening it again makes a new window.
    void childClosingItselfTakesItsFrame()
    {
        answerLogin(QStringLiteral("123"));
        QVERIFY(m_window->connectToDatabase());
        int created = 0;
        const auto make = [&created]() -> QWidget * {
            ++created;
            auto *child = new QWidget;
            child->setWindowTitle(QStringLiteral("Приход товара № 1"));
            auto *close = new QPushButton(QStringLiteral("Закрыть"), child);
            close->setObjectName(QStringLiteral("btnCancel"));
            // The child closes itself, like a document's close button, without going through its
            // frame.
            QObject::connect(close, &QPushButton::clicked, child, &QWidget::close);
            return child;
        };
        QWidget *first = m_window->openChild(QStringLiteral("document:1"), make);
        QCOMPARE(m_window->mdiArea()->subWindowList().size(), 1);
        QTest::mouseClick(FIND_CHILD(QPushButton, first, "btnCancel"), Qt::LeftButton);
        // Waits with QTRY_ because the frame and its panel entry go away through the event loop,
        // not during the click.
        QTRY_VERIFY(m_window->mdiArea()->subWindowList().isEmpty());
        QTRY_COMPARE(FIND_CHILD(QToolBar, m_window.get(), "PanelWins")->actions().size(), 0);

        // The key is free again, so the factory runs a second time.
        QWidget *again = m_window->openChild(QStringLiteral("document:1"), make);
        QCOMPARE(created, 2);
        QVERIFY(again);
        QCOMPARE(m_window->mdiArea()->subWindowList().size(), 1);
        QCOMPARE(m_window->mdiArea()->activeSubWindow()->widget(), again);
        // Closed from its frame, the window goes as well.
        m_window->mdiArea()->activeSubWindow()->close();
        QTRY_VERIFY(m_window->mdiArea()->subWindowList().isEmpty());
    }
};

// Creates the QApplication and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
