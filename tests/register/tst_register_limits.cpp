// Hostile files: whatever a file holds, the memory its opening takes stays in proportion to its
// size, and a file that cannot be a register is refused after reading only its start; a file
// whose rows memory cannot hold is refused naming it. Memory is measured as the peak of a forked
// child that does the opening, and limited in such a child.
#include "ChildProcess.h"
#include "PrivateHome.h"
#include "ScriptedInteraction.h"
#include "TestRegisterContext.h"
#include "RegisterFiles.h"
#include "platform/PennyloftError.h"
#include "register/MemTable.Batch.h"
#include "register/MemTable.h"
#include "register/MemTableModel.h"
#include "register/RegisterMemory.h"
#include "register/Utility.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/resource.h>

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

// What this process uses now of a resource that a limit counts, in bytes: the address space
// (RLIMIT_AS) or the data (RLIMIT_DATA).
qint64 inUse(int resource)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression size(
        QStringLiteral("^%1:\\s*(\\d+) kB")
            .arg(resource == RLIMIT_AS ? QStringLiteral("VmSize") : QStringLiteral("VmData")),
        QRegularExpression::MultilineOption);
    return size.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong() * 1024;
}

// A register file of so many rows, each made by the row function from its number.
QString writeRows(const QString &path, int rows, const std::function<QByteArray(int)> &row)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(plainHeader);
    for (int number = 0; number < rows; ++number)
        file.write(row(number));
    return path;
}

// A model that shows the payees, as the grid does.
class PayeeModel : public MemTableModel
{
public:
    explicit PayeeModel(TMemTable &table) : MemTableModel(table, 1) {}
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!IsValid(index) || role != Qt::DisplayRole)
            return {};
        return Table().TextAt(index.row(), Table().FieldIndex(QStringLiteral("Payee")));
    }
};

// Checks of memory are skipped in the sanitizer build only, each saying why.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool addressSanitizer = true;
#else
constexpr bool addressSanitizer = false;
#endif
#else
constexpr bool addressSanitizer = false;
#endif

} // namespace

class RegisterLimitsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hostileFiles_data();
    void hostileFiles();
    void memoryRefused_data();
    void memoryRefused();
    void sortBeyondMemory_data();
    void sortBeyondMemory();
};

void RegisterLimitsTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void RegisterLimitsTest::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<char>("repeated");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("checked"); // what CheckPassword gives
    QTest::addColumn<QString>("loaded");  // what Load gives: the payee read, or the error

    const QByteArray row("3/4/2026\a101\aShop\a\a\a1\a-1\ao\a");
    const QString notRegister = QStringLiteral("threw: .*it is not a register file\\.$");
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
    if (addressSanitizer)
        QSKIP("The address sanitizer's own memory hides what the reader uses");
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

void RegisterLimitsTest::memoryRefused_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QByteArray>("row"); // %1 for the row's number
    QTest::addColumn<int>("resource");   // the limit lowered
    QTest::addColumn<qint64>("room");    // what the child may add, -1: just what the file and
                                         // the estimate of its rows take
    QTest::addColumn<QString>("message");

    const QByteArray emptyRow("\a\a\a\a\a\a\ao\a\n");
    // clang-format off
    QTest::newRow("rows refused before they are built")
        << 1000000 << emptyRow << int(RLIMIT_AS) << 48 * mebibyte
        << "it needs about \\d+ MB of memory for its 1,000,000 transactions, but only about "
           "\\d+ MB are free\\.";
    QTest::newRow("contents refused before they are read")
        << 4000000 << emptyRow << int(RLIMIT_AS) << 16 * mebibyte
        << "reading it needs about 39 MB of memory, but only about \\d+ MB are free\\.";
    // Three short texts found in no other row each take an allocation of their own, more than
    // the estimate, which counts their characters: building them runs out of memory. The data
    // limit counts just what is allocated; the address space also counts room the allocator
    // took before, which would blur the margin.
    QTest::newRow("allocation fails while rows are built")
        << 600000 << QByteArray("\at%1\ap%1\am%1\a\a\a\ao\a\n") << int(RLIMIT_DATA)
        << qint64(-1)
        << "it needs about \\d+ MB of memory for its 600,000 transactions, more than the "
           "system would give the program\\.";
    // clang-format on
}

