/*
 * Exercises the tree-structured reference books end to end against a fresh empty database. Each
 * test slot gets its own database, session and message recorder from init and loses them in
 * cleanup. Tests drive the real windows through their actions and answer modal dialogs with
 * callbacks registered by TestUi::whenModalShown before the action fires. They then check the
 * outcome with direct SQL and with the message texts the recorder captured. Beside the GUI paths
 * they call the non-visual helpers directly: defaults propagation, CSV exchange of groups and
 * records, price recalculation and the stock list query.
 */
#include "MessageRecorder.h"
#include "TestDatabase.h"
#include "WidgetFinder.h"

#include "books/BookExchange.h"
#include "books/DefaultsPush.h"
#include "books/PriceRecalculation.h"
#include "books/TfrmBookCagent.h"
#include "books/TfrmBookParam.h"
#include "books/TfrmBookSlocat.h"
#include "books/TfrmBookTovar.h"
#include "catalogue/StockList.h"
#include "catalogue/TDBTreeViewRs.h"
#include "catalogue/TfrmSelectSlocat.h"
#include "common/TMETADATA.h"
#include "documents/DocumentEditor.h"
#include "documents/DocumentFactory.h"
#include "documents/DocumentKinds.h"
#include "shell/WorkChoice.h"
#include "platform/data/DataRoutines.h"
#include "shell/Login.h"
#include "shell/Session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The tree books on a new, empty database: counterparties in groups,
// warehouses with their storage places, goods parameters in categories.
class TestTreeBooks : public QObject
{
    Q_OBJECT

private:
    // Per-test database built from the empty template in init; tests query it directly with scalar
    // and exec to check what the windows wrote.
    std::unique_ptr<TestDatabase> m_db;
    // The logged-in session every window is built on; cleanup stops it only while it is still
    // connected.
    std::unique_ptr<Session> m_session;
    // Captures message-box texts and supplies queued answers; messages() joins every text captured
    // so far, and lastText() gives the latest.
    std::unique_ptr<MessageRecorder> m_messages;

    // Reads a one-value query as an int. It serves COUNT(*) but also single columns such as
    // LEVELI, PARENT_ID or GR_ID, so a comparison with 2 may mean a level or an id, not a count.
    int count(const QString &sql) const { return m_db->scalar(sql).toInt(); }
    // Joins all recorded texts with '|', so comparing with an empty QString asserts that no
    // message was shown since the recorder was created or last cleared.
    QString messages() const { return m_messages->texts().join(QLatin1Char('|')); }

    // Looks up a book's metadata by number in the session's metadata; a missing book aborts the
    // whole run through qFatal rather than failing one test.
    TMTBOOK metadata(int number) const
    {
        TMTBOOK book;
        if (!m_session->DMMT().Metadata()->GetBookById(number, book))
            qFatal("no book %d", number);
        return book;
    }

    // Builds a book window of the given type from the session, any extra constructor arguments and
    // a null parent. It then shows the window and hands ownership to the caller, so the window is
    // destroyed when the test slot returns.
    template <typename Window, typename... Args>
    std::unique_ptr<Window> open(Args &&...args)
    {
        auto window = std::make_unique<Window>(*m_session, std::forward<Args>(args)..., nullptr);
        window->show();
        return window;
    }

