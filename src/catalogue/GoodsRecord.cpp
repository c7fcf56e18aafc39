/*
 * Edits one goods item: the goods row, its barcodes and assembly components as detail lists keyed
 * by the goods ID, and its stock for a date and warehouse. The caller opens a group's goods, moves
 * to a row and calls openDetails; save posts the pending detail rows and stores the goods with its
 * details, and closeDetails drops unsaved detail changes. m_storedEan13 holds the main barcode as
 * last loaded or saved and is shared by openDetails, save and barcodeClashes, so that only new
 * barcodes are checked against other goods. Static helpers build articles and main barcodes and
 * check barcodes against the accounting settings.
 */
#include "GoodsRecord.h"

#include "GoodsRows.h"

#include "common/TextRoutines.h"
#include "platform/data/DataRoutines.h"
#include "platform/data/StoredProc.h"
#include "shell/Session.h"

#include <QSqlQuery>

namespace {

using GoodsRows::FieldSpec;

// The barcode columns, each with its type, size and label, handed to GoodsRows::defineFields.
const FieldSpec kBarcodeFields[] = {
    {"TOVAR_ID", FieldType::Integer, 0, "Товар"},
    {"PARAM1_ID", FieldType::Integer, 0, "Параметр 1"},
    {"PARAM2_ID", FieldType::Integer, 0, "Параметр 2"},
    {"PARAM3_ID", FieldType::Integer, 0, "Параметр 3"},
    {"PARAM4_ID", FieldType::Integer, 0, "Параметр 4"},
    {"BARCODE", FieldType::String, 40, "Штрихкод"},
};

const FieldSpec kComponentFields[] = {
    {"SBORKA_ID", FieldType::Integer, 0, "Сборка"},
    {"TOVAR_ID", FieldType::Integer, 0, "Наименование"},
    {"EDIZM_ID", FieldType::Integer, 0, "Единица измерения"},
    {"KOLVO", FieldType::Decimal, 3, "Кол-во"},
};

// Other goods with a barcode, as main or additional barcode.
const QString kClashSql = QStringLiteral("SELECT T.ID, T.NAME FROM TOVAR T WHERE T.EAN13=:CODE AND T.ID<>:ID\n"
                                         "UNION SELECT T.ID, T.NAME FROM TBARCODE B JOIN TOVAR T ON T.ID=B.TOVAR_ID "
                                         "WHERE B.BARCODE=:CODE AND B.TOVAR_ID<>:ID\n"
                                         "ORDER BY 1");
// Read by appendNew to get the group's name and level, which shape the article.
const QString kGroupSql = QStringLiteral("SELECT NAME, LEVELI FROM TOVARGR WHERE ID=:ID");
// Defaults for new goods in one group; appendNew copies their values.
const QString kDefaultsSql = QStringLiteral("SELECT * FROM TOVARGD WHERE GR_ID=:GR_ID");

// The lengths for which mainBarcodeFor adds a check digit and barcodeProblem tests it.
bool isGtinLength(int length)
{
    return length == 8 || length == 12 || length == 13 || length == 14;
}

} // namespace

GoodsRecord::GoodsRecord(Session &session)
    : m_session(session)
{
    defineGoods();
    defineDetails();
}

GoodsRecord::~GoodsRecord()
{
    // Unsaved barcode and component edits are dropped, not stored, when the record is destroyed.
    closeDetails();
}

QString GoodsRecord::goodsSql()
{
    return GoodsRows::sql();
}

QString GoodsRecord::barcodesSql()
{
    return QStringLiteral("SELECT TOVAR_ID, PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID, BARCODE FROM TBARCODE\n"
                          "WHERE TOVAR_ID=:TOVAR_ID\n"
                          "ORDER BY PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID");
}

QString GoodsRecord::componentsSql()
{
    return QStringLiteral("SELECT SBORKA_ID, TOVAR_ID, EDIZM_ID, KOLVO FROM SBORKA\n"
                          "WHERE SBORKA_ID=:SBORKA_ID");
}

