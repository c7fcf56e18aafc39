/*
 * An in-memory table filled from a query. open reads every row of the statement into owned Row
 * objects in m_rows, creating data fields for columns nobody declared. m_view holds pointers to
 * the rows that pass the filter, sorted by the index fields; the current position, bof/eof and
 * every row-number signal refer to positions in this view. Editing goes through edit or insert,
 * then setFieldValue, then post or cancel. Each row keeps a status and its original values,
 * deleted rows move to m_deleted, and applyUpdates hands this change log to the free applyUpdates
 * function. Lookup fields read from another dataset through lookupValue. Its per-key index is
 * cached until m_generation changes, which happens on every change.
 */
#include "DataSet.h"

#include "Apply.h"
#include "DatabaseError.h"

#include <QSqlField>
#include <QRegularExpression>
#include <QSqlRecord>
#include <algorithm>

namespace {

// Firebird's CHAR and VARCHAR type codes (the lowest bit flags a nullable column).
constexpr int kSqlText = 452;

// Qt's Firebird driver talks UTF-8 with the server and reports string lengths
// in bytes of that charset, four to a character.
int charactersOf(const QSqlField &column)
{
    // The length is taken as bytes and divided only when it is positive and a multiple of four. So
    // 40 becomes 10 characters, while 0 or 6 stays as it is.
    const int length = column.length();
    return length > 0 && length % 4 == 0 ? length / 4 : length;
}

FieldType typeOf(const QSqlField &column, int *sizeOrScale)
{
    *sizeOrScale = 0;
    const QMetaType type = column.metaType();
    // Qt gives int for both SMALLINT and INTEGER, so a two-byte length is what marks SMALLINT.
    if (type == QMetaType::fromType<int>())
        return column.length() == 2 ? FieldType::SmallInt : FieldType::Integer;
    if (type == QMetaType::fromType<qlonglong>())
        return FieldType::BigInt;
    if (type == QMetaType::fromType<double>()) {
        // A double with a positive precision is treated as a scaled decimal, and that precision is
        // kept as the field's size-or-scale. A double with no precision becomes Float.
        if (column.precision() > 0) {
            *sizeOrScale = column.precision();
            return FieldType::Decimal;
        }
        return FieldType::Float;
    }
    if (type == QMetaType::fromType<QString>()) {
        *sizeOrScale = charactersOf(column);
        // Clearing the low bit ignores the nullable flag. A one-character column of that type
        // becomes a Flag field, and every other text column becomes a String.
        const bool isChar = (column.typeID() & ~1) == kSqlText;
        return isChar && *sizeOrScale == 1 ? FieldType::Flag : FieldType::String;
    }
    if (type == QMetaType::fromType<QDate>())
        return FieldType::Date;
    if (type == QMetaType::fromType<QTime>())
        return FieldType::Time;
    if (type == QMetaType::fromType<QDateTime>())
        return FieldType::Timestamp;
    if (type == QMetaType::fromType<QByteArray>())
        return column.precision() != 0 ? FieldType::Memo : FieldType::Blob; // a text blob reports its charset
    // Any type not matched above is read as String.
    return FieldType::String;
}

QString keyText(const QVariant &value)
{
    // Null gets a marker that begins with a control character, so it never has the same key text
    // as an empty string or any ordinary value.
    if (value.isNull())
        return QStringLiteral("\x1fNULL");
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().normalized().toString();
    return value.toString();
}

// CHAR columns come padded with spaces to their length (in bytes of the
// connection's charset). Done by hand: this runs for every CHAR value read.
QString withoutPadding(QString text)
{
    // Trailing spaces are cut from the end only: "AB  " becomes "AB", and leading spaces stay.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

// The Firebird driver passes scaled NUMERIC values through a double and
// writes them in the shortest form, which is exponent notation for round
// numbers ("1e+05" for 100000.00, "1.2e+06"). Such text is written out again
// at the field's scale; other text is exact enough to parse as it is.
QVariant exactNumberText(const QVariant &value, int scale)
{
    // Non-text values, such as a double, pass through unchanged and are left to coerce.
    if (value.metaType() != QMetaType::fromType<QString>())
        return value;
    const QString text = value.toString();
    if (!text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('E')))
        return value;
    bool ok = false;
    const double number = text.toDouble(&ok);
    // With scale 2, "1e+05" becomes "100000.00". Text that fails to parse is returned as it was,
    // so the field's coerce reports it.
    return ok ? QVariant(QString::number(number, 'f', scale)) : value;
}

int compareValues(const QVariant &a, const QVariant &b)
{
    // Null sorts before any value, and two nulls are equal.
    const bool aNull = a.isNull(), bNull = b.isNull();
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    const QMetaType t = a.metaType();
    if (t == QMetaType::fromType<Decimal>() && b.metaType() == t) {
        const auto order = a.value<Decimal>() <=> b.value<Decimal>();
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    if (t == QMetaType::fromType<QString>() && b.metaType() == t)
        return QString::localeAwareCompare(a.toString(), b.toString());
    // Other types compare through QVariant::compare. An unordered result, such as two types that
    // cannot be compared, counts as equal.
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    return 0;
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // This is stricter than compareValues because the types must match too. int 1 and double 1.0
    // compare as 0 but are not the same value.
    return compareValues(a, b) == 0 && a.metaType() == b.metaType();
}

std::function<QString(const QString &)> &requiredFieldText()
{
    // The function-local static exists before anyone calls SetRequiredFieldText. It stays empty
    // until then.
    static std::function<QString(const QString &)> text;
    return text;
}

} // namespace

void SetRequiredFieldText(std::function<QString(const QString &label)> text)
{
    requiredFieldText() = std::move(text);
}

QString RequiredFieldText(const QString &label)
{
    // When no text function is set, the built-in message is used.
    if (requiredFieldText())
        return requiredFieldText()(label);
    return QStringLiteral("Поле \"%1\" не должно быть пустым.").arg(label);
}

DataSet::DataSet(QObject *parent)
    : QObject(parent)
{
}

DataSet::~DataSet() = default;

// ---------------------------------------------------------------- structure

Field *DataSet::createField(const QString &name, FieldType type, int sizeOrScale, FieldKind kind)
{
    // Names are kept upper-case, so every lookup by name ignores case.
    const QString key = name.toUpper();
    if (m_fieldIndex.contains(key))
        throw DatabaseError(QStringLiteral("Поле %1 уже есть в наборе данных.").arg(name));
    // Fields can be added only while the dataset is closed. Each row's value vector is sized to
    // the field count at open or insert, and a later field would have no slot in existing rows.
    if (isActive())
        throw DatabaseError(QStringLiteral("Поле %1 нельзя добавить в открытый набор данных.").arg(name));
    const int index = fieldCount();
    // The field's index is both its position in m_fields and its slot in every row's values.
    m_fields.push_back(std::make_unique<Field>(this, index, key, type, sizeOrScale, kind));
    m_fieldIndex.insert(key, index);
    return m_fields.back().get();
}

Field *DataSet::addField(const QString &name, FieldType type, int sizeOrScale)
{
    return createField(name, type, sizeOrScale, FieldKind::Data);
}

Field *DataSet::addCalculatedField(const QString &name, FieldType type, int sizeOrScale)
{
    return createField(name, type, sizeOrScale, FieldKind::Calculated);
}

Field *DataSet::addLookupField(const QString &name, FieldType type, int sizeOrScale, DataSet *source,
                               const QString &keyFields, const QString &lookupKeyFields,
                               const QString &resultField)
{
    Field *lookupField = createField(name, type, sizeOrScale, FieldKind::Lookup);
    Field::Lookup lookup;
    lookup.source = source;
    // Key lists are split on ';', so "A;B" gives two keys. The two lists must have the same number
    // of names, and at least one.
    lookup.keyFields = keyFields.toUpper().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    lookup.lookupKeyFields = lookupKeyFields.toUpper().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    lookup.resultField = resultField.toUpper();
    if (lookup.keyFields.size() != lookup.lookupKeyFields.size() || lookup.keyFields.isEmpty())
        throw DatabaseError(QStringLiteral("Поле подстановки %1: ключи не соответствуют друг другу.").arg(name));
    lookupField->setLookup(lookup);
    // A lookup value is derived and never written; setFieldValue refuses lookup fields as well.
    lookupField->setReadOnly(true);
    // A change in the source changes what the lookup shows.
    auto refresh = [this]() {
        if (isActive())
            emitReset();
    };
    // Any change in the source resets this dataset's views, since the lookup values they show may
    // differ now.
    connect(source, &DataSet::layoutReset, this, refresh);
    connect(source, &DataSet::rowChanged, this, refresh);
    connect(source, &DataSet::rowInserted, this, refresh);
    connect(source, &DataSet::rowRemoved, this, refresh);
    return lookupField;
}

Field *DataSet::findField(const QString &name) const
{
    auto it = m_fieldIndex.constFind(name.toUpper());
    // This returns null for an unknown name, while field() throws.
    return it == m_fieldIndex.constEnd() ? nullptr : m_fields.at(*it).get();
}

Field *DataSet::field(const QString &name) const
{
    Field *found = findField(name);
    if (!found)
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
    return found;
}

QList<Field *> DataSet::fields() const
{
    QList<Field *> result;
    for (const auto &f : m_fields)
        result << f.get();
    return result;
}

void DataSet::setUpdateTable(const QString &table)
{
    m_updateTable = table.trimmed().toUpper();
}

// ---------------------------------------------------------------- open and close

void DataSet::open()
{
    // Reopening an open dataset closes it first. Unapplied changes are dropped with the old rows.
    if (isActive())
        close();
    QSqlQuery rows = m_query.select(true);
    const QSqlRecord record = m_query.columns();

    // Map the statement's columns onto fields, creating the missing ones.
    struct Column { int field; bool sameType; bool trim; };
    // For each column, sameType means its value can be stored as read without coerce. trim marks
    // the padded CHAR type. Decimal, memo and CHAR values always take the converting path.
    std::vector<Column> columns;
    columns.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField column = record.field(i);
        int sizeOrScale = 0;
        const FieldType type = typeOf(column, &sizeOrScale);
        Field *target = findField(column.name());
        // A column with no declared field gets a new data field that is not required.
        if (!target) {
            target = createField(column.name(), type, sizeOrScale, FieldKind::Data);
            target->setRequired(false);
        }
        // A declared calculated or lookup field whose name matches a column is refused.
        if (target->kind() != FieldKind::Data)
            throw DatabaseError(QStringLiteral("Поле %1 набора данных не может читаться из запроса.").arg(column.name()));
        target->setOriginTable(column.tableName().toUpper());
        const bool isChar = (column.typeID() & ~1) == kSqlText;
        // A declared Integer field read from a BIGINT column, for example, has sameType false, so
        // its values go through coerce.
        columns.push_back({target->index(), target->type() == type && type != FieldType::Decimal
                                               && type != FieldType::Memo && !isChar,
                           isChar});
    }

