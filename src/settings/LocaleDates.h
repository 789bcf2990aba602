// The user's short date format as the program shows and writes dates: with a four-digit year
// where the locale has two, so that no date loses its century; and the century a year written
// with two digits is taken in.
#pragma once

#include <QString>

QString FourDigitYearDateFormat();

// The year that a year of one or two digits stands for: the one from fifty years before the
// current year to forty-nine after it.
int YearFromTwoDigits(int twoDigitYear);
