/*
 * Keeps one document's header, goods lines and component lines in three client datasets, plus a
 * users dataset, and runs every decision of the editing window on them. The constructor defines
 * the fields and the line arithmetic, and wires data-field changes to the modified flag. open()
 * must run before the datasets are read, since it loads them, reads the working period and fixes
 * editability. Line commands append or edit a row, optionally through the injected line dialog,
 * post it, and then recalcTotals() rewrites the header sums from the goods lines. save() posts
 * pending edits and applies all three datasets through applyUpdates, guarded by a recheck of the
 * period; discard() drops the changes.
 */
#include "DocumentEditor.h"

#include "DocumentDataSets.h"
#include "DocumentKinds.h"
#include "common/ActionLog.h"
#include "common/Language.h"
#include "common/NumberFormat.h"
#include "common/Rights.h"
#include "DocumentStatements.h"
#include "platform/data/Apply.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataRoutines.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "shell/TDM.h"
#include "shell/Session.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// NULL reads as zero.
Decimal decimalValue(const DataSet &ds, const QString &field)
{
    // Every amount and quantity test below goes through here, so a NULL sum behaves as zero in
    // isZero and isNegative.
    return ds.field(field)->asDecimal();
}

QString shortDate(const QDate &date)
{
    // Dates in the check messages use the program's regional short date format.
    return date.toString(RegionalForm::ShortDateFormat);
}

} // namespace

// A pure function of its input, so it can be decided without datasets. The first rule sets
// editable, and each later rule can only clear it, never set it back.
Editability DecideEditability(const EditabilityInput &in)
{
    Editability result;
    // Level 2 edits any document in an open period, and level 4 only a new one. Any other level,
    // or a closed period, gives view only. Example: level 4, an existing document and an open
    // period give false.
    result.editable = in.periodOpen && (in.accessLevel == 2 || (in.accessLevel == 4 && in.isNew));
    // With a single current warehouse chosen, a Perem or PeremVoz document is editable only from
    // its own warehouse; -2 skips this rule.
    if (in.currentWarehouse != -2 && (in.kind == Perem || in.kind == PeremVoz)
        && in.currentWarehouse != in.docWarehouse)
        result.editable = false;
    // A new document needs the insert right and an existing one the edit right. Only the missing
    // edit right is reported, so open() can tell the user why the window is view only.
    if (in.isNew) {
        if (!in.mayInsertKind)
            result.editable = false;
    } else if (!in.mayEditKind) {
        result.editable = false;
        result.refusedByKindRight = true;
    }
    return result;
}

DocumentEditor::DocumentEditor(Session &session, int docId, bool isNew, bool filledOnServer, QObject *parent)
    : QObject(parent)
    , m_session(session), m_docId(docId), m_isNew(isNew), m_filledOnServer(filledOnServer)
{
    m_doc.setObjectName(QStringLiteral("cdsDoc"));
    m_lines.setObjectName(QStringLiteral("cdsMoves"));
    m_components.setObjectName(QStringLiteral("cdsMovesComp"));
    // Set before DefineHeaderFields, which takes the users dataset along with the header.
    m_users.query().setSql(DocumentStatements::users());
    DefineHeaderFields(m_session, m_doc, m_users);
    LineCalcContext context;
    // Line fields read the NDS variant and sales price number through these callbacks when they
    // calculate. They therefore follow the loaded header and later setSalesPriceNumber calls
    // rather than the values at construction.
    context.ndsVariant = [this]() { return ndsVariant(); };
    context.salesPriceNumber = [this]() { return m_salesPriceNumber; };
    DefineLineFields(m_session, m_lines, context);
    DefineComponentFields(m_session, m_components);
    // Goods lines follow the realization rules whenever isRealiz() is true; component lines never
    // do, hence the constant false.
    m_lineRules = std::make_unique<LineArithmetic>(m_lines, LineArithmetic::Lines::Goods, [this]() { return isRealiz(); },
                                                   [this]() { return ndsVariant(); });
    m_componentRules = std::make_unique<LineArithmetic>(m_components, LineArithmetic::Lines::Components,
                                                        []() { return false; }, [this]() { return ndsVariant(); });
    // An edited data field in any of the three datasets marks the document modified. Changes made
    // while loading, and calculated fields, don't count. setModified itself ignores changes on a
    // view-only document.
    for (DataSet *ds : {&m_doc, &m_lines, &m_components})
        connect(ds, &DataSet::fieldValueChanged, this, [this](Field *f) {
            if (!m_loading && f->kind() == FieldKind::Data)
                setModified(true);
        });
}

DocumentEditor::~DocumentEditor() = default;

