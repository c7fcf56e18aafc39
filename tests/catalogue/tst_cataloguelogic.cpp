/*
 * Checks the goods pickers' pure decisions without windows or a database. It covers how
 * GoodsSearch escapes typed text and turns ticked criteria into bound SQL conditions on a Query,
 * and how GoodsChoice maps the picked option to fill arguments. It also covers how GoodsSet keeps
 * and names a list of goods ids, and how StockList swaps its ordering line. Each test builds the
 * object, sets its public fields and compares its outputs with fixed values.
 */
#include "GoodsChoice.h"
#include "GoodsSearch.h"
#include "GoodsSet.h"
#include "StockList.h"
#include "platform/data/Query.h"

#include <QTest>

// The decisions of the goods pickers that need no window and no database.
class TestCatalogueLogic : public QObject
{
    Q_OBJECT

private slots:
    void likeWildcardsAreEscaped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << "ab" << "ab";
        QTest::newRow("percent") << "100%" << "100\\%";
        QTest::newRow("underscore") << "a_b" << "a\\_b";
        QTest::newRow("backslash") << "a\\b" << "a\\\\b";
        // A quote stays as typed, since only the LIKE wildcards and the backslash itself get a
        // backslash in front; the search test below shows the value reaching SQL as a bound
        // parameter.
        QTest::newRow("quote") << "O'Neil" << "O'Neil";
    }
    void likeWildcardsAreEscaped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, escaped);
        QCOMPARE(GoodsSearch::escapeLike(typed), escaped);
    }

    void searchBindsWhatWasTyped_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("bound");
        // The injection-like text is trimmed, upper-cased for the case-free match and wrapped in
        // percent signs, then bound whole as :P_NAME, so none of it becomes SQL text.
        QTest::newRow("name contains, any case") << int(GoodsSearch::Name) << false << false << " ab' OR 1=1 -- "
                                                 << "AND UPPER(NAME) LIKE :P_NAME ESCAPE '\\'" << "%AB' OR 1=1 --%";
        // An exact match uses = and binds the text unchanged, so its percent sign is not escaped.
        QTest::newRow("article exact, case") << int(GoodsSearch::Artikul) << true << true << "x%"
                                             << "AND ARTIKUL = :P_ARTIKUL" << "x%";
        // A case-sensitive contains match escapes the underscore and puts no UPPER around the
        // column.
        QTest::newRow("barcode contains, case") << int(GoodsSearch::Ean13) << false << true << "46_"
                                                << "AND EAN13 LIKE :P_EAN13 ESCAPE '\\'" << "%46\\_%";
    }
    void searchBindsWhatWasTyped()
    {
        QFETCH(int, column);
        QFETCH(bool, exact);
        QFETCH(bool, caseSensitive);
        QFETCH(QString, typed);
        QFETCH(QString, condition);
        QFETCH(QString, bound);
        GoodsSearch search;
        GoodsSearch::Criterion &c = search.criterion(GoodsSearch::Column(column));
        c.enabled = true;
        c.value = typed;
        c.exact = exact;
        c.caseSensitive = caseSensitive;
        Query query;
        search.prepare(query);
        QVERIFY2(query.lines().contains(condition), qPrintable(query.sql()));
        // The typed text must not appear in the SQL, except where it equals the bound value, as in
        // the exact row where both are "x%".
        QVERIFY(!query.sql().contains(typed.trimmed()) || typed.trimmed() == bound);
        // Exactly one parameter is bound, for the one ticked criterion.
        QCOMPARE(query.paramNames().size(), 1);
        QCOMPARE(query.param(query.paramNames().first()).toString(), bound);
    }

    // A ticked criterion holding only spaces and a filled but unticked one both add no condition
    // and no parameter.
    void uncheckedOrEmptyCriteriaListEverything()
    {
        GoodsSearch search;
        search.criterion(GoodsSearch::Name).enabled = true;
        search.criterion(GoodsSearch::Name).value = QStringLiteral("   ");
        search.criterion(GoodsSearch::Artikul).value = QStringLiteral("ab"); // not ticked
        Query query;
        search.prepare(query);
        QVERIFY(query.paramNames().isEmpty());
        QVERIFY(!query.sql().contains(QStringLiteral("AND ")));
    }

    void goodsChoiceGivesFillArguments_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("subgroups");
        QTest::addColumn<int>("nomenkVar");
        QTest::addColumn<int>("tovarId");
        QTest::addColumn<int>("groupId");
        // Subgroups matter only for the Group option: the All and Goods rows pass true yet give
        // variants 0 and 1, while Group gives 2 without subgroups and 3 with them; an id the
        // option doesn't use comes back as -1.
        QTest::newRow("all") << int(GoodsChoice::Option::All) << true << 0 << -1 << -1;
        QTest::newRow("one goods") << int(GoodsChoice::Option::Goods) << true << 1 << 7 << -1;
        QTest::newRow("group") << int(GoodsChoice::Option::Group) << false << 2 << -1 << 4;
        QTest::newRow("group with subgroups") << int(GoodsChoice::Option::Group) << true << 3 << -1 << 4;
    }
    void goodsChoiceGivesFillArguments()
    {
        QFETCH(int, option);
        QFETCH(bool, subgroups);
        GoodsChoice choice;
        choice.option = GoodsChoice::Option(option);
        choice.goodsId = 7;
        choice.groupId = 4;
        choice.withSubgroups = subgroups;
        QTEST(choice.nomenkVar(), "nomenkVar");
        QTEST(choice.tovarId(), "tovarId");
        QTEST(choice.tovarGrId(), "groupId");
        // Once the ids are set, no option asks for anything more.
        QVERIFY(choice.missingChoiceMessage().isEmpty());
    }

    // With no goods or group id set, Goods and Group each ask for their missing choice.
    void goodsChoiceWithoutItsGoodsAsksForIt()
    {
        GoodsChoice choice;
        choice.option = GoodsChoice::Option::Goods;
        QCOMPARE(choice.missingChoiceMessage(), QStringLiteral("Выберите наименование."));
        choice.option = GoodsChoice::Option::Group;
        QCOMPARE(choice.missingChoiceMessage(), QStringLiteral("Выберите группу товаров."));
    }

    void goodsSetKeepsEachGoodsOnce()
    {
        // The set starts from 5; adding 5 again returns false and keeps the order of first
        // addition, {5, 7}.
        GoodsSet set({5});
        QVERIFY(set.add(7));
        QVERIFY(!set.add(5));
        QCOMPARE(set.ids(), (QVector<int>{5, 7}));
        QCOMPARE(GoodsSet::sizeText(set.size()), QStringLiteral("<Наименований: 2>"));
    }

    void goodsSetRemovalKeepsThePosition_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("next");
        QTest::addColumn<QVector<int>>("left");
        // removeAt returns the index to stand on next: the same index when a later item moves into
        // it, or the new last index, 1, when the last of three goes.
        QTest::newRow("first") << 0 << 0 << QVector<int>{2, 3};
        QTest::newRow("middle") << 1 << 1 << QVector<int>{1, 3};
        QTest::newRow("last") << 2 << 1 << QVector<int>{1, 2};
    }
    void goodsSetRemovalKeepsThePosition()
    {
        QFETCH(int, position);
        GoodsSet set({1, 2, 3});
        QTEST(set.removeAt(position), "next");
        QTEST(set.ids(), "left");
    }

    void goodsSetNamesMissingGoods()
    {
        // The lookup reports whether the id is known and fills article and name; an id it doesn't
        // know gives the placeholder text instead.
        const GoodsSet::Lookup lookup = [](int id, QString &artikul, QString &name) {
            if (id != 1)
                return false;
            artikul = QStringLiteral("000001");
            name = QStringLiteral("Ручка");
            return true;
        };
        QCOMPARE(GoodsSet::itemText(1, lookup), QStringLiteral("[000001] Ручка"));
        QCOMPARE(GoodsSet::itemText(2, lookup), QStringLiteral("-наименование не найдено-"));
    }

    void stockSortRewritesOnlyTheOrderLine_data()
    {
        QTest::addColumn<int>("sort");
        QTest::addColumn<QString>("orderBy");
        QTest::newRow("article") << int(StockList::Sort::Artikul) << "ORDER BY artikul";
        QTest::newRow("name") << int(StockList::Sort::Name) << "ORDER BY name";
        QTest::newRow("quantity") << int(StockList::Sort::Kolvo) << "ORDER BY kolvo";
    }
    void stockSortRewritesOnlyTheOrderLine()
    {
        QFETCH(int, sort);
        QFETCH(QString, orderBy);
        // Only the last SQL line, the ORDER BY, is replaced; the line count and every line before
        // it stay as they were.
        QStringList lines = StockList::sqlLines();
        const QStringList before = lines;
        StockList::applySort(lines, StockList::Sort(sort));
        QCOMPARE(lines.size(), before.size());
        QCOMPARE(lines.last(), orderBy);
        QCOMPARE(lines.mid(0, lines.size() - 1), before.mid(0, before.size() - 1));
    }
};

// QTEST_GUILESS_MAIN, since nothing here creates a widget.
QTEST_GUILESS_MAIN(TestCatalogueLogic)
#include "tst_cataloguelogic.moc"
