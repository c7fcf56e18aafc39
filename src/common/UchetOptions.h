#pragma once

#include "platform/data/Decimal.h"

#include <QString>

// The accounting settings of the one UCHINFO row, as the programs read them.
struct TMyUchetOptions
{
    QString NAMEORG, RUKOVOD, GLAVBUH, ADRESORG, INN, KPP, BANKNAME, SCHET, BANKBIK, KORSCHET;
    Decimal NACENKA;
    QString DENED, DENEDK;
    int KINDSPIS_ID = -1;
    int KINDREALIZ_ID = -1;
    int DOVERDAYS = 0;
    QString NALOG1_NAME;
    Decimal STAVKANDS;
    QString NALOG2_NAME;
    Decimal STAVKANDS2;
    bool USENALOG2F = false;
    int NDSVAR = 1; // 0 taxes on top of the price, 1 included in it
    bool ZAPOMPRIHCENA = false;
    bool USESHTRIH = false;
    int ARTL_DLINA = 0;
    int EDIZM_DEF = -1;
    Decimal CENA_UCH_DEF;
    bool CENA_UCH_DEF_NULL = true;
    bool NUMSEP_SKLAD = false;
    bool NUMSEP_KINDDOC = false;
    bool USE_PARAMS = false;
    bool USE_SLOCAT = false;
    int ARTL_FORM = 2;
    bool TOVAR_EANCHECK = false;
    int TOVAR_EANLEN = 13;
    int TOVAR_EAN_AFVAR = 0;
    bool SPISCONTROL = false;
    bool SPISCONTROLSUM = false;
    bool CELYEROUND = false;
    bool CELYESHOWONLY = false;
    bool SHOW_SPOSOPL = false;
    bool CONTROL_COMMENT = false;
    bool SHOW_ZAKINFO = false;
    bool AVAIL_PERIOD_DATE2 = false;
    QString KOEF1_EDIZM_TITLE, KOEF2_EDIZM_TITLE;
    int KOEF1_OPER = 1; // 1 multiply, 2 divide
    int KOEF2_OPER = 1;
    bool LOGPACKF = false;
    int LOGPACKRECS = 0;
    bool KOLVO_NF_SET_TO_ONE = false;

    // Captions of goods parameters 1..4: the names of the first four parameter groups.
    QString ParamCaption[4];
};
