/*
 * Loads the metadata tables into lists of records through Query objects. readAll runs a select and
 * turns each row into a record with a lambda that reads columns by name through MetaRow. MetaRow
 * trims CHAR padding, picks language columns by suffix, maps NULL numbers to given defaults and
 * throws DatabaseError for a missing column. Load fills books, each book's columns, document
 * kinds, journals and reports into local lists first; the Get...ById lookups then search the
 * stored lists.
 */
#include "TMETADATA.h"

#include "CommonStatements.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// One row of a metadata query, read by column name; a missing column is a
// database that does not match the program (or a suffix it does not have).
class MetaRow
{
public:
    // Holds a reference to the query, so a MetaRow is valid only while that query stays on the
    // same row; readAll makes a fresh one for each row.
    MetaRow(const QSqlQuery &query, const QString &table, const QString &suffix)
        : m_query(query), m_record(query.record()), m_table(table), m_suffix(suffix) {}

    QVariant value(const QString &column) const
    {
        const int index = m_record.indexOf(column);
        // The message names the table and the column, e.g. table MTBOOK without NAME_ENG when the
        // suffix is _ENG.
        if (index < 0)
            throw DatabaseError(QStringLiteral("В таблице %1 нет столбца %2").arg(m_table, column));
        return m_query.value(index);
    }
    // CHAR columns come back blank-padded; no metadata text ends in blanks.
    QString text(const QString &column) const
    {
        QString s = value(column).toString();
        qsizetype end = s.size();
        // Only trailing spaces go; leading blanks and other whitespace stay.
        while (end > 0 && s.at(end - 1) == QLatin1Char(' '))
            --end;
        s.truncate(end);
        return s;
    }
    // The interface language's column: NAME -> NAME_RUS or NAME_ENG.
    QString localText(const QString &column) const { return text(column + m_suffix); }
    int number(const QString &column, int ifNull) const
    {
        const QVariant v = value(column);
        // NULL gives ifNull; any other value goes through toInt.
        return v.isNull() ? ifNull : v.toInt();
    }
    bool flag(const QString &column) const { return flagIsTrue(value(column)); }

private:
    const QSqlQuery &m_query;
    QSqlRecord m_record;
    QString m_table;
    QString m_suffix;
};

template <typename Record, typename Read>
QVector<Record> readAll(const Query &query, const QString &table, const QString &suffix, Read read)
{
    QVector<Record> records;
    QSqlQuery rows = query.select();
    while (rows.next())
        records.append(read(MetaRow(rows, table, suffix)));
    return records;
}

template <typename Record>
bool copyById(const QVector<Record> &records, int id, Record &out)
{
    for (const Record &record : records) {
        // A linear scan that stops at the first record with the ID, so a later record with a
        // duplicate ID is never returned.
        if (record.ID == id) {
            out = record;
            return true;
        }
    }
    return false;
}

} // namespace

TMETADATA::TMETADATA(const QString &languageSuffix)
    : m_suffix(languageSuffix)
{
}

