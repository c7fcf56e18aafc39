#pragma once

#include "Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>

class DataSet;

// How a value is kept in a row (QVariant of): int, int, qlonglong, Decimal,
// double, QString 'T'/'F', QString, QDate, QTime, QDateTime, QByteArray, QString.
enum class FieldType { Integer, SmallInt, BigInt, Decimal, Float, Flag, String, Date, Time, Timestamp, Blob, Memo };

// Data fields come from the statement; calculated fields are filled by the
// dataset's calculation handler; lookup fields are read through a key from
// another dataset.
enum class FieldKind { Data, Calculated, Lookup };

// Text that cannot become a field's value. The field keeps its old value.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// One column of a client dataset; the value accessors work on the current row.
class Field
{
public:
    Field(DataSet *owner, int index, const QString &name, FieldType type, int sizeOrScale, FieldKind kind);

    DataSet *dataSet() const { return m_owner; }
    int index() const { return m_index; }
    QString name() const { return m_name; }
    FieldType type() const { return m_type; }
    FieldKind kind() const { return m_kind; }
    bool isNumeric() const;
    int scale() const { return m_type == FieldType::Decimal ? m_size : 0; }
    int size() const { return m_type == FieldType::Decimal ? 0 : m_size; }

    QString displayLabel() const { return m_label.isEmpty() ? m_name : m_label; }
    void setDisplayLabel(const QString &label) { m_label = label; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isRequired() const { return m_required; }
    void setRequired(bool required) { m_required = required; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    int displayWidth() const { return m_displayWidth; }
    void setDisplayWidth(int characters) { m_displayWidth = characters; }

    // The table the column was read from ("" for expressions), and whether the
    // column is written back when the dataset's changes are applied.
    QString originTable() const { return m_originTable; }
    void setOriginTable(const QString &table) { m_originTable = table; m_readFromStatement = true; }
    // Set once the field was filled from a statement: an empty origin then
    // means an expression, which is never written back.
    bool readFromStatement() const { return m_readFromStatement; }
    bool inUpdate() const { return m_inUpdate && m_kind == FieldKind::Data; }
    void setInUpdate(bool inUpdate) { m_inUpdate = inUpdate; }

    struct Lookup
    {
        DataSet *source = nullptr;
        QStringList keyFields;       // fields of this dataset
        QStringList lookupKeyFields; // matching fields of the source
        QString resultField;         // the source field shown
    };
    const Lookup &lookup() const { return m_lookup; }
    void setLookup(const Lookup &lookup) { m_lookup = lookup; }

    // Current row.
    QVariant value() const;
    void setValue(const QVariant &value);
    bool isNull() const;
    void clear() { setValue(QVariant()); }
    int asInteger() const;
    qint64 asLargeInt() const;
    Decimal asDecimal() const;
    double asFloat() const;
    QString asString() const;
    bool asBool() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;
    QString displayText() const;
    QString text() const;
    // Entry of typed text: through the entry handler when set; blank text is NULL.
    void setText(const QString &text);

    // The same conversions for any value of this field.
    QVariant coerce(const QVariant &value) const; // throws ConversionError
    // Refuses (ConversionError) text the database column cannot keep: longer
    // than the column, or with characters its code page lacks, named.
    void checkStorable(const QVariant &value) const;
    QString displayTextOf(const QVariant &value) const;
    QString editTextOf(const QVariant &value) const;
    QVariant valueFromText(const QString &text) const; // throws ConversionError

    // Handlers, as the windows set them.
    std::function<QString(const Field &, const QVariant &)> displayHandler; // shown text
    std::function<QVariant(const Field &, const QString &)> entryHandler;   // typed text to value
    std::function<void(Field &)> onChange;                                  // after a value changed
    std::function<void(Field &, const QVariant &)> onValidate;              // before; throw to refuse

private:
    QString plainText(const QVariant &value) const;

    DataSet *m_owner;
    int m_index;
    QString m_name;
    FieldType m_type;
    int m_size;
    FieldKind m_kind;
    QString m_label;
    bool m_visible = true;
    bool m_required = false;
    bool m_readOnly = false;
    int m_displayWidth = 0;
    QString m_originTable;
    bool m_readFromStatement = false;
    bool m_inUpdate = true;
    Lookup m_lookup;
};

// 'T', 't', 'Y', 'y' at the start of a flag text mean true; anything else false.
bool flagIsTrue(const QVariant &value);