QString GoodsRecord::stockSql()
{
    return QStringLiteral(
        "SELECT T.GR_ID, TG.NAME AS TOVARGR_NAME, T.EAN13 AS TOVAR_EAN13, T.CENA_UCH, T.PROD_CENA1, T.PROD_CENA2, "
        "(SELECT FP FROM P_FULLPATH(T.GR_ID)) AS FULLPATH, T.ARTIKUL AS TOVAR_ARTIKUL, T.NAME AS TOVAR_NAME, EZ.NAME EDIZM_NAME, "
        "N.PARAM1_ID, N.PARAM2_ID, N.PARAM3_ID, N.PARAM4_ID, P1.NAME AS PARAM1_NAME, P2.NAME AS PARAM2_NAME, P3.NAME AS PARAM3_NAME, "
        "P4.NAME AS PARAM4_NAME, SUM(N.KOLVO) AS KOLVO, SUM(N.SUMMA) AS SUMMA FROM P_REPNALICH1(:DATENAL, :SKLAD_ID) N "
        "JOIN TOVAR T ON N.ELEMENT_ID=T.ID JOIN TOVARGR TG ON T.GR_ID=TG.ID JOIN EDIZM EZ ON EZ.ID=N.EDIZM_ID "
        "JOIN PARAM P1 ON N.PARAM1_ID=P1.ID JOIN PARAM P2 ON N.PARAM2_ID=P2.ID JOIN PARAM P3 ON N.PARAM3_ID=P3.ID "
        "JOIN PARAM P4 ON N.PARAM4_ID=P4.ID\n"
        "WHERE T.ID=:T_ID\n"
        "GROUP BY T.GR_ID, TG.NAME, T.EAN13, T.CENA_UCH, T.PROD_CENA1, T.PROD_CENA2, T.ARTIKUL, T.NAME, EDIZM_NAME, N.PARAM1_ID, "
        "N.PARAM2_ID, N.PARAM3_ID, N.PARAM4_ID, P1.NAME, P2.NAME, P3.NAME, P4.NAME HAVING SUM(N.KOLVO)<>0 OR SUM(N.SUMMA)<>0\n"
        "ORDER BY FULLPATH, TOVAR_NAME");
}

// The seven texts this record sends; kClashSql is sent once for each barcode that is checked.
QStringList GoodsRecord::statements()
{
    return {goodsSql(), barcodesSql(), componentsSql(), stockSql(), kClashSql, kGroupSql, kDefaultsSql};
}

void GoodsRecord::defineGoods()
{
    GoodsRows::define(goods, &m_session.DM().cdsCagentLU);
    // KRNAME fills an empty NAME; a service has no accounting price.
    goods.field(QStringLiteral("KRNAME"))->onChange = [this](Field &krname) {
        Field *name = goods.field(QStringLiteral("NAME"));
        if (name->asString().trimmed().isEmpty())
            name->setValue(krname.value());
    };
    goods.field(QStringLiteral("USLUGAF"))->onChange = [this](Field &) { applyService(); };
}

void GoodsRecord::applyService()
{
    Field *price = goods.field(QStringLiteral("CENA_UCH"));
    const bool service = goods.field(QStringLiteral("USLUGAF"))->asBool();
    // Read-only is lifted first so that the zero price can be written, then set again from the
    // service flag. Example: turning USLUGAF on while editing makes CENA_UCH 0.00 and locks it;
    // turning it off only unlocks it.
    price->setReadOnly(false);
    if (service && goods.isEditing())
        price->setValue(QVariant::fromValue(Decimal::fromUnits(0, 2)));
    price->setReadOnly(service);
    // The controls show the price greyed or editable again.
    if (goods.isActive() && goods.currentRow() >= 0)
        emit goods.rowChanged(goods.currentRow());
}

