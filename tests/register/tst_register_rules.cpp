// Money rules, number and date texts, the text rules and the pay-type kinds.
#include "ExactDecimal.h"
#include "platform/PennyloftError.h"
#include "register/Utility.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The double a text reads as, correctly rounded.
double readDouble(const QString &text)
{
    // std::from_chars takes a range of chars, so the text goes to Latin-1 bytes first. It reads
    // the same whatever QLocale default a test has set, which makes it the locale-free reference
    // the checks below need.
    const QByteArray ascii = text.toLatin1();
    double value = 0;
    // The result of from_chars is not looked at: if nothing can be read, value keeps the 0 it
    // started with.
    std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    return value;
}

// The amount of a text to the cent, near the limits and both sides of zero.
void compareWithExactDecimal(const QString &text)
{
    // This is the expected count of ten-thousandths for all three checks. For example, "12.49"
    // gives 124900 here, and ToFixed of the double 12.49 must give the same.
    const qint64 exact = ExactTenThousandths(text);
    const double value = readDouble(text);
    // The double goes to fixed point and must land on the exact count, neither one ten-thousandth
    // above nor one below it.
    QCOMPARE(ToFixed(value), exact);
    QCOMPARE(FromFixed(exact), value); // the double the text reads as, not a neighbour
    // The text must come back unchanged, so callers pass texts in NumberText's own form, such as
    // "12.49" and not "12.490".
    QCOMPARE(NumberText(FromFixed(exact)), text);
}

} // namespace

// Several test functions call QLocale::setDefault, which holds for the whole process. init puts
// the C locale back so that no function or row inherits the German or French setting of an earlier
// one.
class RegisterRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs init before each test function, and so before each row of a data-driven one.
    void init() { QLocale::setDefault(QLocale::c()); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void floatMoneyText_data();
    void floatMoneyText();
    void fixedMoneyText_data();
    void fixedMoneyText();
    void fixedPoint();
    void fixedPointIsExact_data();
    void fixedPointIsExact();
    void fixedPointIsExactForEveryCent();
    void textToFixed_data();
    void textToFixed();
    void numberText_data();
    void numberText();
    void numberTextRoundTrips();
    void numberTextBeyondRange_data();
    void numberTextBeyondRange();
    void parseNumberTextRejects_data();
    void parseNumberTextRejects();
    void commaLocale();
    void dateText_data();
    void dateText();
    void twoDigitYearsFallInWindow();
    void trimText();
    void integerValue_data();
    void integerValue();
    void isVoid();
    void payType_data();
    void payType();
};

// Totals: half away from zero, no digit before the separator below 1, no thousands separator.
void RegisterRulesTest::floatMoneyText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << ".00";
    QTest::newRow("half") << 0.5 << ".50";
    QTest::newRow("minus half") << -0.5 << "-.50";
    // 0.125 is exact in binary, so ".13" here shows a true half going away from zero.
    QTest::newRow("eighth up") << 0.125 << ".13";
    QTest::newRow("minus eighth away") << -0.125 << "-.13";
    QTest::newRow("thousands") << 1234.5 << "1234.50";
    QTest::newRow("negative total") << -12.5 << "-12.50";
    QTest::newRow("million") << 1000000.0 << "1000000.00";
    // The double nearest 9.995 lies just below it. Reaching "10.00" shows both the rounding at the
    // cent and the carry into the whole part.
    QTest::newRow("carry") << 9.995 << "10.00";
    // A negative value that rounds to zero shows no minus sign.
    QTest::newRow("tiny negative") << -0.004 << ".00";
    // The sum is 0.30000000000000004 in binary, which is still ".30".
    QTest::newRow("binary noise") << 0.1 + 0.2 << ".30";
}

void RegisterRulesTest::floatMoneyText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FloatToMoneyText(value), text);
}

