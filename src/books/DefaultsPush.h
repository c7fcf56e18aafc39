#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class DataSet;

// Pushes a group's defaults down the tree: into the defaults of its
// subgroups, or into the records of the group (and of its subgroups). The
// statements are made of the book's own table, procedure and field names;
// the values are bound.
class DefaultsPush
{
public:
    struct Field
    {
        QString name;
        QString title; // shown for the records' push
    };
    using Item = QPair<int, QString>; // ID and name

    DefaultsPush(const QSqlDatabase &db, QString defaultsTable, QString groupTable, QString recordTable, QString descendants,
                 QList<Field> fields, bool ordinaryRecordsOnly);
    static DefaultsPush counterparties(const QSqlDatabase &db);
    static DefaultsPush goods(const QSqlDatabase &db);

    // What would change: the subgroups (direct ones, or all below with nested),
    // the records of the group (and of all below with nested).
    QList<Item> groups(int group, bool nested) const;
    QList<Item> records(int group, bool nested) const;
    // The titles of the fields whose default is set: what the records' push writes.
    QStringList recordFieldTitles(const DataSet &defaults) const;

    // Writes the defaults row's values; in the subgroups an empty default
    // empties the field, in the records it is left alone. Returns the rows changed.
    int intoGroups(int group, bool nested, const DataSet &defaults) const;
    int intoRecords(int group, bool nested, const DataSet &defaults) const;

private:
    QString groupCondition(bool nested) const;
    QString recordCondition(bool nested) const;
    QList<Item> list(const QString &sql, int group) const;
    int update(const QString &table, const QString &condition, int group, const DataSet &defaults, bool skipEmpty) const;

    QSqlDatabase m_db;
    QString m_defaultsTable;
    QString m_groupTable;
    QString m_recordTable;
    QString m_descendants;
    QList<Field> m_fields;
    bool m_ordinaryOnly;
};
