#pragma once

#include <QString>
#include <QVector>

// Rows of the metadata tables as the windows use them. Language-dependent
// texts hold the interface language's column (NAME_RUS or NAME_ENG, ...).
// Reference columns without a value hold -1, sizes without a value 0.

// A dataset field of a reference book (MTCOLUMN).
struct TMTCOLUMN
{
    int ID = -1;
    QString FIELDTYPE;
    QString FIELDNAME;
    int DISPLAYWIDTH = 0;
    int FIELDSIZE = 0;
    bool REQUIRED = false;
    QString FIELDKIND;
    QString KEYFIELDS;
    QString LOOKUPDATASET;
    QString LOOKUPKEYFIELDS;
    QString LOOKUPRESULTFIELD;
    QString NAME;
    QString SHORTNAME;
    bool COPYFLAG = false;
    bool SORTFLAG = false;
    QString TYP;
    int BOOK_ID = -1;
    int JOURNAL_ID = -1;
    int DOCTYPE_ID = -1;
};

// A reference book (MTBOOK) with its columns in their order.
struct TMTBOOK
{
    int ID = -1;
    QString NAME;
    QString TYP;
    QString TABNAME;
    QString TABNAMEG;
    QString QUERY;
    QString NAMEITEM;
    QString NAMEITEMPL;
    QString PROGNAME;
    QString CDSLUAR;
    QString PN_GETBOOKID;
    QVector<TMTCOLUMN> Columns;
};

// A document kind (MTDOCTYPE).
struct TMTDOCTYPE
{
    int ID = -1;
    QString NAME;
    int OPER = 0;
    int OPERJ = 0;
    int KINDZAK_ID = -1;
};

struct TMTJOURNAL
{
    int ID = -1;
    QString NAME;
};

struct TMTREPORT
{
    int ID = -1;
    QString NAME;
};