// Typed amounts: half to even, so 0.125 shows .12 where a total shows .13.
void RegisterRulesTest::fixedMoneyText_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("text");
    // Amounts count ten-thousandths: 1250 is 0.125, exactly half a cent, and it goes to the even
    // cent .12. Likewise 1350 (0.135) goes to .14.
    QTest::newRow("eighth to even") << qint64(1250) << ".12";
    QTest::newRow("half up to even") << qint64(1350) << ".14";
    // 123456 is 12.3456, above half a cent past 12.34, so it shows 12.35.
    QTest::newRow("above half") << qint64(123456) << "12.35";
    QTest::newRow("below half") << qint64(123449) << "12.34";
    QTest::newRow("negative") << qint64(-1250) << "-.12";
    QTest::newRow("zero") << qint64(0) << ".00";
    // -49 is -0.0049, less than half a cent, and shows without a sign.
    QTest::newRow("rounds to zero") << qint64(-49) << ".00";
    // The smallest qint64 is -922337203685477.5808, the one value whose negation does not fit in a
    // qint64. It must still format, rounding to .58.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min()
                              << "-922337203685477.58";
}

void RegisterRulesTest::fixedMoneyText()
{
    QFETCH(qint64, amount);
    QFETCH(QString, text);
    QCOMPARE(FixedToMoneyText(amount), text);
}

// Ten-thousandths, rounded to nearest; a value past the 64-bit range is refused, not wrapped.
void RegisterRulesTest::fixedPoint()
{
    // ToFixed scales by 10,000: 12.5 becomes 125000.
    QCOMPARE(ToFixed(12.5), qint64(125000));
    // -0.00005 is half a ten-thousandth. It must become -1, not 0.
    QCOMPARE(ToFixed(-0.00005), qint64(-1));
    // The binary excess of 0.1 + 0.2 must not push the result to 3001.
    QCOMPARE(ToFixed(0.1 + 0.2), qint64(3000));
    QCOMPARE(FromFixed(-125000), -12.5);
    // Past 2^53 ten-thousandths, as no amount typed to the cent gives: still the nearest double.
    QCOMPARE(FromFixed(9000000000000001), 900000000000.0001);
    // This count is beyond 2^53, so no double holds it unchanged. The result must still be the
    // double that the text -9999999999999.999 reads as.
    QCOMPARE(FromFixed(-99999999999999990), -9999999999999.999);
    // 1e300 times 10,000 is far past the qint64 range, and NaN has no integer at all: both must
    // throw PennyloftError instead of giving a wrapped value.
    QVERIFY_THROWS_EXCEPTION(PennyloftError, ToFixed(1e300));
    QVERIFY_THROWS_EXCEPTION(PennyloftError, ToFixed(std::nan("")));
}

void RegisterRulesTest::fixedPointIsExact_data()
{
    QTest::addColumn<QString>("text");
    // Most of these lie from about 4.5 * 10^11 up to the largest amount, where multiplying by
    // 10,000 in doubles stops being exact.
    for (const char *text : {"9999999999999.99", "9999999999987.5", "950000000000.01",
                             "900719925474.1", "900000000000.07", "450000000000.03",
                             "4458534636682.53", "9999999999980.01", "450000000000.001",
                             "12.49", "0.01", "123456789.0001", "99999999999.9999"}) {
        QTest::newRow(text) << QString::fromLatin1(text);
        // Each text is also tried with a minus sign, under its own row name.
        QTest::newRow(QByteArray("-") + text) << QStringLiteral("-") + QLatin1String(text);
    }
}

// Catches amounts from about 4.5 * 10^11 on that gain or lose a ten-thousandth on their way to
// fixed point (value times 10,000 is not exact there), and balances turned back into a double
// next to the one their text reads as.
void RegisterRulesTest::fixedPointIsExact()
{
    QFETCH(QString, text);
    compareWithExactDecimal(text);
}