void GoodsRecord::defineDetails()
{
    TDM &dm = m_session.DM();
    barcodes.setObjectName(QStringLiteral("cdsBarcode"));
    barcodes.setUpdateTable(QStringLiteral("TBARCODE"));
    barcodes.query().setSql(barcodesSql());
    GoodsRows::defineFields(barcodes, std::begin(kBarcodeFields), std::end(kBarcodeFields));
    // These five columns must be filled before a barcode row posts.
    for (const char *name : {"TOVAR_ID", "BARCODE", "PARAM1_ID", "PARAM2_ID", "PARAM4_ID"})
        barcodes.field(QLatin1String(name))->setRequired(true);
    // Each of the four parameter IDs gets a name column from the shared parameter lookup.
    for (int n = 1; n <= 4; ++n)
        barcodes.addLookupField(QStringLiteral("PARAM%1_NAME").arg(n), FieldType::String, 100, &dm.cdsParamLU,
                                QStringLiteral("PARAM%1_ID").arg(n), QStringLiteral("ID"), QStringLiteral("NAME"))
            ->setDisplayLabel(QStringLiteral("Параметр %1").arg(n));

    components.setObjectName(QStringLiteral("cdsSborka"));
    components.setUpdateTable(QStringLiteral("SBORKA"));
    components.query().setSql(componentsSql());
    GoodsRows::defineFields(components, std::begin(kComponentFields), std::end(kComponentFields));
    components.field(QStringLiteral("KOLVO"))->setRequired(true);
    GoodsRows::limitToColumn(components.field(QStringLiteral("KOLVO")));
    // Adds a column read from the shared goods lookup through TOVAR_ID.
    const auto goodsLookup = [&](const char *name, FieldType type, int size, const char *result, const char *label) {
        components.addLookupField(QLatin1String(name), type, size, &dm.cdsTovarLU, QStringLiteral("TOVAR_ID"), QStringLiteral("ID"),
                                  QLatin1String(result))
            ->setDisplayLabel(QString::fromUtf8(label));
    };
    goodsLookup("TOVAR_ARTIKUL", FieldType::String, 40, "ARTIKUL", "Артикул");
    goodsLookup("TOVAR_NAME", FieldType::String, 200, "NAME", "Наименование");
    components.addLookupField(QStringLiteral("EDIZM_NAME"), FieldType::String, 15, &dm.cdsEdizmLU, QStringLiteral("EDIZM_ID"),
                              QStringLiteral("ID"), QStringLiteral("NAME"))
        ->setDisplayLabel(QStringLiteral("Ед. изм."));
    goodsLookup("TOVAR_CENA_UCH", FieldType::Decimal, 2, "CENA_UCH", "Цена");
    components.addCalculatedField(QStringLiteral("SUMMA"), FieldType::Decimal, 2)->setDisplayLabel(QStringLiteral("Сумма"));
    // SUMMA is KOLVO times the goods' accounting price, to two places, and is empty when either
    // value is null. Example: 2.500 of an item priced 12.40 gives 31.00.
    components.onCalcFields = [](DataSet &rows) {
        const Field *kolvo = rows.field(QStringLiteral("KOLVO"));
        const Field *price = rows.field(QStringLiteral("TOVAR_CENA_UCH"));
        if (kolvo->isNull() || price->isNull())
            rows.setValue(QStringLiteral("SUMMA"), QVariant());
        else
            rows.setValue(QStringLiteral("SUMMA"), QVariant::fromValue(Decimal::product(kolvo->asDecimal(), price->asDecimal(), 2)));
    };
    // A component is counted in its own default unit; none when the goods is unknown.
    components.field(QStringLiteral("TOVAR_ID"))->onChange = [this, &dm](Field &tovar) {
        // The unit comes from DEF_EDIZM_ID in the shared goods lookup, so it follows the goods
        // chosen for the component.
        const QVariant unit = dm.cdsTovarLU.lookupValue({QStringLiteral("ID")}, {tovar.value()}, QStringLiteral("DEF_EDIZM_ID"));
        components.setValue(QStringLiteral("EDIZM_ID"), unit.isValid() ? unit : QVariant());
    };

    stock.setObjectName(QStringLiteral("cdsNalich"));
    // The stock has no update table: it is only read by openStock and is closed without cancelling
    // updates.
    stock.query().setSql(stockSql());
}

void GoodsRecord::openGoods(int groupId)
{
    // Closed first so that the new PAR_GR takes effect; the database is taken from the session at
    // every open.
    goods.close();
    goods.query().setDatabase(m_session.database());
    goods.query().setParam(QStringLiteral("PAR_GR"), groupId);
    goods.open();
}

void GoodsRecord::openDetail(DataSet &detail, const QString &param, int id)
{
    // Pending changes made for the previous goods are dropped before the list reopens for another
    // ID.
    if (detail.isActive())
        detail.cancelUpdates();
    detail.close();
    detail.query().setDatabase(m_session.database());
    detail.query().setParam(param, id);
    detail.open();
}

