/*
 * Drives the record-dialog base through a small subclass bound to a SCRATCH table. The table has a
 * primary key on ID and a unique constraint on NAME. Each test opens the dialog over a dataset
 * that applies on post, types into its line edits one key at a time and clicks its buttons. It
 * then checks the dialog's result and savedId, the dataset's state and pending changes, rows
 * counted straight from the database, and the message boxes caught by a recorder. init builds a
 * fresh database, the in-memory kinds and the rows dataset before every slot, and cleanup releases
 * them afterwards.
 */
#include "MessageRecorder.h"
#include "TestDatabase.h"
#include "WidgetFinder.h"
#include "common/Language.h"
#include "common/TFrameOkCancel.h"
#include "common/TfrmNewItem.h"
#include "platform/data/DataSet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// A record dialog as the books make them: a few bound controls and a check.
class ScratchDialog : public TfrmNewItem
{
public:
    // The fields bound here give the child names the tests look up: the edit on ID is found as
    // edID, and the lookup combo on KIND_ID as cbKIND_ID.
    ScratchDialog(DataSet &dataSet, bool isNew, DataSet &kinds)
        : TfrmNewItem(dataSet, isNew)
    {
        setItemTitle(QStringLiteral("Запись"));
        addLineEdit(QStringLiteral("Код"), QStringLiteral("ID"));
        addLineEdit(QStringLiteral("Наименование"), QStringLiteral("NAME"));
        // The combo lists the NAME of each kinds row and writes the chosen row's ID into KIND_ID.
        // Choosing the first kind therefore stores KIND_ID 1, as editedRecordIsStored checks.
        addLookupCombo(QStringLiteral("Вид"), QStringLiteral("KIND_ID"), &kinds, QStringLiteral("ID"), QStringLiteral("NAME"));
        addLineEdit(QStringLiteral("Шифр"), QStringLiteral("CODE"));
    }

    // accepts decides what check() returns, and checks counts its calls. Together they let a test
    // refuse a save and see whether a Save press ever reached the check.
    bool accepts = true;
    int checks = 0;

protected:
    bool check() override
    {
        ++checks;
        return accepts;
    }
};

} // namespace

