/*
 * Drives the documents journal through the same objects the program builds: a DocumentSession, the
 * main window, an EditorlessHost and a DocumentDesk, rebuilt for each test by init and openJournal
 * and torn down in cleanup. The desk's editorRequested signal is recorded in m_opened instead of
 * opening an editor, so tests can check which document would open and how without any editor
 * window. Some tests check pure pieces on their own: the SQL lines JournalQuery builds, the
 * answers of JournalRules and the buttons of TfrmNewDoc. The rest work the live journal through
 * its tab bar, actions and grid, then compare the rows shown, the database and the status bar
 * count. Qt Test pairs each _data function with the test of the same name, whose QFETCH reads one
 * row at a time.
 */
#include "DocumentSession.h"
#include "EditorlessHost.h"
#include "WidgetFinder.h"
#include "documents/DocumentDesk.h"
#include "documents/JournalQuery.h"
#include "documents/JournalRules.h"
#include "documents/TfrmDocument.h"
#include "documents/TfrmJournalDocs.h"
#include "documents/TfrmNewDoc.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/reportui/ReportPreview.h"
#include "platform/ui/ColumnFitter.h"
#include "reports/ReportWindows.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QHeaderView>
#include <QMdiArea>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The journal of documents as a user meets it: its tabs and orders, creating,
// copying, opening and deleting documents, the refresh after an editor, the
// count in the main window's status bar; and the decisions behind it.
class TestJournal : public QObject
{
    Q_OBJECT

private:
    // Temporary configuration directory for the whole run; initTestCase points KALMIRA_CONFIG_DIR
    // at it, and QTemporaryDir removes it when the test object is destroyed.
    QTemporaryDir m_config;
    std::unique_ptr<DocumentSession> m_session;
    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<EditorlessHost> m_host;
    std::unique_ptr<DocumentDesk> m_desk;
    // Filled by the lambda connected in openJournal and cleared in init, so each test sees only
    // its own requests; the tuple order is id, isNew, filled.
    QList<std::tuple<int, bool, bool>> m_opened; // editors asked for: id, new, filled on server

    // The journal as the program opens it: a child of the main window.
    TfrmJournalDocs *openJournal()
    {
        // Each call replaces any previous main window, host and desk, so a second call in one test
        // destroys the first journal along with its main window.
        m_main = std::make_unique<TfrmMain>(*m_session);
        m_host = std::make_unique<EditorlessHost>(*m_main);
        m_desk = std::make_unique<DocumentDesk>(*m_session, m_host.get());
        // The test object is the connection context, so the lambda is disconnected when the test
        // object goes away.
        connect(m_desk.get(), &DocumentDesk::editorRequested, this,
                [this](int id, bool isNew, bool filled) { m_opened.append({id, isNew, filled}); });
        m_main->show();
        // openChild takes a factory, so the journal is built only when the main window asks for
        // it; qobject_cast gives null if the child is not a TfrmJournalDocs.
        QWidget *child = m_main->openChild(QStringLiteral("journal"), [this]() { return new TfrmJournalDocs(*m_desk); });
        return qobject_cast<TfrmJournalDocs *>(child);
    }

    // The documents in the grid, top to bottom.
    static QList<int> shownIds(TfrmJournalDocs *journal)
    {
        // Ids are read from the data set, not the view, so the order compared is the list's own; a
        // mismatch with the grid only warns, so tests that care about the grid's row count compare
        // it separately.
        DataSet &docs = journal->list().docs();
        QList<int> ids;
        for (int row = 0; row < docs.rowCount(); ++row)
            ids << docs.valueAt(row, docs.field(QStringLiteral("ID"))).toInt();
        if (journal->grid()->model()->rowCount() != ids.size())
            qWarning("grid shows %d rows, the list has %d", journal->grid()->model()->rowCount(), int(ids.size()));
        return ids;
    }

