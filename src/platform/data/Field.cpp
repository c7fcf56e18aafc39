/*
 * Converts between a column's stored value and the forms the rest of the program reads, shows and
 * types. Every accessor reads the current row's value through the owning DataSet, and setValue
 * writes back through it. coerce maps any incoming QVariant to the storage type that the FieldType
 * names, throwing ConversionError with the field's label appended. setText goes through
 * valueFromText, which uses the entry handler or coerce. plainText gives the canonical text, with
 * a comma decimal separator and dd.MM.yyyy dates, used for edit text and, when no display handler
 * is set, for display text.
 */
#include "Field.h"

#include "Cp1251.h"
#include "DataSet.h"

#include <QLocale>

namespace {
// Suffix added to every ConversionError message so the user sees which field refused the value; it
// uses displayLabel, so the label when set, else the name.
QString fieldRef(const Field &field)
{
    return QStringLiteral(" (поле «%1»)").arg(field.displayLabel());
}

// Formats are tried in order and the first valid date wins. A two-digit year read by "yy" falls in
// the 1900s, so one below 1950 moves a century on: "05.03.24" gives 1924, then 2024, while
// "05.03.87" stays 1987.
QDate parseDate(const QString &text)
{
    static const char *formats[] = {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy", "yyyy-MM-dd"};
    for (const char *format : formats) {
        QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid()) {
            if (date.year() < 1950 && QLatin1String(format).endsWith(QLatin1String("yy")) &&
                !QLatin1String(format).endsWith(QLatin1String("yyyy")))
                date = date.addYears(100);
            return date;
        }
    }
    return QDate();
}

// Full timestamp forms are tried first; failing those, a bare date is accepted as midnight of that
// day, and anything else gives an invalid QDateTime.
QDateTime parseDateTime(const QString &text)
{
    static const char *formats[] = {"dd.MM.yyyy hh:mm:ss", "dd.MM.yyyy hh:mm", "yyyy-MM-dd hh:mm:ss",
                                    "yyyy-MM-ddThh:mm:ss"};
    for (const char *format : formats) {
        const QDateTime value = QDateTime::fromString(text, QLatin1String(format));
        if (value.isValid())
            return value;
    }
    const QDate date = parseDate(text);
    return date.isValid() ? date.startOfDay() : QDateTime();
}
} // namespace

// A real bool passes through as is; otherwise only the first character counts, so "Yes", "true"
// and "T" are true, while "1", "" and null are false.
bool flagIsTrue(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<bool>())
        return value.toBool();
    const QString text = value.toString();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    return c == QLatin1Char('T') || c == QLatin1Char('t') || c == QLatin1Char('Y') || c == QLatin1Char('y');
}

// sizeOrScale is kept in one field; scale() and size() split it by type, so a Decimal field's
// number is its scale and any other field's number is its size.
Field::Field(DataSet *owner, int index, const QString &name, FieldType type, int sizeOrScale, FieldKind kind)
    : m_owner(owner), m_index(index), m_name(name), m_type(type), m_size(sizeOrScale), m_kind(kind)
{
}

bool Field::isNumeric() const
{
    switch (m_type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::BigInt:
    case FieldType::Decimal:
    case FieldType::Float:
        return true;
    default:
        return false;
    }
}

QVariant Field::value() const
{
    return m_owner->activeValue(this);
}

void Field::setValue(const QVariant &value)
{
    m_owner->setFieldValue(this, value);
}

bool Field::isNull() const
{
    // An invalid QVariant counts as null as well as a typed null one.
    const QVariant v = value();
    return !v.isValid() || v.isNull();
}

// Null reads as 0. A Decimal is brought to scale 0 first, so its units are the whole value.
int Field::asInteger() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return int(v.value<Decimal>().rescaled(0).units());
    return v.toInt();
}

qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().rescaled(0).units();
    return v.toLongLong();
}

Decimal Field::asDecimal() const
{
    const QVariant v = value();
    // A null value gives zero at the field's own scale, so sums built from it keep the column's
    // scale.
    if (v.isNull())
        return Decimal::fromUnits(0, scale());
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>();
    return coerce(v).value<Decimal>();
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toDouble();
    return v.toDouble();
}

QString Field::asString() const
{
    return plainText(value());
}

bool Field::asBool() const
{
    return flagIsTrue(value());
}

QDate Field::asDate() const
{
    // A timestamp value yields its date part, so a date accessor works on both kinds of column.
    const QVariant v = value();
    if (v.metaType() == QMetaType::fromType<QDateTime>())
        return v.toDateTime().date();
    return v.toDate();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate().startOfDay();
    return v.toDateTime();
}

