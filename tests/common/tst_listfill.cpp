/*
 * Tests the helpers that fill list widgets, check lists and combo boxes from a dataset, and find
 * or select their items by ID. Before each test function, init rebuilds one three-row dataset, and
 * each test fills fresh widgets from it. The static texts and ids helpers read the widgets back
 * into plain lists so that whole contents can be compared at once. m_showId is passed to every
 * fill call that takes it and is reset to false both before and after each test.
 */
#include "common/ListFill.h"
#include "platform/data/DataSet.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>

// Filling list and combo boxes from a dataset, and finding items by ID.
class TestListFill : public QObject
{
    Q_OBJECT

private:
    // When true, the "with ids" row expects each text to take the form "[id] name", for example
    // "[5] Склад 1".
    bool m_showId = false; // the workstation setting IF_ShowId
    // Rows are added in the order of IDs 5, 3 and 9, and the list tests expect exactly that order
    // back.
    DataSet m_rows;

    static QStringList texts(const QListWidget &list)
    {
        QStringList result;
        for (int i = 0; i < list.count(); ++i)
            result << list.item(i)->text();
        return result;
    }
    static QStringList texts(const QComboBox &combo)
    {
        QStringList result;
        for (int i = 0; i < combo.count(); ++i)
            result << combo.itemText(i);
        return result;
    }
    // The expectations require the fill helpers to store each row ID under Qt::UserRole; an item
    // without it would read back as 0 and fail the comparison.
    static QVector<int> ids(const QListWidget &list)
    {
        QVector<int> result;
        for (int i = 0; i < list.count(); ++i)
            result << list.item(i)->data(Qt::UserRole).toInt();
        return result;
    }
    // itemData with no role argument reads Qt::UserRole, the same role the list helper reads.
    static QVector<int> ids(const QComboBox &combo)
    {
        QVector<int> result;
        for (int i = 0; i < combo.count(); ++i)
            result << combo.itemData(i).toInt();
        return result;
    }

    // Each row is posted before the next append, so the three calls in init give three separate
    // rows.
    void addRow(int id, const QString &name, int group)
    {
        m_rows.append();
        m_rows.setValue(QStringLiteral("ID"), id);
        m_rows.setValue(QStringLiteral("NAME"), name);
        m_rows.setValue(QStringLiteral("GR_ID"), group);
        m_rows.post();
    }

private slots:
    void init()
    {
        // The same test object runs every test function, so m_rows keeps its fields between tests;
        // the fields are added only when ID is not yet defined.
        m_rows.close();
        if (!m_rows.findField(QStringLiteral("ID"))) {
            m_rows.addField(QStringLiteral("ID"), FieldType::Integer);
            m_rows.addField(QStringLiteral("NAME"), FieldType::String, 40);
            m_rows.addField(QStringLiteral("GR_ID"), FieldType::Integer);
        }
        m_rows.openEmpty();
        addRow(5, QStringLiteral("Склад 1"), 2);
        addRow(3, QStringLiteral("Бухгалтерия"), 1);
        addRow(9, QStringLiteral("Архив"), 2);
        m_showId = false;
    }
    void cleanup() { m_showId = false; }

    void listsShowRowsInDatasetOrder_data()
    {
        QTest::addColumn<bool>("showId");
        QTest::addColumn<bool>("selectFirst");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("names") << false << true << QStringList{"Склад 1", "Бухгалтерия", "Архив"};
        QTest::newRow("with ids") << true << true << QStringList{"[5] Склад 1", "[3] Бухгалтерия", "[9] Архив"};
        QTest::newRow("no selection") << false << false << QStringList{"Склад 1", "Бухгалтерия", "Архив"};
    }
    void listsShowRowsInDatasetOrder()
    {
        QFETCH(bool, showId);
        QFETCH(bool, selectFirst);
        QFETCH(QStringList, expected);
        m_showId = showId;

        QListWidget list;
        // The fill must clear the widget first: the leftover item must not appear in expected.
        list.addItem(QStringLiteral("left over"));
        FillListBox(&list, m_rows, QStringLiteral("NAME"), selectFirst, m_showId);
        QCOMPARE(texts(list), expected);
        QCOMPARE(ids(list), (QVector<int>{5, 3, 9}));
        // With selectFirst false, nothing is current, so currentRow is -1.
        QCOMPARE(list.currentRow(), selectFirst ? 0 : -1);

        QComboBox combo;
        combo.addItem(QStringLiteral("left over"));
        FillComboBox(&combo, m_rows, QStringLiteral("NAME"), selectFirst, m_showId);
        QCOMPARE(texts(combo), expected);
        QCOMPARE(ids(combo), (QVector<int>{5, 3, 9}));
        QCOMPARE(combo.currentIndex(), selectFirst ? 0 : -1);

        QListWidget checks;
        FillCheckListBox(&checks, m_rows, QStringLiteral("NAME"), m_showId);
        QCOMPARE(texts(checks), expected);
        QCOMPARE(ids(checks), (QVector<int>{5, 3, 9}));
        // The check-list fill takes no selectFirst argument, and with rows present row 0 becomes
        // current.
        QCOMPARE(checks.currentRow(), 0);
        for (int i = 0; i < checks.count(); ++i) {
            QVERIFY(checks.item(i)->flags() & Qt::ItemIsUserCheckable);
            QCOMPARE(checks.item(i)->checkState(), Qt::Unchecked);
        }
    }

