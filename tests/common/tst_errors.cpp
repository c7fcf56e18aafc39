/*
 * Checks how refusals from the sample database and program exceptions are turned into the two-part
 * explanation the user reads, and how the two error windows show it. Most tests provoke a real
 * refusal through applyRefusal or postRefusal against a fresh TestDatabase, which init creates and
 * cleanup drops. They then pass its server text, or the exception itself, to ExplainServerMessage
 * and ExplainException. Data-driven rows pair each provocation with the expected explanation and
 * recommendation, built from the shared string constants. The window tests drive TfrmErrorDB and
 * TfrmErrorMes directly or through ShowErrorWindow and ShowReconcileError, and answer each modal
 * from a TestUi::whenModalShown callback that clicks its Ok button.
 */
#include "TestDatabase.h"
#include "WidgetFinder.h"
#include "common/ErrorExplanation.h"
#include "common/ErrorWindows.h"
#include "common/TfrmErrorDB.h"
#include "common/TfrmErrorMes.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

namespace {

// The fallback pair, expected wherever the text or exception matches no clause the explanations
// recognise, including real refusals of constraints they do not know.
const QString kGenericFirst = QStringLiteral("Ошибка при работе с базой данных");
const QString kGenericSecond = QStringLiteral("Для более подробной информации нажмите кнопку \"Дополнительно >>\".");
// The heading the detail memo puts before the internal text. MemoOriginal is compared against this
// plus the raw text, so a change to the window's heading must be made here too.
const QString kHeading = QStringLiteral("Внутреннее сообщение об ошибке:\n"
                                        "----------------------------------------------------------\n");

// Pairs shared by several rows. Different constraints that should read the same are checked
// against one constant each, so a wording change cannot drift between them.
const QString kDocsFirst = QStringLiteral("Ошибка ссылки. Имеется документы, в которых есть ссылка на эту запись.");
const QString kDocsSecond = QStringLiteral(
    "Рекомендация: Для того чтобы удалить эту запись, необходимо сначала удалить все документы, которые на нее ссылаются.");
const QString kCodeFirst = QStringLiteral("Нарушение уникальности поля \"Код\". Запись с таким кодом уже имеется.");
const QString kCodeSecond = QStringLiteral("Рекомендация: Измените поле \"Код\".");
const QString kNameFirst = QStringLiteral("Нарушение уникальности поля \"Наименование\". Запись с таким наименованием уже имеется.");
const QString kNameSecond = QStringLiteral("Рекомендация: Измените поле \"Наименование\".");
const QString kUnitMissingFirst = QStringLiteral("Ошибка ссылки. Нет соответствующей записи в справочнике единиц измерения.");
const QString kUnitMissingSecond = QStringLiteral(
    "Рекомендация: Добавьте соответствующую запись в справочник единиц измерения вручную или через импорт справочника единиц измерения.");
const QString kUnitUsedFirst = QStringLiteral("Ошибка ссылки. Имеются записи в справочнике товаров, в которых есть ссылка на эту запись.");
const QString kUnitUsedSecond = QStringLiteral(
    "Рекомендация: Для того чтобы удалить эту запись, необходимо сначала удалить все ссылки на нее в справочнике товаров.");

// Brace-initialises the expected ErrorExplanation from the two strings in the order the rows list
// them, so QCOMPARE gets one value per explanation.
ErrorExplanation pair(const QString &first, const QString &second)
{
    return {first, second};
}

} // namespace

namespace QTest {
// Lets QCOMPARE print a failing ErrorExplanation as both parts in brackets. QTest frees the
// returned buffer with delete[], which is why the text is copied with qstrdup.
template<>
char *toString(const ErrorExplanation &value)
{
    return qstrdup(("[" + value.explanation + "] / [" + value.recommendation + "]").toUtf8().constData());
}
} // namespace QTest

// Turning database and program errors into what the user reads: the
// explanations of the refusals our schema really produces, and the two
// error windows.
class TestErrors : public QObject
{
    Q_OBJECT

private:
    // Recreated for each test function in init, so no test sees rows that another one changed.
    std::unique_ptr<TestDatabase> m_db;