QString DocumentEditor::open()
{
    // m_loading stays true for the whole load. The scope guard clears it even when a DatabaseError
    // is thrown, so field changes made while opening never count as modifications.
    m_loading = true;
    struct Done { bool &flag; ~Done() { flag = false; } } done{m_loading};

    LogRecord log(m_session.log(), 3, QStringLiteral("Документ ID=%1").arg(m_docId), m_docId);
    m_users.open();
    m_doc.query().setParam(QStringLiteral("ID"), m_docId);
    m_doc.open();
    // An empty header means the row is gone, for example deleted by another user. Throwing here
    // leaves the line datasets unopened.
    if (m_doc.isEmpty())
        throw DatabaseError(QStringLiteral("Документ ID=%1 не найден: возможно, он удален другим пользователем.").arg(m_docId));
    SetupHeaderDisplay(m_session, m_doc);
    // Goods and component lines share one query parameter and display setup; the last argument
    // tells the display setup it is the component set.
    for (DataSet *lines : {&m_lines, &m_components}) {
        lines->query().setParam(QStringLiteral("CURDOC_ID"), m_docId);
        lines->open();
        SetupLineDisplay(m_session, *lines, lines == &m_components);
    }
    m_lineRules->install();
    m_componentRules->install();
    // Each open starts with no sales price, so the line fields' callback yields -1 until
    // setSalesPriceNumber is called.
    m_salesPriceNumber = -1;
    m_kind = m_doc.value(QStringLiteral("KINDDOC_ID")).toInt();

    // The period row gives an open mark and the start and end dates. When no row comes back, the
    // period counts as closed and the dates keep their earlier values.
    Query period(DocumentStatements::periodDates(), m_session.database());
    period.setParam(QStringLiteral("ID"), m_doc.value(QStringLiteral("RPERIOD_ID")));
    QSqlQuery row = period.select();
    m_periodOpen = false;
    if (row.next()) {
        // The period is open only when the first column, trimmed, is exactly "*"; any other value
        // closes it.
        m_periodOpen = row.value(0).toString().trimmed() == QLatin1String("*");
        m_periodStart = row.value(1).toDate();
        m_periodEnd = row.value(2).toDate();
    }

    const Rights rights = m_session.rights();
    EditabilityInput in;
    in.periodOpen = m_periodOpen;
    in.accessLevel = rights.accessLevel();
    in.isNew = m_isNew;
    in.currentWarehouse = m_session.TGL.SkladId;
    in.kind = m_kind;
    // warehouse() reads the just-loaded header, so it gives -1 when SKLAD_ID is NULL.
    in.docWarehouse = warehouse();
    in.mayInsertKind = rights.mayCreateKind(m_kind);
    in.mayEditKind = rights.mayEditKind(m_kind);
    const Editability decision = DecideEditability(in);
    m_editable = decision.editable;
    // A freshly opened document is unmodified; stateChanged lets the window redraw its caption and
    // editability.
    m_modified = false;
    emit stateChanged();
    // Only the missing kind edit right produces a message. A closed period or a low access level
    // opens the document view only, without one.
    return decision.refusedByKindRight
               ? QStringLiteral("Нет доступа к редактированию документов данного типа.\nВозможен только просмотр.")
               : QString();
}

// Logs the closing and closes the three document datasets; the users dataset stays open.
void DocumentEditor::close()
{
    m_session.log().event(5, QStringLiteral("Документ ID=%1").arg(m_docId));
    m_doc.close();
    m_lines.close();
    m_components.close();
}

QString DocumentEditor::kindName() const
{
    // Empty before open or after close, because the header dataset is then inactive.
    return m_doc.isActive() ? KindName(m_session, m_doc.value(QStringLiteral("KINDDOC_ID"))) : QString();
}

void DocumentEditor::setModified(bool modified)
{
    // A view-only document never becomes modified, but it can still be set back to unmodified.
    if (modified && !m_editable)
        return; // a view-only document is never changed
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit stateChanged();
}

int DocumentEditor::warehouse() const
{
    const QVariant v = m_doc.isActive() ? m_doc.value(QStringLiteral("SKLAD_ID")) : QVariant();
    // -1 stands for no warehouse: either the header is inactive or its SKLAD_ID is NULL.
    return v.isNull() ? -1 : v.toInt();
}

bool DocumentEditor::isRealiz() const
{
    return IsRealizKind(m_kind);
}

int DocumentEditor::ndsVariant() const
{
    // Before the header is loaded, or when it has no row, the session's NDSVAR option is used. The
    // line fields defined in the constructor therefore get a value even then.
    if (!m_doc.isActive() || m_doc.isEmpty())
        return m_session.UchetOptions.NDSVAR;
    return m_doc.value(QStringLiteral("NDSVDOC")).toInt();
}

