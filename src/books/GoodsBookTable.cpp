#include "GoodsBookTable.h"

#include "platform/data/StoredProc.h"
#include "shell/Session.h"

#include <QSqlError>
#include <QSqlQuery>

GoodsBookTable::GoodsBookTable(Session &session)
    : GoodsRecordHolder(session)
    , TreeBookTable(session, BookDefinition::goods(), record.goods)
{
}

void GoodsBookTable::startNew()
{
    requireRight();
    record.appendNew(currentGroupId());
}

bool GoodsBookTable::startCopy()
{
    requireRight();
    DataSet &goods = record.goods;
    const int source = goods.field(QStringLiteral("ID"))->asInteger();
    QVariantList copied;
    for (const QString &name : definition().copyColumns)
        copied << goods.value(name);
    record.appendNew(currentGroupId());
    for (int i = 0; i < definition().copyColumns.size(); ++i)
        goods.setValue(definition().copyColumns.at(i), copied.at(i));
    // Stored at once, with the barcodes and components of the goods copied,
    // so that the card shows the copy whole.
    const QSqlDatabase db = session().database();
    RecordSaveResult stored = SaveEditedRecord(goods, {}, [&]() {
        QSqlQuery copyParts(db);
        if (!copyParts.exec(QStringLiteral("EXECUTE PROCEDURE P_COPYPARTS %1, %2").arg(goods.field(QStringLiteral("ID"))->asInteger()).arg(source)))
            throw DatabaseError::fromSql(QStringLiteral("P_COPYPARTS"), copyParts.lastError());
    });
    if (!stored.saved) {
        goods.cancel();
        throw DatabaseError(stored.error);
    }
    m_copyId = stored.id;
    return true;
}

void GoodsBookTable::dropCopy()
{
    if (m_copyId < 0)
        return;
    DataSet &goods = record.goods;
    if (goods.locate(QStringLiteral("ID"), m_copyId)) {
        const bool atOnce = goods.applyOnPost();
        goods.setApplyOnPost(true);
        goods.remove();
        goods.setApplyOnPost(atOnce);
    }
    m_copyId = -1;
}

void GoodsBookTable::fillDefaults(DataSet &rows, bool withId) const
{
    // A goods of the book is filled by the card's rules (startNew); rows
    // read from a file take the tree book's defaults.
    if (&rows == &record.goods)
        return;
    TreeBookTable::fillDefaults(rows, withId);
}
