// Hostile files: whatever a file holds, the memory its opening takes stays in proportion to its
// size, and a file that cannot be a register is refused after reading only its start. Memory is
// measured as the peak of a forked child that does the opening.
#include "ChildProcess.h"
#include "PrivateHome.h"
#include "ScriptedInteraction.h"
#include "TestRegisterContext.h"
#include "platform/PennyloftError.h"
#include "register/MemTable.h"
#include "register/Utility.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr qint64 mebibyte = 1024 * 1024;
constexpr qint64 hugeSize = 24 * mebibyte; // the repeated part of every file below

const QByteArray plainHeader("\xEF\xBB\xBF"
                             "Date\aPay Type\aPayee\aMemo\aIncome\aExpense\aBalance\aCleared\a\n");

// A file of: before, hugeSize times the byte repeated, after. Written a block at a time, so the
// test process itself stays small.
void writeFile(const QString &path, const QByteArray &before, char repeated,
               const QByteArray &after)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(before) == before.size());
    const QByteArray block(mebibyte, repeated);
    for (qint64 written = 0; written < hugeSize; written += block.size())
        QVERIFY(file.write(block) == block.size());
    QVERIFY(file.write(after) == after.size());
}

// What the call gave ("ok: " and its result, or "threw: " and the message) and the peak memory
// it added, measured in a child.
struct Outcome
{
    QString result;
    qint64 growth = 0;
};

Outcome measure(const std::function<QString()> &call)
{
    const QString reported = RunInChild([&] {
        const qint64 before = PeakResidentBytes();
        QString result;
        try {
            result = QStringLiteral("ok: ") + call();
        } catch (const PennyloftError &error) {
            result = QStringLiteral("threw: ") + error.message();
        }
        return QString::number(PeakResidentBytes() - before) + u'\n' + result;
    });
    const qsizetype lineEnd = reported.indexOf(u'\n');
    if (lineEnd < 0)
        return {reported, 0};
    return {reported.mid(lineEnd + 1), reported.left(lineEnd).toLongLong()};
}

} // namespace

class RegisterLimitsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hostileFiles_data();
    void hostileFiles();
};

void RegisterLimitsTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Skipped in the sanitizer build only: its shadow memory swamps the peaks measured here.
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("The address sanitizer's own memory hides what the reader uses");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    QSKIP("The address sanitizer's own memory hides what the reader uses");
#endif
#endif
}

void RegisterLimitsTest::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<char>("repeated");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("checked"); // what CheckPassword gives
    QTest::addColumn<QString>("loaded");  // what Load gives: the payee read, or the error

    const QByteArray row("3/4/2026\a101\aShop\a\a\a1\a-1\ao\a");
    const QString notRegister = QStringLiteral("threw: .*it is not a register file");
    // clang-format off
    QTest::newRow("first line of BELs")
        << QByteArray() << '\a' << QByteArray("\n") << notRegister << "ok: $";
    QTest::newRow("data line with BELs after its fields")
        << plainHeader + row << '\a' << QByteArray("\n") << "ok: true" << "ok: Shop$";
    QTest::newRow("one huge payee")
        << plainHeader + "3/4/2026\a101\a" << 'x' << QByteArray("\a\a\a1\a-1\ao\a\n")
        << "ok: true" << "ok: " + QString(100, u'x') + "$";
    QTest::newRow("huge first field")
        << QByteArray() << '7' << QByteArray("\a\a\a\a\a\a\ao\a\n") << notRegister
        << "threw: .*line 1: '7{40}\\.\\.\\.' is not a valid date\\.$";
    QTest::newRow("huge amount")
        << plainHeader + "3/4/2026\a101\aShop\a\a" << '#' << QByteArray("\a\a\ao\a\n")
        << "ok: true"
        << "threw: .*line 2: '#{40}\\.\\.\\.' cannot be read as an amount for field 'Income'";
    QTest::newRow("long line without BELs")
        << plainHeader << 'y' << QByteArray("\n") << "ok: true"
        << "threw: .*line 2 has 1 field;";
    QTest::newRow("empty lines")
        << plainHeader << '\n' << QByteArray() << "ok: true" << "threw: .*line 2 has 0 fields";
    QTest::newRow("carriage returns")
        << QByteArray() << '\r' << QByteArray() << "threw: .*line 1 has 0 fields"
        << "threw: .*line 1 has 0 fields";
    // clang-format on
}

// The password check reads a few kilobytes whatever the file; opening takes no more than the
// file's text (two bytes a character) and some room besides, and errors quote a field short.
// Before, such files took ten to forty times their size, and every BEL of a line made a field.
void RegisterLimitsTest::hostileFiles()
{
    QFETCH(QByteArray, before);
    QFETCH(char, repeated);
    QFETCH(QByteArray, after);
    QFETCH(QString, checked);
    QFETCH(QString, loaded);
    const PrivateHome home;
    const ScriptedInteraction interaction;
    const TestRegisterContext context;
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.pnl"));
    writeFile(path, before, repeated, after);
    const qint64 size = QFile(path).size();

    const Outcome check = measure([&] {
        return CheckPassword(path) ? QStringLiteral("true") : QStringLiteral("false");
    });
    QVERIFY2(QRegularExpression("^" + checked).match(check.result).hasMatch(),
             qPrintable(check.result));
    QVERIFY2(check.growth < 8 * mebibyte, qPrintable(QString::number(check.growth)));

    const Outcome load = measure([&] {
        Load(path);
        return RegisterContext::current().Table().AsString(QStringLiteral("Payee"));
    });
    QVERIFY2(QRegularExpression("^" + loaded).match(load.result).hasMatch(),
             qPrintable(load.result.left(200)));
    QVERIFY2(load.growth < 3 * size + 16 * mebibyte,
             qPrintable(QStringLiteral("%1 for %2").arg(load.growth).arg(size)));
}

QTEST_GUILESS_MAIN(RegisterLimitsTest)
#include "tst_register_limits.moc"
