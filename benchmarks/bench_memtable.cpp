// The memory table on its own: filling 100,000 rows under a title sort, sorting them by a text
// and by a number, and finding a row by ID.
#include "register/MemTable.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int rowCount = 100000;

// The sort order is set before any row goes in, so every Post lands under that index. Payee
// numbers (i * 7919) % 1000 give 1000 distinct payees in a scattered order. Incomes (i * 31) % 977
// give the values 0 to 976.
std::unique_ptr<TMemTable> FilledTable(const QString &indexFieldNames)
{
    std::unique_ptr<TMemTable> table(CreateRegisterTable());
    table->SetIndexFieldNames(indexFieldNames);
    const int payee = table->FieldIndex(QStringLiteral("Payee"));
    const int income = table->FieldIndex(QStringLiteral("Income"));
    // BeginUpdate and EndUpdate bracket the whole fill.
    table->BeginUpdate();
    for (int i = 0; i < rowCount; ++i) {
        table->Append();
        table->SetValue(payee, QStringLiteral("Payee %1").arg((i * 7919) % 1000));
        table->SetValue(income, double((i * 31) % 977));
        table->Post();
    }
    table->EndUpdate();
    return table;
}

void BM_FillUnderSort(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FilledTable(QStringLiteral("Payee:DN")));
}

void BM_SortByText(benchmark::State &state)
{
    const auto table = FilledTable(QStringLiteral("ID"));
    // The direction flips on each run, so every SetIndexFieldNames call really reorders the rows.
    // Setting the same order twice would not.
    bool ascending = true;
    for (auto _ : state) {
        table->SetIndexFieldNames(ascending ? QStringLiteral("Payee:AN")
                                            : QStringLiteral("Payee:DN"));
        ascending = !ascending;
    }
}

void BM_SortByNumber(benchmark::State &state)
{
    const auto table = FilledTable(QStringLiteral("ID"));
    bool ascending = true;
    for (auto _ : state) {
        table->SetIndexFieldNames(ascending ? QStringLiteral("Income:AN")
                                            : QStringLiteral("Income:DN"));
        ascending = !ascending;
    }
}

void BM_LocateById(benchmark::State &state)
{
    // The table is kept sorted by payee, so Locate searches by ID on rows that are not in ID
    // order.
    const auto table = FilledTable(QStringLiteral("Payee:AN"));
    int id = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table->Locate(QStringLiteral("ID"), id));
        // IDs cycle through 1 to rowCount: after 100000, 100000 % 100000 + 1 gives 1 again.
        id = id % rowCount + 1;
    }
}

} // namespace

BENCHMARK(BM_FillUnderSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocateById)->Unit(benchmark::kMicrosecond);