// The same over cents drawn from the whole range an amount or balance may take.
void RegisterRulesTest::fixedPointIsExactForEveryCent()
{
    // A fixed seed draws the same cents on every run, so a failure can be repeated.
    QRandomGenerator random(20260301);
    for (int i = 0; i < 200000; ++i) {
        // MoneyLimit / 100 is 10^15 cents, since the largest amount, 9999999999999.99, is
        // MoneyLimit - 100 ten-thousandths. Every odd draw is negated, so half the cents are
        // negative.
        const qint64 cents = qint64(random.bounded(quint64(MoneyLimit / 100))) * (i % 2 ? -1 : 1);
        // The largest text, 9999999999999.99, has 15 significant digits, all of which NumberText
        // keeps, so the text is the cent value itself.
        const QString text = NumberText(double(cents) / 100); // exact: cents < 2^53
        compareWithExactDecimal(text);
        // A failing QCOMPARE returns only from compareWithExactDecimal. Checking the failure here
        // stops the loop and names the text that failed.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(text));
    }
}

// Typed amounts in the user's locale: exact, with what people write for money where it reads one
// way only; anything else, and anything the register cannot hold to the cent, is refused.
void RegisterRulesTest::textToFixed_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("refusal"); // the start of the message; empty: accepted

    const QLocale c = QLocale::c();
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale fr(QLocale::French, QLocale::France);
    // Texts are compared with startsWith, so only the start of each message must match.
    const QString invalid = QStringLiteral("Invalid Amount: type a number such as 1234");
    const QString tooLarge =
        QStringLiteral("Amount too large: the largest amount is 9999999999999.99");
    // Where the decimal separator is a comma, the refusal gives its example with a comma.
    const QString invalidWithComma = QStringLiteral("Invalid Amount: type a number such as 1234,56");
    const auto accept = [](const char *name, const QLocale &locale, const QString &text,
                           qint64 amount) {
        QTest::newRow(name) << locale << text << amount << QString();
    };
    const auto refuse = [](const char *name, const QLocale &locale, const QString &text,
                           const QString &refusal) {
        // A refused text leaves the read value at 0, so the expected amount is 0.
        QTest::newRow(name) << locale << text << qint64(0) << refusal;
    };

    // An empty or blank text is zero, not a refusal.
    accept("empty", c, "", 0);
    accept("blanks only", c, "  ", 0);
    accept("decimal", c, "12.5", 125000);
    accept("blanks around", c, "  7 ", 70000);
    accept("negative", c, "-3", -30000);
    accept("plus", c, "+3", 30000);
    accept("no whole digits", c, ".5", 5000);
    accept("no decimals after point", c, "5.", 50000);
    // 0.00005 is half a ten-thousandth and goes up to 1.
    accept("fifth decimal rounds up", c, "0.00005", 1);
    // Digits past the fifth decimal that stay below half do not push it up: 1.23454999 gives
    // 12345.
    accept("fifth decimal below half", c, "1.23454999", 12345);
    // Commas group in threes in the C locale: 1,234,567.5 gives 12345675000.
    accept("grouped", c, "1,234,567.5", 12345675000);
    refuse("word", c, "abc", invalid);
    refuse("two points", c, "12.5.3", invalid);
    refuse("dollar sign where the locale has none", c, "$25.00", invalid);
    refuse("exponent", c, "1e3", invalid);
    refuse("sign only", c, "-", invalid);
    refuse("sign after the number", c, "5-", invalid);
    // A group of two digits cannot be a thousands group, so the comma is refused.
    refuse("misplaced group separator", c, "12,50", invalid);
    refuse("group separator in the decimals", c, "1.234,5", invalid);
    refuse("leading zero group", c, "0,123", invalid);

    // The largest amount is one cent below MoneyLimit, so MoneyLimit is 10^17 ten-thousandths.
    accept("largest amount", c, "9999999999999.99", MoneyLimit - 100);
    accept("largest amount, negative", c, "-9999999999999.99", -(MoneyLimit - 100));
    // Leading zeros do not count toward the size: the text reads as 9999999999999, which is
    // MoneyLimit - 10000.
    accept("largest with leading zeros", c, "0009999999999999", MoneyLimit - 10000);
    refuse("limit", c, "10000000000000", tooLarge);
    // In ten-thousandths this is 99999999999999950, below MoneyLimit. Yet rounded to the cent it
    // is 10000000000000.00, and that is what gets refused.
    refuse("rounds up to the limit", c, "9999999999999.995", tooLarge);
    // Twenty digits are past even the qint64 range, and they are refused as too large, not as
    // invalid.
    refuse("twenty digits", c, "99999999999999999999", tooLarge);

    accept("us: currency symbol", us, "$25.00", 250000);
    accept("us: minus before the symbol", us, "-$1,234.5", -12345000);
    // The minus may also follow the currency symbol, with a blank between them.
    accept("us: minus after the symbol", us, "$ -7", -70000);
    accept("us: symbol after the number", us, "7 $", 70000);
    refuse("us: two symbols", us, "$7$", invalid);
    // In this locale the comma groups, and "12,50" has a group of two digits.
    refuse("us: comma as decimal separator", us, "12,50", invalid);
    // Only the locale's own currency symbol is accepted.
    refuse("us: euro", us, "\u20AC25", invalid);

    // The third decimal is kept, not rounded to the cent: 0,125 gives 1250.
    accept("de: comma", de, "0,125", 1250);
    // With two digits after it, the point cannot be a group separator, so it reads as a decimal
    // point.
    accept("de: point as decimal separator", de, "12.50", 125000);
    accept("de: grouped with decimals", de, "1.234,56", 12345600);
    accept("de: groups only", de, "1.234.567", 12345670000);
    // A whole part of 0 cannot begin a group, so this point is decimal too.
    accept("de: point before a zero whole part", de, "0.125", 1250);
    accept("de: euro after", de, "25,00 \u20AC", 250000);
    accept("de: euro before", de, "\u20AC25", 250000);
    // "1.234" could be 1234 or 1.234, so it is refused.
    refuse("de: point that may group or not", de, "1.234", invalidWithComma);
    refuse("de: dollar", de, "$25,00", invalidWithComma);

    accept("fr: blank as group separator", fr, "1 234,56", 12345600);
    // U+202F is accepted as well as a plain blank.
    accept("fr: the locale's own group separator", fr, "1\u202F234,56", 12345600);
    accept("fr: point", fr, "1 234.5", 12345000);
    refuse("fr: point as group separator", fr, "1.234,5", invalidWithComma);
}

