/*
 * Adds to a data set of document headers the fields it shows beside its stored columns. The
 * constructor defines lookup fields, each matching an id column against the ID of a lookup data
 * set, plus calculated fields that calculate() fills row by row through onCalcFields. Creator and
 * modifier logins come from m_users, a user list that openLookups() binds to the session's
 * database and opens. setUpDisplay() then labels and formats the stored columns, skipping any the
 * list lacks, and ReopenKeepingDocument re-reads a list and restores the selection.
 */
#include "DocumentListFields.h"

#include "DocumentKinds.h"
#include "DocumentStatements.h"

#include "common/NumberFormat.h"
#include "shell/Session.h"
#include "shell/TDM.h"

namespace {

// Adds a field to ds whose value is the result column of the source row with ID equal to ds's key
// column; passing visible false marks it not visible.
void lookup(DataSet &ds, const char *name, FieldType type, int size, DataSet &source, const char *key, const char *result,
            bool visible = true)
{
    Field *f = ds.addLookupField(QLatin1String(name), type, size, &source, QLatin1String(key), QStringLiteral("ID"),
                                 QLatin1String(result));
    f->setVisible(visible);
}

// The sum, or 0 when it is empty (the printed list adds them up).
QVariant sumOrZero(const QVariant &value)
{
    // A null sum becomes a zero Decimal at 2 places, the size given to the _REP fields below.
    return value.isNull() ? QVariant::fromValue(Decimal::fromUnits(0, 2)) : value;
}

} // namespace

DocumentListFields::DocumentListFields(Session &session, DataSet &docs)
    : m_session(session)
    , m_docs(docs)
{
    // Only the SQL is set here; m_users gets its database and is opened in openLookups.
    m_users.query().setSql(DocumentStatements::users());
    // The handler captures this, so this object has to outlive any calculation docs still runs.
    m_docs.onCalcFields = [this](DataSet &list) { calculate(list); };
    TDM &dm = m_session.DM();
    Field *kind = m_docs.addCalculatedField(QStringLiteral("KINDDOC_NAME"), FieldType::String, 100);
    kind->setDisplayLabel(QStringLiteral("Документ"));
    lookup(m_docs, "OPER", FieldType::SmallInt, 0, dm.cdsKindDocLU, "KINDDOC_ID", "OPER", false);
    lookup(m_docs, "SKLAD_NAME", FieldType::String, 100, dm.cdsSkladLU, "SKLAD_ID", "NAME");
    lookup(m_docs, "SKLADKOR_NAME", FieldType::String, 100, dm.cdsSkladLU, "SKLADKOR_ID", "NAME");
    lookup(m_docs, "POSTAV_NAME", FieldType::String, 100, dm.cdsCagentLU, "POSTAV_ID", "NAME");
    lookup(m_docs, "SOTRUD_FIO", FieldType::String, 100, dm.cdsSotrudLU, "SOTRUD_ID", "FIO");
    // Builds SOTRUD_DOLGNOST, SOTRUD_PSER, SOTRUD_PNUM and SOTRUD_PVYDAL, all not visible and all
    // keyed by SOTRUD_ID like SOTRUD_FIO.
    for (const char *column : {"DOLGNOST", "PSER", "PNUM", "PVYDAL"})
        lookup(m_docs, (QByteArray("SOTRUD_") + column).constData(), FieldType::String, 100, dm.cdsSotrudLU, "SOTRUD_ID",
               column, false);
    lookup(m_docs, "SOTRUD_PDATEV", FieldType::Date, 0, dm.cdsSotrudLU, "SOTRUD_ID", "PDATEV", false);
    lookup(m_docs, "OBEKT_NAME", FieldType::String, 100, dm.cdsObektLU, "OBEKT_ID", "NAME");
    // The buyer, or the counterparty of a cash or settlement document.
    lookup(m_docs, "POKUP_NAME", FieldType::String, 100, dm.cdsCagentLU, "POKUP_ID", "NAME");
    lookup(m_docs, "POKUP_ADRES", FieldType::String, 200, dm.cdsCagentLU, "POKUP_ID", "ADRESFK", false);
    lookup(m_docs, "POKUP_INN", FieldType::String, 20, dm.cdsCagentLU, "POKUP_ID", "INN", false);
    lookup(m_docs, "POKUP_KPP", FieldType::String, 20, dm.cdsCagentLU, "POKUP_ID", "KPP", false);
    lookup(m_docs, "FIRMA_NAME", FieldType::String, 100, dm.cdsFirmLU, "FIRMA_ID", "NAME");
    lookup(m_docs, "CREATOR_LOGIN", FieldType::String, 16, m_users, "CREATOR_ID", "LOGIN");
    lookup(m_docs, "MODIFIER_LOGIN", FieldType::String, 16, m_users, "MODIFIER_ID", "LOGIN");
    // Not-visible copies of SUMMA_REALIZ and SUMMA_W_NDS, which calculate() fills with zero when
    // the stored sum is null.
    for (const char *name : {"SUMMA_REALIZ_REP", "SUMMA_W_NDS_REP"}) {
        Field *f = m_docs.addCalculatedField(QLatin1String(name), FieldType::Decimal, 2);
        f->setVisible(false);
    }

    const QList<QPair<const char *, const char *>> labels{
        {"SKLAD_NAME", "Склад"}, {"SKLADKOR_NAME", "Склад-назначение"}, {"POSTAV_NAME", "Поставщик"},
        {"SOTRUD_FIO", "Сотрудник"}, {"OBEKT_NAME", "Объект"}, {"POKUP_NAME", "Покупатель"}, {"FIRMA_NAME", "Фирма"},
        {"CREATOR_LOGIN", "Создал"}, {"MODIFIER_LOGIN", "Редактировал"}};
    // field() rather than findField(): each name here was added above, so it is present.
    for (const auto &[name, label] : labels)
        m_docs.field(QLatin1String(name))->setDisplayLabel(QString::fromUtf8(label));
}

