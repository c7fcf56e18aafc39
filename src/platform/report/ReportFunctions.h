#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

// The named functions report expressions may call, besides the ones the
// engine evaluates itself (IIF and the aggregates SUM, COUNT, AVG, MIN, MAX).
//
// The engine registers its own text, number and date functions; a program
// adds the ones it owns (money formatting, amounts in words) at start with
// add(). Arguments and results are report values (see ReportValue.h); a
// function throws ReportError to refuse its arguments. A function of one
// argument may also serve as a text object's format.
class ReportFunctions
{
public:
    using Function = std::function<QVariant(const QVariantList &arguments)>;

    static ReportFunctions &instance();

    // Names are case-insensitive; adding a name again replaces the function.
    void add(const QString &name, int minArguments, int maxArguments, Function function);
    bool contains(const QString &name) const;
    // Throws ReportError for an unknown name or a wrong number of arguments.
    QVariant call(const QString &name, const QVariantList &arguments) const;
    // Checks a call while an expression is parsed; returns an error text or "".
    QString checkCall(const QString &name, int argumentCount) const;
    QStringList names() const;

private:
    ReportFunctions();
    struct Entry { int minArguments; int maxArguments; Function function; };
    QHash<QString, Entry> m_functions;
};