    m_rows.clear();
    m_deleted.clear();
    const int width = fieldCount();
    // Statement column i fills the slot of field columns[i].field. A null value leaves that slot
    // as an invalid QVariant.
    while (rows.next()) {
        auto row = std::make_unique<Row>();
        row->id = m_nextId++;
        row->values.resize(width);
        for (int i = 0; i < int(columns.size()); ++i) {
            const Column &column = columns[i];
            QVariant value = rows.value(i);
            const FieldType type = m_fields[column.field]->type();
            if (value.isNull()) {
                continue;
            } else if (column.sameType) {
                row->values[column.field] = std::move(value);
            } else {
                if (column.trim)
                    value = withoutPadding(value.toString());
                else if (type == FieldType::Decimal)
                    value = exactNumberText(value, m_fields[column.field]->scale());
                try {
                    row->values[column.field] = m_fields[column.field]->coerce(value);
                } catch (const ConversionError &error) {
                    throw DatabaseError(error.message());
                }
            }
        }
        m_rows.push_back(std::move(row));
    }

    m_state = State::Browse;
    calculateAll();
    ++m_generation;
    rebuildView(nullptr);
    // After open the first row is current and bof is true. eof is true only when the view is
    // empty.
    m_current = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    emitReset();
    emit stateChanged(m_state);
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
}

