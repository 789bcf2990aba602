// Running balances with the two status-bar totals, and the next check number.
#include "ExactDecimal.h"
#include "PrivateHome.h"
#include "TestRegisterContext.h"
#include "platform/PennyloftError.h"
#include "register/MemTable.h"
#include "register/Utility.h"
#include "settings/PrefsIniFile.h"

#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {

// One transaction as fill writes it. An empty QVariant leaves that amount blank, and only cleared
// rows count toward the bank balance.
struct Row
{
    QString payType;
    QVariant income;
    QVariant expense;
    bool cleared = false;
    QString payee = QStringLiteral("Payee");
};

using Rows = QList<Row>;

// Ten-thousandths holding whole cents as number text ("12.5") and as a total ("12.50").
QString exactNumberText(qint64 amount)
{
    const QString sign = amount < 0 ? QStringLiteral("-") : QString();
    // The amount is in ten-thousandths, so dividing by 100 gives whole cents and drops any finer
    // digits. For example, -125000 gives 1250 cents and then "-12".
    const qint64 cents = std::abs(amount) / 100;
    QString text = sign + QString::number(cents / 100);
    // A whole-dollar amount gets no decimal part: 1000000 becomes "100".
    if (cents % 100 != 0)
        text += QString::asprintf(".%02lld", cents % 100).remove(QRegularExpression("0$"));
    return text;
}

// Always shows two decimals, and leaves out the whole part below one dollar. For example, 5000 is
// 50 cents, shown as ".50", and -5000 becomes "-.50".
QString exactTotalText(qint64 amount)
{
    const qint64 cents = std::abs(amount) / 100;
    return (amount < 0 ? QStringLiteral("-") : QString())
           + (cents >= 100 ? QString::number(cents / 100) : QString())
           + QString::asprintf(".%02lld", cents % 100);
}

// The status-bar text for the actual balance: label, two blanks, amount.
QString actual(const char *amount)
{
    return QStringLiteral(" Actual Balance:  ") + QLatin1String(amount);
}

QString bank(const char *amount)
{
    return QStringLiteral(" Bank Balance:  ") + QLatin1String(amount);
}

} // namespace

Q_DECLARE_METATYPE(Rows)

class BalancesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyRegister();
    void balances_data();
    void balances();
    void balancesExactNearTheLimit_data();
    void balancesExactNearTheLimit();
    void sortedOrderGivesRunningBalances();
    void sortByBalanceVisitsEveryRowOnce();
    void failureClosesTheBracket();
    void sumsBeyondRangeAreRefused_data();
    void sumsBeyondRangeAreRefused();
    void nextCheck_data();
    void nextCheck();
    void nextCheckKeepsCurrentRow();

private:
    void fill(const Rows &rows);
    QList<double> balancesInOrder();

    std::unique_ptr<PrivateHome> m_home;
    std::unique_ptr<TestRegisterContext> m_context;
};

// The C locale gives a dot separator and no grouping, which the expected texts rely on. Each test
// starts with a fresh home and register context.
void BalancesTest::init()
{
    QLocale::setDefault(QLocale::c());
    m_home = std::make_unique<PrivateHome>();
    m_context = std::make_unique<TestRegisterContext>();
}

// Destroys the context before the home, the reverse of the order init created them.
void BalancesTest::cleanup()
{
    m_context.reset();
    m_home.reset();
}

void BalancesTest::fill(const Rows &rows)
{
    for (const Row &row : rows) {
        m_context->appendRow({{QStringLiteral("Pay Type"), row.payType},
                              {QStringLiteral("Payee"), row.payee},
                              {QStringLiteral("Income"), row.income},
                              {QStringLiteral("Expense"), row.expense},
                              {QStringLiteral("Cleared"), row.cleared}});
    }
}

// Reads Balance by row position in the table's current order. A sorted index therefore yields
// balances in the order the grid shows.
QList<double> BalancesTest::balancesInOrder()
{
    TMemTable &table = m_context->Table();
    QList<double> balances;
    for (int row = 0; row < table.RecordCount(); ++row)
        balances << table.ValueAt(row, table.FieldIndex(QStringLiteral("Balance"))).toDouble();
    return balances;
}