    void emptyDatasetSelectsNothing()
    {
        // Closing and reopening empty keeps the fields but drops the rows, so each fill has
        // nothing to add.
        m_rows.close();
        m_rows.openEmpty();
        QListWidget list;
        FillListBox(&list, m_rows, QStringLiteral("NAME"), true, m_showId);
        QCOMPARE(list.count(), 0);
        QCOMPARE(SelectedId(&list), -1);
        QComboBox combo;
        FillComboBox(&combo, m_rows, QStringLiteral("NAME"), true, m_showId);
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(SelectedId(&combo), -1);
        // Refilling the same list as a check list with no rows leaves row -1, unlike the three-row
        // case above.
        FillCheckListBox(&list, m_rows, QStringLiteral("NAME"), m_showId);
        QCOMPARE(list.currentRow(), -1);
    }

    void itemsFoundById_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("index");
        QTest::newRow("first") << 5 << 0;
        QTest::newRow("last") << 9 << 2;
        QTest::newRow("absent") << 4 << -1;
    }
    void itemsFoundById()
    {
        QFETCH(int, id);
        QFETCH(int, index);
        m_showId = true; // the prefix does not disturb finding by ID
        QListWidget list;
        FillListBox(&list, m_rows, QStringLiteral("NAME"), false, m_showId);
        QComboBox combo;
        FillComboBox(&combo, m_rows, QStringLiteral("NAME"), false, m_showId);
        QCOMPARE(ItemIndexOfId(&list, id), index);
        QCOMPARE(ItemIndexOfId(&combo, id), index);

        // Selecting an absent ID clears an earlier selection.
        list.setCurrentRow(1);
        combo.setCurrentIndex(1);
        SelectId(&list, id);
        SelectId(&combo, id);
        QCOMPARE(list.currentRow(), index);
        QCOMPARE(combo.currentIndex(), index);
        // SelectedId reads the stored ID back, so "last" gives row 2 and ID 9, while "absent"
        // gives -1 for both row and ID.
        QCOMPARE(SelectedId(&list), index < 0 ? -1 : id);
        QCOMPARE(SelectedId(&combo), index < 0 ? -1 : id);
    }

    void comboByGroup_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QVector<int>>("expectedIds");
        // Unlike the other fills, the combo comes out ordered by NAME, with IDs following their
        // names; group 0 takes every row, and group 7 matches no row.
        QTest::newRow("all") << 0 << QStringList{"Архив", "Бухгалтерия", "Склад 1"} << QVector<int>{9, 3, 5};
        QTest::newRow("group 2") << 2 << QStringList{"Архив", "Склад 1"} << QVector<int>{9, 5};
        QTest::newRow("empty group") << 7 << QStringList{} << QVector<int>{};
    }
    void comboByGroup()
    {
        QFETCH(int, group);
        QFETCH(QStringList, expected);
        QFETCH(QVector<int>, expectedIds);
        // FillComboByGroup has no showId parameter, so setting it must not change the texts.
        m_showId = true; // never prefixed here
        QComboBox combo;
        combo.addItem(QStringLiteral("left over"));
        FillComboByGroup(&combo, m_rows, group, QStringLiteral("NAME"));
        QCOMPARE(texts(combo), expected);
        QCOMPARE(ids(combo), expectedIds);
        // The first item becomes current whenever at least one row matched.
        QCOMPARE(combo.currentIndex(), expected.isEmpty() ? -1 : 0);
        // The dataset is left ordered by ID.
        QCOMPARE(m_rows.indexFieldNames(), QStringLiteral("ID"));
        // Under the ID index, row 0 holds the smallest ID of 5, 3 and 9, which is 3.
        QCOMPARE(m_rows.valueAt(0, m_rows.field(QStringLiteral("ID"))).toInt(), 3);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestListFill)
#include "tst_listfill.moc"
