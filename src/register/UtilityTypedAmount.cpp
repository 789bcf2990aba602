// Amounts typed by the user: the forms people write money in under their locale, read exactly
// into a fixed-point amount, and refused with a message when they are no amount.
#include "Utility.h"

#include "platform/PennyloftError.h"

#include <QLocale>
#include <optional>

namespace {

bool isBlank(QChar ch)
{
    return ch.unicode() <= 0x20 || ch.isSpace();
}

QStringView withoutBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

bool takePrefix(QStringView &text, QStringView prefix)
{
    if (prefix.isEmpty() || !text.startsWith(prefix))
        return false;
    text = withoutBlanks(text.sliced(prefix.size()));
    return true;
}

bool takeSuffix(QStringView &text, QStringView suffix)
{
    if (suffix.isEmpty() || !text.endsWith(suffix))
        return false;
    text = withoutBlanks(text.chopped(suffix.size()));
    return true;
}

// The marks of the user's locale that a number may hold.
class NumberMarks
{
public:
    NumberMarks() : m_locale()
    {
        m_locale.setNumberOptions(QLocale::DefaultNumberOptions); // group separators on
        m_decimal = m_locale.decimalPoint();
        m_group = m_locale.groupSeparator();
        const QString zero = m_locale.zeroDigit();
        m_zero = zero.size() == 1 ? zero.at(0).unicode() : u'0';
    }

    // A point in a uniform text stands for the point itself where the locale's decimal separator
    // is another mark: a decimal point too, or, where the locale groups with points, a group
    // separator.
    bool PointGroups() const { return m_group == QLatin1String("."); }
    QString Decimal() const { return m_decimal; }

    // The text with its marks made uniform: ASCII digits, 'd' for the locale's decimal separator,
    // 'g' for its group separator (any blank where that is a blank) and '.' for a point. Empty
    // when the text holds anything else.
    QString Uniform(QStringView text) const
    {
        const bool blankGroups = m_group.size() == 1 && isBlank(m_group.at(0));
        QString uniform;
        uniform.reserve(text.size());
        for (qsizetype i = 0; i < text.size();) {
            const char16_t ch = text.at(i).unicode();
            if (ch >= u'0' && ch <= u'9') {
                uniform += QChar(ch);
            } else if (ch >= m_zero && ch <= m_zero + 9) {
                uniform += QChar(u'0' + (ch - m_zero));
            } else if (text.sliced(i).startsWith(m_decimal)) {
                uniform += QLatin1Char('d');
                i += m_decimal.size();
                continue;
            } else if (ch == u'.') {
                uniform += QLatin1Char('.');
            } else if (blankGroups ? isBlank(QChar(ch)) : text.sliced(i).startsWith(m_group)) {
                uniform += QLatin1Char('g');
                i += blankGroups ? 1 : m_group.size();
                continue;
            } else {
                return {};
            }
            ++i;
        }
        return uniform;
    }

