/*
 * Builds the header, goods-line and component datasets of a document. The Define functions set
 * each dataset's statement, update table, lookup fields and calculated fields before the first
 * open. The Setup functions, called after it, set labels, required fields, money and number
 * display, and the totals. The goods lines compute their extra columns in one onCalcFields
 * handler. It reads the shared goods lookup, the accounting options, the user's rights and two
 * editor callbacks at the moment each row is recalculated. Goods descriptions are the only value
 * read straight from the database, once per goods id.
 */
#include "DocumentDataSets.h"
#include "shell/Session.h"

#include "common/NumberFormat.h"
#include "common/NumberWords.h"
#include "DocumentStatements.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "shell/TDM.h"

#include <QHash>
#include <QSqlQuery>
#include <memory>

namespace {

// Looks up a column of the row's goods in the shared goods lookup by ELEMENT_ID. A row without
// goods gives a null value.
QVariant goods(Session &session, const DataSet &lines, const QString &column)
{
    const QVariant id = lines.value(QStringLiteral("ELEMENT_ID"));
    if (id.isNull())
        return QVariant();
    return session.DM().cdsTovarLU.lookupValue({QStringLiteral("ID")}, {id}, column);
}

// The cache also keeps misses: a goods id with no TOVAR row is stored as a null value. Each id is
// therefore queried at most once for the life of the cache.
QVariant goodsDescription(Session &session, const DataSet &lines, QHash<int, QVariant> &known)
{
    const QVariant id = lines.value(QStringLiteral("ELEMENT_ID"));
    if (id.isNull())
        return QVariant();
    auto found = known.constFind(id.toInt());
    if (found != known.constEnd())
        return *found;
    Query query(QStringLiteral("SELECT DESCR FROM TOVAR WHERE ID=:ID"), session.database());
    query.setParam(QStringLiteral("ID"), id);
    QSqlQuery row = query.select();
    return *known.insert(id.toInt(), row.next() ? row.value(0) : QVariant());
}

// Reads a field of the current row as a Decimal, with NULL and non-numeric text read as zero.
Decimal dec(const DataSet &ds, const char *field)
{
    return DecimalOrZero(ds.value(QLatin1String(field)));
}

// Cuts off the fraction by integer division of the unscaled units, e.g. 12.345 (units 12345, scale
// 3) gives 12345 / 1000 = 12. The division truncates toward zero, and the only caller passes an
// absolute value.
Decimal wholePart(const Decimal &value)
{
    qint64 divisor = 1;
    for (int i = 0; i < value.scale(); ++i)
        divisor *= 10;
    return Decimal(value.units() / divisor);
}

// An unknown id gives an empty name.
QString paramName(Session &session, int id)
{
    return session.DM().cdsParamLU.lookupValue({QStringLiteral("ID")}, {id}, QStringLiteral("NAME")).toString();
}

// Produces the goods name followed by the names of its set parameters, each after "; ". Parameters
// that are NULL or -1 are left out, and a row without goods starts from an empty name.
QString goodsNameWithParams(Session &session, const DataSet &ds)
{
    QString text = goods(session, ds, QStringLiteral("NAME")).toString();
    for (int i = 1; i <= 4; ++i) {
        const QVariant id = ds.value(QStringLiteral("PARAM%1_ID").arg(i));
        if (!id.isNull() && id.toInt() != -1)
            text += QStringLiteral("; ") + paramName(session, id.toInt());
    }
    return text;
}

// Quantity in an alternative unit: multiplied by the goods' factor, or divided
// by it; a zero divisor leaves the quantity empty.
QVariant alternativeQuantity(const Decimal &kolvo, const QVariant &factor, int oper)
{
    // Any oper other than 2 multiplies. Quantity 5 with factor 2.5 gives 12.500 for oper 1 and
    // 2.000 for oper 2. A NULL or non-numeric factor reads as zero, giving 0.000 on multiply and
    // an empty value on divide.
    const Decimal k = DecimalOrZero(factor);
    if (oper == 2)
        return k.isZero() ? QVariant() : QVariant::fromValue(Decimal::divide(kolvo, k, 3));
    return QVariant::fromValue((kolvo * k).rescaled(3));
}

// Fields the dataset lacks are skipped without error, and labels are taken as UTF-8.
void setLabels(DataSet &ds, const QList<QPair<const char *, const char *>> &labels)
{
    for (const auto &[name, label] : labels)
        if (Field *f = ds.findField(QLatin1String(name)))
            f->setDisplayLabel(QString::fromUtf8(label));
}

// Adds a lookup field that matches the dataset's key field against the source's ID and shows the
// result column.
void lookupInto(DataSet &ds, const char *name, FieldType type, int size, DataSet &source, const char *key,
                const char *result)
{
    ds.addLookupField(QLatin1String(name), type, size, &source, QLatin1String(key), QStringLiteral("ID"),
                      QLatin1String(result));
}

} // namespace

