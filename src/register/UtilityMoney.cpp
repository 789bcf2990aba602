// Money rules and number texts: fixed-point amounts, the "#.00" picture and the plain number
// text of register files, exports and reports.
#include "Utility.h"

#include "platform/PennyloftError.h"

#include <QLocale>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// A finite value as 0.digits x 10^exponent, rounded to 15 significant digits; digits holds no
// leading or trailing zeros and is empty for zero.
struct Decimal
{
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Decimal toDecimal(double value)
{
    Decimal decimal;
    if (value == 0)
        return decimal;
    // The shortest text that reads back as the value is, when it has 15 digits or fewer, also
    // the value rounded to 15 digits (the value lies closer to it than half a 15th digit); it is
    // much quicker to make than the rounded one.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                std::chars_format::scientific);
    const auto mantissaLength = std::find(buffer, result.ptr, 'e') - buffer;
    if (mantissaLength - (value < 0) - 1 > 15)
        result = std::to_chars(buffer, buffer + sizeof buffer, value,
                               std::chars_format::scientific, 14);
    const std::string_view text(buffer, result.ptr - buffer); // "-d.ddddddddddddddde+XX"
    std::size_t pos = 0;
    if (text[pos] == '-') {
        decimal.negative = true;
        ++pos;
    }
    const std::size_t exponentMark = text.find('e');
    for (; pos < exponentMark; ++pos) {
        if (text[pos] != '.')
            decimal.digits += text[pos];
    }
    int scientificExponent = 0;
    const char *exponentText = text.data() + exponentMark + 1;
    if (*exponentText == '+')
        ++exponentText;
    std::from_chars(exponentText, text.data() + text.size(), scientificExponent);
    decimal.exponent = scientificExponent + 1;
    while (!decimal.digits.empty() && decimal.digits.back() == '0')
        decimal.digits.pop_back();
    return decimal;
}

// The locale's decimal separator, looked up again only when the default locale changes: files
// and exports ask for it several times per row.
const QString &decimalSeparator()
{
    thread_local QLocale cachedLocale;
    thread_local QString cachedSeparator = cachedLocale.decimalPoint();
    const QLocale locale;
    if (locale != cachedLocale) {
        cachedLocale = locale;
        cachedSeparator = locale.decimalPoint();
    }
    return cachedSeparator;
}

// ASCII text with '.' standing for the decimal separator, appended as the locale's text.
void appendWithSeparator(QString &text, std::string_view ascii)
{
    const QString &separator = decimalSeparator();
    const std::size_t point = ascii.find('.');
    if (point == std::string_view::npos || separator == QLatin1String(".")) {
        text += QLatin1StringView(ascii.data(), qsizetype(ascii.size()));
        return;
    }
    text += QLatin1StringView(ascii.data(), qsizetype(point));
    text += separator;
    text += QLatin1StringView(ascii.data() + point + 1, qsizetype(ascii.size() - point - 1));
}

// The text of a value that a decimal of at most four places and 15 digits holds, as amounts
// are, made without the general search for the shortest text that reads back as the value. The
// fewest places whose decimal reads back as the value give that shortest text: a decimal of as
// few digits is unique to its value here. (With so few digits, the decimal m / 10^places reads
// back exactly as the division m / 10^places computes it.) Empty for any other value.
std::string_view shortDecimalText(double value, char (&buffer)[24])
{
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4};
    for (int places = 0; places < 5; ++places) {
        const double scaled = std::round(value * powersOfTen[places]);
        if (!(std::abs(scaled) < 1e15))
            return {};
        if (scaled / powersOfTen[places] != value)
            continue;
        const auto whole = qint64(scaled);
        quint64 magnitude = whole < 0 ? quint64(-whole) : quint64(whole);
        // Digits from the last, with zeros before the point up to the units.
        char *at = buffer + sizeof buffer;
        for (int digit = 0; digit <= places || magnitude != 0; ++digit) {
            if (digit == places && places > 0)
                *--at = '.';
            *--at = char('0' + magnitude % 10);
            magnitude /= 10;
        }
        if (whole < 0)
            *--at = '-';
        return std::string_view(at, std::size_t(buffer + sizeof buffer - at));
    }
    return {};
}

