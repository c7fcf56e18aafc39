#pragma once

#include "PriceReportStatements.h"

#include <QDate>
#include <QString>
#include <QStringList>

class DataSet;

// The price list as a delimited text file ("Вывод в TXT"): an optional
// header of six lines, then per goods group a group line and a line per row
// of the price list's statement: article, name with its parameters, unit,
// the first price column and the stock, as the dataset gives them.
namespace PriceListText {

struct Options
{
    QString separator = QStringLiteral("*");
    bool header = true;     // "Выводить заголовочную часть"
    bool groupNames = true; // "Выводить названия групп"
};

struct Header
{
    QString nameOrg;
    QDate date;
    QString skladText;  // the warehouse panel's report text
    QString nomenkText; // the goods panel's report text
    PriceGoodsScope scope = PriceGoodsScope::All;
};

// Why the separator cannot be used (empty, or a line break in it); empty when it can.
QString separatorError(const QString &separator);

// The file's lines for every row of rows (the dataset's current row moves).
QStringList lines(DataSet &rows, const Header &header, const Options &options);

// "Прайс-лист от 31.01.2025.txt", in the user's data folder.
QString filePath(const QDate &date);

} // namespace PriceListText
