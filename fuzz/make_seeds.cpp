// Writes the seed corpora of the fuzz targets with the program's own writers: Save for register
// files, the cipher, the settings file's writer and the number and date texts.
// Usage: pennyloft_fuzz_seeds <corpus folder>
#include "FuzzSupport.h"

#include "TestRegisterContext.h"
#include "register/Encryp.h"
#include "register/Utility.h"
#include "settings/PropertyList.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {
// Set from argv[1] in main before any seed is written; writeSeed puts each seed at
// corpus/<target>/<name>.
QDir corpus;

void writeSeed(const QString &target, const QString &name, const QByteArray &bytes)
{
    corpus.mkpath(target);
    QFile file(corpus.filePath(target + u'/' + name));
    // An existing seed is overwritten. A failed open or short write stops the program, so no
    // partial seed is left unreported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("Cannot write %s", qPrintable(file.fileName()));
}

// A register with a check, a voided check, a cleared income, a row without date and texts that
// the file must quote.
void fillRegister(TestRegisterContext &context)
{
    const QDate day(2026, 12, 24);
    context.appendRow({{"Date", day}, {"Pay Type", "101"}, {"Payee", "Grocer"},
                       {"Memo", "food"}, {"Expense", 42.5}, {"Balance", -42.5}});
    // The voided check keeps the balance at -42.5, so its expense of 10 is not taken off.
    context.appendRow({{"Date", day}, {"Pay Type", "Void 102"}, {"Payee", "Nobody"},
                       {"Expense", 10.0}, {"Balance", -42.5}});
    // 1234.56 - 42.5 gives 1192.06.
    context.appendRow({{"Date", day.addDays(1)}, {"Payee", "Salary"}, {"Income", 1234.56},
                       {"Balance", 1192.06}, {"Cleared", true}});
    // A row with no date. Its payee has double quotes and a BEL character, its memo has é
    // (U+00E9), and 1192.06 - 0.01 gives 1192.05.
    context.appendRow({{"Pay Type", "ATM"}, {"Payee", QStringLiteral("\"Quoted\" \a bell")},
                       {"Memo", QStringLiteral("caf\u00e9")}, {"Expense", 0.01},
                       {"Balance", 1192.05}});
}

// Two incomes whose sum no balance can hold.
void fillTooLargeToSum(TestRegisterContext &context)
{
    for (const char *payee : {"First", "Second"})
        context.appendRow({{"Payee", payee}, {"Income", 900000000000000.0}});
}

void registerSeeds()
{
    using Fill = void (*)(TestRegisterContext &);
    // A null fill saves a register with no rows, as empty.pnl does.
    struct Seed { const char *name; QLocale locale; QString password; Fill fill; };
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The locales vary separators and digit shapes. The protected seeds use FuzzPassword, which
    // fuzz_register_file answers at the prompt.
    const Seed seeds[] = {
        {"plain.pnl", english, {}, fillRegister},
        {"plain-german.pnl", QLocale(QLocale::German, QLocale::Germany), {}, fillRegister},
        {"protected.pnl", english, FuzzPassword, fillRegister},
        {"protected-arabic.pnl", QLocale(QLocale::Arabic, QLocale::Egypt), FuzzPassword,
         fillRegister},
        {"too-large-to-sum.pnl", english, {}, fillTooLargeToSum},
        {"empty.pnl", QLocale::c(), {}, nullptr},
    };
    // One temporary file is reused for each seed and removed at the end.
    const QString fileName = corpus.filePath(QStringLiteral("register.tmp"));
    for (const Seed &seed : seeds) {
        // The default locale is set before the register is filled and saved, so Save writes under
        // that locale.
        QLocale::setDefault(seed.locale);
        // Each seed gets a new context, so no rows carry over from the seed before.
        TestRegisterContext context;
        if (seed.fill)
            seed.fill(context);
        RegisterPassword = seed.password;
        Save(fileName);
        QFile saved(fileName);
        // The file Save just wrote is read back whole and copied as the seed.
        saved.open(QIODevice::ReadOnly);
        writeSeed(QStringLiteral("fuzz_register_file"), QString::fromLatin1(seed.name),
                  saved.readAll());
    }
    QFile::remove(fileName);
}

