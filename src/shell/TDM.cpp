/*
 * Shared data module holding the lookup datasets the windows read. The constructor only names each
 * DataSet and stores its SQL; nothing opens until openAll. openAll walks loadingSteps in order,
 * binds each dataset to the named Firebird connection, opens it, and finally copies the UCHINFO
 * row into the settings through UpdateVariables. Other modules attach datasets to a step with
 * addToLoadingStep, and those open within that step after the module's own. setSorting rewrites
 * the ORDER BY of the three counterparty lookups, and closeAll closes only the datasets in
 * dataSets(), not ones added to steps.
 */
#include "TDM.h"

#include "common/UchetOptions.h"
#include "platform/data/DataRoutines.h"
#include "platform/data/FirebirdConnection.h"

namespace {

void define(DataSet &dataSet, const char *name, const char *sql)
{
    dataSet.setObjectName(QLatin1String(name));
    dataSet.query().setSql(QString::fromUtf8(sql));
}

// Only "NAME", ignoring case and surrounding blanks, maps to "NAME"; anything else maps to "ID".
// For example, " name " gives "NAME", while "" or "FIO" gives "ID".
QString sortField(const QString &setting)
{
    return setting.trimmed().compare(QStringLiteral("NAME"), Qt::CaseInsensitive) == 0 ? QStringLiteral("NAME")
                                                                                       : QStringLiteral("ID");
}

bool flag(const DataSet &ds, const char *column)
{
    return ds.field(QLatin1String(column))->asBool();
}

QString text(const DataSet &ds, const char *column)
{
    return ds.field(QLatin1String(column))->asString();
}

// A NULL column yields whenNull instead of asInteger's value, which lets UpdateVariables give each
// column its own default.
int integer(const DataSet &ds, const char *column, int whenNull)
{
    const Field *f = ds.field(QLatin1String(column));
    return f->isNull() ? whenNull : f->asInteger();
}

} // namespace

