/*
 * Exercises a grid model and a set of control bindings over client datasets opened on a test
 * database that is rebuilt for each test. Each test opens T_ITEMS through openItems and either
 * wraps the dataset in a DataSetModel or binds widgets placed on a Form. It then drives the
 * dataset through its own calls, model setData, or simulated keyboard and mouse input. Afterwards
 * it compares model cells, widget contents, dataset state and rows read back with scalar queries.
 * init builds the tables and routes binding refusals into m_reported, and cleanup undoes both, so
 * each test starts from the same seeded rows.
 */
#include "../data/DataFixture.h"
#include "TestDatabase.h"
#include "platform/data/DataSet.h"
#include "platform/dataui/DataSetModel.h"
#include "platform/dataui/FieldBinding.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

// The grid model and the control bindings over client datasets of a real
// database: what they show after every kind of change, and what typed input
// does to the field, the dataset and the stored row.
class TestDataSetModel : public QObject
{
    Q_OBJECT

private:
    // Created by init and released by cleanup; the helpers and the stored-value checks query it
    // directly.
    std::unique_ptr<TestDatabase> m_db;
    // Cleared in init; tests compare its size to count how many refusals a binding reported.
    QStringList m_reported; // what the bindings reported as refused

    // Sets the name, statement and update table before open, so the dataset is complete when it
    // first fetches. The default statement orders by ID, which every row position asserted in the
    // tests depends on.
    static void openItems(DataSet &items, const QString &sql = QStringLiteral("SELECT * FROM T_ITEMS\nORDER BY ID"))
    {
        items.setObjectName(QStringLiteral("cdsItems"));
        items.query().setSql(sql);
        items.setUpdateTable(QStringLiteral("T_ITEMS"));
        items.open();
    }

    // Key presses for any text (QTest::keyClicks takes ASCII only).
    static void typeText(QWidget *widget, const QString &text)
    {
        // ASCII characters go through keyClick. Any other character is sent as a key event whose
        // key code is its uppercase code point, with the character itself as the text, so the
        // widget inserts the letter as given in lowercase.
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(widget, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        }
    }

    // A click on the box itself (the layout makes the widget wider than its box and text).
    static void clickBox(QCheckBox *box)
    {
        // The point is 6 pixels from the left edge at half the height, near the indicator rather
        // than at the widget's centre.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    // A NUMERIC column as stored, compared by value ("89.9" and "89.90" are one price).
    Decimal storedNumber(const QString &sql) const
    {
        // The value is read as text and parsed into Decimal, so the comparison is by value rather
        // than by how the driver formats trailing zeros.
        return Decimal::parse(m_db->scalar(sql).toString());
    }

    // Every cell of the model shows what the dataset holds in that row.
    static void compareWithDataSet(const DataSetModel &model, const DataSet &items)
    {
        // QCOMPARE returns from this helper on failure, so a row-count mismatch stops the check
        // before the loop reads rows one side lacks.
        QCOMPARE(model.rowCount(), items.rowCount());
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column) {
                const QModelIndex index = model.index(row, column);
                // Each column is matched through the field it shows, not its position, so the
                // check still holds after setColumns drops or reorders fields.
                QCOMPARE(model.data(index).toString(), items.displayTextAt(row, model.fieldAt(column)));
            }
        }
    }

    // Collects one column's display texts top to bottom, so one comparison checks both the row
    // count and the row order.
    static QStringList columnTexts(const DataSetModel &model, const QString &fieldName)
    {
        const int column = model.columnOf(fieldName);
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.data(model.index(row, column)).toString();
        return texts;
    }

    // A form that can hand the keyboard focus from one control to the next,
    // so that leaving a line edit finishes its editing as it does for users.
    struct Form
    {
        // Owns every control through Qt parenting, so the controls are destroyed with the Form.
        QWidget window;
        // Parented to the window, so the layout is installed on it.
        QVBoxLayout *layout = new QVBoxLayout(&window);
        // The control that type() moves the focus to; show() adds it below every control added
        // before it.
        QLineEdit *other = new QLineEdit(&window);

        // Creates the control as a child of the window, names it and stacks it in the layout; the
        // caller attaches a binding afterwards.
        template <typename Control>
        Control *add(const char *name)
        {
            auto *control = new Control(&window);
            control->setObjectName(QString::fromLatin1(name));
            layout->addWidget(control);
            return control;
        }
        // show must follow the last add, because it appends the spare edit after whatever the
        // layout holds.
        bool show()
        {
            layout->addWidget(other);
            window.show();
            // Focus changes only reach widgets of the active window, and the bindings react to
            // leaving a control, so the test waits for activation and returns the result to the
            // caller's QVERIFY.
            QApplication::setActiveWindow(&window);
            return QTest::qWaitForWindowActive(&window);
        }
        // Types into a line edit from scratch and leaves it.
        void type(QLineEdit *edit, const QString &text)
        {
            // Select-all and Delete clear the old text through key events, so the edit sees user
            // input rather than a programmatic setText.
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            typeText(edit, text);
            // Moving focus away ends the edit; lineEditTypesIntoTheField shows the field is
            // written only at this point.
            other->setFocus();
        }
    };

