// Amounts and numbers in English words, the limits of the converter and its facade.
#include "printing/NumW_Eng.h"
#include "printing/NumWords.h"

#include "platform/PennyloftError.h"

#include <QTest>
#include <limits>

class TestNumWords : public QObject
{
    Q_OBJECT

private slots:
    void numberInWords_data();
    void numberInWords();
    void tripletOfLargerOrNegativeNumbers();
    void money_data();
    void money();
    void limits_data();
    void limits();
    void facadeSelectsEnglishOnFirstRequest();
};

// Each row pairs a number with its expected English text. Zero gives an empty text rather than
// "Zero". "and" joins only the hundreds to the rest of their own group. A comma follows each
// Thousand or Million group.
void TestNumWords::numberInWords_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("words");
    QTest::newRow("0") << 0 << "";
    QTest::newRow("10") << 10 << "Ten";
    QTest::newRow("15") << 15 << "Fifteen";
    QTest::newRow("19") << 19 << "Nineteen";
    QTest::newRow("21") << 21 << "Twenty One";
    QTest::newRow("40") << 40 << "Forty";
    QTest::newRow("100") << 100 << "One Hundred";
    QTest::newRow("105") << 105 << "One Hundred and Five";
    QTest::newRow("110") << 110 << "One Hundred and Ten";
    QTest::newRow("999") << 999 << "Nine Hundred and Ninety Nine";
    // 1001 shows that no "and" bridges two groups: the comma alone separates "One Thousand" from
    // "One".
    QTest::newRow("1,001") << 1001 << "One Thousand, One";
    QTest::newRow("1,100") << 1100 << "One Thousand, One Hundred";
    QTest::newRow("1,000,005") << 1000005 << "One Million, Five";
    QTest::newRow("1,234,567") << 1234567
                               << "One Million, Two Hundred and Thirty Four Thousand, "
                                  "Five Hundred and Sixty Seven";
    QTest::newRow("-7") << -7 << "Minus Seven";
}

// Catches wrong table words, a missing "and", commas, group words and the sign.
void TestNumWords::numberInWords()
{
    QFETCH(int, number);
    QFETCH(QString, words);
    // The English converter is built directly here, so the TheNumWords facade plays no part in
    // these checks.
    const TNumWordsEnglish english(1);
    QCOMPARE(english.NumberInWords(number, genMale), words);
    // DoTriplet is compared only from 0 to 999. It reads just the last three digits and gives
    // nothing for a negative number, as the next test shows.
    if (number >= 0 && number <= 999)
        QCOMPARE(english.DoTriplet(number), words);
}

// Catches a triplet that reads more than the last three digits, or words for a negative number.
void TestNumWords::tripletOfLargerOrNegativeNumbers()
{
    const TNumWordsEnglish english(1);
    // 7234 keeps only 234, so the thousand is dropped.
    QCOMPARE(english.DoTriplet(7234), QStringLiteral("Two Hundred and Thirty Four"));
    QCOMPARE(english.DoTriplet(-5), QString());
    // The English converter reports no feminine form.
    QVERIFY(!english.HasGender(genFemale));
}

// The unit is singular only when the whole part is exactly one, and zero cents are left out. A
// zero whole part reads "no Dollars", and the cents are always "Cent" or "Cents".
void TestNumWords::money_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("euro");
    QTest::addColumn<QString>("words");
    QTest::newRow("0.00") << 0.0 << false << "no Dollars";
    QTest::newRow("0.01") << 0.01 << false << "no Dollars and One Cent";
    QTest::newRow("0.05") << 0.05 << false << "no Dollars and Five Cents";
    QTest::newRow("1.00") << 1.0 << false << "One Dollar";
    QTest::newRow("1.01") << 1.01 << false << "One Dollar and One Cent";
    QTest::newRow("2.10") << 2.10 << false << "Two Dollars and Ten Cents";
    QTest::newRow("10.00") << 10.0 << false << "Ten Dollars";
    QTest::newRow("11.11") << 11.11 << false << "Eleven Dollars and Eleven Cents";
    QTest::newRow("21.00") << 21.0 << false << "Twenty One Dollars";
    QTest::newRow("120.25") << 120.25 << false
                            << "One Hundred and Twenty Dollars and Twenty Five Cents";
    QTest::newRow("1,001.00") << 1001.0 << false << "One Thousand, One Dollars";
    QTest::newRow("1,234.56") << 1234.56 << false
                              << "One Thousand, Two Hundred and Thirty Four Dollars and "
                                 "Fifty Six Cents";
    QTest::newRow("1,000,000.00") << 1e6 << false << "One Million Dollars";
    QTest::newRow("999,999,999.99")
        << 999999999.99 << false
        << "Nine Hundred and Ninety Nine Million, Nine Hundred and Ninety Nine Thousand, "
           "Nine Hundred and Ninety Nine Dollars and Ninety Nine Cents";
    // -1.50 keeps the plural after "Minus One". -0.50 loses its sign because its whole part is
    // zero.
    QTest::newRow("-1.50") << -1.5 << false << "Minus One Dollars and Fifty Cents";
    QTest::newRow("-0.50") << -0.5 << false << "no Dollars and Fifty Cents";
    QTest::newRow("1.5 as 1.50") << 1.5 << false << "One Dollar and Fifty Cents";
    // 0.999 rounds to 1.00, so the cents vanish and the unit turns singular.
    QTest::newRow("0.999 rounds up") << 0.999 << false << "One Dollar";
    QTest::newRow("1.005 half away") << 1.005 << false << "One Dollar and One Cent";
    // -0.005 rounds away from zero to -0.01. That gives one cent with no sign.
    QTest::newRow("-0.005 half away") << -0.005 << false << "no Dollars and One Cent";
    // With euro set, the unit becomes Euro or Euros, while the cents stay Cent.
    QTest::newRow("euro 1.01") << 1.01 << true << "One Euro and One Cent";
    QTest::newRow("euro 2.00") << 2.0 << true << "Two Euros";
}