// A value already holding a Decimal is returned as it is. Anything else goes through its text, so
// an integer 7 or the string "7.50" parse, and unparsable text gives zero.
Decimal DecimalOrZero(const QVariant &value)
{
    if (value.isNull())
        return Decimal();
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    return Decimal::tryParse(value.toString()).value_or(Decimal());
}

// Built on the first call and then shared by every caller.
const QStringList &MovesColumns()
{
    static const QStringList columns{
        "ID", "DOC_ID", "ELEMENT_ID", "KOLVO", "EDIZM_ID", "CENA", "SUMMA", "CENA_REALIZB", "SUMMA_REALIZB",
        "SKIDKAPR", "SUMMA_SKIDKA", "CENA_REALIZ", "SUMMA_REALIZ", "NPP", "DIR_FLAG", "SBPOS_ID", "STAVKA_NDS",
        "STAVKA_NDS2", "SUMMA_NDS", "SUMMA_NDS2", "CENA_W_NDS", "SUMMA_W_NDS", "PARAM1_ID", "PARAM2_ID",
        "PARAM3_ID", "PARAM4_ID", "COMMENTM", "SLOCAT_ID", "SLOCATKOR_ID", "SERIAL"};
    return columns;
}

// Call before the first open. Sets the header statement and DOCS as the table edits go to, then
// adds lookups from the shared lookups and the users list passed in. OPER comes from the document
// kind and POKUP_REALIZ_ID from the buyer.
void DefineHeaderFields(Session &session, DataSet &doc, DataSet &users)
{
    TDM &dm = session.DM();
    doc.query().setSql(DocumentStatements::header());
    doc.setUpdateTable(QStringLiteral("DOCS"));
    lookupInto(doc, "KINDDOC_NAME", FieldType::String, 60, dm.cdsKindDocLU, "KINDDOC_ID", "NAME");
    lookupInto(doc, "OPER", FieldType::SmallInt, 0, dm.cdsKindDocLU, "KINDDOC_ID", "OPER");
    lookupInto(doc, "SKLAD_NAME", FieldType::String, 100, dm.cdsSkladLU, "SKLAD_ID", "NAME");
    lookupInto(doc, "SKLADKOR_NAME", FieldType::String, 100, dm.cdsSkladLU, "SKLADKOR_ID", "NAME");
    lookupInto(doc, "POSTAV_NAME", FieldType::String, 100, dm.cdsPostavLU, "POSTAV_ID", "NAME");
    lookupInto(doc, "OBEKT_NAME", FieldType::String, 100, dm.cdsObektLU, "OBEKT_ID", "NAME");
    lookupInto(doc, "POKUP_REALIZ_ID", FieldType::Integer, 0, dm.cdsCagentLU, "POKUP_ID", "REALIZ_ID");
    lookupInto(doc, "CREATOR_LOGIN", FieldType::String, 16, users, "CREATOR_ID", "LOGIN");
    lookupInto(doc, "MODIFIER_LOGIN", FieldType::String, 16, users, "MODIFIER_ID", "LOGIN");
}

// Call on the opened header. The sums take the money handlers of the accounting options, and the
// discount percent gets 6 in SetNumTextDisplay, where the line quantities get 3.
void SetupHeaderDisplay(Session &session, DataSet &doc)
{
    for (const char *name : {"NUMBERDOC", "NDSVDOC", "DOSTFAKT"})
        doc.field(QLatin1String(name))->setRequired(true);
    doc.field(QStringLiteral("NUMBERDOC"))->setDisplayLabel(QStringLiteral("Номер"));
    doc.field(QStringLiteral("DATEDOC"))->setDisplayLabel(QStringLiteral("Дата"));
    for (const char *name : {"SUMMA", "SUMMA_REALIZB", "SUMMA_SKIDKA", "SUMMA_REALIZ", "SUMMA_NDS", "SUMMA_NDS2",
                             "SUMMA_W_NDS"})
        SetMoneyHandlers(doc.field(QLatin1String(name)), session.UchetOptions);
    SetNumTextDisplay(doc.field(QStringLiteral("SKIDKAPR")), 6);
}

