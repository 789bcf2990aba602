// Text forms of settings values in the user's locale.
#include "settings/IniText.h"

#include "settings/LocaleDates.h"

#include <QLocale>
#include <QRegularExpression>

namespace IniText {

namespace {

// Group separators are neither written nor accepted, so in an English locale "1,234" fails to read
// instead of reading as 1234.
QLocale numberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

// The value of a digit in the base (10 or 16), -1 for any other character.
int digitValue(QChar ch, int base)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (base == 16 && c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (base == 16 && c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

QString shortDateFormat()
{
    return QLocale().dateFormat(QLocale::ShortFormat);
}

QString timeFormat()
{
    // Removes a time-zone field (a word of one or more 't') and the blanks before it, so "h:mm:ss
    // t" becomes "h:mm:ss".
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    return QLocale().timeFormat(QLocale::LongFormat).remove(zone).trimmed();
}

// A two-digit year lands within fifty years of today.
QDate inCenturyWindow(QDate date)
{
    // Moves the date forward a century at a time until it is at most fifty years old: with the
    // current year Y, a parsed year Y-60 becomes Y+40, and Y-30 stays.
    const int thisYear = QDate::currentDate().year();
    while (date.isValid() && date.year() < thisYear - 50)
        date = date.addYears(100);
    return date;
}

std::optional<QDate> parseDateWith(const QString &text, bool fourDigits)
{
    const QString format = fourDigits ? FourDigitYearDateFormat() : shortDateFormat();
    QDate date = QLocale().toDate(text, format);
    // The window is applied only when the short format really differs from the four-digit one;
    // where the locale already writes four digits, the year is kept as typed.
    if (!fourDigits && format != FourDigitYearDateFormat())
        date = inCenturyWindow(date);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

std::optional<qint32> ParseInteger(QStringView text)
{
    qsizetype pos = 0;
    const qsizetype size = text.size();
    // Only spaces are skipped, not tabs, and nothing at all is allowed after the digits.
    while (pos < size && text.at(pos) == u' ')
        ++pos;
    bool negative = false;
    if (pos < size && (text.at(pos) == u'+' || text.at(pos) == u'-'))
        negative = text.at(pos++) == u'-';
    int base = 10;
    // "0x" is tested second and needs a character after the zero, so a lone "0" still reads as
    // decimal zero.
    if (pos < size && (text.at(pos) == u'$' || text.at(pos) == u'x' || text.at(pos) == u'X')) {
        base = 16;
        ++pos;
    } else if (pos + 1 < size && text.at(pos) == u'0'
               && (text.at(pos + 1) == u'x' || text.at(pos + 1) == u'X')) {
        base = 16;
        pos += 2;
    }
    // A sign or prefix with no digits after it ("-", "$", "0x") gives no number.
    if (pos == size)
        return std::nullopt;
    // Hexadecimal may use all 32 bits; decimal must fit the signed range. Checked digit by
    // digit, so a long text cannot overflow the sum: the read of every check number uses this.
    const quint64 limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    quint64 magnitude = 0;
    for (; pos < size; ++pos) {
        const int digit = digitValue(text.at(pos), base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * quint64(base) + quint64(digit);
        if (magnitude > limit)
            return std::nullopt;
    }
    // The sign is applied on unsigned 32 bits, which avoids signed overflow at 0x80000000; a hex
    // magnitude above 0x7FFFFFFF wraps, so "$FFFFFFFF" gives -1.
    const auto bits = static_cast<quint32>(magnitude);
    return static_cast<qint32>(negative ? 0u - bits : bits);
}

std::optional<double> ParseFloat(const QString &text)
{
    bool ok = false;
    const double value = numberLocale().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString FormatFloat(double value)
{
    // Fifteen significant digits are written, so stored reals keep that precision without long
    // tails.
    return numberLocale().toString(value, 'g', 15);
}

std::optional<bool> ParseBool(const QString &text)
{
    // The number test comes first, so "0.0" is false and "2" is true; the words are only checked
    // when no number reads.
    if (const auto number = ParseFloat(text))
        return *number != 0;
    if (text.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

QString FormatDate(const QDate &date)
{
    return QLocale().toString(date, FourDigitYearDateFormat());
}

std::optional<QDate> ParseDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The four-digit format is tried first so that a full year is taken as typed; the short format
    // and its century window are the fallback.
    if (auto date = parseDateWith(trimmed, true))
        return date;
    return parseDateWith(trimmed, false);
}

QString FormatTime(const QTime &time)
{
    return QLocale().toString(time, timeFormat());
}

std::optional<QTime> ParseTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    for (const QString &format : {timeFormat(), QLocale().timeFormat(QLocale::ShortFormat)}) {
        const QTime time = QLocale().toTime(trimmed, format);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

QString FormatDateTime(const QDateTime &value)
{
    // Midnight is written as the date alone, and ParseDateTime reads a lone date back as midnight,
    // so the value survives the round trip.
    if (value.time() == QTime(0, 0))
        return FormatDate(value.date());
    return FormatDate(value.date()) + u' ' + FormatTime(value.time());
}

std::optional<QDateTime> ParseDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (const auto date = ParseDate(trimmed))
        return QDateTime(*date, QTime(0, 0));
    // The date is the text before the first blank that leaves a parsable time behind.
    for (qsizetype blank = trimmed.indexOf(u' '); blank > 0;
         blank = trimmed.indexOf(u' ', blank + 1)) {
        const auto date = ParseDate(trimmed.left(blank));
        const auto time = date ? ParseTime(trimmed.mid(blank + 1)) : std::nullopt;
        if (time)
            return QDateTime(*date, *time);
    }
    return std::nullopt;
}

} // namespace IniText
