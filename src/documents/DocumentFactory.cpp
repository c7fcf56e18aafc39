/*
 * Creates, copies and deletes documents. A new header is built as a single row over DOCS, with
 * defaults per kind and, for derived documents, values from a source document. storeNewHeader then
 * stores it: under the period lock it checks the period is open and draws the number, then marks
 * the header a draft and runs the given fill in the same apply. The fill copies lines or takes
 * them from stock through stored procedures, and refuses when stock would be overdrawn.
 * DeleteDocument checks rights, warehouse, the user's answer and the period before it deletes.
 */
#include "DocumentFactory.h"
#include "shell/Session.h"

#include "DocumentDataSets.h"
#include "DocumentDesk.h"
#include "DocumentKinds.h"
#include "DocumentNumbering.h"
#include "DocumentStatements.h"
#include "WriteOffControl.h"
#include "common/ActionLog.h"
#include "common/NumberFormat.h"
#include "platform/data/Apply.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataRoutines.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/MessageBoxApp.h"
#include "shell/TDM.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace {

// Tries to draw a number under the period lock this many times before the
// conflict with other workstations is reported.
constexpr int kNumberAttempts = 5;

// The source document's header as a row of values by column name.
QVariantMap readSource(Session &session, int sourceId)
{
    // Column names are upper-cased so that lookups such as "KINDDOC_ID" match whatever case the
    // driver reports.
    Query source(DocumentStatements::sourceHeader(), session.database());
    source.setParam(QStringLiteral("DOC_ID"), sourceId);
    QSqlQuery row = source.select();
    // Throws, so the caller's creation or copy stops here.
    if (!row.next())
        throw DatabaseError(QStringLiteral("Исходный документ ID=%1 не найден: возможно, он удален.").arg(sourceId));
    QVariantMap values;
    for (int i = 0; i < row.record().count(); ++i)
        values.insert(row.record().fieldName(i).toUpper(), row.value(i));
    return values;
}

// The source's short date, then " № " and its number, used in the ground and comment texts.
QString groundText(const QVariantMap &source)
{
    return source.value(QStringLiteral("DATEDOC")).toDate().toString(RegionalForm::ShortDateFormat)
           + QStringLiteral(" № ") + source.value(QStringLiteral("NUMBERDOC")).toString();
}

void periodMustBeOpen(Session &session, const QVariant &periodId)
{
    Query period(DocumentStatements::periodState(), session.database());
    period.setParam(QStringLiteral("ID"), periodId);
    QSqlQuery row = period.select();
    // A missing period row counts as closed, the same as a state that does not trim to "*".
    if (!row.next() || row.value(0).toString().trimmed() != QLatin1String("*"))
        throw DatabaseError(QStringLiteral("Рабочий период закрыт: документ в нем создать нельзя."));
}

// Inserts one new header row: the number is drawn under a lock on the period
// row, so two workstations never store the same number in one series; then
// runs the statements that fill the document in the same transaction.
void storeNewHeader(Session &session, DataSet &header, int kind, const std::function<void()> &fill)
{
    const QSqlDatabase db = session.database();
    const QVariant periodId = header.value(QStringLiteral("RPERIOD_ID"));
    // Only a DatabaseError raised before the lock was taken is retried. A failure after that
    // (closed period, numbering, fill) and any ApplyError is rethrown at once.
    for (int attempt = 1;; ++attempt) {
        bool locked = false;
        try {
            applyUpdates({&header}, db,
                         [&]() {
                             Query lock(DocumentStatements::lockPeriod(), db);
                             lock.setParam(QStringLiteral("ID"), periodId);
                             QSqlQuery row = lock.select();
                             // The lock counts as failed only when no row came back and the query
                             // reports an error; no row without an error passes.
                             if (!row.next() && row.lastError().isValid())
                                 throw DatabaseError(QStringLiteral("Рабочий период занят другим рабочим местом."),
                                                     row.lastError().databaseText());
                             // Set before the period check, so a closed period is not retried.
                             locked = true;
                             periodMustBeOpen(session, periodId);
                             header.edit();
                             // The header was posted with NUMBERDOC 0; the real number is drawn
                             // only now, after the lock, and edited in.
                             header.setValue(QStringLiteral("NUMBERDOC"), NextNumberIn(SeriesOf(session, kind), db));
                             header.post();
                         },
                         [&]() {
                             // Unsaved until the editor saves it: removed at the next login if this
                             // connection ends before that.
                             Query draft(DocumentStatements::markDraft(), db);
                             draft.setParam(QStringLiteral("ID"), header.value(QStringLiteral("ID")));
                             draft.exec();
                             fill();
                         });
            return;
        } catch (const ApplyError &) {
            throw;
        } catch (const DatabaseError &) {
            // Another workstation held the period: draw the number again.
            if (locked || attempt >= kNumberAttempts)
                throw;
            // The waits grow with each attempt: 100, 200, 300 and 400 ms after attempts 1 to 4. A
            // fifth failure is rethrown.
            QThread::msleep(100 * attempt);
        }
    }
}

