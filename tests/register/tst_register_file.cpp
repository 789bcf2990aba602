// The register file: Save, Load and CheckPassword, the reading rules, and what a damaged file
// or a failed save leaves behind.
#include "ChildProcess.h"
#include "PrivateHome.h"
#include "ScriptedInteraction.h"
#include "TestRegisterContext.h"
#include "platform/PennyloftError.h"
#include "register/MemTable.h"
#include "register/RegisterLines.h"
#include "register/Utility.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <unistd.h>

namespace {

const QByteArray bom("\xEF\xBB\xBF");
const QByteArray plainHeader("Date\aPay Type\aPayee\aMemo\aIncome\aExpense\aBalance\aCleared\a\n");

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every value of every row but the ID, in the current order.
QList<QVariantList> snapshot(TMemTable &table)
{
    QList<QVariantList> rows;
    for (int row = 0; row < table.RecordCount(); ++row) {
        QVariantList values;
        for (int field = 1; field < table.Fields().size(); ++field)
            values << table.ValueAt(row, field);
        rows << values;
    }
    return rows;
}

// The fields of a line as texts, at most maxFields of them.
QStringList fieldTexts(QStringView line, qsizetype maxFields = 100)
{
    RegisterFieldViews views;
    QStringList storage;
    SplitRegisterFields(line, views, storage, maxFields);
    QStringList fields;
    for (const QStringView view : std::as_const(views))
        fields << view.toString();
    return fields;
}

// The message of the PennyloftError that the call throws; empty when it throws none.
template <typename Call>
QString errorMessage(Call &&call)
{
    try {
        call();
    } catch (const PennyloftError &error) {
        return error.message();
    }
    return QString();
}

} // namespace

class RegisterFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyRegisterBytes();
    void oneRowBytes();
    void textsBeyondAscii();
    void roundTrip_data();
    void roundTrip();
    void protectedLayout();
    void protectedRefusesUncarriedText();
    void protectedKeepsYWithDiaeresis();
    void protectedNulDecidedEveryTime();
    void refusalNamesTheCharacter_data();
    void refusalNamesTheCharacter();
    void readingVariants_data();
    void readingVariants();
    void fieldBytes_data();
    void fieldBytes();
    void utf16BrokenUnitReadsAsReplacement();
    void repeatedValues_data();
    void repeatedValues();
    void headerDetection();
    void longTextCutBeforePair();
    void splitLines_data();
    void splitLines();
    void splitFields_data();
    void splitFields();
    void storedFieldText_data();
    void storedFieldText();
    void checkPassword_data();
    void checkPassword();
    void checkPasswordRejectsOtherFiles_data();
    void checkPasswordRejectsOtherFiles();
    void damagedFileLeavesRegisterIntact_data();
    void damagedFileLeavesRegisterIntact();
    void sortedRegisterSavesInSortedOrder();
    void saveKeepsPermissionsRowAndState();
    void failedSaveNamesTheFile_data();
    void failedSaveNamesTheFile();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void dayFirstCommaLocale();
    void protectedInLocalesBeyondLatin1_data();
    void protectedInLocalesBeyondLatin1();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    void fillSample();

    QTemporaryDir m_dir;
    std::unique_ptr<PrivateHome> m_home;
    std::unique_ptr<ScriptedInteraction> m_interaction;
    std::unique_ptr<TestRegisterContext> m_context;
};

void RegisterFileTest::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_home = std::make_unique<PrivateHome>();
    m_interaction = std::make_unique<ScriptedInteraction>();
    m_context = std::make_unique<TestRegisterContext>();
}

void RegisterFileTest::cleanup()
{
    m_context.reset();
    m_interaction.reset();
    m_home.reset();
    QLocale::setDefault(QLocale::c());
}

// Cleared and uncleared rows, blanks at the start of texts, empty amounts and dates, a payee in
// quotes, a BEL, Latin-1 letters (U+00FF included) and a text longer than its field.
void RegisterFileTest::fillSample()
{
    const QVariant none;
    m_context->appendRow({{"Date", QDate(2026, 1, 5)}, {"Pay Type", ""},
                          {"Payee", "  Employer"}, {"Memo", " salary"},
                          {"Income", 2500.0}, {"Balance", 2500.0}, {"Cleared", true}});
    m_context->appendRow({{"Date", QDate(1999, 12, 31)}, {"Pay Type", "101"},
                          {"Payee", "\"Quoted\" Payee"}, {"Memo", "bell\ainside"},
                          {"Expense", 12.5}, {"Balance", 2487.5}, {"Cleared", false}});
    m_context->appendRow({{"Date", none}, {"Pay Type", "Void 102"},
                          {"Payee", QStringLiteral("Caf\u00E9 \u00FF\u00FF\u00FE")},
                          {"Memo", QString(150, QLatin1Char('m'))}, {"Expense", 0.1},
                          {"Income", 3.25}, {"Cleared", false}});
    // The largest amount and balance a register holds.
    m_context->appendRow({{"Date", QDate(2026, 1, 6)}, {"Pay Type", "ATM"}, {"Payee", "Big"},
                          {"Expense", 9999999999999.99}, {"Balance", -9999999999999.99},
                          {"Cleared", false}});
}