QByteArray Field::asBytes() const
{
    return value().toByteArray();
}

// Decimals are written at the field's scale with a comma and no grouping. Doubles use the Russian
// locale with up to 15 significant digits.
QString Field::plainText(const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toString(scale(), QLatin1Char(','));
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (v.metaType() == QMetaType::fromType<QDateTime>())
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    if (v.metaType() == QMetaType::fromType<QTime>())
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    if (v.metaType() == QMetaType::fromType<double>())
        return QLocale(QLocale::Russian).toString(v.toDouble(), 'g', 15);
    return v.toString();
}

QString Field::displayTextOf(const QVariant &v) const
{
    // When set, the handler replaces the whole shown text, null values included.
    if (displayHandler)
        return displayHandler(*this, v);
    return plainText(v);
}

QString Field::editTextOf(const QVariant &v) const
{
    // The display handler is ignored here, so an editor always starts from the raw canonical text.
    return plainText(v);
}

QString Field::displayText() const
{
    return displayTextOf(value());
}

QString Field::text() const
{
    return editTextOf(value());
}

QVariant Field::valueFromText(const QString &text) const
{
    // With a handler, even blank text reaches it, and its result still goes through coerce. A
    // DecimalError it throws is rewrapped as a ConversionError naming the field.
    if (entryHandler) {
        try {
            return coerce(entryHandler(*this, text));
        } catch (const DecimalError &error) {
            throw ConversionError(QString::fromUtf8(error.what()) + fieldRef(*this));
        }
    }
    if (text.trimmed().isEmpty())
        return QVariant();
    return coerce(text);
}

void Field::setText(const QString &text)
{
    // A ConversionError leaves before setValue runs, so the field keeps its old value.
    setValue(valueFromText(text));
}

void Field::checkStorable(const QVariant &v) const
{
    // Only non-null String and Memo values are checked; every other type passes.
    if ((m_type != FieldType::String && m_type != FieldType::Memo) || v.isNull())
        return;
    const QString text = v.toString();
    const QString outside = CharactersOutsideCp1251(text);
    if (!outside.isEmpty()) {
        QStringList named;
        // A surrogate pair is named as one character, so a character outside the Basic
        // Multilingual Plane appears once in the message, not as two halves.
        for (qsizetype i = 0; i < outside.size(); ++i) {
            const bool pair = outside.at(i).isHighSurrogate() && i + 1 < outside.size();
            named << QStringLiteral("«%1»").arg(outside.mid(i, pair ? 2 : 1));
            i += pair ? 1 : 0;
        }
        throw ConversionError(QStringLiteral("Символы %1 нельзя сохранить в базе данных: она хранит текст в кодировке "
                                             "Windows-1251. Замените или удалите их")
                                  .arg(named.join(QStringLiteral(", ")))
                              + fieldRef(*this));
    }
    // Length is counted in UTF-16 code units against the column size. Memo columns and a size of 0
    // have no length limit.
    if (m_type == FieldType::String && m_size > 0 && text.size() > m_size)
        throw ConversionError(QStringLiteral("Текст длиннее %1 символов: сократите его").arg(m_size) + fieldRef(*this));
}

