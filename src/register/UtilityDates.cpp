// Dates in register files and exports: the locale's short date format, always written with a
// four-digit year (a two-digit year loses the century); two-digit years are still read.
// The format is compiled once per locale, since files hold a date on every line.
#include "Utility.h"

#include "settings/LocaleDates.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace {

class DatePattern
{
public:
    explicit DatePattern(const QLocale &locale);

    void format(QString &text, const QDate &date) const; // appended
    QDate parse(QStringView text) const;
    qsizetype longest() const { return m_longest; } // the longest text parse can take

private:
    enum class Kind { Literal, Day, Day2, DayName, Month, Month2, MonthName, Year };
    struct Token
    {
        Kind kind;
        QString literal;
        bool longName = false;
    };

    void compile(const QString &format);
    static int readNumber(QStringView text, qsizetype &pos, int maxDigits, int *digitCount);
    static int readName(QStringView text, qsizetype &pos, const QStringList &names);

    QList<Token> m_tokens;
    QStringList m_monthNames; // the twelve short names, then the twelve long ones
    QStringList m_dayNames;   // the seven short weekday names, then the seven long ones
    qsizetype m_longest = 0;
};

qsizetype longestOf(const QStringList &names)
{
    qsizetype longest = 0;
    for (const QString &name : names)
        longest = std::max(longest, name.size());
    return longest;
}

DatePattern::DatePattern(const QLocale &locale)
{
    for (const QLocale::FormatType form : {QLocale::ShortFormat, QLocale::LongFormat}) {
        for (int month = 1; month <= 12; ++month)
            m_monthNames << locale.monthName(month, form);
        for (int day = 1; day <= 7; ++day)
            m_dayNames << locale.dayName(day, form);
    }
    compile(locale.dateFormat(QLocale::ShortFormat));
    for (const Token &token : std::as_const(m_tokens)) {
        switch (token.kind) {
        case Kind::Literal: m_longest += token.literal.size(); break;
        case Kind::Day:
        case Kind::Day2:
        case Kind::Month:
        case Kind::Month2: m_longest += 2; break;
        case Kind::Year: m_longest += 4; break;
        case Kind::DayName: m_longest += longestOf(m_dayNames); break;
        case Kind::MonthName: m_longest += longestOf(m_monthNames); break;
        }
    }
}

void DatePattern::compile(const QString &format)
{
    auto addLiteral = [this](const QString &text) {
        if (!m_tokens.isEmpty() && m_tokens.last().kind == Kind::Literal)
            m_tokens.last().literal += text;
        else
            m_tokens.append({Kind::Literal, text});
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar ch = format.at(i);
        if (ch == QLatin1Char('\'')) {
            // Quoted literal; '' stands for one quote, inside or outside quotes.
            QString literal;
            qsizetype j = i + 1;
            if (j < format.size() && format.at(j) == QLatin1Char('\'')) {
                addLiteral(QStringLiteral("'"));
                i = j + 1;
                continue;
            }
            while (j < format.size()) {
                if (format.at(j) == QLatin1Char('\'')) {
                    if (j + 1 < format.size() && format.at(j + 1) == QLatin1Char('\'')) {
                        literal += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                literal += format.at(j++);
            }
            addLiteral(literal);
            i = j + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == ch)
            ++run;
        if (ch == QLatin1Char('d')) {
            const Kind kind = run == 1 ? Kind::Day : run == 2 ? Kind::Day2 : Kind::DayName;
            m_tokens.append({kind, QString(), run >= 4});
        } else if (ch == QLatin1Char('M')) {
            const Kind kind = run == 1 ? Kind::Month : run == 2 ? Kind::Month2 : Kind::MonthName;
            m_tokens.append({kind, QString(), run >= 4});
        } else if (ch == QLatin1Char('y')) {
            m_tokens.append({Kind::Year, QString()});
        } else {
            addLiteral(QString(run, ch));
        }
        i += run;
    }
}

// Appends the decimal digits of a value of at least zero, left-padded with zeros to the width.
void appendNumber(QString &text, int value, int width)
{
    char digits[12];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 12);
    for (int pad = count; pad < width; ++pad)
        text += QLatin1Char('0');
    while (count > 0)
        text += QLatin1Char(digits[--count]);
}

void DatePattern::format(QString &text, const QDate &date) const
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day); // one calendar conversion for all three
    for (const Token &token : m_tokens) {
        switch (token.kind) {
        case Kind::Literal: text += token.literal; break;
        case Kind::Day: appendNumber(text, day, 1); break;
        case Kind::Day2: appendNumber(text, day, 2); break;
        case Kind::DayName:
            text += m_dayNames.at(date.dayOfWeek() - 1 + (token.longName ? 7 : 0));
            break;
        case Kind::Month: appendNumber(text, month, 1); break;
        case Kind::Month2: appendNumber(text, month, 2); break;
        case Kind::MonthName:
            text += m_monthNames.at(month - 1 + (token.longName ? 12 : 0));
            break;
        case Kind::Year:
            if (year < 0)
                text += QLatin1Char('-');
            appendNumber(text, std::abs(year), 4);
            break;
        }
    }
}

