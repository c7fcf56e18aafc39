/*
 * Tests DataSetTreeModel over a self-referencing table, using a fresh database for each test
 * function. init() fills T_TREE with a small hierarchy plus rows that never lead to the root.
 * open() wraps a query in a DataSet and binds a model keyed on ID, PARENT_ID and NAME under root
 * 0. The QAbstractItemModelTester is attached before the dataset is bound, so building, inserting,
 * removing and editing all pass its consistency checks. outline() flattens the tree into indented
 * captions so a whole shape can be compared in one QCOMPARE.
 */
#include "TestDatabase.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/dataui/DataSetTreeModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// The tree model over a self-referencing dataset of a real database, checked
// by QAbstractItemModelTester through every kind of change.
class TestDataSetTreeModel : public QObject
{
    Q_OBJECT

private:
    // Created for each test function and released by cleanup() in reverse order: the tester
    // watches the model, the model reads the dataset and the dataset queries the database.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<DataSet> m_rows;
    std::unique_ptr<DataSetTreeModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    // The default ORDER BY NAME fixes the sibling order the tests expect; a test may pass another
    // statement to shape the rows differently.
    void open(const QString &sql = QStringLiteral("SELECT ID, PARENT_ID, NAME, CODE FROM T_TREE\nORDER BY NAME"))
    {
        m_rows = std::make_unique<DataSet>();
        m_rows->query().setDatabase(m_db->db());
        m_rows->query().setSql(sql);
        // With an update table and apply-on-post, a posted row is written to T_TREE, which is how
        // editedTextIsPostedToItsRow finds the new name in the database.
        m_rows->setUpdateTable(QStringLiteral("T_TREE"));
        m_rows->setApplyOnPost(true);
        m_rows->open();
        m_model = std::make_unique<DataSetTreeModel>();
        // Made before setDataSet so that every signal from binding and rebuilding goes through the
        // tester, with failures reported as QtTest failures.
        m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_model->setDataSet(m_rows.get());
        m_model->setIdField(QStringLiteral("ID"));
        m_model->setParentIdField(QStringLiteral("PARENT_ID"));
        m_model->setDisplayField(QStringLiteral("NAME"));
        // Rows whose PARENT_ID is 0 (IDs 1 and 5) become the top level; every other node must lead
        // up to one of them.
        m_model->setRootId(0);
        m_model->rebuild();
    }

    // Node captions depth-first, children indented by two blanks per level.
    QStringList outline() const
    {
        QStringList lines;
        // std::function lets the lambda call itself; data() without a role gives the display
        // caption, here the NAME value.
        std::function<void(const QModelIndex &, int)> walk = [&](const QModelIndex &node, int depth) {
            lines << QString(depth * 2, QLatin1Char(' ')) + node.data().toString();
            for (int i = 0; i < m_model->rowCount(node); ++i)
                walk(m_model->index(i, 0, node), depth + 1);
        };
        // Top-level nodes are the children of the invalid index; each node is listed before its
        // children.
        for (int i = 0; i < m_model->rowCount(); ++i)
            walk(m_model->index(i, 0), 0);
        return lines;
    }

private slots:
    void init()
    {
        // A new empty database for every test, so edits and deletes in one test cannot reach the
        // next.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Empty);
        m_db->exec(QStringLiteral("CREATE TABLE T_TREE (ID INTEGER NOT NULL PRIMARY KEY, PARENT_ID INTEGER, "
                                  "NAME VARCHAR(40) NOT NULL, CODE VARCHAR(10))"));
        // IDs 1 to 5 form the tree under root 0: IDs 2 and 3 sit under 1, ID 4 under 3, and ID 5
        // at the top. IDs 6, 7 and 8 never lead to 0 and must get no node.
        m_db->exec(QStringLiteral("INSERT INTO T_TREE VALUES (1, 0, 'Товары', 'T')"));
        m_db->exec(QStringLiteral("INSERT INTO T_TREE VALUES (2, 1, 'Продукты', 'P')"));
        m_db->exec(QStringLiteral("INSERT INTO T_TREE VALUES (3, 1, 'Канцтовары', 'K')"));
        m_db->exec(QStringLiteral("INSERT INTO T_TREE VALUES (4, 3, 'Бумага', 'B')"));
        m_db->exec(QStringLiteral("INSERT INTO T_TREE VALUES (5, 0, 'Услуги', NULL)"));
        m_db->exec(QStringLiteral("INSERT INTO T_TREE VALUES (6, 99, 'Сирота', NULL)"));   // no parent
        m_db->exec(QStringLiteral("INSERT INTO T_TREE VALUES (7, 7, 'Сам себе', NULL)"));  // its own parent
        m_db->exec(QStringLiteral("INSERT INTO T_TREE VALUES (8, NULL, 'Без родителя', NULL)"));
    }
    void cleanup()
    {
        m_tester.reset();
        m_model.reset();
        m_rows.reset();
        m_db.reset();
    }