void RegisterRulesTest::textToFixed()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(qint64, amount);
    QFETCH(QString, refusal);
    // TextToFixed reads with the default locale; init restores C before the next row.
    QLocale::setDefault(locale);
    QString message;
    qint64 read = 0;
    try {
        read = TextToFixed(text);
    } catch (const PennyloftError &error) {
        message = error.message();
    }
    // The second condition is needed because an empty refusal prefix would match any message; an
    // accepted row must have no message at all.
    QVERIFY2(message.startsWith(refusal) && message.isEmpty() == refusal.isEmpty(),
             qPrintable(message));
    QCOMPARE(read, amount);
}

// 15 significant digits, plain from 0.00001 to below 10^15, exponent form outside.
void RegisterRulesTest::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("12.5") << 12.5 << "12.5";
    QTest::newRow("100") << 100.0 << "100";
    QTest::newRow("0") << 0.0 << "0";
    QTest::newRow("minus zero") << -0.0 << "0";
    QTest::newRow("-3.25") << -3.25 << "-3.25";
    QTest::newRow("0.5") << 0.5 << "0.5";
    QTest::newRow("binary noise") << 0.1 + 0.2 << "0.3";
    // Sixteen significant digits round to fifteen: the last digit goes from 5.6 to 6.
    QTest::newRow("15 digits") << 123456789012345.6 << "123456789012346";
    QTest::newRow("smallest plain") << 0.00001 << "0.00001";
    // Below 0.00001 the text switches to exponent form, with a capital E and no padding of the
    // exponent.
    QTest::newRow("below plain") << 0.000001 << "1E-6";
    QTest::newRow("small mantissa") << -1.5e-7 << "-1.5E-7";
    QTest::newRow("10^15") << 1e15 << "1E15";
    // Rounding to fifteen digits reaches 10^15, so the choice of form is made after rounding.
    QTest::newRow("rounds up to 10^15") << 999999999999999.9 << "1E15";
    QTest::newRow("large") << -2.5e20 << "-2.5E20";
}