// The value of a decimal digit of any script, -1 for anything else. Files hold a date on every
// line, so ASCII is told without a call.
int digitOf(QChar unit)
{
    if (unit.unicode() < 0x80)
        return unit >= u'0' && unit <= u'9' ? unit.unicode() - u'0' : -1;
    return unit.digitValue();
}

// Whether the text goes on at pos with exactly these code units: a few units compared in line.
bool continuesWith(QStringView text, qsizetype pos, QStringView what)
{
    return text.size() - pos >= what.size()
           && std::equal(what.begin(), what.end(), text.begin() + pos);
}

int DatePattern::readNumber(QStringView text, qsizetype &pos, int maxDigits, int *digitCount)
{
    int value = 0;
    int digits = 0;
    while (pos < text.size() && digits < maxDigits) {
        const int digit = digitOf(text.at(pos));
        if (digit < 0)
            break;
        value = value * 10 + digit;
        ++pos;
        ++digits;
    }
    if (digitCount)
        *digitCount = digits;
    return digits == 0 ? -1 : value;
}

// Index of the longest name that the text continues with, -1 for none. Names as written match
// at once; other letter cases are tried only after that.
int DatePattern::readName(QStringView text, qsizetype &pos, const QStringList &names)
{
    const QStringView rest = text.mid(pos);
    if (rest.isEmpty())
        return -1;
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        const bool exact = sensitivity == Qt::CaseSensitive;
        const QChar first = exact ? rest.front() : rest.front().toCaseFolded();
        int found = -1;
        for (int i = 0; i < names.size(); ++i) {
            const QString &name = names.at(i);
            if (!name.isEmpty()
                && (exact ? name.front() : name.front().toCaseFolded()) == first
                && (found < 0 || name.size() > names.at(found).size())
                && (exact ? continuesWith(rest, 0, name) : rest.startsWith(name, sensitivity)))
                found = i;
        }
        if (found >= 0) {
            pos += names.at(found).size();
            return found;
        }
    }
    return -1;
}

QDate DatePattern::parse(QStringView text) const
{
    int day = -1;
    int month = -1;
    int year = -1;
    int yearDigits = 0;
    qsizetype pos = 0;
    for (const Token &token : m_tokens) {
        switch (token.kind) {
        case Kind::Literal:
            if (!continuesWith(text, pos, token.literal))
                return {};
            pos += token.literal.size();
            break;
        case Kind::Day:
        case Kind::Day2: day = readNumber(text, pos, 2, nullptr); break;
        case Kind::Month:
        case Kind::Month2: month = readNumber(text, pos, 2, nullptr); break;
        case Kind::DayName:
            // Either form of the weekday is skipped; the date itself decides it.
            if (readName(text, pos, m_dayNames) < 0)
                return {};
            break;
        case Kind::MonthName: {
            // Either form of the month is read.
            const int index = readName(text, pos, m_monthNames);
            month = index < 0 ? -1 : index % 12 + 1;
            break;
        }
        case Kind::Year: year = readNumber(text, pos, 4, &yearDigits); break;
        }
    }
    if (pos != text.size() || day < 0 || month < 0 || year < 0)
        return {};
    if (yearDigits <= 2)
        year = YearFromTwoDigits(year);
    return QDate(year, month, day);
}

const DatePattern &currentPattern()
{
    thread_local QLocale cachedLocale = QLocale();
    thread_local DatePattern cachedPattern(cachedLocale);
    const QLocale locale;
    if (locale != cachedLocale) {
        cachedLocale = locale;
        cachedPattern = DatePattern(locale);
    }
    return cachedPattern;
}

} // namespace

QString DateText(const QDate &date)
{
    QString text;
    AppendDateText(text, date);
    return text;
}

void AppendDateText(QString &text, const QDate &date)
{
    if (date.isValid())
        currentPattern().format(text, date);
}

qsizetype DateTextLimit()
{
    return std::max<qsizetype>(currentPattern().longest(), 10); // 10: yyyy-MM-dd
}

QDate ParseDateText(QStringView text)
{
    const QStringView trimmed = TrimmedView(text);
    const QDate date = currentPattern().parse(trimmed);
    if (date.isValid() || trimmed.size() != 10)
        return date;
    return QDate::fromString(trimmed.toString(), QStringLiteral("yyyy-MM-dd"));
}
