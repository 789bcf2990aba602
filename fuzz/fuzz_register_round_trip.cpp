// Save, then CheckPassword and Load, plain and protected, under several locales: the register
// read back holds the rows that were saved, field for field.
#include "FuzzSupport.h"

#include "ScriptedInteraction.h"
#include "TestRegisterContext.h"
#include "register/MemTable.h"
#include "register/Utility.h"

#include <QDate>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// The column order of every compared row: rowsOf reads the fields in this order, and
// reportChangedRows names a differing value by its index here.
const QStringList fieldNames = {
    QStringLiteral("Date"),   QStringLiteral("Pay Type"), QStringLiteral("Payee"),
    QStringLiteral("Memo"),   QStringLiteral("Income"),   QStringLiteral("Expense"),
    QStringLiteral("Balance"), QStringLiteral("Cleared"),
};

// The dates the transaction dialog accepts.
const QDate firstDate(100, 1, 1);
const QDate lastDate(9999, 12, 31);

// An amount as typed: whole cents, well within what the balances can sum.
QVariant consumeAmount(FuzzedDataProvider &input)
{
    // A false draw gives a null QVariant, an amount left blank.
    if (!input.ConsumeBool())
        return {};
    constexpr qint64 largest = 10'000'000'000'000;
    // The draw is whole cents between -10^13 and 10^13. For example, -250 becomes -2.5.
    return double(input.ConsumeIntegralInRange<qint64>(-largest, largest)) / 100.0;
}

// Texts are drawn as Latin-1 when the file is protected. A text that comes out empty is not set,
// so the field keeps the value it had after Append.
void appendConsumedRow(TMemTable &table, FuzzedDataProvider &input, bool latin1)
{
    table.Append();
    if (input.ConsumeBool())
        table.SetValue(QStringLiteral("Date"),
                       firstDate.addDays(input.ConsumeIntegralInRange<qint64>(
                           0, firstDate.daysTo(lastDate))));
    for (const char *field : {"Pay Type", "Payee", "Memo"}) {
        const QString text = ConsumeText(input, 40, latin1);
        if (!text.isEmpty())
            table.SetValue(QString::fromLatin1(field), text);
    }
    // Balance is drawn on its own and is not derived from Income and Expense, so the load is
    // checked against the stored value alone.
    for (const char *field : {"Income", "Expense", "Balance"})
        table.SetValue(QString::fromLatin1(field), consumeAmount(input));
    table.SetValue(QStringLiteral("Cleared"), input.ConsumeBool());
    table.Post();
}

// Shows the first row that came back changed, with the locale, and stops.
[[noreturn]] void reportChangedRows(const std::vector<QVariantList> &saved,
                                    const std::vector<QVariantList> &loaded)
{
    std::fprintf(stderr, "Rows changed in %s: %zu saved, %zu loaded\n",
                 qPrintable(QLocale().name()), saved.size(), loaded.size());
    // The loop compares only the rows both lists hold; a difference in row count shows in the
    // first line alone.
    for (std::size_t row = 0; row < std::min(saved.size(), loaded.size()); ++row) {
        for (qsizetype field = 0; field < fieldNames.size(); ++field) {
            const QVariant &before = saved[row].at(field);
            const QVariant &after = loaded[row].at(field);
            if (before != after)
                std::fprintf(stderr, "row %zu %s: saved \"%s\" (%s), loaded \"%s\" (%s)\n", row,
                             qPrintable(fieldNames.at(field)), qPrintable(before.toString()),
                             before.typeName(), qPrintable(after.toString()), after.typeName());
        }
    }
    // Aborting makes the fuzzer keep this input as a failing case.
    std::abort();
}

// Snapshot of each row as QVariants in fieldNames order; the round trip is judged by QVariant
// equality of these lists.
std::vector<QVariantList> rowsOf(const TMemTable &table)
{
    std::vector<QVariantList> rows;
    for (int row = 0; row < table.RecordCount(); ++row) {
        QVariantList values;
        for (const QString &field : fieldNames)
            values << table.ValueAt(row, table.FieldIndex(field));
        rows.push_back(values);
    }
    return rows;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // This is drawn first, and it decides both whether there is a password and whether texts are
    // limited to Latin-1.
    const bool protectedFile = input.ConsumeBool();
    QLocale::setDefault(ConsumeLocale(input));
    // The leading "k" keeps a protected file's password from being empty; a plain file has the
    // empty password.
    const QString password = protectedFile ? QStringLiteral("k") + ConsumeText(input, 8, true)
                                           : QString();
    // No bytes are written here; the call only yields a path in the fuzzing folder for Save to
    // fill.
    const QString fileName = WriteInputFile(nullptr, 0);

    std::vector<QVariantList> saved;
    {
        // The first context is destroyed at the end of this block, before the second is made, so
        // the load starts from a fresh register.
        TestRegisterContext context;
        const int rowCount = input.ConsumeIntegralInRange(0, 12);
        for (int row = 0; row < rowCount; ++row)
            appendConsumedRow(context.Table(), input, protectedFile);
        saved = rowsOf(context.Table());
        RegisterPassword = password;
        Save(fileName);
    }
    TestRegisterContext context; // starts with no password, as the program does
    ScriptedInteraction answers;
    // This answers any password prompt CheckPassword raises; for a plain file the answer is the
    // empty text.
    answers.passwordAnswers << password;
    if (!CheckPassword(fileName))
        std::abort();
    Load(fileName);
    // Load must leave the same password in RegisterPassword that the save used.
    if (RegisterPassword != password)
        std::abort();
    if (const auto loaded = rowsOf(context.Table()); loaded != saved)
        reportChangedRows(saved, loaded);
    return 0;
}