// The plain or exponent form of any finite value, with '.' for the decimal separator.
std::string generalNumberText(double value)
{
    const Decimal decimal = toDecimal(value);
    if (decimal.digits.empty())
        return "0";
    const std::string &digits = decimal.digits;
    const int count = int(digits.size());
    std::string text;
    text.reserve(40);
    if (decimal.negative)
        text += '-';
    // Plain form from 0.00001 up to below 10^15, exponent form outside.
    const int scientificExponent = decimal.exponent - 1;
    if (scientificExponent >= 15 || scientificExponent < -5) {
        text += digits[0];
        if (count > 1)
            text.append(".").append(digits, 1);
        text += 'E';
        text += std::to_string(scientificExponent);
    } else if (decimal.exponent <= 0) {
        text.append("0.").append(std::size_t(-decimal.exponent), '0').append(digits);
    } else if (count <= decimal.exponent) {
        text.append(digits).append(std::size_t(decimal.exponent - count), '0');
    } else {
        text.append(digits, 0, std::size_t(decimal.exponent))
            .append(".")
            .append(digits, std::size_t(decimal.exponent));
    }
    return text;
}

// Integer and two decimals of a magnitude given as whole hundredths.
QString hundredthsText(bool negative, quint64 hundredths)
{
    const quint64 whole = hundredths / 100;
    const int cents = int(hundredths % 100);
    QString text;
    if (negative && hundredths != 0)
        text += QLatin1Char('-');
    if (whole != 0)
        text += QString::number(whole);
    text += decimalSeparator();
    text += QLatin1Char(char('0' + cents / 10));
    text += QLatin1Char(char('0' + cents % 10));
    return text;
}