    // Whether digits and 'g' marks group a whole number exactly as the locale writes it.
    bool GroupedAsLocale(const QString &grouped) const
    {
        const QString digits = QString(grouped).remove(QLatin1Char('g'));
        bool ok = false;
        const qulonglong value = digits.toULongLong(&ok);
        if (!ok)
            return false;
        QString written = Uniform(m_locale.toString(value));
        if (PointGroups())
            written.replace(QLatin1Char('.'), QLatin1Char('g'));
        return written == grouped;
    }

private:
    QLocale m_locale;
    QString m_decimal;
    QString m_group;
    char16_t m_zero;
};

// A number as its whole and fractional digits.
struct Digits
{
    QString whole;
    QString fraction;
};

bool allDigits(const QString &text)
{
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The number of a uniform text read with the decimal separator at a position (-1: none) and its
// whole part grouped by 'g' marks; none when it does not read that way.
std::optional<Digits> readAs(const NumberMarks &marks, const QString &uniform, qsizetype decimal)
{
    const QString whole = decimal < 0 ? uniform : uniform.left(decimal);
    const QString fraction = decimal < 0 ? QString() : uniform.mid(decimal + 1);
    if (!allDigits(fraction) || (whole.isEmpty() && fraction.isEmpty()))
        return std::nullopt;
    if (whole.contains(QLatin1Char('g'))) {
        if (!marks.GroupedAsLocale(whole))
            return std::nullopt;
    } else if (!allDigits(whole)) {
        return std::nullopt;
    }
    return Digits{QString(whole).remove(QLatin1Char('g')), fraction};
}

// The two readings of a uniform text whose marks are points only, in a locale that groups with
// points: the point as a decimal point, and the points as group separators.
struct PointReadings
{
    std::optional<Digits> asDecimal;
    std::optional<Digits> asGroups;

    bool Ambiguous() const { return asDecimal && asGroups; }
};

PointReadings readPoints(const NumberMarks &marks, const QString &uniform)
{
    PointReadings readings;
    if (uniform.count(QLatin1Char('.')) == 1 && !uniform.contains(QLatin1Char('g')))
        readings.asDecimal = readAs(marks, uniform, uniform.indexOf(QLatin1Char('.')));
    readings.asGroups =
        readAs(marks, QString(uniform).replace(QLatin1Char('.'), QLatin1Char('g')), -1);
    return readings;
}

// The readings of a number without sign or currency symbol. A point with the locale's decimal
// separator elsewhere can only group; a lone point in a locale that groups with points is a
// decimal point unless it could group as well, in which case the text is ambiguous (1.234).
std::optional<Digits> readNumber(const NumberMarks &marks, QStringView text)
{
    QString uniform = marks.Uniform(text);
    if (uniform.isEmpty())
        return std::nullopt;
    const qsizetype decimals = uniform.count(QLatin1Char('d'));
    const qsizetype points = uniform.count(QLatin1Char('.'));
    if (decimals > 1)
        return std::nullopt;
    if (decimals == 1 || points == 0) {
        if (points > 0 && !marks.PointGroups())
            return std::nullopt;
        uniform.replace(QLatin1Char('.'), QLatin1Char('g'));
        return readAs(marks, uniform, uniform.indexOf(QLatin1Char('d')));
    }
    if (!marks.PointGroups())
        return points == 1 ? readAs(marks, uniform, uniform.indexOf(QLatin1Char('.')))
                           : std::nullopt;
    const PointReadings readings = readPoints(marks, uniform);
    if (readings.Ambiguous())
        return std::nullopt;
    return readings.asDecimal ? readings.asDecimal : readings.asGroups;
}

[[noreturn]] void refuseUnreadable(const NumberMarks &marks)
{
    throw PennyloftError(QStringLiteral("Invalid Amount: type a number such as 1234%1%2")
                             .arg(marks.Decimal(), QStringLiteral("56")));
}

[[noreturn]] void refuseTooLarge()
{
    throw PennyloftError(QStringLiteral("Amount too large: the largest amount is %1")
                             .arg(FixedToMoneyText(MoneyLimit - 100)));
}

// Takes a sign and the locale's currency symbol, in either order, from the front of the text, or
// the symbol from its end; true when the sign is a minus.
bool takeSignAndSymbol(QStringView &text)
{
    const QLocale locale;
    const QString currency = locale.currencySymbol(QLocale::CurrencySymbol);
    const QString minusSigns[] = {locale.negativeSign(), QStringLiteral("-"),
                                  QStringLiteral("\u2212")};
    const QString plusSigns[] = {locale.positiveSign(), QStringLiteral("+")};
    bool negative = false;
    bool hasSign = false;
    bool hasSymbol = false;
    for (bool found = true; found;) {
        found = false;
        for (const QString &minus : minusSigns) {
            if (!hasSign && takePrefix(text, minus))
                negative = hasSign = found = true;
        }
        for (const QString &plus : plusSigns) {
            if (!hasSign && takePrefix(text, plus))
                hasSign = found = true;
        }
        if (!hasSymbol && takePrefix(text, currency))
            hasSymbol = found = true;
    }
    if (!hasSymbol)
        takeSuffix(text, currency);
    return negative;
}

} // namespace

qint64 TextToFixed(const QString &typed)
{
    QStringView text = withoutBlanks(typed);
    if (text.isEmpty())
        return 0;
    const bool negative = takeSignAndSymbol(text);
    const NumberMarks marks;
    const std::optional<Digits> digits = readNumber(marks, text);
    if (!digits)
        refuseUnreadable(marks);

    // Whole digits beyond the thirteenth (leading zeros aside) are out of range anyway.
    QStringView whole = digits->whole;
    while (whole.startsWith(QLatin1Char('0')))
        whole = whole.sliced(1);
    if (whole.size() > 13)
        refuseTooLarge();
    // Ten-thousandths, rounded half away from zero on the exact decimal digits.
    const QString fraction = (digits->fraction + QStringLiteral("00000")).left(5);
    qint64 amount = (whole.isEmpty() ? 0 : whole.toLongLong()) * 10000
                    + QStringView(fraction).left(4).toLongLong();
    if (fraction.at(4) >= QLatin1Char('5'))
        ++amount;
    if (amount >= MoneyRoundsToLimit)
        refuseTooLarge();
    return negative ? -amount : amount;
}

bool AmountIsAmbiguous(QStringView text)
{
    text = withoutBlanks(text);
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')))
        text = text.sliced(1);
    const NumberMarks marks;
    if (!marks.PointGroups())
        return false;
    const QString uniform = marks.Uniform(text);
    return !uniform.isEmpty() && !uniform.contains(QLatin1Char('d'))
           && readPoints(marks, uniform).Ambiguous();
}
