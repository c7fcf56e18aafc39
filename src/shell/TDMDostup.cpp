/*
 * Users' data module: the constructor names its three datasets and sets their SQL without binding
 * a connection, and closeAll closes each dataset listed by dataSets.
 */
#include "TDMDostup.h"

TDMDostup::TDMDostup(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DMDostup"));
    cdsDostupLU.setObjectName(QStringLiteral("cdsDostupLU"));
    cdsDostupLU.query().setSql(QStringLiteral("SELECT ID, NAME, COMMENT FROM SDOSTUP"));
    cdsDostupDLU.setObjectName(QStringLiteral("cdsDostupDLU"));
    cdsDostupDLU.query().setSql(QStringLiteral("SELECT ID, NAME FROM DOSTUPD"));
    cdsUser.setObjectName(QStringLiteral("cdsUser"));
    // cdsUser reads only these USERTAB columns, not every column.
    cdsUser.query().setSql(QStringLiteral("SELECT ID, LOGIN, FIO, COMMENT, APP_MANAG, APP_PROD, APP_KLAD, PROD_EN_CHCENA, "
                                          "PROD_EN_OTHDOCS, MAN_DATE_CUR, MAN_DATE_CURORMORE FROM USERTAB"));
}

void TDMDostup::closeAll()
{
    for (DataSet *dataSet : dataSets())
        dataSet->close();
}
