/*
 * Checks TDBTreeViewRs against a groups dataset on a fresh sample database, then the catalogue
 * frame and the two group pickers built on the same data. openTree creates the TOVARGR dataset
 * with apply on post and hands it to a tree keyed by ID and PARENT_ID and captioned by NAME; after
 * that the tree follows the dataset's edits, filters and moves in both directions. outline
 * flattens the tree model into indented captions so that whole trees compare as string lists. init
 * adds a second group bearing an existing group's name and an orphan whose parent does not exist;
 * cleanup destroys the tree before its dataset.
 */
#include "MessageRecorder.h"
#include "TDBTreeViewRs.h"
#include "shell/TDMNomenk.h"
#include "TFrameTovarCatalog.h"
#include "TfrmSelGroup.h"
#include "TfrmSelectTGroup.h"
#include "TestDatabase.h"
#include "WidgetFinder.h"
#include "common/TFrameOkCancel.h"
#include "platform/data/DatabaseError.h"
#include "shell/TDM.h"
#include "shell/Session.h"

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The group tree kept in step with its dataset, and the windows built on it.
class TestGoodsTree : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Session> m_session;
    // Owned here so that it outlives the tree reading it; cleanup resets m_tree first.
    std::unique_ptr<DataSet> m_groups;
    std::unique_ptr<TDBTreeViewRs> m_tree;

    void openTree()
    {
        m_groups = std::make_unique<DataSet>();
        m_groups->query().setDatabase(m_db->db());
        // Rows arrive ordered by level, then name, and the outline checks show the siblings in
        // that order.
        m_groups->query().setSql(QStringLiteral("SELECT ID, LEVELI, NAME, PARENT_ID FROM TOVARGR\nORDER BY LEVELI, NAME"));
        m_groups->setUpdateTable(QStringLiteral("TOVARGR"));
        // With apply on post, every posted edit goes straight to TOVARGR, which
        // editsOfTheDataSetRebuildTheTree reads back from the database.
        m_groups->setApplyOnPost(true);
        m_tree = std::make_unique<TDBTreeViewRs>();
        m_tree->setObjectName(QStringLiteral("DBTV"));
        m_tree->setIDField(QStringLiteral("ID"));
        m_tree->setParentIDField(QStringLiteral("PARENT_ID"));
        m_tree->setDisplayField(QStringLiteral("NAME"));
        // The data source is set before open; unfitFieldsAreReported keeps the same order and gets
        // its field checks on open.
        m_tree->setDataSource(m_groups.get());
        m_groups->open();
        m_tree->show();
    }

    // Node captions depth-first, children indented by two blanks per level.
    QStringList outline() const
    {
        QStringList lines;
        const QAbstractItemModel *model = m_tree->model();
        // A std::function so that the lambda can call itself; a node two levels below a root gets
        // four blanks.
        std::function<void(const QModelIndex &, int)> walk = [&](const QModelIndex &node, int depth) {
            lines << QString(depth * 2, QLatin1Char(' ')) + node.data().toString();
            for (int i = 0; i < model->rowCount(node); ++i)
                walk(model->index(i, 0, node), depth + 1);
        };
        for (int i = 0; i < model->rowCount(); ++i)
            walk(model->index(i, 0), 0);
        return lines;
    }

    // ID of the dataset's current record, which the tree is expected to move as its selection
    // changes.
    int currentGroup() const { return m_groups->field(QStringLiteral("ID"))->asInteger(); }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample);
        m_session = std::make_unique<Session>();
        m_db->exec("INSERT INTO TOVARGR (ID, PARENT_ID, NAME) VALUES (5, 1, 'Бумажная продукция')"); // a namesake
        m_db->exec("INSERT INTO TOVARGR (ID, PARENT_ID, NAME, LEVELI) VALUES (6, 99, 'Сирота', 1)"); // no parent
    }
    void cleanup()
    {
        m_tree.reset();
        m_groups.reset();
        m_session.reset();
        m_db.reset();
    }

    void treeShowsTheHierarchyInQueryOrder()
    {
        openTree();
        // Both 'Бумажная продукция' lines sit under Канцтовары: one from the sample data and the
        // namesake from init.
        QCOMPARE(outline(), (QStringList{QStringLiteral("<Товары>"), QStringLiteral("  Бытовая химия"),
                                         QStringLiteral("  Канцтовары"), QStringLiteral("    Бумажная продукция"),
                                         QStringLiteral("    Бумажная продукция"), QStringLiteral("  Продукты")}));
        QVERIFY(m_tree->isExpanded(m_tree->model()->index(0, 0)));
        // The orphan, whose parent 99 does not exist, gets no node at all.
        QVERIFY(!m_tree->findNode(6).isValid());
    }

    void treeAndDataSetFollowEachOther()
    {
        openTree();
        // Locating in the dataset moves the tree's selection, and setting the tree's current index
        // moves the dataset; both directions are checked.
        QVERIFY(m_groups->locate(QStringLiteral("ID"), 4));
        QCOMPARE(m_tree->selectedId(), 4);
        m_tree->setCurrentIndex(m_tree->findNode(2));
        QCOMPARE(currentGroup(), 2);
        // The spy is created after the first move, so it counts only the move to group 3, and the
        // signal's first argument is the new id.
        QSignalSpy changed(m_tree.get(), &TDBTreeViewRs::nodeChanged);
        m_tree->setCurrentIndex(m_tree->findNode(3));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), 3);
        QCOMPARE(currentGroup(), 3);
    }

    void editsOfTheDataSetRebuildTheTree()
    {
        openTree();
        QVERIFY(m_groups->locate(QStringLiteral("ID"), 3));
        m_groups->edit();
        m_groups->field(QStringLiteral("NAME"))->setValue(QStringLiteral("Бакалея"));
        // Posting rebuilds the tree from the dataset, keeps group 3 selected and, through apply on
        // post, writes the new name to the database.
        m_groups->post();
        QVERIFY(outline().contains(QStringLiteral("  Бакалея")));
        QCOMPARE(m_tree->selectedId(), 3);
        QCOMPARE(m_db->scalar("SELECT NAME FROM TOVARGR WHERE ID = 3").toString(), QStringLiteral("Бакалея"));
    }

    void emptyDataSetKeepsTheNodes()
    {
        openTree();
        const QStringList before = outline();
        // A filter that matches nothing leaves the nodes as they were instead of emptying the
        // tree.
        m_groups->setFilter(QStringLiteral("ID < -100"));
        m_groups->setFiltered(true);
        QVERIFY(m_groups->isEmpty());
        QCOMPARE(outline(), before);
        // The tree still follows later changes of the dataset.
        m_groups->setFilter(QStringLiteral("ID <> 3"));
        QVERIFY(!outline().contains(QStringLiteral("  Продукты")));
        QCOMPARE(outline().size(), before.size() - 1);
    }

    void insertedGroupGoesUnderItsParent()
    {
        openTree();
        QDialog editForm;
        // InsertGroupNode shows this form modally; accepting stores the group, rejecting stores
        // nothing.
        m_tree->setEditForm(&editForm);
        // The callback sets the caption of the new node and leaves its bool argument as passed.
        m_tree->OnInsertingNode = [](QString &caption, bool &) { caption = QStringLiteral("Ручки"); };
        QString title;
        TestUi::whenModalShown([&title](QWidget *form) {
            title = form->windowTitle();
            static_cast<QDialog *>(form)->accept();
        });
        // 50 is the id given to the new group, which goes under group 4.
        const QModelIndex node = m_tree->InsertGroupNode(m_tree->findNode(4), 50);
        QVERIFY(node.isValid());
        QCOMPARE(title, QStringLiteral("Новая группа"));
        QCOMPARE(m_tree->selectedId(), 50);
        QCOMPARE(TDBTreeViewRs::nodeId(node.parent()), 4);
        QCOMPARE(m_db->scalar("SELECT PARENT_ID FROM TOVARGR WHERE ID = 50").toInt(), 4);
        // one level below the parent (which lies at level 2)
        QCOMPARE(m_db->scalar("SELECT LEVELI FROM TOVARGR WHERE ID = 50").toInt(), 3);
    }

    void cancelledInsertStoresNothing()
    {
        openTree();
        QDialog editForm;
        m_tree->setEditForm(&editForm);
        TestUi::whenModalShown([](QWidget *form) { static_cast<QDialog *>(form)->reject(); });
        // Passed an invalid parent index; after the reject, neither a row 51 nor a node 51 exists.
        QVERIFY(!m_tree->InsertGroupNode(QModelIndex(), 51).isValid());
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM TOVARGR WHERE ID = 51").toInt(), 0);
        QVERIFY(!m_tree->findNode(51).isValid());
    }

    void deleteRemovesTheSubtree()
    {
        // Groups 7 and 8 hold no goods, unlike group 2 in the next test, so the database lets them
        // go; deleting 7 takes its child 8 along.
        m_db->exec("INSERT INTO TOVARGR (ID, PARENT_ID, NAME) VALUES (7, 0, 'Пустая')");
        m_db->exec("INSERT INTO TOVARGR (ID, PARENT_ID, NAME) VALUES (8, 7, 'Пустая вложенная')");
        openTree();
        m_tree->DeleteGroupNode(m_tree->findNode(7));
        QVERIFY(!m_tree->findNode(7).isValid());
        QVERIFY(!m_tree->findNode(8).isValid());
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM TOVARGR WHERE ID IN (7, 8)").toInt(), 0);
    }

    void refusedDeleteKeepsTheNode()
    {
        openTree();
        // Goods lie in group 2, so the database refuses to delete it.
        bool refused = false;
        // DatabaseError leaves DeleteGroupNode; both the node and the row must still exist
        // afterwards.
        try {
            m_tree->DeleteGroupNode(m_tree->findNode(2));
        } catch (const DatabaseError &) {
            refused = true;
        }
        QVERIFY(refused);
        QVERIFY(m_tree->findNode(2).isValid());
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM TOVARGR WHERE ID = 2").toInt(), 1);
    }

    void unfitFieldsAreReported_data()
    {
        QTest::addColumn<QString>("idField");
        QTest::addColumn<QString>("parentField");
        QTest::addColumn<QString>("message");
        // Each row breaks one rule: a text ID field, an empty parent field, and a parent field
        // naming the ID field in another case ('id' against 'ID'). Messages are compared verbatim
        // and begin with the tree's object name.
        QTest::newRow("text id") << "NAME" << "PARENT_ID" << "DBTV: IDField not defined or of incorrect type";
        QTest::newRow("no parent") << "ID" << "" << "DBTV: ParentIDField not defined or of incorrect type";
        QTest::newRow("same field") << "ID" << "id" << "DBTV: IDField and ParendIDField cann't refer to the same field!";
    }
    void unfitFieldsAreReported()
    {
        QFETCH(QString, idField);
        QFETCH(QString, parentField);
        QFETCH(QString, message);
        MessageRecorder messages;
        DataSet groups;
        groups.query().setDatabase(m_db->db());
        groups.query().setSql(QStringLiteral("SELECT ID, LEVELI, NAME, PARENT_ID FROM TOVARGR ORDER BY LEVELI, NAME"));
        TDBTreeViewRs tree;
        tree.setObjectName(QStringLiteral("DBTV"));
        tree.setIDField(idField);
        tree.setParentIDField(parentField);
        tree.setDisplayField(QStringLiteral("NAME"));
        tree.setDataSource(&groups);
        groups.open();
        // A refused configuration leaves the tree empty after open.
        QCOMPARE(tree.model()->rowCount(), 0);
        QVERIFY(messages.texts().contains(message));
    }

    void changingAnOpenTreeToATextFieldIsRefused()
    {
        openTree();
        MessageRecorder messages;
        // On an open tree the change to a text field is refused and the previous ID field is kept.
        m_tree->setIDField(QStringLiteral("NAME"));
        QCOMPARE(m_tree->idField(), QStringLiteral("ID"));
        QCOMPARE(messages.lastText(), QStringLiteral("DBTV: Incorrect field type"));
    }

    void catalogueFrameListsTheGoodsOfAGroup()
    {
        // The frame reads goods and groups from the nomenclature module, which is opened first.
        m_session->DMNomenk().openAll();
        TFrameTovarCatalog frame(m_session->DMNomenk());
        frame.GroupID = 4;
        frame.TovarID = 4;
        frame.show();
        // Frame_FormShow positions tree and grid on the preset GroupID and TovarID, as the checks
        // below show.
        frame.Frame_FormShow();
        auto *grid = FIND_CHILD(QTableView, &frame, "DBGrid");
        QCOMPARE(grid->model()->rowCount(), 2); // paper and notebooks
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Наименование"));
        QCOMPARE(grid->model()->index(grid->currentIndex().row(), 0).data().toString(), QStringLiteral("000004"));
        QCOMPARE(FIND_CHILD(TDBTreeViewRs, &frame, "DBTV")->selectedId(), 4);

        // Another group in the tree lists its goods.
        auto *tree = FIND_CHILD(TDBTreeViewRs, &frame, "DBTV");
        tree->setCurrentIndex(tree->findNode(3));
        QCOMPARE(grid->model()->rowCount(), 3);

        // List view lists every goods; tree view comes back to the group.
        FIND_CHILD(QAction, &frame, "acViewPlain")->trigger();
        QVERIFY(!tree->isEnabled());
        QCOMPARE(grid->model()->rowCount(), m_db->scalar("SELECT COUNT(*) FROM TOVAR WHERE USLUGAF = 'F'").toInt());
        FIND_CHILD(QAction, &frame, "acViewTree")->trigger();
        QVERIFY(tree->isEnabled());
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(tree->selectedId(), 3);

        grid->setCurrentIndex(grid->model()->index(1, 0));
        // Read before Frame_FormClose, which copies the current goods to TovarID and closes
        // cdsTovar.
        const int chosen = m_session->DMNomenk().cdsTovar.field(QStringLiteral("ID"))->asInteger();
        frame.Frame_FormClose();
        QCOMPARE(frame.TovarID, chosen);
        QVERIFY(!m_session->DMNomenk().cdsTovar.isActive());
    }

    void groupTreePickerReturnsTheChosenGroup()
    {
        TfrmSelGroup dialog(*m_session);
        dialog.GroupID = 4;
        TestUi::whenModalShown([](QWidget *window) {
            auto *tree = FIND_CHILD(TDBTreeViewRs, window, "DBTV");
            QCOMPARE(tree->selectedId(), 4);
            tree->setCurrentIndex(tree->findNode(2));
            QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnOk"), Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.GroupID, 2);
    }

    void groupListPickerShowsFullPaths()
    {
        // This picker lists groups from the session's lookup dataset, opened here and closed at
        // the end, since cleanup does not close it.
        m_session->DM().cdsTovarGrLU.query().setDatabase(m_db->db());
        m_session->DM().cdsTovarGrLU.open();
        TfrmSelectTGroup dialog(*m_session);
        dialog.GroupID = 4;
        QStringList shown;
        TestUi::whenModalShown([&shown](QWidget *window) {
            auto *list = FIND_CHILD(QListWidget, window, "lbGroups");
            for (int i = 0; i < list->count(); ++i)
                shown << list->item(i)->text();
            // Items are full paths, and the preset GroupID 4 is selected as its path.
            QCOMPARE(list->currentItem()->text(), QStringLiteral("Канцтовары / Бумажная продукция"));
            // Продукты is listed without a prefix; choosing it must return group 3.
            list->setCurrentRow(shown.indexOf(QStringLiteral("Продукты")));
            QTest::mouseClick(FIND_CHILD(QPushButton, window, "btnOk"), Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.GroupID, 3);
        QVERIFY(shown.contains(QStringLiteral("Канцтовары / Бумажная продукция")));
        m_session->DM().cdsTovarGrLU.close();
    }
};

QTEST_MAIN(TestGoodsTree)
#include "tst_goodstree.moc"