// An empty register shows zero totals and proposes check 1.
void BalancesTest::emptyRegister()
{
    // With no rows, both totals read ".00" and the update depth returns to zero.
    GetAmounts();
    QCOMPARE(m_context->actualText, actual(".00"));
    QCOMPARE(m_context->bankText, bank(".00"));
    QCOMPARE(m_context->updateDepth, 0);
    QCOMPARE(NextCheck(), 1);
}

// Expense decides, voided checks count nothing (trimmed for the actual, as stored for the bank
// balance), rows without amounts carry the balance on.
void BalancesTest::balances_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QList<double>>("expected");
    QTest::addColumn<QString>("actualText");
    QTest::addColumn<QString>("bankText");

    const QVariant none;
    // The uncleared check of 25.50 lowers the actual balance to 74.50. The bank balance counts
    // only the cleared 100.
    QTest::newRow("income then check, first cleared")
        << Rows{{"", 100.0, none, true}, {"101", none, 25.5, false}}
        << QList<double>{100, 74.5} << actual("74.50") << bank("100.00");
    QTest::newRow("voided check")
        << Rows{{"", 100.0, none, true}, {"Void 102", none, 10.0, true}}
        << QList<double>{100, 100} << actual("100.00") << bank("100.00");
    // Here the bank balance still subtracts the check: 100 - 10 = 90.
    QTest::newRow("voided check with leading blank")
        << Rows{{"", 100.0, none, true}, {" Void 102", none, 10.0, true}}
        << QList<double>{100, 100} << actual("100.00") << bank("90.00");
    // Lower-case "void" is not a voided check, so 100 - 10 = 90. With nothing cleared, the bank
    // balance is ".00".
    QTest::newRow("lower-case void counts")
        << Rows{{"", 100.0, none, false}, {"void 102", none, 10.0, false}}
        << QList<double>{100, 90} << actual("90.00") << bank(".00");
    QTest::newRow("no amounts")
        << Rows{{"", 100.0, none, false}, {"ATM", none, none, true}}
        << QList<double>{100, 100} << actual("100.00") << bank(".00");
    // The income of 50 on this row is ignored: 100 - 20 = 80.
    QTest::newRow("both amounts: minus the expense")
        << Rows{{"", 100.0, none, false}, {"ATM", 50.0, 20.0, false}}
        << QList<double>{100, 80} << actual("80.00") << bank(".00");
    QTest::newRow("negative total") << Rows{{"101", none, 12.5, true}} << QList<double>{-12.5}
                                    << actual("-12.50") << bank("-12.50");
    // The stored balances keep 0.375 unrounded. Only the total text is shown to the cent.
    QTest::newRow("below one, half away from zero")
        << Rows{{"", 0.375, none, false}, {"", 0.125, none, false}} << QList<double>{0.375, 0.5}
        << actual(".50") << bank(".00");
    QTest::newRow("fixed-point sum, no thousands separator")
        << Rows{{"", 0.1, none, false}, {"", 0.2, none, false}, {"", 1234.2, none, false}}
        << QList<double>{0.1, 0.3, 1234.5} << actual("1234.50") << bank(".00");
    // 5e12 + 4999999999999.99 reaches the largest balance a register accepts. One cent more is
    // refused, as the range tests show.
    QTest::newRow("largest balance")
        << Rows{{"", 5000000000000.0, none, true}, {"", 4999999999999.99, none, true}}
        << QList<double>{5e12, 9999999999999.99} << actual("9999999999999.99")
        << bank("9999999999999.99");
}