// The record dialog base driven as a user would, against a scratch table
// with a unique name.
class TestRecordDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<DataSet> m_rows;
    std::unique_ptr<DataSet> m_kinds;
    std::unique_ptr<MessageRecorder> m_messages;

    // Counts rows straight from the database, bypassing the dataset, so a test sees what was
    // really stored. The default condition counts every row.
    int stored(const QString &where = QStringLiteral("1=1")) const
    {
        return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM SCRATCH WHERE ") + where).toInt();
    }

    // Showing the dialog is what puts the rows dataset into insert or edit, so tests position the
    // current row before calling this. A window that never becomes active only produces a warning,
    // and the checks that follow then fail on their own.
    std::unique_ptr<ScratchDialog> open(bool isNew)
    {
        auto dialog = std::make_unique<ScratchDialog>(*m_rows, isNew, *m_kinds);
        dialog->show();
        if (!QTest::qWaitForWindowActive(dialog.get()))
            qWarning("record dialog not active");
        return dialog;
    }

    // Selecting all the text first makes the typed characters replace the current value instead of
    // adding to it. When the edit is missing, QVERIFY2 records the failure and returns from this
    // helper only.
    static void type(QWidget *dialog, const char *name, const QString &text)
    {
        QLineEdit *edit = dialog->findChild<QLineEdit *>(QString::fromLatin1(name));
        QVERIFY2(edit, name);
        edit->setFocus();
        edit->selectAll();
        // Typed key by key; keyClicks knows only ASCII.
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Returns the text <missing> for an absent edit, so a comparison fails showing that text
    // instead of dereferencing a null pointer.
    static QString shown(QWidget *dialog, const char *name)
    {
        QLineEdit *edit = dialog->findChild<QLineEdit *>(QString::fromLatin1(name));
        return edit ? edit->text() : QStringLiteral("<missing>");
    }

private slots:
    void initTestCase()
    {
        // Language files are read from the folder of the test program itself.
        SetLanguageFolder(QCoreApplication::applicationDirPath());
    }

    void init()
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample);
        // UNQ_SCRATCH_NAME lets a test provoke a refused write by reusing record 1's name. The
        // primary key does the same for a reused ID.
        m_db->exec("CREATE TABLE SCRATCH (ID INTEGER NOT NULL, NAME VARCHAR(30) NOT NULL, KIND_ID INTEGER, CODE VARCHAR(10),"
                   " CONSTRAINT PK_SCRATCH PRIMARY KEY (ID), CONSTRAINT UNQ_SCRATCH_NAME UNIQUE (NAME))");
        // Two stored rows: ID 1 with kind 1 and ID 2 with kind 2. These are the counts of 2 that
        // later tests expect to remain.
        m_db->exec("INSERT INTO SCRATCH (ID, NAME, KIND_ID) VALUES (1, 'Первый', 1)");
        m_db->exec("INSERT INTO SCRATCH (ID, NAME, KIND_ID) VALUES (2, 'Второй', 2)");

        m_kinds = std::make_unique<DataSet>();
        m_kinds->addField(QStringLiteral("ID"), FieldType::Integer);
        m_kinds->addField(QStringLiteral("NAME"), FieldType::String, 20);
        m_kinds->openEmpty();
        // The kinds exist only in memory. The combo reads them from this dataset, not from the
        // database.
        for (const auto &[id, name] : {std::pair{1, "Основной"}, std::pair{2, "Прочий"}}) {
            m_kinds->append();
            m_kinds->setValue(QStringLiteral("ID"), id);
            m_kinds->setValue(QStringLiteral("NAME"), QString::fromUtf8(name));
            m_kinds->post();
        }

        m_rows = std::make_unique<DataSet>();
        // With the update table set and apply on post switched on, posting the record writes it to
        // SCRATCH at once. A constraint refusal therefore surfaces during the Save click itself.
        // Ordering by ID makes record 1 current after open.
        m_rows->query().setSql(QStringLiteral("SELECT ID, NAME, KIND_ID, CODE FROM SCRATCH\nORDER BY ID"));
        m_rows->setUpdateTable(QStringLiteral("SCRATCH"));
        m_rows->setApplyOnPost(true);
        m_rows->open();
        m_messages = std::make_unique<MessageRecorder>();
    }
    // Language 1 is restored first, so a slot that switched to English does not leak into the next
    // one. The datasets are released before the connection is closed and the database released.
    void cleanup()
    {
        SetInterfaceLanguage(1);
        m_messages.reset();
        m_rows.reset();
        m_kinds.reset();
        FirebirdConnection::close();
        m_db.reset();
    }

    void captionSaysNewOrEdit_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("caption");
        QTest::newRow("new") << true << false << "Новая запись";
        QTest::newRow("edit") << false << false << "Редактирование записи";
        QTest::newRow("new, english") << true << true << "New record";
        QTest::newRow("edit, english") << false << true << "Edit record";
    }
    void captionSaysNewOrEdit()
    {
        QFETCH(bool, isNew);
        QFETCH(bool, english);
        QFETCH(QString, caption);
        // The data rows show that 2 is the English interface and 1 the Russian one. LoadMessages
        // rereads the texts for the chosen language before the dialog is built.
        SetInterfaceLanguage(english ? 2 : 1);
        LoadMessages();
        auto dialog = open(isNew);
        QCOMPARE(dialog->windowTitle(), caption);
        QCOMPARE(dialog->btnOk()->text(), english ? QStringLiteral("Save") : QStringLiteral("Сохранить"));
        QCOMPARE(dialog->btnCancel()->text(), english ? QStringLiteral("Cancel") : QStringLiteral("Отмена"));
        if (!english)
            QCOMPARE(FIND_CHILD(QLabel, dialog.get(), "lbItem")->text(), QStringLiteral("Запись"));
        // Showing puts the record into insert or edit.
        QCOMPARE(m_rows->state(), isNew ? DataSet::State::Insert : DataSet::State::Edit);
        // A new record starts with focus on the first bound control. An edit opens on the current
        // row, which after open is ID 1 because the query orders by ID.
        if (isNew)
            QCOMPARE(QApplication::focusWidget(), FIND_CHILD(QLineEdit, dialog.get(), "edID"));
        else
            QCOMPARE(shown(dialog.get(), "edNAME"), QStringLiteral("Первый"));
    }

    void newRecordIsStoredAndLocated()
    {
        auto dialog = open(true);
        type(dialog.get(), "edID", QStringLiteral("10"));
        type(dialog.get(), "edNAME", QStringLiteral("Десятый"));
        type(dialog.get(), "edCODE", QStringLiteral("A-10"));
        QTest::mouseClick(dialog->btnOk(), Qt::LeftButton);

        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->checks, 1);
        // savedId reports the key of the stored row, and after the post the dataset stays
        // positioned on that row in browse state.
        QCOMPARE(dialog->savedId(), 10);
        QCOMPARE(m_messages->count(), 0);
        QCOMPARE(stored("ID = 10 AND NAME = 'Десятый' AND CODE = 'A-10'"), 1);
        QCOMPARE(m_rows->state(), DataSet::State::Browse);
        QCOMPARE(m_rows->value("ID").toInt(), 10);
        QVERIFY(!m_rows->hasPendingChanges());
    }

    void editedRecordIsStored()
    {
        QVERIFY(m_rows->locate("ID", 2));
        auto dialog = open(false);
        QCOMPARE(shown(dialog.get(), "edNAME"), QStringLiteral("Второй"));
        type(dialog.get(), "edNAME", QStringLiteral("Второй изм."));
        auto *kind = FIND_CHILD(QComboBox, dialog.get(), "cbKIND_ID");
        QVERIFY(kind);
        QCOMPARE(kind->currentText(), QStringLiteral("Прочий"));
        kind->setFocus();
        // Key Up moves the combo from the second kind to the first, so the save must store KIND_ID
        // 1.
        QTest::keyClick(kind, Qt::Key_Up);
        QCOMPARE(kind->currentText(), QStringLiteral("Основной"));
        QTest::mouseClick(dialog->btnOk(), Qt::LeftButton);

        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->savedId(), 2);
        QCOMPARE(stored("ID = 2 AND NAME = 'Второй изм.' AND KIND_ID = 1"), 1);
        QCOMPARE(stored(), 2);
        QCOMPARE(m_rows->value("ID").toInt(), 2);
    }

    void refusedSaveKeepsTheInput_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::newRow("new") << true;
        QTest::newRow("edit") << false;
    }
    // Both data rows start on record 2. In the edit case its ID 2 stays in the edit; in the new
    // case 11 is typed. Naming the record after record 1 breaks UNQ_SCRATCH_NAME. Save then shows
    // one critical message quoting the constraint and keeps the dialog open, with the typed values
    // and the dataset still in insert or edit.
    void refusedSaveKeepsTheInput()
    {
        QFETCH(bool, isNew);
        QVERIFY(m_rows->locate("ID", 2));
        auto dialog = open(isNew);
        if (isNew)
            type(dialog.get(), "edID", QStringLiteral("11"));
        type(dialog.get(), "edNAME", QStringLiteral("Первый")); // taken by record 1
        type(dialog.get(), "edCODE", QStringLiteral("K-1"));
        QTest::mouseClick(dialog->btnOk(), Qt::LeftButton);

        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected)); // not (yet) accepted
        QCOMPARE(m_messages->count(), 1);
        QVERIFY2(m_messages->lastText().contains(QStringLiteral("UNQ_SCRATCH_NAME")), qPrintable(m_messages->lastText()));
        QCOMPARE(m_messages->messages().last().icon, QMessageBox::Critical);
        QCOMPARE(shown(dialog.get(), "edNAME"), QStringLiteral("Первый"));
        QCOMPARE(shown(dialog.get(), "edCODE"), QStringLiteral("K-1"));
        QCOMPARE(shown(dialog.get(), "edID"), isNew ? QStringLiteral("11") : QStringLiteral("2"));
        QCOMPARE(m_rows->state(), isNew ? DataSet::State::Insert : DataSet::State::Edit);
        // The database is untouched: the name still belongs only to record 1, and record 2 keeps
        // its old name and null CODE.
        QCOMPARE(stored("NAME = 'Первый'"), 1);
        QCOMPARE(stored("ID = 2 AND NAME = 'Второй' AND CODE IS NULL"), 1);

        // Corrected, the same dialog stores the record once; nothing refused is sent again.
        type(dialog.get(), "edNAME", QStringLiteral("Исправленный"));
        QTest::mouseClick(dialog->btnOk(), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // The count stays at one, so the successful second Save raised no further message.
        QCOMPARE(m_messages->count(), 1);
        const int id = isNew ? 11 : 2;
        QCOMPARE(dialog->savedId(), id);
        QCOMPARE(stored(QStringLiteral("ID = %1 AND NAME = 'Исправленный' AND CODE = 'K-1'").arg(id)), 1);
        // A new record adds a third row, while an edit keeps two.
        QCOMPARE(stored(), isNew ? 3 : 2);
        QVERIFY(!m_rows->hasPendingChanges());
    }

    // Reusing the taken key 1 gets the insert refused. Cancel must then drop the half-made record,
    // so that neither the dataset nor the later applyUpdates writes it.
    void refusedThenCancelledLeavesNothing()
    {
        auto dialog = open(true);
        type(dialog.get(), "edID", QStringLiteral("1")); // key taken
        type(dialog.get(), "edNAME", QStringLiteral("Дубль"));
        QTest::mouseClick(dialog->btnOk(), Qt::LeftButton);
        QCOMPARE(m_messages->count(), 1);
        QVERIFY(dialog->isVisible());
        QTest::mouseClick(dialog->btnCancel(), Qt::LeftButton);

        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(m_rows->state(), DataSet::State::Browse);
        QCOMPARE(m_rows->rowCount(), 2);
        QVERIFY(!m_rows->hasPendingChanges());
        QCOMPARE(stored(), 2);
        QCOMPARE(stored("ID = 1 AND NAME = 'Первый'"), 1);
        // A later apply of the dataset sends nothing left over.
        m_rows->applyUpdates();
        QCOMPARE(stored(), 2);
    }

    void failedCheckStoresNothing()
    {
        auto dialog = open(true);
        // A refusing check stops the save before anything is posted. The check runs once, and the
        // dataset stays in insert with the typed values still shown.
        dialog->accepts = false;
        type(dialog.get(), "edID", QStringLiteral("12"));
        type(dialog.get(), "edNAME", QStringLiteral("Двенадцатый"));
        QTest::mouseClick(dialog->btnOk(), Qt::LeftButton);
        QCOMPARE(dialog->checks, 1);
        QVERIFY(dialog->isVisible());
        QCOMPARE(m_messages->count(), 0); // the check tells the user itself
        QCOMPARE(stored(), 2);
        QCOMPARE(m_rows->state(), DataSet::State::Insert);
        QCOMPARE(shown(dialog.get(), "edNAME"), QStringLiteral("Двенадцатый"));
    }

    void requiredFieldRefusedKeepsTheDialog()
    {
        // With NAME required and left empty, the dataset itself refuses the post. That refusal is
        // reported by one message, and the dialog stays open in insert with the typed ID.
        m_rows->field(QStringLiteral("NAME"))->setRequired(true);
        auto dialog = open(true);
        type(dialog.get(), "edID", QStringLiteral("13"));
        QTest::mouseClick(dialog->btnOk(), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QCOMPARE(m_messages->count(), 1);
        QCOMPARE(m_rows->state(), DataSet::State::Insert);
        QCOMPARE(shown(dialog.get(), "edID"), QStringLiteral("13"));
        QCOMPARE(stored(), 2);
    }

    void closingWithoutSaveStoresNothing_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QString>("how");
        QTest::newRow("new, cancel") << true << "cancel";
        QTest::newRow("new, escape") << true << "escape";
        QTest::newRow("edit, cancel") << false << "cancel";
        QTest::newRow("edit, close") << false << "close";
    }
    // Record 1 is current before opening, so in the edit rows typing 14 and a new name changes
    // record 1's fields. Every way of closing must discard that, leave the table and record 1 as
    // they were, and report savedId -1.
    void closingWithoutSaveStoresNothing()
    {
        QFETCH(bool, isNew);
        QFETCH(QString, how);
        QVERIFY(m_rows->locate("ID", 1));
        auto dialog = open(isNew);
        type(dialog.get(), "edID", QStringLiteral("14"));
        type(dialog.get(), "edNAME", QStringLiteral("Брошенный"));
        // The three closing paths are the Cancel button, Escape handled by the dialog, and a
        // direct close().
        if (how == "cancel")
            QTest::mouseClick(dialog->btnCancel(), Qt::LeftButton);
        else if (how == "escape")
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else
            dialog->close();

        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(dialog->savedId(), -1);
        QCOMPARE(m_rows->state(), DataSet::State::Browse);
        QCOMPARE(m_rows->rowCount(), 2);
        QVERIFY(!m_rows->hasPendingChanges());
        QVERIFY(m_rows->locate("ID", 1));
        QCOMPARE(m_rows->value("NAME").toString(), QStringLiteral("Первый"));
        QCOMPARE(stored(), 2);
        QCOMPARE(stored("ID = 1 AND NAME = 'Первый'"), 1);
    }

    void enterMovesToTheNextControl_data()
    {
        QTest::addColumn<bool>("gotoEnter");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("expected");
        QTest::newRow("edit to edit") << true << "edID" << "edNAME";
        QTest::newRow("edit to combo") << true << "edNAME" << "cbKIND_ID";
        QTest::newRow("combo to edit") << true << "cbKIND_ID" << "edCODE";
        QTest::newRow("off") << false << "edID" << "edID";
    }
    void enterMovesToTheNextControl()
    {
        QFETCH(bool, gotoEnter);
        QFETCH(QString, from);
        QFETCH(QString, expected);
        auto dialog = open(true);
        // With the switch on, Return moves focus to the next bound control in the order they were
        // added, the combo included. With it off, Return goes to the default Save button.
        dialog->setEnterMovesFocus(gotoEnter);
        dialog->accepts = false; // Enter reaching the default button saves nothing here
        QWidget *start = dialog->findChild<QWidget *>(from);
        QVERIFY(start);
        start->setFocus();
        QTest::keyClick(start, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
        // With the switch off, Enter is the default button's: Save was pressed.
        QCOMPARE(dialog->checks, gotoEnter ? 0 : 1);
    }

    // Uses the frame on its own in the default language. Ok is the default button, and the help
    // button shows only while a help topic is set; an empty topic hides it again.
    void okCancelFrame()
    {
        TFrameOkCancel frame;
        QCOMPARE(frame.btnOk()->objectName(), QStringLiteral("btnOk"));
        QCOMPARE(frame.btnOk()->text(), QStringLiteral("&Ok"));
        QVERIFY(frame.btnOk()->isDefault());
        QCOMPARE(frame.btnCancel()->objectName(), QStringLiteral("btnCancel"));
        QCOMPARE(frame.btnCancel()->text(), QStringLiteral("Отмена"));
        frame.show();
        QVERIFY(frame.btnHelp()->isHidden());
        frame.setHelpTopic(QStringLiteral("_vis_columns.htm"));
        QVERIFY(!frame.btnHelp()->isHidden());
        frame.setHelpTopic(QString());
        QVERIFY(frame.btnHelp()->isHidden());

        // Each click must emit only its own button's signal, once.
        QSignalSpy ok(&frame, &TFrameOkCancel::okClicked);
        QSignalSpy cancel(&frame, &TFrameOkCancel::cancelClicked);
        QTest::mouseClick(frame.btnOk(), Qt::LeftButton);
        QCOMPARE(ok.count(), 1);
        QCOMPARE(cancel.count(), 0);
        QTest::mouseClick(frame.btnCancel(), Qt::LeftButton);
        QCOMPARE(ok.count(), 1);
        QCOMPARE(cancel.count(), 1);
    }
};

// QTEST_MAIN creates a full application object, which the dialogs need as widgets.
QTEST_MAIN(TestRecordDialog)
#include "tst_recorddialog.moc"