int GetSourceKind(Session &session, int sourceId)
{
    Query source(DocumentStatements::kindOf(), session.database());
    source.setParam(QStringLiteral("ID"), sourceId);
    return GetSingleInt(source, QStringLiteral("KINDDOC_ID"));
}

// Lines made in one go take no more from stock than one typed in the line
// dialog may: the whole creation is refused and nothing is stored.
void refuseOverdrawn(Session &session, int docId)
{
    // An empty refusal text means the write-off is allowed.
    const QString refusal = DocumentWriteOffRefusal(session, docId);
    if (!refusal.isEmpty())
        throw WriteOffRefusedError(QStringLiteral("Документ не создан.\n") + refusal);
}

void openEmptyHeader(DataSet &header)
{
    header.query().setSql(DocumentStatements::header());
    header.query().setParam(QStringLiteral("ID"), -1);
    header.setUpdateTable(QStringLiteral("DOCS"));
    header.open();
}

int newDocumentId(Session &session, int logId)
{
    // The id is drawn and logged before anything is stored, so a refused creation leaves that id
    // unused.
    const int id = nextId(QStringLiteral("GET_DOCS_ID"), QStringLiteral("ID"), session.database());
    session.log().setDocId(logId, id);
    return id;
}

} // namespace

QDate NewDocumentDate(const QDate &today, const QDate &periodStart, const QDate &periodEnd)
{
    // Both bounds are inclusive. For example, today 10 March with a January period gives 31
    // January; a date inside the period gives today.
    return (today >= periodStart && today <= periodEnd) ? today : periodEnd;
}