    // Puts text into a named line edit and emits editingFinished by hand, because
    // QLineEdit::setText does not emit that signal by itself.
    static void type(QWidget *dialog, const QString &name, const QString &text)
    {
        auto *edit = dialog->findChild<QLineEdit *>(name);
        if (!edit)
            QFAIL(qPrintable(QStringLiteral("no edit ") + name));
        edit->setFocus();
        edit->setText(text); // Qt Test types only ASCII keys
        emit edit->editingFinished();
    }
    // Selects an item by its exact visible text and emits activated by hand, because
    // setCurrentIndex alone never emits activated; a text the combo lacks fails the check.
    static void choose(QComboBox *combo, const QString &text)
    {
        const int index = combo->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static void click(QWidget *dialog, const char *name)
    {
        QTest::mouseClick(FIND_CHILD(QPushButton, dialog, name), Qt::LeftButton);
    }
    // Moves the tree to the node with the given id and checks that the tree table follows, so
    // later actions work on that group. The tests use id 0 for the root.
    static void selectNode(TfrmBookTT *book, int id)
    {
        TDBTreeViewRs *tree = book->tree();
        const QModelIndex node = tree->findNode(id);
        QVERIFY2(node.isValid(), qPrintable(QString::number(id)));
        tree->setCurrentIndex(node);
        QCOMPARE(book->treeTable().currentGroupId(), id);
    }
    // A new group under the node the tree stands on, named in its dialog.
    static void addGroup(TfrmBookTT *book, const QString &name)
    {
        // Registered before the action fires: trigger() opens the modal dialog, and the callback
        // fills in the name and presses OK while it is shown.
        TestUi::whenModalShown([name](QWidget *dialog) {
            type(dialog, QStringLiteral("edNAME"), name);
            click(dialog, "btnOk");
        });
        // Afterwards the tree stands on the new group, so a second call nests the next group under
        // the first.
        book->action(QStringLiteral("acTreeNew"))->trigger();
    }

private slots:
    // Each test starts from a fresh database built from the empty template. It logs in as the
    // administrator and starts the session, and both steps must succeed; an empty string from
    // start() means it reported nothing.
    void init()
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Empty, QStringLiteral("fixture"));
        m_session = std::make_unique<Session>();
        m_messages = std::make_unique<MessageRecorder>();
        const Login::Result result = Login::run(*m_session, m_db->params(), m_db->path(), QStringLiteral("Администратор"), QStringLiteral("123"));
        QCOMPARE(result.outcome, Login::Outcome::Connected);
        QCOMPARE(m_session->start(), QString());
    }
    // Teardown runs in reverse of setup: stop the session if it is still connected and close the
    // Firebird connection. Only then are the recorder, the session and, last, the database
    // released.
    void cleanup()
    {
        if (m_session->TGL.Connected)
            m_session->stop(QString());
        FirebirdConnection::close();
        m_messages.reset();
        m_session.reset();
        m_db.reset();
    }

    // ---------------------------------------------------------------- counterparties

    void counterpartiesInGroups()
    {
        auto book = open<TfrmBookCagent>();
        selectNode(book.get(), 1); // "Поставщики"
        addGroup(book.get(), QStringLiteral("Оптовые"));
        QCOMPARE(messages(), QString());
        // The id is read back by name because the database assigns it.
        const int wholesale = m_db->scalar(QStringLiteral("SELECT ID FROM CAGENTGR WHERE NAME='Оптовые'")).toInt();
        // count() returns LEVELI itself here: a child of group 1 sits on level 2, and the WHERE
        // clause also proves that PARENT_ID is 1.
        QCOMPARE(count(QStringLiteral("SELECT LEVELI FROM CAGENTGR WHERE ID=%1 AND PARENT_ID=1").arg(wholesale)), 2);
        QCOMPARE(book->treeTable().currentGroupId(), wholesale);
        // The tree now stands on Оптовые, so Крупные becomes its child, on level 3 as checked
        // further down.
        addGroup(book.get(), QStringLiteral("Крупные"));
        const int large = m_db->scalar(QStringLiteral("SELECT ID FROM CAGENTGR WHERE NAME='Крупные'")).toInt();

        // The group's defaults start a new counterparty of it.
        selectNode(book.get(), wholesale);
        // The group-defaults dialog stores its fields for this group in CAGENTGD; the name prefix
        // and the rate 20 should then prefill a new counterparty of the group.
        TestUi::whenModalShown([](QWidget *dialog) {
            type(dialog, QStringLiteral("edNAME"), QStringLiteral("ООО "));
            type(dialog, QStringLiteral("edSTAVKANDS"), QStringLiteral("20"));
            click(dialog, "btnOk");
        });
        book->action(QStringLiteral("acTreeDefault"))->trigger();
        QCOMPARE(count(QStringLiteral("SELECT STAVKANDS FROM CAGENTGD WHERE GR_ID=%1").arg(wholesale)), 20);
        // The append dialog opens prefilled from the group's defaults, with an id already
        // assigned; only the name is completed before OK.
        TestUi::whenModalShown([](QWidget *dialog) {
            QCOMPARE(FIND_CHILD(QLineEdit, dialog, "edNAME")->text(), QStringLiteral("ООО "));
            QCOMPARE(FIND_CHILD(QLineEdit, dialog, "edSTAVKANDS")->text(), QStringLiteral("20"));
            QVERIFY(!FIND_CHILD(QLineEdit, dialog, "edID")->text().isEmpty());
            type(dialog, QStringLiteral("edNAME"), QStringLiteral("ООО \"Опт\""));
            click(dialog, "btnOk");
        });
        book->action(QStringLiteral("acAppend"))->trigger();
        QCOMPARE(messages(), QString());
        // Only the name was typed, yet the stored row carries the group, the rate 20 from the
        // defaults and the fixed KIND_AG 1 and SLUG 'F'.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CAGENT WHERE NAME='ООО \"Опт\"' AND GR_ID=%1 AND KIND_AG=1 AND SLUG='F' "
                                      "AND STAVKANDS=20").arg(wholesale)),
                 1);
        // The table lists only the selected group's records, and the status line counts them.
        QCOMPARE(book->table().count(), 1);
        QCOMPARE(book->statusText(), QStringLiteral("Записей в выбранной группе: 1"));
        // The suppliers' lookup knows it at once.
        QVERIFY(m_session->DM().cdsPostavLU.locate(QStringLiteral("NAME"), QStringLiteral("ООО \"Опт\"")));

        // A group that holds a counterparty, and the root, stay.
        book->action(QStringLiteral("acTreeDelete"))->trigger();
        // The tree still stands on Оптовые, which now holds the counterparty, so the delete is
        // refused with a message.
        QCOMPARE(m_messages->lastText(), QStringLiteral("Группа Оптовые не пуста. Удаление невозможно."));
        // Node 0 is the root, which is refused no matter what it holds.
        selectNode(book.get(), 0);
        book->action(QStringLiteral("acTreeDelete"))->trigger();
        QCOMPARE(m_messages->lastText(), QStringLiteral("Это корневая группа. Ее нельзя удалить."));

        // Moving "Оптовые" under its own subgroup is refused; under "Покупатели" it goes with its counterparty.
        selectNode(book.get(), wholesale);
        // Cleared so that the check below sees only what the move produces.
        m_messages->clear();
        // Both attempts happen in one dialog. Choosing Крупные, a descendant of the group, leaves
        // the dialog open after OK; then Покупатели is chosen and accepted.
        TestUi::whenModalShown([](QWidget *dialog) {
            choose(FIND_CHILD(QComboBox, dialog, "cbPARENT_ID"), QStringLiteral("Крупные"));
            click(dialog, "btnOk");
            QVERIFY(dialog->isVisible());
            choose(FIND_CHILD(QComboBox, dialog, "cbPARENT_ID"), QStringLiteral("Покупатели"));
            click(dialog, "btnOk");
        });
        book->action(QStringLiteral("acTreeRename"))->trigger();
        QVERIFY(m_messages->lastText().contains(QStringLiteral("Родительской группой не может быть группа, входящая в данную группу.")));
        // Node 2 is the group offered as Покупатели in the parent combo, so the group now has
        // PARENT_ID 2.
        QCOMPARE(count(QStringLiteral("SELECT PARENT_ID FROM CAGENTGR WHERE ID=%1").arg(wholesale)), 2);
        // The subgroup stays on level 3 after its parent moved between two level-1 groups, and the
        // counterparty keeps its group.
        QCOMPARE(count(QStringLiteral("SELECT LEVELI FROM CAGENTGR WHERE ID=%1").arg(large)), 3);
        QCOMPARE(count(QStringLiteral("SELECT GR_ID FROM CAGENT WHERE NAME='ООО \"Опт\"'")), wholesale);
        // The tree view is rebuilt with the new parent too, not only the database.
        QCOMPARE(book->tree()->findNode(wholesale).parent(), book->tree()->findNode(2));

        // An empty group goes after the question.
        selectNode(book.get(), large);
        // The queued Yes answers the confirmation that the delete asks for; that question is then
        // the last recorded text.
        m_messages->answerNext(QMessageBox::Yes);
        book->action(QStringLiteral("acTreeDelete"))->trigger();
        QCOMPARE(m_messages->lastText(), QStringLiteral("Удалить группу Крупные ?"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CAGENTGR WHERE ID=%1").arg(large)), 0);
        QVERIFY(!book->tree()->findNode(large).isValid());
    }

    void defaultsPushedDownTheTree()
    {
        // Group 10 under group 1 and its subgroup 11 each get one counterparty with rate 10. The
        // UPDATE relies on a defaults row for group 11 already existing after its insert. Group
        // 10's defaults are then edited to set REALIZ_ID 2 and clear STAVKANDS.
        m_db->exec(QStringLiteral("INSERT INTO CAGENTGR (ID, PARENT_ID, NAME) VALUES (10, 1, 'Опт')"));
        m_db->exec(QStringLiteral("INSERT INTO CAGENTGR (ID, PARENT_ID, NAME) VALUES (11, 10, 'Крупный опт')"));
        m_db->exec(QStringLiteral("INSERT INTO CAGENT (ID, NAME, KIND_AG, GR_ID, STAVKANDS) VALUES (50, 'Альфа', 1, 10, 10)"));
        m_db->exec(QStringLiteral("INSERT INTO CAGENT (ID, NAME, KIND_AG, GR_ID, STAVKANDS) VALUES (51, 'Бета', 1, 11, 10)"));
        m_db->exec(QStringLiteral("UPDATE CAGENTGD SET STAVKANDS=18 WHERE GR_ID=11"));
        auto book = open<TfrmBookCagent>();
        DataSet &defaults = book->treeTable().defaults();
        QVERIFY(defaults.locate(QStringLiteral("GR_ID"), 10));
        defaults.edit();
        defaults.setValue(QStringLiteral("REALIZ_ID"), 2);
        defaults.setValue(QStringLiteral("STAVKANDS"), QVariant());
        defaults.post();
        // Built from the database alone. For group 10, the group counts include subgroups only
        // when the flag is true: one subgroup, one direct counterparty, or two with the
        // subgroup's.
        const DefaultsPush push = DefaultsPush::counterparties(m_session->database());
        QCOMPARE(push.groups(10, true).size(), 1);
        QCOMPARE(push.records(10, false).size(), 1);
        QCOMPARE(push.records(10, true).size(), 2);
        // Titles of the default fields the push would copy into records; the cleared rate is not
        // among them.
        QCOMPARE(push.recordFieldTitles(defaults), (QStringList{"Тип контрагента", "Реализация"}));
        // An empty rate empties the subgroups' default and leaves the counterparties' rates.
        QCOMPARE(push.intoGroups(10, true, defaults), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CAGENTGD WHERE GR_ID=11 AND STAVKANDS IS NULL AND REALIZ_ID=2")), 1);
        // Both counterparties, in group 10 and in its subgroup 11, are counted.
        QCOMPARE(push.intoRecords(10, true, defaults), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CAGENT WHERE REALIZ_ID=2 AND STAVKANDS=10")), 2);
    }

    void groupsAndRecordsExchangedTogether()
    {
        m_db->exec(QStringLiteral("INSERT INTO CAGENTGR (ID, PARENT_ID, NAME) VALUES (10, 1, 'Опт')"));
        m_db->exec(QStringLiteral("INSERT INTO CAGENTGR (ID, PARENT_ID, NAME) VALUES (11, 10, 'Крупный опт')"));
        // The name contains the ';' separator, and the import check below expects it back intact.
        m_db->exec(QStringLiteral("INSERT INTO CAGENT (ID, NAME, KIND_AG, GR_ID, INN) VALUES (50, 'Альфа; и партнеры', 1, 10, '7701')"));
        m_db->exec(QStringLiteral("INSERT INTO CAGENT (ID, NAME, KIND_AG, GR_ID) VALUES (51, 'Бета', 2, 11)"));
        auto book = open<TfrmBookCagent>();
        // The exchange works over the book's table, which holds both the groups and their records.
        BookExchange exchange(book->table());
        QVERIFY(exchange.hasGroups());
        const QStringList groupFields{"ID", "PARENT_ID", "NAME", "KIND_AG"};
        const QStringList recordFields{"ID", "NAME", "KIND_AG", "GR_ID", "INN"};
        QTemporaryDir dir;
        const QString groups = dir.filePath(QStringLiteral("g.csv"));
        const QString records = dir.filePath(QStringLiteral("r.csv"));
        // The groups file holds every group but the root; the records file every counterparty.
        const QStringList groupLines = exchange.exportLines(groupFields, ';', {}, BookExchange::Part::Groups);
        // Four lines match the four non-root groups (1, 2, 10 and 11), so no header line is
        // produced.
        QCOMPARE(groupLines.size(), 4);
        BookExchange::writeFile(groups, groupLines);
        BookExchange::writeFile(records, exchange.exportLines(recordFields, ';', {}, BookExchange::Part::Records));

        // Records go first, then the groups from the deepest up, leaving only the root.
        m_db->exec(QStringLiteral("DELETE FROM CAGENT WHERE ID IN (50, 51)"));
        m_db->exec(QStringLiteral("DELETE FROM CAGENTGR WHERE ID = 11"));
        m_db->exec(QStringLiteral("DELETE FROM CAGENTGR WHERE ID = 10"));
        m_db->exec(QStringLiteral("DELETE FROM CAGENTGR WHERE ID IN (1, 2)"));
        const QList<QPair<BookExchange::Part, BookExchange::Source>> sources{
            {BookExchange::Part::Groups, {groups, groupFields}}, {BookExchange::Part::Records, {records, recordFields}}};
        // The sources are listed with the groups first, and the result counts rows per source in
        // that order: 4 groups, then 2 counterparties.
        QCOMPARE(exchange.importFiles(sources, ';'), (QList<int>{4, 2}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CAGENTGR WHERE ID=11 AND PARENT_ID=10 AND NAME='Крупный опт'")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CAGENT WHERE ID=50 AND GR_ID=10 AND NAME='Альфа; и партнеры' AND INN='7701'")), 1);
        // The group id generator must stand at least at 11, the highest imported id.
        QVERIFY(m_db->scalar(QStringLiteral("SELECT GEN_ID(GEN_CAGENTGR_ID, 0) FROM RDB$DATABASE")).toInt() >= 11);

        // Importing the same files again collides on the first group: nothing of either file stays.
        try {
            // A failing import throws BookImportError, whose message names the file and the line;
            // reaching QFAIL means nothing was thrown.
            exchange.importFiles(sources, ';');
            QFAIL("the import went through");
        } catch (const BookImportError &error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Файл g.csv, строка 1:")), qPrintable(error.message()));
        }
        // Five groups (the root plus four) and two counterparties remain, exactly as the first
        // import left them.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CAGENTGR")), 5);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CAGENT WHERE SLUG='F'")), 2);
    }

    // ---------------------------------------------------------------- storage places

    void warehouseWithStoragePlaces()
    {
        auto book = open<TfrmBookSlocat>(metadata(4));
        // The title names the node the tree stands on and the level below it; at the root that is
        // the warehouses.
        QCOMPARE(book->titleText(), QStringLiteral("Места хранения - Склады"));
        // Checks the level title and the proposed LID, types the name, appends and asserts that
        // nothing was reported. The LID is the next number at that level: 2 for the warehouse, 1
        // and 2 for its racks.
        const auto addPlace = [&](const QString &name, const QString &levelTitle, const QString &lid) {
            TestUi::whenModalShown([&](QWidget *dialog) {
                QCOMPARE(FIND_CHILD(QLabel, dialog, "lbItem")->text(), levelTitle);
                QCOMPARE(FIND_CHILD(QLineEdit, dialog, "edLID")->text(), lid);
                type(dialog, QStringLiteral("edNAME"), name);
                click(dialog, "btnOk");
            });
            book->action(QStringLiteral("acAppend"))->trigger();
            QCOMPARE(messages(), QString());
        };
        addPlace(QStringLiteral("Склад №2"), QStringLiteral("Склад"), QStringLiteral("2"));
        const int warehouse = m_db->scalar(QStringLiteral("SELECT ID FROM SLOCAT WHERE NAME='Склад №2'")).toInt();
        // A warehouse is level 1 under node 0 with SKLADFLAG 'T'; the places under it are level 2
        // with 'F'.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SLOCAT WHERE ID=%1 AND LEVELI=1 AND SKLADFLAG='T' AND SLUG='1' AND PARENT_ID=0").arg(warehouse)), 1);
        // Every user has his rights row for the new warehouse.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM USERDOST WHERE SKLAD_ID=%1").arg(warehouse)), count("SELECT COUNT(*) FROM USERTAB"));
        // The new warehouse appears in the tree at once.
        QVERIFY(book->tree()->findNode(warehouse).isValid());

        // Selecting the warehouse retitles the book to it and its racks, so the next appends
        // create racks under it.
        selectNode(book.get(), warehouse);
        QCOMPARE(book->titleText(), QStringLiteral("Склад №2 - Стеллажи"));
        addPlace(QStringLiteral("Стеллаж А"), QStringLiteral("Стеллаж"), QStringLiteral("1"));
        addPlace(QStringLiteral("Стеллаж Б"), QStringLiteral("Стеллаж"), QStringLiteral("2"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SLOCAT WHERE PARENT_ID=%1 AND LEVELI=2 AND SKLADFLAG='F'").arg(warehouse)), 2);
        QCOMPARE(book->table().count(), 2);

        // A warehouse with places below is not deleted.
        selectNode(book.get(), 0);
        // At the root the table lists warehouses; the record to delete is picked by moving the
        // table's cursor, not the tree.
        QVERIFY(book->table().rows().locate(QStringLiteral("ID"), warehouse));
        book->action(QStringLiteral("acDelete"))->trigger();
        QVERIFY(m_messages->lastText().startsWith(QStringLiteral("Запись содержит вложенные записи")));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SLOCAT WHERE ID=%1").arg(warehouse)), 1);

        // The line's picker shows the places of that warehouse and finds one by its full address.
        TfrmSelectSlocat picker(*m_session);
        // Set before exec so the list is limited to this warehouse.
        picker.SkladID = warehouse;
        const int rackB = m_db->scalar(QStringLiteral("SELECT ID FROM SLOCAT WHERE NAME='Стеллаж Б'")).toInt();
        // P_FULLSLADR gives the full address that the search must match exactly.
        const QString address = m_db->scalar(QStringLiteral("SELECT FA FROM P_FULLSLADR(%1)").arg(rackB)).toString();
        TestUi::whenModalShown([&](QWidget *dialog) {
            // Only the root and this warehouse with its places are offered.
            QCOMPARE(picker.places().rowCount(), 1 + 1 + 2);
            QLineEdit *search = FIND_CHILD(QLineEdit, dialog, "edSearch");
            search->setText(address.left(address.size() - 1)); // a part does not move
            QVERIFY(picker.places().field(QStringLiteral("ID"))->asInteger() != rackB);
            // The full address moves the cursor to rack Б, and the label shows that address.
            search->setText(address);
            QCOMPARE(FIND_CHILD(QLabel, dialog, "lbFullAddress")->text(), address);
            click(dialog, "btnOk");
        });
        // exec runs the callback above; after Accepted the picker exposes the chosen place in
        // SlocatID.
        QCOMPARE(picker.exec(), int(QDialog::Accepted));
        QCOMPARE(picker.SlocatID, rackB);
    }

    // ---------------------------------------------------------------- goods

    void goodsBookWithGroupsCardCopyAndDefaults()
    {
        m_db->exec(QStringLiteral("INSERT INTO EDIZM (ID, NAME) VALUES (901, 'пара')"));
        // The unit is inserted by SQL, so the lookup is reopened for the card's combo to offer
        // 'пара'.
        ReopenKeepId(m_session->DM().cdsEdizmLU);
        auto book = open<TfrmBookTovar>();
        selectNode(book.get(), 0);
        addGroup(book.get(), QStringLiteral("Обувь"));
        // Each addGroup leaves the tree on the new group, so Зимняя is a child of Обувь, and goods
        // appended next land in it.
        const int shoes = book->treeTable().currentGroupId();
        addGroup(book.get(), QStringLiteral("Зимняя"));
        const int winter = book->treeTable().currentGroupId();
        QCOMPARE(messages(), QString());
        QCOMPARE(count(QStringLiteral("SELECT PARENT_ID FROM TOVARGR WHERE ID=%1").arg(winter)), shoes);

        // New goods through the card, in the group the tree stands on.
        TestUi::whenModalShown([](QWidget *card) {
            // Appending goods opens the full card, frmNewTovar, not a plain dialog.
            QCOMPARE(card->objectName(), QStringLiteral("frmNewTovar"));
            type(card, QStringLiteral("edKRNAME"), QStringLiteral("Валенки"));
            type(card, QStringLiteral("edCENA_UCH"), QStringLiteral("100"));
            type(card, QStringLiteral("edPROD_CENA1"), QStringLiteral("150"));
            choose(FIND_CHILD(QComboBox, card, "cbDEF_EDIZM_ID"), QStringLiteral("пара"));
            click(card, "btnOk");
        });
        book->action(QStringLiteral("acAppend"))->trigger();
        QCOMPARE(messages(), QString());
        const int felt = m_db->scalar(QStringLiteral("SELECT ID FROM TOVAR WHERE KRNAME='Валенки'")).toInt();
        // The goods belong to Зимняя, the node the tree stands on.
        QCOMPARE(count(QStringLiteral("SELECT GR_ID FROM TOVAR WHERE ID=%1").arg(felt)), winter);
        QCOMPARE(book->table().count(), 1);
        // A barcode is added directly so that the copy below can be checked to duplicate it.
        m_db->exec(QStringLiteral("INSERT INTO TBARCODE (TOVAR_ID, BARCODE) "
                                  "VALUES (%1, '4600000000017')").arg(felt));

        // A copy is stored with its barcodes at once; cancelled, it goes again.
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM TOVAR"));
        TestUi::whenModalShown([&](QWidget *card) {
            // While the card is still open, the copy and a second row with the same barcode
            // already exist in the database.
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TOVAR")), before + 1);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBARCODE WHERE BARCODE='4600000000017'")), 2);
            click(card, "btnCancel");
        });
        book->action(QStringLiteral("acAppendCopy"))->trigger();
        // Cancel removes the stored copy and its barcode again.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TOVAR")), before);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TBARCODE WHERE BARCODE='4600000000017'")), 1);
        // Accepting the second copy keeps it, so there are now two goods with these prices.
        TestUi::whenModalShown([&](QWidget *card) { click(card, "btnOk"); });
        book->action(QStringLiteral("acAppendCopy"))->trigger();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TOVAR WHERE KRNAME='Валенки' AND PROD_CENA1=150")), 2);

        // The group's price pushed into its goods.
        selectNode(book.get(), winter);
        // The defaults dialog sets the second sale price. With chbChangeItems checked it opens a
        // nested list of the group's goods, two after the copy. A Yes is queued for the question
        // the action asks.
        TestUi::whenModalShown([](QWidget *dialog) {
            type(dialog, QStringLiteral("edPROD_CENA2"), QStringLiteral("175"));
            FIND_CHILD(QCheckBox, dialog, "chbChangeItems")->setChecked(true);
            TestUi::whenModalShown([](QWidget *items) {
                QCOMPARE(FIND_CHILD(QLabel, items, "lbTotal")->text(), QStringLiteral("Всего: 2"));
                click(items, "btnOk");
            });
            click(dialog, "btnOk");
        });
        m_messages->answerNext(QMessageBox::Yes);
        book->action(QStringLiteral("acTreeDefault"))->trigger();
        // The second price reached both goods and left the first one as it was.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TOVAR WHERE PROD_CENA2=175 AND PROD_CENA1=150")), 2);

        // The winter shoes move to the top with their goods; under themselves they may not.
        TestUi::whenModalShown([](QWidget *dialog) {
            // <Товары> is the root entry of the parent combo; moving there puts the group on level
            // 1 under node 0.
            choose(FIND_CHILD(QComboBox, dialog, "cbPARENT_ID"), QStringLiteral("<Товары>"));
            click(dialog, "btnOk");
        });
        book->action(QStringLiteral("acTreeRename"))->trigger();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TOVARGR WHERE ID=%1 AND PARENT_ID=0 AND LEVELI=1").arg(winter)), 1);
        // The goods stay with their group, and the table still lists both.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TOVAR WHERE GR_ID=%1").arg(winter)), 2);
        QCOMPARE(book->table().count(), 2);
    }

    void receiptStockAgreesInCardAndStockFrame()
    {
        m_db->exec(QStringLiteral("INSERT INTO EDIZM (ID, NAME) VALUES (901, 'пара')"));
        // Goods 1 in the root group with unit 901, and rack 70 on level 2 under warehouse 1.
        m_db->exec(QStringLiteral("INSERT INTO TOVAR (ID, KRNAME, NAME, GR_ID, DEF_EDIZM_ID, CENA_UCH) VALUES (1, 'Валенки', 'Валенки', 0, 901, 10)"));
        m_db->exec(QStringLiteral("INSERT INTO SLOCAT (ID, LID, NAME, PARENT_ID, LEVELI, SLUG, SKLADFLAG) VALUES (70, 1, 'Стеллаж', 1, 2, '1', 'F')"));
        // Makes warehouse 1 the working one; an empty list of returned lines is expected.
        QCOMPARE(WorkChoice::ChooseSklad(*m_session, 1, QStringLiteral("Основной склад")), QStringList());
        m_session->UchetOptions.USE_SLOCAT = true; // goods are kept by storage place

        // A receipt of 5 pairs to the rack, made in the document editor.
        const int id = CreateDocument(*m_session, Prihod, CreateMode::Empty);
        QVERIFY(id > 0);
        DocumentEditor editor(*m_session, id, true, false);
        editor.open();
        // Replaces the line dialog with a callback that fills the current line directly: goods 1,
        // unit 901, rack 70, quantity 5 at price 10. Returning Ok accepts the line.
        editor.setLineDialog([](DocumentEditor &e, DocumentEditor::LineTarget, bool) {
            DataSet &lines = e.lines();
            lines.setValue(QStringLiteral("ELEMENT_ID"), 1);
            lines.setValue(QStringLiteral("EDIZM_ID"), 901);
            lines.setValue(QStringLiteral("SLOCAT_ID"), 70);
            lines.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(Decimal::parse(u"5")));
            lines.setValue(QStringLiteral("CENA"), QVariant::fromValue(Decimal::parse(u"10")));
            return DocumentEditor::LineDialogResult::Ok;
        });
        // addLines runs the callback for the new line; save writes the document so that the stock
        // queries below can see it.
        editor.addLines();
        editor.save();

        // The card's stock and the stock frame count the same.
        GoodsRecord record(*m_session);
        // The goods must be positioned on id 1 before their stock is opened for the current
        // moment; one row with quantity 5 is expected.
        record.openGoods(-1);
        QVERIFY(record.goods.locate(QStringLiteral("ID"), 1));
        record.openStock(QDateTime::currentDateTime(), 1);
        QCOMPARE(record.stock.rowCount(), 1);
        QCOMPARE(record.stock.field(QStringLiteral("KOLVO"))->asDecimal(), Decimal::parse(u"5"));
        DataSet places, frame;
        // The frame's data set is prepared with the parameter lookup and a places data set. It is
        // then bound to the session's database, given the date and warehouse parameters, and
        // reopened.
        StockList::setUpDataSet(frame, &m_session->DM().cdsParamLU, &places);
        frame.query().setDatabase(m_session->database());
        frame.query().setParam(QStringLiteral("DATENAL"), QDate::currentDate());
        frame.query().setParam(QStringLiteral("SKLAD_ID"), 1);
        StockList::reopen(frame, places, 1);
        QCOMPARE(frame.field(QStringLiteral("ID"))->asInteger(), 1);
        // Both paths must report the same quantity for goods 1, placed on rack 70.
        QCOMPARE(frame.field(QStringLiteral("KOLVO"))->asDecimal(), record.stock.field(QStringLiteral("KOLVO"))->asDecimal());
        QCOMPARE(frame.field(QStringLiteral("SLOCAT_ID"))->asInteger(), 70);
        // The place is named by its full name, as the database names it.
        QCOMPARE(frame.field(QStringLiteral("SLOCAT_NAME"))->asString(),
                 m_db->scalar(QStringLiteral("SELECT FA FROM P_FULLSLNAMEWOS(70)")).toString());
        // Guards against both sides being empty, which would make the equality above hold
        // trivially.
        QVERIFY(!frame.field(QStringLiteral("SLOCAT_NAME"))->asString().isEmpty());
    }

    // Each row is one PriceRecalculation setting with the expected result, and an empty expected
    // string means no value. The rows imply an added value of 20 in a default object: 100 * 1.1 =
    // 110, plus 20 gives 130, and with no base 0 + 20 = 20.
    void recalculatedPrice_data()
    {
        QTest::addColumn<bool>("useBase");
        QTest::addColumn<QString>("coefficient");
        QTest::addColumn<bool>("useValue");
        QTest::addColumn<bool>("round");
        QTest::addColumn<QString>("base"); // "" for no base price
        QTest::addColumn<QString>("price"); // "" for none
        QTest::newRow("base times coefficient") << true << "1.1" << false << false << "100.00" << "110.00";
        QTest::newRow("plus value") << true << "1.1" << true << false << "100.00" << "130.00";
        QTest::newRow("no base price counts as 0") << true << "1.1" << true << false << "" << "20.00";
        QTest::newRow("value only") << false << "1.1" << true << false << "100.00" << "20.00";
        QTest::newRow("neither: empty") << false << "1.1" << false << false << "100.00" << "";
        // Rounding to whole uses half to even: 10.50 goes down to 10 and 11.50 up to 12.
        QTest::newRow("rounded half to even down") << true << "1" << false << true << "10.50" << "10.00";
        QTest::newRow("rounded half to even up") << true << "1" << false << true << "11.50" << "12.00";
        // 99999999999.99 * 1.005 = 100499999999.98995, which must come out as 100499999999.99 with
        // no precision lost.
        QTest::newRow("kopecks of a large price") << true << "1.005" << false << false << "99999999999.99" << "100499999999.99";
    }
    void recalculatedPrice()
    {
        QFETCH(bool, useBase);
        QFETCH(QString, coefficient);
        QFETCH(bool, useValue);
        QFETCH(bool, round);
        QFETCH(QString, base);
        QFETCH(QString, price);
        PriceRecalculation r;
        r.useBase = useBase;
        r.coefficient = Decimal::parse(coefficient);
        r.useValue = useValue;
        r.roundToWhole = round;
        // An empty base string becomes nullopt, the case with no base price.
        const std::optional<Decimal> result = r.priceFor(base.isEmpty() ? std::nullopt : std::optional<Decimal>(Decimal::parse(base)));
        // A missing result compares as an empty string, matching the rows that expect none.
        QCOMPARE(result ? result->toString() : QString(), price);
    }

    void pricesRecalculatedForAGroupWithItsSubgroups()
    {
        // Обувь (10) holds Зимняя (11), and Прочее (12) stands apart. Goods 1, 2 and 3 sit one in
        // each, with CENA_UCH 100 and PROD_CENA1 5.
        m_db->exec(QStringLiteral("INSERT INTO TOVARGR (ID, PARENT_ID, NAME) VALUES (10, 0, 'Обувь')"));
        m_db->exec(QStringLiteral("INSERT INTO TOVARGR (ID, PARENT_ID, NAME) VALUES (11, 10, 'Зимняя')"));
        m_db->exec(QStringLiteral("INSERT INTO TOVARGR (ID, PARENT_ID, NAME) VALUES (12, 0, 'Прочее')"));
        for (const auto &[id, group] : {std::pair{1, 10}, {2, 11}, {3, 12}})
            m_db->exec(QStringLiteral("INSERT INTO TOVAR (ID, KRNAME, NAME, GR_ID, CENA_UCH, PROD_CENA1) VALUES (%1, 'Т%1', 'Т%1', %2, 100, 5)")
                           .arg(id).arg(group));
        auto book = open<TfrmBookTovar>();
        selectNode(book.get(), 10);
        TestUi::whenModalShown([](QWidget *dialog) {
            // The dialog opens on the tree's group. Group scope with subgroups is chosen, and the
            // formula text describes it with a comma as the decimal separator.
            QCOMPARE(FIND_CHILD(QComboBox, dialog, "cbGroup")->currentText(), QStringLiteral("Обувь"));
            FIND_CHILD(QRadioButton, dialog, "rbGroup")->click();
            FIND_CHILD(QCheckBox, dialog, "chbSubgroups")->click();
            FIND_CHILD(QLineEdit, dialog, "edCoefficient")->setText(QStringLiteral("1,5"));
            QCOMPARE(FIND_CHILD(QPlainTextEdit, dialog, "mmFormula")->toPlainText(),
                     QStringLiteral("Для группы Обувь (включая подгруппы) установить\n\nПродажная цена 1 = Учетная цена * 1,5"));
            // A non-number keeps the dialog open after OK and shows the invalid-value message,
            // which the first queued answer closes.
            FIND_CHILD(QLineEdit, dialog, "edCoefficient")->setText(QStringLiteral("полтора"));
            click(dialog, "btnOk");
            QVERIFY(dialog->isVisible());
            FIND_CHILD(QLineEdit, dialog, "edCoefficient")->setText(QStringLiteral("1,5"));
            click(dialog, "btnOk");
        });
        // Answers are taken in order: Ok for the invalid-value message, then Yes for the
        // confirmation.
        m_messages->answerNext(QMessageBox::Ok); // the wrong number
        m_messages->answerNext(QMessageBox::Yes);
        book->action(QStringLiteral("acRecalcCena"))->trigger();
        QVERIFY(m_messages->texts().contains(QStringLiteral("Введено некорректное значение.")));
        // 100 * 1,5 = 150 for the goods in 10 and 11; goods 3 in group 12 keeps 5.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TOVAR WHERE ID IN (1, 2) AND PROD_CENA1=150")), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TOVAR WHERE ID=3 AND PROD_CENA1=5")), 1);
    }

    // ---------------------------------------------------------------- parameters

    void parametersNumberedInTheirCategory()
    {
        auto book = open<TfrmBookParam>(metadata(3));
        // The proposed PAR_ID is one more than the number of the category's parameters with SLUG
        // 'F'.
        selectNode(book.get(), 2); // "Цвет"
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM PARAM WHERE GR_ID=2 AND SLUG='F'"));
        const QString next = QString::number(before + 1);
        TestUi::whenModalShown([&](QWidget *dialog) {
            QCOMPARE(FIND_CHILD(QLineEdit, dialog, "edPAR_ID")->text(), next);
            type(dialog, QStringLiteral("edNAME"), QStringLiteral("Бирюзовый"));
            click(dialog, "btnOk");
        });
        book->action(QStringLiteral("acAppend"))->trigger();
        QCOMPARE(messages(), QString());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PARAM WHERE GR_ID=2 AND NAME='Бирюзовый' AND PAR_ID=%1").arg(next)), 1);
        // Categories are renamed, never added.
        QVERIFY(!book->action(QStringLiteral("acTreeNew")));
        TestUi::whenModalShown([](QWidget *dialog) {
            type(dialog, QStringLiteral("edNAME"), QStringLiteral("Оттенок"));
            click(dialog, "btnOk");
        });
        // Rename works on the current category, 2, and stores the new name in PARAMGR.
        book->action(QStringLiteral("acTreeRename"))->trigger();
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT NAME FROM PARAMGR WHERE ID=2")).toString(), QStringLiteral("Оттенок"));
    }
};

// Generates main, which creates the application object that the shown widgets need and runs every
// private slot as a test.
QTEST_MAIN(TestTreeBooks)
#include "tst_treebooks.moc"