// Must run before the first open of the lines. Calculated fields are only declared here with their
// sizes, and their values come from the onCalcFields handler below. Parameter names, units and
// storage places are lookup fields instead.
void DefineLineFields(Session &session, DataSet &lines, const LineCalcContext &context)
{
    TDM &dm = session.DM();
    lines.query().setSql(DocumentStatements::lines());
    lines.setUpdateTable(QStringLiteral("MOVES"));
    const auto calc = [&](const char *name, FieldType type, int size, const char *label = nullptr) {
        Field *f = lines.addCalculatedField(QLatin1String(name), type, size);
        if (label)
            f->setDisplayLabel(QString::fromUtf8(label));
    };
    calc("ARTIKUL", FieldType::String, 40, "Артикул");
    calc("ELEMENT_EAN13", FieldType::String, 40, "Штрих-код");
    calc("ELEMENT_NAME", FieldType::String, 200, "Наименование");
    calc("ELEMENT_PROIZVOD", FieldType::String, 50);
    calc("ELEMENT_NOMTD", FieldType::String, 50);
    calc("ELEMENT_SBORKA", FieldType::Flag, 1);
    calc("TOVAR_USLUGAF", FieldType::Flag, 1);
    calc("TOVAR_DESCR", FieldType::String, 500);
    calc("TOVAR_PARAM_USEPOS", FieldType::BigInt, 0);
    calc("TOVAR_NAME_PARS", FieldType::String, 300);
    calc("TOVAR_KOLVO1", FieldType::Decimal, 3);
    calc("TOVAR_KOLVO2", FieldType::Decimal, 3);
    calc("CENA_UCH", FieldType::Decimal, 2);
    calc("DEF_EDIZM_ID", FieldType::Integer, 0);
    calc("USE_SERIAL", FieldType::Flag, 1);
    calc("KOLVOPROP_CALC", FieldType::String, 30);
    calc("NACENKA", FieldType::Decimal, 3, "Наценка, %");
    calc("CENAREP", FieldType::String, 30);
    calc("SUMMAREP", FieldType::String, 30);
    calc("CENA_WO_NDS", FieldType::Decimal, 2);
    calc("SUMMA_WO_NDS", FieldType::Decimal, 2);
    calc("CENA_PERREAL", FieldType::Decimal, 2);
    calc("SUMMA_PERREAL", FieldType::Decimal, 2);
    // Each PARAMn_NAME looks up PARAMn_ID in the parameters lookup.
    for (int i = 1; i <= 4; ++i)
        lines.addLookupField(QStringLiteral("PARAM%1_NAME").arg(i), FieldType::String, 100, &dm.cdsParamLU,
                             QStringLiteral("PARAM%1_ID").arg(i), QStringLiteral("ID"), QStringLiteral("NAME"))
            ->setDisplayLabel(QStringLiteral("Параметр%1").arg(i));
    lookupInto(lines, "EDIZM_NAME", FieldType::String, 30, dm.cdsEdizmLU, "EDIZM_ID", "NAME");
    lookupInto(lines, "EDIZM_OKEIKOD", FieldType::String, 10, dm.cdsEdizmLU, "EDIZM_ID", "OKEI_KOD");
    lookupInto(lines, "SLOCAT_NAME", FieldType::String, 300, dm.cdsSlocatLU, "SLOCAT_ID", "FULLSLNAME");
    lookupInto(lines, "SLOCATKOR_NAME", FieldType::String, 300, dm.cdsSlocatLU, "SLOCATKOR_ID", "FULLSLNAME");
    setLabels(lines, {{"EDIZM_NAME", "Ед.изм."}, {"SLOCAT_NAME", "Место хран."},
                      {"SLOCATKOR_NAME", "Место хран.(перем.)"}});

    // Descriptions are text blobs the goods lookup leaves out: read each goods' once.
    auto descriptions = std::make_shared<QHash<int, QVariant>>();
    // The handler holds a copy of the context and shares the description cache through the
    // pointer. The session is held by reference and must outlive the dataset. Every calculated
    // field of the current row is filled on each recalculation.
    lines.onCalcFields = [context, &session, descriptions](DataSet &ds) {
        const auto put = [&ds](const char *name, const QVariant &v) { ds.setValue(QLatin1String(name), v); };
        // Goods attributes are looked up again on each recalculation, so they follow the current
        // goods lookup.
        put("ARTIKUL", goods(session, ds, QStringLiteral("ARTIKUL")));
        put("ELEMENT_EAN13", goods(session, ds, QStringLiteral("EAN13")));
        put("ELEMENT_NAME", goods(session, ds, QStringLiteral("NAME")));
        put("ELEMENT_PROIZVOD", goods(session, ds, QStringLiteral("PROIZVOD")));
        put("ELEMENT_NOMTD", goods(session, ds, QStringLiteral("NOMTD")));
        put("ELEMENT_SBORKA", goods(session, ds, QStringLiteral("SBORKA")));
        put("TOVAR_USLUGAF", goods(session, ds, QStringLiteral("USLUGAF")));
        // The description comes from the per-id cache, not from the goods lookup.
        put("TOVAR_DESCR", goodsDescription(session, ds, *descriptions));
        put("TOVAR_PARAM_USEPOS", goods(session, ds, QStringLiteral("PARAM_USEPOS")));
        put("CENA_UCH", goods(session, ds, QStringLiteral("CENA_UCH")));
        put("DEF_EDIZM_ID", goods(session, ds, QStringLiteral("DEF_EDIZM_ID")));
        put("USE_SERIAL", goods(session, ds, QStringLiteral("USE_SERIAL")));
        put("TOVAR_NAME_PARS", goodsNameWithParams(session, ds));

        // A NULL quantity reads as zero here, so the alternative quantities become zero or empty.
        const Decimal kolvo = dec(ds, "KOLVO");
        // The accounting options choose multiply or divide separately for each alternative unit.
        put("TOVAR_KOLVO1", alternativeQuantity(kolvo, goods(session, ds, QStringLiteral("KOEF1")), session.UchetOptions.KOEF1_OPER));
        put("TOVAR_KOLVO2", alternativeQuantity(kolvo, goods(session, ds, QStringLiteral("KOEF2")), session.UchetOptions.KOEF2_OPER));

        // Quantity in words: the whole part of its absolute value, plus, for a fractional
        // quantity, the number itself between slashes. A NULL quantity leaves the field empty.
        if (ds.value(QStringLiteral("KOLVO")).isNull()) {
            put("KOLVOPROP_CALC", QVariant());
        } else {
            const Decimal whole = wholePart(kolvo.abs());
            QString words = NumberToWords(whole.toString()).trimmed();
            // Only a fractional quantity adds the number. For 3 just its words are written; for
            // 2.5 the words for 2 come first, then the signed number.
            if (whole != kolvo.abs())
                words += QStringLiteral(" / ") + NumText3(kolvo) + QStringLiteral(" /");
            // Truncated to the 30 characters the field was declared with.
            put("KOLVOPROP_CALC", words.left(30));
        }

        const Decimal cena = dec(ds, "CENA");
        const Decimal cenaRealiz = dec(ds, "CENA_REALIZ");
        // Mark-up is a percent of the cost price to 3 places: cost 80 and sale price 100 give (100
        // - 80) * 100 / 80 = 25.000. A zero cost price gives zero.
        put("NACENKA", QVariant::fromValue(cena.isZero() ? Decimal()
                                                          : Decimal::divide((cenaRealiz - cena) * 100, cena, 3)));
        // Cost price and cost sum become text only for users whose rights show costs. For others
        // both fields are empty.
        const bool costsShown = session.rights().seesCosts();
        put("CENAREP", costsShown ? MoneyText(cena, session.UchetOptions) : QString());
        put("SUMMAREP", costsShown ? MoneyText(dec(ds, "SUMMA"), session.UchetOptions) : QString());

        const Decimal summaRealiz = dec(ds, "SUMMA_REALIZ");
        // For variant 1 the sum without taxes is SUMMA_W_NDS minus both tax sums, e.g. 120 - 20 -
        // 0 = 100. The price is that sum over the quantity to 2 places, 100 / 4 = 25.00. With no
        // callback or any other variant, the sale price and sale sum are used as they stand.
        if (context.ndsVariant && context.ndsVariant() == 1) {
            const Decimal withoutTaxes = dec(ds, "SUMMA_W_NDS") - dec(ds, "SUMMA_NDS") - dec(ds, "SUMMA_NDS2");
            put("SUMMA_WO_NDS", QVariant::fromValue(withoutTaxes));
            // A quantity at or below 0.00001 (one unit at scale 5), zero and negative ones
            // included, is not divided by. The price is then the rounded sum.
            const bool noQuantity = kolvo <= Decimal::fromUnits(1, 5);
            put("CENA_WO_NDS", QVariant::fromValue(noQuantity ? RoundMoney(withoutTaxes)
                                                              : Decimal::divide(withoutTaxes, kolvo, 2)));
        } else {
            put("SUMMA_WO_NDS", QVariant::fromValue(summaRealiz));
            put("CENA_WO_NDS", QVariant::fromValue(cenaRealiz));
        }

        // A price number 1..8 from the editor gives the goods' PROD_CENAn and its sum for the
        // quantity, e.g. price 10 and quantity 3 give 30. No callback, or any other number, gives
        // zeros.
        const int n = context.salesPriceNumber ? context.salesPriceNumber() : -1;
        if (n >= 1 && n <= 8) {
            const Decimal price = DecimalOrZero(goods(session, ds, QStringLiteral("PROD_CENA%1").arg(n)));
            put("CENA_PERREAL", QVariant::fromValue(price));
            put("SUMMA_PERREAL", QVariant::fromValue(price * kolvo));
        } else {
            put("CENA_PERREAL", QVariant::fromValue(Decimal()));
            put("SUMMA_PERREAL", QVariant::fromValue(Decimal()));
        }
    };

}

