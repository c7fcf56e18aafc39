/*
 * Turns a counted stocktake sheet into at most two stored documents. StocktakePlan::of splits each
 * counted row's difference from book into a surplus or a shortage line, valued by BookValueOf.
 * PostStocktake then checks rights, warehouse and date. Inside one transaction it locks the
 * period, confirms the book stock has not moved since the sheet was read, numbers and inserts the
 * documents, and runs the write-off check. Only after commit does it attach the action log to a
 * document and notify the desk.
 */
#include "StocktakePosting.h"

#include "DocumentDesk.h"
#include "DocumentKinds.h"
#include "DocumentNumbering.h"
#include "DocumentStatements.h"
#include "JournalRules.h"
#include "WriteOffControl.h"
#include "common/ActionLog.h"
#include "common/NumberFormat.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/data/Transaction.h"
#include "shell/Session.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The action log's code of a posted stocktake.
constexpr int kStocktakeLogCode = 42;

// A null value counts as zero at the field's own scale, so rows without book quantity or sum still
// subtract and compare.
Decimal decimalAt(const DataSet &rows, int row, const char *name)
{
    const Field *field = rows.field(QLatin1String(name));
    const QVariant value = rows.valueAt(row, field);
    return value.isNull() ? Decimal::fromUnits(0, field->scale()) : value.value<Decimal>();
}

// Adds line sums and rounds the total to 2 places; an empty list gives 0.00.
Decimal sumOf(const QList<StocktakeLine> &lines)
{
    Decimal total = Decimal::fromUnits(0, 2);
    for (const StocktakeLine &line : lines)
        total += line.summa;
    return total.rescaled(2);
}

QString kindName(int kind)
{
    return kind == VvodOstSklad ? QStringLiteral("Ввод остатков на склад") : QStringLiteral("Списание остатков со склада");
}

void refuse(const QString &why)
{
    throw StocktakeRefusedError(why + QStringLiteral("\nДокументы инвентаризации не созданы."));
}

// One string per batch: goods, unit, the four parameters and the storage place. Both the book and
// the sheet lines are keyed the same way.
QString batchKey(int goodsId, int edizmId, const int params[4], int slocatId)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7").arg(goodsId).arg(edizmId).arg(params[0]).arg(params[1]).arg(params[2]).arg(params[3]).arg(slocatId);
}

// The counted batches whose book stock on the date differs from the sheet's:
// another workstation saved a document since the sheet was read.
bool bookMoved(const QSqlDatabase &db, const QDate &date, int skladId, const QList<StocktakeLine> &counted)
{
    // P_NALICHD may return several rows for one batch key, so the quantities are added per key
    // before comparing.
    Query stock(QStringLiteral("SELECT ELEMENT_ID, EDIZM_ID, PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID, SLOCAT_ID, KOLVO "
                               "FROM P_NALICHD(:DATENAL, :SKLAD_ID)"),
                db);
    stock.setParam(QStringLiteral("DATENAL"), date);
    stock.setParam(QStringLiteral("SKLAD_ID"), skladId);
    QSqlQuery rows = stock.select();
    QHash<QString, Decimal> book;
    while (rows.next()) {
        const int params[4] = {rows.value(2).toInt(), rows.value(3).toInt(), rows.value(4).toInt(), rows.value(5).toInt()};
        const QString key = batchKey(rows.value(0).toInt(), rows.value(1).toInt(), params, rows.value(6).toInt());
        book[key] = book.value(key, Decimal::fromUnits(0, 3)) + Decimal::parse(rows.value(7).toString(), 3);
    }
    // A counted batch missing from the book compares as zero, and the first mismatch ends the
    // search.
    for (const StocktakeLine &line : counted)
        if (book.value(batchKey(line.goodsId, line.edizmId, line.params, line.slocatId), Decimal::fromUnits(0, 3)) != line.kolvo)
            return true;
    return false;
}