void GoodsRecord::openDetails()
{
    // Needs the goods row to be current, because both details are keyed by its ID.
    const int id = goods.field(QStringLiteral("ID"))->asInteger();
    openDetail(barcodes, QStringLiteral("TOVAR_ID"), id);
    openDetail(components, QStringLiteral("SBORKA_ID"), id);
    // A row being inserted has no stored barcode, so any main barcode it gets counts as new in
    // barcodeClashes.
    m_storedEan13 = goods.state() == DataSet::State::Insert ? QString() : goods.field(QStringLiteral("EAN13"))->asString().trimmed();
    // Run after the details open, so that the price lock matches the row just reached.
    applyService();
}

void GoodsRecord::closeDetails()
{
    for (DataSet *detail : {&barcodes, &components}) {
        if (!detail->isActive())
            continue;
        detail->cancelUpdates();
        detail->close();
    }
    stock.close();
}

void GoodsRecord::openStock(const QDateTime &when, int skladId)
{
    // Closed first so that the new date, warehouse and goods parameters take effect; only the date
    // part of when is passed.
    stock.close();
    stock.query().setDatabase(m_session.database());
    stock.query().setParam(QStringLiteral("DATENAL"), when.date());
    stock.query().setParam(QStringLiteral("SKLAD_ID"), skladId);
    stock.query().setParam(QStringLiteral("T_ID"), goods.field(QStringLiteral("ID"))->asInteger());
    stock.open();
}

QString GoodsRecord::paddedId(int id, int length)
{
    // Example: id 42 with length 5 gives "00042"; id 123456 with length 4 gives "1234", its
    // leftmost digits; a length of 0 or less gives "".
    const QString text = QString::number(id);
    if (length <= 0)
        return QString();
    if (text.size() > length)
        return text.left(length);
    return text.rightJustified(length, QLatin1Char('0'));
}

QString GoodsRecord::articleFor(int form, int length, int id, int groupLevel, const QString &groupName)
{
    // Form 2 puts the first two letters of the group name, upper-cased, before the padded ID, or
    // "ТТ-" for a level-0 group; form 3 is the padded ID alone; any other form leaves the article
    // empty. Example: form 2, group "болты" at level 1, id 42, length 5 gives "БО-00042".
    switch (form) {
    case 2:
        if (groupLevel != 0)
            return groupName.left(2).toUpper() + QLatin1Char('-') + paddedId(id, length);
        return QStringLiteral("ТТ-") + paddedId(id, length);
    case 3:
        return paddedId(id, length);
    default:
        return QString();
    }
}

int GoodsRecord::checkDigit(const QString &digits)
{
    // Returns -1 for an empty string or for any character outside 0 to 9, so callers can tell a
    // failure from the digit 0.
    if (digits.isEmpty())
        return -1;
    int sum = 0;
    // From the right, the digits are weighted 3, 1, 3, 1 ...
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const QChar c = digits.at(digits.size() - 1 - i);
        if (!c.isDigit() || c.unicode() > '9')
            return -1;
        sum += (c.unicode() - '0') * (i % 2 == 0 ? 3 : 1);
    }
    // Example: "12" weighs 2×3 + 1×1 = 7, giving (10 − 7) % 10 = 3; a sum ending in 0 gives 0, not
    // 10.
    return (10 - sum % 10) % 10;
}

QString GoodsRecord::mainBarcodeFor(const TMyUchetOptions &settings, int id)
{
    // Only a TOVAR_EAN_AFVAR of 1 makes a barcode. Example: length 13 with the check on and id 42
    // gives the body "000000000042", whose sum is 2×3 + 4×1 = 10, so the barcode is
    // "0000000000420".
    if (settings.TOVAR_EAN_AFVAR != 1)
        return QString();
    const int length = settings.TOVAR_EANLEN;
    // A barcode the check would refuse is no use: it ends in its check digit.
    if (settings.TOVAR_EANCHECK && isGtinLength(length)) {
        const QString body = paddedId(id, length - 1);
        return body + QString::number(checkDigit(body));
    }
    // With the check off, or at a length that is not a GTIN length, the whole length is the padded
    // ID with no check digit.
    return paddedId(id, length);
}

