#pragma once

#include "StockReportStatements.h"
#include "platform/data/Decimal.h"

#include <QHash>
#include <QList>
#include <functional>
#include <optional>

class DataSet;
class Report;

// Stock on chosen warehouses as a cross table: one row per goods item, unit,
// parameter combination and serial, one column per warehouse and a total.
// The rows and the cells come from two statements over the stock procedure;
// the cells are put into the rows here, without a window.

struct StockBySkladInput
{
    QDate date;
    QList<int> skladIds; // the chosen warehouses
    int priceItem = 1;   // as for the stock report
    int rm = 0;
    GoodsCondition goods;
};

struct StockBySkladTexts
{
    QString nameOrg, dened, nomenkText, skladList;
};

// The chosen warehouses' names joined by ", ", or "<все>" when all are chosen.
QString warehouseListText(const QStringList &chosenNames, int warehouseCount);

// Each throws std::invalid_argument when no warehouse is chosen (there is
// nothing to ask) or the price item is out of range.
// The warehouses, one column each, by name.
ReportStatement stockBySkladColumnsStatement(const StockBySkladInput &input);
// The goods rows held on the chosen warehouses.
ReportStatement stockBySkladRowsStatement(const StockBySkladInput &input);
// One row per goods row and warehouse with a quantity or a sum.
ReportStatement stockBySkladCellsStatement(const StockBySkladInput &input);
QVariantMap stockBySkladVariables(const StockBySkladInput &input, const StockBySkladTexts &texts);

class StockBySkladPivot
{
public:
    // A quantity and a sum; the sum is empty when the user may not see costs.
    struct Amount
    {
        Decimal kolvo;
        std::optional<Decimal> summa = Decimal();
        void add(const Amount &other);
        bool isZero() const { return kolvo.isZero() && (!summa || summa->isZero()); }
    };

    // The goods row of a record: goods, unit, the four parameters and serial.
    static QString rowKey(const std::function<QVariant(const QString &)> &value);

    // Reads the rows of the cells statement.
    void load(const DataSet &cells);
    void addCell(const QString &rowKey, int groupId, int skladId, const Amount &amount);

    // A goods row is kept when it holds something on a chosen warehouse.
    bool hasRow(const QString &rowKey) const { return m_rows.contains(rowKey); }
    int rowCount() const { return int(m_rows.size()); }
    // Zero where nothing is held.
    Amount cell(const QString &rowKey, int skladId) const;
    Amount rowTotal(const QString &rowKey) const;
    Amount groupCell(int groupId, int skladId) const;
    Amount groupTotal(int groupId) const;
    Amount totalCell(int skladId) const;
    Amount total() const { return m_total.value(Total); }

    // The names the template asks for ("CellK", "CellS_GRP_F", "Header"...)
    // for a goods row of a group and a column warehouse; nullopt for others.
    std::optional<QVariant> value(const QString &name, const QString &rowKey, int groupId, int skladId,
                                  const QString &skladName) const;
    // Answers the template's names from the current rows of "MasterDS" and
    // "MasterDSCol", and shows only the goods rows kept.
    void attach(Report &report, DataSet &rows, DataSet &columns) const;

private:
    static constexpr int Total = -1000000; // the column of all chosen warehouses
    using Line = QHash<int, Amount>;       // warehouse (or Total) -> amount
    static Amount at(const Line &line, int skladId);
    static void put(Line &line, int skladId, const Amount &amount);

    QHash<QString, Line> m_rows;
    QHash<int, Line> m_groups;
    Line m_total;
    bool m_sumsHidden = false;
};