// Whether a value makes a fixed-point amount: finite, and in ten-thousandths within 64 bits.
bool FitsFixed(double value)
{
    const double scaled = std::round(value * 10000.0);
    // 2^63 is the first value out of range; it converts exactly, unlike INT64_MAX.
    constexpr double limit = 9223372036854775808.0;
    // Symmetric, so that every value that fits can be negated.
    return scaled < limit && scaled > -limit; // false for NaN too
}

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Where the first significant digit of a number text stands: 0 for the units, 2 for hundreds,
// -1 for tenths, with the exponent added. Only its sign matters, so a long exponent saturates.
long long decimalMagnitude(std::string_view number)
{
    const std::size_t mark = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, mark);
    long long exponent = 0;
    if (mark != std::string_view::npos) {
        std::string_view digits = number.substr(mark + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            digits.remove_prefix(1);
        for (const char c : digits)
            exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        if (negative)
            exponent = -exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstDigit = mantissa.find_first_of("123456789");
    if (firstDigit == std::string_view::npos)
        return std::numeric_limits<long long>::min();
    const long long position = firstDigit < point ? (long long)(point - firstDigit - 1)
                                                   : -(long long)(firstDigit - point);
    return position + exponent;
}

// A plain decimal of at most 15 digits, as most amounts are: an optional sign, digits and at most
// one decimal separator (the locale's or a point). Read without the general number reader: so
// few digits make an integer a double holds exactly, and one division by a power of ten that a
// double also holds exactly gives the correctly rounded value, as the general reader does.
// False for any other text, which the general reader then takes.
bool readShortDecimal(QStringView text, char16_t separator, double &value)
{
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char16_t *at = text.utf16();
    const char16_t *const end = at + text.size();
    const bool negative = at != end && *at == u'-';
    if (at != end && (*at == u'-' || *at == u'+'))
        ++at;
    quint64 digits = 0;
    int count = 0;
    int decimals = -1; // -1 until the separator
    for (; at != end; ++at) {
        if (const unsigned digit = unsigned(*at) - u'0'; digit < 10) {
            if (++count > 15)
                return false;
            digits = digits * 10 + digit;
            decimals += decimals >= 0;
        } else if ((*at == separator || *at == u'.') && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    if (count == 0)
        return false;
    value = double(digits) / powersOfTen[std::max(decimals, 0)];
    if (negative)
        value = -value;
    return true;
}

} // namespace

qint64 ToFixed(double value)
{
    if (!FitsFixed(value))
        throw PennyloftError(QStringLiteral("'%1' is too large for an amount")
                                 .arg(NumberText(value)));
    // value * 10000 is off by a ten-thousandth for some amounts from about 4.5 * 10^11 on: the
    // product needs more digits than a double holds. Amounts are typed to the cent and files
    // carry 15 digits, so the value is taken for the decimal of two, else three, places that
    // reads back as it; only a value that is neither is scaled by 10000.
    constexpr double wholeNumbersUpTo = 9007199254740992.0; // 2^53
    if (const double cents = std::round(value * 100.0);
        std::abs(cents) <= wholeNumbersUpTo && cents / 100.0 == value)
        return qint64(cents) * 100;
    if (const double thousandths = std::round(value * 1000.0);
        std::abs(thousandths) <= wholeNumbersUpTo && thousandths / 1000.0 == value)
        return qint64(thousandths) * 10;
    return qint64(std::round(value * 10000.0));
}

double FromFixed(qint64 amount)
{
    // The quotient of two doubles that hold their integers exactly is the double nearest the
    // decimal, as reading its text gives; past 2^53 the trailing zeros are taken off first.
    constexpr qint64 wholeNumbersUpTo = qint64(1) << 53;
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4};
    qint64 digits = amount;
    int places = 4;
    const auto exact = [&] { return digits <= wholeNumbersUpTo && digits >= -wholeNumbersUpTo; };
    for (; !exact() && digits % 10 == 0 && places > 0; --places)
        digits /= 10;
    if (exact())
        return double(digits) / powersOfTen[places];
    // Ten-thousandths past 9 * 10^11, which no amount typed to the cent gives: read as text.
    char text[32];
    char *end = std::to_chars(text, text + sizeof text - 3, digits).ptr;
    *end++ = 'e';
    *end++ = '-';
    *end++ = char('0' + places);
    double value = 0;
    std::from_chars(text, end, value);
    return value;
}

QString FloatToMoneyText(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const Decimal decimal = toDecimal(value);
    // The digits from the highest integer place down to the thousandths, the last one deciding
    // the rounding (half away from zero, on the 15-digit decimal form).
    const int integerPlaces = std::max(decimal.exponent, 0);
    std::string places(std::size_t(integerPlaces + 3), '0');
    for (std::size_t i = 0; i < decimal.digits.size(); ++i) {
        const int index = integerPlaces - decimal.exponent + int(i);
        if (index >= 0 && index < int(places.size()))
            places[std::size_t(index)] = decimal.digits[i];
    }
    const bool roundUp = places.back() >= '5';
    places.pop_back();
    if (roundUp) {
        int i = int(places.size()) - 1;
        for (; i >= 0 && places[std::size_t(i)] == '9'; --i)
            places[std::size_t(i)] = '0';
        if (i >= 0)
            ++places[std::size_t(i)];
        else
            places.insert(places.begin(), '1');
    }
    std::string whole = places.substr(0, places.size() - 2);
    const std::string cents = places.substr(places.size() - 2);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    const bool zero = whole.empty() && cents == "00";
    QString text;
    if (decimal.negative && !zero)
        text += QLatin1Char('-');
    text += QString::fromLatin1(whole.data(), qsizetype(whole.size()));
    text += decimalSeparator();
    text += QString::fromLatin1(cents.data(), 2);
    return text;
}

QString FixedToMoneyText(qint64 amount)
{
    const bool negative = amount < 0;
    const quint64 magnitude = negative ? 0 - quint64(amount) : quint64(amount);
    quint64 hundredths = magnitude / 100;
    const quint64 rest = magnitude % 100;
    if (rest > 50 || (rest == 50 && hundredths % 2 == 1))
        ++hundredths;
    return hundredthsText(negative, hundredths);
}

QString NumberText(double value)
{
    QString text;
    AppendNumberText(text, value);
    return text;
}

void AppendNumberText(QString &text, double value)
{
    if (!std::isfinite(value)) {
        text += nonFiniteText(value);
        return;
    }
    char buffer[24];
    if (const std::string_view shortText = shortDecimalText(value, buffer); !shortText.empty())
        appendWithSeparator(text, shortText);
    else
        appendWithSeparator(text, generalNumberText(value));
}

namespace {

bool parseNumberText(QStringView text, const QString &separator, double &value)
{
    // Blanks around the number are allowed; inside it only the decimal separator (the locale's or
    // a point), digits and an exponent. No thousands separators: they would be ambiguous.
    const QStringView trimmed = TrimmedView(text);
    const QChar separatorChar = separator.size() == 1 ? separator.at(0) : QChar();
    if (!separatorChar.isNull() && readShortDecimal(trimmed, separatorChar.unicode(), value))
        return true;
    QVarLengthArray<char, 64> ascii;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        if (separatorChar.isNull() ? trimmed.mid(i).startsWith(separator)
                                   : trimmed.at(i) == separatorChar) {
            ascii.append('.');
            i += separator.size() - 1;
        } else if (trimmed.at(i).unicode() > 0x7F) {
            return false;
        } else {
            ascii.append(char(trimmed.at(i).unicode()));
        }
    }
    const char *first = ascii.data();
    const char *last = first + ascii.size();
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    if (first == last || *first == '+' || *first == '-')
        return false;
    const std::string_view rest(first, std::size_t(last - first));
    if (rest == "INF" || rest == "inf") {
        value = negative ? -std::numeric_limits<double>::infinity()
                         : std::numeric_limits<double>::infinity();
        return true;
    }
    if (rest == "NAN" || rest == "nan") {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (!std::isdigit(static_cast<unsigned char>(*first)) && *first != '.')
        return false;
    double parsed = 0;
    const auto result = std::from_chars(first, last, parsed, std::chars_format::general);
    if (result.ptr != last)
        return false;
    if (result.ec == std::errc::result_out_of_range) {
        // The 15-digit text of the largest values lies just beyond the range: it stands for the
        // largest finite value. A text below the smallest denormal stands for zero.
        parsed = decimalMagnitude(rest) >= 0 ? std::numeric_limits<double>::max() : 0.0;
    } else if (result.ec != std::errc()) {
        return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}

} // namespace

bool ParseNumberText(QStringView text, double &value)
{
    return parseNumberText(text, decimalSeparator(), value);
}

double AmountTextValue(QStringView text, const QString &field)
{
    const QString &separator = decimalSeparator(); // one look-up for the reading and the check
    double value = 0;
    if (!parseNumberText(text, separator, value))
        throw PennyloftError(
            QStringLiteral("'%1' is not a valid floating point value for field '%2'")
                .arg(text, field));
    // A point where the locale's decimal separator is another mark may stand for either; the
    // program itself writes the locale's separator, so only files from elsewhere hold one.
    if (separator != QLatin1String(".") && text.contains(u'.') && AmountIsAmbiguous(text)) {
        const QStringView number = TrimmedView(text);
        throw PennyloftError(QStringLiteral("'%1' could mean %2 or %3 in field '%4'")
                                 .arg(number, number.toString().remove(u'.'),
                                      number.toString().replace(u'.', separator), field));
    }
    // The writer never makes these; summed, they would fail far from the line that holds them.
    if (!std::isfinite(value))
        throw PennyloftError(
            QStringLiteral("'%1' is not a valid amount for field '%2'").arg(text, field));
    // Beyond what a balance can hold, it would fail the register's sums without naming its line.
    if (!FitsFixed(value) || std::abs(ToFixed(value)) >= MoneyRoundsToLimit)
        throw PennyloftError(
            QStringLiteral("'%1' is too large for an amount in field '%2'").arg(text, field));
    return value;
}