// An empty plain register is the mark, the header and nothing else; it loads as no rows.
void RegisterFileTest::emptyRegisterBytes()
{
    Save(path("empty.pnl"));
    QCOMPARE(readBytes(path("empty.pnl")), bom + plainHeader);
    fillSample();
    Load(path("empty.pnl"));
    QCOMPARE(m_context->Table().RecordCount(), 0);
}

// One row, byte for byte: empty income between its BELs, "o" for not cleared.
void RegisterFileTest::oneRowBytes()
{
    m_context->appendRow({{"Date", QDate(2026, 3, 4)}, {"Pay Type", "101"}, {"Payee", "Grocer"},
                          {"Memo", "Food"}, {"Expense", 12.5}, {"Balance", -12.5}});
    Save(path("one.pnl"));
    QCOMPARE(readBytes(path("one.pnl")),
             bom + plainHeader + "3/4/2026\a101\aGrocer\aFood\a\a12.5\a-12.5\ao\a\n");

    m_context->Table().EmptyDataSet();
    Load(path("one.pnl"));
    TMemTable &table = m_context->Table();
    QCOMPARE(table.RecordCount(), 1);
    QVERIFY(table.IsNull("Income"));
    QCOMPARE(table.AsFloat("Expense"), 12.5);
    QCOMPARE(table.AsBoolean("Cleared"), false);
    QCOMPARE(table.AsDate("Date"), QDate(2026, 3, 4));
}

// Texts beyond ASCII go out as UTF-8, a surrogate pair as one character, however much longer
// than an ordinary line a row is.
void RegisterFileTest::textsBeyondAscii()
{
    const QString payee = QStringLiteral("Caf\u00E9 \U0001F600 ab");
    const QString memo(100, QChar(0x4E2D));
    m_context->appendRow({{"Date", QDate(2026, 3, 4)}, {"Payee", payee}, {"Memo", memo},
                          {"Expense", 1.0}});
    Save(path("utf8.pnl"));
    const QByteArray bytes = readBytes(path("utf8.pnl"));
    QCOMPARE(bytes, bom + plainHeader + "3/4/2026\a\a" + payee.toUtf8() + "\a" + memo.toUtf8()
                        + "\a\a1\a\ao\a\n");
    QVERIFY(bytes.contains("\xF0\x9F\x98\x80 ab"));
}

void RegisterFileTest::roundTrip_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << QString();
    QTest::newRow("protected") << QStringLiteral("s3cret");
    QTest::newRow("Latin-1 password") << QStringLiteral("p\u00E4ss w\u00F6rd");
}

// Every value comes back as saved, and two saves of a protected register differ in their
// cipher texts but load the same rows.
void RegisterFileTest::roundTrip()
{
    QFETCH(QString, password);
    fillSample();
    RegisterPassword = password;
    const QList<QVariantList> saved = snapshot(m_context->Table());
    Save(path("first.pnl"));
    Save(path("second.pnl"));
    if (!password.isEmpty()) {
        QVERIFY(readBytes(path("first.pnl")) != readBytes(path("second.pnl")));
        QVERIFY(!readBytes(path("first.pnl")).contains("Employer"));
    }
    for (const QString name : {"first.pnl", "second.pnl"}) {
        TestRegisterContext fresh;
        RegisterPassword = password;
        Load(path(name));
        QCOMPARE(snapshot(fresh.Table()), saved);
    }
}

// A protected header is eight cipher texts with seven BELs, the last BEL enciphered inside the
// eighth; data lines keep eight BELs, and empty fields stay empty.
void RegisterFileTest::protectedLayout()
{
    m_context->appendRow({{"Pay Type", "101"}, {"Expense", 5.0}});
    RegisterPassword = QStringLiteral("key");
    Save(path("p.pnl"));
    const QByteArray bytes = readBytes(path("p.pnl"));
    QVERIFY(bytes.startsWith(bom));
    const QList<QByteArray> lines = bytes.mid(3).split('\n');
    QCOMPARE(lines.size(), 3); // header, row, and nothing after the last LF
    QCOMPARE(lines[0].count('\a'), 7);
    QVERIFY(!lines[0].endsWith('\a'));
    QCOMPARE(lines[1].count('\a'), 8);
    QVERIFY(lines[1].endsWith('\a'));
    const QList<QByteArray> fields = lines[1].split('\a');
    QVERIFY(fields[0].isEmpty()); // no date
    QVERIFY(fields[4].isEmpty()); // no income
    QCOMPARE(fields[1].size(), 2 + 2 * 3);
    QVERIFY(QByteArray("0123456789ABCDEF").contains(fields[1].at(0)));
    QCOMPARE(lines[2], QByteArray());
}

// Text the cipher cannot carry stops the save with a message; the old file stays as it was.
// Without a password the same text is written and read back.
void RegisterFileTest::protectedRefusesUncarriedText()
{
    Save(path("old.pnl"));
    m_context->appendRow({{"Pay Type", "101"}, {"Payee", QStringLiteral("Caf\u00E9 \u20AC")}});
    RegisterPassword = QStringLiteral("key");
    const QString message = errorMessage([&] { Save(path("old.pnl")); });
    QVERIFY2(message.contains("payee of transaction 1"), qPrintable(message));
    QVERIFY(message.contains(QStringLiteral("\u20AC")));
    QCOMPARE(readBytes(path("old.pnl")), bom + plainHeader);

    RegisterPassword = QStringLiteral("\u20AC-key");
    m_context->Table().EmptyDataSet();
    QVERIFY_THROWS_EXCEPTION(PennyloftError, Save(path("old.pnl")));

    RegisterPassword.clear();
    m_context->appendRow({{"Payee", QStringLiteral("\u20AC and \u4E2D")}});
    Save(path("plain.pnl"));
    Load(path("plain.pnl"));
    QCOMPARE(m_context->Table().AsString("Payee"), QStringLiteral("\u20AC and \u4E2D"));
}