void BalancesTest::balances()
{
    QFETCH(Rows, rows);
    QFETCH(QList<double>, expected);
    QFETCH(QString, actualText);
    QFETCH(QString, bankText);
    fill(rows);
    // The walk starts at the first row. Afterwards RecNo, which counts from 1, equals the row
    // count.
    m_context->Table().First();
    GetAmounts();
    QCOMPARE(balancesInOrder(), expected);
    QCOMPARE(m_context->actualText, actualText);
    QCOMPARE(m_context->bankText, bankText);
    // The last row is current with the end flag set; the grid's bracket is closed.
    QCOMPARE(m_context->Table().RecNo(), rows.size());
    QVERIFY(m_context->Table().Eof());
    QCOMPARE(m_context->updateDepth, 0);
    // GetAmounts must have opened at least one grid bracket, and it must have closed all of them.
    QVERIFY(m_context->updateBrackets > 0);
}

void BalancesTest::balancesExactNearTheLimit_data()
{
    // Signed amounts: a plus is an income, a minus an expense of that size; "i-" is an income
    // stored negative, which moves the balance down.
    QTest::addColumn<QStringList>("amounts");
    // The running sums are 9999999999999.99, then 12.49, then 950000000012.5, then 12.5.
    QTest::newRow("large income, then expenses down to cents")
        << QStringList{"+9999999999999.99", "-9999999999987.5", "+950000000000.01",
                       "-950000000000"};
    QTest::newRow("large expense, back across zero")
        << QStringList{"-9999999999999.99", "+9999999999999.98", "-450000000000.03",
                       "+450000000000.04", "+900000000000.07", "-900000000000.06"};
    // "i-" does not start with '-', so the amount is taken as an income whose text is negative.
    // That subtracts 5541465363297.47.
    QTest::newRow("swinging across zero")
        << QStringList{"+4458534636682.53", "-8917069273365.06", "+9999999999980.01",
                       "i-5541465363297.47", "-0.02"};
}

// Catches balances and totals that gain digits beyond the cents (12.4896 for 12.49) once the
// amounts pass about 4.5 * 10^11: each balance's text and both totals are those of exact
// decimal arithmetic.
void BalancesTest::balancesExactNearTheLimit()
{
    QFETCH(QStringList, amounts);
    QStringList expectedBalances;
    qint64 sum = 0;
    for (const QString &signedAmount : amounts) {
        // Dropping the first character leaves the number text, including the '-' of an "i-" entry.
        const QString text = signedAmount.mid(1);
        double value = 0;
        // The register gets the parsed double, while the expected sum comes from the same text
        // through integer arithmetic.
        QVERIFY(ParseNumberText(text, value));
        if (signedAmount.startsWith(u'-')) {
            // Expenses use pay type "101". Every row is cleared, so the bank total must match the
            // actual total.
            fill({{"101", QVariant(), value, true}});
            sum -= ExactTenThousandths(text);
        } else {
            fill({{"", value, QVariant(), true}});
            sum += ExactTenThousandths(text);
        }
        // Records the exact running sum after each row, for comparison with that row's balance.
        expectedBalances << exactNumberText(sum);
    }
    GetAmounts();
    QStringList balances;
    for (const double balance : balancesInOrder())
        balances << NumberText(balance);
    QCOMPARE(balances, expectedBalances);
    QCOMPARE(m_context->actualText, actual(qPrintable(exactTotalText(sum))));
    QCOMPARE(m_context->bankText, bank(qPrintable(exactTotalText(sum))));
}

// After a title sort the running balance follows the order the grid shows.
void BalancesTest::sortedOrderGivesRunningBalances()
{
    const QVariant none;
    fill({{"", 100.0, none, false, "Cafe"}, {"101", none, 30.0, false, "Bakery"},
          {"102", none, 5.0, false, "Deli"}});
    m_context->Table().SetIndexFieldNames(QStringLiteral("Payee:AN"));
    GetAmounts();
    // Sorted by payee the order is Bakery, Cafe, Deli, so the balances run -30, then 70, then 65.
    QCOMPARE(balancesInOrder(), (QList<double>{-30, 70, 65}));
}