void DocumentEditor::setSalesPriceNumber(int n)
{
    m_salesPriceNumber = n;
    // Only a loaded lines dataset is reopened; otherwise the new number applies from the next
    // open.
    if (m_lines.isActive())
        Reopen(m_lines); // recalculates the sales-price columns
}

QString DocumentEditor::caption() const
{
    // Example: an editable new document of kind K, number 15, already changed, gives "K № 15
    // [новый] *", with the bracket text taken from the language table.
    QString text = kindName() + QStringLiteral(" № ") + m_doc.value(QStringLiteral("NUMBERDOC")).toString();
    if (!m_editable)
        text += QStringLiteral(" [") + GetText(QStringLiteral("MLMSG_doc_viewing"), QStringLiteral("просмотр")) + QLatin1Char(']');
    else if (m_isNew)
        text += QStringLiteral(" [") + GetText(QStringLiteral("MLMSG_doc_new"), QStringLiteral("новый")) + QLatin1Char(']');
    else
        text += QStringLiteral(" [") + GetText(QStringLiteral("MLMSG_doc_editing"), QStringLiteral("редактирование")) + QLatin1Char(']');
    if (m_modified)
        text += QStringLiteral(" *");
    return text;
}

QList<DocumentEditor::CheckFailure> DocumentEditor::check(const QDate &today) const
{
    // Every failure is collected rather than stopping at the first, so one date can fail up to
    // three date rules at once.
    QList<CheckFailure> failures;
    const QDate date = m_doc.value(QStringLiteral("DATEDOC")).toDate();
    // An empty date also fails this rule. The bounds are the ones read by open(), inclusive at
    // both ends.
    if (!date.isValid() || date < m_periodStart || date > m_periodEnd)
        failures.append({QStringLiteral("Дата документа должна входить в текущий рабочий период\nТекущий рабочий период: ")
                             + shortDate(m_periodStart) + QStringLiteral(" - ") + shortDate(m_periodEnd),
                         QStringLiteral("DATEDOC")});
    const Rights rights = m_session.rights();
    // The date rights compare against the passed today, which a caller can fix.
    if (rights.datesOnlyToday() && date != today)
        failures.append({QStringLiteral("Дата документа должна быть текущей датой.\nТекущая дата: ") + shortDate(today),
                         QStringLiteral("DATEDOC")});
    if (rights.datesFromToday() && date < today)
        failures.append({QStringLiteral("Дата документа должна быть текущей или более поздней датой.\nТекущая дата: ")
                             + shortDate(today),
                         QStringLiteral("DATEDOC")});
    const QVariant destination = m_doc.value(QStringLiteral("SKLADKOR_ID"));
    // Only Perem requires a destination warehouse.
    if (m_kind == Perem && destination.isNull())
        failures.append({QStringLiteral("Не заполнено обязательное поле Склад-назначение.\nЗаполните указанное поле."),
                         QStringLiteral("SKLADKOR_ID")});
    if (m_doc.value(QStringLiteral("SKLAD_ID")).isNull())
        failures.append({QStringLiteral("Не заполнено обязательное поле Склад(склад-источник).\nЗаполните указанное поле."),
                         QStringLiteral("SKLAD_ID")});
    // With a single current warehouse, a Perem document must have it as source or destination.
    // Example: with current 5, source 3 and destination 7 fail, and destination 5 passes. A NULL
    // destination fails unless the source is 5.
    if (m_kind == Perem && m_session.TGL.SkladId != -2 && warehouse() != m_session.TGL.SkladId
        && (destination.isNull() || destination.toInt() != m_session.TGL.SkladId))
        failures.append({QStringLiteral("Одно из полей - склад-источник или склад-приемник должно быть текущим складом .\n"
                                        "Выберите правильные значения."),
                         QStringLiteral("SKLADKOR_ID")});
    // Realiz and RealizVoz documents with CONTROL_COMMENT on need a comment when SUMMA_W_NDS is
    // zero or NULL, since decimalValue reads NULL as zero.
    if ((m_kind == Realiz || m_kind == RealizVoz) && m_session.UchetOptions.CONTROL_COMMENT
        && decimalValue(m_doc, QStringLiteral("SUMMA_W_NDS")).isZero()
        && m_doc.value(QStringLiteral("COMMENT")).toString().trimmed().isEmpty())
        failures.append({QStringLiteral("При нулевой сумме реализации с НДС должен быть заполнен комментарий.\n"
                                        "Введите комментарий."),
                         QStringLiteral("COMMENT")});
    return failures;
}