// U+00FF comes back as U+0000 after a cipher group of 255, which a fresh start value avoids.
// Fifty of them between other letters meet such a group in about one save of six.
void RegisterFileTest::protectedKeepsYWithDiaeresis()
{
    QString memo;
    for (int i = 0; i < 50; ++i) {
        memo += QChar(0xFF);
        memo += QChar(u'a' + i % 26);
    }
    m_context->appendRow({{"Memo", memo}});
    RegisterPassword = QStringLiteral("key");
    for (int save = 0; save < 40; ++save) {
        Save(path("y.pnl"));
        Load(path("y.pnl"));
        QCOMPARE(m_context->Table().AsString("Memo"), memo);
    }
}

// A U+0000 after "a" reads back under one start value of 256 only: every save must find it
// rather than give up after a few random draws. Two U+0000 in a row read back under none: the
// save is refused, naming the transaction by its place in the sorted register, not in the file.
void RegisterFileTest::protectedNulDecidedEveryTime()
{
    const QString carried = QStringLiteral("a") + QChar(0);
    m_context->appendRow({{"Payee", "B"}, {"Memo", carried}});
    m_context->appendRow({{"Payee", "A"}});
    RegisterPassword = QStringLiteral("key");
    for (int save = 0; save < 5; ++save)
        QCOMPARE(errorMessage([&] { Save(path("nul.pnl")); }), QString());
    Load(path("nul.pnl"));
    m_context->Table().First();
    QCOMPARE(m_context->Table().AsString("Memo"), carried);

    const QByteArray saved = readBytes(path("nul.pnl"));
    m_context->Table().Edit();
    m_context->Table().SetValue(QStringLiteral("Memo"), QString(2, QChar(0)));
    m_context->Table().Post();
    m_context->Table().SetIndexFieldNames(QStringLiteral("Payee:AN"));
    for (int save = 0; save < 2; ++save) {
        const QString message = errorMessage([&] { Save(path("nul.pnl")); });
        QVERIFY2(message.contains("the memo of transaction 2 "), qPrintable(message));
        QVERIFY(message.contains(path("nul.pnl")));
    }
    QCOMPARE(readBytes(path("nul.pnl")), saved);
}

void RegisterFileTest::refusalNamesTheCharacter_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("payee");
    QTest::addColumn<QString>("problem"); // the message after the file's name

    const QString withPassword = QStringLiteral(" with its password: the payee of transaction 1 ");
    const QString uncarried = QStringLiteral(", a character the password protection cannot store."
                                             " Change the text or remove the password first.");
    // clang-format off
    QTest::newRow("emoji, whole")
        << "key" << QStringLiteral("Caf\u00E9 \U0001F600")
        << withPassword + QStringLiteral("holds '\U0001F600' (U+1F600)") + uncarried;
    QTest::newRow("euro")
        << "key" << QStringLiteral("\u20AC5") << withPassword + "holds '\u20AC' (U+20AC)" + uncarried;
    QTest::newRow("two U+0000 only")
        << "key" << QString(2, QChar(0))
        << withPassword + "holds U+0000 where the password protection cannot store it. Change the "
                          "text or remove the password first.";
    QTest::newRow("emoji in the password")
        << QStringLiteral("k\U0001F600") << "Shop"
        << QStringLiteral(": its password holds '\U0001F600' (U+1F600), a character the password "
                          "protection cannot use. Choose a password without it.");
    // A plain file once got '?' in its place without a word; no password helps either.
    QTest::newRow("lone surrogate, plain")
        << "" << QStringLiteral("Caf") + QChar(0xD800)
        << ": the payee of transaction 1 holds a damaged character (U+D800, half of a character "
           "pair) that no file can store. Change the text first.";
    QTest::newRow("lone surrogate, protected")
        << "key" << QChar(0xDC00) + QStringLiteral("Shop")
        << ": the payee of transaction 1 holds a damaged character (U+DC00, half of a character "
           "pair) that no file can store. Change the text first.";
    // clang-format on
}

// A save refused for a text names the character as it shows and its code point, a surrogate
// pair whole (once '?'), and only the characters the text holds; the old file stays.
void RegisterFileTest::refusalNamesTheCharacter()
{
    QFETCH(QString, password);
    QFETCH(QString, payee);
    QFETCH(QString, problem);
    Save(path("old.pnl"));
    m_context->appendRow({{"Payee", payee}});
    RegisterPassword = password;
    QCOMPARE(errorMessage([&] { Save(path("old.pnl")); }),
             "Cannot save \"" + path("old.pnl") + "\"" + problem);
    QCOMPARE(readBytes(path("old.pnl")), bom + plainHeader);
}