QString GoodsRecord::barcodeProblem(const QString &barcode, const TMyUchetOptions &settings)
{
    const QString code = barcode.trimmed();
    // A blank barcode, or any barcode while the check is off, raises no problem.
    if (code.isEmpty() || !settings.TOVAR_EANCHECK)
        return QString();
    const int length = settings.TOVAR_EANLEN;
    bool digits = true;
    for (const QChar c : code)
        digits = digits && c.unicode() >= '0' && c.unicode() <= '9';
    // Only ASCII digits are accepted, and the length must equal TOVAR_EANLEN exactly.
    if (!digits || code.size() != length)
        return QStringLiteral("Штрих-код %1 должен состоять из %2 цифр.").arg(code).arg(length);
    // At other lengths a code passes once its digits and length are right. Example: "12345670" at
    // length 8 weighs 7×3 + 6 + 5×3 + 4 + 3×3 + 2 + 1×3 = 60, so 0 is expected and the code
    // passes.
    if (isGtinLength(length)) {
        const int expected = checkDigit(code.left(length - 1));
        if (code.at(length - 1).unicode() - '0' != expected)
            return QStringLiteral("У штрих-кода %1 неверная контрольная цифра: последней должна быть %2.").arg(code).arg(expected);
    }
    return QString();
}

QStringList GoodsRecord::barcodeProblems() const
{
    const TMyUchetOptions &settings = m_session.UchetOptions;
    QStringList problems;
    // The main barcode is checked first, then each row of the barcode list in order; a record with
    // no problems gives an empty list.
    const QString main = barcodeProblem(goods.field(QStringLiteral("EAN13"))->asString(), settings);
    if (!main.isEmpty())
        problems << main;
    if (barcodes.isActive()) {
        const Field *code = barcodes.field(QStringLiteral("BARCODE"));
        for (int row = 0; row < barcodes.rowCount(); ++row) {
            const QString problem = barcodeProblem(barcodes.valueAt(row, code).toString(), settings);
            if (!problem.isEmpty())
                problems << problem;
        }
    }
    return problems;
}

QList<GoodsRecord::BarcodeClash> GoodsRecord::barcodeClashes() const
{
    // Only what is new or changed here: a barcode shared on purpose before
    // (a copy keeps the main barcode) is not asked about at every save.
    QStringList codes;
    const QString main = goods.field(QStringLiteral("EAN13"))->asString().trimmed();
    // The main barcode counts only when it differs from m_storedEan13, the value as loaded or last
    // saved.
    if (!main.isEmpty() && main != m_storedEan13)
        codes << main;
    if (barcodes.isActive()) {
        const Field *code = barcodes.field(QStringLiteral("BARCODE"));
        for (int row = 0; row < barcodes.rowCount(); ++row) {
            const QString text = barcodes.valueAt(row, code).toString().trimmed();
            // Rows that are new or changed count once each, so a code repeated within this record
            // is queried only once.
            if (!text.isEmpty() && barcodes.rowStatus(row) != DataSet::RowStatus::Unchanged && !codes.contains(text))
                codes << text;
        }
        // The row being typed may not be posted yet, so its current field value is checked as
        // well.
        if (barcodes.isEditing()) {
            const QString text = barcodes.field(QStringLiteral("BARCODE"))->asString().trimmed();
            if (!text.isEmpty() && !codes.contains(text))
                codes << text;
        }
    }
    QList<BarcodeClash> clashes;
    if (codes.isEmpty())
        return clashes;
    // One query is reused with a new CODE for each barcode; the SQL leaves out this record's own
    // ID, so a code never clashes with the record itself.
    const int id = goods.field(QStringLiteral("ID"))->asInteger();
    Query query(kClashSql,
                m_session.database());
    query.setParam(QStringLiteral("ID"), id);
    for (const QString &code : std::as_const(codes)) {
        query.setParam(QStringLiteral("CODE"), code);
        QSqlQuery rows = query.select();
        while (rows.next())
            clashes << BarcodeClash{code, rows.value(0).toInt(), rows.value(1).toString()};
    }
    return clashes;
}

QString GoodsRecord::clashQuestion(const QList<BarcodeClash> &clashes)
{
    // One line per clash, followed by the closing question.
    QString text;
    for (const BarcodeClash &clash : clashes)
        text += QStringLiteral("Штрих-код %1 уже есть у товара «%2» (внутр.код %3).\n").arg(clash.barcode, clash.goodsName).arg(clash.goodsId);
    return text + QStringLiteral("\nСохранить товар с этим штрих-кодом?");
}

