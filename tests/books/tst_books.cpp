/*
 * A Qt Test suite that drives the reference book windows on a fresh, empty database for each test:
 * init creates the database, a session and a message recorder and logs in as administrator, and
 * cleanup tears them down in reverse order. The helpers act the way a user would, typing into
 * named edits, choosing combo items and clicking Ok. TestUi::whenModalShown registers the handler
 * for the next modal window, so it is set up before the action that opens one; MessageRecorder
 * collects the texts of message boxes and supplies the answers to their questions. Results are
 * checked both in the book's table and by SQL counts against the database.
 */
#include "MessageRecorder.h"
#include "TestDatabase.h"
#include "WidgetFinder.h"

#include "books/BookExchange.h"
#include "books/TfrmBookSimple.h"
#include "books/TfrmBookUser.h"
#include "books/TfrmNewUser.h"
#include "books/UserRightsLists.h"
#include "platform/data/DataRoutines.h"
#include "platform/data/CsvText.h"
#include "common/TMETADATA.h"
#include "shell/Login.h"
#include "shell/MainActions.h"
#include "shell/Session.h"
#include "shell/TfrmMain.h"
#include "books/BookWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

// The reference books on a new, empty database: an administrator sets up a
// firm's units, employees, objects, cost centres, firms and users through
// the book windows and their record dialogs.
class TestBooks : public QObject
{
    Q_OBJECT

private:
    // All three are created anew in init and released in cleanup, so no state carries over from
    // one test to the next.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<MessageRecorder> m_messages;

    void login(const QString &user, const QString &password)
    {
        // A login passes only with no message, a Connected outcome and an empty string returned by
        // start.
        const Login::Result result = Login::run(*m_session, m_db->params(), m_db->path(), user, password);
        QCOMPARE(result.message, QString());
        QCOMPARE(result.outcome, Login::Outcome::Connected);
        QCOMPARE(m_session->start(), QString());
    }

    // Returns the first value of the result as an int, so it also reads single values such as
    // KINDOB_ID or DOSTUP_ID, not only counts.
    int count(const QString &sql) const { return m_db->scalar(sql).toInt(); }

    std::unique_ptr<TfrmBookSimple> openBook(int number)
    {
        std::unique_ptr<TfrmBookSimple> book;
        // Book 10, the users book, has its own window class; every other number is built from the
        // book metadata, and qFatal stops the whole run when a number is not known there.
        if (number == 10) {
            book = std::make_unique<TfrmBookUser>(*m_session, nullptr);
        } else {
            TMTBOOK metadata;
            if (!m_session->DMMT().Metadata()->GetBookById(number, metadata))
                qFatal("no book %d", number);
            book = std::make_unique<TfrmBookSimple>(*m_session, BookDefinition::fromMetadata(metadata), nullptr);
        }
        // Shown before it is returned, so the window is open as it would be for a user.
        book->show();
        return book;
    }

    static void type(QWidget *dialog, const QString &name, const QString &text)
    {
        // Edits are found by object name, for example "edNAME" for the NAME column.
        auto *edit = dialog->findChild<QLineEdit *>(name);
        // QFAIL marks the test failed and returns from this helper only, so the caller goes on
        // running.
        if (!edit)
            QFAIL(qPrintable(QStringLiteral("no edit ") + name));
        edit->setFocus();
        edit->setText(text); // Qt Test types only ASCII keys
        // setText does not emit editingFinished, so it is emitted by hand for the bindings that
        // react to a finished edit.
        emit edit->editingFinished();
    }

    // A choice in a combo box as the user makes it.
    static void choose(QComboBox *combo, int index)
    {
        combo->setCurrentIndex(index);
        // setCurrentIndex emits only currentIndexChanged; activated, the signal of a user's
        // choice, is emitted explicitly.
        emit combo->activated(index);
    }

    static void save(QWidget *dialog)
    {
        QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
    }

    // Runs the book's action with fill() acting on the record dialog, which then saves.
    static void withDialog(TfrmBookSimple *book, const char *action, const std::function<void(QWidget *)> &fill)
    {
        // The handler has to be registered before the trigger: the record dialog runs modally, and
        // fill and save act on it while it is open.
        TestUi::whenModalShown([fill](QWidget *dialog) {
            fill(dialog);
            save(dialog);
        });
        book->action(QLatin1String(action))->trigger();
    }