void RegisterFileTest::readingVariants_data()
{
    const QString text = QStringLiteral("Date\aPay Type\aPayee\aMemo\aIncome\aExpense\aBalance\a"
                                        "Cleared\a\n3/4/2026\a101\aB\u00E4cker\a\a\a12.5\a-12.5\a"
                                        "\u00FE\a\n3/5/2026\a\aEmployer\a\a100\a\a87.5\ao\a\n");
    auto utf16 = [&](QStringConverter::Encoding encoding) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder(text));
    };
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("LF") << bom + text.toUtf8();
    QTest::newRow("CR LF") << bom + text.toUtf8().replace("\n", "\r\n");
    QTest::newRow("CR") << bom + text.toUtf8().replace('\n', '\r');
    QTest::newRow("no byte-order mark") << text.toUtf8();
    QTest::newRow("no final break") << bom + text.toUtf8().chopped(1);
    QTest::newRow("UTF-16LE") << utf16(QStringConverter::Utf16LE);
    QTest::newRow("UTF-16BE") << utf16(QStringConverter::Utf16BE);
}

// Line ends, byte-order marks and encodings change nothing in what is read.
void RegisterFileTest::readingVariants()
{
    QFETCH(QByteArray, bytes);
    writeBytes(path("variant.pnl"), bytes);
    QVERIFY(CheckPassword(path("variant.pnl")));
    Load(path("variant.pnl"));
    TMemTable &table = m_context->Table();
    QCOMPARE(table.RecordCount(), 2);
    table.First();
    QCOMPARE(table.AsString("Payee"), QStringLiteral("B\u00E4cker"));
    QCOMPARE(table.AsBoolean("Cleared"), true);
    QCOMPARE(table.AsFloat("Expense"), 12.5);
    table.Next();
    QCOMPARE(table.AsDate("Date"), QDate(2026, 3, 5));
    QCOMPARE(table.AsFloat("Income"), 100.0);
    QVERIFY(table.IsNull("Expense"));
    QCOMPARE(m_interaction->log, QStringList());
}

void RegisterFileTest::fieldBytes_data()
{
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QByteArray>("payee");
    QTest::addColumn<QDate>("readDate");
    QTest::addColumn<QString>("readPayee");
    const QByteArray day("3/4/2026");
    const QDate read(2026, 3, 4);
    QTest::newRow("byte that is no UTF-8") << day << QByteArray("a\xFF" "b") << read
                                           << QStringLiteral("a\uFFFDb");
    QTest::newRow("sequence cut short")
        << day << QByteArray("a\xE2\x82") << read << QStringLiteral("a\uFFFD\uFFFD");
    QTest::newRow("byte-order mark in a field")
        << day << QByteArray("\xEF\xBB\xBFShop") << read << QStringLiteral("\uFEFFShop");
    QTest::newRow("date between thousands of blanks")
        << QByteArray(5000, ' ') + day + QByteArray(5000, '\t') << QByteArray("Shop") << read
        << QStringLiteral("Shop");
}

// Fields are made into text one by one, and only as far as they are read: each reads as it
// would in the whole file's text, whatever bytes it holds.
void RegisterFileTest::fieldBytes()
{
    QFETCH(QByteArray, date);
    QFETCH(QByteArray, payee);
    QFETCH(QDate, readDate);
    QFETCH(QString, readPayee);
    writeBytes(path("bytes.pnl"),
               bom + plainHeader + date + "\a101\a" + payee + "\a\a\a1\a-1\ao\a\n");
    Load(path("bytes.pnl"));
    QCOMPARE(m_context->Table().AsDate("Date"), readDate);
    QCOMPARE(m_context->Table().AsString("Payee"), readPayee);
}

// A UTF-16 file's unit without its pair reads as U+FFFD, as a UTF-8 file's broken byte does:
// kept, it would stop every later save of the register.
void RegisterFileTest::utf16BrokenUnitReadsAsReplacement()
{
    const QString text = QString::fromUtf8(plainHeader) + QStringLiteral("\a\aa") + QChar(0xD800)
        + QStringLiteral("b\a\a1\a\a1\ao\a\n");
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    writeBytes(path("utf16.pnl"), encoder(text));
    Load(path("utf16.pnl"));
    QCOMPARE(m_context->Table().AsString("Payee"), QStringLiteral("a\uFFFDb"));
    QCOMPARE(errorMessage([&] { Save(path("utf16.pnl")); }), QString());
}

void RegisterFileTest::repeatedValues_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << QString();
    QTest::newRow("protected") << QStringLiteral("s3cret");
}

// Runs of one date or payee, a change, a row without them between equal ones, texts that
// begin alike: each row reads its own values, not those of a row before it.
void RegisterFileTest::repeatedValues()
{
    QFETCH(QString, password);
    const QDate first(2026, 3, 4);
    const QDate second(2026, 3, 5);
    const QVariant none;
    const QList<QVariantList> rows = {
        {first, "Shop", "Food"}, {first, "Shop", "Food"}, {second, "Shops", "Food"},
        {none, none, none},      {second, "Shop", "Fuel"}, {first, "Shops", "Food"}};
    for (const QVariantList &row : rows)
        m_context->appendRow({{"Date", row[0]}, {"Payee", row[1]}, {"Memo", row[2]}});
    RegisterPassword = password;
    Save(path("repeated.pnl"));
    TestRegisterContext fresh;
    RegisterPassword = password;
    Load(path("repeated.pnl"));
    TMemTable &table = fresh.Table();
    QList<QVariantList> loaded;
    for (int row = 0; row < table.RecordCount(); ++row) {
        QVariantList values;
        for (const char *field : {"Date", "Payee", "Memo"})
            values << table.ValueAt(row, table.FieldIndex(field));
        loaded << values;
    }
    QCOMPARE(loaded, rows);
}

