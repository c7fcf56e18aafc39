/*
 * Tests the progress window shown during login and the about box, with a bare Session and the
 * interface language set to 1 around each test. The welcome tests drive start, setStep and NewStep
 * and read the progress bar and label, as well as the window's frame flag, size and centring. The
 * about tests call refresh and compare the version and database texts: with no connection, in
 * language 2 loaded from a runtime folder, with a connected database and after a disconnect. A
 * last test checks how the two support labels react to the pointer.
 */
#include "TestDatabase.h"
#include "WidgetFinder.h"
#include "common/Language.h"
#include "service/TfrmAbout.h"
#include "service/TfrmWelcome.h"
#include "shell/Session.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// The welcome progress window and the about box.
class TestWelcomeAbout : public QObject
{
    Q_OBJECT

private:
    // Used by the about box. It is recreated for each test, so the Connected flag set in one test
    // does not carry over.
    std::unique_ptr<Session> m_session;

private slots:
    void init()
    {
        m_session = std::make_unique<Session>();
        // The expected texts in these tests are those of language 1.
        SetInterfaceLanguage(1);
    }
    // Undoes the English test: clears the language folder, selects language 1 again and reloads
    // the messages so the next test reads its own texts.
    void cleanup()
    {
        SetLanguageFolder(QString());
        SetInterfaceLanguage(1);
        LoadMessages();
    }

    void welcomeShowsEveryStep()
    {
        // The manager's loading steps: index and text, shown before each step.
        const QList<QPair<int, QString>> steps{
            {0, QStringLiteral("Загрузка справочника единиц измерения...")},
            {1, QStringLiteral("Загрузка справочника параметров товаров...")},
            {3, QStringLiteral("Загрузка справочника товаров...")},
            {8, QStringLiteral("Загрузка справочника контрагентов...")},
            {15, QStringLiteral("Инициализация протокола...")},
            {16, QString()},
        };
        TfrmWelcome welcome;
        // A step set before start does not survive it: start resets the position to 0, clears the
        // text and sets the step count.
        welcome.setStep(5, QStringLiteral("left from the last login"));
        welcome.start(16);
        QVERIFY(welcome.isVisible());
        QCOMPARE(welcome.stepCount(), 16);
        QCOMPARE(welcome.position(), 0);
        QCOMPARE(welcome.stepText(), QString());
        auto *bar = FIND_CHILD(QProgressBar, &welcome, "pbProgress");
        auto *label = FIND_CHILD(QLabel, &welcome, "lbProgress");
        QVERIFY(bar && label);
        // Each setStep moves the bar to its index and shows its text; indexes may be skipped, and
        // the final index 16 equals the step count.
        for (const auto &[index, text] : steps) {
            welcome.setStep(index, text);
            QCOMPARE(bar->value(), index);
            QCOMPARE(label->text(), text);
        }
        QCOMPARE(bar->value(), bar->maximum()); // the last step fills the bar
        welcome.close();
        QVERIFY(!welcome.isVisible());

        // A second login starts from an empty bar again, with the seller's 15 steps.
        welcome.start(15);
        QCOMPARE(welcome.stepCount(), 15);
        QCOMPARE(welcome.position(), 0);
        // NewStep takes the text first and the position second, the reverse order of setStep.
        welcome.NewStep(QStringLiteral("Загрузка справочника складов..."), 4);
        QCOMPARE(welcome.position(), 4);
        QCOMPARE(welcome.stepText(), QStringLiteral("Загрузка справочника складов..."));
    }

    void welcomeIsBorderlessAndCentred()
    {
        TfrmWelcome welcome;
        QVERIFY(welcome.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(welcome.size(), QSize(374, 104));
        QCOMPARE(FIND_CHILD(QLabel, &welcome, "lbHeading")->text(), QStringLiteral("Подключение к базе данных"));
        welcome.start(16);
        const QRect screen = welcome.screen()->availableGeometry();
        // The centre is compared with a one-pixel tolerance on each axis.
        QVERIFY(qAbs(welcome.geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(welcome.geometry().center().y() - screen.center().y()) <= 1);
    }

    void aboutBeforeAnyConnection()
    {
        TfrmAbout about(*m_session);
        QCOMPARE(about.windowTitle(), QStringLiteral("О программе"));
        about.refresh();
        QCOMPARE(about.versionText(), QStringLiteral("Версия: 1.9.22.2"));
        QCOMPARE(about.databaseText(), QStringLiteral("<Подключение к базе данных отсутствует>"));
        QVERIFY(FIND_CHILD(QPushButton, &about, "btnOk")->isDefault());
        QCOMPARE(about.focusWidget(), FIND_CHILD(QPushButton, &about, "btnOk"));
    }

    void aboutInEnglish()
    {
        // The folder holding the language files must come from the environment; the test stops at
        // once without it.
        const QByteArray runtime = qgetenv("KALMIRA_RUNTIME_DIR");
        QVERIFY(!runtime.isEmpty());
        SetLanguageFolder(QString::fromUtf8(runtime));
        SetInterfaceLanguage(2);
        // After the folder and the language are switched, LoadMessages makes the about box come up
        // in language 2.
        LoadMessages();
        TfrmAbout about(*m_session);
        about.refresh();
        QCOMPARE(about.versionText(), QStringLiteral("Version: 1.9.22.2"));
        QCOMPARE(about.databaseText(), QStringLiteral("<No connection to the database>"));
    }

    void aboutShowsTheConnectedDatabase()
    {
        // A sample database plus the Connected flag is what refresh reads. The first line is the
        // connection's database name, which contains the file path, and the second line is the
        // database version.
        TestDatabase db(TestDatabase::Template::Sample);
        m_session->TGL.Connected = true;
        TfrmAbout about(*m_session);
        about.refresh();
        const QStringList lines = about.databaseText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), db.db().databaseName());
        QVERIFY(lines.at(0).contains(db.path()));
        QCOMPARE(lines.at(1), QStringLiteral("Версия базы данных: ") + db.scalar("SELECT VER_NAME FROM P_VERSION").toString());

        // Refreshed on each showing: after a disconnect only the absence is shown.
        m_session->TGL.Connected = false;
        about.refresh();
        QCOMPARE(about.databaseText(), QStringLiteral("<Подключение к базе данных отсутствует>"));
    }

    void supportLinksUnderlineUnderThePointer()
    {
        TfrmAbout about(*m_session);
        about.show();
        // Each support label is bold navy. It is underlined with a pointing-hand cursor while the
        // pointer is over it, and plain with an arrow cursor again after the pointer leaves.
        for (const char *name : {"lbEmail", "lbWeb"}) {
            auto *link = about.findChild<QLabel *>(QLatin1String(name));
            QVERIFY2(link, name);
            QVERIFY(link->font().bold());
            QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 128));
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(link, &enter);
            QVERIFY(link->font().underline());
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(link, &leave);
            QVERIFY(!link->font().underline());
            QCOMPARE(link->cursor().shape(), Qt::ArrowCursor);
        }
        // Only the form of the support contacts is checked: the e-mail label matches the class's
        // value and has an at sign, and the web value parses as a URL with a scheme.
        QCOMPARE(FIND_CHILD(QLabel, &about, "lbEmail")->text(), TfrmAbout::supportEmail());
        QVERIFY(TfrmAbout::supportEmail().contains(QLatin1Char('@')));
        QVERIFY(QUrl(TfrmAbout::supportWeb()).isValid());
        QVERIFY(!QUrl(TfrmAbout::supportWeb()).scheme().isEmpty());
    }
};

QTEST_MAIN(TestWelcomeAbout)
#include "tst_welcomeabout.moc"
