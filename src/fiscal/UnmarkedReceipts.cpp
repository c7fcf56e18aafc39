/*
 * Matches the register's electronic journal against the DOCS table. Receipt records are filtered
 * to those whose reference names this database, reduced to the last one per document, and checked
 * for the CHECK_PRINTED flag. find yields the documents still lacking the flag, mark sets it in
 * one transaction, and describe formats one entry for the user.
 */
#include "UnmarkedReceipts.h"

#include "ReceiptPrinting.h"
#include "TapeText.h"
#include "common/NumberFormat.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/Transaction.h"

#include <QJsonObject>

namespace {

// Returns nothing for a record of another type, a reference that does not parse, or another
// database. An unreadable time stays invalid, and an unreadable total becomes a default Decimal.
std::optional<JournalReceipt> receiptOf(const QJsonObject &record, const QString &database)
{
    if (record.value(QLatin1String("type")).toString() != QLatin1String("receipt"))
        return std::nullopt;
    QString recordDatabase;
    int docId = -1;
    if (!ReceiptPrinting::parseReference(record.value(QLatin1String("reference")).toString(), recordDatabase, docId)
        || recordDatabase != database)
        return std::nullopt;
    JournalReceipt receipt;
    receipt.docId = docId;
    receipt.number = record.value(QLatin1String("number")).toInt();
    receipt.time = QDateTime::fromString(record.value(QLatin1String("time")).toString(), Qt::ISODate);
    receipt.total = Decimal::tryParse(record.value(QLatin1String("total")).toString()).value_or(Decimal());
    return receipt;
}

} // namespace

QString UnmarkedReceipts::databaseKey(const QSqlDatabase &db)
{
    // Host and name are joined by a colon, so "srv" and "shop.fdb" give "srv:shop.fdb". A database
    // without a host is its name alone.
    return db.hostName().isEmpty() ? db.databaseName() : db.hostName() + QLatin1Char(':') + db.databaseName();
}

std::optional<JournalReceipt> UnmarkedReceipts::lastFor(const ElectronicJournal &journal, const QString &database, int docId)
{
    std::optional<JournalReceipt> last;
    // The whole journal is scanned and each match overwrites the previous one, so the result is
    // the latest matching receipt, not the first.
    for (const QJsonObject &record : journal.records())
        if (const auto receipt = receiptOf(record, database); receipt && receipt->docId == docId)
            last = receipt;
    return last;
}

QList<UnmarkedReceipt> UnmarkedReceipts::find(const ElectronicJournal &journal, const QSqlDatabase &db)
{
    const QString database = databaseKey(db);
    QList<JournalReceipt> receipts; // the last one of each document
    for (const QJsonObject &record : journal.records()) {
        const auto receipt = receiptOf(record, database);
        if (!receipt)
            continue;
        // Dropping the earlier entry for the same document before appending keeps one entry per
        // document, placed where its last receipt is. Receipts for documents 5, 7, 5 leave 7 then
        // 5.
        receipts.erase(std::remove_if(receipts.begin(), receipts.end(),
                                      [&](const JournalReceipt &r) { return r.docId == receipt->docId; }),
                       receipts.end());
        receipts.append(*receipt);
    }
    QList<UnmarkedReceipt> result;
    // One prepared query serves every document; only the ID parameter changes.
    Query doc(QStringLiteral("SELECT KINDDOC_ID, NUMBERDOC, DATEDOC, CHECK_PRINTED FROM DOCS WHERE ID = :ID"), db);
    for (const JournalReceipt &receipt : std::as_const(receipts)) {
        doc.setParam(QStringLiteral("ID"), receipt.docId);
        QSqlQuery row = doc.select();
        // A document that has no row or that already carries the flag is not reported.
        if (!row.next() || flagIsTrue(row.value(3)))
            continue; // deleted since, or marked
        result.append({receipt, row.value(0).toInt(), row.value(1).toString(), row.value(2).toDate()});
    }
    return result;
}

void UnmarkedReceipts::mark(const QSqlDatabase &db, const QList<int> &docIds)
{
    Transaction transaction(db);
    Query update(QStringLiteral("UPDATE DOCS SET CHECK_PRINTED = 'T' WHERE ID = :ID"), db);
    for (int id : docIds) {
        update.setParam(QStringLiteral("ID"), id);
        // An update that touches no row means the document is gone. Throwing before commit leaves
        // none of the list's marks committed.
        if (update.exec() == 0)
            throw DatabaseError(QStringLiteral("Документ ID=%1 не найден: он удален.").arg(id));
    }
    transaction.commit();
}

QString UnmarkedReceipts::describe(const UnmarkedReceipt &unmarked, const QString &kindName)
{
    return QStringLiteral("%1 № %2 от %3: чек № %4 на сумму %5")
        .arg(kindName, unmarked.number, unmarked.date.toString(RegionalForm::ShortDateFormat))
        .arg(unmarked.receipt.number)
        .arg(TapeText::money(unmarked.receipt.total));
}
