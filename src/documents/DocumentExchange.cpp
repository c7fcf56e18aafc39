/*
 * Exports the current period's documents and their lines to two CSV files, and imports such files
 * back as new documents. For export, openForExport builds one query per part on a caller's
 * DataSet, limited by period, warehouse and the kinds the user may see, and adds lookup fields for
 * names; CsvText then writes the chosen fields. Import first parses both files whole and checks
 * the chosen fields. It then appends every record into empty DataSets over DOCS and MOVES, keeping
 * per-document facts by id so lines can be matched to their header and errors can name the file
 * line. Only then does applyUpdates store both sets with the database checks, and the id
 * generators are advanced afterwards.
 */
#include "DocumentExchange.h"

#include "DocumentStatements.h"
#include "common/NumberFormat.h"
#include "common/Rights.h"
#include "platform/data/Apply.h"
#include "platform/data/CsvText.h"
#include "platform/data/DataRoutines.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "shell/Session.h"
#include "shell/TDM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QSqlQuery>
#include <QStandardPaths>

namespace {

// The DOCS columns that export selects and import writes. It holds none of the looked-up names
// that fields() offers, such as KINDDOC_NAME, so readRow ignores those when a file carries them.
const QStringList &storedHeaderColumns()
{
    // Built once on the first call and returned by reference, so callers share one list.
    static const QStringList columns{
        "ID", "KINDDOC_ID", "RPERIOD_ID", "DATEDOC", "NUMBERDOC", "SUMMA", "SUMMA_REALIZB", "SKIDKAPR", "SUMMA_SKIDKA",
        "SUMMA_REALIZ", "SKLAD_ID", "SKLADKOR_ID", "POSTAV_ID", "SOTRUD_ID", "OBEKT_ID", "POKUP_ID", "OSNOVANIE",
        "COMMENT", "CREATOR_ID", "MODIFIER_ID", "SOPRDOC", "PLATDOC", "CHECK_PRINTED", "SUMMA_NDS", "SUMMA_W_NDS",
        "NDSVDOC", "SPOSOPL"};
    return columns;
}

// The MOVES counterpart of storedHeaderColumns; the looked-up names, such as ELEMENT_ARTIKUL and
// EDIZM_NAME, are absent for the same reason.
const QStringList &storedLineColumns()
{
    static const QStringList columns{
        "ID", "DOC_ID", "ELEMENT_ID", "KOLVO", "EDIZM_ID", "CENA", "SUMMA", "CENA_REALIZB", "SUMMA_REALIZB", "SKIDKAPR",
        "SUMMA_SKIDKA", "CENA_REALIZ", "SUMMA_REALIZ", "NPP", "DIR_FLAG", "SBPOS_ID", "STAVKA_NDS", "SUMMA_NDS",
        "CENA_W_NDS", "SUMMA_W_NDS", "PARAM1_ID", "PARAM2_ID", "PARAM3_ID", "PARAM4_ID", "COMMENTM"};
    return columns;
}

// Any part other than Headers gives the line columns.
const QStringList &storedColumns(DocumentExchange::Part part)
{
    return part == DocumentExchange::Part::Headers ? storedHeaderColumns() : storedLineColumns();
}

// Qualifies each column with the alias: {"ID", "DOC_ID"} with "M" gives "M.ID, M.DOC_ID". An empty
// list gives an empty string.
QString columnList(const QStringList &columns, const QString &alias)
{
    QStringList parts;
    for (const QString &column : columns)
        parts << alias + QLatin1Char('.') + column;
    return parts.join(QStringLiteral(", "));
}

// The kinds the user may see, as a condition; no kind, no rows.
QString kindsCondition(const QString &column, const QVector<int> &kinds)
{
    // "1=0" keeps the statement well formed while matching nothing, where an empty "IN ()" list
    // would not.
    if (kinds.isEmpty())
        return QStringLiteral("1=0");
    QStringList ids;
    for (int kind : kinds)
        ids << QString::number(kind);
    // Only integers are put into the text. For example, kinds {3, 7} on "D.KINDDOC_ID" give
    // "D.KINDDOC_ID IN (3,7)".
    return column + QStringLiteral(" IN (") + ids.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The prefix of every import error: the file's name without its folder, then the line, for example
// "Файл ДОК_ПОЗИЦИИ.csv, строка 12: ".
QString fileLine(const QString &path, int line)
{
    return QStringLiteral("Файл %1, строка %2: ").arg(QFileInfo(path).fileName()).arg(line);
}

// One range query replaces one query per id. The set may hold ids between from and to that the
// file does not have, so callers test each of their own ids against it. Both bounds are inclusive.
QSet<qint64> existingIds(const QSqlDatabase &db, const QString &table, qint64 from, qint64 to)
{
    // The table is the program's own name.
    Query query(QStringLiteral("SELECT ID FROM %1 WHERE ID BETWEEN :FROM_ID AND :TO_ID").arg(table), db);
    query.setParam(QStringLiteral("FROM_ID"), from);
    query.setParam(QStringLiteral("TO_ID"), to);
    QSqlQuery rows = query.select();
    QSet<qint64> ids;
    while (rows.next())
        ids.insert(rows.value(0).toLongLong());
    return ids;
}

// What the import keeps of each posted header. The file line is used in later messages; the period
// and date are for the checks in checkDatabase; the two warehouses fill the places of the
// document's lines.
struct HeaderFacts
{
    int line = 0;
    int kind = 0;
    QVariant periodId;
    QDate date;
    QVariant skladId;
    QVariant skladKorId;
};

} // namespace

// Only the users set's name and statement are set here; openForExport reopens it on each header
// export.
DocumentExchange::DocumentExchange(Session &session)
    : m_session(session)
{
    m_users.setObjectName(QStringLiteral("cdsUsers"));
    m_users.query().setSql(DocumentStatements::users());
}

// Each name is either a stored column or a lookup that openForExport adds, because exportLines
// asks rows.field for every chosen name. A new name needs one of the two.
QStringList DocumentExchange::fields(Part part)
{
    if (part == Part::Headers)
        return {"ID", "KINDDOC_ID", "KINDDOC_NAME", "RPERIOD_ID", "DATEDOC", "NUMBERDOC", "SUMMA", "SUMMA_REALIZB",
                "SKIDKAPR", "SUMMA_SKIDKA", "SUMMA_REALIZ", "SKLAD_ID", "SKLAD_NAME", "SKLADKOR_ID", "SKLADKOR_NAME",
                "POSTAV_ID", "POSTAV_NAME", "SOTRUD_ID", "SOTRUD_TABNOM", "SOTRUD_FIO", "OBEKT_ID", "OBEKT_NAME",
                "POKUP_ID", "POKUP_NAME", "OSNOVANIE", "COMMENT", "CREATOR_ID", "CREATOR_LOGIN", "MODIFIER_ID",
                "MODIFIER_LOGIN", "SOPRDOC", "PLATDOC", "CHECK_PRINTED", "SUMMA_NDS", "SUMMA_W_NDS", "NDSVDOC", "SPOSOPL"};
    return {"ID", "DOC_ID", "ELEMENT_ID", "ELEMENT_ARTIKUL", "ELEMENT_EAN13", "ELEMENT_NAME", "KOLVO", "EDIZM_ID",
            "EDIZM_NAME", "CENA", "SUMMA", "CENA_REALIZB", "SUMMA_REALIZB", "SKIDKAPR", "SUMMA_SKIDKA", "CENA_REALIZ",
            "SUMMA_REALIZ", "NPP", "DIR_FLAG", "SBPOS_ID", "STAVKA_NDS", "SUMMA_NDS", "CENA_W_NDS", "SUMMA_W_NDS",
            "PARAM1_ID", "PARAM2_ID", "PARAM3_ID", "PARAM4_ID", "COMMENTM"};
}

// Checked twice on import: against the chosen fields before any file is opened, and against each
// row's values in requireValues.
QStringList DocumentExchange::requiredFields(Part part)
{
    if (part == Part::Headers)
        return {"ID", "KINDDOC_ID", "RPERIOD_ID", "DATEDOC", "NUMBERDOC", "SUMMA", "SKLAD_ID", "CHECK_PRINTED", "NDSVDOC", "SPOSOPL"};
    return {"ID", "DOC_ID", "ELEMENT_ID", "KOLVO", "EDIZM_ID", "CENA", "SUMMA", "NPP", "DIR_FLAG",
            "PARAM1_ID", "PARAM2_ID", "PARAM3_ID", "PARAM4_ID"};
}

// Only the path is built here; the "kalmira" folder is not created.
QString DocumentExchange::defaultPath(Part part)
{
    // The program's folder is not the user's to write: the files go to his data folder.
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/kalmira"));
    return folder.filePath(part == Part::Headers ? QStringLiteral("ДОК_ЗАГОЛОВКИ.csv") : QStringLiteral("ДОК_ПОЗИЦИИ.csv"));
}

void DocumentExchange::openForExport(DataSet &rows, Part part)
{
    // The alias differs because the header query names DOCS "D", while the line query joins DOCS
    // by its own name.
    const QString kinds = kindsCondition(part == Part::Headers ? QStringLiteral("D.KINDDOC_ID") : QStringLiteral("DOCS.KINDDOC_ID"),
                                         m_session.rights().visibleKinds());
    Query &query = rows.query();
    query.setDatabase(m_session.database());
    // "-2=:SKLAD_ID" lets every row pass when the session's warehouse is -2; otherwise only
    // documents of that warehouse pass. Lines are chosen by their document's period, warehouse and
    // kind, so both files cover the same documents.
    if (part == Part::Headers) {
        query.lines() = {QStringLiteral("SELECT ") + columnList(storedHeaderColumns(), QStringLiteral("D")),
                         QStringLiteral("FROM DOCS D"),
                         QStringLiteral("WHERE D.RPERIOD_ID=:PER_ID AND (D.SKLAD_ID=:SKLAD_ID OR -2=:SKLAD_ID) AND ") + kinds,
                         QStringLiteral("ORDER BY D.DATEDOC, D.NUMBERDOC, D.ID")};
    } else {
        query.lines() = {QStringLiteral("SELECT ") + columnList(storedLineColumns(), QStringLiteral("MOVES")),
                         QStringLiteral("FROM MOVES JOIN DOCS ON MOVES.DOC_ID=DOCS.ID"),
                         QStringLiteral("WHERE DOCS.RPERIOD_ID=:PER_ID AND (DOCS.SKLAD_ID=:SKLAD_ID OR -2=:SKLAD_ID) AND ") + kinds,
                         QStringLiteral("ORDER BY MOVES.NPP, MOVES.ID")};
    }
    // The session's current period and warehouse are read at each call, so a later call follows a
    // change of either.
    query.setParam(QStringLiteral("PER_ID"), m_session.TGL.RPeriodId);
    query.setParam(QStringLiteral("SKLAD_ID"), m_session.TGL.SkladId);

    TDM &dm = m_session.DM();
    // A field is added only if the set lacks it, so a second call on the same DataSet adds no
    // duplicates. Each lookup matches the key column against the source's ID and gives the result
    // column as a string of up to 200 characters.
    const auto lookup = [&rows](const char *name, DataSet &source, const char *key, const char *result) {
        if (!rows.findField(QLatin1String(name)))
            rows.addLookupField(QLatin1String(name), FieldType::String, 200, &source, QLatin1String(key), QStringLiteral("ID"),
                                QLatin1String(result));
    };
    if (part == Part::Headers) {
        // Reopened on each header export with the session's current connection, so the logins
        // reflect the users table as it is now.
        m_users.query().setDatabase(m_session.database());
        m_users.close();
        m_users.open();
        lookup("KINDDOC_NAME", dm.cdsKindDocLU, "KINDDOC_ID", "NAME");
        lookup("SKLAD_NAME", dm.cdsSkladLU, "SKLAD_ID", "NAME");
        lookup("SKLADKOR_NAME", dm.cdsSkladLU, "SKLADKOR_ID", "NAME");
        lookup("POSTAV_NAME", dm.cdsCagentLU, "POSTAV_ID", "NAME");
        lookup("SOTRUD_TABNOM", dm.cdsSotrudLU, "SOTRUD_ID", "TABNOM");
        lookup("SOTRUD_FIO", dm.cdsSotrudLU, "SOTRUD_ID", "FIO");
        lookup("OBEKT_NAME", dm.cdsObektLU, "OBEKT_ID", "NAME");
        lookup("POKUP_NAME", dm.cdsCagentLU, "POKUP_ID", "NAME");
        lookup("CREATOR_LOGIN", m_users, "CREATOR_ID", "LOGIN");
        lookup("MODIFIER_LOGIN", m_users, "MODIFIER_ID", "LOGIN");
    } else {
        lookup("ELEMENT_ARTIKUL", dm.cdsTovarLU, "ELEMENT_ID", "ARTIKUL");
        lookup("ELEMENT_EAN13", dm.cdsTovarLU, "ELEMENT_ID", "EAN13");
        lookup("ELEMENT_NAME", dm.cdsTovarLU, "ELEMENT_ID", "NAME");
        lookup("EDIZM_NAME", dm.cdsEdizmLU, "EDIZM_ID", "NAME");
    }
    // Opened last, after every lookup field has been added.
    rows.open();
}

// Each call opens a fresh DataSet and runs the full export query. hasDocuments therefore runs one
// query, or two when there are no headers, because || stops at the first true.
int DocumentExchange::rowCount(Part part)
{
    DataSet rows;
    openForExport(rows, part);
    return rows.rowCount();
}

bool DocumentExchange::hasDocuments()
{
    return rowCount(Part::Headers) > 0 || rowCount(Part::Lines) > 0;
}

QStringList DocumentExchange::exportLines(Part part, const QStringList &fields, QChar separator, const std::function<void()> &step)
{
    // A local set per call, so exports never share state with rowCount or with each other.
    DataSet rows;
    openForExport(rows, part);
    QList<const Field *> chosen;
    for (const QString &name : fields)
        chosen << rows.field(name);
    // The fields are written in the order the caller chose them, and step runs once per row.
    return CsvText::linesOf(rows, chosen, separator, step);
}

void DocumentExchange::writeFile(const QString &path, const QStringList &lines)
{
    // An empty failure text means success; anything else becomes an error that names the path.
    const QString failure = CsvText::writeFile(path, lines);
    if (!failure.isEmpty())
        throw DocumentExchangeError(QStringLiteral("Не удалось записать файл %1: %2").arg(path, failure));
}

DocumentExchange::Added DocumentExchange::importFiles(const Source &headerSource, const Source &lineSource, QChar separator,
                                                      const std::function<void(int)> &started, const std::function<void()> &step)
{
    // The connection, rights and warehouse are read once, so they stay fixed for the whole import
    // even if the session changes meanwhile.
    const QSqlDatabase db = m_session.database();
    const Rights rights = m_session.rights();
    const int currentSklad = m_session.TGL.SkladId;

    // Every file is read and every row checked before anything is stored.
    const auto readRecords = [separator](const Source &source, Part part) {
        // Both checks on the field list come before the file is opened. A required field that was
        // not chosen is reported before an unknown one. Note that fields here is the static
        // member.
        for (const QString &name : requiredFields(part))
            if (!source.fields.contains(name))
                throw DocumentExchangeError(QStringLiteral("Файл %1: не выбрано поле %2, без него документы не импортируются.")
                                                .arg(QFileInfo(source.path).fileName(), name));
        for (const QString &name : source.fields)
            if (!fields(part).contains(name))
                throw DocumentExchangeError(QStringLiteral("Файл %1: неизвестное поле %2.").arg(QFileInfo(source.path).fileName(), name));
        QFile file(source.path);
        if (!file.open(QIODevice::ReadOnly))
            throw DocumentExchangeError(QStringLiteral("Не удалось прочитать файл %1: %2").arg(source.path, file.errorString()));
        try {
            // The whole file is read into memory and decoded before parsing. A CsvError's line
            // becomes the same "file, line" prefix that later errors use.
            return CsvText::parse(CsvText::decodeFile(file.readAll()), separator);
        } catch (const CsvError &error) {
            throw DocumentExchangeError(fileLine(source.path, error.line()) + error.message());
        }
    };
    // Both files are parsed before any row is handled, so a malformed lines file stops the import
    // before a single header is appended.
    const QList<CsvText::Record> headerRecords = readRecords(headerSource, Part::Headers);
    const QList<CsvText::Record> lineRecords = readRecords(lineSource, Part::Lines);

    // "WHERE 1=0" opens a set with the table's columns and no rows; appended rows are later stored
    // into the update table. extra adds columns the files never carry but that this import fills:
    // DOSTFAKT, SLOCAT_ID and SLOCATKOR_ID.
    const auto openEmpty = [&db](DataSet &rows, Part part, const QString &table, const QStringList &extra) {
        rows.setObjectName(part == Part::Headers ? QStringLiteral("cdsDocs") : QStringLiteral("cdsMoves"));
        rows.query().setDatabase(db);
        rows.query().setSql(QStringLiteral("SELECT ") + columnList(storedColumns(part) + extra, table)
                            + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE 1=0"));
        rows.setUpdateTable(table);
        rows.open();
    };
    // Values the file does not carry get what a new document has: the
    // delivery flag, "none" in the references, the importing user, and the
    // lines' places from their document's warehouses.
    const auto fill = [](DataSet &rows, const char *name, const QVariant &value) {
        // Only a null field is filled, so a value from the file wins. For example, a CREATOR_ID in
        // the file is kept instead of the importing user's id.
        if (rows.field(QLatin1String(name))->isNull())
            rows.setValue(QLatin1String(name), value);
    };
    // Values are matched by position: the i-th value of the record goes to the i-th chosen field.
    // Lookup names are skipped. A record shorter than the field list gives an empty string for the
    // missing values.
    const auto readRow = [](DataSet &rows, const Source &source, const CsvText::Record &record, Part part) {
        const QStringList &stored = storedColumns(part);
        for (int i = 0; i < source.fields.size(); ++i)
            if (stored.contains(source.fields.at(i)))
                rows.field(source.fields.at(i))->setText(record.values.value(i));
    };
    // A document made under "all warehouses" has none; it comes in only there.
    const auto requireValues = [currentSklad](const DataSet &rows, Part part, const QString &where) {
        // Runs after readRow and before fill, so only the file's own values can satisfy a required
        // field.
        for (const QString &name : requiredFields(part))
            if (rows.field(name)->isNull() && !(name == QLatin1String("SKLAD_ID") && currentSklad == -2))
                throw DocumentExchangeError(where + QStringLiteral("не задано значение поля %1.").arg(name));
    };

    DataSet headers;
    openEmpty(headers, Part::Headers, QStringLiteral("DOCS"), {QStringLiteral("DOSTFAKT")});
    // documents maps each header id to its facts. largestDocId starts at 0, so ids of 0 or less
    // never raise it.
    QHash<qint64, HeaderFacts> documents;
    qint64 largestDocId = 0;
    // started is called once before each pass, with that pass's record count: first the headers,
    // then the lines.
    if (started)
        started(int(headerRecords.size()));
    for (const CsvText::Record &record : headerRecords) {
        const QString where = fileLine(headerSource.path, record.line);
        // The row is appended outside try so that every catch below can cancel it.
        headers.append();
        try {
            readRow(headers, headerSource, record, Part::Headers);
            requireValues(headers, Part::Headers, where);
            fill(headers, "DOSTFAKT", QStringLiteral("F"));
            fill(headers, "CREATOR_ID", m_session.TGL.UserId);
            fill(headers, "MODIFIER_ID", m_session.TGL.UserId);
            for (const char *name : {"POSTAV_ID", "SOTRUD_ID", "OBEKT_ID", "POKUP_ID"})
                fill(headers, name, -1);
            // ID is required, so it is not null here.
            const qint64 id = headers.field(QStringLiteral("ID"))->asLargeInt();
            // This catches a duplicate inside the file; ids the database already holds are only
            // checked later, in checkDatabase.
            if (documents.contains(id))
                throw DocumentExchangeError(where + QStringLiteral("документ с кодом %1 уже был в строке %2.").arg(id).arg(documents.value(id).line));
            HeaderFacts facts;
            facts.line = record.line;
            facts.kind = headers.field(QStringLiteral("KINDDOC_ID"))->asInteger();
            facts.periodId = headers.value(QStringLiteral("RPERIOD_ID"));
            facts.date = headers.field(QStringLiteral("DATEDOC"))->asDate();
            facts.skladId = headers.value(QStringLiteral("SKLAD_ID"));
            facts.skladKorId = headers.value(QStringLiteral("SKLADKOR_ID"));
            // Kind and warehouse are checked on the converted values. A null SKLAD_ID gives
            // toInt() 0, and it is compared only when a single warehouse is current.
            if (!rights.mayCreateKind(facts.kind))
                throw DocumentExchangeError(where + QStringLiteral("документы вида %1 вам создавать не разрешено.").arg(facts.kind));
            // For example, with current warehouse 5, a file row with SKLAD_ID 7 is refused; under
            // -2 every row passes.
            if (currentSklad != -2 && facts.skladId.toInt() != currentSklad)
                throw DocumentExchangeError(where + QStringLiteral("документ склада с кодом %1, а не текущего склада.").arg(facts.skladId.toInt()));
            // post keeps the row in the set only; nothing reaches the database before
            // applyUpdates.
            headers.post();
            documents.insert(id, facts);
            largestDocId = qMax(largestDocId, id);
        } catch (const ConversionError &error) {
            // The row is still being edited when a conversion fails, so it is cancelled
            // unconditionally. The other handlers first check isEditing, because their error may
            // come after post.
            headers.cancel();
            throw DocumentExchangeError(where + error.message());
        } catch (const DatabaseError &error) {
            if (headers.isEditing())
                headers.cancel();
            throw DocumentExchangeError(where + error.message());
        } catch (...) {
            if (headers.isEditing())
                headers.cancel();
            throw;
        }
        if (step)
            step();
    }

    DataSet lines;
    openEmpty(lines, Part::Lines, QStringLiteral("MOVES"), {QStringLiteral("SLOCAT_ID"), QStringLiteral("SLOCATKOR_ID")});
    // lineOfMove maps each line id to its file line. It serves both duplicate detection and the
    // messages in checkDatabase and after ApplyError.
    QHash<qint64, int> lineOfMove;
    qint64 largestMoveId = 0;
    qint64 largestNpp = 0;
    if (started)
        started(int(lineRecords.size()));
    for (const CsvText::Record &record : lineRecords) {
        const QString where = fileLine(lineSource.path, record.line);
        lines.append();
        try {
            readRow(lines, lineSource, record, Part::Lines);
            requireValues(lines, Part::Lines, where);
            const qint64 id = lines.field(QStringLiteral("ID"))->asLargeInt();
            if (lineOfMove.contains(id))
                throw DocumentExchangeError(where + QStringLiteral("позиция с кодом %1 уже была в строке %2.").arg(id).arg(lineOfMove.value(id)));
            const qint64 docId = lines.field(QStringLiteral("DOC_ID"))->asLargeInt();
            // Only documents from this headers file qualify, so a line for a document that already
            // exists in the database is refused.
            if (!documents.contains(docId))
                throw DocumentExchangeError(where + QStringLiteral("документа с кодом %1 нет в файле заголовков.").arg(docId));
            const HeaderFacts &document = documents.value(docId);
            fill(lines, "SLOCAT_ID", document.skladId);
            fill(lines, "SLOCATKOR_ID", document.skladKorId);
            lines.post();
            lineOfMove.insert(id, record.line);
            largestMoveId = qMax(largestMoveId, id);
            // NPP is required, so it is not null here. Its maximum goes to GEN_MOVES_NPP after the
            // commit.
            largestNpp = qMax(largestNpp, lines.field(QStringLiteral("NPP"))->asLargeInt());
        } catch (const ConversionError &error) {
            lines.cancel();
            throw DocumentExchangeError(where + error.message());
        } catch (const DatabaseError &error) {
            if (lines.isEditing())
                lines.cancel();
            throw DocumentExchangeError(where + error.message());
        } catch (...) {
            if (lines.isEditing())
                lines.cancel();
            throw;
        }
        if (step)
            step();
    }

    // Under the transaction: the periods as they are now (another workstation
    // may have closed one), and the ids the database has meanwhile.
    const auto checkDatabase = [&]() {
        // Cached by the period id's text, so each period is locked and read only once per import.
        QHash<QString, std::tuple<bool, QDate, QDate>> periods;
        QList<qint64> ids = documents.keys();
        // QHash keys come in no fixed order. Sorting by file line makes the first error reported
        // the earliest line of the file.
        std::sort(ids.begin(), ids.end(), [&](qint64 a, qint64 b) { return documents.value(a).line < documents.value(b).line; });
        for (qint64 id : std::as_const(ids)) {
            const HeaderFacts &document = documents.value(id);
            const QString where = fileLine(headerSource.path, document.line);
            const QString key = document.periodId.toString();
            if (!periods.contains(key)) {
                // Rows of the lock query are not read; it runs before the dates are read. In the
                // dates row, value 0 marks an open period when it trims to "*" (the same test
                // periodMustBeOpen makes), and values 1 and 2 are the bounds.
                Query lock(DocumentStatements::lockPeriod(), db);
                lock.setParam(QStringLiteral("ID"), document.periodId);
                lock.select();
                Query period(DocumentStatements::periodDates(), db);
                period.setParam(QStringLiteral("ID"), document.periodId);
                QSqlQuery row = period.select();
                if (!row.next())
                    throw DocumentExchangeError(where + QStringLiteral("рабочего периода с кодом %1 нет.").arg(key));
                periods.insert(key, {row.value(0).toString().trimmed() == QLatin1String("*"), row.value(1).toDate(), row.value(2).toDate()});
            }
            const auto &[open, from, to] = periods.value(key);
            if (!open)
                throw DocumentExchangeError(where + QStringLiteral("рабочий период документа закрыт."));
            // Both bounds are inclusive. For a period from 1 to 31 January, a date of 31 January
            // passes and 1 February is refused.
            if (document.date < from || document.date > to)
                throw DocumentExchangeError(where + QStringLiteral("дата документа %1 лежит вне его рабочего периода.")
                                                       .arg(document.date.toString(RegionalForm::ShortDateFormat)));
        }
        if (!ids.isEmpty()) {
            // For example, ids 100 and 5000 read every DOCS id between them; only the file's own
            // ids are then tested.
            const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
            const QSet<qint64> taken = existingIds(db, QStringLiteral("DOCS"), *low, *high);
            for (qint64 id : std::as_const(ids))
                if (taken.contains(id))
                    throw DocumentExchangeError(fileLine(headerSource.path, documents.value(id).line)
                                                + QStringLiteral("документ с кодом %1 уже есть в базе данных.").arg(id));
        }
        QList<qint64> moveIds = lineOfMove.keys();
        // Sorted by file line for the same reason as the document ids.
        std::sort(moveIds.begin(), moveIds.end(), [&](qint64 a, qint64 b) { return lineOfMove.value(a) < lineOfMove.value(b); });
        if (!moveIds.isEmpty()) {
            const auto [low, high] = std::minmax_element(moveIds.begin(), moveIds.end());
            const QSet<qint64> taken = existingIds(db, QStringLiteral("MOVES"), *low, *high);
            for (qint64 id : std::as_const(moveIds))
                if (taken.contains(id))
                    throw DocumentExchangeError(fileLine(lineSource.path, lineOfMove.value(id))
                                                + QStringLiteral("позиция с кодом %1 уже есть в базе данных.").arg(id));
        }
    };
    try {
        // checkDatabase runs inside applyUpdates; any DocumentExchangeError it throws passes
        // through this handler unchanged.
        applyUpdates({&headers, &lines}, db, checkDatabase);
    } catch (const ApplyError &error) {
        // The refused row, found by its id.
        const bool isHeader = error.dataSet() == &headers;
        const DataSet &rows = isHeader ? headers : lines;
        const qint64 id = error.change().values.value(rows.field(QStringLiteral("ID"))->index()).toLongLong();
        const int line = isHeader ? documents.value(id).line : lineOfMove.value(id);
        throw DocumentExchangeError(fileLine(isHeader ? headerSource.path : lineSource.path, line) + error.message());
    }
    // Only a stored import moves the generators, and never back.
    AdvanceGeneratorPast(db, QStringLiteral("GEN_DOCS_ID"), largestDocId);
    AdvanceGeneratorPast(db, QStringLiteral("GEN_MOVES_ID"), largestMoveId);
    AdvanceGeneratorPast(db, QStringLiteral("GEN_MOVES_NPP"), largestNpp);
    // The counts are of parsed records, each of which was stored.
    return Added{int(headerRecords.size()), int(lineRecords.size())};
}
