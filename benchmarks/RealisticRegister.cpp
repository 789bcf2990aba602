/*
 * Builds registers that come out the same on every run. A fixed-seed generator picks each row's
 * date step, payee, memo, and either an income or a pay type with an expense. GetAmounts then
 * works out the balances once, after every row is posted. WriteRealisticRegister fills the
 * installed context's table, saves it under a password swapped in only for the Save call, and
 * empties the table afterwards.
 */
#include "RealisticRegister.h"

#include "register/MemTable.h"
#include "register/RegisterContext.h"
#include "register/RegisterState.h"
#include "register/Utility.h"

#include <QDate>
#include <QRandomGenerator>
#include <QStringList>
#include <array>

namespace {

// The two empty strings make a blank memo twice as likely as any one text: 2 of the 20 picks.
const QStringList commonMemos = {
    QString(), QString(), QStringLiteral("Groceries"), QStringLiteral("Monthly bill"),
    QStringLiteral("Co-pay"), QStringLiteral("Fuel"), QStringLiteral("Rent"),
    QStringLiteral("Salary"), QStringLiteral("Birthday present"),
    QStringLiteral("Prescription refill"), QStringLiteral("Lunch"),
    QStringLiteral("Car insurance"), QStringLiteral("Paint and brushes"),
    QStringLiteral("School fees"), QStringLiteral("Subscription"), QStringLiteral("Cash"),
    QStringLiteral("Home repairs"), QStringLiteral("Gift for Mom"),
    QStringLiteral("Quarterly premium"), QStringLiteral("Books for class")};

const QStringList payTypeWords = {QStringLiteral("ATM"), QStringLiteral("Debit"),
                                  QStringLiteral("Transfer"), QStringLiteral("Online"),
                                  QStringLiteral("EFT"), QStringLiteral("Card")};

} // namespace

// 20 names times 10 trades.
QStringList RealisticPayees()
{
    const std::array<const char *, 20> names = {
        "Green Valley", "Oak Street", "Riverside", "Northern", "City", "Maple", "Summit",
        "Harbor", "Lakeside", "Pioneer", "Sunrise", "Westfield", "Cedar", "Golden Gate", "Elm",
        "Union", "Highland", "Brookside", "Liberty", "Parkview"};
    const std::array<const char *, 10> trades = {
        "Grocers", "Pharmacy", "Hardware", "Dental Care", "Auto Repair", "Bakery",
        "Insurance", "Power & Water", "Books", "Cafe"};
    QStringList payees;
    // Trade is the outer loop, so the list starts with the 20 grocers, "Green Valley Grocers"
    // first.
    for (const char *trade : trades) {
        for (const char *name : names)
            payees << QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(trade));
    }
    return payees;
}

void FillRealisticRegister(TMemTable &table, int rowCount)
{
    const QStringList payees = RealisticPayees();
    const RegisterFields fields(table);
    // The fixed seed is what makes every call with the same rowCount give the same rows.
    QRandomGenerator random(20240611);
    QDate date(1990, 1, 2);
    int check = 1000;
    GridUpdateGuard update(RegisterContext::current());
    table.Reserve(rowCount);
    for (int row = 0; row < rowCount; ++row) {
        // The step is 0, 1 or 2 days, so about one row in three keeps the date of the row before.
        date = date.addDays(random.bounded(3));
        table.Append();
        table.SetValue(fields.date, date);
        // Squaring a uniform pick makes the first payees the everyday ones.
        const quint32 pick = random.bounded(payees.size());
        // With 200 payees, picks 0 to 14 all give index 0 (196 / 200 = 0), while pick 199 gives
        // 198.
        table.SetValue(fields.payee, payees.at(qsizetype(pick * pick / quint32(payees.size()))));
        if (random.bounded(3) == 0)
            table.SetValue(fields.memo, QStringLiteral("Invoice %1, order %2")
                                            .arg(row + 10000)
                                            .arg(random.bounded(1000000)));
        else
            table.SetValue(fields.memo, commonMemos.at(random.bounded(commonMemos.size())));
        // Kinds 0–11 are incomes (12%), 12–56 numbered checks (45%), 57–59 voided checks (3%) and
        // 60–99 pay-type words (40%).
        const int kind = random.bounded(100);
        if (kind < 12) {
            // The upper bound is exclusive, so incomes run from 500.00 to 4999.99 and expenses
            // from 0.01 to 1499.99.
            table.SetValue(fields.income, random.bounded(50000, 500000) / 100.0);
        } else {
            const QString payType = kind < 57   ? QString::number(++check)
                                    : kind < 60 ? QStringLiteral("Void %1").arg(++check)
                                                : payTypeWords.at(
                                                      random.bounded(payTypeWords.size()));
            table.SetValue(fields.payType, payType);
            table.SetValue(fields.expense, random.bounded(1, 150000) / 100.0);
        }
        table.SetValue(fields.cleared, random.bounded(10) == 0);
        table.Post();
    }
    GetAmounts();
}

void WriteRealisticRegister(const QString &path, int rowCount, const QString &password)
{
    TMemTable &table = RegisterContext::current().Table();
    table.EmptyDataSet();
    FillRealisticRegister(table, rowCount);
    // The previous password is put back after Save, so later loads and saves keep the one they
    // had.
    const QString previous = RegisterPassword;
    RegisterPassword = password;
    Save(path);
    RegisterPassword = previous;
    table.EmptyDataSet();
}
