// Text forms of settings values in the user's locale.
#include "settings/IniText.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace IniText {

namespace {

QLocale numberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QString shortDateFormat()
{
    return QLocale().dateFormat(QLocale::ShortFormat);
}

QString fourDigitYearFormat()
{
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    return shortDateFormat().replace(twoDigitYear, QStringLiteral("yyyy"));
}

QString timeFormat()
{
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    return QLocale().timeFormat(QLocale::LongFormat).remove(zone).trimmed();
}

// A two-digit year lands within fifty years of today.
QDate inCenturyWindow(QDate date)
{
    const int thisYear = QDate::currentDate().year();
    while (date.isValid() && date.year() < thisYear - 50)
        date = date.addYears(100);
    return date;
}

std::optional<QDate> parseDateWith(const QString &text, bool fourDigits)
{
    const QString format = fourDigits ? fourDigitYearFormat() : shortDateFormat();
    QDate date = QLocale().toDate(text, format);
    if (!fourDigits && format != fourDigitYearFormat())
        date = inCenturyWindow(date);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

std::optional<qint32> ParseInteger(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    QStringView digits = QStringView(text).mid(i);
    int base = 10;
    for (const QStringView prefix : {u"$", u"0x", u"0X", u"x", u"X"}) {
        if (digits.startsWith(prefix)) {
            digits = digits.mid(prefix.size());
            base = 16;
            break;
        }
    }
    // toULongLong would accept blanks and signs of its own; only digits may follow here.
    const auto isDigit = [base](QChar c) {
        return (c >= u'0' && c <= u'9')
            || (base == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
    };
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isDigit))
        return std::nullopt;
    bool ok = false;
    const qulonglong magnitude = digits.toULongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    const qulonglong limit =
        base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    if (magnitude > limit)
        return std::nullopt;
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
    return numberLocale().toString(value, 'g', 15);
}

std::optional<bool> ParseBool(const QString &text)
{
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
    return QLocale().toString(date, fourDigitYearFormat());
}

std::optional<QDate> ParseDate(const QString &text)
{
    const QString trimmed = text.trimmed();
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