    // skladKor is pasted into the SQL as text, and its default NULL leaves no receiving warehouse.
    // The other values come from RPERIOD row 1: period 1, its DATE_1 as the date, the number equal
    // to the id, sum 0, creator and modifier 1. If RPERIOD has no row 1, the SELECT yields nothing
    // and no document is inserted.
    void addDoc(int id, int kind, int sklad, const QString &skladKor = QStringLiteral("NULL"))
    {
        m_session->db().exec(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, "
                                            "SKLADKOR_ID, CREATOR_ID, MODIFIER_ID) "
                                            "SELECT %1, %2, 1, DATE_1, %1, 0, %3, %4, 1, 1 FROM RPERIOD WHERE ID=1")
                                 .arg(id)
                                 .arg(kind)
                                 .arg(sklad)
                                 .arg(skladKor));
    }

    // One document of every group, and a transfer that arrives at warehouse 1.
    void addDocsOfEveryGroup()
    {
        // The kinds match the tabs checked in tabsShowTheirRows: 2 and 13 show as receipts, 3 as
        // an issue, 7 as balances, 22 as settlements, 12 as cash, 16 as assembly and 10 as a sale,
        // while 24 appears only under all documents.
        addDoc(101, 2, 1);
        addDoc(102, 13, 1);
        addDoc(103, 3, 1);
        addDoc(104, 7, 1);
        addDoc(105, 22, 1);
        addDoc(106, 12, 1);
        addDoc(107, 16, 1);
        addDoc(108, 24, 1);
        addDoc(109, 10, 1);
        // Kind 5 from warehouse 2 with receiving warehouse 1, so it is a transfer in for warehouse
        // 1 and a transfer out for warehouse 2.
        addDoc(110, 5, 2, QStringLiteral("1"));
    }

    // A failed QVERIFY2 returns from this helper only; the calling test keeps running but is
    // already marked failed.
    static void trigger(TfrmJournalDocs *journal, const char *name)
    {
        QAction *action = journal->action(QLatin1String(name));
        QVERIFY2(action, name);
        action->trigger();
    }

