/*
 * Turns exceptions and server messages into a two-part text, an explanation plus a recommendation,
 * for showing to the user. ExplainException dispatches on the exception type. An ApplyError goes
 * to ExplainServerMessage, which parses a Firebird constraint-violation line and looks the
 * constraint name up in fixed tables. Other DatabaseErrors are matched against known
 * required-field messages, and any other exception gets a program-error text. When no rule fits,
 * the generic database explanation is returned; ErrorMessage and ProgramErrorText give the raw
 * message text instead.
 */
#include "ErrorExplanation.h"

#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"

#include <QRegularExpression>
#include <array>

namespace {

// The second line shared by the generic explanations, pointing the user to the details button.
const QString kGenericSecond = QStringLiteral("Для более подробной информации нажмите кнопку \"Дополнительно >>\".");

// Both lines are built from the field's display label, not from its dataset name.
ErrorExplanation requiredField(const QString &label)
{
    return {QStringLiteral("Поле \"%1\" не должно быть пустым.").arg(label),
            QStringLiteral("Рекомендация: Заполните поле \"%1\".").arg(label)};
}

// The post of a record refuses an empty required field with exactly these texts.
bool explainRequiredField(const QString &message, ErrorExplanation *result)
{
    struct Row
    {
        const char16_t *message;
        const char16_t *label;
    };
    // A field reported either by its dataset name or by its display label maps to the same label,
    // so both forms give the same text.
    static constexpr std::array<Row, 9> rows{{
        {u"Field 'NAME' must have a value", u"Наименование"},
        {u"Field 'Наименование' must have a value", u"Наименование"},
        {u"Field 'DEF_EDIZM_ID' must have a value", u"Единица измерения"},
        {u"Field 'Код' must have a value", u"Код"},
        {u"Field 'Таб.№' must have a value", u"Таб.№"},
        {u"Field 'Фамилия' must have a value", u"Фамилия"},
        {u"Field 'Имя' must have a value", u"Имя"},
        {u"Field 'Отчество' must have a value", u"Отчество"},
        {u"Field 'Должность' must have a value", u"Должность"},
    }};
    // Matching is exact and case-sensitive on the whole message, so any extra text around it gives
    // no match.
    for (const Row &row : rows) {
        if (message == QStringView(row.message)) {
            *result = requiredField(QString::fromUtf16(row.label));
            return true;
        }
    }
    return false;
}

enum class Violation { UniqueKey, ForeignKey };

// One known constraint: the violation kind and the constraint name must both match the parsed
// message.
struct ConstraintRow
{
    Violation kind;
    const char16_t *name;
    bool targetMissing; // only the violation whose next line says the referenced row is absent
    const char16_t *explanation;
    const char16_t *recommendation;
};

// Checked in order; the first row that fits wins.
constexpr ConstraintRow kConstraints[] = {
    {Violation::UniqueKey, u"PK_SBORKA", false,
     u"Нарушение уникальности товаров в таблице компонентов сборки. Запись с таким товаром в таблице уже имеется.",
     u"Рекомендация: Удалите дублирующиеся записи, если они не удалились автоматически."},
    {Violation::UniqueKey, u"UNQ3_ELEMENT", false,
     u"Нарушение уникальности поля \"Штрих-код\". Запись с таким штрих-кодом уже имеется.",
     u"Рекомендация: Измените поле \"Штрих-код\"."},
    {Violation::UniqueKey, u"UNQ1_USERTAB", false,
     u"Нарушение уникальности поля \"Имя\". Запись с таким именем уже имеется.",
     u"Рекомендация: Измените поле \"Имя\"."},
    {Violation::UniqueKey, u"UNQ2_ELEMENT", false,
     u"Нарушение уникальности поля \"Артикул\". Запись с таким артикулом уже имеется.",
     u"Рекомендация: Измените поле \"Артикул\"."},
    {Violation::UniqueKey, u"UNQ1_SOTRUD", false,
     u"Нарушение уникальности поля \"Табельный номер\". Запись с таким табельным номером уже имеется.",
     u"Рекомендация: Измените поле \"Табельный номер\"."},
    {Violation::UniqueKey, u"PK_CAGENT", false,
     u"Нарушение уникальности поля \"Код\". Запись с таким кодом уже имеется.", u"Рекомендация: Измените поле \"Код\"."},
    {Violation::UniqueKey, u"PK_SKLAD", false,
     u"Нарушение уникальности поля \"Код\". Запись с таким кодом уже имеется.", u"Рекомендация: Измените поле \"Код\"."},
    {Violation::UniqueKey, u"PK_EDIZM", false,
     u"Нарушение уникальности поля \"Код\". Запись с таким кодом уже имеется.", u"Рекомендация: Измените поле \"Код\"."},
    {Violation::UniqueKey, u"PK_ELEMENT", false,
     u"Нарушение уникальности поля \"Код\". Запись с таким кодом уже имеется.", u"Рекомендация: Измените поле \"Код\"."},
    {Violation::UniqueKey, u"UNQ1_SKLAD", false,
     u"Нарушение уникальности поля \"Наименование\". Запись с таким наименованием уже имеется.",
     u"Рекомендация: Измените поле \"Наименование\"."},
    {Violation::UniqueKey, u"UNQ1_EDIZM", false,
     u"Нарушение уникальности поля \"Наименование\". Запись с таким наименованием уже имеется.",
     u"Рекомендация: Измените поле \"Наименование\"."},
    {Violation::UniqueKey, u"UNQ1_ELEMENT", false,
     u"Нарушение уникальности поля \"Наименование\". Запись с таким наименованием уже имеется.",
     u"Рекомендация: Измените поле \"Наименование\"."},
    {Violation::ForeignKey, u"FK_SBORKA_1", false,
     u"Ошибка ссылки. Этот товар является сборкой и на него есть ссылки в таблице сборок.",
     u"Рекомендация: Для того чтобы удалить эту запись удалите сначала все его комплектующие на закладке сборка."},
    {Violation::ForeignKey, u"FK_SBORKA_2", false,
     u"Ошибка ссылки. В справочнике товаров есть товары-сборки, для которых данный товар является комплектующим.",
     u"Рекомендация: Для того чтобы удалить эту запись, необходимо сначала удалить ссылки на нее во всех товарах-сборках."},
    {Violation::ForeignKey, u"FK_ELEMENT_1", true,
     u"Ошибка ссылки. Нет соответствующей записи в справочнике единиц измерения.",
     u"Рекомендация: Добавьте соответствующую запись в справочник единиц измерения вручную или через импорт справочника единиц измерения."},
    {Violation::ForeignKey, u"FK_ELEMENT_1", false,
     u"Ошибка ссылки. Имеются записи в справочнике товаров, в которых есть ссылка на эту запись.",
     u"Рекомендация: Для того чтобы удалить эту запись, необходимо сначала удалить все ссылки на нее в справочнике товаров."},
};

// Foreign keys from documents and moves share one text; they are tried only after kConstraints
// finds nothing, and only for foreign-key violations.
constexpr const char16_t *kDocumentsNames[] = {u"FK_DOCS_2", u"FK_DOCS_4", u"FK_DOCS_5", u"FK_MOVES_2", u"FK_MOVES_3"};
constexpr const char16_t *kDocumentsExplanation = u"Ошибка ссылки. Имеется документы, в которых есть ссылка на эту запись.";
constexpr const char16_t *kDocumentsRecommendation =
    u"Рекомендация: Для того чтобы удалить эту запись, необходимо сначала удалить все документы, которые на нее ссылаются.";

bool explainViolation(const QString &serverText, ErrorExplanation *result)
{
    // Stripped first because clause is anchored with '^' and must see the violation text at
    // position 0.
    static const QString serverPrefix = QStringLiteral("Database Server Error: ");
    // Firebird's first status line; the client library joins the next lines
    // with " - ", other tools with line breaks.
    static const QRegularExpression clause(
        QStringLiteral("^violation of (PRIMARY or UNIQUE KEY|FOREIGN KEY) constraint \"([^\"]+)\" on table \"[^\"]*\""));
    static const QRegularExpression targetAbsent(
        QStringLiteral("(?: - |\\s*\\n)Foreign key reference target does not exist"));

    QString text = serverText;
    if (text.startsWith(serverPrefix))
        text.remove(0, serverPrefix.size());
    const QRegularExpressionMatch match = clause.match(text);
    if (!match.hasMatch())
        return false;
    // Any capture other than "FOREIGN KEY" is "PRIMARY or UNIQUE KEY", so it counts as a
    // unique-key violation.
    const Violation kind = match.capturedView(1) == u"FOREIGN KEY" ? Violation::ForeignKey : Violation::UniqueKey;
    const QStringView name = match.capturedView(2);
    // The search is anchored at the end of the first match, so the reference-target line counts
    // only when it directly follows the violation line. For example, 'violation of FOREIGN KEY
    // constraint "FK_ELEMENT_1" on table "ELEMENT" - Foreign key reference target does not exist'
    // sets missing.
    const bool missing = targetAbsent
                             .match(text, match.capturedEnd(), QRegularExpression::NormalMatch,
                                    QRegularExpression::AnchorAtOffsetMatchOption)
                             .hasMatch();

    // Row order matters for FK_ELEMENT_1. The targetMissing row comes first, so a missing unit
    // gets its text. Any other FK_ELEMENT_1 violation skips that row and falls to the next, whose
    // targetMissing is false and so matches whether or not the target is absent.
    for (const ConstraintRow &row : kConstraints) {
        if (row.kind != kind || name != QStringView(row.name))
            continue;
        if (row.targetMissing && !missing)
            continue;
        *result = {QString::fromUtf16(row.explanation), QString::fromUtf16(row.recommendation)};
        return true;
    }
    if (kind == Violation::ForeignKey) {
        for (const char16_t *documents : kDocumentsNames) {
            if (name == QStringView(documents)) {
                *result = {QString::fromUtf16(kDocumentsExplanation), QString::fromUtf16(kDocumentsRecommendation)};
                return true;
            }
        }
    }
    return false;
}

} // namespace