    void nodesFollowParentIdsInRowOrder()
    {
        open();
        // Siblings follow the query's NAME order, not ID order, so under ID 1 the node of ID 3
        // comes before that of ID 2; rows 6, 7 and 8 do not appear.
        QCOMPARE(outline(), (QStringList{QStringLiteral("Товары"), QStringLiteral("  Канцтовары"),
                                         QStringLiteral("    Бумага"), QStringLiteral("  Продукты"),
                                         QStringLiteral("Услуги")}));
        const QModelIndex paper = m_model->indexOf(4);
        QVERIFY(paper.isValid());
        QCOMPARE(DataSetTreeModel::idOf(paper.parent()), 3);
        QCOMPARE(DataSetTreeModel::idOf(paper.parent().parent()), 1);
        QVERIFY(!paper.parent().parent().parent().isValid());
        QVERIFY(!m_model->indexOf(6).isValid());
        QVERIFY(!m_model->indexOf(7).isValid());
        // An invalid index yields -1 rather than an ID.
        QCOMPARE(DataSetTreeModel::idOf(QModelIndex()), -1);
        // Building reads the rows without moving the dataset.
        QVERIFY(m_rows->locate(QStringLiteral("ID"), 5));
        m_model->rebuild();
        QCOMPARE(m_rows->field(QStringLiteral("ID"))->asInteger(), 5);
    }

    void anotherRootShowsItsSubtree()
    {
        open();
        // Only the children of ID 3 form the top level; node 3 itself is not listed.
        m_model->setRootId(3);
        m_model->rebuild();
        QCOMPARE(outline(), QStringList{QStringLiteral("Бумага")});
    }

    void aRowReachedTwiceIsShownOnce()
    {
        // Group 4 again under group 2: one node, where the walk meets the ID first
        // (the children of group 2 are made before those of group 3, its sibling).
        open(QStringLiteral("SELECT ID, PARENT_ID, NAME, CODE FROM T_TREE\n"
                            "UNION ALL SELECT ID, 2, NAME, CODE FROM T_TREE WHERE ID = 4"));
        // Four blanks mean depth two, where either parent would place the node; only one such line
        // exists.
        QCOMPARE(outline().count(QStringLiteral("    Бумага")), 1);
        QCOMPARE(DataSetTreeModel::idOf(m_model->indexOf(4).parent()), 2);
        // Node 3 is left without children, since its only child was already placed under 2.
        QCOMPARE(m_model->rowCount(m_model->indexOf(3)), 0);
    }

    void storedFieldsAreKeptPerNode()
    {
        open();
        m_model->setStoredFields({QStringLiteral("CODE"), QStringLiteral("NAME")});
        m_model->rebuild();
        // storedValues starts with the ID, then the stored fields in the order they were given: ID
        // 3, its CODE, its NAME.
        QCOMPARE(m_model->storedValues(m_model->indexOf(3)),
                 (QStringList{QStringLiteral("3"), QStringLiteral("K"), QStringLiteral("Канцтовары")}));
        // ID 5 has a NULL CODE, which comes back as a null string; the role returns the same list
        // through data().
        QCOMPARE(m_model->indexOf(5).data(DataSetTreeModel::StoredValuesRole).toStringList(),
                 (QStringList{QStringLiteral("5"), QString(), QStringLiteral("Услуги")}));
        QVERIFY(m_model->storedValues(QModelIndex()).isEmpty());
    }

    void unfitFieldsBuildNothing_data()
    {
        QTest::addColumn<QString>("idField");
        QTest::addColumn<QString>("parentField");
        QTest::addColumn<QString>("displayField");
        QTest::addColumn<QString>("problem");
        // Each row breaks one rule: a text column as ID, an empty parent field name, a display
        // field absent from the query, and a parent field that names ID in another case, which
        // must still count as the same field.
        QTest::newRow("text id") << "NAME" << "PARENT_ID" << "NAME" << "IDField not defined or of incorrect type";
        QTest::newRow("no parent") << "ID" << "" << "NAME" << "ParentIDField not defined or of incorrect type";
        QTest::newRow("no display") << "ID" << "PARENT_ID" << "TITLE" << "DisplayField not defined";
        QTest::newRow("same field") << "ID" << "id" << "NAME" << "IDField and ParendIDField cann't refer to the same field!";
    }
    void unfitFieldsBuildNothing()
    {
        QFETCH(QString, idField);
        QFETCH(QString, parentField);
        QFETCH(QString, displayField);
        QFETCH(QString, problem);
        open();
        // Empties the tree built by open(); the rebuild below must then leave it empty instead of
        // building from the bad fields.
        m_model->clear();
        m_model->setIdField(idField);
        m_model->setParentIdField(parentField);
        m_model->setDisplayField(displayField);
        QCOMPARE(m_model->fieldProblem(), problem);
        m_model->rebuild();
        QCOMPARE(m_model->rowCount(), 0);
    }