QVariant Field::coerce(const QVariant &v) const
{
    // Null or invalid input stays null for every type. Text is trimmed before any parsing.
    if (!v.isValid() || v.isNull())
        return QVariant();
    const QMetaType t = v.metaType();
    const bool isText = t == QMetaType::fromType<QString>();
    const QString text = isText ? v.toString().trimmed() : QString();

    switch (m_type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::BigInt: {
        qint64 number = 0;
        if (t == QMetaType::fromType<Decimal>()) {
            const Decimal d = v.value<Decimal>();
            // A fractional Decimal is refused rather than rounded: 2.50 differs from itself at
            // scale 0, while 2.00 becomes 2.
            if (d.rescaled(0) != d)
                throw ConversionError(QStringLiteral("Значение %1 не является целым числом").arg(d.toString()) + fieldRef(*this));
            number = d.rescaled(0).units();
        } else if (isText) {
            QString digits = text;
            // Group separators are dropped before parsing, so "1 234 567" becomes 1234567.
            digits.remove(QChar(0x00A0)).remove(QLatin1Char(' ')).remove(QChar(0x202F));
            bool ok = false;
            number = digits.toLongLong(&ok);
            if (!ok)
                throw ConversionError(QStringLiteral("Значение «%1» не является целым числом").arg(text) + fieldRef(*this));
        } else if (t == QMetaType::fromType<double>()) {
            number = qRound64(v.toDouble());
        } else if (t == QMetaType::fromType<bool>()) {
            number = v.toBool() ? 1 : 0;
        } else {
            bool ok = false;
            number = v.toLongLong(&ok);
            if (!ok)
                throw ConversionError(QStringLiteral("Значение не является целым числом") + fieldRef(*this));
        }
        if (m_type == FieldType::BigInt)
            return QVariant::fromValue<qlonglong>(number);
        // The range check covers only Integer and SmallInt; for example SmallInt accepts
        // -32768..32767, so 40000 is refused.
        const qint64 limit = m_type == FieldType::SmallInt ? 32767 : 2147483647;
        if (number > limit || number < -limit - 1)
            throw ConversionError(QStringLiteral("Число %1 слишком велико").arg(number) + fieldRef(*this));
        return QVariant(int(number));
    }
    case FieldType::Decimal: {
        // DecimalError from rescaling or parsing, such as overflow or unparsable text, becomes a
        // ConversionError naming the field.
        try {
            if (t == QMetaType::fromType<Decimal>())
                return QVariant::fromValue(v.value<Decimal>().rescaled(scale()));
            if (isText)
                return QVariant::fromValue(Decimal::parse(text, scale()));
            if (t == QMetaType::fromType<double>())
                return QVariant::fromValue(Decimal::parse(QString::number(v.toDouble(), 'f', scale()), scale()));
            bool ok = false;
            const qint64 number = v.toLongLong(&ok);
            if (!ok)
                throw ConversionError(QStringLiteral("Значение не является числом") + fieldRef(*this));
            return QVariant::fromValue(Decimal(number).rescaled(scale()));
        } catch (const DecimalError &error) {
            throw ConversionError(QString::fromUtf8(error.what()) + fieldRef(*this));
        }
    }
    case FieldType::Float: {
        if (t == QMetaType::fromType<Decimal>())
            return v.value<Decimal>().toDouble();
        if (isText) {
            bool ok = false;
            // A comma is turned into a point, so "3,5" reads as 3.5. Non-text values are converted
            // without error checking.
            const double d = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            if (!ok)
                throw ConversionError(QStringLiteral("Значение «%1» не является числом").arg(text) + fieldRef(*this));
            return d;
        }
        return v.toDouble();
    }
    case FieldType::Flag:
        if (t == QMetaType::fromType<bool>())
            return v.toBool() ? QStringLiteral("T") : QStringLiteral("F");
        // Only the first character of the trimmed text is stored, so "yes" becomes "y", which
        // flagIsTrue reads as true.
        return v.toString().trimmed().left(1);
    case FieldType::String:
        // Non-text values are stored as their canonical text, for example a date as "dd.MM.yyyy".
        return isText ? v.toString() : plainText(v);
    case FieldType::Memo:
        // A byte array is read as UTF-8.
        if (t == QMetaType::fromType<QByteArray>())
            return QString::fromUtf8(v.toByteArray());
        return v.toString();
    case FieldType::Date: {
        if (t == QMetaType::fromType<QDate>())
            return v;
        if (t == QMetaType::fromType<QDateTime>())
            return v.toDateTime().date();
        // For input that is neither a date nor text, text is empty, so parsing fails and the
        // message shows empty quotes.
        const QDate date = parseDate(text);
        if (!date.isValid())
            throw ConversionError(QStringLiteral("«%1» не является датой").arg(text) + fieldRef(*this));
        return date;
    }
    case FieldType::Timestamp: {
        if (t == QMetaType::fromType<QDateTime>())
            return v;
        if (t == QMetaType::fromType<QDate>())
            return v.toDate().startOfDay();
        const QDateTime value = parseDateTime(text);
        if (!value.isValid())
            throw ConversionError(QStringLiteral("«%1» не является датой и временем").arg(text) + fieldRef(*this));
        return value;
    }
    case FieldType::Time: {
        if (t == QMetaType::fromType<QTime>())
            return v;
        // The seconds form is tried first, then the "hh:mm" form.
        const QTime time = QTime::fromString(text, QStringLiteral("hh:mm:ss")).isValid()
                               ? QTime::fromString(text, QStringLiteral("hh:mm:ss"))
                               : QTime::fromString(text, QStringLiteral("hh:mm"));
        if (!time.isValid())
            throw ConversionError(QStringLiteral("«%1» не является временем").arg(text) + fieldRef(*this));
        return time;
    }
    case FieldType::Blob:
        return v.toByteArray();
    }
    // Reached only for a type value outside the listed enumerators; the value is returned
    // unchanged.
    return v;
}
