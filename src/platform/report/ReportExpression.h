#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

// One parsed report expression, such as
//   MasterDS."SUMMA" * 2          IIF(GROUPED = 'True', 'Да', 'Нет')
//   SUM(MasterDS."SUMMA")         'Стр. ' + STR(Page) + ' из ' + STR(TotalPages)
//
// Syntax: numbers (exact decimals), 'texts' ('' is a quote inside), True,
// False, Null; fields DS."FIELD", DS.FIELD or <DS."FIELD">; names (report
// variables, Page, TotalPages, Line, and whatever the program's value
// callback answers); + - * / ; = <> < > <= >= ; and, or, not; calls of the
// registered functions (ReportFunctions); IIF(c, a, b), which evaluates only
// the branch taken; aggregates SUM, COUNT, AVG, MIN, MAX of an expression
// (COUNT() counts rows), with an optional second argument naming the data band.
class ReportExpression
{
public:
    // What an expression reads while it is evaluated.
    class Context
    {
    public:
        virtual ~Context() = default;
        virtual QVariant fieldValue(const QString &dataSet, const QString &field) = 0;
        virtual QVariant nameValue(const QString &name) = 0;
        virtual QVariant aggregateValue(int slot) = 0;
    };

    struct Aggregate
    {
        QString function;  // SUM, COUNT, AVG, MIN, MAX
        QString dataSet;   // the first dataset its argument reads ("" for none)
        QString band;      // the data band named as the second argument, if any
        int slot = -1;     // set by whoever keeps the running totals
    };

    ReportExpression();

    // Throws ReportError whose message is the reason alone; the caller adds
    // the object and the expression.
    static ReportExpression parse(const QString &text);

    QString text() const { return m_text; }
    bool isEmpty() const { return !m_root; }
    QVariant evaluate(Context &context) const;

    // Aggregate calls in the expression, outermost first.
    std::vector<Aggregate> &aggregates() { return *m_aggregates; }
    const std::vector<Aggregate> &aggregates() const { return *m_aggregates; }
    // The value the aggregate at index adds for the current row (its argument).
    QVariant evaluateAggregateArgument(int index, Context &context) const;

    // Every name read (upper case), e.g. to see whether TOTALPAGES is used.
    QStringList names() const;

    struct Node;

private:
    QString m_text;
    std::shared_ptr<const Node> m_root;
    std::shared_ptr<std::vector<Aggregate>> m_aggregates;
    std::shared_ptr<std::vector<const Node *>> m_aggregateNodes;
};
