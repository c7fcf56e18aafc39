#pragma once

#include "platform/data/DataSet.h"

#include <QString>

// The goods rows of the goods book without windows: their statement and
// their fields as the goods card edits them. GoodsRecord builds its goods
// dataset from them; the goods benchmark opens them alone.
namespace GoodsRows {

struct FieldSpec
{
    const char *name;
    FieldType type;
    int sizeOrScale;
    const char *label;
};

// The goods of a group (:PAR_GR, -1 for every group) ordered by article;
// ORDER BY and WHERE on lines of their own.
QString sql();

// Defines the fields of goods before its first open (so controls bind to
// them at once): types, labels, required fields, prices kept within their
// columns, and CURPOSTAV_NAME looked up in suppliers (ID, NAME).
void define(DataSet &goods, DataSet *suppliers);

// Adds the fields of a table, each with its display label.
void defineFields(DataSet &dataSet, const FieldSpec *begin, const FieldSpec *end);
// A NUMERIC(15, scale) field refuses a value with more than 15 - scale digits
// before the point: it would be stored as typed in BIGINT but is not valid.
void limitToColumn(Field *field);

} // namespace GoodsRows