QString ErrorExplanation::memoText() const
{
    // A blank line separates the two parts in the memo.
    return explanation + QStringLiteral("\n\n") + recommendation;
}

ErrorExplanation GenericDatabaseExplanation()
{
    return {QStringLiteral("Ошибка при работе с базой данных"), kGenericSecond};
}

ErrorExplanation ExplainException(const std::exception &error)
{
    // A refused apply is what the reference books explain as a failed update.
    if (const auto *refused = dynamic_cast<const ApplyError *>(&error))
        return ExplainServerMessage(refused->serverText());
    // Reached only for errors that are not an ApplyError, since those always take the constraint
    // lookup. A DatabaseError whose server text is not a known required-field message gets the
    // generic database text.
    if (const auto *database = dynamic_cast<const DatabaseError *>(&error)) {
        ErrorExplanation result;
        if (explainRequiredField(database->serverText(), &result))
            return result;
        return GenericDatabaseExplanation();
    }
    // Any exception that is not a DatabaseError is treated as a fault of the program.
    return {QStringLiteral("Ошибка в программе."), kGenericSecond};
}

ErrorExplanation ExplainServerMessage(const QString &serverText)
{
    ErrorExplanation result;
    if (explainViolation(serverText, &result))
        return result;
    return GenericDatabaseExplanation();
}

QString ErrorMessage(const std::exception &error)
{
    // A DatabaseError supplies its own message(); other exceptions fall back to what(), decoded as
    // UTF-8.
    if (const auto *database = dynamic_cast<const DatabaseError *>(&error))
        return database->message();
    return QString::fromUtf8(error.what());
}

QString ProgramErrorText(const std::exception &error)
{
    const QString message = ErrorMessage(error);
    // The fiscal register's driver is a COM server; without it its class is unknown.
    if (message.trimmed() == QStringLiteral("Класс не зарегистрирован"))
        return QStringLiteral("Драйвер ФР не обнаружен.\nСкорее всего драйвер не установлен или установлена версия ниже 4.9.\n\nОшибка: ")
               + message;
    // Any other message passes through unchanged; the driver text above is matched only exactly,
    // after trimming.
    return message;
}

QString InternalErrorText(const QString &message)
{
    // Puts a heading and a dashed rule before the raw message, so it reads apart from the
    // explanation.
    return QStringLiteral("Внутреннее сообщение об ошибке:\n----------------------------------------------------------\n") + message;
}