private slots:
    void initTestCase()
    {
        // Set before any session or window exists, so everything the program stores or reads
        // during the run uses this directory.
        qputenv("KALMIRA_CONFIG_DIR", m_config.path().toUtf8());
        ReportWindows::init(); // as the program starts: the functions the templates call
    }

    void init()
    {
        // A fresh session per test, so changes one test makes to DOCS or MOVES never reach the
        // next.
        m_session = std::make_unique<DocumentSession>();
        m_opened.clear();
    }
    void cleanup()
    {
        // Tests such as actionsFollowRights never open the journal, so there may be no main window
        // to close.
        if (m_main) {
            // As the program closes: the child windows first, while the main window is whole.
            m_main->mdiArea()->closeAllSubWindows();
            m_main->hide();
            m_main.reset();
        }
        // Desk, host and session go after the windows that were built on them.
        m_desk.reset();
        m_host.reset();
        m_session.reset();
    }

    // ---------------------------------------------------------------- the query

    void queryLimitsKindsAndBindsWorkState()
    {
        // LinesForKinds returns the query as separate lines and the checks match whole lines, so
        // spacing counts: the WHERE line carries two blanks.
        const QStringList lines = JournalQuery::LinesForKinds({1, 3, 9});
        QCOMPARE(lines.filter(QStringLiteral("WHERE")), QStringList{QStringLiteral("WHERE  KINDDOC_ID IN (1,3,9) AND ")});
        // An empty kind list becomes 1=0, so the SQL never holds an empty IN list and the query
        // returns no rows.
        QCOMPARE(JournalQuery::LinesForKinds({}).filter(QStringLiteral("WHERE")), QStringList{QStringLiteral("WHERE  1=0 AND ")});
        QCOMPARE(lines.last(), QStringLiteral("ORDER BY DATEDOC, NUMBERDOC, ID"));
        QVERIFY(lines.contains(QStringLiteral("    RPERIOD_ID = :PER_ID AND")));
        // When SKLAD_ID is bound to -2 the last term is true for every row, which is how -2 stands
        // for all warehouses.
        QVERIFY(lines.contains(QStringLiteral("    (SKLAD_ID = :SKLAD_ID OR SKLADKOR_ID = :SKLAD_ID OR :SKLAD_ID = -2)")));

        // The list reads only the kinds given, in the period and warehouse bound as parameters.
        JournalDocsList list(*m_session);
        list.setWorkState(1, 1, {1, 9});
        list.open();
        QCOMPARE(list.count(), 3); // receipts 1, 2 and sale 4; the transfer is not among the kinds
        const QString text = list.docs().query().sql();
        // The period is bound as the PER_ID parameter, so its value never appears in the SQL text.
        QVERIFY(!text.contains(QStringLiteral("RPERIOD_ID = 1")));
        QCOMPARE(list.docs().query().param(QStringLiteral("SKLAD_ID")).toInt(), 1);
    }

    void userWhoSeesNoKindGetsAnEmptyJournal()
    {
        // With both kind lists empty no kind is visible; the journal must still open, stay open
        // with zero rows and show no message.
        m_session->TDOSTUP.KindsAny.clear();
        m_session->TDOSTUP.KindsText.clear();
        TfrmJournalDocs *journal = openJournal();
        QVERIFY(journal);
        QCOMPARE(journal->list().count(), 0);
        QVERIFY(journal->list().isOpen());
        QVERIFY(!journal->list().docs().query().sql().contains(QStringLiteral("IN ()")));
        // An empty list disables opening, as canOpen does for an empty list in
        // actionsFollowRights.
        QVERIFY(!journal->action(QStringLiteral("acDocsEdit"))->isEnabled());
        QCOMPARE(m_session->messages().count(), 0);
    }

    // ---------------------------------------------------------------- tabs and orders

    void tabsShowTheirRows_data()
    {
        // sklad -2 means all warehouses; tab is the index on the tcDocs tab bar.
        QTest::addColumn<int>("sklad");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("all documents") << 1 << 0 << QList<int>{1, 2, 3, 4, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110};
        QTest::newRow("receipts") << 1 << 1 << QList<int>{1, 2, 101, 102};
        QTest::newRow("issues") << 1 << 2 << QList<int>{103};
        QTest::newRow("sales") << 1 << 3 << QList<int>{4, 109};
        QTest::newRow("transfers out") << 1 << 4 << QList<int>{3};
        QTest::newRow("transfers in") << 1 << 5 << QList<int>{110};
        QTest::newRow("balances") << 1 << 6 << QList<int>{104};
        QTest::newRow("settlements") << 1 << 7 << QList<int>{105};
        QTest::newRow("cash") << 1 << 8 << QList<int>{106};
        QTest::newRow("assembly") << 1 << 9 << QList<int>{107};
        // Transfers swap direction with the warehouse: 110 goes from 2 to 1 and 3 from 1 to 2, so
        // for warehouse 2 the first is outgoing and the second incoming.
        QTest::newRow("other warehouse, transfers out") << 2 << 4 << QList<int>{110};
        QTest::newRow("other warehouse, transfers in") << 2 << 5 << QList<int>{3};
        // With all warehouses the transfers tab shows both directions, and the incoming tab shows
        // nothing and raises a message instead.
        QTest::newRow("all warehouses, transfers") << -2 << 4 << QList<int>{3, 110};
        QTest::newRow("all warehouses, transfers in") << -2 << 5 << QList<int>{};
        // Document 5 is a cash document the warehouse-1 cash tab leaves out, so it only appears
        // once the warehouse filter is lifted.
        QTest::newRow("all warehouses, cash") << -2 << 8 << QList<int>{5, 106};
    }
    void tabsShowTheirRows()
    {
        QFETCH(int, sklad);
        QFETCH(int, tab);
        QFETCH(QList<int>, ids);
        addDocsOfEveryGroup();
        // One date for all, numbered by id: the default order is by id then.
        m_session->db().exec(QStringLiteral("UPDATE DOCS SET DATEDOC=(SELECT DATE_1 FROM RPERIOD WHERE ID=1), NUMBERDOC=ID"));
        m_session->TGL.SkladId = sklad;
        TfrmJournalDocs *journal = openJournal();
        // The tab is switched through the tab bar as a user would; tab() then shows the journal
        // followed it.
        FIND_CHILD(QTabBar, journal, "tcDocs")->setCurrentIndex(tab);
        QCOMPARE(journal->tab(), tab);
        QCOMPARE(shownIds(journal), ids);
        // Status bar panel 0 counts the rows of the tab on screen.
        QCOMPARE(m_main->panelText(0), QStringLiteral("Документов в списке: %1").arg(ids.size()));
        // Only all warehouses on the incoming transfers tab produces a message; every other row
        // must leave the message log empty.
        if (sklad == -2 && tab == JournalQuery::kTabTransfersIn)
            QCOMPARE(m_session->messages().lastText(), JournalQuery::AllWarehousesTabMessage());
        else
            QCOMPARE(m_session->messages().count(), 0);
    }

    void firstOpeningSelectsTheLastDocument()
    {
        TfrmJournalDocs *journal = openJournal();
        QCOMPARE(journal->list().count(), 4);
        // Row 3 is the last of the four rows, and the grid's current index has to follow the data
        // set's current row.
        QCOMPARE(journal->list().docs().currentRow(), 3);
        QCOMPARE(journal->grid()->currentIndex().row(), 3);
        QCOMPARE(m_main->panelText(0), QStringLiteral("Документов в списке: 4"));
    }

    void sortOrders_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("orderLine");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("date and number") << "miSortDateNum" << "ORDER BY DATEDOC, NUMBERDOC, ID" << QList<int>{2, 4, 1, 3};
        QTest::newRow("number and date") << "miSortNumDate" << "ORDER BY NUMBERDOC, DATEDOC, ID" << QList<int>{3, 2, 1, 4};
        // Creator ties are broken by date: creator 1 holds ids 1 (offset 2) and 2 (offset 1), so 2
        // comes first; creator 2 holds 3 (offset 3) and 4 (offset 1), which gives 2, 1, 4, 3.
        QTest::newRow("creator") << "miSortCreator" << "ORDER BY CREATOR_ID, DATEDOC, NUMBERDOC, ID" << QList<int>{2, 1, 4, 3};
        QTest::newRow("delivery date") << "miSortDostDate" << "ORDER BY DOSTDATE, ID" << QList<int>{1, 3, 2, 4};
        QTest::newRow("additional information") << "miSortDopInf" << "ORDER BY DOPINF, ID" << QList<int>{3, 1, 2, 4};
    }
    void sortOrders()
    {
        QFETCH(QString, item);
        QFETCH(QString, orderLine);
        QFETCH(QList<int>, ids);
        // id: date offset, number, creator, delivery offset, additional information
        const QList<QList<QVariant>> rows{{1, 2, 3, 1, 1, "b"}, {2, 1, 2, 1, 3, "c"}, {3, 3, 1, 2, 2, "a"}, {4, 1, 4, 2, 4, "d"}};
        // DOPINF is quoted as text inside the SQL; the values are single fixed letters.
        for (const QList<QVariant> &r : rows)
            m_session->db().exec(QStringLiteral("UPDATE DOCS SET DATEDOC=(SELECT DATE_1 FROM RPERIOD WHERE ID=1) + %2, NUMBERDOC=%3, "
                                                "CREATOR_ID=%4, DOSTDATE=(SELECT DATE_1 FROM RPERIOD WHERE ID=1) + %5, DOPINF='%6' "
                                                "WHERE ID=%1")
                                     .arg(r[0].toInt()).arg(r[1].toInt()).arg(r[2].toInt()).arg(r[3].toInt()).arg(r[4].toInt())
                                     .arg(r[5].toString()));
        TfrmJournalDocs *journal = openJournal();
        // Document 1 is selected before sorting so the test can check the selection survives the
        // reorder.
        QVERIFY(journal->list().selectId(1));
        trigger(journal, item.toLatin1().constData());
        QCOMPARE(shownIds(journal), ids);
        // The order is checked as the query's last line, so a sort rebuilds the SQL rather than
        // reordering the view.
        QCOMPARE(journal->list().docs().query().lines().last(), orderLine);
        QVERIFY(journal->action(item)->isChecked());
        // The selected document stays selected.
        QCOMPARE(journal->list().currentId(), 1);
    }

    // ---------------------------------------------------------------- rights

    void actionsFollowRights_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("periodOpen");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("listEmpty");
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<bool>("open");
        QTest::newRow("full access") << true << true << 2 << false << true << true << true;
        // Level 3 can only view: no create, no delete, and opening is still allowed.
        QTest::newRow("view only") << true << true << 3 << false << false << false << true;
        QTest::newRow("create, no delete") << true << true << 4 << false << true << false << true;
        QTest::newRow("closed period") << true << false << 2 << false << false << false << true;
        // On an empty list creating is still allowed, while deleting and opening are not, since
        // there is no selected row.
        QTest::newRow("empty list") << true << true << 2 << true << true << false << false;
        QTest::newRow("no access") << true << true << 0 << false << false << false << false;
        QTest::newRow("not connected") << false << true << 2 << false << false << false << false;
    }
    void actionsFollowRights()
    {
        QFETCH(bool, connected);
        QFETCH(bool, periodOpen);
        QFETCH(int, level);
        QFETCH(bool, listEmpty);
        QFETCH(bool, create);
        QFETCH(bool, remove);
        QFETCH(bool, open);
        // JournalRules is checked on its own, without a window; only these three fields are set
        // and the rest keep their defaults.
        JournalRules rules;
        rules.connected = connected;
        rules.periodOpen = periodOpen;
        rules.accessLevel = level;
        QCOMPARE(rules.canCreate(), create);
        QCOMPARE(rules.canDelete(listEmpty), remove);
        QCOMPARE(rules.canOpen(listEmpty), open);
    }

    void levelFourCannotDeleteEvenOwnDocuments()
    {
        // DostupId 4 is the create-but-not-delete level of actionsFollowRights; triggering delete
        // anyway must neither ask nor remove document 1.
        m_session->TDOSTUP.DostupId = 4;
        TfrmJournalDocs *journal = openJournal();
        QVERIFY(journal->action(QStringLiteral("acDocsNew"))->isEnabled());
        QVERIFY(!journal->action(QStringLiteral("acDocsDelete"))->isEnabled());
        QVERIFY(journal->list().selectId(1));
        trigger(journal, "acDocsDelete");
        QCOMPARE(m_session->messages().count(), 0);
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE ID=1")), 1);
    }

    void columnSetUpOnlyForFullView()
    {
        m_session->TDOSTUP.RM = 1;
        TfrmJournalDocs *journal = openJournal();
        QVERIFY(!journal->action(QStringLiteral("acColumns"))->isEnabled());
        // Cost sums stay out of the grid.
        auto *model = qobject_cast<DataSetModel *>(journal->grid()->model());
        // columnOf gives -1 for a field the model does not show as a column.
        QCOMPARE(model->columnOf(QStringLiteral("SUMMA")), -1);
        QVERIFY(model->columnOf(QStringLiteral("KINDDOC_NAME")) >= 0);
    }

    void newDocDialogShowsKindsUserMayCreate_data()
    {
        QTest::addColumn<QList<int>>("insertKinds");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("shown");
        // One kind set shared by most rows; the auto write-off rows differ only in the kinds
        // given.
        const QList<int> some{1, 9, 8};
        QTest::newRow("receipt allowed") << some << "btnPrihod" << true;
        QTest::newRow("sale allowed") << some << "btnRealiz" << true;
        QTest::newRow("issue not allowed") << some << "btnRashod" << false;
        QTest::newRow("cash not allowed") << some << "btnPrihKassa" << false;
        QTest::newRow("transfer return never") << QList<int>{1, 5, 6} << "btnPeremVoz" << false;
        QTest::newRow("orders always") << some << "btnZakRealiz" << true;
        QTest::newRow("order resets always") << some << "btnZakSbPrihod" << true;
        QTest::newRow("auto write-off with write-off") << some << "btnAutoSpis" << true;
        QTest::newRow("auto write-off without write-off") << QList<int>{1} << "btnAutoSpis" << false;
    }
    void newDocDialogShowsKindsUserMayCreate()
    {
        QFETCH(QList<int>, insertKinds);
        QFETCH(QString, button);
        QFETCH(bool, shown);
        JournalRules rules;
        // JournalRules keeps a QVector, so the QList is copied over by range.
        rules.insertKinds = QVector<int>(insertKinds.begin(), insertKinds.end());
        TfrmNewDoc dialog(rules);
        dialog.show();
        auto *found = dialog.findChild<QPushButton *>(button);
        QVERIFY(found);
        // isHidden reads the button's own flag; isVisible would also be false for an allowed
        // button on a tab page that is not current.
        QCOMPARE(!found->isHidden(), shown);
        // A page left without buttons is not offered.
        auto *pages = FIND_CHILD(QTabWidget, &dialog, "pcKinds");
        // The check runs for every data row, so none of the kind sets above may show a button on
        // the tsKassa page.
        const int cash = pages->indexOf(FIND_CHILD(QWidget, &dialog, "tsKassa"));
        QCOMPARE(pages->isTabVisible(cash), false);
    }

    // The columns open sized to their titles and contents, a stored width
    // wins, and a long name ends in "..." on one line.
    void columnsFitTheirTitlesAndContents()
    {
        // A workstation that has stored no layout yet.
        QTemporaryDir fresh;
        const QByteArray config = qgetenv("KALMIRA_CONFIG_DIR");
        qputenv("KALMIRA_CONFIG_DIR", fresh.path().toUtf8());
        // The guard puts back the run's configuration directory on any exit, including an early
        // return from a failed check.
        const auto restore = qScopeGuard([&config]() { qputenv("KALMIRA_CONFIG_DIR", config); });
        TfrmJournalDocs *journal = openJournal();
        QTableView *grid = journal->grid();
        auto *model = qobject_cast<DataSetModel *>(grid->model());
        QVERIFY(model->rowCount() > 0);
        // Without this the fit has not run yet and the widths would be the defaults.
        QCoreApplication::processEvents(); // the fit follows the first show
        const QFontMetrics header(grid->horizontalHeader()->font());
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            // The lower bound is the title width capped at kMaxWidth, so a title longer than the
            // cap may be cut.
            QVERIFY2(grid->columnWidth(column) >= qMin(header.horizontalAdvance(title), int(ColumnFitter::kMaxWidth)),
                     qPrintable(title + QStringLiteral(" ") + QString::number(grid->columnWidth(column))));
        }
        const int kind = model->columnOf(QStringLiteral("KINDDOC_NAME"));
        const QFontMetrics cells(grid->font());
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->index(row, kind).data().toString();
            QVERIFY2(grid->columnWidth(kind) >= qMin(cells.horizontalAdvance(text), int(ColumnFitter::kMaxWidth)), qPrintable(text));
        }
        QVERIFY(!grid->wordWrap());
        QCOMPARE(grid->textElideMode(), Qt::ElideRight);

        // A width the user left wins over the contents next time.
        grid->setColumnWidth(kind, 57);
        m_main->mdiArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        // A second openJournal replaces the main window and desk, but the environment still points
        // at the fresh directory, so the stored width is read back from it.
        TfrmJournalDocs *again = openJournal();
        QCoreApplication::processEvents();
        QCOMPARE(again->grid()->columnWidth(qobject_cast<DataSetModel *>(again->grid()->model())->columnOf(QStringLiteral("KINDDOC_NAME"))), 57);
    }

    // The creation buttons read as plain words: no line-break hyphens or runs
    // of blanks left from narrow buttons.
    void newDocButtonsReadPlainly()
    {
        JournalRules everyKind;
        // Kinds 1 to 31 are all allowed, so every creation button is offered and checked.
        for (int kind = 1; kind <= 31; ++kind)
            everyKind.insertKinds << kind;
        TfrmNewDoc dialog(everyKind);
        dialog.show();
        QCOMPARE(FIND_CHILD(QPushButton, &dialog, "btnPerem")->text(), QStringLiteral("Перемещение"));
        QCOMPARE(FIND_CHILD(QPushButton, &dialog, "btnDoveren")->text(), QStringLiteral("Доверенность"));
        QCOMPARE(FIND_CHILD(QPushButton, &dialog, "btnVvodOstSklad")->text(), QStringLiteral("Ввод остатков на склад"));
        // Matches a hyphen followed by a blank, two blanks in a row, or a soft hyphen.
        const QRegularExpression leftover(QStringLiteral("-\\s|\\s\\s|\\x{00AD}"));
        for (const QPushButton *button : dialog.findChildren<QPushButton *>())
            QVERIFY2(!button->text().contains(leftover), qPrintable(button->objectName() + QLatin1Char('=') + button->text()));
    }

    // ---------------------------------------------------------------- commands

    void createThroughNewDocOpensEditor()
    {
        TfrmJournalDocs *journal = openJournal();
        FIND_CHILD(QTabBar, journal, "tcDocs")->setCurrentIndex(1); // receipts
        const int before = m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS"));
        // The handler must be registered before the trigger, because the dialog runs modally and
        // the trigger returns only after it closes; btnRealiz picks a sale.
        TestUi::whenModalShown([](QWidget *dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("frmNewDoc"));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnRealiz")), Qt::LeftButton);
        });
        trigger(journal, "acDocsNew");
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS")), before + 1);
        QCOMPARE(m_opened.size(), 1);
        const auto [id, isNew, filled] = m_opened.first();
        QVERIFY(isNew);
        QVERIFY(!filled);
        // count returns the first column of the first row, so here it reads the new document's
        // kind, 9 for a sale.
        QCOMPARE(m_session->count(QStringLiteral("SELECT KINDDOC_ID FROM DOCS WHERE ID=%1").arg(id)), 9);
        // The journal went to the sales and selected the new document.
        QCOMPARE(journal->tab(), 3);
        QCOMPARE(journal->list().currentId(), id);
        QCOMPARE(shownIds(journal), (QList<int>{4, id}));
        QCOMPARE(m_main->panelText(0), QStringLiteral("Документов в списке: 2"));
    }

    void cancelledNewDocCreatesNothing()
    {
        TfrmJournalDocs *journal = openJournal();
        const int before = m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS"));
        TestUi::whenModalShown([](QWidget *dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
        });
        // Cancelling the dialog must leave DOCS unchanged and ask for no editor.
        trigger(journal, "acDocsNew");
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS")), before);
        QVERIFY(m_opened.isEmpty());
    }

    void quickActionCreatesItsKind_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("kind");
        QTest::newRow("receipt") << "acDocsNewPrihod" << 1;
        QTest::newRow("issue") << "acDocsNewRashod" << 3;
        QTest::newRow("sale") << "acDocsNewRealiz" << 9;
        QTest::newRow("transfer") << "acDocsNewPerem" << 5;
    }
    void quickActionCreatesItsKind()
    {
        QFETCH(QString, action);
        QFETCH(int, kind);
        TfrmJournalDocs *journal = openJournal();
        // A quick action creates its kind without the dialog and selects the new document.
        trigger(journal, action.toLatin1().constData());
        QCOMPARE(m_opened.size(), 1);
        const int id = std::get<0>(m_opened.first());
        QCOMPARE(m_session->count(QStringLiteral("SELECT KINDDOC_ID FROM DOCS WHERE ID=%1").arg(id)), kind);
        QCOMPARE(journal->list().currentId(), id);
    }

    void copyMakesNewDocumentWithNewLineIds()
    {
        TfrmJournalDocs *journal = openJournal();
        QVERIFY(journal->list().selectId(1));
        trigger(journal, "acDocsNewCopy");
        QCOMPARE(m_opened.size(), 1);
        const auto [id, isNew, filled] = m_opened.first();
        QVERIFY(id != 1);
        QVERIFY(isNew);
        QVERIFY(filled);
        // Document 1 has six lines; the copy must carry all of them, and the editor is asked for a
        // new document that is already filled.
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID=%1").arg(id)), 6);
        // The same goods and quantities on lines of their own.
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES C JOIN MOVES S ON S.DOC_ID=1 AND S.ELEMENT_ID=C.ELEMENT_ID "
                                                 "AND S.KOLVO=C.KOLVO WHERE C.DOC_ID=%1").arg(id)),
                 6);
        // No line id is shared with document 1, so the copy's lines are rows of their own.
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID=%1 AND ID IN "
                                                 "(SELECT ID FROM MOVES WHERE DOC_ID=1)").arg(id)),
                 0);
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID=1")), 6);
        QCOMPARE(journal->list().currentId(), id);
        // Five rows: the four before plus the copy.
        QCOMPARE(m_main->panelText(0), QStringLiteral("Документов в списке: 5"));
    }

    void deleteRemovesDocumentAndLines()
    {
        TfrmJournalDocs *journal = openJournal();
        QVERIFY(journal->list().selectId(2));
        // The date is formatted the way the confirmation text shows it.
        const QString date = m_session->scalar(QStringLiteral("SELECT DATEDOC FROM DOCS WHERE ID=2")).toDate().toString(QStringLiteral("dd.MM.yyyy"));

        // "No" keeps it.
        m_session->messages().answerNext(QMessageBox::No);
        trigger(journal, "acDocsDelete");
        // The question carries the document's date and number; number 2 here is document 2's own
        // NUMBERDOC.
        QCOMPARE(m_session->messages().lastText(), QStringLiteral("Удалить документ от %1 № 2 ?").arg(date));
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE ID=2")), 1);
        QCOMPARE(shownIds(journal).size(), 4);

        // The same command with Yes removes the document and its MOVES lines.
        m_session->messages().answerNext(QMessageBox::Yes);
        trigger(journal, "acDocsDelete");
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE ID=2")), 0);
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM MOVES WHERE DOC_ID=2")), 0);
        QVERIFY(!shownIds(journal).contains(2));
        QCOMPARE(journal->grid()->model()->rowCount(), 3);
        QCOMPARE(m_main->panelText(0), QStringLiteral("Документов в списке: 3"));
        // The row that took its place is selected.
        QCOMPARE(journal->list().currentId(), 3);
    }

    void transferOfAnotherWarehouseIsNotDeleted()
    {
        // For warehouse 2, document 3 is an incoming transfer; deleting it is refused with one
        // message and the row stays.
        m_session->TGL.SkladId = 2;
        TfrmJournalDocs *journal = openJournal();
        QVERIFY(journal->list().selectId(3)); // leaves warehouse 1, arrives at 2
        trigger(journal, "acDocsDelete");
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE ID=3")), 1);
        QCOMPARE(m_session->messages().count(), 1);
        QVERIFY(shownIds(journal).contains(3));
    }

    void openStartsTheEditorOnTheSelectedDocument()
    {
        TfrmJournalDocs *journal = openJournal();
        QVERIFY(journal->list().selectId(2));
        journal->grid()->setFocus();
        // Return on the focused grid opens the selected document like acDocsEdit: existing
        // document 2, not new, not filled.
        QTest::keyClick(journal->grid(), Qt::Key_Return);
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first(), std::make_tuple(2, false, false));
        trigger(journal, "acDocsEdit");
        QCOMPARE(m_opened.size(), 2);
    }

    void commandsWaitWhileAnotherWindowIsInFront()
    {
        TfrmJournalDocs *journal = openJournal();
        QVERIFY(journal->list().selectId(2));
        // Another child window in front makes the journal inactive, so its commands must do
        // nothing and ask nothing.
        m_main->openChild(QStringLiteral("other"), []() { return new QWidget; });
        trigger(journal, "acDocsDelete");
        trigger(journal, "acDocsEdit");
        QCOMPARE(m_session->messages().count(), 0);
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(m_session->count(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE ID=2")), 1);
    }

    void closingAnEditorRefreshesAndKeepsTheRow()
    {
        TfrmJournalDocs *journal = openJournal();
        QVERIFY(journal->list().selectId(2));
        // Built on the stack with delete-on-close switched off, so closing it does not delete an
        // object the stack still owns.
        TfrmDocument editor(*m_session, 2, false, false, m_desk.get());
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(editor.load());
        editor.show();
        // Meanwhile the document changed and another one appeared.
        m_session->db().exec(QStringLiteral("UPDATE DOCS SET COMMENT='Изменен' WHERE ID=2"));
        addDoc(120, 1, 1);
        QTest::mouseClick(FIND_CHILD(QPushButton, &editor, "btnCancel"), Qt::LeftButton);
        QVERIFY(!editor.isVisible());
        QCOMPARE(journal->list().currentId(), 2);
        QCOMPARE(journal->list().docs().value(QStringLiteral("COMMENT")).toString(), QStringLiteral("Изменен"));
        QVERIFY(shownIds(journal).contains(120));
        // After the refresh the grid's current row still matches the data set's current row.
        QCOMPARE(journal->grid()->currentIndex().row(), journal->list().docs().currentRow());
    }

    void reloadFollowsWarehouseAndPeriod()
    {
        TfrmJournalDocs *journal = openJournal();
        QCOMPARE(shownIds(journal).size(), 4);
        // The journal does not follow the session by itself; reloadWorkState reads warehouse and
        // period again.
        m_session->TGL.SkladId = 2;
        journal->reloadWorkState();
        // Warehouse 2 shows the incoming transfer 3 and document 6.
        QCOMPARE(shownIds(journal), (QList<int>{3, 6}));
        m_session->TGL.RPeriodId = 2; // a period without documents
        journal->reloadWorkState();
        QVERIFY(shownIds(journal).isEmpty());
        QVERIFY(!journal->action(QStringLiteral("acDocsEdit"))->isEnabled());
        QCOMPARE(m_main->panelText(0), QStringLiteral("Документов в списке: 0"));
    }

    // The printed list holds the rows of the tab on screen, in its order, with
    // each document's warehouse and counterparty (the buyer, else the supplier).
    void printListShowsTheTabsRows()
    {
        addDocsOfEveryGroup();
        TfrmJournalDocs *journal = openJournal();
        FIND_CHILD(QTabBar, journal, "tcDocs")->setCurrentIndex(1); // receipts
        const QList<int> ids = shownIds(journal);
        QVERIFY(ids.size() > 1);
        DataSet &docs = journal->list().docs();
        // Display text is compared, so the expected rows are formatted the same way the report
        // shows them.
        const auto text = [&docs](int row, const char *field) { return docs.displayTextAt(row, docs.field(QLatin1String(field))); };
        QStringList expected;
        for (int row = 0; row < docs.rowCount(); ++row) {
            // A positive POKUP_ID means the buyer is shown, otherwise the supplier.
            const bool buyer = docs.valueAt(row, docs.field(QStringLiteral("POKUP_ID"))).toInt() > 0;
            expected << text(row, "NUMBERDOC") + u'|' + text(row, "SKLAD_NAME") + u'|'
                            + text(row, buyer ? "POKUP_NAME" : "POSTAV_NAME");
        }
        QVERIFY2(expected.first().contains(QStringLiteral("|Основной склад|")), qPrintable(expected.first()));

        QStringList printed;
        bool previewShown = false;
        // Collects the master data rows of the preview; cells 1, 3 and 4 are taken as number,
        // warehouse and counterparty.
        TestUi::whenModalShown([&](QWidget *modal) {
            auto *preview = qobject_cast<ReportPreview *>(modal);
            previewShown = preview != nullptr;
            if (preview)
                for (const RenderedRow &row : preview->rendered().rows)
                    if (row.bandType == ReportBandType::MasterData)
                        printed << row.cells.at(1).text + u'|' + row.cells.at(3).text + u'|' + row.cells.at(4).text;
            // Closing the modal lets the print command return.
            modal->close();
        });
        trigger(journal, "acDocsPrint");
        // If no preview appeared, the last message is printed as the failure text.
        QVERIFY2(previewShown, qPrintable(m_session->messages().lastText()));
        QCOMPARE(printed, expected);
        QCOMPARE(m_session->messages().count(), 0);
        // Printing leaves the rows and their order unchanged.
        QCOMPARE(shownIds(journal), ids);
    }

    // The exchange of documents follows the access level: a viewer neither exports nor imports.
    void exchangeActionsFollowAccess()
    {
        TfrmJournalDocs *journal = openJournal();
        for (const char *name : {"acDocsExport", "acDocsImport"})
            QVERIFY2(journal->action(QLatin1String(name))->isEnabled(), name);
        // Level 3 is the viewer level; reloadWorkState applies the rights again, and reloading
        // stays enabled.
        m_session->TDOSTUP.DostupId = 3;
        journal->reloadWorkState();
        for (const char *name : {"acDocsExport", "acDocsImport"})
            QVERIFY2(!journal->action(QLatin1String(name))->isEnabled(), name);
        QVERIFY(journal->action(QStringLiteral("acDocsReload"))->isEnabled());
    }
};

// QTEST_MAIN supplies main with the application object; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestJournal)
#include "tst_journal.moc"
