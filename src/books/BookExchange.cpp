/*
 * Moves a book's groups and records between the database and delimited text files. side() picks
 * the statement, table, ID procedure, generator and password field for a part, and open() loads
 * them into a DataSet on the session database; the field lists, export lines and emptiness check
 * each open a fresh dataset this way. importFiles first reads and checks every file, appending
 * rows to one dataset per file, and then applies all of them in one applyUpdates call, which also
 * sets the imported passwords. If a row is refused, the failure is traced back to its file line;
 * on success, generators are moved past the IDs that came from the files.
 */
#include "BookExchange.h"

#include "BookTable.h"

#include "common/PasswordHash.h"
#include "platform/data/Apply.h"
#include "platform/data/CsvText.h"
#include "platform/data/DataRoutines.h"
#include "platform/data/StoredProc.h"
#include "shell/Session.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

BookExchange::BookExchange(BookTable &table)
    : m_table(table)
{
}

bool BookExchange::hasGroups() const
{
    // A book has a groups side only when it has a groups export statement.
    return !m_table.definition().groupsExportSql.isEmpty();
}

BookExchange::Side BookExchange::side(Part part) const
{
    const BookDefinition &book = m_table.definition();
    Side s;
    if (part == Part::Groups) {
        s.sql = book.groupsExportSql;
        s.table = book.groupTable;
        s.idProcedure = book.groupIdProcedure;
        s.generator = book.groupGenerator;
        s.records = false;
        return s;
    }
    // A tree book's records query shows one group; the exchange takes all.
    s.sql = book.recordsExportSql.isEmpty() ? m_table.rows().query().sql() : book.recordsExportSql;
    s.table = book.updateTable;
    s.idProcedure = book.idProcedure;
    s.generator = book.generator;
    s.passwordField = book.passwordField;
    return s;
}

void BookExchange::open(DataSet &rows, const Side &side)
{
    // The object name tells the records dataset from the groups dataset.
    rows.setObjectName(side.records ? QStringLiteral("cdsExportR") : QStringLiteral("cdsExportG"));
    rows.query().setSql(side.sql);
    rows.query().setDatabase(m_table.session().database());
    rows.setUpdateTable(side.table);
    rows.open();
}

// Learns the field names by opening the side's dataset.
QStringList BookExchange::importFields(Part part)
{
    DataSet rows;
    open(rows, side(part));
    QStringList names;
    // Pictures are not text: they stay out of the files.
    for (const Field *field : rows.fields())
        if (field->kind() == FieldKind::Data && field->type() != FieldType::Blob)
            names << field->name();
    return names;
}

QStringList BookExchange::exportFields(Part part)
{
    QStringList names = importFields(part);
    // The password column can be imported but is never offered for export.
    names.removeAll(side(part).passwordField);
    return names;
}

QStringList BookExchange::exportLines(const QStringList &fields, QChar separator, const std::function<void()> &step, Part part)
{
    const Side s = side(part);
    DataSet rows;
    open(rows, s);
    QList<const Field *> chosen;
    for (const QString &name : fields)
        if (name != s.passwordField)
            chosen << rows.field(name);
    return CsvText::linesOf(rows, chosen, separator, step);
}

void BookExchange::writeFile(const QString &path, const QStringList &lines)
{
    const QString failure = CsvText::writeFile(path, lines);
    // CsvText::writeFile returns an empty string on success; any other text becomes the error
    // message.
    if (!failure.isEmpty())
        throw BookImportError(QStringLiteral("Не удалось записать файл %1: %2").arg(path, failure));
}

bool BookExchange::bookIsEmpty()
{
    // Groups are checked only when the book has them; a single row on either side makes the book
    // not empty.
    for (Part part : {Part::Groups, Part::Records}) {
        if (part == Part::Groups && !hasGroups())
            continue;
        DataSet rows;
        open(rows, side(part));
        if (!rows.isEmpty())
            return false;
    }
    return true;
}

int BookExchange::importFile(const QString &path, const QStringList &fields, QChar separator,
                             const std::function<void(int)> &started, const std::function<void()> &step)
{
    // A single records file; value(0) gives 0 if the list comes back empty.
    return importFiles({{Part::Records, Source{path, fields}}}, separator, started, step).value(0);
}