// openEmpty makes the dataset active with no rows and runs no query, so no fields are created.
// They must be declared beforehand.
void DataSet::openEmpty()
{
    if (isActive())
        close();
    m_rows.clear();
    m_deleted.clear();
    m_view.clear();
    m_current = -1;
    m_bof = m_eof = true;
    m_state = State::Browse;
    ++m_generation;
    emitReset();
    emit stateChanged(m_state);
    if (afterOpen)
        afterOpen(*this);
}

void DataSet::close()
{
    if (!isActive())
        return;
    // An unposted edit is cancelled, not posted, before the rows are thrown away.
    if (isEditing())
        cancel();
    m_rows.clear();
    m_view.clear();
    m_deleted.clear();
    m_current = -1;
    m_bof = m_eof = true;
    m_state = State::Inactive;
    ++m_generation;
    // The lookup cache is cleared here and not only marked stale by the generation change.
    m_lookupCache.clear();
    emitReset();
    emit stateChanged(m_state);
}

// ---------------------------------------------------------------- rows

DataSet::Row *DataSet::currentRowPtr() const
{
    return m_current >= 0 && m_current < int(m_view.size()) ? m_view[m_current] : nullptr;
}

DataSet::Row *DataSet::activeRow() const
{
    // While onCalcFields runs, the row being calculated stands in for the current row, so reads
    // and writes in the handler reach it. calculateAll depends on this to fill rows that are not
    // current.
    return m_calcRow ? m_calcRow : currentRowPtr();
}

QVariant DataSet::activeValue(const Field *field) const
{
    const Row *row = activeRow();
    return row ? rowValue(row, field) : QVariant();
}

QVariant DataSet::rowValue(const Row *row, const Field *field) const
{
    // Lookup fields are resolved on each read. Their key fields, which may be lookups themselves,
    // are read from this row and searched in the source. A missing source or key field gives null.
    if (field->kind() != FieldKind::Lookup)
        return row->values.at(field->index());
    const Field::Lookup &lookup = field->lookup();
    if (!lookup.source)
        return QVariant();
    QVariantList keys;
    for (const QString &key : lookup.keyFields) {
        const Field *keyField = findField(key);
        if (!keyField)
            return QVariant();
        keys << rowValue(row, keyField);
    }
    return lookup.source->lookupValue(lookup.lookupKeyFields, keys, lookup.resultField);
}

QVariant DataSet::valueAt(int row, const Field *field) const
{
    if (row < 0 || row >= int(m_view.size()))
        return QVariant();
    return rowValue(m_view[row], field);
}

QString DataSet::displayTextAt(int row, const Field *field) const
{
    return field->displayTextOf(valueAt(row, field));
}

DataSet::RowStatus DataSet::rowStatus(int row) const
{
    // A position outside the view reports Unchanged.
    return row >= 0 && row < int(m_view.size()) ? m_view[row]->status : RowStatus::Unchanged;
}

void DataSet::checkActive() const
{
    if (!isActive())
        throw DatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(objectName()));
}

void DataSet::checkBrowseMode()
{
    checkActive();
    // Moving or searching posts a pending edit first, so it may throw, for example on an empty
    // required field.
    if (isEditing())
        post();
}

void DataSet::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

// force sends currentRowChanged and runs afterScroll even when the position is unchanged.
// afterScroll runs even while controls are disabled; only the signal is held back.
void DataSet::scrollTo(int row, bool force)
{
    if (m_view.empty()) {
        const bool moved = m_current != -1;
        m_current = -1;
        m_bof = m_eof = true;
        if (moved || force) {
            if (!controlsDisabled())
                emit currentRowChanged(-1);
            if (afterScroll)
                afterScroll(*this);
        }
        return;
    }
    // Positions are clamped into the view: with three rows, 100 becomes 2 and -5 becomes 0.
    row = std::clamp(row, 0, int(m_view.size()) - 1);
    const bool moved = row != m_current;
    m_current = row;
    if (moved || force) {
        if (!controlsDisabled())
            emit currentRowChanged(row);
        if (afterScroll)
            afterScroll(*this);
    }
}

void DataSet::first()
{
    checkBrowseMode();
    scrollTo(0);
    m_bof = true;
    m_eof = m_view.empty();
}