// Only a first line whose second field is exactly "Pay Type" is a header; fields past the
// eighth are ignored.
void RegisterFileTest::headerDetection()
{
    const QByteArray row("3/4/2026\a101\aShop\a\a\a1\a-1\ao\a\n");
    writeBytes(path("noheader.pnl"), bom + row + row);
    QVERIFY(CheckPassword(path("noheader.pnl")));
    Load(path("noheader.pnl"));
    QCOMPARE(m_context->Table().RecordCount(), 2);

    writeBytes(path("titlerow.pnl"), bom + "3/4/2026\aPay Type\aShop\a\a\a1\a-1\ao\a\n" + row);
    Load(path("titlerow.pnl"));
    QCOMPARE(m_context->Table().RecordCount(), 1);

    writeBytes(path("lowercase.pnl"), bom + "Date\apay type\a\a\a\a\a\ao\a\n");
    QVERIFY_THROWS_EXCEPTION(PennyloftError, Load(path("lowercase.pnl"))); // "Date" is no date

    writeBytes(path("extra.pnl"), bom + plainHeader + "3/4/2026\a101\aShop\a\a\a1\a-1\ao\aX\aY\n");
    Load(path("extra.pnl"));
    QCOMPARE(m_context->Table().RecordCount(), 1);
    QCOMPARE(m_context->Table().AsString("Payee"), QStringLiteral("Shop"));
}

// A pay type longer than its 30 characters is cut before a character written as a surrogate
// pair that would straddle the cut, never between its halves.
void RegisterFileTest::longTextCutBeforePair()
{
    const QString payType = QString(29, u'1') + QStringLiteral("\U0001F600") + "ABC";
    writeBytes(path("pair.pnl"),
               bom + plainHeader + "\a" + payType.toUtf8() + "\a\a\a\a\a\ao\a\n");
    Load(path("pair.pnl"));
    QCOMPARE(m_context->Table().AsString("Pay Type"), QString(29, u'1'));
}

void RegisterFileTest::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty text") << "" << QStringList();
    QTest::newRow("no break") << "a" << QStringList{"a"};
    QTest::newRow("final break") << "a\n" << QStringList{"a"};
    QTest::newRow("mixed breaks") << "a\r\nb\rc\nd" << QStringList{"a", "b", "c", "d"};
    QTest::newRow("CR before CR LF") << "\r\r\n" << QStringList{"", ""};
    QTest::newRow("LF before CR") << "\n\rx" << QStringList{"", "", "x"};
    QTest::newRow("final CR") << "a\r" << QStringList{"a"};
    QTest::newRow("CR far after LFs") << "a\nb\nc\rd" << QStringList{"a", "b", "c", "d"};
}

// LF, CR and CR LF each end a line, in any mix; a break at the end adds no empty line.
void RegisterFileTest::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QStringList split;
    RegisterLineWalker walker(text);
    for (QStringView line; walker.Next(line);)
        split << line.toString();
    QCOMPARE(split, lines);
}

void RegisterFileTest::splitFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("empty line") << "" << QStringList();
    QTest::newRow("one field") << "a" << QStringList{"a"};
    QTest::newRow("BEL at end") << "a\a" << QStringList{"a", ""};
    QTest::newRow("only a BEL") << "\a" << QStringList{"", ""};
    QTest::newRow("blanks belong to fields") << " a \a b" << QStringList{" a ", " b"};
    QTest::newRow("quoted with BEL") << "\"x\ay\"\az" << QStringList{"x\ay", "z"};
    QTest::newRow("doubled quote") << "\"a\"\"b\"\a" << QStringList{"a\"b", ""};
    QTest::newRow("text after closing quote") << "\"ab\"cd\ae" << QStringList{"ab", "cd", "e"};
    QTest::newRow("no closing quote") << "\"open\aend" << QStringList{"open\aend"};
    QTest::newRow("quote inside") << "a\"b\ac" << QStringList{"a\"b", "c"};
}

void RegisterFileTest::splitFields()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QCOMPARE(fieldTexts(line), fields);
    // Cut after some fields, the line gives the same first ones.
    QCOMPARE(fieldTexts(line, 1), fields.mid(0, 1));
}

void RegisterFileTest::storedFieldText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");
    QTest::newRow("plain") << " a \"b\" c" << " a \"b\" c" << " a \"b\" c";
    QTest::newRow("leading quote") << "\"Quoted\" Payee" << "\"\"\"Quoted\"\" Payee\""
                                   << "\"Quoted\" Payee";
    QTest::newRow("BEL") << "a\ab" << "\"a\ab\"" << "a\ab";
    QTest::newRow("line breaks") << "a\r\nb\nc\rd" << "a b c d" << "a b c d";
}

// A plain field is stored so that the reader gets it back: quoted where the reader would cut
// or unquote it, line breaks (which no line can hold) as blanks.
void RegisterFileTest::storedFieldText()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(QString, read);
    QCOMPARE(RegisterFieldText(text), stored);
    QCOMPARE(fieldTexts(stored + QChar(0x07)), (QStringList{read, QString()}));
}

