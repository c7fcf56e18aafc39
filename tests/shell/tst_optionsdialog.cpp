/*
 * Drives the workstation options dialog with real mouse clicks and key presses against a fresh
 * Session. Its settings file sits in a per-test temporary folder that init names through
 * KALMIRA_CONFIG_DIR. init also sets the registry paths and connect parameters before any dialog
 * exists, and cleanup destroys the dialog before the recorder, folder and session it used. Helpers
 * find widgets by object name: click aims at a button's indicator or centre, retype empties an
 * edit and types new text, and changePassword arms a handler for the password dialog before
 * pressing the button that opens it. Tests check the session's options, the optionsApplied signal
 * count, the recorded messages and values read back through Registry.
 */
#include "MessageRecorder.h"
#include "WidgetFinder.h"
#include "shell/ApplicationOptions.h"
#include "shell/TfrmOptions.h"
#include "platform/settings/Registry.h"
#include "shell/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

// The workstation settings dialog driven as a user drives it: what it shows,
// what Ok stores, what Cancel and a wrong number leave alone.
class TestOptionsDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Session> m_session;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MessageRecorder> m_messages;
    // Built by openDialog from the session; cleanup resets it first, before the session it was
    // built from.
    std::unique_ptr<TfrmOptions> m_dialog;

    // Appends a section to the Options root that SetRegistryPaths filled in init; for example
    // "Database" names the key that Ok writes DB_ConnectKind under.
    QString optionsPath(const char *section) const { return m_session->RegistryPaths.Options + QLatin1String(section); }

    static QByteArray settingsFile()
    {
        QFile file(Registry::defaultFilePath());
        // An unreadable or missing file gives an empty array, so a contains() check on it also
        // holds when nothing was saved.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void openDialog()
    {
        // Each call builds a new dialog and the unique_ptr destroys any previous one, so every
        // test starts from the session's current options.
        m_dialog = std::make_unique<TfrmOptions>(*m_session);
        m_dialog->show();
        // Clicks are sent only once the window is mapped; before that, mouse events could miss the
        // widgets.
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    void click(const char *name)
    {
        // QAbstractButton covers push buttons, check boxes and radio buttons alike, so one lookup
        // serves every button name.
        auto *button = m_dialog->findChild<QAbstractButton *>(QLatin1String(name));
        QVERIFY2(button, name);
        // Check boxes and radio buttons answer on their indicator and text
        // only, which a wide layout puts at the left.
        const bool indicator = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
        // For a box 20 pixels high the click lands at (6, 10), on the indicator; other buttons are
        // clicked at the middle of their rect.
        const QPoint at = indicator ? QPoint(6, button->height() / 2) : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }

    // Key clicks also for letters outside ASCII, which QTest::keyClicks refuses.
    static void type(QWidget *widget, const QString &text)
    {
        for (const QChar c : text) {
            // Below 0x80, toLatin1 gives the same character, so a plain key click carries it; any
            // other character is sent as the text of a Key_unknown event, for example "б" in "3б".
            if (c.unicode() < 0x80)
                QTest::keyClick(widget, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    void retype(const char *name, const QString &text)
    {
        QLineEdit *edit = m_dialog->findChild<QLineEdit *>(QLatin1String(name));
        QVERIFY2(edit, name);
        edit->setFocus();
        edit->selectAll();
        // Select-all followed by Delete empties the edit whatever it held, so the typed text
        // replaces the old value instead of being appended.
        QTest::keyClick(edit, Qt::Key_Delete);
        type(edit, text);
    }

    // Opens the password dialog with the button, types password and presses
    // the button named answer in it; returns what its edit held when it showed.
    QString changePassword(const char *button, const QString &password, const char *answer)
    {
        // Stays as it is if the password dialog never appears, so a caller comparing against an
        // empty string then fails.
        QString shownText = QStringLiteral("<not shown>");
        // Armed before the click below, because that click is what opens the password dialog.
        TestUi::whenModalShown([&](QWidget *modal) {
            QCOMPARE(modal->windowTitle(), QStringLiteral("Изменить пароль"));
            auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("edPassword"));
            QVERIFY(edit);
            // Read before typing, so the result is what the dialog showed on opening, not what was
            // typed.
            shownText = edit->text();
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
            type(edit, password);
            auto *pressed = modal->findChild<QPushButton *>(QLatin1String(answer));
            QVERIFY(pressed);
            QTest::mouseClick(pressed, Qt::LeftButton);
        });
        click(button);
        return shownText;
    }

private slots:
    // Runs before every test function, so no test sees another's session, dialog or settings file.
    void init()
    {
        m_session = std::make_unique<Session>();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Every Registry built with the default path during this test now reads and writes inside
        // the temporary folder.
        qputenv("KALMIRA_CONFIG_DIR", m_dir->path().toUtf8());
        // An empty shift and "kalmanager" fill m_session->RegistryPaths, which optionsPath builds
        // on.
        SetRegistryPaths(*m_session, QString(), QStringLiteral("kalmanager"));
        // Fills ConnectParams from the default options, matching what the dialog starts from.
        BuildConnectParams(m_session->TMyApplicationOptions);
        m_messages = std::make_unique<MessageRecorder>();
    }
    void cleanup()
    {
        m_dialog.reset();
        m_messages.reset();
        m_dir.reset();
        m_session.reset();
    }

    void showsTheOptions()
    {
        // Connect kind 2 is the LAN kind, as the checked radio button below confirms.
        m_session->TMyApplicationOptions.DB_ConnectKind = 2;
        m_session->TMyApplicationOptions.DB_RemoteLANServer = QStringLiteral("srv");
        // The dialog shows one asterisk per character instead of the password: six letters give
        // six asterisks, "old" gives three and "пароль-2" eight.
        m_session->TMyApplicationOptions.DB_RemoteLANPassword = QStringLiteral("Секрет");
        // FR_Type is the combo index plus one: type 2 shows the second entry, and the default type
        // 1 shows index 0.
        m_session->TMyApplicationOptions.FR_Type = 2;
        m_session->TMyApplicationOptions.FR_TovarNameStrCount = 5;
        // Stored sort codes map to combo texts: "NAME" shows "Наименование", and the default "ID"
        // shows "Код".
        m_session->TMyApplicationOptions.Pokup = QStringLiteral("NAME");
        // Language 2 checks the English button; the default 1 does not.
        m_session->TMyApplicationOptions.LG_LanguageId = 2;
        openDialog();
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Настройка рабочего места"));
        QVERIFY(FIND_CHILD(QRadioButton, m_dialog, "rbRemoteLANConnect")->isChecked());
        QCOMPARE(FIND_CHILD(QLineEdit, m_dialog, "edRemoteLANServer")->text(), QStringLiteral("srv"));
        auto *lanPassword = FIND_CHILD(QLineEdit, m_dialog, "edRemoteLANPassword");
        QCOMPARE(lanPassword->text(), QStringLiteral("******"));
        QVERIFY(lanPassword->isReadOnly());
        QCOMPARE(FIND_CHILD(QLineEdit, m_dialog, "edRemoteIntPassword")->text(), QString()); // empty by default
        QCOMPARE(FIND_CHILD(QLineEdit, m_dialog, "edDefaultPassword")->echoMode(), QLineEdit::Password);
        QCOMPARE(FIND_CHILD(QLineEdit, m_dialog, "edDefaultPassword")->text(), QString()); // none stored
        QCOMPARE(FIND_CHILD(QLineEdit, m_dialog, "edDefaultUserName")->text(), QStringLiteral("Администратор"));
        QCOMPARE(FIND_CHILD(QComboBox, m_dialog, "cbFRType")->currentText(), QStringLiteral("АТОЛ"));
        QCOMPARE(FIND_CHILD(QSpinBox, m_dialog, "edTovarNameStrCount")->value(), 5);
        QCOMPARE(FIND_CHILD(QLineEdit, m_dialog, "edPaperWidth")->text(), QStringLiteral("36"));
        QCOMPARE(FIND_CHILD(QComboBox, m_dialog, "cbSortPokup")->currentText(), QStringLiteral("Наименование"));
        QCOMPARE(FIND_CHILD(QComboBox, m_dialog, "cbSortPostav")->currentText(), QStringLiteral("Код"));
        QVERIFY(FIND_CHILD(QRadioButton, m_dialog, "rbLanguageEnglish")->isChecked());
        QVERIFY(FIND_CHILD(QCheckBox, m_dialog, "chbShowPicture")->isChecked());
        QVERIFY(FIND_CHILD(QCheckBox, m_dialog, "chbAutoConnect")->isChecked());
    }

    void kindButtonsShowOnlyTheirPanel_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("backupsEnabled");
        QTest::newRow("local") << "rbLocalConnect" << "pnlLocal" << true;
        QTest::newRow("lan") << "rbRemoteLANConnect" << "pnlRemoteLAN" << false;
        QTest::newRow("internet") << "rbRemoteIntConnect" << "pnlRemoteInt" << false;
    }
    void kindButtonsShowOnlyTheirPanel()
    {
        QFETCH(QString, button);
        QFETCH(QString, panel);
        QFETCH(bool, backupsEnabled);
        // Start from a kind other than the one clicked.
        m_session->TMyApplicationOptions.DB_ConnectKind = button == QLatin1String("rbRemoteIntConnect") ? 2 : 3;
        openDialog();
        click(button.toLatin1().constData());
        // Exactly the panel named in the row is visible; the other two are hidden.
        for (const char *name : {"pnlLocal", "pnlRemoteLAN", "pnlRemoteInt"}) {
            QWidget *shown = m_dialog->findChild<QWidget *>(QLatin1String(name));
            QVERIFY(shown);
            QCOMPARE(shown->isVisible(), panel == QLatin1String(name));
        }
        // Backup controls are enabled only in the local row; both remote kinds disable them.
        for (const char *name : {"chbAutoBackup", "chbDeleteOldBackups", "edDeleteOldBackupsDays"})
            QCOMPARE(m_dialog->findChild<QWidget *>(QLatin1String(name))->isEnabled(), backupsEnabled);
    }

    void lanServerAndFileGiveTheDatabaseString()
    {
        openDialog();
        // The spy is created before any click, so it counts every emission this dialog makes.
        QSignalSpy applied(m_dialog.get(), &TfrmOptions::optionsApplied);
        click("rbRemoteLANConnect");
        retype("edRemoteLANServer", QStringLiteral("srv"));
        retype("edRemoteLANFilename", QStringLiteral("d:\\base.fdb"));
        click("btnOk");
        QCOMPARE(m_messages->count(), 0);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QCOMPARE(applied.count(), 1);
        // Server and file are joined by a colon: "srv" and "d:\base.fdb" give "srv:d:\base.fdb".
        QCOMPARE(m_session->TMyApplicationOptions.ConnectDatabase, QStringLiteral("srv:d:\\base.fdb"));
        QCOMPARE(m_session->TMyApplicationOptions.ConnectParams.host, QStringLiteral("srv"));
        const Registry registry;
        // The chosen kind is written to the settings file under the Database section, not only to
        // the session.
        QCOMPARE(registry.readInteger(optionsPath("Database"), QStringLiteral("DB_ConnectKind"), 0), 2);
        QCOMPARE(registry.readString(optionsPath("Database"), QStringLiteral("DB_RemoteLANFilename")),
                 QStringLiteral("d:\\base.fdb"));
    }

    void cancelInThePasswordDialogKeepsThePassword()
    {
        m_session->TMyApplicationOptions.DB_RemoteLANPassword = QStringLiteral("old");
        // Saved first, so the LoadOptions below can only read "old" back if Ok wrote the old
        // password again.
        QVERIFY(SaveOptions(*m_session));
        openDialog();
        click("rbRemoteLANConnect");
        // The password dialog opens empty even with a password stored, and Cancel leaves the mask
        // at three asterisks for "old".
        QCOMPARE(changePassword("btnChangeLANPassword", QStringLiteral("newpassword"), "btnCancel"), QString());
        QCOMPARE(FIND_CHILD(QLineEdit, m_dialog, "edRemoteLANPassword")->text(), QStringLiteral("***"));
        click("btnOk");
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_session->TMyApplicationOptions.DB_RemoteLANPassword, QStringLiteral("old"));
        LoadOptions(*m_session);
        QCOMPARE(m_session->TMyApplicationOptions.DB_RemoteLANPassword, QStringLiteral("old"));
    }

    void okInThePasswordDialogStoresTheNewPasswordOnOk()
    {
        openDialog();
        click("rbRemoteIntConnect");
        // Both passwords go to the dialog's own state; the session keeps the empty default until
        // the options dialog's Ok.
        QCOMPARE(changePassword("btnChangeIntPassword", QStringLiteral("first"), "btnOk"), QString());
        // Shown again, the password dialog starts empty.
        QCOMPARE(changePassword("btnChangeIntPassword", QStringLiteral("пароль-2"), "btnOk"), QString());
        QCOMPARE(FIND_CHILD(QLineEdit, m_dialog, "edRemoteIntPassword")->text(), QStringLiteral("********"));
        QCOMPARE(m_session->TMyApplicationOptions.DB_RemoteIntPassword, QString()); // nothing taken before Ok
        click("btnOk");
        QCOMPARE(m_session->TMyApplicationOptions.DB_RemoteIntPassword, QStringLiteral("пароль-2"));
        // With the Internet kind chosen, the password used for connecting follows the Internet
        // password.
        QCOMPARE(m_session->TMyApplicationOptions.ConnectPassword, QStringLiteral("пароль-2"));
        // The settings file does not hold the password as plain UTF-8 text, yet reloading gives it
        // back unchanged.
        QVERIFY(!settingsFile().contains("пароль-2"));
        LoadOptions(*m_session);
        QCOMPARE(m_session->TMyApplicationOptions.DB_RemoteIntPassword, QStringLiteral("пароль-2"));
    }

    void sortByNameStoresNAME()
    {
        openDialog();
        auto *pages = FIND_CHILD(QTabWidget, m_dialog, "pcOptions");
        // Page 3 holds the sort combos and the Show Id check box.
        pages->setCurrentIndex(3);
        auto *combo = FIND_CHILD(QComboBox, m_dialog, "cbSortPostav");
        combo->setFocus();
        // Down moves the supplier combo from its default "Код" to "Наименование".
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), QStringLiteral("Наименование"));
        click("btnOk");
        QCOMPARE(m_session->TMyApplicationOptions.Postav, QStringLiteral("NAME"));
        const Registry registry;
        QCOMPARE(registry.readString(optionsPath("Sorting"), QStringLiteral("Postav")), QStringLiteral("NAME"));
        // The customer sort was not touched, so it is stored as its default code "ID".
        QCOMPARE(registry.readString(optionsPath("Sorting"), QStringLiteral("Pokup")), QStringLiteral("ID"));
    }

    void wrongNumberKeepsTheDialogOpenAndSavesNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("label");
        // The page is the tab that holds the field, and the label is text the error message must
        // contain.
        QTest::newRow("paper width") << "edPaperWidth" << 1 << "Ширина чековой ленты, символов";
        QTest::newRow("backup days") << "edDeleteOldBackupsDays" << 0 << "Удалять резервные копии старше, дней";
    }
    void wrongNumberKeepsTheDialogOpenAndSavesNothing()
    {
        QFETCH(QString, field);
        QFETCH(int, page);
        QFETCH(QString, label);
        openDialog();
        QSignalSpy applied(m_dialog.get(), &TfrmOptions::optionsApplied);
        auto *pages = FIND_CHILD(QTabWidget, m_dialog, "pcOptions");
        // The language buttons sit on page 2.
        pages->setCurrentIndex(2);
        click("rbLanguageEnglish");
        QVERIFY(FIND_CHILD(QRadioButton, m_dialog, "rbLanguageEnglish")->isChecked());
        pages->setCurrentIndex(page);
        // "3б" starts with a digit but is not a whole number.
        retype(field.toLatin1().constData(), QStringLiteral("3б"));
        // Leaving the field's page ensures that Ok must bring that page back itself.
        pages->setCurrentIndex(3);
        click("chbShowId");

        click("btnOk");
        // A bad number stops Ok: the dialog stays open, shows one titled message naming the field,
        // and focuses the field with its text unchanged.
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(m_messages->count(), 1);
        QCOMPARE(m_messages->messages().first().title, QStringLiteral("KALMIRA"));
        QVERIFY2(m_messages->lastText().contains(label), qPrintable(m_messages->lastText()));
        QCOMPARE(pages->currentIndex(), page);
        QLineEdit *edit = m_dialog->findChild<QLineEdit *>(field);
        QCOMPARE(m_dialog->focusWidget(), edit);
        QCOMPARE(edit->text(), QStringLiteral("3б"));
        // None of the other changes made before Ok are applied either: language stays 1, Show Id
        // stays false and no file is written.
        QCOMPARE(applied.count(), 0);
        QCOMPARE(m_session->TMyApplicationOptions.LG_LanguageId, 1);
        QCOMPARE(m_session->TMyApplicationOptions.IF_ShowId, false);
        QVERIFY(!QFile::exists(Registry::defaultFilePath()));

        // Mended, the same dialog takes everything.
        retype(field.toLatin1().constData(), QStringLiteral("42"));
        click("btnOk");
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(applied.count(), 1);
        QCOMPARE(m_session->TMyApplicationOptions.LG_LanguageId, 2);
        QCOMPARE(m_session->TMyApplicationOptions.IF_ShowId, true);
        // The page tells which field was mended, so it also picks the option and the registry
        // section that must now hold 42.
        QCOMPARE(page == 1 ? m_session->TMyApplicationOptions.FR_PaperWidth : m_session->TMyApplicationOptions.DeleteOldBackupsDays, 42);
        QCOMPARE(Registry().readInteger(optionsPath(page == 1 ? "FR" : "Database"),
                                        page == 1 ? QStringLiteral("FR_PaperWidth") : QStringLiteral("DeleteOldBackupsDays"), 0),
                 42);
    }

    void cancelChangesNothing()
    {
        openDialog();
        QSignalSpy applied(m_dialog.get(), &TfrmOptions::optionsApplied);
        auto *frType = FIND_CHILD(QComboBox, m_dialog, "cbFRType");
        // The FR type combo is on page 1.
        FIND_CHILD(QTabWidget, m_dialog, "pcOptions")->setCurrentIndex(1);
        frType->setFocus();
        QTest::keyClick(frType, Qt::Key_Down);
        // The dialog reports its current choice before Ok, showing that the key press changed it.
        QCOMPARE(m_dialog->chosenFRType(), 2);
        click("chbMenuVisible");
        click("btnCancel");
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(applied.count(), 0);
        QCOMPARE(m_session->TMyApplicationOptions.FR_Type, 1);
        QCOMPARE(m_session->TMyApplicationOptions.FR_MenuVisible, false);
        // Cancel leaves the session at its defaults and writes no settings file.
        QVERIFY(!QFile::exists(Registry::defaultFilePath()));

        // Opened again, it shows the options, not what was cancelled.
        m_dialog->show();
        // Index 0 matches FR_Type 1, the session's value, not the cancelled type 2.
        QCOMPARE(frType->currentIndex(), 0);
        QVERIFY(!FIND_CHILD(QCheckBox, m_dialog, "chbMenuVisible")->isChecked());
    }

    void helpAndRegisterButtonsByPage()
    {
        openDialog();
        auto *pages = FIND_CHILD(QTabWidget, m_dialog, "pcOptions");
        auto *help = FIND_CHILD(QPushButton, m_dialog, "btnHelp");
        // Help is disabled only on page 2, the page with the language buttons.
        const bool expected[] = {true, true, false, true};
        for (int page = 0; page < 4; ++page) {
            pages->setCurrentIndex(page);
            QCOMPARE(help->isEnabled(), expected[page]);
        }
        // The three fiscal register buttons are disabled and show the same tooltip.
        for (const char *name : {"btnTestCheck", "btnBeep", "btnDriverSetup"}) {
            auto *button = m_dialog->findChild<QPushButton *>(QLatin1String(name));
            QVERIFY2(button, name);
            QVERIFY(!button->isEnabled());
            QCOMPARE(button->toolTip(), QStringLiteral("Фискальный регистратор ещё не подключён к программе."));
        }
        QCOMPARE(FIND_CHILD(QPushButton, m_dialog, "btnTestCheck")->text(), QStringLiteral("Пробный чек"));
        QCOMPARE(FIND_CHILD(QPushButton, m_dialog, "btnDriverSetup")->text(), QStringLiteral("Настройка драйвера..."));
    }
};

QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
