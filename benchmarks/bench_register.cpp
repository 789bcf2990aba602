// The register store on large registers shaped like real ones (RealisticRegister.h): 100,000
// rows, and 1,000,000 rows for opening, reading and the memory they hold.
#include "PrivateHome.h"
#include "ProcessMemory.h"
#include "RealisticRegister.h"
#include "ScriptedInteraction.h"
#include "TestRegisterContext.h"
#include "register/MemTable.h"
#include "register/Utility.h"
#include "settings/PrefsIniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int largeRegister = 100000;
constexpr int hugeRegister = 1000000;
const QString password = QStringLiteral("Open Sesame");
constexpr double megabyte = 1024.0 * 1024.0;

// The register files, each written on first use, and the open register they are read into.
class Registers
{
public:
    static Registers &instance()
    {
        static Registers registers;
        return registers;
    }

    TMemTable &table() { return m_context->Table(); }
    TestRegisterContext &context() { return *m_context; }
    ScriptedInteraction &interaction() { return m_interaction; }
    QString outputPath(const QString &name) const { return m_dir.filePath(name); }

    QString file(int rows, bool protectedFile)
    {
        const QString name = QStringLiteral("%1-%2.pnl")
                                 .arg(protectedFile ? QStringLiteral("protected")
                                                    : QStringLiteral("plain"))
                                 .arg(rows);
        const QString path = m_dir.filePath(name);
        if (!m_written.contains(name)) {
            m_opened = 0;
            WriteRealisticRegister(path, rows, protectedFile ? password : QString());
            m_written.insert(name, true);
        }
        return path;
    }

    // The plain register of so many rows as opening it leaves it: loaded into an empty table,
    // balances worked out.
    void open(int rows)
    {
        if (m_opened == rows)
            return;
        const QString path = file(rows, false);
        table().EmptyDataSet();
        ProcessMemory::ReleaseFreeHeap();
        Load(path);
        GetAmounts();
        m_opened = rows;
    }

    // Anything that changes the rows calls this, so the next open() reads them again.
    void changed() { m_opened = 0; }

    // A new, empty register table in place of the old one, as the program starts with.
    void startAfresh()
    {
        m_context.reset();
        m_context = std::make_unique<TestRegisterContext>();
        m_opened = 0;
    }

private:
    Registers() = default;

    PrivateHome m_home;
    QTemporaryDir m_dir;
    ScriptedInteraction m_interaction;
    std::unique_ptr<TestRegisterContext> m_context = std::make_unique<TestRegisterContext>();
    QHash<QString, bool> m_written;
    int m_opened = 0;
};

// Opening a register: Load and the balances, on a new table, as at start-up. The counters give
// the resident memory before and after (free heap handed back first, so they count what the
// register holds), what that makes per row and per byte of the file, and the highest resident
// set while opening, above the one before.
void measureOpen(benchmark::State &state, const QString &path, int rows)
{
    Registers &registers = Registers::instance();
    std::size_t before = 0;
    std::size_t after = 0;
    std::size_t heapBefore = 0;
    std::size_t heapAfter = 0;
    std::size_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        registers.startAfresh();
        ProcessMemory::ReleaseFreeHeap();
        before = ProcessMemory::Resident();
        heapBefore = ProcessMemory::HeapInUse();
        ProcessMemory::ResetPeak();
        state.ResumeTiming();
        Load(path);
        GetAmounts();
        state.PauseTiming();
        peak = ProcessMemory::PeakResident();
        ProcessMemory::ReleaseFreeHeap();
        after = ProcessMemory::Resident();
        heapAfter = ProcessMemory::HeapInUse();
        state.ResumeTiming();
    }
    if (registers.table().RecordCount() != rows)
        state.SkipWithError("the register did not load whole");
    const double held = double(after) - double(before);
    state.counters["rss_before_MB"] = double(before) / megabyte;
    state.counters["rss_after_MB"] = double(after) / megabyte;
    state.counters["rss_peak_MB"] = double(peak) / megabyte;
    state.counters["file_B_per_row"] = double(QFileInfo(path).size()) / rows;
    state.counters["held_B_per_row"] = held / rows;
    state.counters["held_B_per_file_B"] = held / double(QFileInfo(path).size());
    state.counters["peak_B_per_row"] = (double(peak) - double(before)) / rows;
    state.counters["heap_B_per_row"] = (double(heapAfter) - double(heapBefore)) / rows;
}

void BM_Open(benchmark::State &state)
{
    const int rows = int(state.range(0));
    measureOpen(state, Registers::instance().file(rows, false), rows);
}

// Registers whose memory lies at the ends of what a row can take: rows of empty fields, the
// least a row holds; rows of a payee and a memo of 100 characters found nowhere else, the most
// a byte of the file becomes; and rows of three short texts found nowhere else, where each text's
// own allocation counts most.
enum class Shape { EmptyRows, LongTexts, ShortTexts };

QByteArray shapedRow(Shape shape, int row)
{
    const QByteArray number = QByteArray::number(row);
    switch (shape) {
    case Shape::EmptyRows:
        return "\a\a\a\a\a\a\ao\a\n";
    case Shape::LongTexts:
        return "\a\a" + number.leftJustified(100, 'p') + '\a'
               + number.leftJustified(100, 'm') + "\a\a1\a-1\ao\a\n";
    case Shape::ShortTexts:
        return "\at" + number + "\ap" + number + "\am" + number + "\a\a\a\ao\a\n";
    }
    return {};
}