// Ordered by Balance, every row gets the running sum of the order that held when the walk
// began, although each write moves rows.
void BalancesTest::sortByBalanceVisitsEveryRowOnce()
{
    const QVariant none;
    fill({{"", 10.0, none}, {"", 20.0, none}, {"", 30.0, none}, {"101", none, 100.0}});
    TMemTable &table = m_context->Table();
    // Stale balances that put the rows in the reverse of entry order.
    const QList<double> stale = {4, 3, 2, 1};
    // The stale balances are written in entry order, before any sort index is set.
    table.First();
    for (double balance : stale) {
        table.Edit();
        table.SetValue(QStringLiteral("Balance"), balance);
        table.Post();
        table.Next();
    }
    // Sorting by Balance puts the rows in the order 1, 2, 3, 4 of their stale values. The check
    // therefore comes first and 10 comes last.
    table.SetIndexFieldNames(QStringLiteral("Balance:AN"));
    GetAmounts(); // walk order: the check, 30, 20, 10 -> -100, -70, -50, -40

    // Results are keyed by ID because writing each new balance moves the rows within the Balance
    // order.
    QHash<int, double> balanceById;
    for (int row = 0; row < table.RecordCount(); ++row)
        balanceById[table.ValueAt(row, table.FieldIndex(QStringLiteral("ID"))).toInt()] =
            table.ValueAt(row, table.FieldIndex(QStringLiteral("Balance"))).toDouble();
    QCOMPARE(balanceById, (QHash<int, double>{{4, -100}, {3, -70}, {2, -50}, {1, -40}}));
    // The sort index is still the one set before the walk.
    QCOMPARE(table.IndexFieldNames(), QStringLiteral("Balance:AN"));
    // The actual total is the final sum, 60 - 100.
    QCOMPARE(m_context->actualText, actual("-40.00"));
}

// An amount past the fixed-point range fails loudly and still closes the grid's bracket.
void BalancesTest::failureClosesTheBracket()
{
    // An expense of 1e300 cannot be held at all. GetAmounts throws, and the bracket depth must
    // still return to zero.
    fill({{"101", QVariant(), 1e300}});
    QVERIFY_THROWS_EXCEPTION(PennyloftError, GetAmounts());
    QCOMPARE(m_context->updateDepth, 0);
}

// A sum the register cannot hold to the cent, wrapped or not, is an error naming the transaction;
// the totals keep what they showed.
void BalancesTest::sumsBeyondRangeAreRefused_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("message");

    const QVariant none;
    // Twice this amount is 1e13, one cent past the largest balance.
    const QVariant half = 5e12;
    QTest::newRow("two incomes reach the limit")
        << Rows{{"", half, none}, {"", half, none}}
        << "The running balance at transaction 2 would be beyond what a register can hold (up "
           "to 9999999999999.99 either way).";
    // The sum 9999999999999.996 rounds to 1e13 at the cent, so it is refused.
    QTest::newRow("a sum that rounds to the limit at the cent")
        << Rows{{"", half, none}, {"", 4999999999999.996, none}}
        << "The running balance at transaction 2";
    // Two expenses of half reach -1e13 on the negative side.
    QTest::newRow("below the limit on the negative side")
        << Rows{{"ATM", none, half}, {"ATM", none, half}}
        << "The running balance at transaction 2";
    // A single amount of 5e14 is already beyond the limit, so the error names transaction 1.
    QTest::newRow("one amount beyond the limit")
        << Rows{{"", 5e14, none}, {"", 5e14, none}} << "The running balance at transaction 1";
    // 922337203685477 is the qint64 maximum divided by 10000, with the remainder dropped.
    QTest::newRow("64-bit sum would wrap")
        << Rows{{"", 9999999999999.0, none}, {"", 922337203685477.0, none}}
        << "The running balance at transaction 2";
    // The actual balance goes 5e12, then 0, then 5e12 and stays in range. The cleared rows sum to
    // 1e13, so only the bank balance fails.
    QTest::newRow("only the bank balance")
        << Rows{{"", half, none, true}, {"ATM", none, half}, {"", half, none, true}}
        << "The bank balance at transaction 3";
}

