#pragma once

#include "MetadataRecords.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

// The metadata tables in the interface language: reference books with their
// columns, document kinds, journals and reports, each list in ORDERNUM order
// and without the rows switched off (ACTIVEFLAG 'F').
class TMETADATA
{
public:
    // languageSuffix picks the texts: "_RUS" or "_ENG".
    explicit TMETADATA(const QString &languageSuffix = QStringLiteral("_RUS"));

    QString languageSuffix() const { return m_suffix; }

    // Reads books (each with its columns), document kinds, journals and reports,
    // in that order. Throws DatabaseError; the lists then stay as they were.
    void Load(const QSqlDatabase &db);

    const QVector<TMTBOOK> &Books() const { return m_books; }
    const QVector<TMTDOCTYPE> &DocTypes() const { return m_docTypes; }
    const QVector<TMTJOURNAL> &Journals() const { return m_journals; }
    const QVector<TMTREPORT> &Reports() const { return m_reports; }

    // Copy the first entry with the ID into the caller's record; when none
    // has it, the record is left as it was and false comes back.
    bool GetBookById(int id, TMTBOOK &book) const;
    bool GetDocTypeById(int id, TMTDOCTYPE &docType) const;
    bool GetReportById(int id, TMTREPORT &report) const;

private:
    QString m_suffix;
    QVector<TMTBOOK> m_books;
    QVector<TMTDOCTYPE> m_docTypes;
    QVector<TMTJOURNAL> m_journals;
    QVector<TMTREPORT> m_reports;
};