// Unlike the goods lines, components take goods attributes as lookup fields keyed by ELEMENT_ID.
// Only the name with parameters, the parameter use and the serial flag are calculated. They have
// no description cache and no tax, mark-up or per-price columns.
void DefineComponentFields(Session &session, DataSet &components)
{
    TDM &dm = session.DM();
    components.query().setSql(DocumentStatements::components());
    components.setUpdateTable(QStringLiteral("MOVES"));
    const auto fromGoods = [&](const char *name, FieldType type, int size, const char *column, const char *label) {
        Field *f = components.addLookupField(QLatin1String(name), type, size, &dm.cdsTovarLU,
                                             QStringLiteral("ELEMENT_ID"), QStringLiteral("ID"), QLatin1String(column));
        if (label)
            f->setDisplayLabel(QString::fromUtf8(label));
    };
    fromGoods("ARTIKUL", FieldType::String, 40, "ARTIKUL", "Артикул");
    fromGoods("ELEMENT_EAN13", FieldType::String, 40, "EAN13", "Штрих-код");
    fromGoods("ELEMENT_NAME", FieldType::String, 200, "NAME", "Наименование");
    fromGoods("PROD_CENA1", FieldType::Decimal, 2, "PROD_CENA1", nullptr);
    fromGoods("PROD_CENA2", FieldType::Decimal, 2, "PROD_CENA2", nullptr);
    fromGoods("CENA_UCH", FieldType::Decimal, 2, "CENA_UCH", nullptr);
    fromGoods("DEF_EDIZM_ID", FieldType::Integer, 0, "DEF_EDIZM_ID", nullptr);
    components.addCalculatedField(QStringLiteral("TOVAR_NAME_PARS"), FieldType::String, 300);
    components.addCalculatedField(QStringLiteral("TOVAR_PARAM_USEPOS"), FieldType::BigInt, 0);
    components.addCalculatedField(QStringLiteral("USE_SERIAL"), FieldType::Flag, 1);
    lookupInto(components, "EDIZM_NAME", FieldType::String, 30, dm.cdsEdizmLU, "EDIZM_ID", "NAME");
    lookupInto(components, "SLOCAT_NAME", FieldType::String, 300, dm.cdsSlocatLU, "SLOCAT_ID", "FULLSLNAME");
    setLabels(components, {{"EDIZM_NAME", "Ед.изм."}, {"SLOCAT_NAME", "Место хран."}});
    // The session is held by reference and must outlive the dataset.
    components.onCalcFields = [&session](DataSet &ds) {
        ds.setValue(QStringLiteral("TOVAR_NAME_PARS"), goodsNameWithParams(session, ds));
        ds.setValue(QStringLiteral("TOVAR_PARAM_USEPOS"), goods(session, ds, QStringLiteral("PARAM_USEPOS")));
        ds.setValue(QStringLiteral("USE_SERIAL"), goods(session, ds, QStringLiteral("USE_SERIAL")));
    };
}

