// Text rules, pay-type kinds, the running balances with the two totals, and the next check
// number of the open register.
#include "Utility.h"

#include "MemTable.h"
#include "RegisterContext.h"
#include "platform/PennyloftError.h"
#include "settings/IniText.h"
#include "settings/PrefsIniFile.h"

#include <limits>
#include <optional>
#include <vector>

namespace {

const QString actualPrefix = QStringLiteral(" Actual Balance:  ");
const QString bankPrefix = QStringLiteral(" Bank Balance:  ");

// The number of a row for NextCheck: a voided check counts with its number.
int rowNumber(QStringView payType)
{
    if (IsVoid(payType))
        return IntegerValue(payType.toString().remove(QStringLiteral("Void")));
    return IntegerValue(payType);
}

// Sets Balance of the current row; an unchanged balance spares the row an edit. The row keeps
// its place under a Balance sort: the balance is the running sum of the order it stands in.
void writeBalance(TMemTable &table, int balanceField, double balance)
{
    const int row = table.RecNo() - 1;
    if (!table.IsNullAt(row, balanceField) && table.FloatAt(row, balanceField) == balance)
        return;
    table.PostValue(balanceField, balance, TMemTable::RowPlace::Kept);
}

enum class BalanceKind { Running, Bank };

[[noreturn]] void throwBeyondRange(int row, BalanceKind kind)
{
    throw PennyloftError(
        QStringLiteral("The %1 at transaction %2 would be beyond what a register can hold "
                       "(up to %3 either way).")
            .arg(kind == BalanceKind::Running ? QStringLiteral("running balance")
                                              : QStringLiteral("bank balance"),
                 QString::number(row + 1), FixedToMoneyText(MoneyLimit - 100)));
}

// A checked sum: the running balances and totals stay below MoneyLimit either way.
inline void addToBalance(qint64 &balance, qint64 amount, int row, BalanceKind kind)
{
    if (!AddMoney(balance, amount)) [[unlikely]]
        throwBeyondRange(row, kind);
}

} // namespace

QStringView TrimmedView(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 0x20)
        --last;
    return text.sliced(first, last - first);
}

QString TrimText(const QString &text)
{
    const QStringView trimmed = TrimmedView(text);
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

int IntegerValue(QStringView text)
{
    return IniText::ParseInteger(text).value_or(0);
}

bool IsVoid(QStringView text)
{
    // Compared by hand: the general search costs more than the test itself, and the balances
    // make the test on every row.
    return text.size() >= 4 && text[0] == u'V' && text[1] == u'o' && text[2] == u'i'
           && text[3] == u'd';
}

TPayTypeKind GetPayType(const QString &payType)
{
    QString text = TrimText(payType);
    if (text.isEmpty())
        return ptkBlank;
    if (IntegerValue(text) != 0)
        return ptkCheckNumber;
    if (IsVoid(text)) {
        text.remove(QStringLiteral("Void "));
        return IntegerValue(text) != 0 ? ptkVoidedCheck : ptkOther;
    }
    return ptkOther;
}

void GetAmounts()
{
    RegisterContext &context = RegisterContext::current();
    TMemTable &table = context.Table();
    GridUpdateGuard update(context);
    const RegisterFields fields(table);

    // What a row adds to the actual balance and, when cleared, to the bank balance. An expense
    // decides over an income; a voided check adds nothing, by the void test on the trimmed pay
    // type for the actual balance and on the pay type as stored for the bank balance. Only the
    // fields that matter are read: every read of a large register costs.
    struct RowAmounts
    {
        qint64 actual = 0;
        qint64 bank = 0;
    };
    auto amountsOf = [&](int row) {
        RowAmounts amounts;
        const bool cleared = table.BooleanAt(row, fields.cleared);
        if (!table.IsNullAt(row, fields.expense)) {
            const QStringView payType = table.TextRefAt(row, fields.payType);
            const qint64 amount = -ToFixed(table.FloatAt(row, fields.expense));
            if (!IsVoid(TrimmedView(payType)))
                amounts.actual = amount;
            if (cleared && !IsVoid(payType))
                amounts.bank = amount;
        } else if (!table.IsNullAt(row, fields.income)) {
            amounts.actual = ToFixed(table.FloatAt(row, fields.income));
            if (cleared)
                amounts.bank = amounts.actual;
        }
        return amounts;
    };

    // First puts every row changed inside the bracket at its place, so the walk follows the
    // order the grid shows. The rows' amounts are read first in the order the table keeps them
    // in memory: under a title sort the walk would visit memory in no order, which costs a
    // large register more than the sums do. An amount too large to be held is left for the
    // walk to meet, so that the error is the one the order shown gives.
    table.First();
    const int count = table.RecordCount();
    std::vector<std::optional<RowAmounts>> amountsByRow(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index) {
        const int row = table.RowInStorageOrder(index);
        try {
            amountsByRow[size_t(row)] = amountsOf(row);
        } catch (const PennyloftError &) {
        }
    }

    // Every row is visited once and keeps its place, also under a Balance sort, which thus
    // orders the rows by the balances they had when it was chosen or a row last took its place.
    qint64 actual = 0;
    qint64 bank = 0;
    for (int row = 0; row < count; ++row, table.Next()) {
        const std::optional<RowAmounts> &read = amountsByRow[size_t(row)];
        const RowAmounts amounts = read ? *read : amountsOf(row); // throws what it met
        addToBalance(actual, amounts.actual, row, BalanceKind::Running);
        addToBalance(bank, amounts.bank, row, BalanceKind::Bank);
        writeBalance(table, fields.balance, FromFixed(actual));
    }
    if (count > 0) {
        table.Last();
        table.Next(); // sets the end flag on the last row
    }
    // The totals change only when every sum could be held.
    context.SetActualText(actualPrefix + FloatToMoneyText(FromFixed(actual)));
    context.SetBankText(bankPrefix + FloatToMoneyText(FromFixed(bank)));
}

int NextCheck()
{
    RegisterContext &context = RegisterContext::current();
    TMemTable &table = context.Table();
    // The rows are read by position, so the current row never moves.
    const int mode = context.Settings().ReadInteger(QStringLiteral("Preferences"),
                                                    QStringLiteral("NewCheckNumbers"), 1);
    const int payTypeField = table.FieldIndex(QStringLiteral("Pay Type"));
    const int count = table.RecordCount();
    int base = 0;
    if (mode == 0 && count > 0) {
        base = rowNumber(table.TextRefAt(count - 1, payTypeField));
    } else if (mode == 1) {
        // The highest number, whatever the order: read as the table keeps the rows in memory.
        for (int index = 0; index < count; ++index) {
            const int row = table.RowInStorageOrder(index);
            base = std::max(base, rowNumber(table.TextRefAt(row, payTypeField)));
        }
    }
    // Check numbers run from 1 to 2147483647: a negative last number starts again at 1, and no
    // number follows the highest.
    if (base == std::numeric_limits<int>::max())
        return 0;
    return std::max(base, 0) + 1;
}