    // Deletes the rows of table matching where, or inserts one row of values,
    // and applies as a reference book does; the refusal, if any.
    static std::optional<ApplyError> applyRefusal(const QString &table, const QString &where, const QVariantMap &values)
    {
        DataSet dataSet;
        dataSet.setObjectName(table);
        // An empty values map selects delete mode, which opens the rows matching where. Otherwise
        // the WHERE 1=0 select returns no rows but gives the data set exactly the columns named in
        // values, ready for an append.
        if (values.isEmpty())
            dataSet.query().setSql(QStringLiteral("SELECT * FROM %1\nWHERE %2").arg(table, where));
        else
            dataSet.query().setSql(QStringLiteral("SELECT %1 FROM %2\nWHERE 1=0").arg(values.keys().join(QStringLiteral(", ")), table));
        // Names the table that applyUpdates writes the cached delete or insert to.
        dataSet.setUpdateTable(table);
        dataSet.open();
        if (values.isEmpty()) {
            // Only warns, so a where that matches nothing shows up in the log beside whatever the
            // caller then checks.
            if (dataSet.isEmpty())
                qWarning("no row of %s where %s", qPrintable(table), qPrintable(where));
            dataSet.remove();
        } else {
            // Each key of values is a column of the select above, so every setValue names an
            // existing field.
            dataSet.append();
            for (auto it = values.begin(); it != values.end(); ++it)
                dataSet.setValue(it.key(), it.value());
            // The refusal is expected from applyUpdates below, not here. A post that threw would
            // escape this helper as an uncaught exception and fail the test.
            dataSet.post();
        }
        // Only an ApplyError counts as a refusal. Any other exception propagates and fails the
        // calling test.
        try {
            dataSet.applyUpdates();
        } catch (const ApplyError &error) {
            return error;
        }
        // No exception means the database accepted the change, which every caller treats as a
        // failure.
        return std::nullopt;
    }

    // The refusal of posting a new row with the required field left empty.
    static std::optional<DatabaseError> postRefusal(const QString &table, const QString &fieldName, const QString &label)
    {
        DataSet dataSet;
        // WHERE 1=0 opens the table's columns with no rows, so the append below creates the only
        // row.
        dataSet.query().setSql(QStringLiteral("SELECT * FROM %1\nWHERE 1=0").arg(table));
        dataSet.open();
        Field *field = dataSet.field(fieldName);
        // The required flag is set on the data set's field, so post checks the field itself. The
        // label chosen here, or the field name when label is empty, is what the error message
        // quotes.
        field->setRequired(true);
        field->setDisplayLabel(label);
        // The appended row is given no values, so the required field is still empty when post
        // runs.
        dataSet.append();
        try {
            dataSet.post();
        } catch (const DatabaseError &error) {
            return error;
        }
        return std::nullopt;
    }

private slots:
    // Every test function starts from the sample template, so row IDs used below, such as unit 5
    // or goods 12, refer to its data.
    void init() { m_db = std::make_unique<TestDatabase>(TestDatabase::Template::Sample); }
    void cleanup() { m_db.reset(); }

