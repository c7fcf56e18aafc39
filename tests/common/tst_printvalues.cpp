/*
 * Tests the program-wide list of named print values. Setting a name adds it once, and later sets
 * replace its value where it stands. The conditional set writes an empty text when its condition
 * fails. Absent names, or names with different case, read as empty, and clearing empties the list.
 * init clears the list before each slot, because the list outlives every slot and would otherwise
 * carry names from one slot into the next.
 */
#include "common/PrintValues.h"

#include <QTest>

// The program-wide list of named values that printed forms read.
class TestPrintValues : public QObject
{
    Q_OBJECT

    static QStringList names()
    {
        // Collects the names in the order PrnValues() keeps them, so the comparisons below check
        // order as well as membership.
        QStringList list;
        for (const TDOCPRNRec &rec : PrnValues())
            list << rec.Name;
        return list;
    }

private slots:
    void init() { ClearPrnValues(); }

    void setAddsThenReplacesInPlace()
    {
        SetPrnValue(QStringLiteral("DOCNUM"), QStringLiteral("15"));
        SetPrnValue(QStringLiteral("SKLAD"), QStringLiteral("Основной склад"));
        SetPrnValue(QStringLiteral("DOCNUM"), QStringLiteral("16"));
        // The second set of DOCNUM keeps its first position instead of being appended, so the
        // order stays DOCNUM, SKLAD.
        QCOMPARE(names(), (QStringList{"DOCNUM", "SKLAD"}));
        QCOMPARE(GetPrnValue(QStringLiteral("DOCNUM")), QStringLiteral("16"));
        QCOMPARE(GetPrnValue(QStringLiteral("SKLAD")), QStringLiteral("Основной склад"));
    }

    void conditionalSet_data()
    {
        QTest::addColumn<bool>("condition");
        QTest::addColumn<QString>("expected");
        QTest::newRow("holds") << true << "Иванов И.И.";
        QTest::newRow("fails") << false << "";
    }
    void conditionalSet()
    {
        QFETCH(bool, condition);
        QFETCH(QString, expected);
        SetPrnValue(QStringLiteral("FIO"), QStringLiteral("старое"));
        SetPrnValueIf(QStringLiteral("FIO"), condition, QStringLiteral("Иванов И.И."));
        QCOMPARE(GetPrnValue(QStringLiteral("FIO")), expected);
        // Set even when empty: the form then prints nothing rather than a stale value.
        QVERIFY(HasPrnValue(QStringLiteral("FIO")));
        // The conditional set reuses the FIO entry made above whichever way the condition goes, so
        // the list still holds exactly one record.
        QCOMPARE(PrnValues().size(), 1);
    }

    void absentNamesGiveEmptyText()
    {
        SetPrnValue(QStringLiteral("Summa"), QStringLiteral("100,00"));
        QVERIFY(GetPrnValue(QStringLiteral("NOSUCH")).isEmpty());
        QVERIFY(!HasPrnValue(QStringLiteral("NOSUCH")));
        // Names match exactly.
        QVERIFY(!HasPrnValue(QStringLiteral("SUMMA")));
        QVERIFY(GetPrnValue(QStringLiteral("SUMMA")).isEmpty());
        QCOMPARE(GetPrnValue(QStringLiteral("Summa")), QStringLiteral("100,00"));
    }

    void clearEmptiesTheList()
    {
        SetPrnValue(QStringLiteral("A"), QStringLiteral("1"));
        SetPrnValue(QStringLiteral("B"), QStringLiteral("2"));
        ClearPrnValues();
        QVERIFY(PrnValues().isEmpty());
        QVERIFY(!HasPrnValue(QStringLiteral("A")));
        SetPrnValue(QStringLiteral("B"), QStringLiteral("3"));
        QCOMPARE(names(), QStringList{"B"});
    }
};

// No application object is created, since the print values need no widgets or event loop.
QTEST_APPLESS_MAIN(TestPrintValues)
#include "tst_printvalues.moc"