void RegisterRulesTest::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText(value), text);
    double read = 0;
    // The text must read back and give the same text again.
    QVERIFY(ParseNumberText(text, read));
    QCOMPARE(NumberText(read), text);
}

// Whatever the magnitude, the text holds the value rounded to 15 digits and reads back as it.
void RegisterRulesTest::numberTextRoundTrips()
{
    QRandomGenerator random(20261212);
    for (int i = 0; i < 20000; ++i) {
        // Money-like values (short texts) as well as values that need all 15 digits.
        const double mantissa = random.generateDouble() * 2 - 1;
        // Rounding the mantissa times 10^6 and dividing by 100 gives two decimals: 0.1234567 gives
        // 1234.57.
        const double exact = std::round(mantissa * 1e6) / 100;
        // Other values run from about 10^-320, among the subnormals, up to 10^299, since bounded
        // excludes 300.
        const double value = i % 2 ? exact : mantissa * std::pow(10.0, random.bounded(-320, 300));
        const QString text = NumberText(value);
        double read = 0;
        QVERIFY2(ParseNumberText(text, read), qPrintable(text));
        QCOMPARE(NumberText(read), text);
        // 'e' with 14 decimals keeps 15 significant digits, one before the point and 14 after, and
        // the double read from that text is the expected value.
        QCOMPARE(read, QString::number(value, 'e', 14).toDouble()); // rounded to 15 digits
    }
    // These are the largest double, the smallest subnormal and the smallest normal one negated.
    // Only the stability of their text is checked.
    for (const double edge : {std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::denorm_min(),
                              -std::numeric_limits<double>::min()}) {
        double read = 0;
        QVERIFY(ParseNumberText(NumberText(edge), read));
        QCOMPARE(NumberText(read), NumberText(edge));
    }
}

// Catches a text beyond a double's range read as 0: a long run of digits is a huge amount (and
// refused as one), whether or not it has an exponent.
void RegisterRulesTest::numberTextBeyondRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    const QString zeros(400, '0');
    constexpr double largest = std::numeric_limits<double>::max();
    // 10^400 is past the largest double and must read as that largest double, neither as 0 nor as
    // infinity.
    QTest::newRow("digits") << "1" + zeros << largest;
    QTest::newRow("negative digits") << "-9" + zeros + ".5" << -largest;
    // 10^400 times 10^-5 is still 10^395, which is out of range.
    QTest::newRow("digits, exponent") << "1" + zeros + "E-5" << largest;
    QTest::newRow("exponent") << "1E400" << largest;
    // 0.0001E400 is 10^396.
    QTest::newRow("point, exponent") << "0.0001E400" << largest;
    QTest::newRow("small fraction") << "0." + zeros + "1" << 0.0;
    // 10^400 times 10^-800 is 10^-400, below the smallest subnormal, so it reads as 0.
    QTest::newRow("small exponent") << "1" + zeros + "E-800" << 0.0;
}

void RegisterRulesTest::numberTextBeyondRange()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // Starting at 1 shows that the rows expecting 0.0 got it from ParseNumberText itself.
    double read = 1;
    QVERIFY(ParseNumberText(text, read));
    QCOMPARE(read, value);
}

