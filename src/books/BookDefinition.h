#pragma once

#include "common/MetadataRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

// One way of ordering a book: the title the user sees and the field list of
// its ORDER BY.
struct BookSortOrder
{
    QString title;
    QString field;
};

// What a flat reference book window is made of: its number (the right that
// opens it), texts, statement, record dialog, the lookups it refreshes and how
// its IDs are issued. Made from the book's metadata row, or fixed for users.
struct BookDefinition
{
    int number = -1;
    QString caption;        // "Справочник: Единицы измерения"
    QString itemTitle;      // "Единица измерения"
    QString progName;       // "Edizm": window frmBookEdizm, dialog frmNewEdizm
    QString sql;            // ORDER BY on a line of its own
    QString updateTable;
    QStringList refreshList; // lookups reopened after every change
    QString idProcedure;    // empty: IDs are typed in the dialog
    QString generator;      // moved past imported IDs; empty: none
    QString helpTopic;
    QString exportFileName;
    QStringList copyColumns;
    QList<BookSortOrder> sortOrders; // none, one or two
    int gridKind = -1;
    // The column that only says whether a password is set (users): never
    // written back, never exported; an imported value is a password to hash.
    QString passwordField;
    QVector<TMTCOLUMN> columns;      // the dataset's fields; empty: the statement's own

    // The tree books: records sorted into groups.
    enum class Shape {
        Flat,       // a list
        Groups,     // a group table edited in the tree, with defaults per group
        Categories, // a fixed set of groups, only renamed
        SelfTree    // the record table is its own tree
    };
    Shape shape = Shape::Flat;
    QString groupSql;         // the tree: ID, PARENT_ID, NAME (and LEVELI)
    QString groupTable;
    QString groupLookupSql;   // ID, NAME, FULLPATH for the dialogs' choice of group
    QString groupIdProcedure;
    QString groupGenerator;
    QString defaultsSql;      // per group (GR_ID) the values a new record starts with
    QString defaultsTable;
    QString groupField = QStringLiteral("GR_ID"); // the records' group (PARENT_ID in a self tree)
    QString groupsExportFile;
    QString groupsExportSql;  // every group, for the exchange
    QString recordsExportSql; // every record, for the exchange

    QString windowName() const { return QStringLiteral("frmBook") + progName; }
    QString dialogName() const { return QStringLiteral("frmNew") + progName; }

    // A flat book from its metadata (texts already in the interface language).
    static BookDefinition fromMetadata(const TMTBOOK &book);
    // The users book, which has a fixed configuration.
    static BookDefinition users();
    // The tree books.
    static BookDefinition counterparties();
    static BookDefinition goods();
    static BookDefinition storagePlaces(const TMTBOOK &book);
    static BookDefinition parameters(const TMTBOOK &book);
    // The grid kind of a book number (column persistence); -1 for none.
    static int gridKindOf(int number);
    // The generator a book's IDs come from, moved after an import; empty for none.
    static QString generatorOf(int number);
};