QList<int> BookExchange::importFiles(const QList<QPair<Part, Source>> &sources, QChar separator,
                                     const std::function<void(int)> &started, const std::function<void()> &step)
{
    // The right is checked before any file is read.
    m_table.requireRight();
    struct Loaded
    {
        Side side;
        Source source;
        std::unique_ptr<DataSet> rows;
        int existing = 0;
        QList<int> lines; // the file line of each added row
        int largestId = 0;
        bool idFromFile = false;
    };
    std::vector<Loaded> files;
    QList<QPair<int, QString>> passwords; // user ID, password typed in the file

    for (const auto &[part, source] : sources) {
        Loaded loaded{side(part), source, std::make_unique<DataSet>()};
        const QString fileName = QFileInfo(source.path).fileName();
        // With one source the message names only the line; with several it also names the file.
        const auto lineError = [&fileName, single = sources.size() == 1](int line, const QString &what) {
            return BookImportError(single ? QStringLiteral("Строка %1: %2").arg(line).arg(what)
                                          : QStringLiteral("Файл %1, строка %2: %3").arg(fileName).arg(line).arg(what));
        };
        QFile file(source.path);
        if (!file.open(QIODevice::ReadOnly))
            throw BookImportError(QStringLiteral("Не удалось прочитать файл %1: %2").arg(source.path, file.errorString()));
        QList<CsvText::Record> records;
        try {
            records = CsvText::parse(CsvText::decodeFile(file.readAll()), separator);
        } catch (const CsvError &error) {
            throw lineError(error.line(), error.message());
        }
        // started gets the record count before any row is added, so progress knows its total.
        if (started)
            started(int(records.size()));

        DataSet &rows = *loaded.rows;
        open(rows, loaded.side);
        // The password column is never written through the dataset; it goes only through
        // P_SET_PASSWORD below.
        if (Field *password = rows.findField(loaded.side.passwordField))
            password->setInUpdate(false);
        // Added rows start at this index; it maps rows back to file lines and gives the added
        // count.
        loaded.existing = rows.rowCount();
        // If the file has an ID column, IDs come from the file and the generator is moved
        // afterwards; otherwise the ID procedure issues them.
        loaded.idFromFile = source.fields.contains(QStringLiteral("ID"), Qt::CaseInsensitive);
        const int passwordIndex = loaded.side.passwordField.isEmpty() ? -1 : int(source.fields.indexOf(loaded.side.passwordField));
        for (const CsvText::Record &record : std::as_const(records)) {
            // Each record must have exactly as many values as there are chosen fields, or the
            // whole import stops at that line.
            if (record.values.size() != source.fields.size())
                throw lineError(record.line,
                                QStringLiteral("значений %1, а выбрано полей %2.").arg(record.values.size()).arg(source.fields.size()));
            rows.append();
            try {
                // What the file leaves out takes the book's defaults, as a new record does.
                if (loaded.side.records)
                    m_table.fillDefaults(rows, false);
                for (int i = 0; i < source.fields.size(); ++i)
                    if (i != passwordIndex)
                        rows.field(source.fields.at(i))->setText(record.values.at(i));
                if (!loaded.idFromFile && !loaded.side.idProcedure.isEmpty())
                    rows.setValue(QStringLiteral("ID"), nextId(loaded.side.idProcedure, QStringLiteral("ID"), m_table.session().database()));
                rows.post();
            } catch (const ConversionError &error) {
                rows.cancel();
                throw lineError(record.line, error.message());
            } catch (const DatabaseError &error) {
                // A database error can come after the row has left editing, so cancel only while
                // it is still being edited.
                if (rows.isEditing())
                    rows.cancel();
                throw lineError(record.line, error.message());
            }
            // The largest ID is kept so the generator can be moved past it.
            const int id = rows.field(QStringLiteral("ID"))->asInteger();
            loaded.largestId = qMax(loaded.largestId, id);
            // A blank password is skipped; the plain text goes only to PasswordHash::make.
            if (passwordIndex >= 0 && !record.values.at(passwordIndex).trimmed().isEmpty())
                passwords << qMakePair(id, record.values.at(passwordIndex).trimmed());
            loaded.lines << record.line;
            if (step)
                step();
        }
        files.push_back(std::move(loaded));
    }

    const QSqlDatabase db = m_table.session().database();
    QList<DataSet *> all;
    for (const Loaded &loaded : files)
        all << loaded.rows.get();
    try {
        // Nothing reaches applyUpdates until every file has been read and every row has been
        // posted without error.
        applyUpdates(all, db, {}, [&]() {
            for (const auto &[userId, password] : std::as_const(passwords)) {
                StoredProc set(QStringLiteral("P_SET_PASSWORD"), db);
                set.setParam(QStringLiteral("USER_ID"), userId);
                set.setParam(QStringLiteral("HASH"), PasswordHash::make(password));
                set.execute();
            }
        });
    } catch (const ApplyError &error) {
        // The refused row is found by its values among the rows added.
        for (const Loaded &loaded : files) {
            if (loaded.rows.get() != error.dataSet())
                continue;
            const DataSet &rows = *loaded.rows;
            // Compares the data fields of each added row with the refused change's values. For
            // example, with 40 existing rows, a match at row 42 gives the line of the file's third
            // record.
            for (int row = loaded.existing; row < rows.rowCount(); ++row) {
                bool same = true;
                for (const Field *field : rows.fields())
                    if (field->kind() == FieldKind::Data && rows.valueAt(row, field) != error.change().values.value(field->index()))
                        same = false;
                if (!same)
                    continue;
                const int line = loaded.lines.value(row - loaded.existing);
                throw BookImportError(files.size() == 1 ? QStringLiteral("Строка %1: %2").arg(line).arg(error.message())
                                                        : QStringLiteral("Файл %1, строка %2: %3")
                                                              .arg(QFileInfo(loaded.source.path).fileName())
                                                              .arg(line)
                                                              .arg(error.message()));
            }
        }
        // If no added row matches, the message carries no line.
        throw BookImportError(error.message());
    }
    QList<int> added;
    for (const Loaded &loaded : files) {
        // The generator is moved only when the IDs came from the file.
        if (loaded.idFromFile)
            moveGenerator(loaded.side, loaded.largestId);
        added << loaded.rows->rowCount() - loaded.existing;
    }
    return added;
}

void BookExchange::moveGenerator(const Side &side, int largestId)
{
    // Nothing happens for a side without a generator.
    if (!side.generator.isEmpty())
        AdvanceGeneratorPast(m_table.session().database(), side.generator, largestId);
}