void RegisterFileTest::checkPassword_data()
{
    QTest::addColumn<QByteArray>("firstLine");
    QTest::addColumn<QString>("filePassword"); // the password the file is saved under
    QTest::addColumn<QList<std::optional<QString>>>("answers");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("passwordAfter");

    using Answers = QList<std::optional<QString>>;
    const QByteArray saved; // an empty first line means: save the register under filePassword
    QTest::newRow("plain with header") << saved << QString() << Answers{} << true << "before";
    QTest::newRow("plain without header, uncleared")
        << QByteArray("3/4/2026\a101\a\a\a\a1\a-1\ao\a") << QString() << Answers{} << true
        << "before";
    QTest::newRow("plain without header, cleared")
        << QByteArray("3/4/2026\a101\a\a\a\a1\a-1\a\xC3\xBE\a") << QString() << Answers{} << true
        << "before";
    // The first line is read a few kilobytes at a time: fields and doubled quotes cross reads.
    QTest::newRow("plain without header, long fields")
        << "3/4/2026\a101\a" + QByteArray(7001, 'p') + "\a\"" + QByteArray(3000, '"')
               + "\"\a\a1\a-1\ao\a"
        << QString() << Answers{} << true << "before";
    QTest::newRow("right password") << saved << "s3cret" << Answers{"s3cret"} << true << "s3cret";
    QTest::newRow("wrong password") << saved << "s3cret" << Answers{"secret"} << false << "before";
    QTest::newRow("right password and a blank")
        << saved << "s3cret" << Answers{"s3cret "} << false << "before";
    QTest::newRow("prompt closed") << saved << "s3cret" << Answers{std::nullopt} << false
                                   << "before";
    QTest::newRow("prompt closed, file's password set before")
        << saved << "before" << Answers{std::nullopt} << false << "before";
}

// Plain files pass without a prompt; a protected file needs the exact password, and a wrong or
// cancelled one says "Incorrect Password!" and leaves the password as it was.
void RegisterFileTest::checkPassword()
{
    QFETCH(QByteArray, firstLine);
    QFETCH(QString, filePassword);
    QFETCH(QList<std::optional<QString>>, answers);
    QFETCH(bool, accepted);
    QFETCH(QString, passwordAfter);

    m_context->appendRow({{"Pay Type", "101"}, {"Expense", 1.0}});
    if (firstLine.isEmpty()) {
        RegisterPassword = filePassword;
        Save(path("check.pnl"));
    } else {
        writeBytes(path("check.pnl"), bom + firstLine + "\n");
    }
    RegisterPassword = QStringLiteral("before");
    for (const std::optional<QString> &answer : answers)
        m_interaction->passwordAnswers.enqueue(answer);

    QCOMPARE(CheckPassword(path("check.pnl")), accepted);
    QCOMPARE(RegisterPassword, passwordAfter);
    QCOMPARE(m_interaction->passwordAnswers.size(), 0);
    const QStringList expectedLog = answers.isEmpty() ? QStringList()
                                    : accepted ? QStringList{"password"}
                                               : QStringList{"password",
                                                             "error: Incorrect Password!"};
    QCOMPARE(m_interaction->log, expectedLog);
}

void RegisterFileTest::checkPasswordRejectsOtherFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("short first line") << QByteArray("just some text\n") << "line 1 has 1 field;";
    QTest::newRow("zero bytes") << QByteArray() << "the file is empty";
    QTest::newRow("eight fields, no cipher")
        << QByteArray("a\ab\ac\ad\ae\af\ag\ah\n") << "it is not a register file";
    QTest::newRow("hexadecimal, but not a header's length")
        << QByteArray("a\a0123456789\ac\ad\ae\af\ag\ah\n") << "it is not a register file";
}

// A file that cannot be a register stops with a clear error before any prompt; a missing file
// just answers no.
void RegisterFileTest::checkPasswordRejectsOtherFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    writeBytes(path("other.txt"), bytes);
    const QString error = errorMessage([&] { CheckPassword(path("other.txt")); });
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY(error.contains(path("other.txt")));
    QCOMPARE(m_interaction->log, QStringList());
    QVERIFY(!CheckPassword(path("missing.pnl")));
    QCOMPARE(m_interaction->log, QStringList());
}