// Copies the header's SKLAD_ID and SKLADKOR_ID into SLOCAT_ID and SLOCATKOR_ID of the line rows,
// so the rows carry the header's warehouses as they are saved.
void DocumentEditor::applySlocats()
{
    const QVariant sklad = m_doc.value(QStringLiteral("SKLAD_ID"));
    const QVariant skladKor = m_doc.value(QStringLiteral("SKLADKOR_ID"));
    const auto stamp = [&](DataSet &ds) {
        // The current row is bookmarked and controls are disabled, so the walk over every row
        // neither leaves the user's cursor moved nor redraws at each step.
        const DataSet::Bookmark here = ds.bookmark();
        ds.disableControls();
        for (int row = 0; row < ds.rowCount(); ++row) {
            ds.moveTo(row);
            // Rows that already match are skipped, so an unchanged document posts no extra row
            // edits.
            if (ds.value(QStringLiteral("SLOCAT_ID")) == sklad && ds.value(QStringLiteral("SLOCATKOR_ID")) == skladKor)
                continue;
            ds.edit();
            ds.setValue(QStringLiteral("SLOCAT_ID"), sklad);
            ds.setValue(QStringLiteral("SLOCATKOR_ID"), skladKor);
            ds.post();
        }
        ds.gotoBookmark(here);
        ds.enableControls();
    };
    // With USE_SLOCAT on, goods lines keep their own SLOCAT values and only component rows are
    // stamped.
    if (!m_session.UchetOptions.USE_SLOCAT)
        stamp(m_lines);
    stamp(m_components);
}

void DocumentEditor::updateGoodsAfterReceipt()
{
    // Only Prihod documents go on. For each goods line, the document's POSTAV_ID is stored on the
    // goods, and with ZAPOMPRIHCENA also the line's CENA as CENA_UCH.
    if (m_kind != Prihod)
        return;
    const QSqlDatabase db = m_session.database();
    // Two prepared statements are reused across the rows, with their parameters set per row.
    Query supplierOnly(DocumentStatements::rememberSupplier(), db);
    Query withPrice(DocumentStatements::rememberSupplierAndPrice(), db);
    for (int row = 0; row < m_lines.rowCount(); ++row) {
        const QVariant goodsId = m_lines.valueAt(row, m_lines.field(QStringLiteral("ELEMENT_ID")));
        // The book price is per the goods' own unit: a line in another unit says nothing of it.
        const QVariant unit = m_lines.valueAt(row, m_lines.field(QStringLiteral("EDIZM_ID")));
        const QVariant defaultUnit = m_session.DM().cdsTovarLU.lookupValue({QStringLiteral("ID")}, {goodsId},
                                                                 QStringLiteral("DEF_EDIZM_ID"));
        // The price is stored only with the option on and when the line's unit is the goods'
        // default unit or the goods have none. Example: with default unit 2, a line in unit 5
        // stores only the supplier.
        const bool price = m_session.UchetOptions.ZAPOMPRIHCENA && (defaultUnit.isNull() || unit.toInt() == defaultUnit.toInt());
        Query &update = price ? withPrice : supplierOnly;
        update.setParam(QStringLiteral("CURPOSTAV_ID"), m_doc.value(QStringLiteral("POSTAV_ID")));
        update.setParam(QStringLiteral("ID"), goodsId);
        if (price)
            update.setParam(QStringLiteral("CENA_UCH"), m_lines.valueAt(row, m_lines.field(QStringLiteral("CENA"))));
        update.exec();
    }
}

void DocumentEditor::save()
{
    LogRecord log(m_session.log(), 4, QStringLiteral("Тов.позиций: %1").arg(m_lines.rowCount()), m_docId);
    // An existing document in an open period is stamped with the current user as modifier, putting
    // the header into edit if it wasn't already.
    if (!m_isNew && m_periodOpen) {
        if (!m_doc.isEditing())
            m_doc.edit();
        m_doc.setValue(QStringLiteral("MODIFIER_ID"), m_session.TGL.UserId);
    }
    // Header edits and the slocat stamping are posted into the datasets before applyUpdates sends
    // their pending changes.
    if (m_doc.isEditing())
        m_doc.post();
    applySlocats();

    // Passed to applyUpdates. The DatabaseError it throws is what save() reports when the period
    // has been closed in the meantime.
    const auto periodStillOpen = [this]() {
        // Another workstation may have closed the period since the window opened.
        Query period(DocumentStatements::periodState(), m_session.database());
        period.setParam(QStringLiteral("ID"), m_doc.value(QStringLiteral("RPERIOD_ID")));
        QSqlQuery row = period.select();
        // This is the same test as in open(): the trimmed first column must be "*", and no row
        // counts as closed.
        if (!row.next() || row.value(0).toString().trimmed() != QLatin1String("*"))
            throw DatabaseError(QStringLiteral("Рабочий период документа закрыт. Документ не сохранен."));
    };
    // The second callback does the receipt's goods updates and clears the draft mark inside the
    // same applyUpdates call, which is the single transaction the header describes.
    applyUpdates({&m_doc, &m_lines, &m_components}, m_session.database(), periodStillOpen, [this]() {
        updateGoodsAfterReceipt();
        if (m_isNew) {
            // Saved once: no longer a document its creator may have abandoned.
            Query saved(DocumentStatements::clearDraft(), m_session.database());
            saved.setParam(QStringLiteral("ID"), m_docId);
            saved.exec();
        }
    });
    // Runs only after applyUpdates has returned. Duplicate and NULL ids are dropped, so each goods
    // row is refreshed once. Example: lines with goods 7, 7 and 9 refresh 7 and 9.
    if (m_kind == Prihod) {
        // The receipt may have changed its goods' prices: refresh those goods only.
        QList<int> goods;
        for (int row = 0; row < m_lines.rowCount(); ++row) {
            const QVariant id = m_lines.valueAt(row, m_lines.field(QStringLiteral("ELEMENT_ID")));
            if (!id.isNull() && !goods.contains(id.toInt()))
                goods << id.toInt();
        }
        RefreshRowsById(m_session.DM().cdsTovarLU, goods);
    }
    // Reached only when nothing threw. After the first save the document is no longer new, so
    // discard() won't delete it and the caption shows editing.
    m_isNew = false;
    m_modified = false;
    emit stateChanged();
}

