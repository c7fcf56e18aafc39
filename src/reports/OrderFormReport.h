#pragma once

#include "StockReportStatements.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

class DataSet;
class Report;

// "Бланк заказа для клиентов": the goods on hand with their pictures, one row
// per goods item and parameter combination, each item padded to the height of
// its picture. Statement, variables and the row finishing without a window.

struct OrderFormInput
{
    QDate date;
    int skladId = -2;
    int priceItem = 1; // an item of stockPriceItems()
    bool pictures = true;
    int rm = 0;
    GoodsCondition goods;
};

struct OrderFormTexts
{
    QString nameOrg, dened, skladName, nomenkText;
    QString paramTitles[4]; // the first four goods-parameter groups
};

// Throws std::invalid_argument for a price item out of range.
ReportStatement orderFormStatement(const OrderFormInput &input);
QVariantMap orderFormVariables(const OrderFormInput &input, const OrderFormTexts &texts);
// No price or sum for a user who may not see costs when they are costs; no
// picture place when pictures are not wanted.
void applyOrderFormOptions(Report &report, const OrderFormInput &input);

// The line breaks after a goods item's last row: one, and as many more as its
// rows fall short of six.
QString orderFormPadding(int rowsOfItem);

// Finishes the statement's rows in the dataset: the picture a template can
// show (a damaged or unknown one is none) and, on the last row of each goods
// item, its row count (RCNT) and padding (ADDLF).
void finishOrderFormRows(DataSet &rows);