// A file that memory cannot hold is refused with a message naming it, its size in memory and
// its transactions, and the register shown keeps its rows. Before, a failed allocation showed
// only "std::bad_alloc", and without a limit the system ended the program.
void RegisterLimitsTest::memoryRefused()
{
    QFETCH(int, rows);
    QFETCH(QByteArray, row);
    QFETCH(int, resource);
    QFETCH(qint64, room);
    QFETCH(QString, message);
    if (addressSanitizer)
        QSKIP("The address sanitizer maps terabytes of shadow memory, which these limits count");
    const PrivateHome home;
    const ScriptedInteraction interaction;
    TestRegisterContext context;
    const QTemporaryDir dir;
    const QString path = writeRows(dir.filePath(QStringLiteral("big.pnl")), rows, [&](int n) {
        return row.contains("%1") ? QByteArray(row).replace("%1", QByteArray::number(n)) : row;
    });
    const qint64 size = QFile(path).size();
    if (room < 0)
        room = size + RegisterMemory::Needed(rows, size) + 12 * mebibyte;
    Load(WriteRegisterFile(dir.filePath(QStringLiteral("shown.pnl")), {"Rent", "Bakery"}));

    const QString reported = RunInChild([&] {
        rlimit limit{};
        getrlimit(resource, &limit);
        limit.rlim_cur = rlim_t(inUse(resource) + room);
        if (setrlimit(resource, &limit) != 0)
            return QStringLiteral("the memory limit could not be set");
        QString result;
        try {
            Load(path);
            result = QStringLiteral("loaded");
        } catch (const PennyloftError &error) {
            result = error.message();
        }
        return result + u'\n' + PayeesOf(context.Table()).join(u',');
    });
    const QString expected = "^Cannot open \"" + QRegularExpression::escape(path) + "\": "
        + message + "\nRent,Bakery$";
    QVERIFY2(QRegularExpression(expected).match(reported).hasMatch(), qPrintable(reported));
}

void RegisterLimitsTest::sortBeyondMemory_data()
{
    QTest::addColumn<QString>("sortBefore"); // the order chosen before the limit
    QTest::addColumn<bool>("rowsBefore");    // whether the rows come before the limit
    QTest::addColumn<QString>("sortAfter");  // the order chosen under the limit, if any
    QTest::addColumn<QString>("outcome");    // what happened; the rows of table and model

    // clang-format off
    QTest::newRow("rows in the natural order fit")
        << QString() << false << QString()
        << "ok; order ''; 250000 rows, 250000 shown, first 't249999'; resets 1 begun, 1 ended";
    QTest::newRow("rows under a title sort")
        << QStringLiteral("Payee:AN") << false << QString()
        << "std::bad_alloc; order 'Payee:AN'; 0 rows, 0 shown, first ''; resets 0 begun, 0 ended";
    QTest::newRow("title sort chosen")
        << QString() << true << QStringLiteral("Payee:AN")
        << "std::bad_alloc; order ''; 250000 rows, 250000 shown, first 't249999'; "
           "resets 0 begun, 0 ended";
    // clang-format on
}

// Sorting by a title takes memory of its own, beyond the rows': when it cannot be had, the
// table keeps its rows in their order and the views are told nothing, so a grid and the table
// agree on the rows shown. Before, the views were told of a reset that never ended, and the
// table held rows they were never told of.
void RegisterLimitsTest::sortBeyondMemory()
{
    QFETCH(QString, sortBefore);
    QFETCH(bool, rowsBefore);
    QFETCH(QString, sortAfter);
    QFETCH(QString, outcome);
    if (addressSanitizer)
        QSKIP("The address sanitizer maps terabytes of shadow memory, which these limits count");
    constexpr int rowCount = 250000;
    const std::unique_ptr<TMemTable> table(CreateRegisterTable());
    table->SetIndexFieldNames(sortBefore);
    const PayeeModel model(*table);
    const int payee = table->FieldIndex(QStringLiteral("Payee"));
    TRowBatch rows(*table);
    rows.Reserve(rowCount);
    for (int row = 0; row < rowCount; ++row) {
        rows.AddRow();
        rows.SetText(payee, u't' + QString::number(rowCount - 1 - row));
    }
    if (rowsBefore)
        table->AppendRows(std::move(rows));
    int resetsBegun = 0;
    int resetsEnded = 0;
    QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, [&] { ++resetsBegun; });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resetsEnded; });

    const QString reported = RunInChild([&] {
        // Room for the rows' IDs, order and positions, not for a sort's keys.
        rlimit limit{};
        getrlimit(RLIMIT_DATA, &limit);
        limit.rlim_cur = rlim_t(inUse(RLIMIT_DATA) + 16 * rowCount + 8 * mebibyte);
        if (setrlimit(RLIMIT_DATA, &limit) != 0)
            return QStringLiteral("the memory limit could not be set");
        QString result = QStringLiteral("ok");
        try {
            if (!rowsBefore)
                table->AppendRows(std::move(rows));
            if (!sortAfter.isEmpty())
                table->SetIndexFieldNames(sortAfter);
        } catch (const std::bad_alloc &error) {
            result = QString::fromLatin1(error.what());
        }
        return QStringLiteral("%1; order '%2'; %3 rows, %4 shown, first '%5'; resets %6 begun, "
                              "%7 ended")
            .arg(result, table->IndexFieldNames())
            .arg(table->RecordCount())
            .arg(model.rowCount())
            .arg(model.index(0, 0).data().toString())
            .arg(resetsBegun)
            .arg(resetsEnded);
    });
    QCOMPARE(reported, outcome);
}

QTEST_GUILESS_MAIN(RegisterLimitsTest)
#include "tst_register_limits.moc"