void DocumentListFields::setUpDisplay()
{
    const QList<QPair<const char *, const char *>> labels{
        {"DATEDOC", "Дата"}, {"NUMBERDOC", "№"}, {"SUMMA", "Сумма"}, {"SUMMA_REALIZB", "Сумма р. до/ск."},
        {"SKIDKAPR", "Скидка, %"}, {"SUMMA_SKIDKA", "Сумма скидки"}, {"SUMMA_REALIZ", "Сумма реализ."},
        {"SUMMA_NDS", "Сумма НДС"}, {"SUMMA_NDS2", "Сумма налога2"}, {"SUMMA_W_NDS", "Сумма реализ. с НДС"},
        {"DOPINF", "Доп.инф."}, {"COMMENT", "Комментарий"}, {"OSNOVANIE", "Основание"}, {"SOPRDOC", "Сопр. документ"},
        {"PLATDOC", "Платеж. документ"}, {"CHECK_PRINTED", "Чек распечатан"}, {"DOSTFAKT", "Факт дост."},
        {"DOSTDATE", "Дата дост."}};
    // findField skips columns the list's query does not return, so one setup serves lists with
    // different column sets.
    for (const auto &[name, label] : labels)
        if (Field *f = m_docs.findField(QLatin1String(name)))
            f->setDisplayLabel(QString::fromUtf8(label));
    // Stored sums and the two _REP copies are shown through money handlers driven by the session's
    // accounting options.
    for (const char *name : {"SUMMA", "SUMMA_REALIZB", "SUMMA_SKIDKA", "SUMMA_REALIZ", "SUMMA_NDS", "SUMMA_NDS2",
                             "SUMMA_W_NDS", "SUMMA_REALIZ_REP", "SUMMA_W_NDS_REP"})
        if (Field *f = m_docs.findField(QLatin1String(name)))
            SetMoneyHandlers(f, m_session.UchetOptions);
    if (Field *f = m_docs.findField(QStringLiteral("SKIDKAPR")))
        SetNumTextDisplay(f, 6);
    if (Field *f = m_docs.findField(QStringLiteral("CHECK_PRINTED")))
        f->displayHandler = [](const Field &, const QVariant &value) {
            if (value.isNull())
                return QString();
            return flagIsTrue(value) ? QStringLiteral("<Распечатан>") : QStringLiteral("<нет>");
        };
    if (Field *f = m_docs.findField(QStringLiteral("DOSTFAKT")))
        f->displayHandler = [](const Field &, const QVariant &value) {
            // Only a true flag is shown; false and null both stay blank.
            return flagIsTrue(value) ? QStringLiteral("Дост.") : QString();
        };
}

void DocumentListFields::calculate(DataSet &docs)
{
    // Runs for the current row whenever the data set calculates; a null KINDDOC_ID gives an empty
    // name.
    docs.setValue(QStringLiteral("KINDDOC_NAME"), KindName(m_session, docs.value(QStringLiteral("KINDDOC_ID"))));
    docs.setValue(QStringLiteral("SUMMA_REALIZ_REP"), sumOrZero(docs.value(QStringLiteral("SUMMA_REALIZ"))));
    docs.setValue(QStringLiteral("SUMMA_W_NDS_REP"), sumOrZero(docs.value(QStringLiteral("SUMMA_W_NDS"))));
}

void DocumentListFields::openLookups()
{
    m_users.query().setDatabase(m_session.database());
    m_users.open();
}

void DocumentListFields::closeLookups()
{
    m_users.close();
}

void ReopenKeepingDocument(DataSet &docs, const std::function<void()> &open, int wanted)
{
    // An inactive or empty list has nothing to keep, so before and row stay -1 and only wanted is
    // looked for.
    const bool wasOpen = docs.isActive() && !docs.isEmpty();
    const int before = wasOpen ? docs.value(QStringLiteral("ID")).toInt() : -1;
    const int row = wasOpen ? docs.currentRow() : -1;
    open();
    // wanted is tried first, then the previous id. Negative ids are skipped, and the first
    // successful locate ends the search.
    for (const int id : {wanted, before})
        if (id >= 0 && docs.isActive() && docs.locate(QStringLiteral("ID"), id))
            return;
    // When neither is found, e.g. the selected document was deleted, the cursor goes to the old
    // row index clamped to the last row. With row 5 and 5 rows left, it lands on row 4.
    if (row >= 0 && docs.isActive() && !docs.isEmpty())
        docs.moveTo(qMin(row, docs.rowCount() - 1));
}
