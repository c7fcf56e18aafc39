#pragma once

#include "TreeBookTable.h"

#include "catalogue/GoodsRecord.h"

// Keeps the goods record alive for the table over its goods.
struct GoodsRecordHolder
{
    explicit GoodsRecordHolder(Session &session) : record(session) {}
    GoodsRecord record;
};

// The goods book's rows: the goods of the goods card (GoodsRecord) in the
// tree of goods groups. A new goods is filled by the card's rules; a copy is
// stored at once with its barcodes and components.
class GoodsBookTable : private GoodsRecordHolder, public TreeBookTable
{
public:
    explicit GoodsBookTable(Session &session);

    GoodsRecord &goods() { return record; }

    void startNew() override;
    bool startCopy() override;
    void dropCopy() override;
    void fillDefaults(DataSet &rows, bool withId) const override;

private:
    int m_copyId = -1;
};