private slots:
    void init()
    {
        // An empty template plus createDataLayerTables gives each test the same tables and seeded
        // rows, independent of the tests before it.
        m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Empty);
        createDataLayerTables(*m_db);
        m_reported.clear();
        // Views ask about invalid indexes (the root) all the time; that is no misuse.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QModelIndex.*is not valid")));
        // The reporter lambda captures this, which is why cleanup replaces it before the database
        // and the test case go on.
        FieldBinding::setErrorReporter([this](const QString &message) { m_reported << message; });
    }
    void cleanup()
    {
        // The replacement captures nothing, so nothing left behind points at this test's
        // m_reported.
        FieldBinding::setErrorReporter([](const QString &message) { qWarning("%s", qPrintable(message)); });
        m_db.reset();
    }

    // ---------------------------------------------------------------- model

    void modelFollowsEveryChangeOfTheDataSet()
    {
        DataSet items;
        DataSetModel model(&items);
        // The tester checks every signal the model emits from here to the end of the test,
        // including the resets on open and close.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);

        openItems(items);
        // The four seeded rows in ID order; each step below states how an operation changes this
        // list.
        QCOMPARE(columnTexts(model, "NAME"), QStringList({"Хлеб", "Молоко", "Мыло", "Ведро"}));
        compareWithDataSet(model, items);

        // Appended, then posted.
        items.append();
        // append adds the row at the end at once, before any value is set or posted.
        QCOMPARE(model.rowCount(), 5);
        items.setValue("ID", 5);
        items.setValue("NAME", QStringLiteral("Соль"));
        items.setValue("GR_ID", 1);
        // An unposted value already shows in its cell.
        QCOMPARE(model.data(model.index(4, model.columnOf("NAME"))).toString(), QStringLiteral("Соль"));
        items.post();
        compareWithDataSet(model, items);

        // Inserted in the middle, then cancelled: the rows around it are back in place.
        items.moveTo(1);
        // Inserting at position 1 puts the blank row there and shifts the former second row to
        // index 2, as the next checks show.
        items.insert();
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.data(model.index(1, model.columnOf("NAME"))).toString(), QString());
        QCOMPARE(model.data(model.index(2, model.columnOf("NAME"))).toString(), QStringLiteral("Молоко"));
        // Cancelling removes only the inserted row; the appended and posted row stays last.
        items.cancel();
        QCOMPARE(columnTexts(model, "NAME"), QStringList({"Хлеб", "Молоко", "Мыло", "Ведро", "Соль"}));

        // Edited in place.
        items.edit();
        // The test expects the current row to be index 1 again after the cancel, so this edit
        // lands on the second row. The text uses a decimal comma, and the cell shows it with two
        // decimals.
        items.setValue("PRICE", QStringLiteral("90,10"));
        QCOMPARE(model.data(model.index(1, model.columnOf("PRICE"))).toString(), QStringLiteral("90,10"));
        items.post();

        // Deleted.
        QVERIFY(items.locate("ID", 2));
        // Removing the located row drops that name from the list while the others keep their
        // order.
        items.remove();
        QCOMPARE(columnTexts(model, "NAME"), QStringList({"Хлеб", "Мыло", "Ведро", "Соль"}));

        // Filtered and back.
        items.setFilter(QStringLiteral("GR_ID=1"));
        // The filter text is set first and takes effect only when filtering is switched on; the
        // model then shows only the GR_ID=1 rows.
        items.setFiltered(true);
        QCOMPARE(columnTexts(model, "NAME"), QStringList({"Хлеб", "Соль"}));
        compareWithDataSet(model, items);
        items.setFiltered(false);
        QCOMPARE(model.rowCount(), 4);

        // Re-sorted; a posted change moves the row to its place.
        items.setIndexFieldNames(QStringLiteral("NAME"));
        QCOMPARE(columnTexts(model, "NAME"), QStringList({"Ведро", "Мыло", "Соль", "Хлеб"}));
        QVERIFY(items.locate("NAME", QStringLiteral("Ведро")));
        items.edit();
        items.setValue("NAME", QStringLiteral("Таз"));
        // After the post the renamed row moves to its sorted place, here from first to third.
        items.post();
        QCOMPARE(columnTexts(model, "NAME"), QStringList({"Мыло", "Соль", "Таз", "Хлеб"}));
        compareWithDataSet(model, items);

        // With the controls disabled the grid keeps what it had; it catches up once enabled.
        items.disableControls();
        items.append();
        items.setValue("ID", 6);
        items.setValue("NAME", QStringLiteral("Сахар"));
        items.post();
        QCOMPARE(items.rowCount(), 5);
        QCOMPARE(model.rowCount(), 4);
        // first() is the row sorted first, which is not the appended one. The model therefore has
        // to catch up on both an insertion and a removal when controls are enabled again.
        items.first();
        items.remove();
        items.enableControls();
        QCOMPARE(columnTexts(model, "NAME"), QStringList({"Сахар", "Соль", "Таз", "Хлеб"}));
        compareWithDataSet(model, items);

        // Reopened with another statement, then closed.
        items.setIndexFieldNames(QString());
        openItems(items, QStringLiteral("SELECT * FROM T_ITEMS WHERE ID < 3\nORDER BY ID"));
        QCOMPARE(columnTexts(model, "NAME"), QStringList({"Хлеб", "Молоко"}));
        compareWithDataSet(model, items);
        items.close();
        // Closing leaves the model with no rows.
        QCOMPARE(model.rowCount(), 0);
    }

    // Round amounts come from the driver in exponent form ("1e+05"); the grid
    // shows them exactly, like any other amount.
    void roundNumbersReadExactly_data()
    {
        // stored is an unquoted SQL literal and shown is the expected cell text. The shown texts
        // put PRICE at two decimals, QTY at three and DISC at six, each with a decimal comma.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("hundred thousand") << "PRICE" << "100000" << "100000,00";
        QTest::newRow("negative million") << "PRICE" << "-1000000" << "-1000000,00";
        QTest::newRow("1.2 million") << "PRICE" << "1200000.00" << "1200000,00";
        QTest::newRow("largest round money") << "PRICE" << "9000000000000" << "9000000000000,00";
        QTest::newRow("thousand pieces") << "QTY" << "1000" << "1000,000";
        QTest::newRow("small discount") << "DISC" << "0.00001" << "0,000010";
        QTest::newRow("plain") << "PRICE" << "1234567.89" << "1234567,89";
    }
    void roundNumbersReadExactly()
    {
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // stored is spliced into the statement unquoted, so each row's value must be a numeric
        // literal. ID 10 stays clear of the seeded IDs.
        m_db->exec(QStringLiteral("INSERT INTO T_ITEMS (ID, NAME, %1) VALUES (10, 'Сейф', %2)").arg(field, stored));
        DataSet items;
        DataSetModel model(&items);
        // A value the reader cannot take would throw DatabaseError while opening; the catch turns
        // that into a test failure carrying the message instead of letting it escape the slot.
        try {
            openItems(items);
        } catch (const DatabaseError &error) {
            QFAIL(qPrintable(error.message()));
        }
        QVERIFY(items.locate("ID", 10));
        // The field must hold the exact number, not a rounded reading of the exponent form, before
        // the cell text is compared.
        QCOMPARE(items.field(field)->asDecimal(), Decimal::parse(stored));
        // Because locate made the new row current, currentRow gives its position without assuming
        // where ID 10 sorts.
        QCOMPARE(model.data(model.index(items.currentRow(), model.columnOf(field))).toString(), shown);
    }

    void columnSets()
    {
        DataSet items;
        DataSetModel model(&items);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Columns asked for before the dataset opens appear once it has the fields.
        const QList<GridColumn> wanted{{"NAME", "Наименование"}, {"NO_SUCH_FIELD", "Нет"}, {"price", "Цена", true, 80},
                                       {"ID", "Код", false}, {"QTY", QString()}};
        model.setColumns(wanted);
        // Before open there are no fields, so none of the requested columns appear yet.
        QCOMPARE(model.columnCount(), 0);
        openItems(items);
        QCOMPARE(model.columnCount(), 3);
        items.field("QTY")->setDisplayLabel(QStringLiteral("Кол-во"));
        // setColumns is called again after the label change, and the empty caption then shows the
        // new label.
        model.setColumns(wanted);

        QCOMPARE(model.columnCount(), 3);
        QStringList captions;
        for (int column = 0; column < model.columnCount(); ++column)
            captions << model.headerData(column, Qt::Horizontal).toString();
        QCOMPARE(captions, QStringList({"Наименование", "Цена", "Кол-во"}));
        // fieldAt returns the dataset's own field object; an index past the last column gives
        // nullptr.
        QCOMPARE(model.fieldAt(1), items.field("PRICE"));
        QCOMPARE(model.fieldAt(3), nullptr);
        // columnOf ignores case, and a hidden column gives -1.
        QCOMPARE(model.columnOf("qty"), 2);
        QCOMPARE(model.columnOf("ID"), -1);
        // The width given in the column entry comes back as the SizeHintRole width of the header.
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::SizeHintRole).toSize().width(), 80);
        // Row 2 column 1 is the third row's PRICE and row 1 column 2 the second row's QTY, shown
        // with two and three decimals.
        QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("9999999999999,99"));
        QCOMPARE(model.data(model.index(1, 2)).toString(), QStringLiteral("2,500"));

        // The default set: every visible field under its label.
        items.field("ID")->setVisible(false);
        items.field("NAME")->setDisplayLabel(QStringLiteral("Товар"));
        // An empty list selects the default set, every visible field, so hiding ID leaves one
        // column fewer than the field count.
        model.setColumns({});
        QCOMPARE(model.columnCount(), items.fieldCount() - 1);
        QCOMPARE(model.columnOf("ID"), -1);
        QCOMPARE(model.headerData(model.columnOf("NAME"), Qt::Horizontal).toString(), QStringLiteral("Товар"));
        compareWithDataSet(model, items);
    }

    void alignmentAndEditableCells()
    {
        // groups is opened first, so the lookup has rows to resolve against when items opens.
        DataSet groups;
        groups.query().setSql(QStringLiteral("SELECT * FROM T_GROUPS"));
        groups.open();
        DataSet items;
        // GR_NAME shows NAME of the groups row whose ID equals this row's GR_ID.
        items.addLookupField("GR_NAME", FieldType::String, 40, &groups, "GR_ID", "ID", "NAME");
        items.addCalculatedField("AMOUNT", FieldType::Decimal, 2);
        // AMOUNT stays empty unless both operands are present; otherwise it is the product rounded
        // with RoundMoney.
        items.onCalcFields = [](DataSet &ds) {
            if (!ds.field("PRICE")->isNull() && !ds.field("QTY")->isNull())
                ds.setValue("AMOUNT", QVariant::fromValue(RoundMoney(ds.field("PRICE")->asDecimal() * ds.field("QTY")->asDecimal())));
        };
        openItems(items);
        items.field("DISC")->setReadOnly(true);
        DataSetModel model(&items);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        QCOMPARE(model.data(model.index(0, model.columnOf("GR_NAME"))).toString(), QStringLiteral("Продукты"));
        // The second row holds 89,90 and 2,500, and 89.90 × 2.5 = 224.75 appears as "224,75".
        QCOMPARE(model.data(model.index(1, model.columnOf("AMOUNT"))).toString(), QStringLiteral("224,75"));

        // Numeric fields, including the calculated AMOUNT, align right. The editable list leaves
        // out DISC, made read-only above, and the lookup and calculated fields.
        const QStringList numeric{"ID", "PRICE", "QTY", "DISC", "GR_ID", "AMOUNT"};
        const QStringList editable{"ID", "NAME", "PRICE", "QTY", "ACTIVE", "GR_ID", "MADE", "NOTE"};
        for (int column = 0; column < model.columnCount(); ++column) {
            const QString name = model.fieldAt(column)->name();
            const QModelIndex index = model.index(0, column);
            const auto alignment = model.data(index, Qt::TextAlignmentRole).value<Qt::Alignment>();
            // Only the horizontal bits are compared, so the vertical part of the alignment is
            // free.
            QVERIFY2((alignment & Qt::AlignHorizontal_Mask) == (numeric.contains(name) ? Qt::AlignRight : Qt::AlignLeft),
                     qPrintable(name));
            QVERIFY2(bool(model.flags(index) & Qt::ItemIsEditable) == editable.contains(name), qPrintable(name));
        }
        // A cell that cannot be edited takes nothing.
        QVERIFY(!model.setData(model.index(0, model.columnOf("GR_NAME")), QStringLiteral("Хозтовары")));
        QVERIFY(!model.setData(model.index(0, model.columnOf("DISC")), QStringLiteral("5")));
        QCOMPARE(items.state(), DataSet::State::Browse);
        QVERIFY(!items.hasPendingChanges());

        // Making the model read-only removes the editable flag from every column and refuses
        // writes even to a field that is editable.
        model.setReadOnly(true);
        for (int column = 0; column < model.columnCount(); ++column)
            QVERIFY(!(model.flags(model.index(0, column)) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(model.index(0, model.columnOf("NAME")), QStringLiteral("Батон")));
        QCOMPARE(items.valueAt(0, items.field("NAME")).toString(), QStringLiteral("Хлеб"));
    }

    void typedCellIsStoredAtOnce()
    {
        DataSet items;
        openItems(items);
        // Each post is applied to the database at once, which the stored-value checks below rely
        // on.
        items.setApplyOnPost(true);
        // Prices may be typed with the currency after them.
        items.field("PRICE")->entryHandler = [](const Field &f, const QString &text) -> QVariant {
            QString digits = text;
            digits.remove(QStringLiteral("руб.")).remove(QStringLiteral("р."));
            return digits.trimmed().isEmpty() ? QVariant() : QVariant::fromValue(Decimal::parse(digits, f.scale()));
        };
        DataSetModel model(&items);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy failed(&model, &DataSetModel::editFailed);

        const QModelIndex price = model.index(1, model.columnOf("PRICE"));
        QCOMPARE(model.data(price, Qt::EditRole).toString(), QStringLiteral("89,90"));
        // One setData call edits, posts and applies: the database holds the new price, the dataset
        // is back in Browse with nothing pending, and the current row stays on row 1.
        QVERIFY(model.setData(price, QStringLiteral("1 234,50 руб.")));
        QCOMPARE(failed.count(), 0);
        QCOMPARE(storedNumber("SELECT PRICE FROM T_ITEMS WHERE ID=2"), Decimal::parse(u"1234.50"));
        QCOMPARE(model.data(price).toString(), QStringLiteral("1234,50"));
        QCOMPARE(items.currentRow(), 1);
        QCOMPARE(items.state(), DataSet::State::Browse);
        QVERIFY(!items.hasPendingChanges());

        // A cell of another row moves the dataset there first.
        QVERIFY(model.setData(model.index(3, model.columnOf("NAME")), QStringLiteral("Ведро оцинкованное")));
        QCOMPARE(items.currentRow(), 3);
        QCOMPARE(m_db->scalar("SELECT NAME FROM T_ITEMS WHERE ID=4").toString(), QStringLiteral("Ведро оцинкованное"));
        // Blank text stores NULL.
        QVERIFY(model.setData(model.index(0, model.columnOf("MADE")), QString()));
        QVERIFY(m_db->scalar("SELECT MADE FROM T_ITEMS WHERE ID=1").isNull());
    }

    void badCellTextIsRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        // Each text must be refused by the field's own parsing: letters, two separators, a value
        // beyond the money range, a fraction for an integer, and a day the calendar lacks.
        QTest::newRow("letters in money") << "PRICE" << "12a";
        QTest::newRow("two separators in money") << "PRICE" << "1,2.3";
        QTest::newRow("money too large") << "PRICE" << "99999999999999999999";
        QTest::newRow("words in quantity") << "QTY" << "много";
        QTest::newRow("fraction in integer") << "GR_ID" << "1,5";
        QTest::newRow("no such date") << "MADE" << "31.02.2026";
    }
    void badCellTextIsRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        DataSet items;
        openItems(items);
        items.setApplyOnPost(true);
        DataSetModel model(&items);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy failed(&model, &DataSetModel::editFailed);
        // The check requires a non-null stored value, so the final comparison proves the refused
        // text changed nothing.
        const QString storedSql = QStringLiteral("SELECT %1 FROM T_ITEMS WHERE ID=2").arg(field);
        const QVariant stored = m_db->scalar(storedSql);
        QVERIFY(!stored.isNull());

        const QModelIndex index = model.index(1, model.columnOf(field));
        const QString shown = model.data(index).toString();
        // A refusal returns false and emits editFailed exactly once, with a message naming the
        // field. The cell keeps its old text and no edit is left open.
        QVERIFY(!model.setData(index, text));
        QCOMPARE(failed.count(), 1);
        const QString message = failed.first().first().toString();
        QVERIFY2(message.contains(field), qPrintable(message));
        QCOMPARE(model.data(index).toString(), shown);
        QCOMPARE(items.state(), DataSet::State::Browse);
        QVERIFY(!items.hasPendingChanges());
        QCOMPARE(m_db->scalar(storedSql), stored);
    }

    void refusedSaveShowsTheOldValue()
    {
        DataSet items;
        openItems(items);
        items.setApplyOnPost(true);
        DataSetModel model(&items);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy failed(&model, &DataSetModel::editFailed);

        const QModelIndex name = model.index(1, model.columnOf("NAME"));
        // The text parses, but the database rejects the duplicate name, so the failure message has
        // to carry the constraint name from the driver.
        QVERIFY(!model.setData(name, QStringLiteral("Хлеб"))); // UNQ1_T_ITEMS
        QCOMPARE(failed.count(), 1);
        const QString message = failed.first().first().toString();
        QVERIFY2(message.contains(QStringLiteral("UNQ1_T_ITEMS")), qPrintable(message));
        // The dataset reverts the refused row completely: old name, Browse state, and status
        // Unchanged rather than a pending modification.
        QCOMPARE(model.data(name).toString(), QStringLiteral("Молоко"));
        QCOMPARE(items.state(), DataSet::State::Browse);
        QVERIFY(!items.hasPendingChanges());
        QCOMPARE(items.rowStatus(1), DataSet::RowStatus::Unchanged);
        QCOMPARE(m_db->scalar("SELECT NAME FROM T_ITEMS WHERE ID=2").toString(), QStringLiteral("Молоко"));

        // The next edit is applied by itself, not together with the refused one.
        QVERIFY(model.setData(model.index(1, model.columnOf("QTY")), QStringLiteral("3")));
        QCOMPARE(m_db->scalar("SELECT NAME || '/' || QTY FROM T_ITEMS WHERE ID=2").toString(), QStringLiteral("Молоко/3.000"));
    }

    void cellOfARowBeingInsertedKeepsTheRow()
    {
        DataSet items;
        openItems(items);
        // Because NAME is required, posting the new row before a name is typed would fail.
        items.field("NAME")->setRequired(true);
        DataSetModel model(&items);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy failed(&model, &DataSetModel::editFailed);

        // A new row is typed into cell by cell; neither a typing slip nor a
        // cell typed before the required name throws the row away.
        items.append();
        const int row = items.currentRow();
        // A cell of a row in Insert state does not post it; the row stays in Insert until the
        // explicit post below.
        QVERIFY(model.setData(model.index(row, model.columnOf("ID")), QStringLiteral("7")));
        // A refused cell keeps the inserted row and the ID typed before it; only the price is
        // rejected.
        QVERIFY(!model.setData(model.index(row, model.columnOf("PRICE")), QStringLiteral("12a")));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(items.state(), DataSet::State::Insert);
        QCOMPARE(items.value("ID").toInt(), 7);
        QVERIFY(model.setData(model.index(row, model.columnOf("PRICE")), QStringLiteral("12,5")));
        QVERIFY(model.setData(model.index(row, model.columnOf("NAME")), QStringLiteral("Соль")));
        // This dataset does not apply on post, so the row reaches the table only through
        // applyUpdates.
        items.post();
        items.applyUpdates();
        QCOMPARE(m_db->scalar("SELECT NAME || '/' || PRICE FROM T_ITEMS WHERE ID=7").toString(), QStringLiteral("Соль/12.50"));
    }

    void viewAndDataSetMoveTogether()
    {
        DataSet items;
        openItems(items);
        DataSetModel model(&items);
        QTableView view;
        // Links the view's current row and the dataset's current row in both directions.
        model.bindSelection(&view);
        view.resize(600, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const QModelIndex third = model.index(2, model.columnOf("NAME"));
        // Clicking the third row moves the dataset there, and Down moves it on to ID 4.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(third).center());
        QCOMPARE(items.currentRow(), 2);
        QCOMPARE(items.value("NAME").toString(), QStringLiteral("Мыло"));
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(items.value("ID").toInt(), 4);

        // Moves made in code move the view's current index as well.
        QVERIFY(items.locate("ID", 1));
        QCOMPARE(view.currentIndex().row(), 0);
        items.last();
        QCOMPARE(view.currentIndex().row(), 3);

        // After a new order the view still finds the dataset's row.
        items.setIndexFieldNames(QStringLiteral("NAME"));
        QVERIFY(items.locate("NAME", QStringLiteral("Хлеб")));
        QCOMPARE(view.currentIndex().row(), 3);
        QTest::keyClick(&view, Qt::Key_Up);
        QCOMPARE(items.value("NAME").toString(), QStringLiteral("Мыло"));

        // A row that cannot be posted keeps both the dataset and the view on it.
        QSignalSpy failed(&model, &DataSetModel::editFailed);
        // The blanked required name cannot be posted. Clicking another row makes the move try a
        // post, which fails once, and the dataset stays on the edited row in Edit state.
        items.field("NAME")->setRequired(true);
        items.edit();
        items.setValue("NAME", QString());
        const int editedRow = items.currentRow();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(0, 0)).center());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(items.currentRow(), editedRow);
        QCOMPARE(items.state(), DataSet::State::Edit);
        // QTRY_COMPARE waits, because the view returns to the edited row after the refused move
        // rather than within the click.
        QTRY_COMPARE(view.currentIndex().row(), editedRow);
    }

    // ---------------------------------------------------------------- bindings

    void lineEditTypesIntoTheField()
    {
        DataSet items;
        openItems(items);
        Form form;
        auto *name = form.add<QLineEdit>("edName");
        auto *price = form.add<QLineEdit>("edPrice");
        new LineEditBinding(&items, "NAME", name);
        new LineEditBinding(&items, "PRICE", price);
        QVERIFY(form.show());
        // The edit's maximum length comes from the field size of 40.
        QCOMPARE(name->maxLength(), 40);
        QCOMPARE(name->text(), QStringLiteral("Хлеб"));
        QCOMPARE(price->text(), QStringLiteral("45,50"));

        name->setFocus();
        name->selectAll();
        typeText(name, QStringLiteral("Батон"));
        // The field is written only when focus leaves the edit; only then does the dataset enter
        // Edit.
        QCOMPARE(items.state(), DataSet::State::Browse); // nothing before the field is left
        form.other->setFocus();
        QCOMPARE(items.state(), DataSet::State::Edit);
        QCOMPARE(items.value("NAME").toString(), QStringLiteral("Батон"));

        // next posts the pending edit and the controls show the new row. The row status stays
        // Modified because nothing is applied.
        items.next(); // posts
        QCOMPARE(name->text(), QStringLiteral("Молоко"));
        QCOMPARE(price->text(), QStringLiteral("89,90"));
        items.prior();
        QCOMPARE(name->text(), QStringLiteral("Батон"));
        QCOMPARE(items.rowStatus(0), DataSet::RowStatus::Modified);

        // No more than the field holds can be typed.
        form.type(name, QString(50, QLatin1Char('x')));
        QCOMPARE(items.value("NAME").toString(), QString(40, QLatin1Char('x')));

        // A number the field cannot take is reported; the edit shows the kept value again.
        form.type(price, QStringLiteral("12a"));
        QCOMPARE(m_reported.size(), 1);
        QVERIFY2(m_reported.first().contains(QStringLiteral("PRICE")), qPrintable(m_reported.first()));
        QCOMPARE(items.field("PRICE")->asDecimal().toString(), QStringLiteral("45.50"));
        QCOMPARE(price->text(), QStringLiteral("45,50"));

        // An accepted number is shown as the field holds it.
        form.type(price, QStringLiteral("7,5"));
        QCOMPARE(m_reported.size(), 1);
        QCOMPARE(items.field("PRICE")->asDecimal().toString(), QStringLiteral("7.50"));
        QCOMPARE(price->text(), QStringLiteral("7,50"));

        // A value changed in code shows at once.
        items.setValue("NAME", QStringLiteral("Батон нарезной"));
        QCOMPARE(name->text(), QStringLiteral("Батон нарезной"));
        items.cancel();
        QCOMPARE(name->text(), QStringLiteral("Батон"));
        QCOMPARE(price->text(), QStringLiteral("45,50"));
    }

    void checkBoxOverAFlag()
    {
        DataSet items;
        openItems(items);
        Form form;
        auto *active = form.add<QCheckBox>("chkActive");
        new CheckBoxBinding(&items, "ACTIVE", active);
        QVERIFY(form.show());

        // 'T' shows checked; a click writes 'F' and puts the dataset into Edit.
        QVERIFY(active->isChecked()); // 'T'
        clickBox(active);
        QCOMPARE(items.state(), DataSet::State::Edit);
        QCOMPARE(items.value("ACTIVE").toString(), QStringLiteral("F"));
        items.post();

        QVERIFY(items.locate("ID", 3)); // 'F'
        QVERIFY(!active->isChecked());
        clickBox(active);
        QCOMPARE(items.value("ACTIVE").toString(), QStringLiteral("T"));
        items.post();

        // NULL shows unchecked like 'F'.
        QVERIFY(items.locate("ID", 4)); // NULL
        QVERIFY(!active->isChecked());

        // Row 1 now holds the 'F' posted earlier, and setting 'Y' checks the box. The stored 'Y'
        // shows the binding does not rewrite the value it reads.
        items.first();
        QVERIFY(!active->isChecked());
        items.edit();
        items.setValue("ACTIVE", QStringLiteral("Y"));
        QVERIFY(active->isChecked());
        items.post();
        items.applyUpdates();
        // Trimmed so padding in the stored text does not affect the comparison.
        QCOMPARE(m_db->scalar("SELECT ACTIVE FROM T_ITEMS WHERE ID=1").toString().trimmed(), QStringLiteral("Y"));
        QCOMPARE(m_db->scalar("SELECT ACTIVE FROM T_ITEMS WHERE ID=3").toString().trimmed(), QStringLiteral("T"));
    }

    void dateEditOverADate()
    {
        DataSet items;
        openItems(items);
        Form form;
        auto *made = form.add<QDateEdit>("dtMade");
        new DateEditBinding(&items, "MADE", made);
        QVERIFY(form.show());

        QCOMPARE(made->date(), QDate(2026, 1, 15));
        // A step up from the keyboard (the day section) writes the next day.
        made->setFocus();
        made->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(made, Qt::Key_Up);
        QCOMPARE(items.state(), DataSet::State::Edit);
        QCOMPARE(items.value("MADE"), QVariant(QDate(2026, 1, 16)));
        items.post();

        // A NULL date shows the minimum date with blank text.
        QVERIFY(items.locate("ID", 3)); // no date
        QCOMPARE(made->date(), made->minimumDate());
        QVERIFY(made->text().trimmed().isEmpty());
        // setDate stores a QDate-typed value, not text.
        made->setDate(QDate(2026, 3, 1)); // as the calendar picks it
        QCOMPARE(items.value("MADE").metaType(), QMetaType::fromType<QDate>());
        QCOMPARE(items.value("MADE").toDate(), QDate(2026, 3, 1));
        items.post();

        // Back to blank is back to no date.
        QVERIFY(items.locate("ID", 1));
        // Setting the minimum date again stores NULL, so blank and no date map onto each other
        // both ways.
        made->setDate(made->minimumDate());
        QVERIFY(items.field("MADE")->isNull());
        items.post();
        items.applyUpdates();
        QVERIFY(m_db->scalar("SELECT MADE FROM T_ITEMS WHERE ID=1").isNull());
        QCOMPARE(m_db->scalar("SELECT MADE FROM T_ITEMS WHERE ID=3").toDate(), QDate(2026, 3, 1));
    }

    void memoOverATextBlob()
    {
        DataSet items;
        openItems(items);
        Form form;
        auto *note = form.add<QPlainTextEdit>("mmNote");
        new MemoBinding(&items, "NOTE", note);
        QVERIFY(form.show());

        QCOMPARE(note->toPlainText(), QStringLiteral("свежий"));
        // The memo writes on each keystroke, since Edit starts while focus is still in the
        // control.
        note->setFocus();
        note->moveCursor(QTextCursor::End);
        typeText(note, QStringLiteral(" и мягкий"));
        QCOMPARE(items.state(), DataSet::State::Edit);
        QCOMPARE(items.value("NOTE").toString(), QStringLiteral("свежий и мягкий"));
        QCOMPARE(note->toPlainText(), QStringLiteral("свежий и мягкий")); // typing was not disturbed

        // The NULL note of the next row shows as empty text; coming back shows the posted text,
        // which applyUpdates then stores.
        items.next();
        QVERIFY(note->toPlainText().isEmpty());
        items.prior();
        QCOMPARE(note->toPlainText(), QStringLiteral("свежий и мягкий"));
        items.applyUpdates();
        QCOMPARE(m_db->scalar("SELECT NOTE FROM T_ITEMS WHERE ID=1").toString(), QStringLiteral("свежий и мягкий"));
    }

    void lookupComboOverAKey()
    {
        DataSet groups;
        // The combo lists groups in ID order, showing NAME and writing ID into GR_ID.
        groups.query().setSql(QStringLiteral("SELECT ID, NAME FROM T_GROUPS\nORDER BY ID"));
        groups.setUpdateTable(QStringLiteral("T_GROUPS"));
        groups.open();
        DataSet items;
        openItems(items);
        Form form;
        auto *group = form.add<QComboBox>("cbGroup");
        new LookupComboBinding(&items, "GR_ID", group, &groups, "ID", "NAME");
        QVERIFY(form.show());

        QCOMPARE(group->count(), 2);
        QCOMPARE(group->itemText(0), QStringLiteral("Продукты"));
        QCOMPARE(group->itemText(1), QStringLiteral("Хозтовары"));
        QCOMPARE(group->currentText(), QStringLiteral("Продукты"));

        group->setFocus();
        // Down selects the next item and writes that group's ID.
        QTest::keyClick(group, Qt::Key_Down);
        QCOMPARE(items.state(), DataSet::State::Edit);
        QCOMPARE(items.value("GR_ID"), QVariant(2));
        items.post();

        // A NULL key leaves the combo with no current item.
        QVERIFY(items.locate("ID", 4)); // no group
        QCOMPARE(group->currentIndex(), -1);
        QVERIFY(items.locate("ID", 3));
        QCOMPARE(group->currentText(), QStringLiteral("Хозтовары"));

        // The list follows its dataset.
        groups.append();
        groups.setValue("ID", 3);
        groups.setValue("NAME", QStringLiteral("Канцтовары"));
        groups.post();
        QCOMPARE(group->count(), 3);
        QCOMPARE(group->itemText(2), QStringLiteral("Канцтовары"));
        QCOMPARE(group->currentText(), QStringLiteral("Хозтовары"));
        groups.first();
        groups.remove();
        QCOMPARE(group->count(), 2);
        QCOMPARE(group->itemText(0), QStringLiteral("Хозтовары"));

        // Row 3's group is now first in the list, so Down selects the appended group and writes 3.
        group->setFocus();
        QTest::keyClick(group, Qt::Key_Down);
        QCOMPARE(items.value("GR_ID"), QVariant(3));
        items.post();
        // Only items is applied; the rows added to and removed from groups stay in that dataset.
        items.applyUpdates();
        QCOMPARE(m_db->scalar("SELECT GR_ID FROM T_ITEMS WHERE ID=3").toInt(), 3);
        QCOMPARE(m_db->scalar("SELECT GR_ID FROM T_ITEMS WHERE ID=1").toInt(), 2);
    }

    // Controls that must not take input: the binding is read-only, the field is,
    // or there is no row to write into. Every kind of input is tried on each.
    void controlsThatTakeNoInput_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::newRow("binding read-only") << "binding";
        QTest::newRow("field read-only") << "field";
        QTest::newRow("empty dataset") << "empty";
    }
    void controlsThatTakeNoInput()
    {
        QFETCH(QString, reason);
        DataSet groups;
        groups.query().setSql(QStringLiteral("SELECT ID, NAME FROM T_GROUPS\nORDER BY ID"));
        groups.open();
        DataSet items;
        // ID < 0 matches no row, so the "empty" case has nothing to write into.
        openItems(items, reason == "empty" ? QStringLiteral("SELECT * FROM T_ITEMS WHERE ID < 0") : QStringLiteral("SELECT * FROM T_ITEMS\nORDER BY ID"));
        Form form;
        auto *name = form.add<QLineEdit>("edName");
        auto *active = form.add<QCheckBox>("chkActive");
        auto *made = form.add<QDateEdit>("dtMade");
        auto *note = form.add<QPlainTextEdit>("mmNote");
        auto *group = form.add<QComboBox>("cbGroup");
        const QList<FieldBinding *> bindings{
            new LineEditBinding(&items, "NAME", name), new CheckBoxBinding(&items, "ACTIVE", active),
            new DateEditBinding(&items, "MADE", made), new MemoBinding(&items, "NOTE", note),
            new LookupComboBinding(&items, "GR_ID", group, &groups, "ID", "NAME")};
        QVERIFY(form.show());

        // The read-only flags are set after show, so the controls have to react to the change
        // rather than to their initial state.
        for (FieldBinding *binding : bindings) {
            if (reason == "binding")
                binding->setReadOnly(true);
            else if (reason == "field")
                binding->field()->setReadOnly(true);
        }
        if (reason == "field")
            items.moveTo(1); // the controls look again when the row changes

        // Text controls become read-only, while the check box and combo are disabled, since those
        // offer no read-only mode.
        QVERIFY(name->isReadOnly());
        QVERIFY(!active->isEnabled());
        QVERIFY(made->isReadOnly());
        QVERIFY(note->isReadOnly());
        QVERIFY(!group->isEnabled());

        const QString nameBefore = name->text();
        const bool activeBefore = active->isChecked();
        const QDate madeBefore = made->date();
        const QString noteBefore = note->toPlainText();
        const int groupBefore = group->currentIndex();

        // Every kind of input is tried: typing and leaving, a click, a date step, memo typing and
        // a combo step.
        form.type(name, QStringLiteral("Пила"));
        clickBox(active);
        made->setFocus();
        QTest::keyClick(made, Qt::Key_Up);
        note->setFocus();
        typeText(note, QStringLiteral("абв"));
        group->setFocus();
        QTest::keyClick(group, Qt::Key_Down);

        // Nothing changes and nothing is reported, so blocked input is ignored silently rather
        // than refused.
        QCOMPARE(name->text(), nameBefore);
        QCOMPARE(active->isChecked(), activeBefore);
        QCOMPARE(made->date(), madeBefore);
        QCOMPARE(note->toPlainText(), noteBefore);
        QCOMPARE(group->currentIndex(), groupBefore);
        QCOMPARE(items.state(), DataSet::State::Browse);
        QCOMPARE(items.rowCount(), reason == "empty" ? 0 : 4);
        QVERIFY(!items.hasPendingChanges());
        QVERIFY(m_reported.isEmpty());

        // Once there is something to write into, the controls take input again.
        if (reason == "binding") {
            for (FieldBinding *binding : bindings)
                binding->setReadOnly(false);
        } else if (reason == "field") {
            for (FieldBinding *binding : bindings)
                binding->field()->setReadOnly(false);
            items.next();
        } else {
            items.append();
        }
        QVERIFY(!name->isReadOnly());
        QVERIFY(active->isEnabled());
        QVERIFY(!made->isReadOnly());
        QVERIFY(!note->isReadOnly());
        QVERIFY(group->isEnabled());
        // Typing works again, and it leaves the dataset editing the value just typed.
        form.type(name, QStringLiteral("Пила"));
        QCOMPARE(items.value("NAME").toString(), QStringLiteral("Пила"));
        QVERIFY(items.isEditing());
    }
};

// Creates the application object and runs each private slot as a test, with init before and
// cleanup after each one.
QTEST_MAIN(TestDataSetModel)
#include "tst_datasetmodel.moc"