void DocumentEditor::discard()
{
    // A new document's row is deleted in the database at once. The dataset changes are then
    // cancelled: first the open edit, then the cached updates.
    if (m_isNew) {
        Query remove(DocumentStatements::deleteDocument(), m_session.database());
        remove.setParam(QStringLiteral("ID"), m_docId);
        remove.exec();
    }
    for (DataSet *ds : {&m_doc, &m_lines, &m_components}) {
        if (ds->isEditing())
            ds->cancel();
        if (ds->isActive())
            ds->cancelUpdates();
    }
    m_modified = false;
    emit stateChanged();
}

bool DocumentEditor::amountIsPositive() const
{
    // Zero and NULL count as positive.
    return !decimalValue(m_doc, QStringLiteral("SUMMA")).isNegative();
}

// Example: a SUMMA of -12.50 with positive true writes 12.50, while 12.50 with positive true
// returns without editing. A NULL SUMMA is always written, as zero. The header is left in edit.
void DocumentEditor::setAmountSign(bool positive)
{
    const Decimal amount = decimalValue(m_doc, QStringLiteral("SUMMA")).abs();
    const Decimal wanted = positive ? amount : -amount;
    if (wanted == decimalValue(m_doc, QStringLiteral("SUMMA")) && !m_doc.value(QStringLiteral("SUMMA")).isNull())
        return;
    if (!m_doc.isEditing())
        m_doc.edit();
    m_doc.setValue(QStringLiteral("SUMMA"), QVariant::fromValue(wanted));
}

// ---------------------------------------------------------------- lines

void DocumentEditor::appendLine(DataSet &target, int dirFlag)
{
    // Calculated fields are off while the new row gets its ids and defaults. They are switched
    // back on before the warehouse and direction values are set.
    target.setAutoCalcFields(false);
    target.append();
    // ID and NPP each come from their own generator through nextId.
    target.setValue(QStringLiteral("ID"), nextId(QStringLiteral("GET_MOVES_ID"), QStringLiteral("ID"), m_session.database()));
    target.setValue(QStringLiteral("DOC_ID"), m_docId);
    target.setValue(QStringLiteral("NPP"), nextId(QStringLiteral("GET_MOVES_NPP"), QStringLiteral("NPP"), m_session.database()));
    target.setValue(QStringLiteral("SUMMA"), QVariant::fromValue(Decimal()));
    // Only goods lines (dirFlag 1) of a realization document get the session's default NDS rates
    // and a zero SKIDKAPR; components are appended with -1.
    if (dirFlag == 1 && isRealiz()) {
        target.setValue(QStringLiteral("STAVKA_NDS"), QVariant::fromValue(m_session.UchetOptions.STAVKANDS));
        target.setValue(QStringLiteral("STAVKA_NDS2"), QVariant::fromValue(m_session.UchetOptions.STAVKANDS2));
        target.setValue(QStringLiteral("SKIDKAPR"), QVariant::fromValue(Decimal()));
    }
    for (int i = 1; i <= 4; ++i)
        target.setValue(QStringLiteral("PARAM%1_ID").arg(i), -1);
    target.setAutoCalcFields(true);
    // The row starts with the header's current warehouses; a NULL destination leaves SLOCATKOR_ID
    // untouched.
    target.setValue(QStringLiteral("SLOCAT_ID"), m_doc.value(QStringLiteral("SKLAD_ID")));
    const QVariant destination = m_doc.value(QStringLiteral("SKLADKOR_ID"));
    if (!destination.isNull())
        target.setValue(QStringLiteral("SLOCATKOR_ID"), destination);
    target.setValue(QStringLiteral("DIR_FLAG"), dirFlag);
}