// The cipher target deciphers with the key "k" what it does not take for its own key and text.
void cipherSeeds()
{
    int n = 0;
    // Each text is enciphered with "k" and stored as UTF-8 under the names field-1 to field-4.
    // U+00FE is the highest character ConsumeText draws in Latin-1.
    for (const QString &text : {QStringLiteral("Pay Type"), QStringLiteral("1234.56"),
                                QStringLiteral("12/24/2026"), QStringLiteral("\u00FE")})
        writeSeed(QStringLiteral("fuzz_cipher"), QStringLiteral("field-%1").arg(++n),
                  TKelpEncryption::EncryptionEngine(text, QStringLiteral("k"), true).toUtf8());
}

void propertyListSeeds()
{
    PlistDictionary values;
    // There is one value of each kind: integers, a bool, text with XML-special characters and CR
    // LF, a negative float, a UTC date-time, and bytes including 0 and 0xff.
    values.insert(QStringLiteral("General:Width"), qint64(900));
    values.insert(QStringLiteral("Preferences:FontSize"), qint64(14));
    values.insert(QStringLiteral("Preferences:SelectedColor"), qint64(-7876885));
    values.insert(QStringLiteral("Preferences:NewIncomeCleared"), true);
    values.insert(QStringLiteral("Find:Text"), QStringLiteral("Rent & <more>\r\n"));
    values.insert(QStringLiteral("Print:Offset"), -0.125);
    values.insert(QStringLiteral("Print:BeginDate"),
                  QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
    values.insert(QStringLiteral("Print:Blob"), QByteArray("\0\1\xff", 3));
    PlistDictionary foreign;
    // Values read from an XML text with a nested array and dict are merged in, so the seed also
    // holds structures the program's own keys do not.
    ParsePropertyList("<plist><dict><key>NSWindow Frame</key><array><string> a </string>"
                      "<dict><key>k</key><false/></dict></array></dict></plist>",
                      foreign, nullptr);
    values.insert(foreign);
    writeSeed(QStringLiteral("fuzz_property_list"), QStringLiteral("settings.plist"),
              SerializePropertyList(values));
}

// The text target takes its locale from the last byte.
void numberAndDateSeeds()
{
    const auto &locales = FuzzLocales();
    // For locale i and text t the seed is named locale<i>-text<t>; for example, locale0-text4 is
    // FloatToMoneyText(7.5) under the first locale.
    for (qsizetype i = 0; i < locales.size(); ++i) {
        QLocale::setDefault(locales.at(i));
        const QStringList texts = {NumberText(1234.5), NumberText(-0.01), NumberText(1e20),
                                   DateText(QDate(2026, 12, 24)), FloatToMoneyText(7.5)};
        for (qsizetype t = 0; t < texts.size(); ++t)
            writeSeed(QStringLiteral("fuzz_number_date_text"),
                      QStringLiteral("locale%1-text%2").arg(i).arg(t),
                      texts.at(t).toUtf8() + char(i));
    }
}
} // namespace

int main(int argc, char **argv)
{
    // Exactly one argument is required; otherwise the program prints the usage and exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    StartFuzzing(&argc, &argv);
    corpus = QDir(QString::fromLocal8Bit(argv[1]));
    // The corpus folder itself is created when missing; writeSeed adds the target subfolders.
    corpus.mkpath(QStringLiteral("."));
    // registerSeeds leaves the default locale at C, its last seed's, for the cipher and
    // property-list seeds; numberAndDateSeeds sets its own.
    registerSeeds();
    cipherSeeds();
    propertyListSeeds();
    numberAndDateSeeds();
    return 0;
}
