// The CSV export: its bytes, and what a standard CSV reader makes of them.
#include "Prerequisites.h"
#include "PrivateHome.h"
#include "TestRegisterContext.h"
#include "register/MemTable.h"
#include "platform/PennyloftError.h"
#include "register/Utility.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The rows Python's csv module reads from the file, as a spreadsheet would take them.
QList<QStringList> readWithPython(const QString &path)
{
    const char *script = R"(
import csv, json, sys
with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
    print(json.dumps(list(csv.reader(f))))
)";
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
    python.waitForFinished(30000);
    QList<QStringList> rows;
    const QJsonArray read = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    for (const QJsonValue &row : read) {
        QStringList fields;
        for (const QJsonValue &field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}

} // namespace

class RegisterCsvTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyRegister();
    void ordinaryRegisterAsBefore();
    void quotedOnlyWhereNeeded();
    void readBack_data();
    void readBack();
    void protectedRegisterExportsPlain();
    void largeAmountsToTheCent();
    void brokenCharacterRefused();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    std::unique_ptr<PrivateHome> m_home;
    std::unique_ptr<TestRegisterContext> m_context;
};

void RegisterCsvTest::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_home = std::make_unique<PrivateHome>();
    m_context = std::make_unique<TestRegisterContext>();
}

void RegisterCsvTest::cleanup()
{
    m_context.reset();
    m_home.reset();
    QLocale::setDefault(QLocale::c());
}

// An empty register exports the byte-order mark alone.
void RegisterCsvTest::emptyRegister()
{
    SaveCSV(path("empty.csv"));
    QCOMPARE(readBytes(path("empty.csv")), QByteArray("\xEF\xBB\xBF"));
}

// A register without commas, quotes or line breaks exports exactly as it always has: texts as
// stored, empty amounts empty, Yes and No; the current row and the open-register state stay.
void RegisterCsvTest::ordinaryRegisterAsBefore()
{
    m_context->appendRow({{"Date", QDate(2026, 3, 4)}, {"Pay Type", "101"},
                          {"Payee", "Smith; Jr's"}, {"Memo", " rent"}, {"Expense", 12.5},
                          {"Balance", -12.5}, {"Cleared", true}});
    m_context->appendRow({{"Payee", "Employer"}, {"Income", 100.0}, {"Balance", 87.5}});
    m_context->Table().First();
    RegisterModified = true;
    SaveCSV(path("rows.csv"));
    QCOMPARE(readBytes(path("rows.csv")),
             QByteArray("\xEF\xBB\xBF"
                        "3/4/2026,101,Smith; Jr's, rent,,12.5,-12.5,Yes\n"
                        ",,Employer,,100,,87.5,No\n"));
    QCOMPARE(m_context->Table().RecNo(), 1);
    QVERIFY(RegisterModified);
    QCOMPARE(m_context->updateDepth, 0);
}

// Only a field with a comma, a double quote or a line break is quoted, its quotes doubled.
void RegisterCsvTest::quotedOnlyWhereNeeded()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m_context->appendRow({{"Date", QDate(2026, 3, 4)}, {"Pay Type", "ATM"},
                          {"Payee", "Water, Inc"}, {"Memo", "\"Big\" bill"}, {"Expense", 12.5},
                          {"Balance", -12.0}});
    SaveCSV(path("quoted.csv"));
    QCOMPARE(readBytes(path("quoted.csv")),
             QByteArray("\xEF\xBB\xBF"
                        "04.03.2026,ATM,\"Water, Inc\",\"\"\"Big\"\" bill\",,\"12,5\",-12,No\n"));
}

void RegisterCsvTest::readBack_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("payee");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QStringList>("line"); // the eight fields a reader must get

    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale fr(QLocale::French, QLocale::France);
    // clang-format off
    QTest::newRow("comma in payee") << us << "Water, Inc" << "Bill, March"
        << QStringList{"3/4/2026", "101", "Water, Inc", "Bill, March", "", "1234.5", "-0.25",
                       "No"};
    QTest::newRow("quotes") << us << "Say \"hi\"" << "\""
        << QStringList{"3/4/2026", "101", "Say \"hi\"", "\"", "", "1234.5", "-0.25", "No"};
    QTest::newRow("memo starting with a quote") << us << "Bank" << "\"Quoted\", then more"
        << QStringList{"3/4/2026", "101", "Bank", "\"Quoted\", then more", "", "1234.5",
                       "-0.25", "No"};
    QTest::newRow("line breaks") << us << "two\nlines" << "cr\rand crlf\r\n"
        << QStringList{"3/4/2026", "101", "two\nlines", "cr\rand crlf\r\n", "", "1234.5",
                       "-0.25", "No"};
    QTest::newRow("German amounts") << de << "M\u00FCller, GmbH" << "Miete"
        << QStringList{"04.03.2026", "101", "M\u00FCller, GmbH", "Miete", "", "1234,5", "-0,25",
                       "No"};
    QTest::newRow("French amounts") << fr << "Caf\u00E9" << "d\u00E9jeuner"
        << QStringList{"04/03/2026", "101", "Caf\u00E9", "d\u00E9jeuner", "", "1234,5", "-0,25",
                       "No"};
    // clang-format on
}