void DocumentEditor::addLines()
{
    // Without a dialog the command does nothing; addLine is the route that needs no dialog.
    if (!m_lineDialog)
        return;
    // One pass per line, each with its own log record linked to the new line's ID. The loop
    // continues only while the dialog answers OkAndAddNext.
    for (;;) {
        LogRecord log(m_session.log(), 6, QString(), m_docId);
        if (m_doc.isEditing())
            m_doc.post();
        appendLine(m_lines, 1);
        m_session.log().setMoveId(log.id(), m_lines.value(QStringLiteral("ID")).toInt());
        const LineDialogResult result = m_lineDialog(*this, LineTarget::Line, true);
        // Cancel drops only the row appended in this pass. Rows kept in earlier passes stay, with
        // totals and the modified flag already updated.
        if (result == LineDialogResult::Cancel) {
            m_lines.cancel();
            return;
        }
        // The dialog may have posted the row itself, hence the check.
        if (m_lines.isEditing())
            m_lines.post();
        recalcTotals();
        setModified(true);
        if (result != LineDialogResult::OkAndAddNext)
            return;
    }
}

QString DocumentEditor::addLine(const std::function<QString()> &fill)
{
    // Remembered so that a refused line leaves the modified flag as it was before the append.
    const bool wasModified = m_modified;
    LogRecord log(m_session.log(), 6, QString(), m_docId);
    if (m_doc.isEditing())
        m_doc.post();
    appendLine(m_lines, 1);
    m_session.log().setMoveId(log.id(), m_lines.value(QStringLiteral("ID")).toInt());
    // fill runs with the appended row in edit, and its returned text decides in finishLine whether
    // the row is kept.
    return finishLine(fill(), wasModified);
}

QString DocumentEditor::changeLine(int row, const std::function<QString()> &change)
{
    const bool wasModified = m_modified;
    if (m_doc.isEditing())
        m_doc.post();
    // The cursor moves to the row before logging, so the log holds the row's values from before
    // change runs.
    m_lines.moveTo(row);
    LogRecord log(m_session.log(), 11, oldValuesText(m_lines), m_docId);
    m_session.log().setMoveId(log.id(), m_lines.value(QStringLiteral("ID")).toInt());
    m_lines.edit();
    return finishLine(change(), wasModified);
}

QString DocumentEditor::finishLine(const QString &refusal, bool wasModified)
{
    // A refusal cancels the row edit, so an appended row disappears and a changed row reverts, and
    // the modified flag returns to its earlier value.
    if (!refusal.isEmpty()) {
        m_lines.cancel();
        setModified(wasModified);
        return refusal;
    }
    m_lines.post();
    recalcTotals();
    setModified(true);
    return QString();
}

QString DocumentEditor::oldValuesText(DataSet &target) const
{
    // Log text for a row about to change: goods id, quantity and sum, plus SUMMA_REALIZ for goods
    // lines of a realization document.
    QString text = QStringLiteral("Старые значения: ТоварID=") + target.value(QStringLiteral("ELEMENT_ID")).toString()
                   + QStringLiteral("; Кол-во=") + NumText3(decimalValue(target, QStringLiteral("KOLVO")))
                   + QStringLiteral("; Сумма=") + MoneyText(decimalValue(target, QStringLiteral("SUMMA")), m_session.UchetOptions);
    if (&target == &m_lines && isRealiz())
        text += QStringLiteral("; Сумма_реализ=") + MoneyText(decimalValue(target, QStringLiteral("SUMMA_REALIZ")), m_session.UchetOptions);
    return text;
}

void DocumentEditor::editLine()
{
    // Nothing happens without a dialog or without lines.
    if (!m_lineDialog || m_lines.isEmpty())
        return;
    LogRecord log(m_session.log(), 11, oldValuesText(m_lines), m_docId);
    m_session.log().setMoveId(log.id(), m_lines.value(QStringLiteral("ID")).toInt());
    if (m_doc.isEditing())
        m_doc.post();
    m_lines.edit();
    if (m_lineDialog(*this, LineTarget::Line, false) == LineDialogResult::Cancel) {
        m_lines.cancel();
        return;
    }
    if (m_lines.isEditing())
        m_lines.post();
    recalcTotals();
    // For Sborka and Razborka, an edited line whose ELEMENT_SBORKA flag is set rescales its
    // component rows to the new KOLVO.
    if ((m_kind == Sborka || m_kind == Razborka) && flagIsTrue(m_lines.value(QStringLiteral("ELEMENT_SBORKA"))))
        updateComponentsOf(m_lines.value(QStringLiteral("ID")).toInt(), m_lines.value(QStringLiteral("ELEMENT_ID")).toInt(),
                           decimalValue(m_lines, QStringLiteral("KOLVO")));
    setModified(true);
}