void DataSet::last()
{
    checkBrowseMode();
    scrollTo(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.empty();
}

void DataSet::next()
{
    checkBrowseMode();
    // On the last row next only sets eof and does not scroll. That ends the usual loop of first(),
    // then while !eof, then next().
    if (m_current + 1 >= int(m_view.size())) {
        m_eof = true;
        return;
    }
    scrollTo(m_current + 1);
    m_bof = false;
    m_eof = false;
}

void DataSet::prior()
{
    checkBrowseMode();
    // On the first row prior only sets bof.
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    scrollTo(m_current - 1);
    m_bof = false;
    m_eof = false;
}

void DataSet::moveTo(int row)
{
    checkBrowseMode();
    scrollTo(row);
    m_bof = m_eof = m_view.empty();
}

// ---------------------------------------------------------------- values

void DataSet::setFieldValue(Field *field, const QVariant &value)
{
    checkActive();
    // During calculation, writes go to the calculated row and skip validation, change rules and
    // signals. Data fields are refused there.
    if (m_calcRow) {
        // Calculation fills calculated and lookup fields only, without events.
        if (field->kind() == FieldKind::Data)
            throw DatabaseError(QStringLiteral("Поле %1 нельзя изменять при вычислении.").arg(field->name()));
        m_calcRow->values[field->index()] = field->coerce(value);
        return;
    }
    if (!isEditing())
        throw DatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    if (field->kind() == FieldKind::Lookup)
        throw DatabaseError(QStringLiteral("Поле %1 нельзя изменить.").arg(field->displayLabel()));
    // Read-only blocks only data fields, and calculated fields can still be set outside
    // calculation.
    if (field->isReadOnly() && field->kind() == FieldKind::Data)
        throw DatabaseError(QStringLiteral("Поле «%1» нельзя изменить.").arg(field->displayLabel()));

    const QVariant newValue = field->coerce(value); // throws ConversionError, nothing changed
    if (field->kind() == FieldKind::Data)
        field->checkStorable(newValue);
    Row *row = currentRowPtr();
    // Assigning the same value, with the same type, does nothing: no onValidate, onChange or
    // signals.
    if (sameValue(row->values.at(field->index()), newValue))
        return;
    // onValidate can refuse by throwing, before the row has changed.
    if (field->onValidate)
        field->onValidate(*field, newValue);
    // A change is whole or nothing: when a change rule refuses (a sum that
    // overflows, say), the row gets back every value it had before the change.
    const bool outermost = m_changingFields.isEmpty();
    // Only the outermost call keeps a copy of the row, because nested calls come from onChange
    // handlers within it. If setting QTY runs a handler whose SUM overflows, QTY is restored along
    // with every other value.
    const QVector<QVariant> before = outermost ? row->values : QVector<QVariant>();
    try {
        row->values[field->index()] = newValue;
        changed();
        if (m_autoCalcFields)
            calculate(row);
        if (!controlsDisabled()) {
            emit rowChanged(m_current);
            emit fieldValueChanged(field);
        }
        // A change rule that writes into the field it was called for does not call itself again.
        if (field->onChange && !m_changingFields.contains(field->index())) {
            // m_changingFields keeps a handler that writes its own field from calling itself
            // again. Writing another field still runs that field's handler.
            m_changingFields.insert(field->index());
            try {
                field->onChange(*field);
            } catch (...) {
                m_changingFields.remove(field->index());
                throw;
            }
            m_changingFields.remove(field->index());
        }
    } catch (...) {
        if (outermost) {
            // The signals are sent again so views drop the values that were rolled back.
            row->values = before;
            if (!controlsDisabled()) {
                emit rowChanged(m_current);
                emit fieldValueChanged(field);
            }
        }
        throw;
    }
}

void DataSet::calculate(Row *row)
{
    if (!onCalcFields)
        return;
    // The previous calculated row is restored even when the handler throws, so nested calculation
    // leaves the outer one in place.
    Row *previous = m_calcRow;
    m_calcRow = row;
    try {
        onCalcFields(*this);
    } catch (...) {
        m_calcRow = previous;
        throw;
    }
    m_calcRow = previous;
}

void DataSet::calculateAll()
{
    if (!onCalcFields)
        return;
    for (auto &row : m_rows)
        calculate(row.get());
}

void DataSet::changed()
{
    ++m_generation;
}

// ---------------------------------------------------------------- editing

void DataSet::edit()
{
    checkActive();
    if (isEditing())
        return;
    // Editing an empty dataset appends a new row instead.
    if (m_view.empty()) {
        append();
        return;
    }
    if (beforeEdit)
        beforeEdit(*this);
    // The backup is what cancel restores, and post takes it as the row's original values on its
    // first edit.
    m_editBackup = currentRowPtr()->values;
    setState(State::Edit);
}

// storagePos indexes m_rows and viewPos indexes m_view. They differ once a filter or sort is in
// place.
void DataSet::startInsert(int viewPos, qsizetype storagePos)
{
    if (beforeInsert)
        beforeInsert(*this);
    auto row = std::make_unique<Row>();
    row->id = m_nextId++;
    row->values.resize(fieldCount());
    row->status = RowStatus::Inserted;
    Row *raw = row.get();
    m_rows.insert(m_rows.begin() + storagePos, std::move(row));
    m_view.insert(m_view.begin() + viewPos, raw);
    m_current = viewPos;
    m_bof = m_eof = false;
    // An empty backup goes with the Insert state, and cancel drops the row instead of restoring
    // it.
    m_editBackup.clear();
    changed();
    setState(State::Insert);
    if (!controlsDisabled()) {
        emit rowInserted(viewPos);
        emit currentRowChanged(viewPos);
    }
    if (onNewRecord) {
        try {
            // If onNewRecord throws, the new row is removed before the error goes on.
            onNewRecord(*this);
        } catch (...) {
            cancel();
            throw;
        }
    }
    if (m_autoCalcFields)
        calculate(raw);
}

void DataSet::append()
{
    checkBrowseMode();
    startInsert(int(m_view.size()), qsizetype(m_rows.size()));
}

void DataSet::insert()
{
    checkBrowseMode();
    if (m_view.empty() || m_current < 0) {
        append();
        return;
    }
    Row *before = m_view[m_current];
    // The new row is also stored just before the current row in m_rows, so it keeps its place when
    // the view is rebuilt without sorting.
    const auto it = std::find_if(m_rows.begin(), m_rows.end(), [before](const auto &r) { return r.get() == before; });
    startInsert(m_current, it - m_rows.begin());
}

void DataSet::post()
{
    checkActive();
    if (!isEditing())
        return;
    Row *row = currentRowPtr();
    // A required data field fails on null or on an empty string. Any other value, zero included,
    // passes.
    for (const auto &f : m_fields) {
        if (f->kind() != FieldKind::Data || !f->isRequired())
            continue;
        const QVariant v = row->values.at(f->index());
        if (v.isNull() || (v.metaType() == QMetaType::fromType<QString>() && v.toString().isEmpty()))
            throw DatabaseError(RequiredFieldText(f->displayLabel()),
                                QStringLiteral("Field '%1' must have a value").arg(f->displayLabel()));
    }
    if (beforePost)
        beforePost(*this);

    const RowStatus statusBefore = row->status;
    const QVector<QVariant> backup = m_editBackup;
    // The first edit of a stored row records the backup as original and marks the row Modified.
    // Later edits keep that first original, and inserted rows stay Inserted.
    if (m_state == State::Edit && row->status == RowStatus::Unchanged) {
        row->original = m_editBackup;
        row->status = RowStatus::Modified;
    }
    // If a value goes from 5 to 7 and a later edit sets it back to 5, every data field equals the
    // original again. The row returns to Unchanged and nothing is sent.
    if (row->status == RowStatus::Modified) {
        bool same = true;
        for (const auto &f : m_fields)
            if (f->kind() == FieldKind::Data && !sameValue(row->values.at(f->index()), row->original.at(f->index())))
                same = false;
        if (same) { // edited back to what was stored
            row->status = RowStatus::Unchanged;
            row->original.clear();
        }
    }
    m_editBackup.clear();
    calculate(row);
    changed();
    setState(State::Browse);
    // The state is already Browse here, so a row that no longer passes the filter leaves the view.
    // The current position then stays at the same index, clamped.
    if (m_filtered || !m_indexFields.isEmpty())
        rebuildView(row);
    else if (!controlsDisabled())
        emit rowChanged(m_current);

    // With apply on post, the posted change is sent at once. An unchanged row sends nothing.
    if (m_applyOnPost && row->status != RowStatus::Unchanged)
        applyAfterPost(row, statusBefore, backup);
    if (afterPost)
        afterPost(*this);
}

void DataSet::applyAfterPost(Row *row, RowStatus statusBefore, const QVector<QVariant> &backup)
{
    // If the database refuses, an inserted row is dropped. An edited row gets its values from
    // before this edit: the original when it had been Unchanged, otherwise the backup. It keeps
    // its earlier status and original.
    try {
        applyUpdates();
    } catch (const DatabaseError &) {
        // The refused change is cancelled, not left to be sent again by a later apply.
        if (row->status == RowStatus::Inserted) {
            dropRow(row);
        } else {
            row->values = statusBefore == RowStatus::Unchanged ? row->original : backup;
            row->status = statusBefore;
            if (statusBefore == RowStatus::Unchanged)
                row->original.clear();
            calculate(row);
            changed();
            emitReset();
        }
        throw;
    }
}

void DataSet::dropRow(Row *row)
{
    // A row hidden by the filter is not in the view. It is removed from storage without a
    // rowRemoved signal.
    const auto viewIt = std::find(m_view.begin(), m_view.end(), row);
    const int viewPos = viewIt == m_view.end() ? -1 : int(viewIt - m_view.begin());
    if (viewPos >= 0)
        m_view.erase(viewIt);
    const auto it = std::find_if(m_rows.begin(), m_rows.end(), [row](const auto &r) { return r.get() == row; });
    if (it != m_rows.end())
        m_rows.erase(it);
    changed();
    if (viewPos >= 0 && !controlsDisabled())
        emit rowRemoved(viewPos);
    // The current position is clamped to the new last row, or -1 when the view is empty.
    if (m_current >= int(m_view.size()))
        m_current = int(m_view.size()) - 1;
    m_bof = m_eof = m_view.empty();
    if (!controlsDisabled())
        emit currentRowChanged(m_current);
}

void DataSet::cancel()
{
    checkActive();
    if (!isEditing())
        return;
    Row *row = currentRowPtr();
    // Cancelling an insert drops the new row. Cancelling an edit puts back the backup taken by
    // edit.
    if (m_state == State::Insert) {
        setState(State::Browse);
        dropRow(row);
    } else {
        row->values = m_editBackup;
        m_editBackup.clear();
        changed();
        setState(State::Browse);
        if (!controlsDisabled())
            emit rowChanged(m_current);
    }
    if (afterCancel)
        afterCancel(*this);
}

void DataSet::remove()
{
    checkActive();
    // Removing an unposted insert is the same as cancelling it.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    checkBrowseMode();
    Row *row = currentRowPtr();
    if (!row)
        throw DatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(objectName()));
    if (beforeDelete)
        beforeDelete(*this);

    const int viewPos = m_current;
    const auto it = std::find_if(m_rows.begin(), m_rows.end(), [row](const auto &r) { return r.get() == row; });
    const qsizetype storagePos = it - m_rows.begin();
    // The row leaves m_rows. An inserted row is simply discarded, since it was never stored. Any
    // other row goes to m_deleted with its original values, and an Unchanged row's current values
    // serve as those.
    std::unique_ptr<Row> owned = std::move(*it);
    m_rows.erase(it);
    m_view.erase(m_view.begin() + viewPos);
    if (owned->status != RowStatus::Inserted) {
        if (owned->status == RowStatus::Unchanged)
            owned->original = owned->values;
        m_deleted.push_back(std::move(owned));
    }
    changed();
    if (!controlsDisabled())
        emit rowRemoved(viewPos);
    // Deleting row 2 of 5 leaves row 2 current, now the former row 3; deleting the last of 3
    // leaves row 1. force signals the change even when the index stays the same.
    scrollTo(std::min(viewPos, int(m_view.size()) - 1), true);

    if (m_applyOnPost && !m_deleted.empty()) {
        try {
            applyUpdates();
        } catch (const DatabaseError &) {
            // Put the row back where it was: the delete did not happen.
            std::unique_ptr<Row> back = std::move(m_deleted.back());
            // On refusal, the row goes back to the same storage and view positions with its values
            // taken from its original ones.
            m_deleted.pop_back();
            back->values = back->original;
            if (back->status == RowStatus::Unchanged)
                back->original.clear();
            Row *raw = back.get();
            m_rows.insert(m_rows.begin() + storagePos, std::move(back));
            m_view.insert(m_view.begin() + viewPos, raw);
            changed();
            if (!controlsDisabled())
                emit rowInserted(viewPos);
            scrollTo(viewPos, true);
            throw;
        }
    }
    if (afterDelete)
        afterDelete(*this);
}