    // Each row provokes one real refusal of the sample schema, named by its constraint in the row
    // title. Rows with a where and an empty map delete; rows with a null where and values insert.
    void refusedChanges_data()
    {
        // SQL run before the change, for cases the sample data does not contain on its own.
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("where");       // a delete of these rows...
        QTest::addColumn<QVariantMap>("values");  // ...or an insert of this row
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");

        // The empty setup and the empty values, named once to keep the rows aligned.
        const QStringList none;
        const QVariantMap del;
        QTest::newRow("unit used by goods (FK_ELEMENT_1)")
            << none << "EDIZM" << "ID = 5" << del << kUnitUsedFirst << kUnitUsedSecond;
        QTest::newRow("goods with a unit that does not exist (FK_ELEMENT_1)")
            << none << "TOVAR" << QString()
            << QVariantMap{{"KRNAME", "Тест"}, {"NAME", "Тест"}, {"GR_ID", 1}, {"DEF_EDIZM_ID", 99}}
            << kUnitMissingFirst << kUnitMissingSecond;
        QTest::newRow("duplicate login (UNQ1_USERTAB)")
            << none << "USERTAB" << QString() << QVariantMap{{"LOGIN", "Продавец"}, {"FIO", "Другой продавец"}}
            << "Нарушение уникальности поля \"Имя\". Запись с таким именем уже имеется."
            << "Рекомендация: Измените поле \"Имя\".";
        QTest::newRow("duplicate personnel number (UNQ1_SOTRUD)")
            << none << "SOTRUD" << QString()
            << QVariantMap{{"TABNOM", "001"}, {"FAM", "Орлов"}, {"IMJ", "Иван"}, {"OTC", "Петрович"}, {"DOLGNOST", "Водитель"}}
            << "Нарушение уникальности поля \"Табельный номер\". Запись с таким табельным номером уже имеется."
            << "Рекомендация: Измените поле \"Табельный номер\".";
        QTest::newRow("warehouse used by documents (FK_DOCS_2)")
            << none << "SLOCAT" << "ID = 1" << del << kDocsFirst << kDocsSecond;
        QTest::newRow("supplier used by documents (FK_DOCS_4)")
            << none << "CAGENT" << "ID = 1" << del << kDocsFirst << kDocsSecond;
        QTest::newRow("buyer used by documents (FK_DOCS_5)")
            << none << "CAGENT" << "ID = 3" << del << kDocsFirst << kDocsSecond;
        QTest::newRow("goods used in lines (FK_MOVES_2)")
            << none << "TOVAR" << "ID = 2" << del << kDocsFirst << kDocsSecond;
        QTest::newRow("unit used in lines only (FK_MOVES_3)")
            << QStringList{"INSERT INTO EDIZM (ID, NAME) VALUES (9, 'рул')", "UPDATE MOVES SET EDIZM_ID = 9 WHERE ID = 1"}
            << "EDIZM" << "ID = 9" << del << kDocsFirst << kDocsSecond;
        QTest::newRow("component twice in an assembly (PK_SBORKA)")
            << none << "SBORKA" << QString()
            << QVariantMap{{"SBORKA_ID", 12}, {"TOVAR_ID", 1}, {"EDIZM_ID", 1}, {"KOLVO", "2"}}
            << "Нарушение уникальности товаров в таблице компонентов сборки. Запись с таким товаром в таблице уже имеется."
            << "Рекомендация: Удалите дублирующиеся записи, если они не удалились автоматически.";
        QTest::newRow("assembly with components (FK_SBORKA_1)")
            << none << "TOVAR" << "ID = 12" << del
            << "Ошибка ссылки. Этот товар является сборкой и на него есть ссылки в таблице сборок."
            << "Рекомендация: Для того чтобы удалить эту запись удалите сначала все его комплектующие на закладке сборка.";
        QTest::newRow("component of an assembly (FK_SBORKA_2)")
            << none << "TOVAR" << "ID = 4" << del
            << "Ошибка ссылки. В справочнике товаров есть товары-сборки, для которых данный товар является комплектующим."
            << "Рекомендация: Для того чтобы удалить эту запись, необходимо сначала удалить ссылки на нее во всех товарах-сборках.";
        // Code and name duplicates of one table give different pairs: the primary key speaks of
        // the code field, the unique key of the name.
        QTest::newRow("duplicate unit name (UNQ1_EDIZM)")
            << none << "EDIZM" << QString() << QVariantMap{{"ID", 9}, {"NAME", "шт"}} << kNameFirst << kNameSecond;
        QTest::newRow("duplicate unit code (PK_EDIZM)")
            << none << "EDIZM" << QString() << QVariantMap{{"ID", 1}, {"NAME", "бухта"}} << kCodeFirst << kCodeSecond;
        QTest::newRow("duplicate counterparty code (PK_CAGENT)")
            << none << "CAGENT" << QString() << QVariantMap{{"ID", 1}, {"NAME", "ООО «Новый»"}, {"KIND_AG", 1}, {"GR_ID", 1}}
            << kCodeFirst << kCodeSecond;
        QTest::newRow("duplicate warehouse code (PK_SKLAD)")
            << none << "SLOCAT" << QString()
            << QVariantMap{{"ID", 2}, {"NAME", "Новый склад"}, {"PARENT_ID", 0}, {"SKLADFLAG", "T"}} << kCodeFirst << kCodeSecond;
        QTest::newRow("duplicate warehouse name (UNQ1_SKLAD)")
            << none << "SLOCAT" << QString()
            << QVariantMap{{"NAME", "Склад магазина"}, {"PARENT_ID", 0}, {"SKLADFLAG", "T"}} << kNameFirst << kNameSecond;
        QTest::newRow("duplicate goods code (PK_ELEMENT)")
            << none << "TOVAR" << QString()
            << QVariantMap{{"ID", 1}, {"KRNAME", "Тест"}, {"NAME", "Тест"}, {"GR_ID", 1}, {"DEF_EDIZM_ID", 1}}
            << kCodeFirst << kCodeSecond;
        // A constraint the explanations do not know falls back to the generic pair, even though
        // the refusal is real.
        QTest::newRow("goods in a group that does not exist (FK_ELEMENT_2)")
            << none << "TOVAR" << QString()
            << QVariantMap{{"KRNAME", "Тест"}, {"NAME", "Тест"}, {"GR_ID", 999}, {"DEF_EDIZM_ID", 1}}
            << kGenericFirst << kGenericSecond;
        QTest::newRow("picture of an unknown kind (CHK_TOVAR_IMGTYPE)")
            << none << "TOVAR" << QString()
            << QVariantMap{{"KRNAME", "Тест"}, {"NAME", "Тест"}, {"GR_ID", 1}, {"DEF_EDIZM_ID", 1}, {"IMGTYPE", "GIF"}}
            << kGenericFirst << kGenericSecond;
    }
    void refusedChanges()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, table);
        QFETCH(QString, where);
        QFETCH(QVariantMap, values);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // Setup runs on the same fresh database, before the change is attempted.
        for (const QString &sql : std::as_const(setup))
            m_db->exec(sql);

        // The refusal must come from the database; a missing one fails at the next line with the
        // given message.
        const std::optional<ApplyError> refusal = applyRefusal(table, where, values);
        QVERIFY2(refusal.has_value(), "the database accepted the change");
        // Built once and compared against every route below that should reach the same
        // explanation.
        const ErrorExplanation expected = pair(first, second);
        // The reference books' reconcile path, with and without the prefix
        // other clients put before the server's words.
        QCOMPARE(ExplainServerMessage(refusal->serverText()), expected);
        QCOMPARE(ExplainServerMessage(QStringLiteral("Database Server Error: ") + refusal->serverText()), expected);
        // A refused apply that reaches the program-wide handler reads the same.
        QCOMPARE(ExplainException(*refusal), expected);
        // The full message names the table and row before the server's words:
        // as a server text it is not a violation clause.
        QCOMPARE(ExplainServerMessage(refusal->message()), pair(kGenericFirst, kGenericSecond));
    }

    // A bare Query bypasses the data set, so the refusal arrives as a plain DatabaseError. This is
    // the same duplicate unit name as the UNQ1_EDIZM row.
    void statementErrorsAreExplainedFromServerText()
    {
        // A failing statement is a database error of its own, not a refused
        // apply: the handler gives the generic pair, its server text explains.
        try {
            Query(QStringLiteral("INSERT INTO EDIZM (ID, NAME) VALUES (9, 'шт')"), FirebirdConnection::database()).exec();
            // Reached only if exec did not throw.
            QFAIL("the duplicate unit name was accepted");
        } catch (const DatabaseError &error) {
            // ExplainException does not look inside a plain DatabaseError's server text; only the
            // explicit ExplainServerMessage call recognises the constraint.
            QCOMPARE(ExplainException(error), pair(kGenericFirst, kGenericSecond));
            QCOMPARE(ExplainServerMessage(error.serverText()), pair(kNameFirst, kNameSecond));
        }
    }

    // message is the server text that post puts into the error, and first and second are the
    // expected explanation. The explanation goes only by the name quoted in the server text: a
    // known field name or label gives the field's Russian name, and any other name gives the
    // generic pair, even for a real column.
    void requiredFields_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // Builds a row whose message quotes the label, or the field name when the label is empty.
        // For example, "unit name, no label" expects "Field 'NAME' must have a value", explained
        // with the name given as shown.
        const auto row = [](const char *name, const char *table, const char *field, const QString &label,
                            const QString &shown) {
            QTest::newRow(name) << table << field << label << QStringLiteral("Field '%1' must have a value").arg(label.isEmpty() ? QString::fromUtf8(field) : label)
                                << QStringLiteral("Поле \"%1\" не должно быть пустым.").arg(shown)
                                << QStringLiteral("Рекомендация: Заполните поле \"%1\".").arg(shown);
        };
        row("unit name, no label", "EDIZM", "NAME", QString(), QStringLiteral("Наименование"));
        row("unit name, labelled", "EDIZM", "NAME", QStringLiteral("Наименование"), QStringLiteral("Наименование"));
        row("goods unit", "TOVAR", "DEF_EDIZM_ID", QString(), QStringLiteral("Единица измерения"));
        row("unit code", "EDIZM", "ID", QStringLiteral("Код"), QStringLiteral("Код"));
        row("personnel number", "SOTRUD", "TABNOM", QStringLiteral("Таб.№"), QStringLiteral("Таб.№"));
        row("surname", "SOTRUD", "FAM", QStringLiteral("Фамилия"), QStringLiteral("Фамилия"));
        row("first name", "SOTRUD", "IMJ", QStringLiteral("Имя"), QStringLiteral("Имя"));
        row("patronymic", "SOTRUD", "OTC", QStringLiteral("Отчество"), QStringLiteral("Отчество"));
        row("position", "SOTRUD", "DOLGNOST", QStringLiteral("Должность"), QStringLiteral("Должность"));
        // The label quoted here is not one the explanation knows, so the expected pair is generic.
        QTest::newRow("a field the table does not know")
            << "TOVAR" << "CENA_UCH" << QStringLiteral("Цена") << QStringLiteral("Field 'Цена' must have a value")
            << kGenericFirst << kGenericSecond;
        // The goods name field under a label other than a known one. Matching is by the quoted
        // text, not by the column, so this row is generic too.
        QTest::newRow("goods name by another label")
            << "TOVAR" << "NAME" << QStringLiteral("Полное наименование")
            << QStringLiteral("Field 'Полное наименование' must have a value") << kGenericFirst << kGenericSecond;
    }
    // Provokes each required-field refusal, then checks the raw server text, the Russian message
    // and the explanation in turn.
    void requiredFields()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, label);
        QFETCH(QString, message);
        QFETCH(QString, first);
        QFETCH(QString, second);

        const std::optional<DatabaseError> refusal = postRefusal(table, field, label);
        QVERIFY2(refusal.has_value(), "the empty required field was posted");
        // The server text must match the English template exactly, because every explanation in
        // the rows above is parsed from it.
        QCOMPARE(refusal->serverText(), message);
        // The user reads it in Russian; the explanation goes by the server text.
        QCOMPARE(refusal->message(),
                 QStringLiteral("Поле \"%1\" не должно быть пустым.").arg(label.isEmpty() ? field : label));
        // The explanation of the exception itself agrees with the row's expected pair.
        QCOMPARE(ExplainException(*refusal), pair(first, second));
    }

    // Hand-written server texts test the parser beyond what the sample database produces: line
    // endings, prefixes, table names, near-miss constraint names and empty input.
    void serverTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // %1 is filled with the line break, so the LF and CR LF rows share one template and must
        // explain alike.
        const QString missingUnit = QStringLiteral(
            "violation of FOREIGN KEY constraint \"FK_ELEMENT_1\" on table \"TOVAR\"%1Foreign key reference target does not exist");
        QTest::newRow("missing unit, lines broken by LF") << missingUnit.arg("\n") << kUnitMissingFirst << kUnitMissingSecond;
        QTest::newRow("missing unit, lines broken by CR LF") << missingUnit.arg("\r\n") << kUnitMissingFirst << kUnitMissingSecond;
        QTest::newRow("unit in use, lines broken by LF")
            << "violation of FOREIGN KEY constraint \"FK_ELEMENT_1\" on table \"TOVAR\"\nForeign key references are present for the record"
            << kUnitUsedFirst << kUnitUsedSecond;
        // When both detail phrases appear on one line, this row expects the in-use pair. The
        // missing-target phrase further on does not change the result.
        QTest::newRow("missing unit named further on")
            << "violation of FOREIGN KEY constraint \"FK_ELEMENT_1\" on table \"TOVAR\" - Foreign key references are present for the record"
               " - while Foreign key reference target does not exist"
            << kUnitUsedFirst << kUnitUsedSecond;
        // The known prefix is skipped, and the constraint name decides. The table is named SKLAD
        // here, not SLOCAT as in the database rows, and the name pair still results.
        QTest::newRow("table named as elsewhere")
            << "Database Server Error: violation of PRIMARY or UNIQUE KEY constraint \"UNQ1_SKLAD\" on table \"SKLAD\""
            << kNameFirst << kNameSecond;
        // Constraints other databases of the program have on goods.
        QTest::newRow("barcode (UNQ3_ELEMENT)")
            << "violation of PRIMARY or UNIQUE KEY constraint \"UNQ3_ELEMENT\" on table \"TOVAR\""
            << "Нарушение уникальности поля \"Штрих-код\". Запись с таким штрих-кодом уже имеется."
            << "Рекомендация: Измените поле \"Штрих-код\".";
        QTest::newRow("article (UNQ2_ELEMENT)")
            << "violation of PRIMARY or UNIQUE KEY constraint \"UNQ2_ELEMENT\" on table \"ELEMENT\""
            << "Нарушение уникальности поля \"Артикул\". Запись с таким артикулом уже имеется."
            << "Рекомендация: Измените поле \"Артикул\".";
        QTest::newRow("goods name (UNQ1_ELEMENT)")
            << "violation of PRIMARY or UNIQUE KEY constraint \"UNQ1_ELEMENT\" on table \"TOVAR\"" << kNameFirst << kNameSecond;

        // The violation clause must open the text, after at most the known prefix. A clause placed
        // after other words gives the generic pair.
        QTest::newRow("constraint named further on")
            << "Ошибка в процедуре: violation of PRIMARY or UNIQUE KEY constraint \"UNQ1_EDIZM\" on table \"EDIZM\""
            << kGenericFirst << kGenericSecond;
        QTest::newRow("constraint in a later line")
            << "lock conflict on no wait transaction - violation of FOREIGN KEY constraint \"FK_DOCS_2\" on table \"DOCS\""
            << kGenericFirst << kGenericSecond;
        // The clause kind must agree with the constraint. A unique key reported as a foreign key,
        // or the reverse, is not recognised.
        QTest::newRow("unique name as a foreign key")
            << "violation of FOREIGN KEY constraint \"UNQ1_EDIZM\" on table \"EDIZM\"" << kGenericFirst << kGenericSecond;
        QTest::newRow("documents key as a unique key")
            << "violation of PRIMARY or UNIQUE KEY constraint \"FK_DOCS_2\" on table \"DOCS\"" << kGenericFirst << kGenericSecond;
        // Names match whole, not by prefix: FK_DOCS_21 is not treated as FK_DOCS_2.
        QTest::newRow("longer name than a known one")
            << "violation of FOREIGN KEY constraint \"FK_DOCS_21\" on table \"DOCS\"" << kGenericFirst << kGenericSecond;
        // The prefix followed by a known constraint name, but without a violation clause, is not
        // enough.
        QTest::newRow("prefix without the violation")
            << "Database Server Error: UNQ1_USERTAB" << kGenericFirst << kGenericSecond;
        // A null text gives the generic pair rather than failing.
        QTest::newRow("empty") << QString() << kGenericFirst << kGenericSecond;
    }
    void serverTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QCOMPARE(ExplainServerMessage(text), pair(first, second));
    }

    // what is the exception text, and shown is what ProgramErrorText makes of it. Only a text that
    // is exactly the missing-class message is wrapped in the driver wording; with anything before
    // it, the text passes through unchanged.
    void programErrors_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("shown");
        QTest::newRow("any") << "Деление на ноль" << "Деление на ноль";
        QTest::newRow("register driver missing")
            << "Класс не зарегистрирован"
            << "Драйвер ФР не обнаружен.\nСкорее всего драйвер не установлен или установлена версия ниже 4.9.\n\nОшибка: Класс не зарегистрирован";
        QTest::newRow("register driver named further on")
            << "Ошибка драйвера: Класс не зарегистрирован" << "Ошибка драйвера: Класс не зарегистрирован";
    }
    // For a std exception, the explanation is always the fixed program-error pair. ErrorMessage
    // returns what() as it is, and ProgramErrorText adds the driver hint only in the exact case.
    void programErrors()
    {
        QFETCH(QString, what);
        QFETCH(QString, shown);
        // toStdString encodes as UTF-8, so the Cyrillic text survives the round trip through
        // what().
        const std::runtime_error error(what.toStdString());
        QCOMPARE(ExplainException(error), pair(QStringLiteral("Ошибка в программе."), kGenericSecond));
        QCOMPARE(ErrorMessage(error), what);
        QCOMPARE(ProgramErrorText(error), shown);
    }

    // Takes one window through showing, expanding, collapsing, re-explaining and closing, and
    // checks the layout geometry at each step.
    void errorDBExpandsAndCollapses()
    {
        // Deleting unit 5 is the "unit used by goods" case, so the server text and its explanation
        // are known.
        const std::optional<ApplyError> refusal = applyRefusal(QStringLiteral("EDIZM"), QStringLiteral("ID = 5"), {});
        QVERIFY(refusal.has_value());

        TfrmErrorDB window;
        window.ExplainServerError(refusal->serverText());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *panelMain = FIND_CHILD(QWidget, &window, "PanelMain");
        auto *panelMore = FIND_CHILD(QWidget, &window, "PanelMore");
        auto *memoMes = FIND_CHILD(QPlainTextEdit, &window, "MemoMes");
        auto *memoOriginal = FIND_CHILD(QPlainTextEdit, &window, "MemoOriginal");
        auto *btnMore = FIND_CHILD(QPushButton, &window, "btnMore");
        auto *btnOk = FIND_CHILD(QPushButton, &window, "btnOk");
        // The children are checked together, so a renamed child fails here instead of
        // dereferencing null below.
        QVERIFY(panelMain && panelMore && memoMes && memoOriginal && btnMore && btnOk);

        QCOMPARE(window.windowTitle(), QStringLiteral("Ошибка"));
        QCOMPARE(btnOk->text(), QStringLiteral("&Ok"));
        QVERIFY(btnOk->isDefault());
        QCOMPARE(memoMes->toPlainText(), kUnitUsedFirst + "\n\n" + kUnitUsedSecond);
        QVERIFY(memoMes->isReadOnly() && memoOriginal->isReadOnly());
        // errorText keeps the raw server text, not the explanation shown in MemoMes.
        QCOMPARE(window.errorText(), refusal->serverText());

        QCOMPARE(btnMore->text(), QStringLiteral("Дополнительно >>"));
        QVERIFY(!panelMore->isVisible());
        // QTRY because the window settles its size after being exposed. Collapsed, it is exactly
        // as tall as the main panel.
        QTRY_COMPARE(window.height(), panelMain->height());
        const int collapsed = window.height();

        QTest::mouseClick(btnMore, Qt::LeftButton);
        QCOMPARE(btnMore->text(), QStringLiteral("Убрать <<"));
        QVERIFY(panelMore->isVisible());
        QCOMPARE(memoOriginal->toPlainText(), kHeading + refusal->serverText());
        // Expanded, the two panels are stacked, with PanelMore placed directly below PanelMain.
        QTRY_COMPARE(window.height(), panelMain->height() + panelMore->height());
        QVERIFY(window.height() > collapsed);
        QCOMPARE(panelMore->y(), panelMain->height());

        QTest::mouseClick(btnMore, Qt::LeftButton);
        QCOMPARE(btnMore->text(), QStringLiteral("Дополнительно >>"));
        QVERIFY(!panelMore->isVisible());
        // Collapsing returns to the height measured before expanding, not to some new height.
        QTRY_COMPARE(window.height(), collapsed);

        // A new error always starts collapsed.
        QTest::mouseClick(btnMore, Qt::LeftButton);
        QVERIFY(panelMore->isVisible());
        // A std exception passed to ExplainDatasetError gives the program-error pair, with its
        // what() as the internal text.
        window.ExplainDatasetError(std::runtime_error("Нет памяти"));
        QVERIFY(!panelMore->isVisible());
        QCOMPARE(btnMore->text(), QStringLiteral("Дополнительно >>"));
        QCOMPARE(memoMes->toPlainText(), "Ошибка в программе.\n\n" + kGenericSecond);
        QCOMPARE(memoOriginal->toPlainText(), kHeading + "Нет памяти");

        // Ok closes the dialog with the Accepted result.
        QTest::mouseClick(btnOk, Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    // For an ApplyError, the window keeps message(), which includes the table and row, whereas the
    // previous test gave ExplainServerError only the server text.
    void errorDBKeepsTheWholeMessageOfARefusedApply()
    {
        // Goods 12 is the assembly with components, the FK_SBORKA_1 case.
        const std::optional<ApplyError> refusal = applyRefusal(QStringLiteral("TOVAR"), QStringLiteral("ID = 12"), {});
        QVERIFY(refusal.has_value());
        TfrmErrorDB window;
        window.ExplainDatasetError(*refusal);
        auto *memoOriginal = FIND_CHILD(QPlainTextEdit, &window, "MemoOriginal");
        QVERIFY(memoOriginal);
        // The internal text names the table and row besides the server's words.
        QVERIFY(refusal->message().startsWith(QStringLiteral("Запись таблицы TOVAR")));
        QCOMPARE(memoOriginal->toPlainText(), kHeading + refusal->message());
        QCOMPARE(window.errorText(), refusal->message());
    }

    // The plain message window shows the text as given, line break included, and moves keyboard
    // focus to Ok.
    void errorMesShowsTheTextWithFocusOnOk()
    {
        TfrmErrorMes window;
        window.setErrorText(QStringLiteral("Файл не найден:\n/tmp/x"));
        window.show();
        // Waits for activation, not just exposure, because keyboard focus goes only to the active
        // window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *memoMes = FIND_CHILD(QPlainTextEdit, &window, "MemoMes");
        auto *btnOk = FIND_CHILD(QPushButton, &window, "btnOk");
        QVERIFY(memoMes && btnOk);
        QCOMPARE(window.windowTitle(), QStringLiteral("Ошибка"));
        QCOMPARE(memoMes->toPlainText(), QStringLiteral("Файл не найден:\n/tmp/x"));
        QTRY_VERIFY(btnOk->hasFocus());
        QTest::mouseClick(btnOk, Qt::LeftButton);
        QVERIFY(!window.isVisible());
    }

    // kind selects the exception: 0 is a bare DatabaseError carrying a required-field server text,
    // 1 a real refused apply, and 2 a std exception. The two database cases open TfrmErrorDB with
    // an explanation; the std exception opens TfrmErrorMes with its text.
    void showErrorWindowChoosesTheWindow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("memo");
        QTest::newRow("required field") << 0 << "TfrmErrorDB"
                                        << "Поле \"Код\" не должно быть пустым.\n\nРекомендация: Заполните поле \"Код\".";
        QTest::newRow("refused apply") << 1 << "TfrmErrorDB" << kDocsFirst + "\n\n" + kDocsSecond;
        QTest::newRow("program error") << 2 << "TfrmErrorMes" << "Индекс вне диапазона";
    }
    void showErrorWindowChoosesTheWindow()
    {
        QFETCH(int, kind);
        QFETCH(QString, className);
        QFETCH(QString, memo);

        QString shownClass;
        QString shownMemo;
        // ShowErrorWindow shows a modal window, so the check has to run from inside it. The
        // callback records the class and memo, then clicks Ok to let the call return.
        TestUi::whenModalShown([&](QWidget *modal) {
            shownClass = QString::fromLatin1(modal->metaObject()->className());
            if (auto *memoMes = modal->findChild<QPlainTextEdit *>(QStringLiteral("MemoMes")))
                shownMemo = memoMes->toPlainText();
            if (auto *btnOk = modal->findChild<QPushButton *>(QStringLiteral("btnOk")))
                QTest::mouseClick(btnOk, Qt::LeftButton);
        });
        if (kind == 0) {
            // Only a server text is given, yet the explanation still names the field, as the
            // requiredFields rows do.
            ShowErrorWindow(DatabaseError(QStringLiteral("Field 'Код' must have a value")), nullptr);
        } else if (kind == 1) {
            // Deleting buyer 3 is the FK_DOCS_5 case, which gives the documents pair.
            const std::optional<ApplyError> refusal = applyRefusal(QStringLiteral("CAGENT"), QStringLiteral("ID = 3"), {});
            QVERIFY(refusal.has_value());
            ShowErrorWindow(*refusal, nullptr);
        } else {
            ShowErrorWindow(std::out_of_range("Индекс вне диапазона"), nullptr);
        }
        QCOMPARE(shownClass, className);
        QCOMPARE(shownMemo, memo);
    }

    // ShowReconcileError receives a server text alone, and shows the same explanation and detail
    // memo as the database error window.
    void reconcileErrorShowsTheServerExplanation()
    {
        // A second user with an existing login hits the login's unique key, as the duplicate login
        // row does.
        const std::optional<ApplyError> refusal = applyRefusal(
            QStringLiteral("USERTAB"), QString(), QVariantMap{{"LOGIN", "Администратор"}, {"FIO", "Второй администратор"}});
        QVERIFY(refusal.has_value());
        QString shownMemo;
        QString shownOriginal;
        TestUi::whenModalShown([&](QWidget *modal) {
            if (auto *memo = modal->findChild<QPlainTextEdit *>(QStringLiteral("MemoMes")))
                shownMemo = memo->toPlainText();
            if (auto *memo = modal->findChild<QPlainTextEdit *>(QStringLiteral("MemoOriginal")))
                shownOriginal = memo->toPlainText();
            if (auto *btnOk = modal->findChild<QPushButton *>(QStringLiteral("btnOk")))
                QTest::mouseClick(btnOk, Qt::LeftButton);
        });
        // Returns only after the callback has clicked Ok.
        ShowReconcileError(refusal->serverText(), nullptr);
        QCOMPARE(shownMemo, QStringLiteral("Нарушение уникальности поля \"Имя\". Запись с таким именем уже имеется.\n\n"
                                           "Рекомендация: Измените поле \"Имя\"."));
        QCOMPARE(shownOriginal, kHeading + refusal->serverText());
    }
};

// QTEST_MAIN creates the application object the widget tests need and runs each private slot as a
// test function. The moc include that follows is required because the Q_OBJECT class is declared
// in this source file.
QTEST_MAIN(TestErrors)
#include "tst_errors.moc"