// Group separators and stray characters are not numbers.
void RegisterRulesTest::parseNumberTextRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("word") << "abc";
    // In the C locale the comma is not a decimal separator.
    QTest::newRow("comma in C locale") << "1,5";
    QTest::newRow("grouped") << "1 000";
    QTest::newRow("two signs") << "--1";
    QTest::newRow("open exponent") << "1e";
    QTest::newRow("trailing text") << "12.5x";
}

void RegisterRulesTest::parseNumberTextRejects()
{
    QFETCH(QString, text);
    double value = 0;
    QVERIFY(!ParseNumberText(text, value));
}

// A comma decimal separator and a day-first date: both written and read in the user's locale.
void RegisterRulesTest::commaLocale()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(NumberText(12.5), QStringLiteral("12,5"));
    // The exponent form uses the comma too.
    QCOMPARE(NumberText(2.5e-7), QStringLiteral("2,5E-7"));
    QCOMPARE(FloatToMoneyText(1234.5), QStringLiteral("1234,50"));
    // 1250 is half a cent and goes to the even cent, just as with the point.
    QCOMPARE(FixedToMoneyText(1250), QStringLiteral(",12"));
    double value = 0;
    QVERIFY(ParseNumberText(QStringLiteral("12,5"), value));
    QCOMPARE(value, 12.5);
    // ParseNumberText refuses group separators even here, unlike TextToFixed.
    QVERIFY(!ParseNumberText(QStringLiteral("1.234,5"), value));
    QCOMPARE(TextToFixed(QStringLiteral("3,25")), qint64(32500));
    QCOMPARE(DateText(QDate(2026, 3, 4)), QStringLiteral("04.03.2026"));
    QCOMPARE(ParseDateText(QStringLiteral("04.03.2026")), QDate(2026, 3, 4));
    // One-digit day and month and a two-digit year are also accepted.
    QCOMPARE(ParseDateText(QStringLiteral("4.3.26")), QDate(2026, 3, 4));
    // There is no month 31, so the result is an invalid QDate.
    QVERIFY(!ParseDateText(QStringLiteral("31.31.2026")).isValid());
}

// Four-digit years whatever the locale's short format, read back in each locale.
void RegisterRulesTest::dateText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("C") << QLocale::c() << "4 Mar 2026";
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "3/4/2026";
    QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "04/03/2026";
    QTest::newRow("ja_JP") << QLocale(QLocale::Japanese, QLocale::Japan) << "2026/03/04";
    // The Bulgarian short format ends in a word after the year, which must be written and read
    // back as well.
    QTest::newRow("bg_BG") << QLocale(QLocale::Bulgarian, QLocale::Bulgaria)
                           << QStringLiteral("4.03.2026 \u0433.");
}

void RegisterRulesTest::dateText()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    QCOMPARE(DateText(QDate(2026, 3, 4)), text);
    QCOMPARE(ParseDateText(text), QDate(2026, 3, 4));
    // A three-digit year is padded to four digits in every locale.
    QVERIFY(DateText(QDate(987, 12, 31)).contains(QLatin1String("0987")));
    QCOMPARE(ParseDateText(DateText(QDate(987, 12, 31))), QDate(987, 12, 31));
    // A null date gives an empty text, and an empty text gives an invalid date.
    QCOMPARE(DateText(QDate()), QString());
    QVERIFY(!ParseDateText(QString()).isValid());
    // A character after a complete date makes the text invalid.
    QVERIFY(!ParseDateText(text + "x").isValid());
}

// Two-digit years land within fifty years back and forty-nine ahead of the current year.
void RegisterRulesTest::twoDigitYearsFallInWindow()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const int thisYear = QDate::currentDate().year();
    for (const int year : {thisYear - 50, thisYear, thisYear + 49}) {
        // The year is written with two digits, padded with 0: 1976 becomes "76".
        const QString text = QStringLiteral("12/31/%1").arg(year % 100, 2, 10, QLatin1Char('0'));
        QCOMPARE(ParseDateText(text), QDate(year, 12, 31));
    }
}