void RegisterFileTest::damagedFileLeavesRegisterIntact_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    const QByteArray good("3/4/2026\a101\aShop\a\a\a1\a-1\ao\a\n");
    QTest::newRow("short line") << bom + plainHeader + good + "3/4/2026\a102\aShop\a\a\n"
                                << QString() << "line 3 has 5 fields; a register line has 8";
    QTest::newRow("empty line") << bom + plainHeader + "\n" + good << QString()
                                << "line 2 has 0 fields";
    QTest::newRow("bad date") << bom + plainHeader + good + "31/31/2026\a\a\a\a\a\a\ao\a\n"
                              << QString() << "line 3: '31/31/2026' is not a valid date";
    QTest::newRow("bad amount")
        << bom + plainHeader + "3/4/2026\a\a\a\a\a12x\a\ao\a\n" << QString()
        << "line 2: '12x' is not a valid floating point value for field 'Expense'";
    QTest::newRow("infinite amount") << bom + plainHeader + good + "3/4/2026\a\a\a\aINF\a\a\ao\a\n"
                                     << QString()
                                     << "line 3: 'INF' is not a valid amount for field 'Income'";
    QTest::newRow("amount that is no number")
        << bom + plainHeader + "3/4/2026\a\a\a\a\a\aNAN\ao\a\n" << QString()
        << "line 2: 'NAN' is not a valid amount for field 'Balance'";
    QTest::newRow("amount beyond the fixed-point range")
        << bom + plainHeader + "3/4/2026\a\a\a\a\a1E300\a\ao\a\n" << QString()
        << "line 2: '1E300' is too large for an amount in field 'Expense'";
    QTest::newRow("amount beyond what a balance can hold")
        << bom + plainHeader + good + "3/4/2026\a\a\a\a10000000000000\a\a\ao\a\n" << QString()
        << "line 3: '10000000000000' is too large for an amount in field 'Income'";
    // Shown and saved as 10000000000000.00: a register holding it would save a file it refuses.
    QTest::newRow("amount that rounds to the limit at the cent")
        << bom + plainHeader + "3/4/2026\a\a\a\a-9999999999999.996\a\a\ao\a\n" << QString()
        << "line 2: '-9999999999999.996' is too large for an amount in field 'Income'";
    QTest::newRow("amount just beyond the fixed-point range")
        << bom + plainHeader + "3/4/2026\a\a\a\a922337203685478\a\a\ao\a\n" << QString()
        << "line 2: '922337203685478' is too large for an amount in field 'Income'";
    // Ten-thousandths of exactly -2^63: no 64-bit value holds its negation.
    QTest::newRow("expense at the fixed-point range's low end")
        << bom + plainHeader + "3/4/2026\a\a\a\a\a-922337203685477.6\a\ao\a\n" << QString()
        << "line 2: '-922337203685477.6' is too large for an amount in field 'Expense'";
    QTest::newRow("bad cipher") << bom + "ZZ12\a\a\a\a\a\a\a\a\n" << "key"
                                << "line 1: '$ZZ' is not a valid integer value";
    QTest::newRow("cipher with a letter beyond ASCII")
        << bom + "AB\xC3\xA9" "12\a\a\a\a\a\a\a\a\n" << "key"
        << QStringLiteral("line 1: '$\u00E91' is not a valid integer value");
}

// A damaged file names the file, the line and the fault, and changes nothing: not the rows,
// not the file name, not the password.
void RegisterFileTest::damagedFileLeavesRegisterIntact()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, password);
    QFETCH(QString, message);
    fillSample();
    const QList<QVariantList> before = snapshot(m_context->Table());
    RegisterFileName = QStringLiteral("/somewhere/open.pnl");
    RegisterPassword = password;
    writeBytes(path("damaged.pnl"), bytes);
    const QString error = errorMessage([&] { Load(path("damaged.pnl")); });
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY(error.contains(path("damaged.pnl")));
    QCOMPARE(snapshot(m_context->Table()), before);
    QCOMPARE(RegisterFileName, QStringLiteral("/somewhere/open.pnl"));
    QCOMPARE(RegisterPassword, password);
    QCOMPARE(m_context->updateDepth, 0);
    QVERIFY_THROWS_EXCEPTION(PennyloftError, Load(path("missing.pnl")));
    QCOMPARE(snapshot(m_context->Table()), before);
}

// A title sort decides the order of the file, which becomes the entry order when loaded; the
// sort stays in force in the table that loads.
void RegisterFileTest::sortedRegisterSavesInSortedOrder()
{
    for (const char *payee : {"Cafe", "apple", "Bakery"})
        m_context->appendRow({{"Payee", payee}});
    m_context->Table().SetIndexFieldNames(QStringLiteral("Payee:AN"));
    Save(path("sorted.pnl"));
    Load(path("sorted.pnl"));
    QCOMPARE(m_context->Table().IndexFieldNames(), QStringLiteral("Payee:AN"));

    TestRegisterContext fresh;
    Load(path("sorted.pnl"));
    QStringList payees;
    for (fresh.Table().First(); !fresh.Table().Eof(); fresh.Table().Next())
        payees << fresh.Table().AsString("Payee");
    QCOMPARE(payees, (QStringList{"apple", "Bakery", "Cafe"}));
    QCOMPARE(fresh.Table().AsString("Payee"), QStringLiteral("Cafe")); // the last row read
}

// Save replaces the file but keeps its permissions, the current row and the open-register state.
void RegisterFileTest::saveKeepsPermissionsRowAndState()
{
    fillSample();
    writeBytes(path("kept.pnl"), "old");
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path("kept.pnl"), permissions));
    m_context->Table().SetRecNo(2);
    RegisterModified = true;
    Save(path("kept.pnl"));
    const QFile::Permissions userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    QCOMPARE(QFile::permissions(path("kept.pnl")) & ~userBits, permissions);
    QVERIFY(readBytes(path("kept.pnl")).startsWith(bom + plainHeader));
    QCOMPARE(m_context->Table().RecNo(), 2);
    QCOMPARE(RegisterModified, true);
    QCOMPARE(RegisterFileName, UntitledFileName);
    QCOMPARE(m_context->updateDepth, 0);
}

void RegisterFileTest::failedSaveNamesTheFile_data()
{
    QTest::addColumn<QString>("name");   // in a folder beside a read-only "old.pnl" and a
                                         // folder "locked" that does not allow writing
    QTest::addColumn<QString>("reason"); // %1 for the folder
    QTest::newRow("missing folder") << "no/such/x.pnl"
                                    << "the folder \"%1/no/such\" does not exist";
    QTest::newRow("read-only file") << "old.pnl" << "the file is read-only";
    QTest::newRow("read-only folder") << "locked/new.pnl"
                                      << "the folder \"%1/locked\" does not allow writing";
}

