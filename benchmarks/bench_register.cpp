// The register store on a large register: 100,000 rows with realistic texts, a tenth cleared.
#include "PrivateHome.h"
#include "TestRegisterContext.h"
#include "register/MemTable.h"
#include "register/Utility.h"
#include "settings/PrefsIniFile.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int rowCount = 100000;

// One register shared by every benchmark, built once.
class LargeRegister
{
public:
    static LargeRegister &instance()
    {
        static LargeRegister largeRegister;
        return largeRegister;
    }

    TestRegisterContext &context() { return *m_context; }
    TMemTable &table() { return m_context->Table(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    LargeRegister();

    PrivateHome m_home;
    QTemporaryDir m_dir;
    std::unique_ptr<TestRegisterContext> m_context;
};

LargeRegister::LargeRegister()
    : m_context(std::make_unique<TestRegisterContext>())
{
    const QStringList payees = {
        "Green Valley Grocers", "City Water & Power", "Dr. Amelia Hart", "Shell Station #4411",
        "Rent - Oak Street Apartments", "Employer Payroll", "Corner Bakery", "Mobile Phone Co.",
        "Pharmacy Plus", "Books & Beans Cafe", "Insurance Mutual", "Hardware Depot",
        "Little League Fees", "Streaming Service", "Veterinary Clinic", "Credit Union Loan"};
    const QStringList memos = {"Groceries for the week", "Monthly bill", "Co-pay", "Fuel",
                               "Rent for the month", "Salary", "", "Birthday cake",
                               "Prescription refill", "Coffee with Sam", "Car insurance",
                               "Paint and brushes", "Spring season", "Subscription"};
    const QStringList words = {"ATM", "Debit", "Transfer", "Online"};
    QRandomGenerator random(42);
    TMemTable &table = m_context->Table();
    GridUpdateGuard update(*m_context);
    QDate date(2010, 1, 1);
    int check = 1000;
    for (int row = 0; row < rowCount; ++row) {
        if (row % 30 == 0)
            date = date.addDays(1);
        table.Append();
        table.SetValue(QStringLiteral("Date"), date);
        table.SetValue(QStringLiteral("Payee"), payees.at(random.bounded(payees.size())));
        table.SetValue(QStringLiteral("Memo"), memos.at(random.bounded(memos.size())));
        const double amount = random.bounded(1, 250000) / 100.0;
        if (row % 10 == 5) {
            table.SetValue(QStringLiteral("Pay Type"), QString());
            table.SetValue(QStringLiteral("Income"), amount * 8);
        } else {
            const int kind = random.bounded(10);
            const QString payType = kind < 6    ? QString::number(++check)
                                    : kind == 6 ? QStringLiteral("Void %1").arg(++check)
                                                : words.at(random.bounded(words.size()));
            table.SetValue(QStringLiteral("Pay Type"), payType);
            table.SetValue(QStringLiteral("Expense"), amount);
        }
        table.SetValue(QStringLiteral("Cleared"), row % 10 == 0);
        table.Post();
    }
    GetAmounts();
    Save(path("plain.pnl"));
    RegisterPassword = QStringLiteral("Open Sesame");
    Save(path("protected.pnl"));
    RegisterPassword.clear();
    // The walks see the register as Open leaves it.
    Load(path("plain.pnl"));
    GetAmounts();
}

void saveRegister(benchmark::State &state, const QString &password, const QString &name)
{
    LargeRegister &large = LargeRegister::instance();
    RegisterPassword = password;
    for (auto _ : state)
        Save(large.path(name));
    RegisterPassword.clear();
}

void loadRegister(benchmark::State &state, const QString &password, const QString &name)
{
    LargeRegister &large = LargeRegister::instance();
    RegisterPassword = password;
    for (auto _ : state) {
        Load(large.path(name));
        benchmark::DoNotOptimize(large.table().RecordCount());
    }
    RegisterPassword.clear();
    if (large.table().RecordCount() != rowCount)
        state.SkipWithError("the register did not load whole");
}

void BM_SavePlain(benchmark::State &state)
{
    saveRegister(state, QString(), QStringLiteral("out-plain.pnl"));
}

void BM_LoadPlain(benchmark::State &state)
{
    loadRegister(state, QString(), QStringLiteral("plain.pnl"));
}

void BM_SaveProtected(benchmark::State &state)
{
    saveRegister(state, QStringLiteral("Open Sesame"), QStringLiteral("out-protected.pnl"));
}

void BM_LoadProtected(benchmark::State &state)
{
    loadRegister(state, QStringLiteral("Open Sesame"), QStringLiteral("protected.pnl"));
}

// Every balance changes: the first row becomes an income that differs on each run.
void BM_GetAmounts(benchmark::State &state)
{
    TMemTable &table = LargeRegister::instance().table();
    double firstIncome = 1;
    for (auto _ : state) {
        state.PauseTiming();
        table.First();
        table.Edit();
        table.SetValue(QStringLiteral("Pay Type"), QString());
        table.SetValue(QStringLiteral("Expense"), QVariant());
        table.SetValue(QStringLiteral("Income"), firstIncome);
        table.Post();
        firstIncome = firstIncome == 1 ? 2 : 1;
        state.ResumeTiming();
        GetAmounts();
    }
}

void BM_SortByPayee(benchmark::State &state)
{
    TMemTable &table = LargeRegister::instance().table();
    for (auto _ : state) {
        table.SetIndexFieldNames(QStringLiteral("Payee:AN"));
        state.PauseTiming();
        table.SetIndexFieldNames(QStringLiteral("ID"));
        state.ResumeTiming();
    }
}

void BM_NextCheckHighest(benchmark::State &state)
{
    LargeRegister::instance().context().Settings().WriteInteger(
        QStringLiteral("Preferences"), QStringLiteral("NewCheckNumbers"), 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(NextCheck());
}

} // namespace

// The walks run first, on the register as one Open leaves it: dozens of loads in a row leave the
// heap (and with it the rows) spread far wider, which slows every later walk.
BENCHMARK(BM_GetAmounts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByPayee)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextCheckHighest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveProtected)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProtected)->Unit(benchmark::kMillisecond);

// The settings store wants an application object, as in the program.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
