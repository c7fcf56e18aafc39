#pragma once

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

class Query;

// The conditions of "Поиск документов" and the statement they make. Every
// value typed goes to the statement as a bound parameter; texts are matched
// as they are written (case-sensitive), "%" and "_" in them included.
struct DocumentSearch
{
    std::optional<int> kind;
    std::optional<QDate> date;
    std::optional<QString> number;
    std::optional<QString> sum;
    std::optional<QString> comment;
    bool wholeComment = false; // "Полное совпадение"
    std::optional<QString> cagentName;
    std::optional<QString> cagentPhone;

    // Where: the kinds the user may see, the current warehouse (-2 all; a
    // transfer at both ends) and one period, or every period with -1.
    QVector<int> visibleKinds;
    int skladId = -2;
    int periodId = -1;

    // What is wrong with the conditions, in the words shown to the user; empty
    // when they can be searched.
    QString refusal() const;
    // Puts the statement and its parameters into query; call after refusal()
    // came back empty (throws std::invalid_argument otherwise).
    void prepare(Query &query) const;

    // A pattern that LIKE ... ESCAPE '!' matches as a plain text anywhere.
    static QString containsPattern(const QString &text);
};
