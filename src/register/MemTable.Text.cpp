#include "MemTable.Text.h"

#include "platform/PennyloftError.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>

namespace FieldText {

namespace {

QString ShortFormatWithYear(const QString &yearPicture)
{
    static const QRegularExpression years(QStringLiteral("y+"));
    return QLocale().dateFormat(QLocale::ShortFormat).replace(years, yearPicture);
}

int WindowedYear(int twoDigitYear)
{
    const int firstYear = QDate::currentDate().year() - 50;
    int year = firstYear - firstYear % 100 + twoDigitYear;
    if (year < firstYear)
        year += 100;
    return year;
}

// Day, month and year as numbers in the order of the locale's short format, with any
// non-digit separators between them (lenient on leading zeros, unlike QLocale::toDate).
QDate ParseNumericDate(const QString &text)
{
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const qsizetype dayAt = format.indexOf(u'd');
    const qsizetype monthAt = format.indexOf(u'M');
    const qsizetype yearAt = format.indexOf(u'y');
    if (dayAt < 0 || monthAt < 0 || yearAt < 0)
        return {};

    static const QRegularExpression shape(
        QStringLiteral("^(\\d{1,4})[^\\d\\w]+(\\d{1,4})[^\\d\\w]+(\\d{1,4})$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return {};

    // Rank of each part among the three positions gives its capture group.
    auto groupOf = [&](qsizetype at) {
        return 1 + int(at > dayAt) + int(at > monthAt) + int(at > yearAt);
    };
    const QString yearText = match.captured(groupOf(yearAt));
    int year = yearText.toInt();
    if (yearText.size() <= 2)
        year = WindowedYear(year);
    return QDate(year, match.captured(groupOf(monthAt)).toInt(),
                 match.captured(groupOf(dayAt)).toInt());
}

} // namespace

QString FormatFloat(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0)
        return QStringLiteral("0");

    // "%.14e" rounds to 15 significant digits: d.dddddddddddddde±x.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const QString scientific = QString::fromLatin1(buffer);
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.left(1) + scientific.mid(2, e - 2);
    const int exponent = scientific.mid(e + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    const QString point = QLocale().decimalPoint();
    const int integerDigits = exponent + 1;
    QString text;
    if (integerDigits <= 0)
        text = u'0' + point + QString(-integerDigits, u'0') + digits;
    else if (integerDigits >= digits.size())
        text = digits + QString(integerDigits - digits.size(), u'0');
    else
        text = digits.left(integerDigits) + point + digits.mid(integerDigits);
    return value < 0 ? u'-' + text : text;
}

std::optional<double> ParseFloat(const QString &text)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString FormatDate(const QDate &date)
{
    return QLocale().toString(date, ShortFormatWithYear(QStringLiteral("yyyy")));
}

QDate ParseDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QDate date = QLocale().toDate(trimmed, ShortFormatWithYear(QStringLiteral("yyyy")));
    return date.isValid() ? date : ParseNumericDate(trimmed);
}

QString Format(TFieldType type, const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (type) {
    case TFieldType::Date:
        return FormatDate(value.toDate());
    case TFieldType::Float:
        return FormatFloat(value.toDouble());
    case TFieldType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldType::AutoInc:
    case TFieldType::Integer:
    case TFieldType::String:
        break;
    }
    return value.toString();
}

QVariant Parse(const TFieldDef &field, const QString &text)
{
    if (text.isEmpty())
        return {};
    switch (field.type) {
    case TFieldType::String:
        return text;
    case TFieldType::AutoInc:
    case TFieldType::Integer: {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (!ok)
            throw PennyloftError(QStringLiteral("'%1' is not a valid integer value").arg(text));
        return value;
    }
    case TFieldType::Float:
        if (const std::optional<double> value = ParseFloat(text))
            return *value;
        throw PennyloftError(
            QStringLiteral("'%1' is not a valid floating point value for field '%2'")
                .arg(text, field.name));
    case TFieldType::Date:
        if (const QDate date = ParseDate(text); date.isValid())
            return date;
        throw PennyloftError(QStringLiteral("'%1' is not a valid date").arg(text));
    case TFieldType::Boolean:
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        throw PennyloftError(QStringLiteral("'%1' is not a valid boolean value for field '%2'")
                                 .arg(text, field.name));
    }
    return {};
}

} // namespace FieldText
