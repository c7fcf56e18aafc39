// Report expressions: exact arithmetic, comparisons, IIF, text and number
// functions, the program's money functions, variables as data, and errors
// that name the object and the expression.

#include "ReportTestSupport.h"

#include "reports/CommonReportFunctions.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportTextTemplate.h"

#include <QtTest>

namespace {

// Fields are keyed "DataSet.Field" with exact case. Names are looked up upper-cased, so "NameOrg"
// finds "NAMEORG". A missing key throws ReportError, and aggregates always yield a null QVariant.
class MapContext : public ReportExpression::Context
{
public:
    QHash<QString, QVariant> fields; // "DS.FIELD"
    QHash<QString, QVariant> names;
    QVariant fieldValue(const QString &dataSet, const QString &field) override
    {
        // "MasterDS" and "SUMMA" give the key "MasterDS.SUMMA".
        const QString key = dataSet + QLatin1Char('.') + field;
        if (!fields.contains(key))
            throw ReportError(QStringLiteral("нет поля %1").arg(key));
        return fields.value(key);
    }
    QVariant nameValue(const QString &name) override
    {
        // The name is upper-cased before the lookup, so keys in names must be stored in upper
        // case, as initTestCase does.
        if (!names.contains(name.toUpper()))
            throw ReportError(QStringLiteral("неизвестное имя «%1»").arg(name));
        return names.value(name.toUpper());
    }
    QVariant aggregateValue(int) override { return QVariant(); }
};

} // namespace

class TestReportExpression : public QObject
{
    Q_OBJECT

private:
    // Filled once in initTestCase and shared by every evaluates row.
    MapContext m_context;

    // A one-band template over a one-row dataset with the given text object.
    static RenderedReport renderText(const QString &text, Report &report, DataSet &data)
    {
        // One goods row and one data band, MasterData1 on MasterDS, holding a single object Memo7
        // of 100×5. These are the names the rendering errors must quote.
        ReportTestSupport::fillGoods(data, {{QStringLiteral("A"), QStringLiteral("Гвоздь"), QStringLiteral("2"), QStringLiteral("10.00")}});
        ReportTemplate t = ReportTemplate::blank();
        ReportBand band;
        band.type = ReportBandType::MasterData;
        band.name = QStringLiteral("MasterData1");
        band.dataSet = QStringLiteral("MasterDS");
        ReportObject object;
        object.name = QStringLiteral("Memo7");
        object.rect = QRectF(0, 0, 100, 5);
        object.text = text;
        band.objects << object;
        t.pages[0].bands << band;
        // Variables set by the caller before this call are still used by the render below.
        report.setTemplate(t);
        report.setDataSet(QStringLiteral("MasterDS"), &data);
        // Rendering can throw ReportError, which the calling tests catch.
        return report.render();
    }

private slots:
    void initTestCase()
    {
        // Must run before any compile so that the money and text functions used below are known.
        registerCommonReportFunctions();
        // SUMMA is the Decimal 0.10, so 0.10 × 30 is exactly 3.00. KOLVO keeps three decimals and
        // prints as 3,000 in the concat row.
        m_context.fields.insert(QStringLiteral("MasterDS.SUMMA"), QVariant::fromValue(Decimal::parse(QStringLiteral("0.10"))));
        m_context.fields.insert(QStringLiteral("MasterDS.KOLVO"), QVariant::fromValue(Decimal::parse(QStringLiteral("3.000"))));
        m_context.fields.insert(QStringLiteral("MasterDS.NAME"), QStringLiteral("Болт М6"));
        // A null field prints as empty text and counts as 0 in arithmetic.
        m_context.fields.insert(QStringLiteral("MasterDS.EMPTY"), QVariant());
        m_context.fields.insert(QStringLiteral("MasterDS.DATEDOC"), QDate(2024, 2, 28));
        // GROUPED holds the text "True", which the IIF row compares with 'True'.
        m_context.names.insert(QStringLiteral("GROUPED"), QStringLiteral("True"));
        m_context.names.insert(QStringLiteral("DENED"), QStringLiteral("руб."));
        m_context.names.insert(QStringLiteral("NAMEORG"), QStringLiteral("ООО 'Ромашка' [1]"));
    }

