/*
 * Reads a CSV file into a DataSet in three steps over the parsed records. The first record names
 * the columns. A scan of all data records infers each column's field type. A final pass appends
 * one dataset row per record. Errors are raised as ReportError with the file's native path.
 */
#include "CsvDataSet.h"

#include "platform/data/CsvText.h"
#include "platform/data/DataSet.h"
#include "platform/report/ReportError.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// The records of the whole text; quoted fields may hold separators and line breaks.
QList<QStringList> parseRecords(const QString &text, QChar separator, const QString &path)
{
    QList<QStringList> records;
    try {
        // Any CsvError from the parser is reported as an unclosed quote at the line the error
        // gives.
        for (const CsvText::Record &record : CsvText::parse(text, separator))
            records << record.values;
    } catch (const CsvError &error) {
        throw ReportError(QStringLiteral("Файл данных «%1»: не закрыта кавычка (строка %2).").arg(native(path)).arg(error.line()));
    }
    return records;
}

enum class Kind { Integer, Number, Date, Text };

} // namespace

void loadCsvDataSet(const QString &path, DataSet &dataSet)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Не удалось открыть файл данных «%1»: %2").arg(native(path), file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    // A leading byte order mark is dropped so that it does not become part of the first column's
    // name.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QString header = text.section(QLatin1Char('\n'), 0, 0);
    // Only the first physical line decides the separator. A header with any ';' uses ';', so
    // "name;price,total" splits at ';'.
    const QChar separator = header.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
    const QList<QStringList> records = parseRecords(text, separator, path);
    if (records.isEmpty())
        throw ReportError(QStringLiteral("Файл данных «%1» пуст: нет строки с именами колонок.").arg(native(path)));
    const QStringList names = records.front();
    const int columns = int(names.size());
    // Record numbers in messages count the header as 1, so data record r is reported as r + 1.
    // Quoted line breaks can make these differ from file line numbers.
    for (int r = 1; r < records.size(); ++r)
        if (records.at(r).size() != columns)
            throw ReportError(QStringLiteral("Файл данных «%1»: в записи %2 полей %3, а колонок %4.")
                                  .arg(native(path)).arg(r + 1).arg(records.at(r).size()).arg(columns));

    // The 18-digit limit keeps an integer inside qint64. The number pattern captures the fraction,
    // and its length feeds the column's scale.
    static const QRegularExpression integer(QStringLiteral("^-?\\d{1,18}$"));
    static const QRegularExpression number(QStringLiteral("^-?\\d+[.,](\\d{1,18})$"));
    static const QRegularExpression dateRu(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4}$"));
    static const QRegularExpression dateIso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    QList<Kind> kinds(columns, Kind::Integer);
    QList<int> scales(columns, 0);
    QList<int> sizes(columns, 1);
    QList<bool> seen(columns, false);
    // Each non-empty trimmed value is classified. The first one sets the column's kind. A later
    // disagreement widens an Integer/Number mix to Number and any other mix to Text, and a Text
    // column is not examined again. For example, 1, 2.5, 3 ends as Number with scale 1, while 1
    // and 01.02.2024 ends as Text.
    for (int r = 1; r < records.size(); ++r) {
        for (int c = 0; c < columns; ++c) {
            const QString value = records.at(r).at(c).trimmed();
            // Widths come from the untrimmed values because text fields store them untrimmed. A
            // column without values keeps a width of 1.
            sizes[c] = qMax(sizes[c], int(records.at(r).at(c).size()));
            if (value.isEmpty() || kinds[c] == Kind::Text)
                continue;
            Kind kind = Kind::Text;
            if (integer.match(value).hasMatch()) {
                kind = Kind::Integer;
            } else if (const auto m = number.match(value); m.hasMatch()) {
                kind = Kind::Number;
                scales[c] = qMax(scales[c], int(m.captured(1).size()));
            } else if (dateRu.match(value).hasMatch() || dateIso.match(value).hasMatch()) {
                kind = Kind::Date;
            }
            if (!seen[c]) {
                kinds[c] = kind;
                seen[c] = true;
            } else if (kinds[c] != kind) {
                const bool numeric = (kinds[c] == Kind::Integer || kinds[c] == Kind::Number)
                    && (kind == Kind::Integer || kind == Kind::Number);
                kinds[c] = numeric ? Kind::Number : Kind::Text;
            }
        }
    }
    for (int c = 0; c < columns; ++c) {
        // A column whose values are all empty becomes text.
        if (!seen[c])
            kinds[c] = Kind::Text;
        const QString name = names.at(c).trimmed();
        // A blank header cell stops the load before any field is added for the later columns.
        if (name.isEmpty())
            throw ReportError(QStringLiteral("Файл данных «%1»: у колонки %2 нет имени.").arg(native(path)).arg(c + 1));
        switch (kinds[c]) {
        case Kind::Integer: dataSet.addField(name, FieldType::BigInt); break;
        case Kind::Number: dataSet.addField(name, FieldType::Decimal, scales[c]); break;
        case Kind::Date: dataSet.addField(name, FieldType::Date); break;
        case Kind::Text: dataSet.addField(name, FieldType::String, sizes[c]); break;
        }
    }
    dataSet.openEmpty();
    dataSet.disableControls();
    for (int r = 1; r < records.size(); ++r) {
        dataSet.append();
        for (int c = 0; c < columns; ++c) {
            const QString raw = records.at(r).at(c);
            const QString value = raw.trimmed();
            // Empty fields are skipped, so they stay NULL in the appended row.
            if (value.isEmpty())
                continue;
            QVariant v;
            switch (kinds[c]) {
            case Kind::Integer: v = value.toLongLong(); break;
            case Kind::Number: v = QVariant::fromValue(Decimal::parse(value, scales[c])); break;
            case Kind::Date:
                // Each value is parsed by its own format, so one column may mix dd.MM.yyyy and ISO
                // dates. A well-formed but impossible date such as 31.02.2024 is rejected here.
                v = dateRu.match(value).hasMatch() ? QDate::fromString(value, QStringLiteral("dd.MM.yyyy"))
                                                   : QDate::fromString(value, Qt::ISODate);
                if (!v.toDate().isValid())
                    throw ReportError(QStringLiteral("Файл данных «%1»: «%2» в записи %3 не является датой.")
                                          .arg(native(path), value).arg(r + 1));
                break;
            // Text keeps the value as read, surrounding spaces included.
            case Kind::Text: v = raw; break;
            }
            dataSet.fieldAt(c)->setValue(v);
        }
        dataSet.post();
    }
    dataSet.mergeChangeLog();
    dataSet.enableControls();
    dataSet.first();
}