TDM::TDM(TMyUchetOptions &settings, const QString &connectionName, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_connectionName(connectionName)
{
    setObjectName(QStringLiteral("DM"));
    define(cdsSkladLU, "cdsSkladLU",
           "SELECT S.ID, S.NAME, S.REALIZ_ID, S.MOL_ID, SOTR.FIO AS MOL_FIO\nFROM SLOCAT S LEFT JOIN SOTRUD SOTR ON SOTR.ID=S.MOL_ID\n"
           "WHERE S.SLUG='1' AND S.SKLADFLAG='T'\nORDER BY ID");
    define(cdsSkladLU2, "cdsSkladLU2", "SELECT ID, NAME, SLUG FROM SLOCAT\nWHERE SLUG IN (1,2) AND SKLADFLAG='T'\nORDER BY SLUG, ID");
    define(cdsSlocatLU, "cdsSlocatLU",
           "SELECT S.ID, S.NAME, S.PARENT_ID, S.REALIZ_ID, S.MOL_ID, SOTR.FIO AS MOL_FIO, (SELECT FA FROM P_FULLSLADR(S.ID)) AS FULLSLADR, "
           "(SELECT FA FROM P_FULLSLNAME(S.ID)) AS FULLSLNAME\nFROM SLOCAT S LEFT JOIN SOTRUD SOTR ON SOTR.ID=S.MOL_ID\nWHERE S.SLUG='1'\nORDER BY ID");
    define(cdsKindDocLU, "cdsKindDocLU", "SELECT ID, NAME, OPER FROM KINDDOC\nORDER BY ID");
    define(cdsPostavLU, "cdsPostavLU", "SELECT ID, NAME FROM CAGENT\nWHERE KIND_AG IN (0,1)\nORDER BY ID");
    define(cdsPokupLU, "cdsPokupLU",
           "SELECT ID, NAME, COMMENT AS CONT_FIO, ADRESFK AS ADRES, ADRESFK, ADRESUR, TELEFON, INN, KPP, NAME_BANK, BIK, RSCHET, KSCHET FROM CAGENT\n"
           "WHERE KIND_AG IN (0,2)\nORDER BY ID");
    define(cdsCagentLU, "cdsCagentLU", "SELECT * FROM CAGENT\nORDER BY ID");
    define(cdsSotrudLU, "cdsSotrudLU",
           "SELECT ID, TABNOM, FAM, IMJ, OTC, DOLGNOST, FIO, PSER, PNUM, PDATEV, PVYDAL FROM SOTRUD\nwhere slug='F'\nORDER BY ID");
    define(cdsEdizmLU, "cdsEdizmLU", "SELECT ID, NAME, FULLNAME, OKEI_KOD FROM EDIZM\nORDER BY ID");
    define(cdsTovarLU, "cdsTovarLU",
           "SELECT GR_ID, ID, ARTIKUL, EAN13, KRNAME, NAME, PROIZVOD, NOMTD, IMGTYPE, DEF_EDIZM_ID, CENA_UCH, PROD_CENA1, PROD_CENA2, "
           "PROD_CENA3, PROD_CENA4, PROD_CENA5, PROD_CENA6, PROD_CENA7, PROD_CENA8, SBORKA, USLUGAF, KOEF1, KOEF2, PARAM_USEPOS, USE_SERIAL FROM TOVAR\n"
           "ORDER BY NAME");
    define(cdsTovarGrLU, "cdsTovarGrLU", "SELECT ID, NAME, (SELECT FP FROM P_FULLPATH(TG.ID)) AS FULLPATH FROM TOVARGR TG\nORDER BY LEVELI, FULLPATH");
    define(cdsBarcode, "cdsBarcode", "SELECT * FROM TBARCODE");
    define(cdsParamGrLU, "cdsParamGrLU", "SELECT ID, NAME FROM PARAMGR\nORDER BY ID");
    define(cdsParamLU, "cdsParamLU", "SELECT ID, NAME, PAR_ID, GR_ID, SLUG FROM PARAM\nORDER BY ID");
    // The four parameter lookups differ only in the group number: cdsParam1LU uses GR_ID=1 through
    // cdsParam4LU with GR_ID=4, and each also takes the rows with SLUG='T'.
    DataSet *params[] = {&cdsParam1LU, &cdsParam2LU, &cdsParam3LU, &cdsParam4LU};
    for (int i = 0; i < 4; ++i) {
        params[i]->setObjectName(QStringLiteral("cdsParam%1LU").arg(i + 1));
        params[i]->query().setSql(QStringLiteral("SELECT ID, NAME, PAR_ID, GR_ID, SLUG FROM PARAM\nWHERE GR_ID=%1 OR SLUG='T'\nORDER BY ID").arg(i + 1));
    }
    define(cdsObektLU, "cdsObektLU",
           "SELECT O.ID, O.NAME, O.MOL_FIO, O.COMMENT, O.CENTRZAT_ID, CZ.NAME AS CENTRZAT_NAME, CZ.NAMEOTDEL AS CENTRZAT_NAMEOTDEL\n"
           "FROM OBEKT O JOIN CENTRZAT CZ ON CZ.ID=O.CENTRZAT_ID\nORDER BY ID");
    define(cdsCentrzatLU, "cdsCentrzatLU", "SELECT ID, NAME, NAMEOTDEL FROM CENTRZAT\nORDER BY ID");
    define(cdsFirmLU, "cdsFirmLU",
           "SELECT ID, NAME, COMMENT, ADRESFK, ADRESUR, TELEFON, INN, KPP, NAME_BANK, BIK, RSCHET, KSCHET FROM FIRM\nORDER BY ID");
    define(cdsKindSpis, "cdsKindSpis", "SELECT ID, NAME FROM KINDSPIS\nORDER BY ID");
    define(cdsKindRealiz, "cdsKindRealiz", "SELECT ID, NAME FROM KINDREALIZ\nORDER BY ID");
    define(cdsKindCagent, "cdsKindCagent", "SELECT ID, NAME FROM KINDCAGENT WHERE SLUG='F'");
    define(cdsKindNdsLU, "cdsKindNdsLU", "SELECT ID, NAME FROM KINDNDS");
    define(cdsOper, "cdsOper", "SELECT ID, NAME FROM OPER\nORDER BY ID");
    define(cdsUchInfo, "cdsUchInfo", "SELECT * FROM UCHINFO");
    // cdsUchInfo is the only dataset here given an update table.
    cdsUchInfo.setUpdateTable(QStringLiteral("UCHINFO"));
}

// closeAll walks this list, so datasets attached through addToLoadingStep are never closed by it.
QList<DataSet *> TDM::dataSets()
{
    return {&cdsSkladLU, &cdsSkladLU2, &cdsSlocatLU, &cdsKindDocLU, &cdsPostavLU, &cdsPokupLU, &cdsCagentLU,
            &cdsSotrudLU, &cdsEdizmLU, &cdsTovarLU, &cdsTovarGrLU, &cdsBarcode, &cdsParamGrLU, &cdsParamLU,
            &cdsParam1LU, &cdsParam2LU, &cdsParam3LU, &cdsParam4LU, &cdsObektLU, &cdsCentrzatLU, &cdsFirmLU,
            &cdsKindSpis, &cdsKindRealiz, &cdsKindCagent, &cdsKindNdsLU, &cdsOper, &cdsUchInfo};
}

void TDM::setSorting(const QString &postav, const QString &pokup, const QString &cagent)
{
    // For example, setSorting("NAME", "id", "x") orders suppliers by NAME, and customers and
    // counterparties by ID.
    const std::pair<DataSet *, QString> sorted[] = {
        {&cdsPostavLU, sortField(postav)}, {&cdsPokupLU, sortField(pokup)}, {&cdsCagentLU, sortField(cagent)}};
    for (const auto &[dataSet, field] : sorted) {
        SetOrderBy(dataSet->query(), field);
        // Only open datasets are reopened with ReopenKeepId; closed ones pick up the new order at
        // their next open.
        if (dataSet->isActive())
            ReopenKeepId(*dataSet);
    }
}

void TDM::addToLoadingStep(int index, const QList<DataSet *> &dataSets)
{
    // Repeated calls for the same index append, and nothing removes duplicates, so a dataset added
    // twice is listed twice in that step.
    m_addedToSteps[index] += dataSets;
}

QList<TDM::LoadingStep> TDM::loadingSteps()
{
    // Index 2 is absent, so the indexes are not contiguous. Step 10 has no datasets of its own and
    // loads only what addToLoadingStep attached to it.
    QList<LoadingStep> steps{
        {0, QStringLiteral("Загрузка справочника единиц измерения..."), {&cdsEdizmLU}},
        {1, QStringLiteral("Загрузка справочника параметров товаров..."),
         {&cdsParamGrLU, &cdsParamLU, &cdsParam1LU, &cdsParam2LU, &cdsParam3LU, &cdsParam4LU}},
        {3, QStringLiteral("Загрузка справочника товаров..."), {&cdsTovarGrLU, &cdsTovarLU, &cdsBarcode}},
        {4, QStringLiteral("Загрузка справочника мест хранения..."), {&cdsSkladLU, &cdsSkladLU2, &cdsSlocatLU}},
        {5, QStringLiteral("Загрузка справочника сотрудников..."), {&cdsSotrudLU}},
        {6, QStringLiteral("Загрузка справочника объектов..."), {&cdsObektLU}},
        {7, QStringLiteral("Загрузка справочника центров затрат..."), {&cdsCentrzatLU}},
        {8, QStringLiteral("Загрузка справочника контрагентов..."), {&cdsPostavLU, &cdsPokupLU, &cdsCagentLU}},
        {9, QStringLiteral("Загрузка справочника фирм..."), {&cdsFirmLU}},
        {10, QStringLiteral("Загрузка справочника пользователей..."), {}},
        {11, QStringLiteral("Загрузка настроек..."),
         {&cdsUchInfo, &cdsKindDocLU, &cdsKindSpis, &cdsKindRealiz, &cdsKindCagent, &cdsKindNdsLU, &cdsOper}},
    };
    // value() gives an empty list for steps with nothing attached; datasets attached under an
    // index missing from this list, such as 2, are never opened.
    for (LoadingStep &step : steps)
        step.dataSets += m_addedToSteps.value(step.index);
    return steps;
}

void TDM::openAll(const std::function<void(int, const QString &)> &progress)
{
    // The connection handle is looked up once and shared by every dataset in every step.
    const QSqlDatabase db = FirebirdConnection::database(m_connectionName);
    for (const LoadingStep &step : loadingSteps()) {
        if (progress)
            progress(step.index, step.text);
        for (DataSet *dataSet : step.dataSets) {
            dataSet->query().setDatabase(db);
            // If open() throws, the loop stops there: later steps stay closed and UpdateVariables
            // is skipped.
            dataSet->open();
            // cdsTovarLU's SQL orders by NAME, and the ID index is set right after it opens.
            if (dataSet == &cdsTovarLU)
                cdsTovarLU.setIndexFieldNames(QStringLiteral("ID"));
        }
    }
    UpdateVariables();
}

void TDM::closeAll()
{
    for (DataSet *dataSet : dataSets())
        dataSet->close();
}

void TDM::UpdateVariables()
{
    TMyUchetOptions &o = m_settings;
    // The settings are reset first, so that when UCHINFO is closed or empty they hold
    // default-constructed values instead of the previous session's.
    o = TMyUchetOptions();
    DataSet &u = cdsUchInfo;
    if (u.isActive() && !u.isEmpty()) {
        // Only the first UCHINFO row is read.
        u.first();
        o.NAMEORG = text(u, "NAMEORG");
        o.RUKOVOD = text(u, "RUKOVOD");
        o.GLAVBUH = text(u, "GLAVBUH");
        o.ADRESORG = text(u, "ADRESORG");
        o.INN = text(u, "INN");
        o.KPP = text(u, "KPP");
        o.BANKNAME = text(u, "BANKNAME");
        o.SCHET = text(u, "SCHET");
        o.BANKBIK = text(u, "BANKBIK");
        o.KORSCHET = text(u, "KORSCHET");
        o.NACENKA = u.field("NACENKA")->asDecimal();
        o.DENED = text(u, "DENED");
        o.DENEDK = text(u, "DENEDK");
        // The third argument is used only when the column is NULL; for example, NDSVAR NULL gives
        // 1 and TOVAR_EANLEN NULL gives 13.
        o.KINDSPIS_ID = integer(u, "KINDSPIS_ID", -1);
        o.KINDREALIZ_ID = integer(u, "KINDREALIZ_ID", -1);
        o.DOVERDAYS = integer(u, "DOVERDAYS", 0);
        o.NALOG1_NAME = text(u, "NALOG1_NAME");
        o.STAVKANDS = u.field("STAVKANDS")->asDecimal();
        o.NALOG2_NAME = text(u, "NALOG2_NAME");
        o.STAVKANDS2 = u.field("STAVKANDS2")->asDecimal();
        o.USENALOG2F = flag(u, "USENALOG2F");
        o.NDSVAR = integer(u, "NDSVAR", 1);
        o.ZAPOMPRIHCENA = flag(u, "ZAPOMPRIHCENA");
        o.USESHTRIH = flag(u, "USESHTRIH");
        o.ARTL_DLINA = integer(u, "ARTL_DLINA", 0);
        o.EDIZM_DEF = integer(u, "EDIZM_DEF", -1);
        // The NULL state of CENA_UCH_DEF is kept separately, since asDecimal alone cannot show it.
        o.CENA_UCH_DEF_NULL = u.field("CENA_UCH_DEF")->isNull();
        o.CENA_UCH_DEF = u.field("CENA_UCH_DEF")->asDecimal();
        o.NUMSEP_SKLAD = flag(u, "NUMSEP_SKLAD");
        o.NUMSEP_KINDDOC = flag(u, "NUMSEP_KINDDOC");
        o.USE_PARAMS = flag(u, "USE_PARAMS");
        o.USE_SLOCAT = flag(u, "USE_SLOCAT");
        o.ARTL_FORM = integer(u, "ARTL_FORM", 2);
        o.TOVAR_EANCHECK = flag(u, "TOVAR_EANCHECK");
        o.TOVAR_EANLEN = integer(u, "TOVAR_EANLEN", 13);
        o.TOVAR_EAN_AFVAR = integer(u, "TOVAR_EAN_AFVAR", 0);
        o.SPISCONTROL = flag(u, "SPISCONTROL");
        o.SPISCONTROLSUM = flag(u, "SPISCONTROLSUM");
        o.CELYEROUND = flag(u, "CELYEROUND");
        o.CELYESHOWONLY = flag(u, "CELYESHOWONLY");
        o.SHOW_SPOSOPL = flag(u, "SHOW_SPOSOPL");
        o.CONTROL_COMMENT = flag(u, "CONTROL_COMMENT");
        o.SHOW_ZAKINFO = flag(u, "SHOW_ZAKINFO");
        o.AVAIL_PERIOD_DATE2 = flag(u, "AVAIL_PERIOD_DATE2");
        o.KOEF1_EDIZM_TITLE = text(u, "KOEF1_EDIZM_TITLE");
        o.KOEF2_EDIZM_TITLE = text(u, "KOEF2_EDIZM_TITLE");
        o.KOEF1_OPER = integer(u, "KOEF1_OPER", 1);
        o.KOEF2_OPER = integer(u, "KOEF2_OPER", 1);
        o.LOGPACKF = flag(u, "LOGPACKF");
        o.LOGPACKRECS = integer(u, "LOGPACKRECS", 0);
        o.KOLVO_NF_SET_TO_ONE = flag(u, "KOLVO_NF_SET_TO_ONE");
    }
    DataSet &groups = cdsParamGrLU;
    if (groups.isActive()) {
        const Field *name = groups.field(QStringLiteral("NAME"));
        // Captions come from the first rows, up to four, in the ID order of the query; with two
        // groups, ParamCaption[2] and [3] keep the values from the reset above.
        for (int i = 0; i < 4 && i < groups.rowCount(); ++i)
            o.ParamCaption[i] = groups.displayTextAt(i, name);
    }
}
