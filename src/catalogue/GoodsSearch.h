#pragma once

#include <QString>
#include <QVariant>

class Query;

// The goods search by article, barcode and name. What the user typed is always bound
// as a parameter: quotes, percent signs and underscores are found literally.
class GoodsSearch
{
public:
    enum Column { Artikul, Ean13, Name, ColumnCount };
    struct Criterion
    {
        bool enabled = false;
        QString value;
        bool exact = false;
        bool caseSensitive = false;
    };

    Criterion &criterion(Column column) { return m_criteria[column]; }
    const Criterion &criterion(Column column) const { return m_criteria[column]; }

    // The statement and its parameters; a criterion unticked or empty adds nothing.
    void prepare(Query &query) const;

    // The text with LIKE's wildcards and its escape character escaped by '\'.
    static QString escapeLike(const QString &text);

private:
    Criterion m_criteria[ColumnCount];
};