QStringList GoodsRecord::blankRequired() const
{
    static const char *const required[][2] = {
        {"ARTIKUL", "Артикул (закладка Основное)"},
        {"NAME", "Наименование (закладка Основное)"},
        {"GR_ID", "Группа (закладка Основное)"},
        {"DEF_EDIZM_ID", "Единица измерения (закладка Цены)"},
        {"CENA_UCH", "Учетная цена (закладка Цены)"},
    };
    QStringList blank;
    for (const auto &item : required) {
        const Field *field = goods.field(QLatin1String(item[0]));
        // A null field or one holding only spaces counts as blank; each returned label names the
        // tab where its field is found.
        if (field->isNull() || field->asString().trimmed().isEmpty())
            blank << QString::fromUtf8(item[1]);
    }
    return blank;
}

QStringList GoodsRecord::priceFields()
{
    // Nine names: the accounting price and the eight sale prices.
    QStringList fields{QStringLiteral("CENA_UCH")};
    for (int n = 1; n <= 8; ++n)
        fields << QStringLiteral("PROD_CENA%1").arg(n);
    return fields;
}

void GoodsRecord::settle(const bool params[4])
{
    // Enters edit mode when needed, because the rounded prices and PARAM_USEPOS are written into
    // the row.
    if (!goods.isEditing())
        goods.edit();
    // With CELYEROUND on, each non-null price is rescaled to zero places and then back to two; a
    // read-only price, such as a service's CENA_UCH, is unlocked only for this write.
    if (m_session.UchetOptions.CELYEROUND) {
        for (const QString &name : priceFields()) {
            Field *price = goods.field(name);
            if (price->isNull())
                continue;
            const bool readOnly = price->isReadOnly();
            price->setReadOnly(false);
            price->setValue(QVariant::fromValue(price->asDecimal().rescaled(0).rescaled(2)));
            price->setReadOnly(readOnly);
        }
    }
    // PackFlags packs the four parameter flags into one integer.
    goods.setValue(QStringLiteral("PARAM_USEPOS"), qlonglong(PackFlags(params[0], params[1], params[2], params[3])));
}

RecordSaveResult GoodsRecord::save()
{
    // Pending detail rows are posted first so that the save carries them.
    for (DataSet *detail : {&components, &barcodes})
        if (detail->isActive() && detail->isEditing())
            detail->post();
    QList<DataSet *> details;
    // Only open details are passed, so a goods record whose details were never opened is saved on
    // its own.
    for (DataSet *detail : {&components, &barcodes})
        if (detail->isActive())
            details << detail;
    RecordSaveResult result = SaveEditedRecord(goods, details, {});
    if (result.saved) {
        // Remembering the saved barcode stops the next clash check from asking about it again.
        m_storedEan13 = goods.field(QStringLiteral("EAN13"))->asString().trimmed();
        // Components of later assemblies are chosen from the goods lookup.
        ReopenKeepId(m_session.DM().cdsTovarLU);
    }
    return result;
}