int insertDocument(Session &session, int kind, const QDate &date, int number, const QList<StocktakeLine> &lines)
{
    const QSqlDatabase db = session.database();
    // The document id is drawn before the header insert because the line inserts below need it as
    // DOC_ID.
    const int id = nextId(QStringLiteral("GET_DOCS_ID"), QStringLiteral("ID"), db);
    Query header(QStringLiteral("INSERT INTO DOCS (ID, KINDDOC_ID, RPERIOD_ID, DATEDOC, NUMBERDOC, SUMMA, SKLAD_ID, "
                                "CREATOR_ID, MODIFIER_ID, CHECK_PRINTED, DOSTFAKT, NDSVDOC, SPOSOPL, COMMENT) "
                                "VALUES (:ID, :KIND, :RPERIOD_ID, :DATEDOC, :NUMBERDOC, :SUMMA, :SKLAD_ID, :USER_ID, "
                                ":USER_ID, 'F', 'F', :NDSVDOC, 1, :COMMENT)"),
                 db);
    header.setParam(QStringLiteral("ID"), id);
    header.setParam(QStringLiteral("KIND"), kind);
    header.setParam(QStringLiteral("RPERIOD_ID"), session.TGL.RPeriodId);
    header.setParam(QStringLiteral("DATEDOC"), date);
    header.setParam(QStringLiteral("NUMBERDOC"), number);
    // The header sum is the total of its own lines, rounded to 2 places by sumOf.
    header.setParam(QStringLiteral("SUMMA"), QVariant::fromValue(sumOf(lines)));
    header.setParam(QStringLiteral("SKLAD_ID"), session.TGL.SkladId);
    header.setParam(QStringLiteral("USER_ID"), session.TGL.UserId);
    header.setParam(QStringLiteral("NDSVDOC"), session.UchetOptions.NDSVAR);
    header.setParam(QStringLiteral("COMMENT"), QStringLiteral("Инвентаризация на ") + date.toString(RegionalForm::ShortDateFormat));
    header.exec();

    Query line(QStringLiteral("INSERT INTO MOVES (ID, DOC_ID, ELEMENT_ID, KOLVO, EDIZM_ID, CENA, SUMMA, NPP, DIR_FLAG, "
                              "PARAM1_ID, PARAM2_ID, PARAM3_ID, PARAM4_ID, SLOCAT_ID) "
                              "VALUES (GEN_ID(GEN_MOVES_ID, 1), :DOC_ID, :ELEMENT_ID, :KOLVO, :EDIZM_ID, :CENA, :SUMMA, "
                              "GEN_ID(GEN_MOVES_NPP, 1), 1, :P1, :P2, :P3, :P4, :SLOCAT_ID)"),
               db);
    // One prepared insert is reused for every line, and every parameter is set again each time.
    // Line ids and NPP come from generators inside the statement.
    for (const StocktakeLine &move : lines) {
        line.setParam(QStringLiteral("DOC_ID"), id);
        line.setParam(QStringLiteral("ELEMENT_ID"), move.goodsId);
        line.setParam(QStringLiteral("KOLVO"), QVariant::fromValue(move.kolvo));
        line.setParam(QStringLiteral("EDIZM_ID"), move.edizmId);
        line.setParam(QStringLiteral("CENA"), QVariant::fromValue(move.cena));
        line.setParam(QStringLiteral("SUMMA"), QVariant::fromValue(move.summa));
        for (int n = 0; n < 4; ++n)
            line.setParam(QStringLiteral("P%1").arg(n + 1), move.params[n]);
        line.setParam(QStringLiteral("SLOCAT_ID"), move.slocatId);
        line.exec();
    }
    return id;
}

} // namespace

Decimal StocktakePlan::surplusSum() const
{
    return sumOf(surpluses);
}

Decimal StocktakePlan::shortageSum() const
{
    return sumOf(shortages);
}

Decimal BookValueOf(const Decimal &part, const Decimal &bookKolvo, const Decimal &bookSumma, const Decimal &fallbackPrice)
{
    // Without book quantity there is no share to take, so the part is priced at fallbackPrice,
    // e.g. 2 at 3.10 gives 6.20.
    if (bookKolvo.isZero())
        return Decimal::product(fallbackPrice, part, 2);
    // Returning the whole book sum avoids rounding drift when the part is the whole batch. abs
    // allows for a negative book stock.
    if (part == bookKolvo.abs())
        return bookSumma.abs().rescaled(2);
    // Example: book 10 with sum 25.00, part 3 gives 25.00 × 3 / 10 = 7.50.
    return Decimal::mulDiv(bookSumma.abs(), part, bookKolvo.abs(), 2);
}

StocktakePlan StocktakePlan::of(const DataSet &sheet)
{
    StocktakePlan plan;
    const Field *counted = sheet.field(QStringLiteral("FAKT"));
    for (int row = 0; row < sheet.rowCount(); ++row) {
        // Rows with no entered count are not part of the stocktake and appear in none of the three
        // lists.
        if (sheet.valueAt(row, counted).isNull())
            continue;
        const Decimal book = decimalAt(sheet, row, "KOLVO");
        StocktakeLine line;
        line.goodsId = sheet.valueAt(row, sheet.field(QStringLiteral("ELEMENT_ID"))).toInt();
        line.edizmId = sheet.valueAt(row, sheet.field(QStringLiteral("EDIZM_ID"))).toInt();
        for (int n = 0; n < 4; ++n) {
            const QVariant param = sheet.valueAt(row, sheet.field(QStringLiteral("PARAM%1_ID").arg(n + 1)));
            line.params[n] = param.isNull() ? -1 : param.toInt();
        }
        line.slocatId = sheet.valueAt(row, sheet.field(QStringLiteral("SLOCAT_ID"))).toInt();
        // Every counted row enters counted with its book quantity, even without a difference, so
        // bookMoved checks it too.
        line.kolvo = book;
        plan.counted << line;
        // Example: book 5, counted 3 gives −2.000, so a shortage line of 2 valued at
        // BookValueOf(2, 5, sum, price).
        const Decimal difference = (decimalAt(sheet, row, "FAKT") - book).rescaled(3);
        if (difference.isZero())
            continue;
        line.kolvo = difference.abs();
        line.summa = BookValueOf(line.kolvo, book, decimalAt(sheet, row, "SUMMA"), decimalAt(sheet, row, "CENA_UCH"));
        // The unit price is derived from the rounded sum, e.g. 7.50 / 3 = 2.50, rather than taken
        // from the sheet.
        line.cena = Decimal::divide(line.summa, line.kolvo, 2);
        (difference.isNegative() ? plan.shortages : plan.surpluses) << line;
    }
    return plan;
}

