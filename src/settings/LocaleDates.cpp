/*
 * Derives a four-digit-year date format from the locale's short format, and places a two-digit
 * year in a hundred-year window that starts fifty years back.
 */
#include "settings/LocaleDates.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

QString FourDigitYearDateFormat()
{
    // Only a run of exactly two 'y' is replaced, so an existing "yyyy" stays as it is.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    return QLocale().dateFormat(QLocale::ShortFormat).replace(twoDigitYear,
                                                              QStringLiteral("yyyy"));
}

int YearFromTwoDigits(int twoDigitYear)
{
    constexpr int yearsBack = 50;
    const int oldest = QDate::currentDate().year() - yearsBack;
    // The digits are placed in the century of the oldest year. When the oldest year ends in 75, a
    // 30 falls below it and moves up a century, while an 80 stays.
    const int year = oldest - oldest % 100 + twoDigitYear;
    return year < oldest ? year + 100 : year;
}