// A save that cannot begin names the file once, says why in words and closes the grid's
// bracket: once "Existing file … is not writable" (the name twice) or, for a folder that allows
// no writing, "Permission denied". Root is bound by permissions only as another user, in a child.
void RegisterFileTest::failedSaveNamesTheFile()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    fillSample();
    const QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    const QString old = dir.filePath(QStringLiteral("old.pnl"));
    writeBytes(old, "x");
    QFile::setPermissions(old, QFile::ReadOwner | QFile::ReadOther);
    QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ReadOther
                                          | QFile::ExeOther | QFile::WriteOther);
    const QString target = dir.filePath(name);
    const QString message = RunInChild([&] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return QStringLiteral("skip");
        return errorMessage([&] { Save(target); });
    });
    if (message == QLatin1String("skip"))
        QSKIP("Root cannot become another user here, and permissions do not hold for root");
    QCOMPARE(message,
             QStringLiteral("Cannot write \"%1\": %2.").arg(target, reason.arg(dir.path())));
    QCOMPARE(m_context->updateDepth, 0);
}

void RegisterFileTest::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("csv");
    QTest::newRow("plain") << QString() << false;
    QTest::newRow("protected") << QStringLiteral("s3cret") << false;
    QTest::newRow("CSV") << QString() << true;
}

// A disk that fills up mid-save (here a file-size limit just above the old file's size) must
// give an error naming the file and the reason, leave the old file byte for byte as it was and
// leave no temporary file beside it.
void RegisterFileTest::failedWriteKeepsOldFile()
{
    QFETCH(QString, password);
    QFETCH(bool, csv);
    const auto write = [csv](const QString &fileName) {
        csv ? SaveCSV(fileName) : Save(fileName);
    };
    RegisterPassword = password;
    fillSample();
    const QTemporaryDir dir;
    const QString fileName = dir.filePath(csv ? "old.csv" : "old.pnl");
    write(fileName);
    const QByteArray before = readBytes(fileName);
    for (int row = 0; row < 2000; ++row)
        m_context->appendRow({{"Payee", QStringLiteral("Payee %1").arg(row)}, {"Income", 1.0}});

    const QString message =
        WriteErrorUnderSizeLimit(before.size() + 100, [&] { write(fileName); });
    QVERIFY2(message.startsWith("Cannot write \"" + fileName + "\""), qPrintable(message));
    QVERIFY2(message.contains("File too large"), qPrintable(message));
    QCOMPARE(readBytes(fileName), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(fileName).fileName()});
}

// Day-first dates and a comma separator are written in the user's locale and read back;
// two-digit years in older files still read.
void RegisterFileTest::dayFirstCommaLocale()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m_context->appendRow({{"Date", QDate(2026, 3, 4)}, {"Pay Type", "101"},
                          {"Expense", 12.5}, {"Balance", -12.5}, {"Cleared", false}});
    Save(path("de.pnl"));
    QVERIFY(readBytes(path("de.pnl")).endsWith("04.03.2026\a101\a\a\a\a12,5\a-12,5\ao\a\n"));
    const QList<QVariantList> saved = snapshot(m_context->Table());
    Load(path("de.pnl"));
    QCOMPARE(snapshot(m_context->Table()), saved);

    writeBytes(path("old.pnl"), bom + plainHeader + "04.03.26\a\a\a\a1,5\a\a\ao\a\n");
    Load(path("old.pnl"));
    QCOMPARE(m_context->Table().AsDate("Date"), QDate(2026, 3, 4));
    QCOMPARE(m_context->Table().AsFloat("Income"), 1.5);
}

void RegisterFileTest::protectedInLocalesBeyondLatin1_data()
{
    QTest::addColumn<QLocale>("locale");
    // Right-to-left marks in the date and an Arabic decimal separator; a Persian separator; a
    // Cyrillic letter after the year.
    QTest::newRow("Arabic, Egypt") << QLocale(QLocale::Arabic, QLocale::Egypt);
    QTest::newRow("Persian") << QLocale(QLocale::Persian, QLocale::Iran);
    QTest::newRow("Bulgarian") << QLocale(QLocale::Bulgarian, QLocale::Bulgaria);
}

// The locale's date and decimal separator are the program's own texts, not the user's: a
// protected register must save and load under any locale, not ask the user to remove them.
void RegisterFileTest::protectedInLocalesBeyondLatin1()
{
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    m_context->appendRow({{"Date", QDate(2026, 3, 4)}, {"Pay Type", "101"},
                          {"Payee", QStringLiteral("Caf\u00E9")}, {"Expense", 12.5},
                          {"Balance", -12.5}, {"Cleared", true}});
    m_context->appendRow({{"Income", 0.25}, {"Balance", -12.25}, {"Cleared", false}});
    const QList<QVariantList> saved = snapshot(m_context->Table());
    RegisterPassword = QStringLiteral("key");
    QCOMPARE(errorMessage([&] { Save(path("protected.pnl")); }), QString());

    TestRegisterContext fresh;
    RegisterPassword = QStringLiteral("key");
    QCOMPARE(errorMessage([&] { Load(path("protected.pnl")); }), QString());
    QCOMPARE(snapshot(fresh.Table()), saved);
}

QTEST_GUILESS_MAIN(RegisterFileTest)
#include "tst_register_file.moc"