    void evaluates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Money stays exact: 0.1 added thirty times is 3.00, not 2.9999999.
        QTest::newRow("exact sum") << QStringLiteral("[MasterDS.\"SUMMA\" * 30]") << QStringLiteral("3,00");
        QTest::newRow("exact add") << QStringLiteral("[0.1 + 0.2 = 0.3]") << QStringLiteral("True");
        QTest::newRow("precedence") << QStringLiteral("[2 + 3 * 4 - -1]") << QStringLiteral("15");
        // 10 / 3 rounded to two places gives 3,33, printed with a decimal comma.
        QTest::newRow("division") << QStringLiteral("[ROUND(10 / 3, 2)]") << QStringLiteral("3,33");
        // Halves go to the even digit: 2.345 becomes 2,34 and 2.355 becomes 2,36.
        QTest::newRow("half to even") << QStringLiteral("[ROUND(2.345, 2)] [ROUND(2.355, 2)]") << QStringLiteral("2,34 2,36");
        QTest::newRow("field forms") << QStringLiteral("[MasterDS.\"NAME\"]|[<MasterDS.\"NAME\">]|[MasterDS.NAME]")
                                     << QStringLiteral("Болт М6|Болт М6|Болт М6");
        QTest::newRow("null is empty and zero") << QStringLiteral("<[MasterDS.\"EMPTY\"]>[MasterDS.\"EMPTY\" + 1]") << QStringLiteral("<>1");
        QTest::newRow("iif") << QStringLiteral("[IIF(GROUPED = 'True', 'С группировкой', 'Без')]") << QStringLiteral("С группировкой");
        // Only the chosen branch is evaluated, so 1 / 0 never runs.
        QTest::newRow("iif lazy") << QStringLiteral("[IIF(1 > 2, 1 / 0, 'ok')]") << QStringLiteral("ok");
        // '10' < '9' compares as text: '1' sorts before '9'.
        QTest::newRow("comparisons") << QStringLiteral("[(2 < 10) and ('a' < 'b') and not (3 <> 3) or False]|['10' < '9']") << QStringLiteral("True|True");
        // A number compared with the text '3' matches: 3.000 equals '3'.
        QTest::newRow("number vs text") << QStringLiteral("[MasterDS.\"KOLVO\" = '3']") << QStringLiteral("True");
        QTest::newRow("concat") << QStringLiteral("[MasterDS.\"NAME\" + ', ' + MasterDS.\"KOLVO\" + ' шт.']") << QStringLiteral("Болт М6, 3,000 шт.");
        // A doubled quote inside a literal gives one quote. "[[" prints one "[" and leaves the
        // rest as plain text.
        QTest::newRow("quotes in literals") << QStringLiteral("[ 'it''s' ] [[не выражение]") << QStringLiteral("it's [не выражение]");
        QTest::newRow("variable is data") << QStringLiteral("[NameOrg]") << QStringLiteral("ООО 'Ромашка' [1]");
        // COPY('Москва', 2, 3) counts from 1 and gives "оск"; POS of "ск" in "Москва" is 3.
        QTest::newRow("text functions") << QStringLiteral("[UPPER('аб')][LOWER('ВГ')][TRIM('  д  ')][LENGTH('ёжик')][COPY('Москва', 2, 3)][POS('ск', 'Москва')]")
                                        << QStringLiteral("АБвгд4оск3");
        // 2024 is a leap year, so 28 February plus two days is 1 March.
        QTest::newRow("date") << QStringLiteral("[MasterDS.\"DATEDOC\" + 2] [FORMATDATE('yyyy-MM', MasterDS.\"DATEDOC\")]")
                              << QStringLiteral("01.03.2024 2024-02");
        // Groups are separated by a no-break space (U+00A0), and 1234567.891 becomes 1 234 567,89.
        QTest::newRow("format number") << QStringLiteral("[FORMATNUMBER(1234567.891, 2)]") << QStringLiteral("1\u00A0234\u00A0567,89");
        QTest::newRow("money text") << QStringLiteral("[MONEYTEXT(1234.5)]") << QStringLiteral("1\u00A0234,50");
        // NUMTEXT3 drops trailing zeros, so 2.500 becomes 2,5, while NUMTEXT(7, 1) keeps one
        // decimal as 7,0.
        QTest::newRow("numtext3") << QStringLiteral("[NUMTEXT3(2.500)] [NUMTEXT(7, 1)]") << QStringLiteral("2,5 7,0");
        QTest::newRow("money words") << QStringLiteral("[MONEYWORDS(1234.5, Dened, 'коп.')]")
                                     << QStringLiteral("Одна тысяча двести тридцать четыре руб. 50 коп.");
        QTest::newRow("number words") << QStringLiteral("[NUMBERWORDS(21)]") << QStringLiteral("двадцать один");
    }

    void evaluates()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const ReportTextTemplate compiled = ReportTextTemplate::compile(text);
        QCOMPARE(compiled.evaluate(m_context, QString()), expected);
    }

    void formats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        // Without a format the Decimal keeps its scale and gets no group separator. With number:1,
        // 1500.25 rounds half to even to 1 500,2.
        QTest::newRow("plain") << QString() << QVariant::fromValue(Decimal::parse(QStringLiteral("1500.50"))) << QStringLiteral("1500,50");
        QTest::newRow("number") << QStringLiteral("number:1") << QVariant::fromValue(Decimal::parse(QStringLiteral("1500.25"))) << QStringLiteral("1\u00A0500,2");
        QTest::newRow("date") << QStringLiteral("date:d MMMM yyyy") << QVariant(QDate(2024, 3, 1)) << QStringLiteral("1 марта 2024");
        QTest::newRow("money") << QStringLiteral("MONEYTEXT") << QVariant::fromValue(Decimal(-7)) << QStringLiteral("-7,00");
        // A null value formats as empty text, whatever the format.
        QTest::newRow("null") << QStringLiteral("MONEYTEXT") << QVariant() << QString();
    }

    void formats()
    {
        QFETCH(QString, format);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(ReportTextTemplate::formatValue(value, format), expected);
    }

    void syntaxErrorsAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        // The error message only has to contain the given fragment.
        QTest::newRow("unclosed bracket") << QStringLiteral("Итого [SUM(MasterDS.\"X\")") << QStringLiteral("нет закрывающей скобки");
        // The bracket sits inside the unclosed quote, so it counts as text and no closing bracket
        // is found.
        QTest::newRow("bracket inside an unclosed text") << QStringLiteral("['abc]") << QStringLiteral("нет закрывающей скобки");
        QTest::newRow("unclosed field name") << QStringLiteral("[MasterDS.\"NAME]") << QStringLiteral("нет закрывающей скобки");
        QTest::newRow("unknown function") << QStringLiteral("[FOO(1)]") << QStringLiteral("неизвестная функция FOO");
        QTest::newRow("arity") << QStringLiteral("[UPPER(1, 2)]") << QStringLiteral("функция UPPER ожидает 1");
        QTest::newRow("dangling") << QStringLiteral("[1 +]") << QStringLiteral("кончилось");
        QTest::newRow("nested aggregate") << QStringLiteral("[SUM(SUM(MasterDS.\"X\"))]") << QStringLiteral("внутри другой");
        QTest::newRow("bare field") << QStringLiteral("[\"SUMMA\"]") << QStringLiteral("без набора данных");
        QTest::newRow("junk") << QStringLiteral("[1 2]") << QStringLiteral("лишний текст");
    }

    void syntaxErrorsAreRefused()
    {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        try {
            ReportTextTemplate::compile(text);
            // Reached only if compile returns without throwing.
            QFAIL("a faulty expression was accepted");
        } catch (const ReportError &e) {
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
    }

    // Rendering errors name the object, its band and the expression.
    void renderErrorsNameObjectAndExpression_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Syntax errors also surface at render, prefixed with the object and band names and the
        // expression without its brackets.
        QTest::newRow("syntax") << QStringLiteral("[MasterDS.\"SUMMA\" * ]")
                                << QStringLiteral("Ошибка в объекте «Memo7» бэнда «MasterData1»: выражение «MasterDS.\"SUMMA\" * »");
        // The single row's QTY is 2, so the divisor QTY - 2 is zero.
        QTest::newRow("division by zero") << QStringLiteral("[MasterDS.\"SUMMA\" / (MasterDS.\"QTY\" - 2)]")
                                          << QStringLiteral("Ошибка в объекте «Memo7» бэнда «MasterData1»: выражение «MasterDS.\"SUMMA\" / (MasterDS.\"QTY\" - 2)»: деление на ноль");
        // The fixed text "Орг: " is not part of the quoted expression.
        QTest::newRow("unknown name") << QStringLiteral("Орг: [NoSuchVar]")
                                      << QStringLiteral("Ошибка в объекте «Memo7» бэнда «MasterData1»: выражение «NoSuchVar»: неизвестное имя «NoSuchVar»");
        // NAME of the rendered row is "Гвоздь", which cannot be multiplied.
        QTest::newRow("not a number") << QStringLiteral("[MasterDS.\"NAME\" * 2]")
                                      << QStringLiteral("выражение «MasterDS.\"NAME\" * 2»: «Гвоздь» не является числом");
    }

    void renderErrorsNameObjectAndExpression()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        Report report;
        DataSet data;
        try {
            renderText(text, report, data);
            QFAIL("the report rendered");
        } catch (const ReportError &e) {
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        }
    }

    // Texts passed as variables are data: quotes, brackets and what looks
    // like an expression print as they are.
    void quotedVariablesAreData_data()
    {
        QTest::addColumn<QString>("passed");
        QTest::addColumn<QString>("printed");
        // Only the outermost quotes are removed, and the inner quotes print as given.
        QTest::newRow("quote inside") << QStringLiteral("'ООО 'Ромашка''") << QStringLiteral("ООО 'Ромашка'");
        // After the outer quotes come off, the rest prints as text, and UPPER is never called.
        QTest::newRow("looks like script") << QStringLiteral("'' + UPPER('x') + ''") << QStringLiteral("' + UPPER('x') + '");
        QTest::newRow("brackets") << QStringLiteral("'[MasterDS.\"SUMMA\"]'") << QStringLiteral("[MasterDS.\"SUMMA\"]");
        QTest::newRow("boolean text") << QStringLiteral("'True'") << QStringLiteral("True");
        // Text without outer quotes passes through unchanged.
        QTest::newRow("unquoted") << QStringLiteral("Склад №1") << QStringLiteral("Склад №1");
    }

    void quotedVariablesAreData()
    {
        QFETCH(QString, passed);
        QFETCH(QString, printed);
        Report report;
        report.setQuotedVariable(QStringLiteral("NameOrg"), passed);
        DataSet data;
        const RenderedReport out = renderText(QStringLiteral("[NameOrg]"), report, data);
        // One data row gives one rendered row, whose first cell is Memo7.
        QCOMPARE(out.rows.size(), 1);
        QCOMPARE(out.rows.front().cells.front().text, printed);
    }

    // Names the template reads that are not variables go to the program's callback.
    void valueRequestAnswersOtherNames()
    {
        Report report;
        report.setVariable(QStringLiteral("Known"), QStringLiteral("переменная"));
        QStringList asked;
        // The callback is asked only for names that are not variables. Known never reaches it,
        // while CellK is asked once per occurrence, which makes two requests.
        report.setValueRequest([&asked](const QString &name) -> std::optional<QVariant> {
            asked << name;
            if (name == QLatin1String("CellK"))
                return QVariant::fromValue(Decimal::parse(QStringLiteral("12.5")));
            return std::nullopt;
        });
        DataSet data;
        const RenderedReport out = renderText(QStringLiteral("[Known]/[CellK]/[CellK * 2]"), report, data);
        // 12.5 × 2 keeps one decimal, so the result prints as 25,0.
        QCOMPARE(out.rows.front().cells.front().text, QStringLiteral("переменная/12,5/25,0"));
        QCOMPARE(asked, (QStringList{QStringLiteral("CellK"), QStringLiteral("CellK")}));
        // Without the callback, CellK is an unknown name and rendering throws.
        report.clearValueRequest();
        DataSet again;
        QVERIFY_THROWS_EXCEPTION(ReportError, renderText(QStringLiteral("[CellK]"), report, again));
    }
};

QTEST_MAIN(TestReportExpression)
#include "tst_reportexpression.moc"