// Read back by a standard CSV reader, every line has the eight fields of its row, whatever the
// texts hold and whatever decimal separator the locale uses.
void RegisterCsvTest::readBack()
{
    REQUIRE_TOOL("python3");
    QFETCH(QLocale, locale);
    QFETCH(QString, payee);
    QFETCH(QString, memo);
    QFETCH(QStringList, line);
    QLocale::setDefault(locale);
    m_context->appendRow({{"Date", QDate(2026, 3, 4)}, {"Pay Type", "101"}, {"Payee", payee},
                          {"Memo", memo}, {"Expense", 1234.5}, {"Balance", -0.25}});
    m_context->appendRow({{"Payee", payee}, {"Income", 2.0}, {"Balance", 2.0}, {"Cleared", true}});
    SaveCSV(path("read.csv"));
    const QList<QStringList> expected = {line, {"", "", payee, "", "2", "", "2", "Yes"}};
    QCOMPARE(readWithPython(path("read.csv")), expected);
}

// The password never reaches the export.
void RegisterCsvTest::protectedRegisterExportsPlain()
{
    m_context->appendRow({{"Pay Type", "ATM"}, {"Payee", "Bank"}, {"Expense", 20.0}});
    SaveCSV(path("plain.csv"));
    RegisterPassword = QStringLiteral("s3cret");
    SaveCSV(path("protected.csv"));
    QCOMPARE(readBytes(path("protected.csv")), readBytes(path("plain.csv")));
    QCOMPARE(RegisterPassword, QStringLiteral("s3cret"));
}

// Catches balances exported with digits beyond the cents that nobody typed (12.4896 for 12.49)
// once amounts pass about 4.5 * 10^11, and a register file that does not keep them so.
void RegisterCsvTest::largeAmountsToTheCent()
{
    m_context->appendRow({{"Date", QDate(2026, 3, 1)}, {"Payee", "Big Income"},
                          {"Income", 9999999999999.99}});
    m_context->appendRow({{"Date", QDate(2026, 3, 2)}, {"Pay Type", "1001"},
                          {"Payee", "Big Expense"}, {"Expense", 9999999999987.5}});
    m_context->appendRow({{"Date", QDate(2026, 3, 3)}, {"Payee", "Income B"},
                          {"Income", 950000000000.01}});
    m_context->appendRow({{"Date", QDate(2026, 3, 4)}, {"Pay Type", "1002"},
                          {"Payee", "Expense B"}, {"Expense", 950000000000.0}});
    GetAmounts();
    SaveCSV(path("large.csv"));
    const QByteArray expected("\xEF\xBB\xBF"
                              "3/1/2026,,Big Income,,9999999999999.99,,9999999999999.99,No\n"
                              "3/2/2026,1001,Big Expense,,,9999999999987.5,12.49,No\n"
                              "3/3/2026,,Income B,,950000000000.01,,950000000012.5,No\n"
                              "3/4/2026,1002,Expense B,,,950000000000,12.5,No\n");
    QCOMPARE(readBytes(path("large.csv")), expected);
    QCOMPARE(m_context->actualText, QStringLiteral(" Actual Balance:  12.50"));

    Save(path("large.pnl"));
    const QByteArray saved = readBytes(path("large.pnl"));
    QVERIFY(saved.contains("\a9999999999987.5\a12.49\ao\a\n"));
    QVERIFY(saved.contains("\a950000000000\a12.5\ao\a\n"));
    Load(path("large.pnl"));
    GetAmounts();
    SaveCSV(path("reloaded.csv"));
    QCOMPARE(readBytes(path("reloaded.csv")), expected);
}

// Catches the half of a character pair exported as a '?' nobody typed: the export is refused
// naming the transaction and its field, and an earlier export stays as it was.
void RegisterCsvTest::brokenCharacterRefused()
{
    m_context->appendRow({{"Pay Type", "ATM"}, {"Payee", "Bank"}, {"Expense", 20.0}});
    m_context->appendRow({{"Payee", "Employer"}, {"Memo", QStringLiteral("Caf") + QChar(0xD800)},
                          {"Income", 5.0}});
    QFile old(path("old.csv"));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("kept") == 4);
    old.close();
    try {
        SaveCSV(path("old.csv"));
        QFAIL("the export was not refused");
    } catch (const PennyloftError &error) {
        QCOMPARE(error.message(),
                 "Cannot export \"" + path("old.csv")
                     + "\": the memo of transaction 2 holds a damaged character (U+D800, half "
                       "of a character pair) that no file can store. Change the text first.");
    }
    QCOMPARE(readBytes(path("old.csv")), QByteArray("kept"));
}

QTEST_GUILESS_MAIN(RegisterCsvTest)
#include "tst_register_csv.moc"
