#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVector>

struct DBKRecord
{
    int ID = 0;
    QString NAME;
};

// Identifier-name pairs of a small table (the program kinds of KINDAPPL), in
// ID order.
class DBKArray
{
public:
    // Reads "SELECT id, name FROM <table> ORDER BY id". The table name goes into
    // the text, so only a plain identifier is taken: anything else throws
    // DatabaseError without touching the list, as does a database error.
    void Load(const QSqlDatabase &db, const QString &table);
    void Clear() { m_records.clear(); }

    int Count() const { return int(m_records.size()); }
    const DBKRecord &At(int index) const { return m_records.at(index); }
    const QVector<DBKRecord> &Records() const { return m_records; }
    // The name of the first pair with the ID; empty when there is none.
    QString NameOf(int id) const;

private:
    QVector<DBKRecord> m_records;
};
