/*
 * Builds the goods dataset of the goods book: the statement selecting TOVAR rows of one group or
 * of every group, the fields with their types, sizes or scales and display labels, the required
 * marks, a range check on each decimal field and the supplier name lookup. define drives the rest:
 * it sets the statement, adds the fields from the table below through defineFields, then marks the
 * required fields and attaches limitToColumn to each decimal field, so it has to run before the
 * dataset first opens.
 */
#include "GoodsRows.h"

#include "platform/data/Decimal.h"

namespace {

// One entry per column of the SELECT in sql(), in the same order; sizeOrScale is the length of a
// String field and the scale of a Decimal field.
const GoodsRows::FieldSpec kGoodsFields[] = {
    {"ID", FieldType::Integer, 0, "Внутр.код"},
    {"KOD", FieldType::Integer, 0, "Код"},
    {"ARTIKUL", FieldType::String, 40, "Артикул"},
    {"EAN13", FieldType::String, 40, "Штрих-код"},
    {"KRNAME", FieldType::String, 100, "Краткое наименование"},
    {"NAME", FieldType::String, 200, "Полное наименование"},
    {"PROIZVOD", FieldType::String, 50, "Страна-производитель"},
    {"IMAGE", FieldType::Blob, 0, "Изображение"},
    {"IMGTYPE", FieldType::String, 3, "Тип изображения"},
    {"NOMTD", FieldType::String, 50, "Номер там.декл."},
    {"CURPOSTAV_ID", FieldType::Integer, 0, "Текущий поставщик"},
    {"GR_ID", FieldType::Integer, 0, "Группа"},
    {"DEF_EDIZM_ID", FieldType::Integer, 0, "Ед.изм."},
    {"CENA_UCH", FieldType::Decimal, 2, "Учетная цена"},
    {"PROD_CENA1", FieldType::Decimal, 2, "Продажная цена 1"},
    {"PROD_CENA2", FieldType::Decimal, 2, "Продажная цена 2"},
    {"PROD_CENA3", FieldType::Decimal, 2, "Продажная цена 3"},
    {"PROD_CENA4", FieldType::Decimal, 2, "Продажная цена 4"},
    {"PROD_CENA5", FieldType::Decimal, 2, "Продажная цена 5"},
    {"PROD_CENA6", FieldType::Decimal, 2, "Продажная цена 6"},
    {"PROD_CENA7", FieldType::Decimal, 2, "Продажная цена 7"},
    {"PROD_CENA8", FieldType::Decimal, 2, "Продажная цена 8"},
    {"NZOSTATOK", FieldType::Decimal, 3, "Неснижаемый остаток"},
    {"SBORKA", FieldType::Flag, 1, "Товар является сборкой"},
    {"USLUGAF", FieldType::Flag, 1, "Услуга"},
    {"DESCR", FieldType::String, 500, "Описание"},
    {"KOEF1", FieldType::Decimal, 6, "Коэффициент 1"},
    {"KOEF2", FieldType::Decimal, 6, "Коэффициент 2"},
    {"PARAM_USEPOS", FieldType::BigInt, 0, "Параметры"},
    {"USE_SERIAL", FieldType::Flag, 1, "Использовать серийные номера"},
};

} // namespace

namespace GoodsRows {

QString sql()
{
    // Binding -1 to :PAR_GR makes the second test true for every row, so the same statement lists
    // the goods of all groups.
    return QStringLiteral(
        "SELECT ID, KOD, ARTIKUL, EAN13, KRNAME, NAME, PROIZVOD, IMAGE, IMGTYPE, NOMTD, CURPOSTAV_ID, GR_ID, DEF_EDIZM_ID, CENA_UCH, "
        "PROD_CENA1, PROD_CENA2, PROD_CENA3, PROD_CENA4, PROD_CENA5, PROD_CENA6, PROD_CENA7, PROD_CENA8, NZOSTATOK, SBORKA, USLUGAF, "
        "DESCR, KOEF1, KOEF2, PARAM_USEPOS, USE_SERIAL FROM TOVAR\n"
        "WHERE GR_ID=:PAR_GR OR -1=:PAR_GR\n"
        "ORDER BY ARTIKUL");
}

void define(DataSet &goods, DataSet *suppliers)
{
    goods.setObjectName(QStringLiteral("cdsBook"));
    goods.setUpdateTable(QStringLiteral("TOVAR"));
    goods.query().setSql(sql());
    defineFields(goods, std::begin(kGoodsFields), std::end(kGoodsFields));
    // These fields are marked required; every other field may stay null.
    for (const char *name : {"ID", "KRNAME", "NAME", "USLUGAF", "GR_ID", "SBORKA", "PARAM_USEPOS", "USE_SERIAL"})
        goods.field(QLatin1String(name))->setRequired(true);
    for (Field *field : goods.fields())
        if (field->type() == FieldType::Decimal)
            limitToColumn(field);
    // The shown name is read from suppliers' NAME in the row whose ID equals this row's
    // CURPOSTAV_ID.
    goods.addLookupField(QStringLiteral("CURPOSTAV_NAME"), FieldType::String, 100, suppliers, QStringLiteral("CURPOSTAV_ID"),
                         QStringLiteral("ID"), QStringLiteral("NAME"))
        ->setDisplayLabel(QStringLiteral("Текущий поставщик"));
}

void defineFields(DataSet &dataSet, const FieldSpec *begin, const FieldSpec *end)
{
    for (const FieldSpec *spec = begin; spec != end; ++spec)
        dataSet.addField(QLatin1String(spec->name), spec->type, spec->sizeOrScale)->setDisplayLabel(QString::fromUtf8(spec->label));
}

void limitToColumn(Field *field)
{
    // Null passes unchecked. The limit is 10 to the power of 15 - scale: for a price of scale 2
    // that is 10^13, so 9999999999999.99 is accepted and 10000000000000 is refused with a
    // ConversionError that names the field.
    field->onValidate = [](Field &f, const QVariant &value) {
        if (value.isNull())
            return;
        const int whole = 15 - f.scale();
        Decimal limit = 1;
        for (int i = 0; i < whole; ++i)
            limit = limit * 10;
        if (value.value<Decimal>().abs() >= limit)
            throw ConversionError(QStringLiteral("Число %1 вне допустимого диапазона: не более %2 цифр до запятой (поле «%3»)")
                                      .arg(value.value<Decimal>().toString())
                                      .arg(whole)
                                      .arg(f.displayLabel()));
    };
}

} // namespace GoodsRows