void DocumentEditor::updateComponentsOf(int lineId, int goodsId, const Decimal &lineQuantity)
{
    // Reads the per-unit quantity of each part of goodsId. Column 0 is the component goods, and
    // column 2 is the quantity, parsed with 3 decimals.
    Query composition(DocumentStatements::assemblyComposition(), m_session.database());
    composition.setParam(QStringLiteral("SBORKA_ID"), goodsId);
    QHash<int, Decimal> perItem;
    QSqlQuery rows = composition.select();
    while (rows.next())
        perItem.insert(rows.value(0).toInt(), Decimal::parse(rows.value(2).toString(), 3));

    m_components.disableControls();
    for (int row = 0; row < m_components.rowCount(); ++row) {
        m_components.moveTo(row);
        const QVariant owner = m_components.value(QStringLiteral("SBPOS_ID"));
        // Only components whose SBPOS_ID points to this line change.
        if (owner.isNull() || owner.toInt() != lineId)
            continue;
        // Example: a line quantity of 4 and 2.500 per item give KOLVO 10.000 and SUMMA of CENA ×
        // 10. A component missing from the composition gets the default Decimal, so its quantity
        // and sum become zero.
        const Decimal quantity = lineQuantity * perItem.value(m_components.value(QStringLiteral("ELEMENT_ID")).toInt());
        m_components.edit();
        m_components.setValue(QStringLiteral("KOLVO"), QVariant::fromValue(quantity));
        m_components.setValue(QStringLiteral("SUMMA"),
                              QVariant::fromValue(decimalValue(m_components, QStringLiteral("CENA")) * quantity));
        m_components.post();
    }
    m_components.enableControls();
}

void DocumentEditor::removeLine()
{
    if (m_doc.isEditing())
        m_doc.post();
    if (m_lines.isEmpty())
        return;
    // The id is taken before removal, because the component cleanup below still needs it after the
    // row is gone.
    const int lineId = m_lines.value(QStringLiteral("ID")).toInt();
    {
        LogRecord log(m_session.log(), 12, QString(), m_docId);
        m_session.log().setMoveId(log.id(), lineId);
        m_session.log().setTovarId(log.id(), m_lines.value(QStringLiteral("ELEMENT_ID")).toInt());
    }
    m_lines.remove();
    recalcTotals();
    if (m_kind == Sborka || m_kind == Razborka) {
        m_components.disableControls();
        // The walk goes backwards, so removing a row doesn't shift the rows still to visit.
        for (int row = m_components.rowCount() - 1; row >= 0; --row) {
            m_components.moveTo(row);
            const QVariant owner = m_components.value(QStringLiteral("SBPOS_ID"));
            if (!owner.isNull() && owner.toInt() == lineId)
                m_components.remove();
        }
        m_components.enableControls();
    }
    setModified(true);
}

void DocumentEditor::moveLine(int delta)
{
    // Example: delta -1 on row 0, or +1 on the last row, returns without change.
    if (m_lines.rowCount() < 2)
        return;
    const int here = m_lines.currentRow();
    const int there = here + delta;
    if (there < 0 || there >= m_lines.rowCount())
        return;
    if (m_lines.isEditing())
        m_lines.post();
    const Field *npp = m_lines.field(QStringLiteral("NPP"));
    // Swapping equal NPP values would change nothing, so the lines are renumbered first. sortLines
    // with an empty column keeps the current order and restores the cursor.
    if (m_lines.valueAt(here, npp) == m_lines.valueAt(there, npp))
        sortLines(QString()); // equal order numbers: number them first
    // The moved row's bookmark is kept, so after the neighbour takes its old NPP the cursor
    // returns to it and stays there.
    const DataSet::Bookmark moved = m_lines.bookmark();
    const QVariant mine = m_lines.valueAt(here, npp);
    const QVariant theirs = m_lines.valueAt(there, npp);
    m_lines.moveTo(there);
    m_lines.edit();
    m_lines.setValue(QStringLiteral("NPP"), mine);
    m_lines.post();
    m_lines.gotoBookmark(moved);
    m_lines.edit();
    m_lines.setValue(QStringLiteral("NPP"), theirs);
    m_lines.post();
    m_lines.gotoBookmark(moved);
    setModified(true);
}