// ---------------------------------------------------------------- search

bool DataSet::locate(const QString &fieldNames, const QVariantList &values, bool caseInsensitive, bool partialKey)
{
    checkBrowseMode();
    // Several fields are given as "A;B", with one value for each.
    const QStringList names = fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw DatabaseError(QStringLiteral("Поиск: число полей и значений не совпадает."));
    QList<Field *> keyFields;
    QVariantList wanted;
    for (int i = 0; i < names.size(); ++i) {
        Field *f = field(names.at(i).trimmed());
        keyFields << f;
        QVariant value = values.at(i);
        // Non-text key values are converted to the field's type, so "12" finds 12 in an integer
        // field. A value that cannot be converted matches no row.
        if (!value.isNull() && f->type() != FieldType::String && f->type() != FieldType::Memo) {
            try {
                value = f->coerce(value);
            } catch (const ConversionError &) {
                return false; // a value that the field cannot hold is in no row
            }
        }
        wanted << value;
    }
    for (int row = 0; row < int(m_view.size()); ++row) {
        bool match = true;
        for (int i = 0; i < keyFields.size() && match; ++i) {
            // Only rows in the view are searched, in view order, and the first match becomes
            // current.
            const QVariant have = rowValue(m_view[row], keyFields.at(i));
            const QVariant &want = wanted.at(i);
            // Text keys honour caseInsensitive, and partialKey turns equality into a prefix test.
            // Other values match when equal with the same type, or when they compare as 0.
            if (want.metaType() == QMetaType::fromType<QString>() && !want.isNull() && !have.isNull()) {
                const QString a = have.toString();
                const QString b = want.toString();
                const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
                match = partialKey ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
            } else {
                match = sameValue(have, want) || (!have.isNull() && !want.isNull() && compareValues(have, want) == 0);
            }
        }
        if (match) {
            scrollTo(row);
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

QVariant DataSet::lookupValue(const QStringList &keyFields, const QVariantList &keyValues,
                              const QString &resultField) const
{
    // A closed dataset, or key lists of different lengths, give null.
    if (!isActive() || keyFields.size() != keyValues.size())
        return QVariant();
    const Field *result = findField(resultField);
    if (!result)
        return QVariant();
    // One hash is built per combination of key fields, over the view, and every cached hash is
    // dropped once m_generation moves on. That happens on any change, open or rebuild.
    if (m_lookupGeneration != m_generation) {
        m_lookupCache.clear();
        m_lookupGeneration = m_generation;
    }
    // The cache is keyed on the upper-cased field names.
    const QString cacheKey = keyFields.join(QLatin1Char(';')).toUpper();
    auto cacheIt = m_lookupCache.find(cacheKey);
    if (cacheIt == m_lookupCache.end()) {
        QList<const Field *> keys;
        for (const QString &name : keyFields) {
            const Field *f = findField(name);
            if (!f)
                return QVariant();
            keys << f;
        }
        QHash<QString, const Row *> index;
        index.reserve(qsizetype(m_view.size()));
        for (const Row *row : m_view) {
            QString text;
            // Each key value's text is followed by a control separator. Values 5 and "A" give "5",
            // separator, "A", separator, so ("5A", "") cannot collide with ("5", "A").
            for (const Field *f : keys)
                text += keyText(rowValue(row, f)) + QChar(0x1f);
            // With duplicate keys, the first row in view order wins.
            if (!index.contains(text))
                index.insert(text, row);
        }
        cacheIt = m_lookupCache.insert(cacheKey, index);
    }
    QString text;
    // The key values are not converted, so they match by text: int 5 and string "5" find the same
    // row.
    for (const QVariant &value : keyValues)
        text += keyText(value) + QChar(0x1f);
    const Row *row = cacheIt->value(text);
    return row ? rowValue(row, result) : QVariant();
}

DataSet::Bookmark DataSet::bookmark() const
{
    const Row *row = currentRowPtr();
    // The bookmark is the row's id, given at read or insert, and it survives sorting and
    // filtering. 0 is returned when there is no current row.
    return row ? row->id : 0;
}

bool DataSet::gotoBookmark(Bookmark bookmark)
{
    checkBrowseMode();
    // The search is linear over the view. A row hidden by the filter is not found.
    for (int row = 0; row < int(m_view.size()); ++row) {
        if (m_view[row]->id == bookmark) {
            scrollTo(row);
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- filter and order

void DataSet::setFilter(const QString &expression)
{
    // The expression is parsed and its field names checked before anything changes, so a bad
    // filter leaves the old one in force.
    FilterExpression parsed;
    try {
        parsed = FilterExpression::parse(expression);
    } catch (const FilterError &error) {
        throw DatabaseError(QString::fromUtf8(error.what()));
    }
    for (const QString &name : parsed.fieldNames())
        if (!findField(name))
            throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
    if (isActive())
        checkBrowseMode();
    m_filterText = expression;
    m_filterExpression = parsed;
    // With filtering off, the new expression is only stored until setFiltered(true).
    if (m_filtered && isActive()) {
        rebuildView(currentRowPtr());
        emitReset();
    }
}

void DataSet::setFilterPredicate(std::function<bool(const RowAccessor &)> predicate)
{
    if (isActive())
        checkBrowseMode();
    m_filterPredicate = std::move(predicate);
    if (m_filtered && isActive()) {
        rebuildView(currentRowPtr());
        emitReset();
    }
}

void DataSet::setFiltered(bool filtered)
{
    if (isActive())
        checkBrowseMode();
    if (m_filtered == filtered)
        return;
    m_filtered = filtered;
    if (isActive()) {
        rebuildView(currentRowPtr());
        emitReset();
        // Forcing the scroll lets afterScroll see the row that is current in the new view.
        scrollTo(m_current, true);
    }
}

void DataSet::setIndexFieldNames(const QString &fields)
{
    QStringList names;
    for (const QString &name : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!findField(name.trimmed()))
            throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name.trimmed()));
        // Every name is checked before the list replaces the old one.
        names << name.trimmed().toUpper();
    }
    if (isActive())
        checkBrowseMode();
    m_indexFields = names;
    if (isActive()) {
        rebuildView(currentRowPtr());
        emitReset();
    }
}

bool DataSet::rowPasses(const Row *row) const
{
    // When filtering is on, a row must pass both the expression and the predicate, where each is
    // set.
    if (!m_filtered)
        return true;
    const RowAccessor access = [this, row](const QString &name) -> QVariant {
        const Field *f = findField(name);
        return f ? rowValue(row, f) : QVariant();
    };
    if (!m_filterExpression.isEmpty() && !m_filterExpression.matches(access))
        return false;
    return !m_filterPredicate || m_filterPredicate(access);
}

bool DataSet::rowLess(const Row *a, const Row *b) const
{
    // Index fields are compared in order and the first difference decides. Fully equal rows keep
    // their storage order, since the sort is stable.
    for (const QString &name : m_indexFields) {
        const Field *f = findField(name);
        const int order = compareValues(rowValue(a, f), rowValue(b, f));
        if (order != 0)
            return order < 0;
    }
    return false;
}

void DataSet::rebuildView(Row *keepCurrent)
{
    const int oldCurrent = m_current;
    m_view.clear();
    m_view.reserve(m_rows.size());
    // The row being edited stays in the view even if it fails the filter.
    for (const auto &row : m_rows)
        if (rowPasses(row.get()) || (row.get() == keepCurrent && isEditing()))
            m_view.push_back(row.get());
    if (!m_indexFields.isEmpty())
        std::stable_sort(m_view.begin(), m_view.end(), [this](const Row *a, const Row *b) { return rowLess(a, b); });
    // The generation moves on because view positions changed, which makes lookup caches built over
    // the view stale.
    ++m_generation;
    const auto it = std::find(m_view.begin(), m_view.end(), keepCurrent);
    if (it != m_view.end())
        m_current = int(it - m_view.begin());
    else
        m_current = m_view.empty() ? -1 : std::clamp(oldCurrent, 0, int(m_view.size()) - 1);
    m_bof = m_eof = m_view.empty();
    if (!controlsDisabled())
        emit layoutReset();
}

// ---------------------------------------------------------------- aggregates

void DataSet::addAggregate(const QString &name, const QString &expression)
{
    // The accepted forms are SUM(field), COUNT(field) and COUNT(*). SUM(*) and SUM of a
    // non-numeric field are refused.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(SUM|COUNT)\\s*\\(\\s*([A-Za-z0-9_$*]+)\\s*\\)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(expression);
    if (!match.hasMatch())
        throw DatabaseError(QStringLiteral("Неверное выражение агрегата: %1").arg(expression));
    const QString function = match.captured(1).toUpper();
    const QString fieldName = match.captured(2);
    int fieldIndex = -1;
    if (fieldName != QLatin1String("*")) {
        const Field *f = field(fieldName);
        if (function == QLatin1String("SUM") && !f->isNumeric())
            throw DatabaseError(QStringLiteral("Сумма по нечисловому полю %1").arg(fieldName));
        fieldIndex = f->index();
    } else if (function == QLatin1String("SUM")) {
        throw DatabaseError(QStringLiteral("Неверное выражение агрегата: %1").arg(expression));
    }
    m_aggregates.append({name.toUpper(), function, fieldIndex});
}

QVariant DataSet::aggregateValue(const QString &name) const
{
    for (const Aggregate &aggregate : m_aggregates) {
        // Aggregates are looked up by upper-cased name and count only rows in the view. COUNT(*)
        // counts all of them, and COUNT(field) counts non-null values.
        if (aggregate.name != name.toUpper())
            continue;
        if (aggregate.function == QLatin1String("COUNT")) {
            if (aggregate.fieldIndex < 0)
                return int(m_view.size());
            const Field *f = m_fields.at(aggregate.fieldIndex).get();
            int count = 0;
            for (const Row *row : m_view)
                if (!rowValue(row, f).isNull())
                    ++count;
            return count;
        }
        return QVariant::fromValue(sum(m_fields.at(aggregate.fieldIndex)->name()));
    }
    throw DatabaseError(QStringLiteral("Нет агрегата %1").arg(name));
}

Decimal DataSet::sum(const QString &fieldName) const
{
    const Field *f = field(fieldName);
    // The total starts at the field's scale. Doubles are added through six-decimal text, so 0.1
    // adds "0.100000", and other values are added as whole numbers.
    Decimal total = Decimal::fromUnits(0, f->scale());
    for (const Row *row : m_view) {
        const QVariant v = rowValue(row, f);
        if (v.isNull())
            continue;
        if (v.metaType() == QMetaType::fromType<Decimal>())
            total += v.value<Decimal>();
        else if (v.metaType() == QMetaType::fromType<double>())
            total += Decimal::parse(QString::number(v.toDouble(), 'f', 6));
        else
            total += Decimal(v.toLongLong());
    }
    return total;
}

// ---------------------------------------------------------------- views

void DataSet::disableControls()
{
    // disableControls and enableControls nest. Only the last enableControls sends layoutReset and
    // currentRowChanged, and an extra call with nothing disabled does nothing.
    ++m_disableCount;
}

void DataSet::enableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0) {
        emit layoutReset();
        emit currentRowChanged(m_current);
    }
}

void DataSet::emitReset()
{
    if (!controlsDisabled()) {
        emit layoutReset();
        emit currentRowChanged(m_current);
    }
}

// ---------------------------------------------------------------- change log

bool DataSet::hasPendingChanges() const
{
    return changeCount() > 0;
}

int DataSet::changeCount() const
{
    int count = int(m_deleted.size());
    // Each deleted row counts, along with each stored row not Unchanged. The exception is the row
    // being inserted and not yet posted.
    for (const auto &row : m_rows)
        if (row->status != RowStatus::Unchanged && !(isEditing() && row.get() == currentRowPtr() && m_state == State::Insert))
            ++count;
    return count;
}

QList<DataSet::PendingChange> DataSet::pendingChanges() const
{
    QList<PendingChange> changes;
    // Deletes come first, then inserts and updates in storage order. An insert that is not yet
    // posted is left out.
    for (const auto &row : m_deleted)
        changes.append({PendingChange::Kind::Delete, row->values, row->original});
    const Row *unposted = m_state == State::Insert ? currentRowPtr() : nullptr;
    for (const auto &row : m_rows) {
        if (row.get() == unposted)
            continue;
        if (row->status == RowStatus::Inserted)
            changes.append({PendingChange::Kind::Insert, row->values, {}});
        else if (row->status == RowStatus::Modified)
            changes.append({PendingChange::Kind::Update, row->values, row->original});
    }
    return changes;
}

void DataSet::mergeChangeLog()
{
    // mergeChangeLog accepts every change as stored: it forgets deleted rows and resets each row's
    // status. Only an unposted insert stays Inserted.
    m_deleted.clear();
    const Row *unposted = m_state == State::Insert ? currentRowPtr() : nullptr;
    for (auto &row : m_rows) {
        if (row.get() == unposted)
            continue;
        row->status = RowStatus::Unchanged;
        row->original.clear();
    }
    changed();
}

void DataSet::applyUpdates()
{
    checkActive();
    // A pending edit is posted first. With nothing pending, the database is not contacted at all.
    if (isEditing())
        post();
    if (!hasPendingChanges())
        return;
    ::applyUpdates({this}, m_query.database());
}

void DataSet::cancelUpdates()
{
    checkActive();
    if (isEditing())
        cancel();
    // Rows come back as they were read, deleted rows included.
    std::vector<std::unique_ptr<Row>> kept;
    // Inserted rows are left behind and freed when m_rows is replaced. Deleted rows return after
    // all the others, not at their old positions.
    for (auto &row : m_rows) {
        if (row->status == RowStatus::Inserted)
            continue;
        if (row->status == RowStatus::Modified) {
            row->values = row->original;
            row->original.clear();
            row->status = RowStatus::Unchanged;
        }
        kept.push_back(std::move(row));
    }
    for (auto &row : m_deleted) {
        row->values = row->original;
        row->original.clear();
        row->status = RowStatus::Unchanged;
        kept.push_back(std::move(row));
    }
    m_deleted.clear();
    m_rows = std::move(kept);
    calculateAll();
    changed();
    rebuildView(currentRowPtr());
    emitReset();
}