void GoodsRecord::appendNew(int groupId)
{
    const TMyUchetOptions &settings = m_session.UchetOptions;
    const QSqlDatabase db = m_session.database();
    // The ID is taken from GET_TOVAR_ID before the row exists, because the article and the barcode
    // are built from it.
    const int id = nextId(QStringLiteral("GET_TOVAR_ID"), QStringLiteral("ID"), db);

    QString groupName;
    int groupLevel = 0;
    // Without a group, the name stays empty and the level stays 0, so a form-2 article gets the
    // "ТТ-" prefix.
    if (groupId >= 0) {
        Query group(kGroupSql, db);
        group.setParam(QStringLiteral("ID"), groupId);
        QSqlQuery row = group.select();
        if (row.next()) {
            groupName = row.value(0).toString();
            groupLevel = row.value(1).toInt();
        }
    }

    goods.append();
    goods.setValue(QStringLiteral("ID"), id);
    goods.setValue(QStringLiteral("ARTIKUL"), articleFor(settings.ARTL_FORM, settings.ARTL_DLINA, id, groupLevel, groupName));
    const QString ean = mainBarcodeFor(settings, id);
    goods.setValue(QStringLiteral("EAN13"), ean.isEmpty() ? QVariant() : QVariant(ean));
    // The three flags start as "F", and PARAM_USEPOS starts at 0.
    for (const char *flag : {"SBORKA", "USLUGAF", "USE_SERIAL"})
        goods.setValue(QLatin1String(flag), QStringLiteral("F"));
    goods.setValue(QStringLiteral("PARAM_USEPOS"), qlonglong(0));
    // The unit and accounting price come from the settings: an EDIZM_DEF of 0 or less leaves no
    // unit, and CENA_UCH_DEF_NULL leaves the price empty.
    goods.setValue(QStringLiteral("DEF_EDIZM_ID"), settings.EDIZM_DEF > 0 ? QVariant(settings.EDIZM_DEF) : QVariant());
    goods.setValue(QStringLiteral("CENA_UCH"), settings.CENA_UCH_DEF_NULL ? QVariant() : QVariant::fromValue(settings.CENA_UCH_DEF));

    if (groupId >= 0) {
        Query defaults(kDefaultsSql, db);
        defaults.setParam(QStringLiteral("GR_ID"), groupId);
        QSqlQuery row = defaults.select();
        // Group defaults replace the settings' values only where they are not null; a group
        // without a TOVARGD row keeps the settings' values.
        if (row.next()) {
            const auto value = [&](const char *name) { return row.value(QLatin1String(name)); };
            for (const char *name : {"KRNAME", "NAME", "USLUGAF"})
                if (!value(name).isNull())
                    goods.setValue(QLatin1String(name), value(name));
            for (const char *name : {"DEF_EDIZM_ID", "CENA_UCH"})
                if (!value(name).isNull())
                    goods.setValue(QLatin1String(name), value(name));
            // The eight sale prices are copied as they are, so a null default clears them.
            for (int n = 1; n <= 8; ++n)
                goods.setValue(QStringLiteral("PROD_CENA%1").arg(n), value(qPrintable(QStringLiteral("PROD_CENA%1").arg(n))));
            if (!value("PARAM_USEPOS").isNull())
                goods.setValue(QStringLiteral("PARAM_USEPOS"), value("PARAM_USEPOS"));
        }
        // The group is set even when it has no defaults row.
        goods.setValue(QStringLiteral("GR_ID"), groupId);
    }
    // Applies the service rule for the final USLUGAF, locking or unlocking CENA_UCH.
    applyService();
}

void GoodsRecord::appendBarcode()
{
    // The new barcode row takes the current goods ID, and each of its four parameters starts at
    // -1.
    const int id = goods.field(QStringLiteral("ID"))->asInteger();
    barcodes.append();
    barcodes.setValue(QStringLiteral("TOVAR_ID"), id);
    for (int n = 1; n <= 4; ++n)
        barcodes.setValue(QStringLiteral("PARAM%1_ID").arg(n), -1);
}

void GoodsRecord::appendComponent()
{
    components.append();
    // Keyed by SBORKA_ID, which is the current goods ID.
    components.setValue(QStringLiteral("SBORKA_ID"), goods.field(QStringLiteral("ID"))->asInteger());
}

bool GoodsRecord::hasOtherComponent(int tovarId) const
{
    const Field *tovar = components.field(QStringLiteral("TOVAR_ID"));
    const bool inserting = components.state() == DataSet::State::Insert;
    for (int row = 0; row < components.rowCount(); ++row) {
        // The current row is skipped while it is being inserted or edited, so a component is never
        // found to clash with itself.
        if (row == components.currentRow() && (inserting || components.state() == DataSet::State::Edit))
            continue;
        if (components.valueAt(row, tovar).toInt() == tovarId)
            return true;
    }
    return false;
}

GoodsRecord::ComponentTotals GoodsRecord::componentTotals() const
{
    ComponentTotals totals;
    // A closed list gives the default totals; otherwise the count and both sums cover every row.
    if (!components.isActive())
        return totals;
    totals.count = components.rowCount();
    totals.kolvo = components.sum(QStringLiteral("KOLVO"));
    totals.summa = components.sum(QStringLiteral("SUMMA"));
    return totals;
}