int CreateDocument(Session &session, int kind, CreateMode mode, int orderId, int sourceId, DocumentDesk *desk)
{
    const LogRecord log(session.log(), 1, QStringLiteral("Код вида документа: %1 ...").arg(kind));
    if (desk)
        emit desk->creating(kind);
    if (!session.rights().mayCreateKind(kind)) {
        MessageBoxApp(QStringLiteral("Нет доступа к созданию новых документов данного типа"), QMessageBox::Ok,
                      QMessageBox::Information);
        return -1;
    }

    std::optional<FillFromStockChoice> stockChoice;
    // The stock choice is asked before the id is drawn. Without a desk, FromStock fills nothing,
    // and an empty choice fills nothing either.
    if (mode == CreateMode::FromStock && desk)
        stockChoice = desk->chooseFillFromStock(session.TGL.SkladId != -2);

    const int id = newDocumentId(session, log.id());
    DataSet header;
    openEmptyHeader(header);
    header.append();
    header.setValue(QStringLiteral("ID"), id);
    header.setValue(QStringLiteral("KINDDOC_ID"), kind);
    header.setValue(QStringLiteral("RPERIOD_ID"), session.TGL.RPeriodId);
    header.setValue(QStringLiteral("DATEDOC"), NewDocumentDate(QDate::currentDate(), session.TGL.RPeriodDate1, session.TGL.RPeriodDate2));
    header.setValue(QStringLiteral("NUMBERDOC"), 0);
    // Under -2, SKLAD_ID is left unset.
    if (session.TGL.SkladId != -2)
        header.setValue(QStringLiteral("SKLAD_ID"), session.TGL.SkladId);
    header.setValue(QStringLiteral("SUMMA"), QVariant::fromValue(Decimal()));
    header.setValue(QStringLiteral("CREATOR_ID"), session.TGL.UserId);
    header.setValue(QStringLiteral("MODIFIER_ID"), session.TGL.UserId);
    header.setValue(QStringLiteral("CHECK_PRINTED"), QStringLiteral("F"));
    header.setValue(QStringLiteral("DOSTFAKT"), QStringLiteral("F"));
    header.setValue(QStringLiteral("NDSVDOC"), session.UchetOptions.NDSVAR);
    header.setValue(QStringLiteral("SPOSOPL"), 1);
    if (orderId != -1)
        header.setValue(QStringLiteral("ZAKDOC_ID"), orderId);
    // -1 is put into the kind's reference fields, the same "none" that the import fills in.
    switch (kind) {
    case Prihod: case PrihodVoz: header.setValue(QStringLiteral("POSTAV_ID"), -1); break;
    case Rashod: case RashodVoz: case VvodOstSoob: case SpisOstSoob: header.setValue(QStringLiteral("OBEKT_ID"), -1); break;
    case Doveren:
        header.setValue(QStringLiteral("POSTAV_ID"), -1);
        header.setValue(QStringLiteral("SOTRUD_ID"), -1);
        break;
    case CagentOstatok: case CagentRaschet: header.setValue(QStringLiteral("POKUP_ID"), -1); break;
    default: break;
    }
    if (IsSaleKind(kind)) {
        header.setValue(QStringLiteral("POKUP_ID"), -1);
        // The sale takes the first firm of the book only when the book is not empty.
        if (!session.DM().cdsFirmLU.isEmpty())
            header.setValue(QStringLiteral("FIRMA_ID"), session.DM().cdsFirmLU.valueAt(0, session.DM().cdsFirmLU.field(QStringLiteral("ID"))));
        for (const char *total : {"SUMMA_REALIZB", "SKIDKAPR", "SUMMA_SKIDKA", "SUMMA_REALIZ", "SUMMA_NDS", "SUMMA_W_NDS"})
            header.setValue(QLatin1String(total), QVariant::fromValue(Decimal()));
    }

    int sourceKind = -1;
    // sourceKind stays -1 unless there is a source; CagentRaschet and the Realiz pricing below
    // branch on it.
    if (mode == CreateMode::FromSource) {
        const QVariantMap source = readSource(session, sourceId);
        sourceKind = source.value(QStringLiteral("KINDDOC_ID")).toInt();
        const auto copy = [&](const char *column) { header.setValue(QLatin1String(column), source.value(QLatin1String(column))); };
        const QString basedOn = QStringLiteral("Создан на основании: ") + source.value(QStringLiteral("KINDDOC_NAME")).toString()
                                + QStringLiteral(" от ") + groundText(source);
        copy("DATEDOC");
        if (kind == PrihKassa || kind == RashKassa) {
            // The cash the buyer pays: the sum with taxes (equal to the sales sum when they are included).
            header.setValue(QStringLiteral("SUMMA"), source.value(QStringLiteral("SUMMA_W_NDS")));
            header.setValue(QStringLiteral("OSNOVANIE"), QStringLiteral("Реализация от ") + groundText(source));
        } else if (kind == CagentRaschet) {
            if (sourceKind == Prihod) {
                header.setValue(QStringLiteral("POKUP_ID"), source.value(QStringLiteral("POSTAV_ID")));
                header.setValue(QStringLiteral("SUMMA"), source.value(QStringLiteral("SUMMA")));
            } else if (sourceKind == Realiz) {
                header.setValue(QStringLiteral("POKUP_ID"), source.value(QStringLiteral("POKUP_ID")));
                const QVariant withTaxes = source.value(QStringLiteral("SUMMA_W_NDS"));
                // A null sum gives 0. For example, SUMMA_W_NDS 1500.00 gives SUMMA -1500.00.
                header.setValue(QStringLiteral("SUMMA"),
                                QVariant::fromValue(-(withTaxes.isNull() ? Decimal() : Decimal::parse(withTaxes.toString()))));
            }
            header.setValue(QStringLiteral("COMMENT"), basedOn);
        } else {
            for (const char *column : {"SUMMA", "SUMMA_REALIZB", "SKIDKAPR", "SUMMA_SKIDKA", "SUMMA_REALIZ", "SUMMA_NDS",
                                       "SUMMA_NDS2", "SUMMA_W_NDS", "SKLADKOR_ID", "POSTAV_ID", "POKUP_ID"})
                copy(column);
            // A Prihod does not take the source's SOTRUD_ID.
            if (kind != Prihod)
                copy("SOTRUD_ID");
            header.setValue(QStringLiteral("COMMENT"), basedOn);
        }
    }
    header.post();

    // Cash documents and CagentRaschet take only header values from the source, never its lines.
    const bool copiesLines = mode == CreateMode::FromSource && kind != PrihKassa && kind != RashKassa && kind != CagentRaschet;
    storeNewHeader(session, header, kind, [&]() {
        if (copiesLines) {
            StoredProc copyLines(QStringLiteral("P_COPYMOVES"), session.database());
            copyLines.setParam(QStringLiteral("DESTDOC_ID"), id);
            copyLines.setParam(QStringLiteral("SOURDOC_ID"), sourceId);
            copyLines.execute();
            // Lines copied into a Realiz from a Prihod or Perem are priced again by P_CALCMOVES,
            // then P_RECALCDOC recomputes the totals.
            if (kind == Realiz && (sourceKind == Prihod || sourceKind == Perem)) {
                StoredProc price(QStringLiteral("P_CALCMOVES"), session.database());
                price.setParam(QStringLiteral("DOC_ID"), id);
                price.setParam(QStringLiteral("KINDREALIZ_ID"), session.UchetOptions.KINDREALIZ_ID);
                price.setParam(QStringLiteral("NDSVDOC"), header.value(QStringLiteral("NDSVDOC")));
                price.execute();
                StoredProc totals(QStringLiteral("P_RECALCDOC"), session.database());
                totals.setParam(QStringLiteral("DOC_ID"), id);
                totals.setParam(QStringLiteral("REALIZ_FLAG"), 1);
                totals.execute();
            }
        }
        if (stockChoice) {
            StoredProc fill(QStringLiteral("P_FILLMOVES_FROMNALICH"), session.database());
            fill.setParam(QStringLiteral("DESTDOC_ID"), id);
            fill.setParam(QStringLiteral("RPERIOD_ID"), session.TGL.RPeriodId);
            fill.setParam(QStringLiteral("SKLAD_ID"), stockChoice->skladId);
            fill.setParam(QStringLiteral("NOMENK_VAR"), stockChoice->nomenkVar);
            fill.setParam(QStringLiteral("TOVAR_ID"), stockChoice->tovarId);
            fill.setParam(QStringLiteral("TOVARGR_ID"), stockChoice->tovarGrId);
            fill.setParam(QStringLiteral("SORT_VAR"), stockChoice->sortVar);
            fill.execute();
        }
        // Checked only when lines were added. The refusal is thrown inside storeNewHeader's fill
        // and is not retried there.
        if (copiesLines || stockChoice)
            refuseOverdrawn(session, id);
    });

    if (desk) {
        // The editor opens only after storing. Its third argument is true for every mode except
        // Empty.
        desk->openEditor(id, true, mode != CreateMode::Empty);
        emit desk->created(id);
    }
    return id;
}

