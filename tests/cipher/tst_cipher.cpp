// The field cipher: round trips, the fixed arithmetic that stored files rely on, empty keys and
// inputs, damaged cipher texts and fresh start values.
#include "platform/PennyloftError.h"
#include "register/Encryp.h"
#include "register/RegisterState.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

class TstCipher : public QObject
{
    Q_OBJECT

private slots:
    void init() { RegisterPassword.clear(); }
    void cleanupTestCase() { RegisterPassword.clear(); }

    void roundTrip_data();
    void roundTrip();
    void knownCipherTexts_data();
    void knownCipherTexts();
    void emptyKeyOrInputPassesThrough();
    void damagedCipherText_data();
    void damagedCipherText();
    void everyEncryptionDrawsAFreshStartValue();
    void wideKeyCharacterGarblesWithoutError();
};

// Catches a round trip that loses or alters Latin-1 text, wrong group widths or digit case, and
// a wrong fold of characters above U+00FF.
void TstCipher::roundTrip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("expected");

    const QString latin = QStringLiteral("Zo\u00eb \u00c6r\u00f8 caf\u00e9 \u00a3 5,25");
    QTest::newRow("ascii") << "secret" << "Pay Type" << "Pay Type";
    QTest::newRow("cleared mark") << "pw" << QStringLiteral("\u00fe") << QStringLiteral("\u00fe");
    QTest::newRow("accented, one-char key") << "k" << latin << latin;
    QTest::newRow("latin-1 key") << QStringLiteral("\u00ff\u00fe\u00e9!") << latin << latin;
    QTest::newRow("all of 01..FE") << "key" << [] {
        QString all;
        for (char16_t c = 1; c <= 0xFE; ++c)
            all += QChar(c);
        return all;
    }() << QString();
    QTest::newRow("euro folds to U+00CC") << "secret" << QStringLiteral("5\u20ac")
                                          << QStringLiteral("5\u00cc");
}

void TstCipher::roundTrip()
{
    QFETCH(QString, key);
    QFETCH(QString, plain);
    QFETCH(QString, expected);
    if (expected.isEmpty())
        expected = plain;

    RegisterPassword = key;
    const QString cipher = Encrypt(plain);
    QCOMPARE(cipher.size(), 2 + 2 * plain.size());
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(cipher).hasMatch(),
             qPrintable(cipher));
    QCOMPARE(Decrypt(cipher), expected);
    QCOMPARE(Decrypt(cipher.toLower()), expected);
}

// Catches any drift from the stored format: these texts were worked out by hand from the
// chaining rule (start value, +P mod 255, XOR key, previous group as P), so files written
// before must still decipher to them.
void TstCipher::knownCipherTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("plain");

    // P=10: ('a'+10)%255=71, ^'A'=30.
    QTest::newRow("one unit") << "A" << "1030" << "a";
    // P=AB: ('a'+AB)%255=0D, ^'A'=4C; then ('b'+4C)%255=AE, ^'A'=EF.
    QTest::newRow("chained") << "A" << "AB4CEF" << "ab";
    QTest::newRow("lower-case digits") << "A" << "ab4cef" << "ab";
    // Key "AB": second unit uses 'B': ('b'+4C)=AE, ^'B'=EC.
    QTest::newRow("key steps") << "AB" << "AB4CEC" << "ab";
    // A last lone digit after the first group is ignored.
    QTest::newRow("odd length") << "A" << "AB4CEF7" << "ab";
    // Start value FF: U+00FF enciphers to (FF+FF)%255=0 and comes back as U+0000.
    QTest::newRow("FF after FF") << "A" << "FF41" << QString(QChar(u'\0'));
}

void TstCipher::knownCipherTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, cipher);
    QFETCH(QString, plain);
    QCOMPARE(TKelpEncryption::EncryptionEngine(cipher, key, false), plain);
}

// Catches an unprotected register whose fields are altered on the way to or from the file, and
// an empty field that gains a start value.
void TstCipher::emptyKeyOrInputPassesThrough()
{
    const QString plain = QStringLiteral("3F41 not enciphered");
    QCOMPARE(Encrypt(plain), plain);
    QCOMPARE(Decrypt(QStringLiteral("3F41")), QStringLiteral("3F41"));
    QCOMPARE(Decrypt(QStringLiteral("Z")), QStringLiteral("Z"));

    RegisterPassword = QStringLiteral("secret");
    QCOMPARE(Encrypt(QString()), QString());
    QCOMPARE(Decrypt(QString()), QString());

    TKelpEncryption cipher;
    QCOMPARE(cipher.Action(), atEncryption);
    cipher.SetKeyString(QStringLiteral("k"));
    cipher.SetOutputString(QStringLiteral("stale"));
    cipher.Execute();
    QCOMPARE(cipher.Output(), QString());
}

// Catches a damaged field that deciphers silently instead of failing with the conversion error.
void TstCipher::damagedCipherText_data()
{
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("message");

    QTest::newRow("two characters") << "AB" << "'$' is not a valid integer value";
    QTest::newRow("one character") << "A" << "'$' is not a valid integer value";
    QTest::newRow("bad start value") << "G130" << "'$G1' is not a valid integer value";
    QTest::newRow("bad group") << "10ZZ30" << "'$ZZ' is not a valid integer value";
    QTest::newRow("sign in group") << "10-1" << "'$-1' is not a valid integer value";
    QTest::newRow("plain word") << "Payee" << "'$Pa' is not a valid integer value";
}

void TstCipher::damagedCipherText()
{
    QFETCH(QString, cipher);
    QFETCH(QString, message);
    RegisterPassword = QStringLiteral("secret");
    try {
        Decrypt(cipher);
        QFAIL("no error raised");
    } catch (const PennyloftError &error) {
        QCOMPARE(error.message(), message);
    }
}

// Catches a start value that is fixed or reused, which would make equal fields look equal.
void TstCipher::everyEncryptionDrawsAFreshStartValue()
{
    RegisterPassword = QStringLiteral("secret");
    QSet<QString> starts;
    for (int i = 0; i < 40; ++i) {
        const QString cipher = Encrypt(QStringLiteral("Groceries"));
        QCOMPARE(Decrypt(cipher), QStringLiteral("Groceries"));
        starts.insert(cipher.left(2));
    }
    QVERIFY(starts.size() > 1);
}

// Catches a crash or exception with key characters above U+00FF (their groups grow wider).
void TstCipher::wideKeyCharacterGarblesWithoutError()
{
    RegisterPassword = QStringLiteral("\u20ac");
    const QString cipher = Encrypt(QStringLiteral("ab"));
    QVERIFY(cipher.size() > 2 + 2 * 2);
    QVERIFY(Decrypt(cipher) != QStringLiteral("ab"));
}

QTEST_GUILESS_MAIN(TstCipher)
#include "tst_cipher.moc"
