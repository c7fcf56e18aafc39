#pragma once

#include <QString>
#include <QVector>

// A named text value that a printed form reads.
struct TDOCPRNRec
{
    QString Name;
    QString Value;
};

// The program's one list of print values, in the order they were first set.
// Names match exactly (case counts).

// Adds the name when new, else replaces its value.
void SetPrnValue(const QString &name, const QString &value);
// Sets value when condition holds, else an empty text.
void SetPrnValueIf(const QString &name, bool condition, const QString &value);
// The value of the name; empty when absent.
QString GetPrnValue(const QString &name);
// Whether the list has the name (a report asks only for names it holds).
bool HasPrnValue(const QString &name);
void ClearPrnValues();
const QVector<TDOCPRNRec> &PrnValues();