int CreateDerivedDocument(Session &session, int newKind, int sourceId, DocumentDesk *desk)
{
    // Returns -1 without a message when the kind is not visible. A source of an order kind is also
    // passed as orderId, so the new header gets ZAKDOC_ID.
    if (!session.rights().maySeeKind(newKind))
        return -1;
    const int sourceKind = GetSourceKind(session, sourceId);
    return CreateDocument(session, newKind, CreateMode::FromSource, IsOrderKind(sourceKind) ? sourceId : -1, sourceId, desk);
}

int CopyDocument(Session &session, int sourceId, DocumentDesk *desk)
{
    // The copy keeps the source's period and date, so storeNewHeader checks the source's period,
    // not the session's.
    const LogRecord log(session.log(), 2, QStringLiteral("Код исходного документа: %1 ...").arg(sourceId));
    const QVariantMap source = readSource(session, sourceId);
    const int kind = source.value(QStringLiteral("KINDDOC_ID")).toInt();
    if (!session.rights().mayCreateKind(kind)) {
        MessageBoxApp(QStringLiteral("Нет доступа к созданию новых документов данного типа"), QMessageBox::Ok,
                      QMessageBox::Information);
        return -1;
    }
    const int id = newDocumentId(session, log.id());
    DataSet header;
    openEmptyHeader(header);
    header.append();
    header.setValue(QStringLiteral("ID"), id);
    header.setValue(QStringLiteral("NUMBERDOC"), 0);
    for (const char *column : {"KINDDOC_ID", "RPERIOD_ID", "DATEDOC", "SUMMA", "SUMMA_REALIZB", "SKIDKAPR", "SUMMA_SKIDKA",
                               "SUMMA_REALIZ", "SUMMA_NDS", "SUMMA_NDS2", "SUMMA_W_NDS", "SKLAD_ID", "SKLADKOR_ID",
                               "POSTAV_ID", "SOTRUD_ID", "OBEKT_ID", "POKUP_ID", "OSNOVANIE", "COMMENT", "SOPRDOC",
                               "PLATDOC", "NDSVDOC", "FIRMA_ID", "SPOSOPL", "DOSTDATE", "DOSTFAKT"})
        header.setValue(QLatin1String(column), source.value(QLatin1String(column)));
    header.setValue(QStringLiteral("CREATOR_ID"), session.TGL.UserId);
    header.setValue(QStringLiteral("MODIFIER_ID"), session.TGL.UserId);
    header.setValue(QStringLiteral("CHECK_PRINTED"), QStringLiteral("F"));
    header.post();
    // A copy always takes the source's lines, and these are always checked against stock.
    storeNewHeader(session, header, kind, [&]() {
        StoredProc copyLines(QStringLiteral("P_COPYMOVES"), session.database());
        copyLines.setParam(QStringLiteral("DESTDOC_ID"), id);
        copyLines.setParam(QStringLiteral("SOURDOC_ID"), sourceId);
        copyLines.execute();
        refuseOverdrawn(session, id);
    });
    if (desk) {
        desk->openEditor(id, true, true);
        emit desk->created(id);
    }
    return id;
}