StocktakeResult PostStocktake(Session &session, const QDate &date, const StocktakePlan &plan, DocumentDesk *desk)
{
    StocktakeResult result;
    // An empty plan writes nothing and skips every check; both ids stay −1.
    if (plan.isEmpty())
        return result;
    const TGLState &work = session.TGL;
    // All refusals here come before any database write; refuse always throws.
    if (work.SkladId == -2)
        refuse(QStringLiteral("Инвентаризация проводится по одному складу: выберите склад."));
    if (!JournalRules::of(work, session.rights()).canCreate())
        refuse(QStringLiteral("Нет права создавать документы на этом складе или рабочий период закрыт."));
    QList<int> kinds;
    if (!plan.surpluses.isEmpty())
        kinds << VvodOstSklad;
    if (!plan.shortages.isEmpty())
        kinds << SpisOstSklad;
    // Only the kinds the plan actually needs are checked, so a user who may create just one kind
    // can post a plan of that kind alone.
    for (int kind : kinds)
        if (!session.rights().mayCreateKind(kind))
            refuse(QStringLiteral("Нет доступа к созданию документов «%1».").arg(kindName(kind)));
    if (!date.isValid() || date < work.RPeriodDate1 || date > work.RPeriodDate2)
        refuse(QStringLiteral("Дата инвентаризации должна быть в текущем рабочем периоде (%1 - %2).")
                   .arg(work.RPeriodDate1.toString(RegionalForm::ShortDateFormat), work.RPeriodDate2.toString(RegionalForm::ShortDateFormat)));

    // The log record is made before the transaction, and its id is used after commit to attach a
    // document.
    const LogRecord log(session.log(), kStocktakeLogCode,
                        QStringLiteral("Инвентаризация на %1, склад %2").arg(date.toString(RegionalForm::ShortDateFormat)).arg(work.SkladId));
    const QSqlDatabase db = session.database();
    {
        Transaction transaction(db);
        // Numbers are drawn under the period's lock, which also shows whether
        // another workstation closed the period meanwhile.
        Query lock(DocumentStatements::lockPeriod(), db);
        lock.setParam(QStringLiteral("ID"), work.RPeriodId);
        QSqlQuery locked = lock.select();
        // No row with an error means the period row is locked elsewhere; no row without an error
        // means the period does not exist.
        if (!locked.next()) {
            if (locked.lastError().isValid())
                refuse(QStringLiteral("Рабочий период занят другим рабочим местом. Повторите позже."));
            refuse(QStringLiteral("Рабочий период не найден."));
        }
        Query state(DocumentStatements::periodState(), db);
        state.setParam(QStringLiteral("ID"), work.RPeriodId);
        QSqlQuery row = state.select();
        // Any state other than "*", or no row at all, is refused as a closed period.
        if (!row.next() || row.value(0).toString().trimmed() != QLatin1String("*"))
            refuse(QStringLiteral("Рабочий период закрыт: документ в нем создать нельзя."));

        // Checked under the period lock so that no document can change the stock between this
        // check and the inserts.
        if (bookMoved(db, date, work.SkladId, plan.counted))
            refuse(QStringLiteral("Остатки на складе изменились после того, как ведомость была прочитана "
                                  "(на другом рабочем месте сохранен документ). Обновите ведомость и проверьте счет."));

        int lastNumber = 0;
        NumberSeries lastSeries;
        for (int kind : kinds) {
            const NumberSeries series = SeriesOf(session, kind);
            int number = NextNumberIn(series, db);
            // The first document is in the series already, within this transaction.
            if (lastNumber > 0 && series.periodId == lastSeries.periodId && series.skladId == lastSeries.skladId
                && series.kindId == lastSeries.kindId)
                number = std::max(number, lastNumber + 1);
            const int id = insertDocument(session, kind, date, number, kind == VvodOstSklad ? plan.surpluses : plan.shortages);
            (kind == VvodOstSklad ? result.surplusDocId : result.shortageDocId) = id;
            lastNumber = number;
            lastSeries = series;
        }
        // The write-off check runs after both inserts, so it sees the new shortage document. A
        // refusal throws before commit, and nothing is committed.
        if (result.shortageDocId >= 0) {
            const QString refusal = DocumentWriteOffRefusal(session, result.shortageDocId);
            if (!refusal.isEmpty())
                refuse(refusal);
        }
        transaction.commit();
    }
    // The log writes in a transaction of its own, so only after ours.
    session.log().setDocId(log.id(), result.shortageDocId >= 0 ? result.shortageDocId : result.surplusDocId);
    if (desk) {
        // Surplus is announced before shortage, and only for documents actually created.
        for (int id : {result.surplusDocId, result.shortageDocId})
            if (id >= 0)
                emit desk->created(id);
    }
    return result;
}