void BalancesTest::sumsBeyondRangeAreRefused()
{
    QFETCH(Rows, rows);
    QFETCH(QString, message);
    fill(rows);
    // Both totals are preset so the test can show that a failed GetAmounts leaves them unchanged.
    m_context->actualText = m_context->bankText = QStringLiteral("before");
    try {
        GetAmounts();
        QFAIL("no error");
    } catch (const PennyloftError &error) {
        // Only a prefix of the message is compared, so most rows give just the transaction part.
        QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
    }
    QCOMPARE(m_context->actualText, QStringLiteral("before"));
    QCOMPARE(m_context->bankText, QStringLiteral("before"));
    QCOMPARE(m_context->updateDepth, 0);
}

void BalancesTest::nextCheck_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("payTypes");
    QTest::addColumn<int>("next");
    // The highest check number is 105, taken from the voided entry. ATM, the empty pay type and -7
    // add nothing, so the result is 106.
    QTest::newRow("highest") << 1 << QStringList{"101", "Void 105", "ATM", "", "-7"} << 106;
    // In mode 0 the last row decides. An income there gives 1.
    QTest::newRow("last is an income") << 0 << QStringList{"101", ""} << 1;
    QTest::newRow("last is voided") << 0 << QStringList{"101", "Void 105"} << 106;
    // No blank is needed after "Void": 12 leads to 13.
    QTest::newRow("last is voided without blank") << 0 << QStringList{"101", "Void12"} << 13;
    QTest::newRow("highest by default") << -99 << QStringList{"7", "3"} << 8;
    // Modes other than 0 and 1, once they are written, give 1.
    QTest::newRow("unknown mode 2") << 2 << QStringList{"101"} << 1;
    QTest::newRow("unknown mode -1") << -1 << QStringList{"101"} << 1;
    QTest::newRow("only negatives") << 1 << QStringList{"-7", "ATM"} << 1;
    // Only 1 to 2147483647 are check numbers: nothing after the highest, 1 after a negative one.
    QTest::newRow("highest is the largest") << 1 << QStringList{"2147483647", "5"} << 0;
    QTest::newRow("last is the largest") << 0 << QStringList{"5", "$7FFFFFFF"} << 0;
    QTest::newRow("last voided is the largest") << 0 << QStringList{"Void 2147483647"} << 0;
    QTest::newRow("below the largest") << 1 << QStringList{"2147483646"} << 2147483647;
    QTest::newRow("last is negative") << 0 << QStringList{"5", "-7"} << 1;
    // "$FFFFFFFF" reads as -1, so the result is 1, as after any negative number.
    QTest::newRow("last is -1 in hexadecimal") << 0 << QStringList{"5", "$FFFFFFFF"} << 1;
}

// Each mode read afresh from the settings store; -99 stands for "never set".
void BalancesTest::nextCheck()
{
    QFETCH(int, mode);
    QFETCH(QStringList, payTypes);
    QFETCH(int, next);
    // For -99 nothing is written, so the default mode applies.
    if (mode != -99)
        m_context->Settings().WriteInteger(QStringLiteral("Preferences"),
                                           QStringLiteral("NewCheckNumbers"), mode);
    for (const QString &payType : payTypes)
        fill({{payType, QVariant(), payType.isEmpty() ? QVariant() : QVariant(1.0)}});
    QCOMPARE(NextCheck(), next);
}

// The row that was current before NextCheck is current after it.
void BalancesTest::nextCheckKeepsCurrentRow()
{
    fill({{"101", QVariant(), 1.0}, {"102", QVariant(), 1.0}, {"103", QVariant(), 1.0}});
    // RecNo counts from 1, so 2 selects the row with pay type "102".
    m_context->Table().SetRecNo(2);
    for (int mode : {0, 1}) {
        m_context->Settings().WriteInteger(QStringLiteral("Preferences"),
                                           QStringLiteral("NewCheckNumbers"), mode);
        // The last row is also the highest, so both modes propose 104.
        QCOMPARE(NextCheck(), 104);
        QCOMPARE(m_context->Table().RecNo(), 2);
        QCOMPARE(m_context->Table().AsString(QStringLiteral("Pay Type")), QStringLiteral("102"));
    }
}

QTEST_GUILESS_MAIN(BalancesTest)
#include "tst_balances.moc"