    // A cost centre for the objects, made through SQL: the objects need one.
    void addCostCentre(int id, const QString &name)
    {
        // The lookup dataset is reopened after the insert so that the object dialog's combo lists
        // the new cost centre.
        m_db->exec(QStringLiteral("INSERT INTO CENTRZAT (ID, NAME, NAMEOTDEL, SLUG) VALUES (%1, '%2', 'Отдел', 'F')").arg(id).arg(name));
        ReopenKeepId(m_session->DM().cdsCentrzatLU);
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Empty, QStringLiteral("fixture"));
        m_session = std::make_unique<Session>();
        m_messages = std::make_unique<MessageRecorder>();
        // Every test starts logged in as the administrator with password "123".
        login(QStringLiteral("Администратор"), QStringLiteral("123"));
    }
    void cleanup()
    {
        // A test may already have stopped the session, as the user tests do, so it is stopped only
        // while still connected.
        if (m_session->TGL.Connected)
            m_session->stop(QString());
        // The connection is closed before the session and the database fixture are released.
        FirebirdConnection::close();
        m_messages.reset();
        m_session.reset();
        m_db.reset();
    }

    // ---------------------------------------------------------------- the record cycle

    void createCopyEditDelete_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("edits");  // field=value pairs for a new record
        QTest::addColumn<QStringList>("copyEdits"); // what the copy must change to stay unique
        QTest::addColumn<QString>("copyCheck");  // the copied column and the value it keeps
        // In each row the second edit is the one looked up after creation, and copyEdits change
        // only the values that must differ for the copy to stay unique: for units the ID and the
        // NAME, otherwise the ID or TABNOM.
        QTest::newRow("units") << 2 << "EDIZM" << QStringList{"ID=5", "NAME=шт", "OKEI_KOD=796", "FULLNAME=Штука"} << QStringList{"ID=6", "NAME=шт."}
                               << "FULLNAME=Штука";
        QTest::newRow("employees") << 6 << "SOTRUD"
                                   << QStringList{"TABNOM=17", "FAM=Петров", "IMJ=Иван", "OTC=Ильич", "DOLGNOST=Кладовщик"}
                                   << QStringList{"TABNOM=18"} << "DOLGNOST=Кладовщик";
        QTest::newRow("objects") << 7 << "OBEKT" << QStringList{"ID=3", "NAME=Склад №2", "ADRES=Лесная, 1"} << QStringList{"ID=4"}
                                 << "ADRES=Лесная, 1";
        QTest::newRow("cost centres") << 8 << "CENTRZAT" << QStringList{"ID=7", "NAME=Цех", "NAMEOTDEL=Производство"} << QStringList{"ID=8"}
                                      << "NAMEOTDEL=Производство";
        QTest::newRow("firms") << 9 << "FIRM" << QStringList{"ID=2", "NAME=ООО \"Ромашка\"", "INN=7701234567"} << QStringList{"ID=3"}
                               << "INN=7701234567";
    }
    void createCopyEditDelete()
    {
        QFETCH(int, number);
        QFETCH(QString, table);
        QFETCH(QStringList, edits);
        QFETCH(QStringList, copyEdits);
        QFETCH(QString, copyCheck);
        // Objects need a cost centre, so for book 7 one is added first and then chosen in the
        // dialog.
        if (number == 7)
            addCostCentre(1, QStringLiteral("Основной"));
        auto book = openBook(number);
        const int before = book->table().count();

        withDialog(book.get(), "acAppend", [&](QWidget *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Новая запись"));
            for (const QString &pair : edits)
                type(dialog, QStringLiteral("ed") + pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
            if (number == 7)
                choose(FIND_CHILD(QComboBox, dialog, "cbCENTRZAT_ID"), 0);
        });
        QCOMPARE(m_messages->texts().join(QLatin1Char('|')), QString());
        QCOMPARE(book->table().count(), before + 1);
        const QString firstName = edits.at(1).section(QLatin1Char('='), 1);
        // For employees this checks FAM='Петров'; any single quote in the value is doubled so
        // that, for example, O'Brien would be compared as 'O''Brien'.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, edits.at(1).section('=', 0, 0) + "='" + QString(firstName).replace("'", "''") + "'")), 1);
        QCOMPARE(book->statusText(), QStringLiteral("Записей в справочнике: %1").arg(before + 1));
        if (number == 9)
            QCOMPARE(m_db->scalar(QStringLiteral("SELECT SLUG FROM FIRM WHERE NAME='ООО \"Ромашка\"'")).toString().trimmed(), QStringLiteral("F"));
        if (number == 7)
            QCOMPARE(count(QStringLiteral("SELECT KINDOB_ID FROM OBEKT WHERE ID=3")), 1);

        // The copy starts with the copied columns of the current record.
        withDialog(book.get(), "acAppendCopy", [&](QWidget *dialog) {
            // The copied value must already be in the copy dialog before anything is typed, for
            // example ADRES "Лесная, 1" for objects.
            QCOMPARE(FIND_CHILD(QLineEdit, dialog, qPrintable("ed" + copyCheck.section('=', 0, 0)))->text(), copyCheck.section('=', 1));
            for (const QString &pair : copyEdits)
                type(dialog, QStringLiteral("ed") + pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        });
        QCOMPARE(m_messages->texts().join(QLatin1Char('|')), QString());
        // After the copy, the original and the copy share the copied value, so exactly two rows
        // have it.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2='%3'").arg(table, copyCheck.section('=', 0, 0), copyCheck.section('=', 1))), 2);

        // Editing changes the current record only.
        withDialog(book.get(), "acEdit", [&](QWidget *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Редактирование записи"));
            // The copied column of the current record, the copy, is changed; the following count
            // shows the original kept its value.
            type(dialog, QStringLiteral("ed") + copyCheck.section('=', 0, 0), QStringLiteral("Изменено"));
        });
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2='Изменено'").arg(table, copyCheck.section('=', 0, 0))), 1);
        const int stored = count(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        // The append and the copy each added one row, while the edit added none: before + 2.
        QCOMPARE(book->table().count(), before + 2);

        // Deleting asks first.
        m_messages->answerNext(QMessageBox::No);
        book->action(QStringLiteral("acDelete"))->trigger();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ") + table), stored);
        m_messages->answerNext(QMessageBox::Yes);
        book->action(QStringLiteral("acDelete"))->trigger();
        QCOMPARE(m_messages->lastText(), QStringLiteral("Удалить запись из справочника?"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ") + table), stored - 1);
        // The status line follows the deletion, back down to before + 1.
        QCOMPARE(book->statusText(), QStringLiteral("Записей в справочнике: %1").arg(before + 1));
        // Every change went into the action log: opened, created, copied, edited, deleted.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM LOGTAB WHERE OPER_ID IN (15, 32, 33, 34, 35)")), 5);
    }

    void requiredFieldsAreNamed_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        // The message lists the captions of the empty required fields, one per line in form order,
        // each followed by a line break.
        QTest::newRow("units") << 2 << "Заполните поля:\n\nКод\nНаименование\n";
        QTest::newRow("employees") << 6 << "Заполните поля:\n\nТабельный номер\nФамилия\nИмя\nОтчество\nДолжность\n";
        QTest::newRow("objects") << 7 << "Заполните поля:\n\nКод\nНаименование\nЦентр затрат\n";
        QTest::newRow("cost centres") << 8 << "Заполните поля:\n\nКод\nНаименование\nНаименование отдела\n";
        QTest::newRow("firms") << 9 << "Заполните поля:\n\nКод\nНаименование\n";
        QTest::newRow("users") << 10 << "Заполните поля:\n\nЛогин\nФИО\n";
    }
    void requiredFieldsAreNamed()
    {
        QFETCH(int, number);
        QFETCH(QString, message);
        auto book = openBook(number);
        const int rows = book->table().count();
        bool stayedOpen = false;
        TestUi::whenModalShown([&](QWidget *dialog) {
            // Blank means spaces too.
            if (number == 6)
                type(dialog, QStringLiteral("edFAM"), QStringLiteral("   "));
            save(dialog);
            // The dialog is still visible after Ok only if the save was refused.
            stayedOpen = dialog->isVisible();
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnCancel"), Qt::LeftButton);
        });
        book->action(QStringLiteral("acAppend"))->trigger();
        QVERIFY(stayedOpen);
        QCOMPARE(m_messages->texts(), QStringList{message});
        QCOMPARE(book->table().count(), rows);
        // After Cancel the dataset is back in Browse state, with no new record left open.
        QCOMPARE(book->table().rows().state(), DataSet::State::Browse);
    }

    void objectKindShowsItsFields()
    {
        addCostCentre(1, QStringLiteral("Основной"));
        auto book = openBook(7);
        withDialog(book.get(), "acAppend", [&](QWidget *dialog) {
            QVERIFY(FIND_CHILD(QLineEdit, dialog, "edADRES")->isVisible());
            QVERIFY(!FIND_CHILD(QLineEdit, dialog, "edGOSNOM")->isVisible());
            type(dialog, QStringLiteral("edID"), QStringLiteral("9"));
            type(dialog, QStringLiteral("edNAME"), QStringLiteral("Газель"));
            type(dialog, QStringLiteral("edADRES"), QStringLiteral("Гараж"));
            choose(FIND_CHILD(QComboBox, dialog, "cbCENTRZAT_ID"), 0);
            // Choosing kind 4 hides the address edit and shows the registration number edit; ADRES
            // was typed before the switch.
            FIND_CHILD(QRadioButton, dialog, "rbKind4")->click();
            QVERIFY(!FIND_CHILD(QLineEdit, dialog, "edADRES")->isVisible());
            QVERIFY(FIND_CHILD(QLineEdit, dialog, "edGOSNOM")->isVisible());
            type(dialog, QStringLiteral("edGOSNOM"), QStringLiteral("А123ВС"));
        });
        // The hidden field keeps its value; the grid names the kind.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM OBEKT WHERE ID=9 AND KINDOB_ID=4 AND ADRES='Гараж' AND GOSNOM='А123ВС'")), 1);
        // The grid's current row names the kind chosen by the radio button.
        QCOMPARE(book->table().rows().value(QStringLiteral("KINDOB_NAME")).toString(), QStringLiteral("Транспорт"));
    }

    // ---------------------------------------------------------------- refusals

    void refusedDeletionKeepsTheRecord()
    {
        m_db->exec(QStringLiteral("INSERT INTO EDIZM (ID, NAME) VALUES (1, 'шт')"));
        m_db->exec(QStringLiteral("INSERT INTO EDIZM (ID, NAME) VALUES (2, 'кг')"));
        // The goods row uses unit 2 as its default unit, so deleting unit 2 is refused by the
        // database.
        m_db->exec(QStringLiteral("INSERT INTO TOVAR (ID, NAME, KRNAME, DEF_EDIZM_ID, GR_ID) VALUES (1, 'Гвозди', 'Гвозди', 2, 0)"));
        auto book = openBook(2);
        QVERIFY(book->table().rows().locate(QStringLiteral("ID"), 2));
        m_messages->answerNext(QMessageBox::Yes);
        bool errorShown = false;
        TestUi::whenModalShown([&](QWidget *window) {
            // The database error window is recognised by its object name and closed so that the
            // delete action can finish.
            errorShown = window->objectName() == QLatin1String("frmErrorDB");
            window->close();
        });
        book->action(QStringLiteral("acDelete"))->trigger();
        QVERIFY(errorShown);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EDIZM")), 2);
        QCOMPARE(book->table().count(), 2);
        QCOMPARE(book->table().rows().value(QStringLiteral("ID")).toInt(), 2);
        // The refused delete leaves nothing pending, the row is back and is still the current one.
        QVERIFY(!book->table().rows().hasPendingChanges());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM LOGTAB WHERE OPER_ID=17")), 1);
        // The book stays usable.
        withDialog(book.get(), "acEdit", [&](QWidget *dialog) { type(dialog, QStringLiteral("edFULLNAME"), QStringLiteral("Килограмм")); });
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EDIZM WHERE ID=2 AND FULLNAME='Килограмм'")), 1);
    }

    void secondWorkstationsSaveIsRefused()
    {
        // The row is inserted before the book opens, so the book reads 'Цех'; the update below
        // changes the row behind the book's back.
        m_db->exec(QStringLiteral("INSERT INTO CENTRZAT (ID, NAME, NAMEOTDEL, SLUG) VALUES (1, 'Цех', 'Отдел', 'F')"));
        auto book = openBook(8);
        // Another workstation changes the record after this one read it.
        m_db->exec(QStringLiteral("UPDATE CENTRZAT SET NAME='Цех №1' WHERE ID=1"));
        bool stayedOpen = false;
        TestUi::whenModalShown([&](QWidget *dialog) {
            type(dialog, QStringLiteral("edNAMEOTDEL"), QStringLiteral("Сборка"));
            save(dialog);
            stayedOpen = dialog->isVisible();
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnCancel"), Qt::LeftButton);
        });
        book->action(QStringLiteral("acEdit"))->trigger();
        QVERIFY(stayedOpen);
        // The refusal message must say that the record was changed by another user.
        QVERIFY(m_messages->lastText().contains(QStringLiteral("другим пользователем")));
        // Neither change wins over the other: the name stays as the other workstation set it and
        // NAMEOTDEL keeps its old value.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CENTRZAT WHERE ID=1 AND NAME='Цех №1' AND NAMEOTDEL='Отдел'")), 1);
        QVERIFY(!book->table().rows().hasPendingChanges());
    }

    // ---------------------------------------------------------------- order and search

    void sortAndQuickSearchTakeTextLiterally()
    {
        // The names contain a quote, a percent sign and, further down, an SQL fragment, to show
        // that sorting and searching take the text literally.
        for (const auto &[id, name] : {std::pair{1, "ящик"}, {2, "50% скидки"}, {3, "O'Brien"}, {4, "бухта"}, {5, "кг"}})
            m_db->exec(QStringLiteral("INSERT INTO EDIZM (ID, NAME) VALUES (%1, '%2')").arg(id).arg(QString::fromUtf8(name).replace("'", "''")));
        auto book = openBook(2);
        DataSet &rows = book->table().rows();
        // The search field follows the sort order: ID at first, NAME after miSort2 is triggered.
        QCOMPARE(book->table().searchField(), QStringLiteral("ID"));
        book->action(QStringLiteral("miSort2"))->trigger();
        QCOMPARE(book->table().searchField(), QStringLiteral("NAME"));
        QVERIFY(rows.query().sql().contains(QStringLiteral("\nORDER BY NAME")));
        // Each search runs the quick search dialog, whose label names the search field, and
        // returns the NAME of the row the book lands on.
        const auto find = [&](const QString &text) {
            TestUi::whenModalShown([text](QWidget *dialog) {
                QCOMPARE(FIND_CHILD(QLabel, dialog, "Label1")->text(), QStringLiteral("Наименование"));
                FIND_CHILD(QLineEdit, dialog, "Edit1")->setText(text);
                QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
            });
            book->action(QStringLiteral("acFastFind"))->trigger();
            return rows.value(QStringLiteral("NAME")).toString();
        };
        QCOMPARE(find(QStringLiteral("O'B")), QStringLiteral("O'Brien"));
        QCOMPARE(find(QStringLiteral("50%")), QStringLiteral("50% скидки"));
        QCOMPARE(find(QStringLiteral("бу")), QStringLiteral("бухта"));
        // No name starts with "в", so the search lands on the nearest name after it in sort order.
        QCOMPARE(find(QStringLiteral("в")), QStringLiteral("кг")); // the nearest after
        // The apostrophe sorts before "5", so the nearest name after this text is "50% скидки";
        // the row count below shows that nothing was filtered out.
        QCOMPARE(find(QStringLiteral("' OR 1=1 --")), QStringLiteral("50% скидки"));
        QCOMPARE(rows.rowCount(), 5);
    }

    // ---------------------------------------------------------------- export and import

    void exportedRowsImportBackTheSame()
    {
        // The values include the separator, double quotes and a NULL, to show that each of them
        // survives the export and the import.
        m_db->exec(QStringLiteral("INSERT INTO EDIZM (ID, NAME, FULLNAME, OKEI_KOD) VALUES (1, 'шт', 'Штука; единица', '796')"));
        m_db->exec(QStringLiteral("INSERT INTO EDIZM (ID, NAME, FULLNAME, OKEI_KOD) VALUES (2, 'м', 'Метр \"погонный\"', '006')"));
        m_db->exec(QStringLiteral("INSERT INTO EDIZM (ID, NAME, FULLNAME, OKEI_KOD) VALUES (3, 'кг', NULL, '166')"));
        auto book = openBook(2);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("units.csv"));
        const QStringList chosen{QStringLiteral("FULLNAME"), QStringLiteral("ID"), QStringLiteral("NAME")};

        TestUi::whenModalShown([&](QWidget *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Экспорт справочника"));
            // The export dialog starts with every column, each followed by "; ".
            QCOMPARE(FIND_CHILD(QPlainTextEdit, dialog, "mmFields")->toPlainText(), QStringLiteral("ID; NAME; FULLNAME; OKEI_KOD; "));
            // The nested handler is registered before btnFields is clicked, because the field
            // picker opens as a modal window of its own.
            TestUi::whenModalShown([&](QWidget *fields) {
                QTest::mouseClick(FIND_CHILD(QPushButton, fields, "btnRemoveAll"), Qt::LeftButton);
                auto *available = FIND_CHILD(QListWidget, fields, "lbAvailable");
                for (const QString &name : chosen) {
                    available->setCurrentItem(available->findItems(name, Qt::MatchExactly).value(0));
                    QTest::mouseClick(FIND_CHILD(QPushButton, fields, "btnAdd"), Qt::LeftButton);
                }
                QTest::mouseClick(FIND_CHILD(QPushButton, fields, "btnOk"), Qt::LeftButton);
            });
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnFields"), Qt::LeftButton);
            type(dialog, QStringLiteral("edFile"), path);
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
        });
        book->action(QStringLiteral("acExport"))->trigger();
        QCOMPARE(m_messages->lastText(), QStringLiteral("Экспорт содержимого справочника закончен.\nСохранено строк: 3"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(CsvText::decodeFile(file.readAll()),
                 QStringLiteral("\"Штука; единица\";1;шт\r\n\"Метр \"\"погонный\"\"\";2;м\r\n;3;кг\r\n"));
        file.close();

        // Into the emptied book: the same rows come back.
        m_db->exec(QStringLiteral("DELETE FROM EDIZM"));
        book->action(QStringLiteral("acReload"))->trigger();
        QCOMPARE(book->table().count(), 0);
        TestUi::whenModalShown([&](QWidget *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Импорт справочника"));
            TestUi::whenModalShown([&](QWidget *fields) {
                auto *picked = FIND_CHILD(QListWidget, fields, "lbChosen");
                // The import picker starts with all four columns: removing row 3 (OKEI_KOD) and
                // then moving row 2 (FULLNAME) up twice gives FULLNAME, ID, NAME, the order of the
                // file.
                picked->setCurrentRow(3); // OKEI_KOD
                QTest::mouseClick(FIND_CHILD(QPushButton, fields, "btnRemove"), Qt::LeftButton);
                picked->setCurrentRow(2); // FULLNAME to the top
                QTest::mouseClick(FIND_CHILD(QPushButton, fields, "btnUp"), Qt::LeftButton);
                QTest::mouseClick(FIND_CHILD(QPushButton, fields, "btnUp"), Qt::LeftButton);
                QTest::mouseClick(FIND_CHILD(QPushButton, fields, "btnOk"), Qt::LeftButton);
            });
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnFields"), Qt::LeftButton);
            QCOMPARE(FIND_CHILD(QPlainTextEdit, dialog, "mmFields")->toPlainText(), QStringLiteral("FULLNAME; ID; NAME; "));
            type(dialog, QStringLiteral("edFile"), path);
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnOk"), Qt::LeftButton);
        });
        book->action(QStringLiteral("acImport"))->trigger();
        QCOMPARE(m_messages->lastText(), QStringLiteral("Импорт в справочник закончен.\nДобавлено строк: 3"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EDIZM WHERE ID=1 AND NAME='шт' AND FULLNAME='Штука; единица'")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EDIZM WHERE ID=2 AND NAME='м' AND FULLNAME='Метр \"погонный\"'")), 1);
        // The empty first value of the third line reads back as NULL, not as an empty string.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EDIZM WHERE ID=3 AND NAME='кг' AND FULLNAME IS NULL")), 1);
        QCOMPARE(book->table().count(), 3);
        QCOMPARE(book->statusText(), QStringLiteral("Записей в справочнике: 3"));
    }

    void damagedImportAddsNothing_data()
    {
        QTest::addColumn<QString>("third");
        QTest::addColumn<QString>("reason");
        QTest::newRow("too few values") << "3" << "Строка 3: значений 1, а выбрано полей 2.";
        QTest::newRow("too many values") << "3;кг;лишнее" << "Строка 3: значений 3, а выбрано полей 2.";
        QTest::newRow("text for a number") << "три;кг" << "Строка 3:";
        QTest::newRow("duplicate ID") << "1;кг" << "Строка 3:";
    }
    void damagedImportAddsNothing()
    {
        QFETCH(QString, third);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("units.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(CsvText::encodeFile({QStringLiteral("1;шт"), QStringLiteral("2;м"), third, QStringLiteral("4;л")}));
        file.close();
        auto book = openBook(2);
        BookExchange exchange(book->table());
        try {
            exchange.importFile(path, {QStringLiteral("ID"), QStringLiteral("NAME")}, QLatin1Char(';'));
            QFAIL("the import went through");
        } catch (const BookImportError &error) {
            QVERIFY2(error.message().startsWith(reason), qPrintable(error.message()));
        }
        // No rows at all remain, so the two good lines read before the bad one were not kept
        // either.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EDIZM")), 0);
    }

    void importedIdsMoveTheGenerator_data()
    {
        QTest::addColumn<int>("generator");
        QTest::addColumn<int>("nextId"); // the generator after the import
        // The file's largest ID is 500: a generator at 20 is moved up to 500, while one already at
        // 900 stays at 900.
        QTest::newRow("behind the file") << 20 << 500;
        QTest::newRow("ahead of the file") << 900 << 900; // left where it stands
    }
    void importedIdsMoveTheGenerator()
    {
        QFETCH(int, generator);
        QFETCH(int, nextId);
        m_db->exec(QStringLiteral("SET GENERATOR GEN_SOTRUD_ID TO %1").arg(generator));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("staff.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(CsvText::encodeFile({QStringLiteral("500;1;Иванов;Иван;Иванович;Кладовщик"),
                                        QStringLiteral("12;2;Сидоров;Петр;Петрович;Продавец")}));
        file.close();
        auto book = openBook(6);
        BookExchange exchange(book->table());
        QCOMPARE(exchange.importFile(path, {"ID", "TABNOM", "FAM", "IMJ", "OTC", "DOLGNOST"}, QLatin1Char(';')), 2);
        // GEN_ID with step 0 reads the generator's value without moving it.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT GEN_ID(GEN_SOTRUD_ID, 0) FROM RDB$DATABASE")).toInt(), nextId);
    }

    // ---------------------------------------------------------------- users and rights

    void newUserLogsInWithHisPassword()
    {
        auto book = openBook(10);
        QCOMPARE(book->windowTitle(), QStringLiteral("Справочник: Пользователи"));
        withDialog(book.get(), "acAppend", [&](QWidget *dialog) {
            // A new user's dialog shows the warehouse note, keeps the warehouse button disabled,
            // and starts with APP_MANAG checked and PROD_EN_CHCENA unchecked.
            QVERIFY(!FIND_CHILD(QLabel, dialog, "lbNoteSklad")->isHidden());
            QVERIFY(!FIND_CHILD(QPushButton, dialog, "btnEditSklad")->isEnabled());
            QVERIFY(FIND_CHILD(QCheckBox, dialog, "chbAPP_MANAG")->isChecked());
            QVERIFY(!FIND_CHILD(QCheckBox, dialog, "chbPROD_EN_CHCENA")->isChecked());
            type(dialog, QStringLiteral("edLOGIN"), QStringLiteral("Кладовщик"));
            // The password is typed with spaces around it; the login further down uses the trimmed
            // "секрет".
            type(dialog, QStringLiteral("edPASSWD"), QStringLiteral("  секрет  "));
            type(dialog, QStringLiteral("edFIO"), QStringLiteral("Петров И.И."));
        });
        QCOMPARE(m_messages->texts().join(QLatin1Char('|')), QString());
        const int id = m_db->scalar(QStringLiteral("SELECT ID FROM USERTAB WHERE LOGIN='Кладовщик'")).toInt();
        QVERIFY(id > 1);
        // The grid shows that a password is set, never what it is.
        QVERIFY(book->table().rows().locate(QStringLiteral("ID"), id));
        QCOMPARE(book->table().rows().field(QStringLiteral("PASSWD"))->displayText(), QStringLiteral("<есть>"));
        QCOMPARE(book->table().rows().value(QStringLiteral("PASSWD_DISP")).toString(), QStringLiteral("<есть>"));
        QVERIFY(!BookExchange(book->table()).exportFields().contains(QStringLiteral("PASSWD")));
        // The password is stored in USERSECRET only as a value starting with "pbkdf2-sha256$", and
        // exactly one such row exists for the user.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM USERSECRET WHERE USER_ID=%1 AND PASSWD STARTING WITH 'pbkdf2-sha256$'").arg(id)), 1);

        // Rights: a warehouse level and no goods book, edited in the user's dialog.
        m_db->exec(QStringLiteral("INSERT INTO SLOCAT (ID, LID, NAME, SLUG, SKLADFLAG, PARENT_ID, LEVELI) VALUES (5, 5, 'Склад', '1', 'T', 0, 0)"));
        ReopenKeepId(m_session->DM().cdsSkladLU2);
        withDialog(book.get(), "acEdit", [&](QWidget *dialog) {
            auto *user = static_cast<TfrmNewUser *>(dialog);
            QVERIFY(user->lists().warehouses.locate(QStringLiteral("SKLAD_ID"), 5));
            TestUi::whenModalShown([](QWidget *level) {
                auto *combo = FIND_CHILD(QComboBox, level, "cbDOSTUP_ID");
                // The level is chosen by the start of its text, not by its position in the combo.
                choose(combo, combo->findText(QStringLiteral("Полный доступ"), Qt::MatchStartsWith));
                QTest::mouseClick(FIND_CHILD(QPushButton, level, "btnOk"), Qt::LeftButton);
            });
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnEditSklad"), Qt::LeftButton);
            // All 10 books are available at first; unchecking item 1, the units book, leaves 9.
            QCOMPARE(FIND_CHILD(QLineEdit, dialog, "edBooksCount")->text(), QStringLiteral("Доступно справочников: 10"));
            TestUi::whenModalShown([](QWidget *books) {
                auto *list = FIND_CHILD(QListWidget, books, "clbItems");
                list->item(1)->setCheckState(Qt::Unchecked); // units
                QTest::mouseClick(FIND_CHILD(QPushButton, books, "btnOk"), Qt::LeftButton);
            });
            QTest::mouseClick(FIND_CHILD(QPushButton, dialog, "btnBooks"), Qt::LeftButton);
            QCOMPARE(FIND_CHILD(QLineEdit, dialog, "edBooksCount")->text(), QStringLiteral("Доступно справочников: 9"));
        });
        QCOMPARE(m_messages->texts().join(QLatin1Char('|')), QString());
        // The level chosen above is expected to be stored as DOSTUP_ID 2 for this user at
        // warehouse 5.
        QCOMPARE(count(QStringLiteral("SELECT DOSTUP_ID FROM USERDOST WHERE USER_ID=%1 AND SKLAD_ID=5").arg(id)), 2);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT BENABLED FROM DOSTUPBOOKS WHERE USER_ID=%1 AND BOOK_ID=2").arg(id)).toString().trimmed(),
                 QStringLiteral("F"));
        // The password stayed as it was.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM USERSECRET WHERE USER_ID=%1").arg(id)), 1);
        // The book window is closed before the session is stopped.
        book.reset();

        // The new user logs in with the trimmed password and gets no units book.
        m_session->stop(QString());
        login(QStringLiteral("Кладовщик"), QStringLiteral("секрет"));
        QCOMPARE(m_session->TGL.UserId, id);
        const MainActionDef *units = FindMainAction(QStringLiteral("acBookEdizm"));
        // A refusal text that is not empty means the main action is refused: the units book is
        // refused, while the employees book stays open to him.
        QVERIFY(!MainActionRefusal(*units, *m_session).isEmpty());
        QVERIFY(MainActionRefusal(*FindMainAction(QStringLiteral("acBookSotrud")), *m_session).isEmpty());
        // Nor can any window change it for him.
        auto unitsBook = openBook(2);
        QVERIFY(!unitsBook->action(QStringLiteral("acAppend"))->isEnabled());
        // Opening the window is not enough to change the book: the append action is disabled, and
        // starting a record in code throws BookRightError.
        QVERIFY_THROWS_EXCEPTION(BookRightError, unitsBook->table().startNew());
    }

    void importedUsersGetHashedPasswords()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("users.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first user's password has spaces around it, and the second user has none at all,
        // which leaves him without a USERSECRET row.
        file.write(CsvText::encodeFile({QStringLiteral("7;Кассир2;  тайна ;Кассир Второй"), QStringLiteral("8;Гость;;Без пароля")}));
        file.close();
        auto book = openBook(10);
        QCOMPARE(BookExchange(book->table()).importFile(path, {"ID", "LOGIN", "PASSWD", "FIO"}, QLatin1Char(';')), 2);
        // The flags the file leaves out are a new user's; the password is kept only as a hash.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM USERTAB WHERE ID=7 AND APP_MANAG='T' AND PROD_EN_CHCENA='F' AND RM=0")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM USERSECRET WHERE USER_ID=7 AND PASSWD STARTING WITH 'pbkdf2-sha256$'")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM USERSECRET WHERE USER_ID=8")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM USERTAB WHERE PASSWD CONTAINING 'тайна'")), 0);
        // The generator is moved up to the largest imported ID, 8.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT GEN_ID(GEN_USERTAB_ID, 0) FROM RDB$DATABASE")).toInt(), 8);
        book.reset();
        m_session->stop(QString());
        // The stored password was trimmed on import, so "тайна" without the spaces logs in as user
        // 7.
        login(QStringLiteral("Кассир2"), QStringLiteral("тайна"));
        QCOMPARE(m_session->TGL.UserId, 7);
    }

    void mainWindowOpensEachBookOnce()
    {
        TfrmMain window(*m_session);
        // attach connects the book openers to the main window's actions before the window is
        // shown.
        BookWindows books(*m_session, window);
        books.attach();
        window.show();
        const std::pair<const char *, const char *> actions[] = {
            {"acBookEdizm", "frmBookEdizm"}, {"acBookSotrud", "frmBookSotrud"}, {"acBookObekt", "frmBookObekt"},
            {"acBookCentrzat", "frmBookCentrzat"}, {"acBookFirm", "frmBookFirm"}, {"acBookUser", "frmBookUser"}};
        for (const auto &[action, name] : actions) {
            QVERIFY2(window.action(QLatin1String(action))->isEnabled(), action);
            window.action(QLatin1String(action))->trigger();
            // The second trigger must bring the open window forward rather than make another, so
            // exactly one child of that name exists.
            window.action(QLatin1String(action))->trigger();
            QCOMPARE(window.findChildren<TfrmBookSimple *>(QLatin1String(name)).size(), 1);
        }
        QCOMPARE(window.findChild<TfrmBookSimple *>(QStringLiteral("frmBookFirm"))->windowTitle(), QStringLiteral("Справочник: Фирмы"));
        QCOMPARE(m_messages->texts().join(QLatin1Char('|')), QString());
    }

    void documentRightMarks_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("insert");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("marks");
        // At level 2 each right gives its letter, or two spaces when it is missing, joined by "-":
        // with no edit right the result is "В-  -У"; at levels 1 and 0 the result is empty
        // whatever the rights.
        QTest::newRow("all") << 2 << true << true << true << "В-Р-У";
        QTest::newRow("no edit") << 2 << true << false << true << "В-  -У";
        QTest::newRow("none") << 2 << false << false << false << "  -  -  ";
        QTest::newRow("view level") << 1 << true << true << true << "";
        QTest::newRow("hidden") << 0 << true << true << true << "";
    }
    void documentRightMarks()
    {
        QFETCH(int, level);
        QFETCH(bool, insert);
        QFETCH(bool, edit);
        QFETCH(bool, remove);
        QFETCH(QString, marks);
        QCOMPARE(UserRightsLists::operationMarks(level, insert, edit, remove), marks);
    }

    void csvValuesReadBackAsWritten_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::newRow("plain") << QStringList{"1", "шт", ""};
        QTest::newRow("separator") << QStringList{"a;b", ";", "c"};
        QTest::newRow("quotes") << QStringList{"\"", "say \"hi\"", "\"\""};
        QTest::newRow("line break") << QStringList{"two\nlines", "x"};
        QTest::newRow("empty last") << QStringList{"x", ""};
    }
    void csvValuesReadBackAsWritten()
    {
        QFETCH(QStringList, values);
        // One line made from the values is followed by a line "z", and the text is passed through
        // file encoding and decoding before it is parsed.
        const QString text = CsvText::decodeFile(CsvText::encodeFile({CsvText::joinLine(values, ';'), QStringLiteral("z")}));
        const QList<CsvText::Record> records = CsvText::parse(text, ';');
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(0).values, values);
        QCOMPARE(records.at(1).values, QStringList{"z"});
        QCOMPARE(records.at(1).line, 2 + int(values.join(QString()).count(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestBooks)
#include "tst_books.moc"
