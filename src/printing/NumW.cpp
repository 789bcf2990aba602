// The currency words and the split of an amount into whole units and hundredths.
#include "printing/NumW.h"

#include "platform/PennyloftError.h"

#include <cmath>
#include <limits>

TNumWordsLangDriver::TNumWordsLangDriver(qint32)
    : BigSing(QStringLiteral("Dollar")), BigPlural(QStringLiteral("Dollars")),
      SmallSing(QStringLiteral("Cent")), SmallPlural(QStringLiteral("Cents")),
      CurrencyGender(genMale)
{
}

namespace {

// Amounts below this are rounded exactly through a count of ten-thousandths.
constexpr long double FixedPointLimit = 1e14L;

struct SplitAmount
{
    QString majorText; // the whole part as "0.00" formatting writes it ("-0" for -0.50)
    qint32 minor = 0;
};

// The amount is first taken to four decimals (the precision of the program's amounts), so that
// 1.005 stored as 1.00499... still rounds to 1.01, then to hundredths, half away from zero.
SplitAmount splitAmount(long double amount)
{
    if (!std::isfinite(amount) || std::fabs(amount) >= FixedPointLimit) {
        QString text = QString::number(double(amount), 'f', 2);
        return {text.section(u'.', 0, 0), text.section(u'.', 1).toInt()};
    }
    const qint64 tenThousandths = std::llround(amount * 10000);
    const qint64 magnitude = tenThousandths < 0 ? -tenThousandths : tenThousandths;
    const qint64 hundredths = (magnitude + 50) / 100;
    const QString sign = tenThousandths < 0 && hundredths > 0 ? QStringLiteral("-") : QString();
    return {sign + QString::number(hundredths / 100), qint32(hundredths % 100)};
}

} // namespace

QString TNumWordsLangDriver::EMoneyInWords(long double TheAmount, bool EuroMode) const
{
    const SplitAmount split = splitAmount(TheAmount);
    bool ok = false;
    const qint64 major = split.majorText.toLongLong(&ok);
    if (!ok || major < std::numeric_limits<qint32>::min()
        || major > std::numeric_limits<qint32>::max()) {
        throw PennyloftError(QStringLiteral("'%1' is not a valid integer value")
                                 .arg(split.majorText));
    }
    return IMoneyInWords(qint32(major), split.minor, EuroMode);
}
