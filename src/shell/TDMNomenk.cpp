/*
 * Goods data module whose datasets get their names and SQL at construction. They open only through
 * openOnSession, which binds each one to the named Firebird connection on every open. openAll
 * opens the three shared lists, while cdsTovar is left to openTovar, which closes it, rebinds its
 * two parameters and reopens it. closeAll closes all four.
 */
#include "TDMNomenk.h"

#include "platform/data/FirebirdConnection.h"

namespace {

void define(DataSet &dataSet, const char *name, const char *sql)
{
    dataSet.setObjectName(QLatin1String(name));
    dataSet.query().setSql(QString::fromUtf8(sql));
}

} // namespace

TDMNomenk::TDMNomenk(const QString &connectionName, QObject *parent)
    : QObject(parent)
    , m_connectionName(connectionName)
{
    setObjectName(QStringLiteral("DMNomenk"));
    define(cdsTovarGr, "cdsTovarGr", "SELECT ID, LEVELI, NAME, PARENT_ID FROM TOVARGR\nORDER BY LEVELI, NAME");
    // INCLUSL 1 also lists services, while 0 keeps only USLUGAF='F'; PAR_GR -1 matches every
    // group. For example, openTovar(-1, false) lists the non-service goods of all groups.
    define(cdsTovar, "cdsTovar",
           "SELECT ID, ARTIKUL, EAN13, NAME, GR_ID, DEF_EDIZM_ID, CENA_UCH, PROD_CENA1, PROD_CENA2, NZOSTATOK, USLUGAF FROM TOVAR\n"
           "WHERE (USLUGAF='F' OR 1=:INCLUSL) AND (GR_ID=:PAR_GR OR -1=:PAR_GR)\nORDER BY ARTIKUL");
    define(cdsTovarFull, "cdsTovarFull",
           "SELECT GR_ID, ID, ARTIKUL, EAN13, KRNAME, NAME, PROIZVOD, NOMTD, IMAGE, IMGTYPE, DEF_EDIZM_ID, CENA_UCH, PROD_CENA1, "
           "PROD_CENA2, PROD_CENA3, PROD_CENA4, PROD_CENA5, PROD_CENA6, PROD_CENA7, PROD_CENA8, SBORKA, USLUGAF, PARAM_USEPOS FROM TOVAR\n"
           "ORDER BY NAME");
    define(cdsTovarFullWithBarcode, "cdsTovarFullWithBarcode",
           "SELECT B.ID, B.TOVAR_ID, B.PARAM1_ID, B.PARAM2_ID, B.PARAM3_ID, B.PARAM4_ID, B.BARCODE FROM TBARCODE B\nORDER BY BARCODE");

    // The goods grid shows the article, the name and the barcode, in that order.
    const struct { const char *name; const char *label; int width; } shown[] = {
        {"ARTIKUL", "Артикул", 10}, {"NAME", "Наименование", 50}, {"EAN13", "Штрих-код", 0}};
    for (const auto &column : shown) {
        // NAME gets size 200 and the other two get 40; EAN13 has width 0, so its display width is
        // not set.
        Field *field = cdsTovar.addField(QLatin1String(column.name), FieldType::String,
                                         QByteArray(column.name) == "NAME" ? 200 : 40);
        field->setDisplayLabel(QString::fromUtf8(column.label));
        if (column.width)
            field->setDisplayWidth(column.width);
    }
}

void TDMNomenk::openAll()
{
    openOnSession(cdsTovarGr);
    openOnSession(cdsTovarFull);
    openOnSession(cdsTovarFullWithBarcode);
}

void TDMNomenk::openGroups()
{
    openOnSession(cdsTovarGr);
}

void TDMNomenk::closeAll()
{
    for (DataSet *dataSet : {&cdsTovarGr, &cdsTovar, &cdsTovarFull, &cdsTovarFullWithBarcode})
        dataSet->close();
}

void TDMNomenk::openTovar(int groupId, bool inclUslugi)
{
    // The dataset is closed first so that the new parameter values take effect when it reopens.
    cdsTovar.close();
    cdsTovar.query().setParam(QStringLiteral("PAR_GR"), groupId);
    cdsTovar.query().setParam(QStringLiteral("INCLUSL"), inclUslugi ? 1 : 0);
    openOnSession(cdsTovar);
}

void TDMNomenk::openOnSession(DataSet &dataSet)
{
    dataSet.query().setDatabase(FirebirdConnection::database(m_connectionName));
    dataSet.open();
}