    void addedAndRemovedRowsChangeOnlyTheirNodes()
    {
        open();
        // The spies start after open(), so they count only the changes below.
        QSignalSpy resets(m_model.get(), &QAbstractItemModel::modelReset);
        QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
        m_rows->append();
        m_rows->field(QStringLiteral("ID"))->setValue(20);
        m_rows->field(QStringLiteral("PARENT_ID"))->setValue(3);
        m_rows->field(QStringLiteral("NAME"))->setValue(QStringLiteral("Ручки"));
        m_rows->post();
        const QModelIndex pens = m_model->addCurrentRow();
        QCOMPARE(pens.data().toString(), QStringLiteral("Ручки"));
        QCOMPARE(DataSetTreeModel::idOf(pens.parent()), 3);
        // The new node is row 1 under node 3, after its existing child ID 4.
        QCOMPARE(pens.row(), 1); // after the paper
        QCOMPARE(inserted.count(), 1);
        // Calling it again for the same row returns the existing node instead of making a second
        // one.
        QCOMPARE(m_model->addCurrentRow(), pens); // a row has one node

        // A top-level row when its parent has no node.
        m_rows->append();
        m_rows->field(QStringLiteral("ID"))->setValue(21);
        m_rows->field(QStringLiteral("PARENT_ID"))->setValue(98);
        m_rows->field(QStringLiteral("NAME"))->setValue(QStringLiteral("Новая"));
        m_rows->post();
        // Parent 98 has no node, so the new node goes to the top level, which then holds IDs 1, 5
        // and 21.
        QVERIFY(!m_model->addCurrentRow().parent().isValid());
        QCOMPARE(m_model->rowCount(), 3);

        // The subtree goes with its node; the siblings move up.
        m_model->removeNode(m_model->indexOf(3));
        QVERIFY(!m_model->indexOf(3).isValid());
        QVERIFY(!m_model->indexOf(4).isValid());
        QVERIFY(!m_model->indexOf(20).isValid());
        QCOMPARE(m_model->indexOf(2).row(), 0);
        QCOMPARE(outline(), (QStringList{QStringLiteral("Товары"), QStringLiteral("  Продукты"),
                                         QStringLiteral("Услуги"), QStringLiteral("Новая")}));
        // All of these changes went through insert and remove signals, with no reset.
        QCOMPARE(resets.count(), 0);
    }

    void editedTextIsPostedToItsRow()
    {
        open();
        const QModelIndex paper = m_model->indexOf(4);
        // Editing is off by default: the flags lack ItemIsEditable and setData refuses.
        QVERIFY(!(m_model->flags(paper) & Qt::ItemIsEditable));
        QVERIFY(!m_model->setData(paper, QStringLiteral("Картон")));
        m_model->setEditable(true);
        QVERIFY(m_model->flags(paper) & Qt::ItemIsEditable);
        QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
        QVERIFY(m_model->setData(paper, QStringLiteral("Картон")));
        // Exactly one dataChanged for the edited node.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(paper.data().toString(), QStringLiteral("Картон"));
        QVERIFY(!m_model->isWritingBack());
        // The new text is read back from the table with a separate query.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT NAME FROM T_TREE WHERE ID = 4")).toString(), QStringLiteral("Картон"));
    }

    void refusedEditKeepsTheText()
    {
        open();
        m_model->setEditable(true);
        const QModelIndex paper = m_model->indexOf(4);
        // The row is removed from the table, while the model still holds its node and the dataset
        // its row.
        m_db->exec(QStringLiteral("DELETE FROM T_TREE WHERE ID = 4")); // another workstation
        bool refused = false;
        try {
            m_model->setData(paper, QStringLiteral("Картон"));
        } catch (const DatabaseError &) {
            refused = true;
        }
        // Posting the edit fails, and the DatabaseError reaches the caller of setData.
        QVERIFY(refused);
        // Even after the failure the write-back flag is cleared and the old caption stays.
        QVERIFY(!m_model->isWritingBack());
        QCOMPARE(paper.data().toString(), QStringLiteral("Бумага"));
    }

    void losingTheDataSetClearsTheNodes()
    {
        open();
        QVERIFY(m_model->rowCount() > 0);
        // The dataset is destroyed while still bound; the model drops every node and forgets the
        // dataset.
        m_rows.reset();
        QCOMPARE(m_model->rowCount(), 0);
        QVERIFY(!m_model->dataSet());
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDataSetTreeModel)
#include "tst_datasettreemodel.moc"
