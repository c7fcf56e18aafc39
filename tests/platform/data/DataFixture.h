/*
 * Builds the schema and the four starting items that both data-layer test classes rely on. Item 3
 * holds the largest price NUMERIC(15,2) can keep. Item 4 is NULL in every column but ID, NAME and
 * PRICE. Item 1 carries a text blob.
 */
#pragma once

#include "TestDatabase.h"

// Tables of the data-layer tests, made in a fresh database: goods-like items
// with every column type the programs use, and their groups for lookups.
inline void createDataLayerTables(TestDatabase &database)
{
    database.exec(QStringLiteral(
        "CREATE TABLE T_GROUPS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40) NOT NULL)"));
    // The UNIQUE constraint on NAME gives the apply tests a server refusal whose text carries
    // UNQ1_T_ITEMS.
    database.exec(QStringLiteral(
        "CREATE TABLE T_ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40) NOT NULL, "
        "PRICE NUMERIC(15,2), QTY NUMERIC(15,3), DISC NUMERIC(15,6), ACTIVE CHAR(1) DEFAULT 'T', "
        "GR_ID INTEGER, MADE DATE, NOTE BLOB SUB_TYPE 1, "
        "CONSTRAINT UNQ1_T_ITEMS UNIQUE (NAME))"));
    database.exec(QStringLiteral("INSERT INTO T_GROUPS VALUES (1, 'Продукты')"));
    database.exec(QStringLiteral("INSERT INTO T_GROUPS VALUES (2, 'Хозтовары')"));
    database.exec(QStringLiteral("INSERT INTO T_ITEMS VALUES (1, 'Хлеб', 45.50, 10, 0, 'T', 1, '2026-01-15', 'свежий')"));
    database.exec(QStringLiteral("INSERT INTO T_ITEMS VALUES (2, 'Молоко', 89.90, 2.5, 1.5, 'T', 1, '2026-01-16', NULL)"));
    // Row 3 is the only inactive item ('F'), and its price has all 15 digits of the column.
    database.exec(QStringLiteral("INSERT INTO T_ITEMS VALUES (3, 'Мыло', 9999999999999.99, 1, NULL, 'F', 2, NULL, NULL)"));
    // The explicit NULL for ACTIVE overrides the 'T' default, so the filter tests find a row with
    // ACTIVE IS NULL.
    database.exec(QStringLiteral("INSERT INTO T_ITEMS VALUES (4, 'Ведро', 350, NULL, NULL, NULL, NULL, NULL, NULL)"));
}
