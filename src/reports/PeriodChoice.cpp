/*
 * Turns a period choice into a report's start and end dates and a caption. initial fills the
 * fields of every mode from today, so switching modes later finds sensible values. Date1 and Date2
 * read only the fields that belong to the current Mode; mode 1 returns the working period that the
 * caller passes in. PeriodText names a day, a month or a quarter on its own, and shows any other
 * mode as a range built from Date1 and Date2.
 */
#include "PeriodChoice.h"
#include "common/NumberFormat.h"

namespace {

QString shortDate(const QDate &date)
{
    return date.toString(RegionalForm::ShortDateFormat);
}

} // namespace

PeriodChoice PeriodChoice::initial(const QDate &today)
{
    PeriodChoice choice;
    choice.day = today;
    choice.month = today.month();
    choice.monthYear = today.year();
    // Maps a month to its quarter: August (8) gives (8 - 1) / 3 + 1 = 3.
    choice.quarter = (today.month() - 1) / 3 + 1;
    choice.quarterYear = today.year();
    choice.customFrom = QDate(today.year(), 1, 1);
    choice.customTo = QDate(today.year(), 12, 31);
    return choice;
}

QString PeriodChoice::monthName(int month)
{
    static const char *const names[] = {"Январь", "Февраль", "Март", "Апрель", "Май", "Июнь",
                                        "Июль", "Август", "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
    // Any number outside 1..12 gives an empty string rather than reading past the table.
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString PeriodChoice::quarterName(int quarter)
{
    return QStringLiteral("%1 квартал").arg(quarter);
}

QString PeriodChoice::modeCaption(int mode)
{
    switch (mode) {
    case 1: return QStringLiteral("Текущий РП");
    case 2: return QStringLiteral("День");
    case 3: return QStringLiteral("Месяц");
    case 4: return QStringLiteral("Квартал");
    case 5: return QStringLiteral("Произвольный");
    }
    return QString();
}

QDate PeriodChoice::Date1(const QDate &workFrom) const
{
    switch (Mode) {
    case 1: return workFrom;
    case 2: return day;
    case 3: return QDate(monthYear, month, 1);
    // A quarter starts in month quarter * 3 - 2, so quarter 3 starts on 1 July.
    case 4: return QDate(quarterYear, quarter * 3 - 2, 1);
    case 5: return customFrom;
    }
    // An unknown mode falls back to today's date. Date2 does the same.
    return QDate::currentDate();
}

QDate PeriodChoice::Date2(const QDate &workTo) const
{
    switch (Mode) {
    case 1: return workTo;
    case 2: return day;
    case 3: {
        const QDate first(monthYear, month, 1);
        // Adding daysInMonth - 1 to the first day gives the month's last day, leap years included:
        // February 2024 gives 1 Feb + 28 = 29 Feb.
        return first.addDays(first.daysInMonth() - 1);
    }
    case 4: {
        // The quarter ends with the last day of its third month: quarter 2 starts from 1 June and
        // gives 30 June.
        const QDate first(quarterYear, quarter * 3, 1);
        return first.addDays(first.daysInMonth() - 1);
    }
    case 5: return customTo;
    }
    return QDate::currentDate();
}

QString PeriodChoice::PeriodText(const QDate &workFrom, const QDate &workTo) const
{
    switch (Mode) {
    case 2: return shortDate(day);
    case 3: return monthName(month) + QLatin1Char(' ') + QString::number(monthYear);
    case 4: return quarterName(quarter) + QLatin1Char(' ') + QString::number(quarterYear);
    }
    // Modes 1 and 5, and any unknown mode, show "start - end" in the regional short date format.
    return shortDate(Date1(workFrom)) + QStringLiteral(" - ") + shortDate(Date2(workTo));
}
