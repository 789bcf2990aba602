// Commands whose new balances a register cannot hold to the cent: each is refused with the reason,
// and the register stays as it was.
#include "RegisterWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// Half the largest balance: two of them in a row reach the limit.
constexpr double Half = 5000000000000.0;

// Income, an expense that takes it back, income again: every order but this one, and every
// removal of the expense, puts two incomes in a row.
const QList<Row> Rows{
    {"", "First", Half, {}, true}, {"ATM", "Back", {}, Half}, {"", "Again", Half, {}}};
const QString RunningBalanceRefused = "error: The running balance at transaction 2";

// Everything a refused command must leave as it was.
QStringList registerState(RegisterWindow &w)
{
    QStringList state;
    TMemTable &table = w.table();
    for (int row = 0; row < table.RecordCount(); ++row) {
        QStringList fields;
        for (int field = 0; field < table.Fields().size(); ++field)
            fields << table.TextAt(row, field);
        state << fields.join('|');
    }
    state << w.window->lblActual->text() << w.window->lblBank->text()
          << table.IndexFieldNames() << QString::number(w.window->CurrentID())
          << QString::number(w.window->TitleSortOptions())
          << QString::number(RegisterModified);
    return state;
}

// The command showed the message and left everything as it was.
void expectRefused(RegisterWindow &w, const QStringList &before, const QString &message)
{
    QVERIFY2(!w.interaction.log.isEmpty() && w.interaction.log.last().startsWith(message),
             qPrintable("expected " + message + "...; asked: " + w.interaction.log.join(" | ")));
    QCOMPARE(registerState(w), before);
    QCOMPARE(w.table().GetState(), TMemTable::State::Browse);
}

} // namespace

class BalanceLimitsTest : public QObject
{
    Q_OBJECT

private slots:
    void refusedCommandChangesNothing_data();
    void refusedCommandChangesNothing();
    void refusedTitleSortChangesNothing();
};

// Catches a command that leaves its change in place with stale balances (or none) when the
// balances cannot be recomputed, or that reports nothing.
void BalanceLimitsTest::refusedCommandChangesNothing_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("underTitleSort");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<QString>("message");

    const QString added = "error: The running balance at transaction 4";
    const auto row = [](Command command, bool underTitleSort, int currentRow,
                        const QString &message) {
        QTest::addRow("%s%s", CommandName(command), underTitleSort ? " under a title sort" : "")
            << command << underTitleSort << currentRow << message;
    };
    row(Command::Add, false, 0, added);
    row(Command::Edit, false, 1, RunningBalanceRefused);
    row(Command::Copy, false, 0, added);
    row(Command::Delete, false, 1, RunningBalanceRefused);
    row(Command::Up, false, 2, RunningBalanceRefused);
    row(Command::Down, false, 1, RunningBalanceRefused);
    // Sorted by Payee descending (First, Back, Again), Move Up on Again swaps it with Back in
    // the natural order.
    row(Command::Up, true, 0, RunningBalanceRefused);
    row(Command::MarkCleared, false, 2, "error: The bank balance at transaction 3");
}

void BalanceLimitsTest::refusedCommandChangesNothing()
{
    QFETCH(Command, command);
    QFETCH(bool, underTitleSort);
    QFETCH(int, currentRow);
    QFETCH(QString, message);

    RegisterWindow w;
    w.fill(Rows, currentRow);
    if (underTitleSort) {
        emit w.window->gridRegister->titleClicked("Payee");
        emit w.window->gridRegister->titleClicked("Payee");
        QVERIFY(w.window->LocateID(3)); // Again
        RegisterModified = false;
    }
    const QStringList before = registerState(w);
    w.run(command, [](TfrmTransaction &d) {
        d.rbIncome->click();
        d.edtAmount->setText("5000000000000");
    });
    expectRefused(w, before, message);
}

// Catches a title sort that shows an order whose balances cannot be held.
void BalanceLimitsTest::refusedTitleSortChangesNothing()
{
    RegisterWindow w;
    w.fill(Rows, 0);
    const QStringList before = registerState(w);
    emit w.window->gridRegister->titleClicked("Expense");
    expectRefused(w, before, RunningBalanceRefused);
}

QTEST_MAIN(BalanceLimitsTest)
#include "tst_balancelimits.moc"
