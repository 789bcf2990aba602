// The user's short date format as the program shows and writes dates: with a four-digit year
// where the locale has two, so that no date loses its century.
#pragma once

#include <QString>

QString FourDigitYearDateFormat();
