// English number words: hundreds with "and", groups of thousands and millions after a comma.
#include "printing/NumW_Eng.h"

#include "platform/PennyloftError.h"

namespace {

// Index 0 of each table is empty so a zero digit adds no word; Teens starts at 11 because 10 is
// written from Tens.
const char *const Ones[] = {"", "One", "Two", "Three", "Four", "Five", "Six", "Seven",
                            "Eight", "Nine"};
const char *const Teens[] = {"", "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen",
                             "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
const char *const Tens[] = {"", "Ten", "Twenty", "Thirty", "Forty", "Fifty", "Sixty",
                            "Seventy", "Eighty", "Ninety"};

constexpr qint64 Largest = 999'999'999;

} // namespace

bool TNumWordsEnglish::HasGender(TGender) const
{
    return false;
}

QString TNumWordsEnglish::DoTriplet(qint32 TheNumber) const
{
    if (TheNumber < 0)
        return QString();
    QString result;
    // Words of the last three digits only: 115 gives "One Hundred and Fifteen", 110 gives "One
    // Hundred and Ten", 200 gives "Two Hundred" with no "and", and 0 gives empty text.
    const int r = TheNumber % 100;
    if (r >= 11 && r <= 19) {
        result = QLatin1StringView(Teens[r - 10]);
    } else {
        if (TheNumber % 10 > 0)
            result = QLatin1StringView(Ones[TheNumber % 10]);
        if (r / 10 > 0)
            result = QLatin1StringView(Tens[r / 10]) + u' ' + result;
        result = result.trimmed();
    }
    const int h = (TheNumber / 100) % 10;
    if (h > 0) {
        if (!result.isEmpty())
            result = QStringLiteral("and ") + result;
        result = (QLatin1StringView(Ones[h]) + QStringLiteral(" Hundred ") + result).trimmed();
    }
    return result;
}

QString TNumWordsEnglish::NumberInWords(qint32 TheNumber, TGender Gender) const
{
    // Widened to 64 bits so negating the most negative 32-bit value cannot overflow; that value is
    // out of range and throws anyway.
    const qint64 number = TheNumber;
    if (number < -Largest || number > Largest)
        throw PennyloftError(QStringLiteral("Can't express more than 999,999,999 in words"));
    if (number < 0)
        return QStringLiteral("Minus ") + NumberInWords(qint32(-number), Gender);

    static const QString groupWords[] = {QString(), QStringLiteral(" Thousand"),
                                         QStringLiteral(" Million")};
    QString result;
    qint32 rest = TheNumber;
    // Groups are taken lowest first and each nonzero one goes in front, after a comma: 1,002,003
    // gives "One Million, Two Thousand, Three", and 0 gives empty text.
    for (int group = 0; group < 3; ++group, rest /= 1000) {
        const qint32 t = rest % 1000;
        if (t == 0)
            continue;
        if (group > 0 && !result.isEmpty())
            result = QStringLiteral(", ") + result;
        result = (DoTriplet(t) + groupWords[group] + result).trimmed();
    }
    return result;
}

QString TNumWordsEnglish::IMoneyInWords(qint32 Major, qint32 Minor, bool EuroMode) const
{
    const QString euro = Major == 1 ? QStringLiteral("Euro") : QStringLiteral("Euros");
    const QString cent = Minor == 1 ? QStringLiteral("Cent") : QStringLiteral("Cents");
    const QString unit = EuroMode ? euro : (Major == 1 ? BigSing : BigPlural);
    const QString hundredths = EuroMode ? cent : (Minor == 1 ? SmallSing : SmallPlural);
    // With EuroMode the driver's currency words are passed over. Zero whole units read "no", as in
    // "no Dollars and Five Cents"; zero hundredths add nothing.
    QString result = Major == 0 ? QStringLiteral("no") : NumberInWords(Major, CurrencyGender);
    result += u' ' + unit;
    if (Minor != 0)
        result += QStringLiteral(" and ") + DoTriplet(Minor) + u' ' + hundredths;
    return result;
}