void TMETADATA::Load(const QSqlDatabase &db)
{
    const Query bookQuery(CommonStatements::metadataBooks(), db);
    QVector<TMTBOOK> books = readAll<TMTBOOK>(bookQuery, QStringLiteral("MTBOOK"), m_suffix, [](const MetaRow &r) {
        TMTBOOK b;
        b.ID = r.number(QStringLiteral("ID"), -1);
        // localText reads NAME_RUS or NAME_ENG, by the suffix given to the constructor.
        b.NAME = r.localText(QStringLiteral("NAME"));
        b.TYP = r.text(QStringLiteral("TYP"));
        b.TABNAME = r.text(QStringLiteral("TABNAME"));
        b.TABNAMEG = r.text(QStringLiteral("TABNAMEG"));
        b.QUERY = r.text(QStringLiteral("QUERY"));
        b.NAMEITEM = r.localText(QStringLiteral("NAMEITEM"));
        b.NAMEITEMPL = r.localText(QStringLiteral("NAMEITEMPL"));
        b.PROGNAME = r.text(QStringLiteral("PROGNAME"));
        b.CDSLUAR = r.text(QStringLiteral("CDSLUAR"));
        b.PN_GETBOOKID = r.text(QStringLiteral("PN_GETBOOKID"));
        return b;
    });

    // Not const because BOOKID is set again for each book, so the column query runs once per book.
    Query columnQuery(CommonStatements::bookColumns(), db);
    for (TMTBOOK &book : books) {
        columnQuery.setParam(QStringLiteral("BOOKID"), book.ID);
        book.Columns = readAll<TMTCOLUMN>(columnQuery, QStringLiteral("MTCOLUMN"), m_suffix, [](const MetaRow &r) {
            TMTCOLUMN c;
            c.ID = r.number(QStringLiteral("ID"), -1);
            c.FIELDTYPE = r.text(QStringLiteral("FIELDTYPE"));
            c.FIELDNAME = r.text(QStringLiteral("FIELDNAME"));
            // Missing sizes read as 0, missing IDs as -1.
            c.DISPLAYWIDTH = r.number(QStringLiteral("DISPLAYWIDTH"), 0);
            c.FIELDSIZE = r.number(QStringLiteral("FIELDSIZE"), 0);
            c.REQUIRED = r.flag(QStringLiteral("REQUIRED"));
            c.FIELDKIND = r.text(QStringLiteral("FIELDKIND"));
            c.KEYFIELDS = r.text(QStringLiteral("KEYFIELDS"));
            c.LOOKUPDATASET = r.text(QStringLiteral("LOOKUPDATASET"));
            c.LOOKUPKEYFIELDS = r.text(QStringLiteral("LOOKUPKEYFIELDS"));
            c.LOOKUPRESULTFIELD = r.text(QStringLiteral("LOOKUPRESULTFIELD"));
            c.NAME = r.localText(QStringLiteral("NAME"));
            c.SHORTNAME = r.localText(QStringLiteral("SHORTNAME"));
            c.COPYFLAG = r.flag(QStringLiteral("COPYFLAG"));
            c.SORTFLAG = r.flag(QStringLiteral("SORTFLAG"));
            c.TYP = r.text(QStringLiteral("TYP"));
            c.BOOK_ID = r.number(QStringLiteral("BOOK_ID"), -1);
            c.JOURNAL_ID = r.number(QStringLiteral("JOURNAL_ID"), -1);
            c.DOCTYPE_ID = r.number(QStringLiteral("DOCTYPE_ID"), -1);
            return c;
        });
    }

    const Query docTypeQuery(CommonStatements::metadataDocTypes(), db);
    // Document kinds take 0 for a NULL OPER or OPERJ, and -1 for a NULL KINDZAK_ID.
    QVector<TMTDOCTYPE> docTypes = readAll<TMTDOCTYPE>(docTypeQuery, QStringLiteral("MTDOCTYPE"), m_suffix, [](const MetaRow &r) {
        TMTDOCTYPE d;
        d.ID = r.number(QStringLiteral("ID"), -1);
        d.NAME = r.localText(QStringLiteral("NAME"));
        d.OPER = r.number(QStringLiteral("OPER"), 0);
        d.OPERJ = r.number(QStringLiteral("OPERJ"), 0);
        d.KINDZAK_ID = r.number(QStringLiteral("KINDZAK_ID"), -1);
        return d;
    });

    const Query journalQuery(CommonStatements::metadataJournals(), db);
    QVector<TMTJOURNAL> journals = readAll<TMTJOURNAL>(journalQuery, QStringLiteral("MTJOURNAL"), m_suffix, [](const MetaRow &r) {
        // Journals and reports carry just an ID and a localized name.
        return TMTJOURNAL{r.number(QStringLiteral("ID"), -1), r.localText(QStringLiteral("NAME"))};
    });

    const Query reportQuery(CommonStatements::metadataReports(), db);
    QVector<TMTREPORT> reports = readAll<TMTREPORT>(reportQuery, QStringLiteral("MTREPORT"), m_suffix, [](const MetaRow &r) {
        return TMTREPORT{r.number(QStringLiteral("ID"), -1), r.localText(QStringLiteral("NAME"))};
    });

    // The members change only after every query has run, so a DatabaseError from any of them
    // leaves the previous lists in place.
    m_books = std::move(books);
    m_docTypes = std::move(docTypes);
    m_journals = std::move(journals);
    m_reports = std::move(reports);
}

bool TMETADATA::GetBookById(int id, TMTBOOK &book) const
{
    return copyById(m_books, id, book);
}

bool TMETADATA::GetDocTypeById(int id, TMTDOCTYPE &docType) const
{
    return copyById(m_docTypes, id, docType);
}

bool TMETADATA::GetReportById(int id, TMTREPORT &report) const
{
    return copyById(m_reports, id, report);
}
