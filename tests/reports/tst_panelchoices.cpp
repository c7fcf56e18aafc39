// The choices of the report parameter panels without their windows: the
// period's dates and texts, the one-item choice and its texts, the goods
// condition run over the sample database, and the grouping fragments of the
// user and buyer panels.

#include "TestDatabase.h"

#include "platform/data/Query.h"
#include "reports/GroupingSql.h"
#include "reports/ItemChoice.h"
#include "reports/NomenkChoice.h"
#include "reports/PeriodChoice.h"

#include <QSqlQuery>
#include <QtTest>
#include <memory>

using IdList = QList<int>;
// Registering the three choice types with the meta-type system lets them serve as QTest data
// columns and be read back with QFETCH.
Q_DECLARE_METATYPE(PeriodChoice)
Q_DECLARE_METATYPE(ItemChoice)
Q_DECLARE_METATYPE(NomenkChoice)

class TestPanelChoices : public QObject
{
    Q_OBJECT

private slots:
    // One sample database serves every test in the class. Goods 2 is renamed so its name holds an
    // apostrophe, a percent sign and Latin letters, which gives the word condition rows a single
    // known match. The apostrophe is doubled only because this statement is pasted as text.
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample);
        // Characters that would break a pasted statement or act as wildcards.
        m_db->exec(QStringLiteral("UPDATE TOVAR SET NAME='Карандаш O''Neil 100% НВ' WHERE ID=2"));
    }
    // Drops the database after the last test has run.
    void cleanupTestCase() { m_db.reset(); }

    // Each row changes the same choice c and keeps the earlier changes. initial(2024-05-17) takes
    // the day, month and quarter from that date, so Mode 3 first gives May. Setting month=2 gives
    // 29 February in 2024, and monthYear=2023 then gives the 28th. Mode 4 takes May's quarter, 2
    // (1 April to 30 June). Mode 5 starts on the whole year of that date.
    void periodDates_data()
    {
        QTest::addColumn<PeriodChoice>("choice");
        QTest::addColumn<QDate>("date1");
        QTest::addColumn<QDate>("date2");
        QTest::addColumn<QString>("text");
        PeriodChoice c = PeriodChoice::initial(QDate(2024, 5, 17));
        QTest::newRow("working period") << c << QDate(2024, 1, 1) << QDate(2024, 1, 31) << "01.01.2024 - 31.01.2024";
        c.Mode = 2;
        QTest::newRow("day of today") << c << QDate(2024, 5, 17) << QDate(2024, 5, 17) << "17.05.2024";
        c.Mode = 3;
        QTest::newRow("month of today") << c << QDate(2024, 5, 1) << QDate(2024, 5, 31) << "Май 2024";
        c.month = 2;
        QTest::newRow("February of a leap year") << c << QDate(2024, 2, 1) << QDate(2024, 2, 29) << "Февраль 2024";
        c.monthYear = 2023;
        QTest::newRow("February") << c << QDate(2023, 2, 1) << QDate(2023, 2, 28) << "Февраль 2023";
        c.month = 12;
        QTest::newRow("December") << c << QDate(2023, 12, 1) << QDate(2023, 12, 31) << "Декабрь 2023";
        c.Mode = 4;
        QTest::newRow("quarter of today") << c << QDate(2024, 4, 1) << QDate(2024, 6, 30) << "2 квартал 2024";
        c.quarter = 4;
        QTest::newRow("fourth quarter") << c << QDate(2024, 10, 1) << QDate(2024, 12, 31) << "4 квартал 2024";
        c.quarter = 1;
        c.quarterYear = 2025;
        QTest::newRow("first quarter") << c << QDate(2025, 1, 1) << QDate(2025, 3, 31) << "1 квартал 2025";
        c.Mode = 5;
        QTest::newRow("custom of the year") << c << QDate(2024, 1, 1) << QDate(2024, 12, 31) << "01.01.2024 - 31.12.2024";
        c.customFrom = QDate(2024, 3, 5);
        c.customTo = QDate(2024, 3, 9);
        QTest::newRow("custom") << c << QDate(2024, 3, 5) << QDate(2024, 3, 9) << "05.03.2024 - 09.03.2024";
    }
    // The January 2024 work period is passed to every row, but only the Mode 1 "working period"
    // row returns it. The other modes compute their dates from their own fields.
    void periodDates()
    {
        QFETCH(PeriodChoice, choice);
        QFETCH(QDate, date1);
        QFETCH(QDate, date2);
        QFETCH(QString, text);
        const QDate workFrom(2024, 1, 1), workTo(2024, 1, 31);
        QCOMPARE(choice.Date1(workFrom), date1);
        QCOMPARE(choice.Date2(workTo), date2);
        QCOMPARE(choice.PeriodText(workFrom, workTo), text);
    }

    // The expected values for 3 November 2024 are Mode 1 with caption "Текущий РП", month 11 and
    // quarter 4. The custom range covers that whole year.
    void periodStart()
    {
        const PeriodChoice c = PeriodChoice::initial(QDate(2024, 11, 3));
        QCOMPARE(c.Mode, 1);
        QCOMPARE(c.ModeCaption, QStringLiteral("Текущий РП"));
        QCOMPARE(c.day, QDate(2024, 11, 3));
        QCOMPARE(c.month, 11);
        QCOMPARE(c.quarter, 4);
        QCOMPARE(c.customFrom, QDate(2024, 1, 1));
        QCOMPARE(c.customTo, QDate(2024, 12, 31));
    }

    // SelectedId gives -2 unless Mode is 2, even when SelId and SelName hold an item. Grouped adds
    // " (с группировкой)" to the display text only, never to the report text. With Mode -1 the
    // user panel reports "-" and shows just the suffix, while the warehouse panel still reports
    // "Все склады" but shows nothing.
    void itemTexts_data()
    {
        QTest::addColumn<ItemChoice>("choice");
        QTest::addColumn<int>("selectedId");
        QTest::addColumn<QString>("reportText");
        QTest::addColumn<QString>("displayText");
        ItemChoice postav(ItemPanelKind::Postav);
        QTest::newRow("all at start") << postav << -2 << "Все поставщики" << "Все поставщики";
        // "All" keeps the item the list stood on, yet reports all.
        postav.SelId = 2;
        postav.SelName = QStringLiteral("ИП Смирнов А. В.");
        QTest::newRow("all with an item") << postav << -2 << "Все поставщики" << "Все поставщики";
        postav.Mode = 2;
        QTest::newRow("one item") << postav << 2 << "ИП Смирнов А. В." << "ИП Смирнов А. В.";
        postav.Grouped = true;
        QTest::newRow("one item grouped") << postav << 2 << "ИП Смирнов А. В." << "ИП Смирнов А. В. (с группировкой)";
        ItemChoice user(ItemPanelKind::User);
        user.Grouped = true;
        QTest::newRow("all users grouped") << user << -2 << "Все пользователи" << "Все пользователи (с группировкой)";
        user.Mode = -1;
        QTest::newRow("no mode") << user << -2 << "-" << " (с группировкой)";
        ItemChoice sklad(ItemPanelKind::Sklad);
        sklad.Mode = -1;
        QTest::newRow("warehouse without mode") << sklad << -2 << "Все склады" << "";
        QTest::newRow("login at all warehouses") << ItemChoice::fromLoginWarehouse(-2, QStringLiteral("Все склады")) << -2
                                                 << "Все склады" << "Все склады";
        QTest::newRow("login at one warehouse") << ItemChoice::fromLoginWarehouse(2, QStringLiteral("Склад магазина")) << 2
                                                << "Склад магазина" << "Склад магазина";
    }
    // IsOneSelected is checked against Mode == 2 on every row, so it needs no column of its own.
    void itemTexts()
    {
        QFETCH(ItemChoice, choice);
        QFETCH(int, selectedId);
        QFETCH(QString, reportText);
        QFETCH(QString, displayText);
        QCOMPARE(choice.SelectedId(), selectedId);
        QCOMPARE(choice.IsOneSelected(), choice.Mode == 2);
        QCOMPARE(choice.ReportText(), reportText);
        QCOMPARE(choice.DisplayText(), displayText);
    }

    // fromLoginWarehouse maps -2 to Mode 1 with caption "Все". Any other id gives Mode 2 with
    // caption "Склад", and the name keeps its quotes unchanged.
    void warehouseStart()
    {
        const ItemChoice all = ItemChoice::fromLoginWarehouse(-2, QStringLiteral("Все склады"));
        QCOMPARE(all.Mode, 1);
        QCOMPARE(all.ModeCaption, QStringLiteral("Все"));
        QCOMPARE(all.SelId, -2);
        const ItemChoice one = ItemChoice::fromLoginWarehouse(1, QStringLiteral("Склад \"Главный\""));
        QCOMPARE(one.Mode, 2);
        QCOMPARE(one.ModeCaption, QStringLiteral("Склад"));
        QCOMPARE(one.SelId, 1);
        QCOMPARE(one.SelName, QStringLiteral("Склад \"Главный\""));
    }

    // All of the choice's fields are filled, and Mode alone decides which one the texts use. The
    // report text adds a label such as "Наименование" or "Группа" that the display text leaves
    // out. A word is shown in double quotes. The set shows only its count: 2 for {3,7} and 0 once
    // emptied.
    void goodsTexts_data()
    {
        QTest::addColumn<NomenkChoice>("choice");
        QTest::addColumn<QString>("reportText");
        QTest::addColumn<QString>("displayText");
        NomenkChoice c;
        c.goodsName = QStringLiteral("Бумага офисная А4, 500 листов");
        c.groupPath = QStringLiteral("Канцтовары\\Бумажная продукция");
        c.word = QStringLiteral("O'Neil");
        c.goodsSet = {3, 7};
        QTest::newRow("all") << c << "Вся номенклатура" << "Вся номенклатура";
        c.Mode = 2;
        QTest::newRow("goods") << c << "Наименование Бумага офисная А4, 500 листов" << "Бумага офисная А4, 500 листов";
        c.Mode = 3;
        QTest::newRow("group") << c << "Группа Канцтовары\\Бумажная продукция" << "Канцтовары\\Бумажная продукция";
        c.withSubgroups = true;
        QTest::newRow("group with subgroups") << c << "Группа Канцтовары\\Бумажная продукция (включая подгруппы)"
                                              << "Канцтовары\\Бумажная продукция (включая подгруппы)";
        c.Mode = 4;
        QTest::newRow("word") << c << "Наименования содержащие \"O'Neil\"" << "\"O'Neil\"";
        c.Mode = 5;
        QTest::newRow("set") << c << "Набор - наименований: 2" << "Наименований: 2";
        c.goodsSet.clear();
        QTest::newRow("empty set") << c << "Набор - наименований: 0" << "Наименований: 0";
    }
    void goodsTexts()
    {
        QFETCH(NomenkChoice, choice);
        QFETCH(QString, reportText);
        QFETCH(QString, displayText);
        QCOMPARE(choice.ReportText(), reportText);
        QCOMPARE(choice.DisplayText(), displayText);
    }

    // The condition runs over the sample goods: the word is a value, never
    // part of the statement, and its "%" and "_" are plain characters.
    void goodsCondition_data()
    {
        // Expected ids come from the sample database through ids(), so they follow its data. The
        // subgroup rows expect group 1 with subgroups to cover groups 1 and 4, and group 4 with
        // subgroups to cover only itself.
        QTest::addColumn<NomenkChoice>("choice");
        QTest::addColumn<IdList>("expected");
        NomenkChoice c;
        QTest::newRow("all") << c << allGoods();
        c.Mode = 2;
        c.goodsId = 3;
        QTest::newRow("goods") << c << IdList{3};
        c.Mode = 3;
        c.groupId = 1;
        QTest::newRow("group") << c << ids(QStringLiteral("SELECT ID FROM TOVAR WHERE GR_ID=1 ORDER BY ID"));
        c.withSubgroups = true;
        QTest::newRow("group with subgroups") << c << ids(QStringLiteral("SELECT ID FROM TOVAR WHERE GR_ID IN (1,4) ORDER BY ID"));
        c.groupId = 4;
        QTest::newRow("subgroup with subgroups") << c << ids(QStringLiteral("SELECT ID FROM TOVAR WHERE GR_ID=4 ORDER BY ID"));
        c.Mode = 4;
        c.word = QStringLiteral("O'Neil");
        QTest::newRow("apostrophe") << c << IdList{2};
        c.word = QStringLiteral("o'neil");
        QTest::newRow("apostrophe, other case") << c << IdList{2};
        // Once case sensitivity is on, "o'neil" no longer matches "O'Neil".
        c.caseSensitive = true;
        QTest::newRow("apostrophe, other case, case sensitive") << c << IdList{};
        c.word = QStringLiteral("O'Neil");
        QTest::newRow("apostrophe, case sensitive") << c << IdList{2};
        // "%" and "_" are matched as literal characters. Only goods 2 has a percent sign in its
        // name, and no name has an underscore.
        c.word = QStringLiteral("%");
        QTest::newRow("percent is literal") << c << IdList{2};
        c.word = QStringLiteral("_");
        QTest::newRow("underscore is literal") << c << IdList{};
        // The QCOMPARE makes sure exactly one gift set row exists, because the next two rows rely
        // on that single id.
        const IdList giftSet = ids(QStringLiteral("SELECT ID FROM TOVAR WHERE NAME LIKE 'Подарочный набор%'"));
        QCOMPARE(giftSet.size(), 1);
        c.word = QStringLiteral("ручка");
        QTest::newRow("cyrillic, case sensitive") << c << giftSet;
        c.caseSensitive = false;
        // Without case sensitivity, goods 1 matches "ручка" as well as the gift set.
        QTest::newRow("cyrillic upper-cased") << c << (IdList{1} + giftSet);
        c.word = QStringLiteral("\\");
        QTest::newRow("backslash") << c << IdList{};
        // Longer than any name can be, wildcards doubled by their escapes.
        c.word = QString(150, QLatin1Char('%'));
        QTest::newRow("word longer than the names") << c << IdList{};
        c.Mode = 5;
        // The set is given as {7,3} but comes back as {3,7}, because the statement orders by T.ID.
        c.goodsSet = {7, 3};
        QTest::newRow("set") << c << IdList{3, 7};
        c.goodsSet.clear();
        // An empty set produces no condition, so every goods row comes back.
        QTest::newRow("empty set: all goods") << c << allGoods();
        // The 3200 ids go beyond those in the table and make a long inline IN list; the rows found
        // are still just all goods.
        for (int id = 1; id <= 3200; ++id)
            c.goodsSet << id;
        QTest::newRow("large set") << c << allGoods();
    }
    // Each fragment must end in a space so the next text can follow it. It must also start with
    // "AND " unless empty, so it fits after "WHERE 1=1 ". In Mode 4 the word must arrive through
    // :NOMENK_WORD, never pasted into the statement.
    void goodsCondition()
    {
        QFETCH(NomenkChoice, choice);
        QFETCH(IdList, expected);
        const SqlFragment condition = choice.GoodsCondition();
        QVERIFY(condition.text.endsWith(QLatin1Char(' ')));
        QVERIFY(condition.isEmpty() || condition.text.startsWith(QStringLiteral("AND ")));
        if (choice.Mode == 4) {
            QVERIFY(condition.text.startsWith(QStringLiteral("AND T.NAME LIKE :NOMENK_WORD "))
                    || condition.text.startsWith(QStringLiteral("AND UPPER(T.NAME) LIKE :NOMENK_WORD ")));
        }
        // "WHERE 1=1 " makes an empty fragment and an AND-prefixed fragment equally valid after
        // it.
        Query query(QStringLiteral("SELECT T.ID FROM TOVAR T WHERE 1=1 ") + condition.text + QStringLiteral("ORDER BY T.ID"), m_db->db());
        // The fragment's parameters have to be bound before select() runs the statement.
        condition.bindTo(query);
        QSqlQuery rows = query.select();
        IdList found;
        while (rows.next())
            found << rows.value(0).toInt();
        QCOMPARE(found, expected);
    }

    // Without case sensitivity the word is upper-cased. It is wrapped in % and its own % is
    // escaped with a backslash, so "ручка 5%" becomes "%РУЧКА 5\%%". A set puts its ids directly
    // into the text as "IN (4,9)". An empty set gives an empty fragment, never "IN ()".
    void goodsConditionText()
    {
        NomenkChoice c;
        QVERIFY(c.GoodsCondition().isEmpty());
        QVERIFY(c.GoodsCondition().params.isEmpty());
        c.Mode = 4;
        c.word = QStringLiteral("ручка 5%");
        QCOMPARE(c.GoodsCondition().text, QStringLiteral("AND UPPER(T.NAME) LIKE :NOMENK_WORD ESCAPE '\\' "));
        QCOMPARE(c.GoodsCondition().param(QStringLiteral("NOMENK_WORD")).toString(), QStringLiteral("%РУЧКА 5\\%%"));
        c.caseSensitive = true;
        QCOMPARE(c.GoodsCondition().text, QStringLiteral("AND T.NAME LIKE :NOMENK_WORD ESCAPE '\\' "));
        QCOMPARE(c.GoodsCondition().param(QStringLiteral("NOMENK_WORD")).toString(), QStringLiteral("%ручка 5\\%%"));
        c.Mode = 5;
        c.goodsSet = {4, 9};
        QCOMPARE(c.GoodsCondition().text, QStringLiteral("AND T.ID IN (4,9) "));
        c.goodsSet.clear();
        QVERIFY(c.GoodsCondition().isEmpty());
        QVERIFY(!c.GoodsCondition().text.contains(QStringLiteral("IN ()")));
    }

    // The flat form has four strings (condition, select list, GROUP BY, ORDER BY) and the nested
    // form has seven. A chosen item adds only a condition with a named parameter. Grouping adds
    // the id and name columns. In the nested form the inner query groups by id alone, and the
    // outer query joins the name table on SQ and takes the name there.
    void groupingFragments_data()
    {
        QTest::addColumn<int>("party");
        QTest::addColumn<bool>("oneChosen");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QStringList>("flat");
        QTest::addColumn<QStringList>("nested");
        const int user = int(GroupingSql::Party::User), pokup = int(GroupingSql::Party::Pokup);
        QTest::newRow("user, all, flat") << user << false << false << QStringList{"", "", "", ""}
                                         << QStringList{"", "", "", "", "", "", ""};
        QTest::newRow("user, one, grouped")
            << user << true << true
            << QStringList{"AND D.CREATOR_ID=:USER_ID ", "D.CREATOR_ID AS USER_ID, U.FIO AS USER_FIO, ", "D.CREATOR_ID, U.FIO, ", "USER_FIO, "}
            << QStringList{"AND D.CREATOR_ID=:USER_ID ", "D.CREATOR_ID AS USER_ID, ", "D.CREATOR_ID, ", "SQ.USER_ID, U.FIO AS USER_FIO, ",
                           "SQ.USER_ID, U.FIO, ", "LEFT JOIN USERTAB U ON SQ.USER_ID=U.ID ", "USER_FIO, "};
        QTest::newRow("buyer, one, not grouped") << pokup << true << false << QStringList{"AND D.POKUP_ID=:POKUP_ID ", "", "", ""}
                                                 << QStringList{"AND D.POKUP_ID=:POKUP_ID ", "", "", "", "", "", ""};
        QTest::newRow("buyer, all, grouped")
            << pokup << false << true << QStringList{"", "D.POKUP_ID, CAG.NAME AS POKUP_NAME, ", "D.POKUP_ID, CAG.NAME, ", "POKUP_NAME, "}
            << QStringList{"", "D.POKUP_ID, ", "D.POKUP_ID, ", "SQ.POKUP_ID, CAG.NAME AS POKUP_NAME, ", "SQ.POKUP_ID, CAG.NAME, ",
                           "LEFT JOIN CAGENT CAG ON SQ.POKUP_ID=CAG.ID ", "POKUP_NAME, "};
    }
    void groupingFragments()
    {
        QFETCH(int, party);
        QFETCH(bool, oneChosen);
        QFETCH(bool, grouped);
        QFETCH(QStringList, flat);
        QFETCH(QStringList, nested);
        const auto p = GroupingSql::Party(party);
        const GroupingSql::Flat f = GroupingSql::SqlParts(p, oneChosen, grouped);
        QCOMPARE((QStringList{f.condition, f.selectList, f.groupBy, f.orderBy}), flat);
        const GroupingSql::Nested n = GroupingSql::SqlPartsNested(p, oneChosen, grouped);
        QCOMPARE((QStringList{n.condition, n.innerSelectList, n.innerGroupBy, n.outerSelectList, n.outerGroupBy, n.join, n.orderBy}), nested);
    }

    // The fragments make statements the database takes, grouped or not.
    void groupingFragmentsRun_data()
    {
        QTest::addColumn<int>("party");
        QTest::addColumn<bool>("grouped");
        QTest::newRow("user") << int(GroupingSql::Party::User) << true;
        QTest::newRow("user, not grouped") << int(GroupingSql::Party::User) << false;
        QTest::newRow("buyer") << int(GroupingSql::Party::Pokup) << true;
        QTest::newRow("buyer, not grouped") << int(GroupingSql::Party::Pokup) << false;
    }
    // Real statements are built from the fragments. Select, group and order fragments end in ", ",
    // and chopped(2) strips that before GROUP BY or ORDER BY. The flat form needs a join written
    // here, because its fragments name U.FIO or CAG.NAME without joining them. Summing N across
    // the groups must give the total document count, so no row may be lost or doubled.
    void groupingFragmentsRun()
    {
        QFETCH(int, party);
        QFETCH(bool, grouped);
        const auto p = GroupingSql::Party(party);
        const int documents = m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DOCS")).toInt();
        QVERIFY(documents > 0);

        const GroupingSql::Flat f = GroupingSql::SqlParts(p, false, grouped);
        const QString join = p == GroupingSql::Party::User ? QStringLiteral("LEFT JOIN USERTAB U ON D.CREATOR_ID=U.ID ")
                                                           : QStringLiteral("LEFT JOIN CAGENT CAG ON D.POKUP_ID=CAG.ID ");
        Query flat(QStringLiteral("SELECT ") + f.selectList + QStringLiteral("COUNT(*) AS N FROM DOCS D ") + join
                       + QStringLiteral("WHERE 1=1 ") + f.condition + (grouped ? QStringLiteral("GROUP BY ") + f.groupBy.chopped(2) + QLatin1Char(' ') : QString())
                       + (grouped ? QStringLiteral("ORDER BY ") + f.orderBy.chopped(2) : QString()),
                   m_db->db());
        // N is column 2 when the id and name columns come before it, and column 0 otherwise.
        QCOMPARE(total(flat, grouped ? 2 : 0), documents);

        const GroupingSql::Nested n = GroupingSql::SqlPartsNested(p, false, grouped);
        const QString inner = QStringLiteral("SELECT ") + n.innerSelectList + QStringLiteral("COUNT(*) AS N FROM DOCS D WHERE 1=1 ") + n.condition
                              + (grouped ? QStringLiteral("GROUP BY ") + n.innerGroupBy.chopped(2) : QString());
        Query nested(QStringLiteral("SELECT ") + n.outerSelectList + QStringLiteral("SUM(SQ.N) AS N FROM (") + inner + QStringLiteral(") SQ ")
                         + n.join + (grouped ? QStringLiteral("GROUP BY ") + n.outerGroupBy.chopped(2) + QLatin1Char(' ') : QString())
                         + (grouped ? QStringLiteral("ORDER BY ") + n.orderBy.chopped(2) : QString()),
                     m_db->db());
        QCOMPARE(total(nested, grouped ? 2 : 0), documents);
    }

    // One chosen buyer narrows the documents to that buyer's.
    void groupingConditionBinds()
    {
        // The condition's :POKUP_ID is set by hand here. The count must match a direct count of
        // the same buyer's documents.
        const int buyer = m_db->scalar(QStringLiteral("SELECT FIRST 1 POKUP_ID FROM DOCS WHERE POKUP_ID IS NOT NULL")).toInt();
        const GroupingSql::Flat f = GroupingSql::SqlParts(GroupingSql::Party::Pokup, true, false);
        Query query(QStringLiteral("SELECT COUNT(*) FROM DOCS D WHERE 1=1 ") + f.condition, m_db->db());
        query.setParam(QStringLiteral("POKUP_ID"), buyer);
        QSqlQuery rows = query.select();
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toInt(), m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM DOCS WHERE POKUP_ID=%1").arg(buyer)).toInt());
    }

private:
    // Runs the statement as given and collects the first column of each row, in row order.
    IdList ids(const QString &sql) const
    {
        QSqlQuery q(m_db->db());
        q.exec(sql);
        IdList found;
        while (q.next())
            found << q.value(0).toInt();
        return found;
    }
    IdList allGoods() const { return ids(QStringLiteral("SELECT ID FROM TOVAR ORDER BY ID")); }
    // The sum of the column N over the rows of the query.
    static int total(Query &query, int countColumn)
    {
        // countColumn is where N sits in the row: 0 with an empty select list, 2 after the two
        // grouping columns.
        QSqlQuery rows = query.select();
        int sum = 0;
        while (rows.next())
            sum += rows.value(countColumn).toInt();
        return sum;
    }

    // The database is created once in initTestCase, so the renamed goods 2 stays in place for
    // every test.
    std::unique_ptr<TestDatabase> m_db;
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestPanelChoices)
#include "tst_panelchoices.moc"
