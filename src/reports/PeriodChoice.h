#pragma once

#include <QDate>
#include <QString>

// The period of a report: the current working period (1), a day (2), a month
// of a year (3), a quarter of a year (4) or any two dates (5).
struct PeriodChoice
{
    int Mode = 1;
    QString ModeCaption = QStringLiteral("Текущий РП");
    QDate day;
    int month = 1;
    int monthYear = 2000;
    int quarter = 1;
    int quarterYear = 2000;
    QDate customFrom;
    QDate customTo;

    // The start of a panel: the working period; day, month and quarter of
    // today; the custom dates span today's year.
    static PeriodChoice initial(const QDate &today);
    static QString monthName(int month);       // "Январь" .. "Декабрь"
    static QString quarterName(int quarter);   // "1 квартал" .. "4 квартал"
    static QString modeCaption(int mode);      // the caption of the mode's radio button

    // workFrom, workTo: the current working period's dates.
    QDate Date1(const QDate &workFrom) const;
    QDate Date2(const QDate &workTo) const;
    QString PeriodText(const QDate &workFrom, const QDate &workTo) const;
};