bool DeleteDocument(Session &session, int docId)
{
    Query doc(DocumentStatements::forDeleting(), session.database());
    doc.setParam(QStringLiteral("ID"), docId);
    QSqlQuery row = doc.select();
    // Returns true only after the delete statement has run; every refusal returns false. The row
    // holds the kind, date, number, period and warehouse in that order.
    if (!row.next())
        return false;
    const int kind = row.value(0).toInt();
    if (!session.rights().mayDeleteKind(kind)) {
        MessageBoxApp(QStringLiteral("Нет доступа к удалению документов данного типа."), QMessageBox::Ok,
                      QMessageBox::Information);
        return false;
    }
    const QString question = QStringLiteral("Удалить документ от ")
                             + row.value(1).toDate().toString(RegionalForm::ShortDateFormat) + QStringLiteral(" № ")
                             + row.value(2).toString() + QStringLiteral(" ?");
    const QVariant periodId = row.value(3);
    const QVariant warehouse = row.value(4);
    // A transfer belongs to the warehouse it leaves, as for editing it.
    if ((kind == Perem || kind == PeremVoz) && session.TGL.SkladId != -2 && (warehouse.isNull() || warehouse.toInt() != session.TGL.SkladId)) {
        MessageBoxApp(QStringLiteral("Документ относится к другому складу и не может быть удален."), QMessageBox::Ok,
                      QMessageBox::Information);
        return false;
    }
    if (MessageBoxApp(question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question) != QMessageBox::Yes)
        return false;
    // The log record is made only after the user agrees. A closed period then throws DatabaseError
    // before the delete.
    const LogRecord log(session.log(), 26, QString(), docId);
    periodMustBeOpen(session, periodId);
    Query remove(DocumentStatements::deleteDocument(), session.database());
    remove.setParam(QStringLiteral("ID"), docId);
    remove.exec();
    return true;
}