// Everything up to U+0020 goes at both ends, nothing inside.
void RegisterRulesTest::trimText()
{
    // Tabs, CR, LF and U+0001 all go at the ends, while the inner blank stays.
    QCOMPARE(TrimText(QStringLiteral("\t  a b \r\n\x01")), QStringLiteral("a b"));
    QCOMPARE(TrimText(QStringLiteral(" \x1f ")), QString());
    // U+00A0 is above U+0020, so it stays.
    QCOMPARE(TrimText(QStringLiteral("\u00A0x")), QStringLiteral("\u00A0x"));
}

void RegisterRulesTest::integerValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("leading blanks") << "  12" << 12;
    // Only leading blanks are allowed: a trailing blank, or a leading tab, makes the text
    // unreadable, and that gives 0.
    QTest::newRow("trailing blank") << "12 " << 0;
    QTest::newRow("leading tab") << "\t12" << 0;
    QTest::newRow("plus") << "+5" << 5;
    QTest::newRow("minus") << "-5" << -5;
    // "$", "x" and "0X" all mark hexadecimal.
    QTest::newRow("dollar hex") << "$1A" << 26;
    QTest::newRow("x hex") << "x1a" << 26;
    QTest::newRow("0X hex") << "0X1F" << 31;
    QTest::newRow("negative hex") << "-$10" << -16;
    // Hexadecimal fills all 32 bits and wraps into the sign: $FFFFFFFF gives -1. One more digit,
    // as in the next row, gives 0.
    QTest::newRow("full 32 bits") << "$FFFFFFFF" << -1;
    QTest::newRow("over 32 bits") << "$100000000" << 0;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // A decimal past the int range gives 0 instead of wrapping.
    QTest::newRow("past largest") << "2147483648" << 0;
    QTest::newRow("smallest") << "-2147483648" << std::numeric_limits<int>::min();
    // Every unreadable text gives 0, so a 0 result does not tell "0" apart from a failure.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("sign only") << "-" << 0;
    QTest::newRow("prefix only") << "0x" << 0;
    QTest::newRow("fraction") << "1.5" << 0;
    QTest::newRow("inner blank") << "Void 12" << 0;
}

void RegisterRulesTest::integerValue()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(IntegerValue(text), value);
}

void RegisterRulesTest::isVoid()
{
    QVERIFY(IsVoid(QStringLiteral("Void")));
    // IsVoid only needs "Void" at the start, matched with its case.
    QVERIFY(IsVoid(QStringLiteral("Void12")));
    QVERIFY(!IsVoid(QStringLiteral("void 12")));
    QVERIFY(!IsVoid(QStringLiteral(" Void 12")));
    QVERIFY(!IsVoid(QStringLiteral("Voi")));
}

void RegisterRulesTest::payType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::newRow("padded number") << "  101 " << int(ptkCheckNumber);
    QTest::newRow("zero") << "0" << int(ptkOther);
    QTest::newRow("voided") << "Void 12" << int(ptkVoidedCheck);
    // "Void12" passes IsVoid, yet its kind is other: a voided check needs the blank and a number
    // other than 0.
    QTest::newRow("void without blank") << "Void12" << int(ptkOther);
    QTest::newRow("lower-case void") << "void 12" << int(ptkOther);
    QTest::newRow("void zero") << "Void 0" << int(ptkOther);
    QTest::newRow("empty") << "" << int(ptkBlank);
    QTest::newRow("blanks") << "   " << int(ptkBlank);
    QTest::newRow("word") << "ATM" << int(ptkOther);
    // A hexadecimal text counts as a check number, as IntegerValue reads it.
    QTest::newRow("hex") << "$1A" << int(ptkCheckNumber);
}

void RegisterRulesTest::payType()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    // The kind is compared as an int because the data column is an int.
    QCOMPARE(int(GetPayType(text)), kind);
}

QTEST_GUILESS_MAIN(RegisterRulesTest)
#include "tst_register_rules.moc"
