#include "settings/LocaleDates.h"

#include <QLocale>
#include <QRegularExpression>

QString FourDigitYearDateFormat()
{
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    return QLocale().dateFormat(QLocale::ShortFormat).replace(twoDigitYear,
                                                              QStringLiteral("yyyy"));
}