// Catches singular and plural mistakes, the "no" of a zero whole part, sign handling and
// rounding before the split (the binary value of 1.005 lies below it).
void TestNumWords::money()
{
    QFETCH(double, amount);
    QFETCH(bool, euro);
    QFETCH(QString, words);
    QCOMPARE(TheNumWords.EMoney(amount, euro), words);
}

// After rounding, amounts past 999,999,999 raise the words limit. Amounts outside the qint32 range
// raise a different message that quotes the amount as integer digits.
void TestNumWords::limits_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("message");
    const QString limit = QStringLiteral("Can't express more than 999,999,999 in words");
    QTest::newRow("1,000,000,000.00") << 1e9 << limit;
    // 999999999.995 rounds half away from zero to 1,000,000,000.00, which is one past the limit.
    QTest::newRow("999,999,999.995 rounds over") << 999999999.995 << limit;
    QTest::newRow("-1,000,000,000.00") << -1e9 << limit;
    QTest::newRow("largest 32-bit") << 2147483647.0 << limit;
    // The qint32 minimum still fits the integer type, so it gets the words limit and not the
    // integer message.
    QTest::newRow("smallest 32-bit") << -2147483648.0 << limit;
    QTest::newRow("past 32 bits") << 3e9 << "'3000000000' is not a valid integer value";
    QTest::newRow("far past 32 bits") << -1e20 << "'-100000000000000000000' is not a valid "
                                                  "integer value";
}

// Catches amounts the words cannot carry being cut, wrapped or negated past the integer range.
void TestNumWords::limits()
{
    QFETCH(double, amount);
    QFETCH(QString, message);
    try {
        TheNumWords.EMoney(amount, false);
        QFAIL("no exception");
    } catch (const PennyloftError &error) {
        QCOMPARE(error.message(), message);
    }
}

// Catches a facade that needs set-up, or stays without a driver after another language.
void TestNumWords::facadeSelectsEnglishOnFirstRequest()
{
    TNumWords words;
    // A new facade has no driver until something asks it for words.
    QVERIFY(!words.LanguageDriver());
    QCOMPARE(words.Number(12, genNeuter), QStringLiteral("Twelve"));
    QVERIFY(dynamic_cast<const TNumWordsEnglish *>(words.LanguageDriver()));
    // Selecting a locale clears the driver. The IMoney call below must therefore install one
    // again.
    words.SelectLocale(1, 2);
    QVERIFY(!words.LanguageDriver());
    // Whole units and cents go in separately here: 3 and 1 read as three dollars and one cent.
    QCOMPARE(words.IMoney(3, 1, false), QStringLiteral("Three Dollars and One Cent"));
    QVERIFY(!words.HasGender(genMale));
    try {
        // Number with the qint32 minimum must report the words limit and not wrap when the sign is
        // taken off.
        words.Number(std::numeric_limits<qint32>::min(), genMale);
        QFAIL("no exception");
    } catch (const PennyloftError &error) {
        QCOMPARE(error.message(), QStringLiteral("Can't express more than 999,999,999 in words"));
    }
}

QTEST_GUILESS_MAIN(TestNumWords)
#include "tst_numwords.moc"