void BM_OpenShaped(benchmark::State &state, Shape shape)
{
    const int rows = int(state.range(0));
    const QString path = Registers::instance().outputPath(
        QStringLiteral("shaped-%1-%2.pnl").arg(int(shape)).arg(rows));
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("the register could not be written");
            return;
        }
        file.write("\xEF\xBB\xBF"
                   "Date\aPay Type\aPayee\aMemo\aIncome\aExpense\aBalance\aCleared\a\n");
        for (int row = 0; row < rows; ++row)
            file.write(shapedRow(shape, row));
    }
    measureOpen(state, path, rows);
}

void BM_Load(benchmark::State &state, bool protectedFile)
{
    Registers &registers = Registers::instance();
    const int rows = int(state.range(0));
    const QString path = registers.file(rows, protectedFile);
    registers.changed();
    RegisterPassword = protectedFile ? password : QString();
    for (auto _ : state) {
        Load(path);
        benchmark::DoNotOptimize(registers.table().RecordCount());
    }
    RegisterPassword.clear();
    if (registers.table().RecordCount() != rows)
        state.SkipWithError("the register did not load whole");
}

void BM_Save(benchmark::State &state, bool protectedFile)
{
    Registers &registers = Registers::instance();
    registers.open(int(state.range(0)));
    const QString path = registers.outputPath(QStringLiteral("saved.pnl"));
    RegisterPassword = protectedFile ? password : QString();
    for (auto _ : state)
        Save(path);
    RegisterPassword.clear();
}

void BM_SaveCSV(benchmark::State &state)
{
    Registers &registers = Registers::instance();
    registers.open(int(state.range(0)));
    const QString path = registers.outputPath(QStringLiteral("exported.csv"));
    for (auto _ : state)
        SaveCSV(path);
}

// A protected file asks for its password each time; the answer is ready before the clock runs.
void BM_CheckPassword(benchmark::State &state, bool protectedFile)
{
    Registers &registers = Registers::instance();
    const QString path = registers.file(int(state.range(0)), protectedFile);
    for (auto _ : state) {
        if (protectedFile) {
            state.PauseTiming();
            registers.interaction().passwordAnswers.enqueue(password);
            state.ResumeTiming();
        }
        RegisterPassword.clear();
        if (!CheckPassword(path))
            state.SkipWithError("the password was refused");
    }
    RegisterPassword.clear();
}

// GetAmounts on the open register in the order given, with every balance changed: the first
// row's income differs on each run.
void measureGetAmounts(benchmark::State &state, const QString &order)
{
    Registers &registers = Registers::instance();
    registers.open(int(state.range(0)));
    TMemTable &table = registers.table();
    const RegisterFields fields(table);
    table.SetIndexFieldNames(order);
    double firstIncome = 1;
    for (auto _ : state) {
        state.PauseTiming();
        table.First();
        table.Edit();
        table.SetValue(fields.payType, QString());
        table.SetValue(fields.expense, QVariant());
        table.SetValue(fields.income, firstIncome);
        table.Post();
        firstIncome = firstIncome == 1 ? 2 : 1;
        state.ResumeTiming();
        GetAmounts();
    }
    table.SetIndexFieldNames(QStringLiteral("ID"));
    registers.changed();
}

void BM_GetAmounts(benchmark::State &state)
{
    measureGetAmounts(state, QStringLiteral("ID"));
}

// A register sorted by Balance: the walk rewrites the key of the order it follows.
void BM_GetAmountsUnderBalanceSort(benchmark::State &state)
{
    measureGetAmounts(state, QStringLiteral("Balance:AN"));
}

void BM_SortByPayee(benchmark::State &state)
{
    Registers &registers = Registers::instance();
    registers.open(int(state.range(0)));
    TMemTable &table = registers.table();
    for (auto _ : state) {
        table.SetIndexFieldNames(QStringLiteral("Payee:AN"));
        state.PauseTiming();
        table.SetIndexFieldNames(QStringLiteral("ID"));
        state.ResumeTiming();
    }
}

void BM_NextCheckHighest(benchmark::State &state)
{
    Registers &registers = Registers::instance();
    registers.open(int(state.range(0)));
    registers.context().Settings().WriteInteger(QStringLiteral("Preferences"),
                                                QStringLiteral("NewCheckNumbers"), 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(NextCheck());
}

} // namespace

BENCHMARK(BM_Open)->Arg(largeRegister)->Arg(hugeRegister)->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenShaped, EmptyRows, Shape::EmptyRows)->Arg(hugeRegister)->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenShaped, LongTexts, Shape::LongTexts)->Arg(hugeRegister)->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenShaped, ShortTexts, Shape::ShortTexts)->Arg(hugeRegister)
    ->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, Plain, false)->Arg(largeRegister)->Arg(hugeRegister)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, Protected, true)->Arg(largeRegister)->Arg(hugeRegister)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckPassword, Plain, false)->Arg(largeRegister)->Arg(hugeRegister)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CheckPassword, Protected, true)->Arg(largeRegister)->Arg(hugeRegister)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetAmounts)->Arg(largeRegister)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetAmountsUnderBalanceSort)->Arg(largeRegister)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByPayee)->Arg(largeRegister)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextCheckHighest)->Arg(largeRegister)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, Plain, false)->Arg(largeRegister)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, Protected, true)->Arg(largeRegister)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCSV)->Arg(largeRegister)->Unit(benchmark::kMillisecond);

// The settings store wants an application object, as in the program.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
