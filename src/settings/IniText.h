// How settings values look as text in the user's locale (QLocale()), and how text is read back
// as a typed value. Shared by every ini-file store that converts through text.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace IniText {

// Leading blanks, an optional sign, then decimal digits or hexadecimal introduced by "$", "x" or
// "0x"; nothing may follow. Hexadecimal covers the full 32 bits ("$FFFFFFFF" is -1).
// The one reading of whole numbers: the register's check numbers take it too (IntegerValue).
std::optional<qint32> ParseInteger(QStringView text);

// A number with the locale's decimal separator and no group separators.
std::optional<double> ParseFloat(const QString &text);
// Up to 15 significant digits, the locale's decimal separator, no group separators.
QString FormatFloat(double value);

// A number is true when not zero; otherwise "True" or "False" in any letter case.
std::optional<bool> ParseBool(const QString &text);

// The locale's short date with a four-digit year; reading also takes a two-digit year.
QString FormatDate(const QDate &date);
std::optional<QDate> ParseDate(const QString &text);

// The locale's long time without its time zone.
QString FormatTime(const QTime &time);
std::optional<QTime> ParseTime(const QString &text);

// Date and time; the time is left out at midnight. Reading takes a date alone as well.
QString FormatDateTime(const QDateTime &value);
std::optional<QDateTime> ParseDateTime(const QString &text);

} // namespace IniText
