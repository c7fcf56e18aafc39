/*
 * Each test opens items through openItems, which reads T_ITEMS in ID order with T_ITEMS as update
 * table. The test then drives the dataset through edits and checks what fields report, what stays
 * pending and which errors come back. A conversion, validation or rule failure is expected to
 * leave the field's earlier value in place. Lookup fields, calculated fields and aggregates are
 * expected to follow edits without any reopen. Only largestMoneySurvivesARoundTrip applies changes
 * to the database; the other tests observe the dataset itself.
 */
#include "DataFixture.h"
#include "TestDatabase.h"
#include "platform/data/DataSet.h"

#include <QSignalSpy>
#include <QTest>

// Client datasets over a real database: what they read, how they edit, and
// what calculated fields, lookups, aggregates, filters and orders make of it.
class TestDataSet : public QObject
{
    Q_OBJECT

private:
    // Made per test function in init and dropped in cleanup.
    std::unique_ptr<TestDatabase> m_db;

    // Callers may pass their own SQL, as aggregatesStayCurrent does with ID < 3. The update table
    // stays T_ITEMS either way.
    static void openItems(DataSet &items, const QString &sql = QStringLiteral("SELECT * FROM T_ITEMS\nORDER BY ID"))
    {
        items.setObjectName(QStringLiteral("cdsItems"));
        items.query().setSql(sql);
        items.setUpdateTable(QStringLiteral("T_ITEMS"));
        items.open();
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Empty);
        createDataLayerTables(*m_db);
    }
    void cleanup() { m_db.reset(); }

    void readsTypesAndExactValues()
    {
        DataSet items;
        openItems(items);
        QCOMPARE(items.rowCount(), 4);
        // NUMERIC columns read as Decimal with the declared scale, CHAR(1) as a flag, and a text
        // blob as memo.
        QCOMPARE(items.field("PRICE")->type(), FieldType::Decimal);
        QCOMPARE(items.field("PRICE")->scale(), 2);
        QCOMPARE(items.field("QTY")->scale(), 3);
        QCOMPARE(items.field("DISC")->scale(), 6);
        QCOMPARE(items.field("ACTIVE")->type(), FieldType::Flag);
        QCOMPARE(items.field("NAME")->type(), FieldType::String);
        QCOMPARE(items.field("NAME")->size(), 40);
        QCOMPARE(items.field("MADE")->type(), FieldType::Date);
        QCOMPARE(items.field("NOTE")->type(), FieldType::Memo);
        QCOMPARE(items.field("ID")->originTable(), QStringLiteral("T_ITEMS"));

        QVERIFY(items.locate("ID", 3));
        QCOMPARE(items.field("PRICE")->asDecimal(), Decimal::parse(u"9999999999999.99"));
        QCOMPARE(items.field("PRICE")->asDecimal().toString(), QStringLiteral("9999999999999.99"));
        QCOMPARE(items.field("ACTIVE")->asString(), QStringLiteral("F")); // CHAR padding gone
        QVERIFY(!items.field("ACTIVE")->asBool());
        // Row 3 was inserted with a NULL DISC, and it reads as null, not as zero.
        QVERIFY(items.field("DISC")->isNull());

        QVERIFY(items.locate("ID", 2));
        // 2.5 is shown with three decimals, the column's scale.
        QCOMPARE(items.field("QTY")->asDecimal().toString(), QStringLiteral("2.500"));
        QCOMPARE(items.field("NAME")->asString(), QStringLiteral("Молоко"));
        QCOMPARE(items.field("MADE")->asDate(), QDate(2026, 1, 16));
        QVERIFY(items.locate("ID", 1));
        QCOMPARE(items.field("NOTE")->asString(), QStringLiteral("свежий"));
    }

    void largestMoneySurvivesARoundTrip()
    {
        DataSet items;
        openItems(items);
        QVERIFY(items.locate("ID", 4));
        items.edit();
        // Spaces as group separators and a comma as decimal separator are accepted, giving
        // 9999999999999.99.
        items.field("PRICE")->setText(QStringLiteral("9 999 999 999 999,99"));
        // The value uses all six decimals of DISC.
        items.field("DISC")->setValue(QVariant::fromValue(Decimal::parse(u"12.345678")));
        items.post();
        items.applyUpdates();
        QCOMPARE(m_db->scalar("SELECT PRICE FROM T_ITEMS WHERE ID=4").toString(), QStringLiteral("9999999999999.99"));
        QCOMPARE(m_db->scalar("SELECT DISC FROM T_ITEMS WHERE ID=4").toString(), QStringLiteral("12.345678"));
    }

    void editingStates()
    {
        DataSet items;
        openItems(items);
        QCOMPARE(items.state(), DataSet::State::Browse);

        items.append();
        QCOMPARE(items.state(), DataSet::State::Insert);
        // append adds the row at the end and makes it current: index 4 of rows 0 to 4.
        QCOMPARE(items.rowCount(), 5);
        QCOMPARE(items.currentRow(), 4);
        items.cancel();
        QCOMPARE(items.rowCount(), 4);
        QCOMPARE(items.state(), DataSet::State::Browse);
        QVERIFY(!items.hasPendingChanges());

        items.first();
        items.edit();
        items.field("NAME")->setValue(QStringLiteral("Батон"));
        items.cancel();
        QCOMPARE(items.field("NAME")->asString(), QStringLiteral("Хлеб"));

        items.edit();
        items.field("NAME")->setValue(QStringLiteral("Батон"));
        // next() posts the open edit, so row 0 leaves edit state marked Modified.
        items.next(); // moving on posts the edit
        QCOMPARE(items.state(), DataSet::State::Browse);
        QCOMPARE(items.rowStatus(0), DataSet::RowStatus::Modified);
        QCOMPARE(items.changeCount(), 1);

        // Editing a value back to what was stored leaves nothing to apply.
        items.first();
        items.edit();
        // The pending change is compared with the stored original. Restoring "Хлеб" cancels it,
        // and the count drops to 0.
        items.field("NAME")->setValue(QStringLiteral("Хлеб"));
        items.post();
        QCOMPARE(items.changeCount(), 0);

        // A value cannot change outside edit and insert.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, items.field("NAME")->setValue(QStringLiteral("x")));

        // first() left row 0 current, so the new row takes index 0 and the old rows shift down.
        items.insert(); // before the current row
        QCOMPARE(items.currentRow(), 0);
        items.field("ID")->setValue(10);
        items.field("NAME")->setValue(QStringLiteral("Соль"));
        items.post();
        QCOMPARE(items.rowCount(), 5);
        QCOMPARE(items.valueAt(0, items.field("ID")).toInt(), 10);

        items.last();
        // After the insert, the last row is ID 4. Its delete plus the insert make the two pending
        // changes.
        items.remove();
        QCOMPARE(items.rowCount(), 4);
        QCOMPARE(items.changeCount(), 2); // one insert, one delete
        // cancelUpdates drops the insert and brings back row 4, so the original four rows remain.
        items.cancelUpdates();
        QCOMPARE(items.rowCount(), 4);
        QVERIFY(items.locate("ID", 4));
        QVERIFY(!items.locate("ID", 10));
    }

    void requiredFieldsRefusePost()
    {
        DataSet items;
        // Fields added before open are used when the query is opened, keeping their required
        // flags.
        items.addField("ID", FieldType::Integer)->setRequired(true);
        Field *name = items.addField("NAME", FieldType::String, 40);
        name->setRequired(true);
        openItems(items);

        items.append();
        items.field("ID")->setValue(20);
        try {
            items.post();
            QFAIL("posted a row without its name");
        } catch (const DatabaseError &error) {
            // The server text names the field in English, while the user message is the Russian
            // one.
            QCOMPARE(error.serverText(), QStringLiteral("Field 'NAME' must have a value"));
            QCOMPARE(error.message(), QStringLiteral("Поле \"NAME\" не должно быть пустым."));
        }
        // The refused post leaves the row in Insert, so the user can fill the name in.
        QCOMPARE(items.state(), DataSet::State::Insert);

        // With a display label set, both texts name the field by its label instead of by NAME.
        name->setDisplayLabel(QStringLiteral("Наименование"));
        name->setValue(QString()); // empty text counts as no value
        // The first call proves it throws; the second inspects the error.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, items.post());
        try {
            items.post();
        } catch (const DatabaseError &error) {
            QCOMPARE(error.serverText(), QStringLiteral("Field 'Наименование' must have a value"));
            QCOMPARE(error.message(), QStringLiteral("Поле \"Наименование\" не должно быть пустым."));
        }
        name->setValue(QStringLiteral("Сахар"));
        items.post();
        QCOMPARE(items.state(), DataSet::State::Browse);
    }

    void badTextKeepsTheOldValue_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("letters in money") << "PRICE" << "12a";
        QTest::newRow("two separators") << "PRICE" << "1,2.3";
        QTest::newRow("letters in quantity") << "QTY" << "много";
        QTest::newRow("fraction in integer") << "GR_ID" << "1,5";
        // 99999999999 is beyond the 32-bit range of an INTEGER column.
        QTest::newRow("integer overflow") << "GR_ID" << "99999999999";
        // The date is well-formed, but February has no 31st.
        QTest::newRow("no such date") << "MADE" << "31.02.2026";
        QTest::newRow("not a date") << "MADE" << "завтра";
    }
    void badTextKeepsTheOldValue()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        DataSet items;
        openItems(items);
        items.first();
        // Read before edit, so the comparison below covers what a failed setText might have
        // written.
        const QVariant before = items.value(field);
        items.edit();
        QVERIFY_THROWS_EXCEPTION(ConversionError, items.field(field)->setText(text));
        QCOMPARE(items.value(field), before);
        try {
            items.field(field)->setText(text);
        } catch (const ConversionError &error) {
            QVERIFY2(error.message().contains(field), qPrintable(error.message())); // names the field
        }
    }

    void textEntryAndDisplayHandlers()
    {
        DataSet items;
        openItems(items);
        items.first();
        Field *price = items.field("PRICE");
        // The default display uses a comma as decimal separator and shows the column's two
        // decimals.
        QCOMPARE(price->displayText(), QStringLiteral("45,50"));
        // A handler that rounds typed money to whole units and shows it without kopecks.
        price->entryHandler = [](const Field &f, const QString &text) -> QVariant {
            // Parses at the field's scale, rounds to whole units with rescaled(0), then widens
            // back to two decimals.
            return QVariant::fromValue(Decimal::parse(text, f.scale()).rescaled(0).rescaled(f.scale()));
        };
        price->displayHandler = [](const Field &, const QVariant &v) {
            // No decimals, with a no-break space (U+00A0) as group separator. A null value shows
            // as empty text.
            return v.isNull() ? QString() : v.value<Decimal>().toString(0, QLatin1Char(','), QChar(0x00A0));
        };
        items.edit();
        price->setText(QStringLiteral("1234.5"));
        // 1234.5 rounds half to even down to 1234, stored as 1234.00.
        QCOMPARE(price->asDecimal().toString(), QStringLiteral("1234.00")); // half to even
        QCOMPARE(price->displayText(), QStringLiteral("1\u00A0234"));
        // What the handler cannot read is a conversion error like any other.
        QVERIFY_THROWS_EXCEPTION(ConversionError, price->setText(QStringLiteral("x")));
        QCOMPARE(price->asDecimal().toString(), QStringLiteral("1234.00"));
    }

    void changeRulesDoNotLoop()
    {
        DataSet items;
        openItems(items);
        items.first();
        Field *qty = items.field("QTY");
        Field *price = items.field("PRICE");
        Field *disc = items.field("DISC");
        int qtyCalls = 0;
        int priceCalls = 0;
        // A rule that writes into its own field (rounding) and into another one
        // whose rule writes back: each runs once per change.
        qty->onChange = [&](Field &f) {
            ++qtyCalls;
            f.setValue(QVariant::fromValue(f.asDecimal().rescaled(0).rescaled(3)));
            price->setValue(QVariant::fromValue(Decimal(100)));
        };
        price->onChange = [&](Field &) {
            ++priceCalls;
            qty->setValue(QVariant::fromValue(Decimal::parse(u"7.4")));
        };
        items.edit();
        qty->setValue(QVariant::fromValue(Decimal::parse(u"2.6")));
        QCOMPARE(qty->asDecimal().toString(), QStringLiteral("7.400"));
        QCOMPARE(price->asDecimal().toString(), QStringLiteral("100.00"));
        QVERIFY(qtyCalls <= 2);
        QCOMPARE(priceCalls, 1);

        // Validation refuses before anything changes.
        disc->onValidate = [](Field &, const QVariant &v) {
            if (!v.isNull() && v.value<Decimal>() > Decimal(100))
                throw DatabaseError(QStringLiteral("Скидка больше 100%"));
        };
        QVERIFY_THROWS_EXCEPTION(DatabaseError, disc->setText(QStringLiteral("150")));
        QCOMPARE(disc->asDecimal().toString(), QStringLiteral("0.000000"));

        // A rule that refuses after writing (an overflowing product) leaves the
        // row as it was before the change: neither the typed value nor what the
        // rule wrote first stays.
        price->onChange = nullptr;
        // 5000 × 9000000000000000 is 4.5 × 10^19, so the product throws DecimalError after price
        // was already set to 5.
        qty->onChange = [&](Field &f) {
            price->setValue(QVariant::fromValue(Decimal(5)));
            (void)(f.asDecimal() * Decimal::parse(u"9000000000000000"));
        };
        QVERIFY_THROWS_EXCEPTION(DecimalError, qty->setValue(QVariant::fromValue(Decimal(5000))));
        // Both the typed 5000 and the rule's price 5 are rolled back to the values from before the
        // change.
        QCOMPARE(qty->asDecimal().toString(), QStringLiteral("7.400"));
        QCOMPARE(price->asDecimal().toString(), QStringLiteral("100.00"));
    }

    // Text the database cannot keep is refused where it is typed, naming the
    // characters, and the field keeps its value.
    void textTheColumnCannotKeepIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Each character that cannot be kept is named once in the message, even though 中 is typed
        // twice. The « » quotes fit the code page and are not named.
        QTest::newRow("outside the code page") << QStringLiteral("Сыр 😀 «Ламбер» 中 中")
            << QStringLiteral("Символы «😀», «中» нельзя сохранить в базе данных: она хранит текст в кодировке Windows-1251. "
                              "Замените или удалите их (поле «NAME»)");
        // 41 characters, one more than the VARCHAR(40) column.
        QTest::newRow("longer than the column") << QString(41, QLatin1Char('x'))
            << QStringLiteral("Текст длиннее 40 символов: сократите его (поле «NAME»)");
    }
    void textTheColumnCannotKeepIsRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        DataSet items;
        openItems(items);
        items.first();
        const QString before = items.field("NAME")->asString();
        items.edit();
        try {
            items.field("NAME")->setText(typed);
            QFAIL("the text was taken");
        } catch (const ConversionError &error) {
            QCOMPARE(error.message(), message);
        }
        QCOMPARE(items.field("NAME")->asString(), before);
        // What the code page has, up to the column's width, is kept: "№", "€", "Ё", quotes.
        const QString fits = QStringLiteral("№ 5 € Ёлка «Ф» — ") + QString(22, QLatin1Char('y'));
        items.field("NAME")->setText(fits);
        QCOMPARE(items.field("NAME")->asString(), fits);
    }

    void calculatedAndLookupFieldsFollowEdits()
    {
        DataSet groups;
        groups.query().setSql(QStringLiteral("SELECT * FROM T_GROUPS"));
        groups.open();

        DataSet items;
        // A calculated field holds no stored column. onCalcFields fills it for every row read or
        // edited.
        items.addCalculatedField("SUMMA", FieldType::Decimal, 2);
        // Matches this row's GR_ID against ID in groups and shows that group's NAME.
        items.addLookupField("GR_NAME", FieldType::String, 40, &groups, "GR_ID", "ID", "NAME");
        items.onCalcFields = [](DataSet &ds) {
            ds.field("SUMMA")->setValue(QVariant::fromValue(
                RoundMoney(ds.field("PRICE")->asDecimal() * ds.field("QTY")->asDecimal())));
        };
        openItems(items);
        items.first();
        // 45.50 × 10 = 455.00 for row 1.
        QCOMPARE(items.field("SUMMA")->asDecimal().toString(), QStringLiteral("455.00"));
        QCOMPARE(items.field("GR_NAME")->asString(), QStringLiteral("Продукты"));
        // Row index 1 is item 2: 89.90 × 2.5 = 224.75, computed without making that row current.
        QCOMPARE(items.valueAt(1, items.field("SUMMA")).value<Decimal>().toString(), QStringLiteral("224.75"));
        // Item 4 has a NULL GR_ID, so its lookup is null.
        QVERIFY(items.valueAt(3, items.field("GR_NAME")).isNull()); // no group

        items.edit();
        items.field("QTY")->setText(QStringLiteral("0,333"));
        // 45.50 × 0.333 = 15.1515, rounded to money by RoundMoney. The calculated field is
        // refreshed while the row is still being edited.
        QCOMPARE(items.field("SUMMA")->asDecimal().toString(), QStringLiteral("15.15")); // 15.1515
        items.field("GR_ID")->setValue(2);
        // The lookup follows the key change before the post.
        QCOMPARE(items.field("GR_NAME")->asString(), QStringLiteral("Хозтовары"));
        items.post();

        // The lookup follows a change in its source.
        QVERIFY(groups.locate("ID", 2));
        groups.edit();
        groups.field("NAME")->setValue(QStringLiteral("Бытовая химия"));
        groups.post();
        QCOMPARE(items.field("GR_NAME")->asString(), QStringLiteral("Бытовая химия"));
        // Lookup fields are read-only, so a write is refused.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, items.field("GR_NAME")->setValue(QStringLiteral("x")));
    }

    void aggregatesStayCurrent()
    {
        DataSet items;
        openItems(items, QStringLiteral("SELECT * FROM T_ITEMS WHERE ID < 3\nORDER BY ID"));
        items.addAggregate("SUM_PRICE", "SUM(PRICE)");
        items.addAggregate("CNT", "COUNT(QTY)");
        // 45.50 + 89.90 = 135.40. COUNT counts only the two non-null quantities.
        QCOMPARE(items.aggregateValue("SUM_PRICE").value<Decimal>().toString(), QStringLiteral("135.40"));
        QCOMPARE(items.aggregateValue("CNT").toInt(), 2);

        items.append();
        items.field("ID")->setValue(30);
        items.field("NAME")->setValue(QStringLiteral("Чай"));
        items.field("PRICE")->setText(QStringLiteral("0,10"));
        // sum() counts the unposted 0.10 of the row being inserted: 135.40 + 0.10.
        QCOMPARE(items.sum("PRICE").toString(), QStringLiteral("135.50"));
        items.post();
        QCOMPARE(items.aggregateValue("CNT").toInt(), 2); // the new row has no quantity

        items.setFilter("PRICE > 50");
        items.setFiltered(true);
        // Only 89.90 passes PRICE > 50; 45.50 and the new 0.10 are filtered out.
        QCOMPARE(items.aggregateValue("SUM_PRICE").value<Decimal>().toString(), QStringLiteral("89.90"));
        items.setFilter("PRICE > 100000");
        // A SUM over no rows is 0, not null.
        QCOMPARE(items.aggregateValue("SUM_PRICE").value<Decimal>(), Decimal(0)); // 0 over no rows
        QCOMPARE(items.aggregateValue("CNT").toInt(), 0);
        // SUM over a string column is refused when the aggregate is added.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, items.addAggregate("BAD", "SUM(NAME)"));
    }

    void filtersOrderLocateAndBookmarks()
    {
        DataSet items;
        openItems(items);
        // Items 1 and 2 pass. Item 3 is inactive, and item 4 has no group.
        items.setFilter("(GR_ID=1 OR GR_ID=2) AND ACTIVE='T'");
        items.setFiltered(true);
        QCOMPARE(items.rowCount(), 2);
        // Item 3 ('F') and item 4 (NULL) pass.
        items.setFilter("NOT (ACTIVE='T') OR ACTIVE IS NULL");
        QCOMPARE(items.rowCount(), 2);
        // The predicate narrows the text filter rather than replacing it, leaving item 3 only.
        items.setFilterPredicate([](const DataSet::RowAccessor &row) { return row("ID").toInt() != 4; });
        QCOMPARE(items.rowCount(), 1);
        items.setFiltered(false);
        QCOMPARE(items.rowCount(), 4);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, items.setFilter("GR_ID = = 1"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, items.setFilter("NO_SUCH_FIELD = 1"));

        // Names sort in Cyrillic alphabetical order.
        items.setIndexFieldNames("NAME");
        QStringList names;
        for (items.first(); !items.eof(); items.next())
            names << items.field("NAME")->asString();
        QCOMPARE(names, QStringList({"Ведро", "Молоко", "Мыло", "Хлеб"}));
        // Prices 45.50, 89.90, 350 and 9999999999999.99 put item 3 last, at index 3.
        items.setIndexFieldNames("PRICE;ID");
        QCOMPARE(items.valueAt(3, items.field("ID")).toInt(), 3);

        // A posted row moves to its place in the order and stays current.
        QVERIFY(items.locate("ID", 1));
        items.edit();
        // At a price of 1, item 1 is still the cheapest, so it stays at index 0 and remains
        // current.
        items.field("PRICE")->setText("1");
        items.post();
        QCOMPARE(items.currentRow(), 0);
        QCOMPARE(items.field("ID")->asInteger(), 1);

        // The third argument makes the match ignore case, so "мыло" finds "Мыло". Without it, the
        // next line fails.
        QVERIFY(items.locate("NAME", QVariantList{QStringLiteral("мыло")}, true));
        QVERIFY(!items.locate("NAME", QStringLiteral("мыло")));
        // Two fields are joined by ';' with one value each. The fourth argument allows a partial
        // match, so "Мол" finds "Молоко" in group 1.
        QVERIFY(items.locate("NAME;GR_ID", {QStringLiteral("Мол"), 1}, false, true));
        const DataSet::Bookmark mark = items.bookmark();
        items.first();
        QVERIFY(items.gotoBookmark(mark));
        QCOMPARE(items.field("NAME")->asString(), QStringLiteral("Молоко"));
        // A value that cannot be compared with an integer field gives false instead of throwing.
        QVERIFY(!items.locate("ID", QStringLiteral("не число")));
        QCOMPARE(items.lookupValue({"ID"}, {3}, "NAME").toString(), QStringLiteral("Мыло"));
    }

    void disabledControlsSendOneReset()
    {
        DataSet items;
        openItems(items);
        QSignalSpy resets(&items, &DataSet::layoutReset);
        QSignalSpy changes(&items, &DataSet::rowChanged);
        // While controls are disabled, row edits emit no rowChanged.
        items.disableControls();
        for (items.first(); !items.eof(); items.next()) {
            items.edit();
            // true on a flag field is stored as "T".
            items.field("ACTIVE")->setValue(true);
            items.post();
        }
        QCOMPARE(changes.count(), 0);
        // Re-enabling sends one layoutReset for the whole batch of edits.
        items.enableControls();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(items.field("ACTIVE")->asString(), QStringLiteral("T"));
    }
};

QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
