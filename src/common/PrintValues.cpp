/*
 * Keeps the program's print values in one function-local static list, looked up by a linear search
 * on the exact name.
 */
#include "PrintValues.h"

namespace {

QVector<TDOCPRNRec> &values()
{
    static QVector<TDOCPRNRec> list;
    return list;
}

TDOCPRNRec *find(const QString &name)
{
    // The pointer points into the vector, so callers use it before anything is appended.
    for (TDOCPRNRec &rec : values())
        if (rec.Name == name)
            return &rec;
    return nullptr;
}

} // namespace

void SetPrnValue(const QString &name, const QString &value)
{
    if (TDOCPRNRec *rec = find(name))
        rec->Value = value;
    else
        values().append(TDOCPRNRec{name, value});
}

void SetPrnValueIf(const QString &name, bool condition, const QString &value)
{
    SetPrnValue(name, condition ? value : QString());
}

QString GetPrnValue(const QString &name)
{
    const TDOCPRNRec *rec = find(name);
    return rec ? rec->Value : QString();
}

bool HasPrnValue(const QString &name)
{
    return find(name) != nullptr;
}

void ClearPrnValues()
{
    values().clear();
}

const QVector<TDOCPRNRec> &PrnValues()
{
    return values();
}