// Call after the first open; components selects the component lines' totals and labels.
void SetupLineDisplay(Session &session, DataSet &lines, bool components)
{
    // The lines come through a procedure; their columns are MOVES columns.
    const QStringList &columns = MovesColumns();
    // Only returned columns that are MOVES columns get MOVES as their origin; the rest are left as
    // they are.
    for (const QString &name : columns)
        if (Field *f = lines.findField(name))
            f->setOriginTable(QStringLiteral("MOVES"));
    // Shown in the order of NPP, so a moved line shows at its new place at once.
    lines.setIndexFieldNames(QStringLiteral("NPP"));
    // The totals the header takes (the components keep theirs apart).
    const QStringList sums = components ? QStringList{"SUMMA", "SUMMA_REALIZ"}
                                        : QStringList{"SUMMA", "SUMMA_REALIZB", "SUMMA_SKIDKA", "SUMMA_REALIZ",
                                                      "SUMMA_NDS", "SUMMA_W_NDS", "SUMMA_NDS2"};
    // Each total becomes an aggregate named after its column, e.g. SUMMA as SUM(SUMMA).
    for (const QString &sum : sums)
        lines.addAggregate(sum, QStringLiteral("SUM(%1)").arg(sum));
    // A line needs goods, a quantity and a unit.
    lines.field(QStringLiteral("KOLVO"))->setRequired(true);
    lines.field(QStringLiteral("ELEMENT_ID"))->setRequired(true);
    lines.field(QStringLiteral("EDIZM_ID"))->setRequired(true);
    setLabels(lines, {{"SERIAL", "Серийный номер"}, {"KOLVO", "Кол-во"}, {"CENA", "Цена"}, {"SUMMA", "Сумма"},
                      {"CENA_REALIZB", "Цена р. до/ск."}, {"SUMMA_REALIZB", "Сумма р. до/ск."},
                      {"SKIDKAPR", "Скидка, %"}, {"SUMMA_SKIDKA", "Сумма скидки"}, {"CENA_REALIZ", "Цена/реал."},
                      {"SUMMA_REALIZ", "Сумма/реал."}, {"STAVKA_NDS", "Ставка НДС"},
                      {"STAVKA_NDS2", "Ставка налога2"}, {"SUMMA_NDS", "Сумма НДС"},
                      {"SUMMA_NDS2", "Сумма налога2"}, {"CENA_W_NDS", "Цена/р с НДС"},
                      {"SUMMA_W_NDS", "Сумма/р с НДС"}});
    // Runs after the shared labels, so it overwrites the sale price and sale sum labels for
    // components.
    if (components)
        setLabels(lines, {{"CENA_REALIZ", "Цена реализ."}, {"SUMMA_REALIZ", "Сумма реализ."}});
    // findField lets fields absent from one kind of lines be skipped, such as the price columns
    // without taxes that components lack.
    for (const char *money : {"CENA", "SUMMA", "CENA_REALIZB", "SUMMA_REALIZB", "SUMMA_SKIDKA", "CENA_REALIZ",
                              "SUMMA_REALIZ", "SUMMA_NDS", "SUMMA_NDS2", "CENA_W_NDS", "SUMMA_W_NDS", "CENA_UCH",
                              "CENA_WO_NDS", "SUMMA_WO_NDS", "CENA_PERREAL", "SUMMA_PERREAL"})
        if (Field *f = lines.findField(QLatin1String(money)))
            SetMoneyHandlers(f, session.UchetOptions);
    // Quantities, tax rates, mark-up and alternative quantities get 3 in SetNumTextDisplay, and
    // the discount percent gets 6.
    for (const char *qty : {"KOLVO", "STAVKA_NDS", "STAVKA_NDS2", "NACENKA", "TOVAR_KOLVO1", "TOVAR_KOLVO2"})
        if (Field *f = lines.findField(QLatin1String(qty)))
            SetNumTextDisplay(f, 3);
    SetNumTextDisplay(lines.field(QStringLiteral("SKIDKAPR")), 6);
}
