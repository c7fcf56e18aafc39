#include "BookExchange.h"

#include "BookTable.h"

#include "platform/data/CsvText.h"
#include "common/PasswordHash.h"
#include "platform/data/Apply.h"
#include "platform/data/StoredProc.h"
#include "shell/Session.h"

#include <QFile>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

BookExchange::BookExchange(BookTable &table)
    : m_table(table)
{
}

void BookExchange::openAll(DataSet &rows)
{
    rows.setObjectName(QStringLiteral("cdsExim"));
    rows.query().setSql(m_table.rows().query().sql());
    rows.query().setDatabase(m_table.session().database());
    rows.setUpdateTable(m_table.definition().updateTable);
    rows.open();
}

QStringList BookExchange::importFields()
{
    DataSet rows;
    openAll(rows);
    QStringList names;
    for (const Field *field : rows.fields())
        if (field->kind() == FieldKind::Data)
            names << field->name();
    return names;
}

QStringList BookExchange::exportFields()
{
    QStringList names = importFields();
    names.removeAll(m_table.definition().passwordField);
    return names;
}

QStringList BookExchange::exportLines(const QStringList &fields, QChar separator, const std::function<void()> &step)
{
    DataSet rows;
    openAll(rows);
    QList<const Field *> chosen;
    for (const QString &name : fields)
        if (name != m_table.definition().passwordField)
            chosen << rows.field(name);
    QStringList lines;
    for (int row = 0; row < rows.rowCount(); ++row) {
        QStringList values;
        for (const Field *field : std::as_const(chosen))
            values << field->editTextOf(rows.valueAt(row, field));
        lines << CsvText::joinLine(values, separator);
        if (step)
            step();
    }
    return lines;
}

void BookExchange::writeFile(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(CsvText::encodeFile(lines)) < 0 || !file.commit())
        throw BookImportError(QStringLiteral("Не удалось записать файл %1: %2").arg(path, file.errorString()));
}

bool BookExchange::bookIsEmpty()
{
    DataSet rows;
    openAll(rows);
    return rows.isEmpty();
}

int BookExchange::importFile(const QString &path, const QStringList &fields, QChar separator,
                             const std::function<void(int)> &started, const std::function<void()> &step)
{
    m_table.requireRight();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BookImportError(QStringLiteral("Не удалось прочитать файл %1: %2").arg(path, file.errorString()));
    QList<CsvText::Record> records;
    try {
        records = CsvText::parse(CsvText::decodeFile(file.readAll()), separator);
    } catch (const CsvError &error) {
        throw BookImportError(error.message());
    }
    if (started)
        started(int(records.size()));

    const BookDefinition &book = m_table.definition();
    DataSet rows;
    openAll(rows);
    if (Field *password = rows.findField(book.passwordField))
        password->setInUpdate(false);
    const int existing = rows.rowCount();
    const bool idFromFile = fields.contains(QStringLiteral("ID"), Qt::CaseInsensitive);
    const int passwordIndex = book.passwordField.isEmpty() ? -1 : int(fields.indexOf(book.passwordField));
    QList<QPair<int, QString>> passwords; // user ID, password typed in the file
    QList<int> lines;                     // the file line of each added row
    int largestId = 0;

    const auto lineError = [](int line, const QString &what) {
        return BookImportError(QStringLiteral("Строка %1: %2").arg(line).arg(what));
    };
    for (const CsvText::Record &record : std::as_const(records)) {
        if (record.values.size() != fields.size())
            throw lineError(record.line, QStringLiteral("значений %1, а выбрано полей %2.").arg(record.values.size()).arg(fields.size()));
        rows.append();
        try {
            // What the file leaves out takes the book's defaults, as a new record does.
            m_table.fillDefaults(rows, false);
            for (int i = 0; i < fields.size(); ++i) {
                if (i != passwordIndex)
                    rows.field(fields.at(i))->setText(record.values.at(i));
            }
            if (!idFromFile && !book.idProcedure.isEmpty())
                rows.setValue(QStringLiteral("ID"), nextId(book.idProcedure, QStringLiteral("ID"), m_table.session().database()));
            rows.post();
        } catch (const ConversionError &error) {
            rows.cancel();
            throw lineError(record.line, error.message());
        } catch (const DatabaseError &error) {
            if (rows.isEditing())
                rows.cancel();
            throw lineError(record.line, error.message());
        }
        const int id = rows.field(QStringLiteral("ID"))->asInteger();
        largestId = qMax(largestId, id);
        if (passwordIndex >= 0 && !record.values.at(passwordIndex).trimmed().isEmpty())
            passwords << qMakePair(id, record.values.at(passwordIndex).trimmed());
        lines << record.line;
        if (step)
            step();
    }

    const QSqlDatabase db = m_table.session().database();
    try {
        applyUpdates({&rows}, db, {}, [&]() {
            for (const auto &[userId, password] : std::as_const(passwords)) {
                StoredProc set(QStringLiteral("P_SET_PASSWORD"), db);
                set.setParam(QStringLiteral("USER_ID"), userId);
                set.setParam(QStringLiteral("HASH"), PasswordHash::make(password));
                set.execute();
            }
        });
    } catch (const ApplyError &error) {
        // The refused row is found by its values among the rows added.
        int line = 0;
        for (int row = existing; row < rows.rowCount() && line == 0; ++row) {
            bool same = true;
            for (const Field *field : rows.fields())
                if (field->kind() == FieldKind::Data && rows.valueAt(row, field) != error.change().values.value(field->index()))
                    same = false;
            if (same)
                line = lines.value(row - existing);
        }
        const QString reason = error.message();
        if (line > 0)
            throw lineError(line, reason);
        throw BookImportError(reason);
    }
    if (idFromFile)
        moveGenerator(largestId);
    return int(records.size());
}

void BookExchange::moveGenerator(int largestId)
{
    const BookDefinition &book = m_table.definition();
    if (book.generator.isEmpty() || book.idProcedure.isEmpty())
        return;
    const QSqlDatabase db = m_table.session().database();
    const int next = qMax(nextId(book.idProcedure, QStringLiteral("ID"), db), largestId);
    // The generator's name is the book's own; the value an integer.
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SET GENERATOR %1 TO %2").arg(book.generator).arg(next)))
        throw DatabaseError(QStringLiteral("Генератор %1 не передвинут: %2").arg(book.generator, query.lastError().text()),
                            query.lastError().databaseText());
}
