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

} // namespace

class BalanceLimitsTest : public QObject
{
    Q_OBJECT

private slots:
    void refusedCommandChangesNothing_data();
    void refusedCommandChangesNothing();
};

// Catches a command that leaves its change in place with stale balances (or none) when the
// balances cannot be recomputed, or that reports nothing.
void BalanceLimitsTest::refusedCommandChangesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<QString>("message");

    // Income, an expense that takes it back, income again: every order but this one, and every
    // removal of the expense, puts two incomes in a row.
    const QString running = "error: The running balance at transaction 2";
    const QString added = "error: The running balance at transaction 4";
    QTest::newRow("Add") << "add" << 0 << added;
    QTest::newRow("Edit") << "edit" << 1 << running;
    QTest::newRow("Copy") << "copy" << 0 << added;
    QTest::newRow("Delete") << "delete" << 1 << running;
    QTest::newRow("Move Up") << "up" << 2 << running;
    QTest::newRow("Move Down") << "down" << 1 << running;
    QTest::newRow("Move Up under a title sort") << "sort up" << 0 << running;
    QTest::newRow("title sort") << "sort" << 0 << running;
    QTest::newRow("Mark Cleared") << "clear" << 2 << "error: The bank balance at transaction 3";
}

void BalanceLimitsTest::refusedCommandChangesNothing()
{
    QFETCH(QString, command);
    QFETCH(int, currentRow);
    QFETCH(QString, message);

    RegisterWindow w;
    w.fill({{"", "First", Half, {}, true}, {"ATM", "Back", {}, Half}, {"", "Again", Half, {}}},
           currentRow);
    TfrmMain &window = *w.window;
    if (command.startsWith("sort ")) {
        // Sorted by Payee descending (First, Back, Again), Move Up on Again swaps it with Back
        // in the natural order.
        emit window.gridRegister->titleClicked("Payee");
        emit window.gridRegister->titleClicked("Payee");
        QVERIFY(window.LocateID(3));
        RegisterModified = false;
    }
    const QStringList before = registerState(w);

    if (command == "add" || command == "edit") {
        w.answerDialog([](TfrmTransaction &d) {
            d.rbIncome->click();
            d.edtAmount->setText("5000000000000");
        });
        (command == "add" ? window.actAdd : window.actEdit)->trigger();
    } else if (command == "copy") {
        window.actCopy->trigger();
    } else if (command == "delete") {
        w.interaction.confirmAnswers << true;
        window.actDelete->trigger();
    } else if (command == "up" || command == "sort up") {
        window.actUp->trigger();
    } else if (command == "down") {
        window.actDown->trigger();
    } else if (command == "sort") {
        emit window.gridRegister->titleClicked("Expense");
    } else if (command == "clear") {
        window.miCleared->trigger();
    }

    QVERIFY2(!w.interaction.log.isEmpty() && w.interaction.log.last().startsWith(message),
             qPrintable("expected " + message + "...; asked: " + w.interaction.log.join(" | ")));
    QCOMPARE(registerState(w), before);
    QCOMPARE(w.table().GetState(), TMemTable::State::Browse);
}

QTEST_MAIN(BalanceLimitsTest)
#include "tst_balancelimits.moc"