void DocumentEditor::sortLines(const QString &goodsColumn)
{
    if (m_lines.isEditing())
        m_lines.post();
    // Sorted in the client: lines not saved yet stay in the document.
    struct Entry { DataSet::Bookmark mark; QString key; int position; };
    QList<Entry> entries;
    // Any other column name, including empty, sorts by no key, which keeps the current order and
    // just renumbers NPP from 0.
    const QString keyField = goodsColumn == QLatin1String("ARTIKUL") ? QStringLiteral("ARTIKUL")
                             : goodsColumn == QLatin1String("NAME")  ? QStringLiteral("ELEMENT_NAME")
                                                                     : QString();
    const DataSet::Bookmark current = m_lines.bookmark();
    m_lines.disableControls();
    for (int row = 0; row < m_lines.rowCount(); ++row) {
        m_lines.moveTo(row);
        entries.append({m_lines.bookmark(), keyField.isEmpty() ? QString() : m_lines.value(keyField).toString(), row});
    }
    // stable_sort keeps the current order among equal keys, and keys compare without case.
    // Example: keys "b", "A", "a" come out as "A", "a", "b".
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.key.compare(b.key, Qt::CaseInsensitive) < 0;
    });
    // Each row, found by its bookmark, gets its sorted position as NPP.
    for (int i = 0; i < entries.size(); ++i) {
        m_lines.gotoBookmark(entries.at(i).mark);
        m_lines.edit();
        m_lines.setValue(QStringLiteral("NPP"), i);
        m_lines.post();
    }
    m_lines.enableControls();
    // After a keyed sort the cursor goes to the first row; a plain renumbering leaves it where it
    // was.
    if (keyField.isEmpty())
        m_lines.gotoBookmark(current);
    else
        m_lines.first();
    setModified(true);
}

void DocumentEditor::addComponents()
{
    // This is the same loop as addLines, on the component dataset with dirFlag -1, and without
    // recalcTotals, since the header totals sum only goods lines.
    if (!m_lineDialog)
        return;
    for (;;) {
        LogRecord log(m_session.log(), 36, QString(), m_docId);
        if (m_doc.isEditing())
            m_doc.post();
        appendLine(m_components, -1);
        m_session.log().setMoveId(log.id(), m_components.value(QStringLiteral("ID")).toInt());
        const LineDialogResult result = m_lineDialog(*this, LineTarget::Component, true);
        if (result == LineDialogResult::Cancel) {
            m_components.cancel();
            return;
        }
        if (m_components.isEditing())
            m_components.post();
        setModified(true);
        if (result != LineDialogResult::OkAndAddNext)
            return;
    }
}

void DocumentEditor::editComponent()
{
    if (!m_lineDialog || m_components.isEmpty())
        return;
    // Logs the component's old values, linked to its row, before the dialog edits it; Cancel
    // reverts the row.
    LogRecord log(m_session.log(), 39, oldValuesText(m_components), m_docId);
    m_session.log().setMoveId(log.id(), m_components.value(QStringLiteral("ID")).toInt());
    m_components.edit();
    if (m_lineDialog(*this, LineTarget::Component, false) == LineDialogResult::Cancel) {
        m_components.cancel();
        return;
    }
    if (m_components.isEditing())
        m_components.post();
    setModified(true);
}

void DocumentEditor::removeComponent()
{
    // Removes the current component row after logging its id and goods; the header totals stay,
    // since they come from goods lines.
    if (m_components.isEmpty())
        return;
    {
        LogRecord log(m_session.log(), 40, QString(), m_docId);
        m_session.log().setMoveId(log.id(), m_components.value(QStringLiteral("ID")).toInt());
        m_session.log().setTovarId(log.id(), m_components.value(QStringLiteral("ELEMENT_ID")).toInt());
    }
    m_components.remove();
    setModified(true);
}

void DocumentEditor::recalcTotals()
{
    if (!m_doc.isEditing())
        m_doc.edit();
    // Each header total is the sum of the column of the same name over all goods lines.
    const auto total = [this](const char *name) { return QVariant::fromValue(m_lines.sum(QLatin1String(name))); };
    m_doc.setValue(QStringLiteral("SUMMA"), total("SUMMA"));
    if (isRealiz()) {
        for (const char *name : {"SUMMA_REALIZB", "SUMMA_SKIDKA", "SUMMA_REALIZ", "SUMMA_NDS", "SUMMA_NDS2", "SUMMA_W_NDS"})
            m_doc.setValue(QLatin1String(name), total(name));
        const Decimal before = m_lines.sum(QStringLiteral("SUMMA_REALIZB"));
        const Decimal discount = m_lines.sum(QStringLiteral("SUMMA_SKIDKA"));
        // SKIDKAPR is the discount as a percentage of SUMMA_REALIZB, to 6 decimals. Example: 15
        // off 300 gives 5. A zero base gives zero instead of dividing.
        m_doc.setValue(QStringLiteral("SKIDKAPR"),
                       QVariant::fromValue(before.isZero() ? Decimal() : Decimal::divide(discount * 100, before, 6)));
    }
    // The header is posted at the end, so callers find it out of edit.
    m_doc.post();
}
