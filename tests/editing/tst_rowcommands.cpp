// The row commands: Move Up, Move Down, Delete, Copy and Mark Cleared.
#include "RegisterWindow.h"
#include "settings/PrefsIniFile.h"

#include <QLabel>
#include <QTest>

namespace {

// Rows A, B, C: an income and two expenses, B cleared.
const QList<Row> ThreeRows{
    {"", "A", 100.0, {}, false}, {"101", "B", {}, 10.0, true}, {"ATM", "C", {}, 5.0, false}};

} // namespace

Q_DECLARE_METATYPE(Row)

class RowCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void moveSwapsWithNeighbour_data();
    void moveSwapsWithNeighbour();
    void moveUpUnderTitleSort();
    void moveThatChangesNothingStillFollowsShownOrder();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void copyAppendsFromCurrentRow_data();
    void copyAppendsFromCurrentRow();
    void copyRefusedAfterTheHighestCheck();
    void markClearedTwice();
    void commandsOnEmptyRegisterDoNothing();
};

// Catches a swap with the wrong row, IDs that move, a Cleared mark or empty amount that does
// not travel, the wrong current row, or a no-op that marks the register changed.
void RowCommandsTest::moveSwapsWithNeighbour_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("payees");
    QTest::addColumn<QString>("cleared");
    QTest::addColumn<int>("currentAfter");
    QTest::addColumn<bool>("modified");

    QTest::newRow("up") << 2 << true << "A C B" << "False False True" << 1 << true;
    QTest::newRow("down") << 0 << false << "B A C" << "True False False" << 1 << true;
    QTest::newRow("up from the first row") << 0 << true << "A B C" << "False True False" << 0
                                           << false;
    QTest::newRow("down from the last row") << 2 << false << "A B C" << "False True False"
                                            << 2 << false;
}

void RowCommandsTest::moveSwapsWithNeighbour()
{
    QFETCH(int, current);
    QFETCH(bool, up);
    QFETCH(QString, payees);
    QFETCH(QString, cleared);
    QFETCH(int, currentAfter);
    QFETCH(bool, modified);

    RegisterWindow w;
    w.fill(ThreeRows, current);
    up ? w.window->actUpExecute() : w.window->actDownExecute();

    QCOMPARE(w.column("Payee").join(' '), payees);
    QCOMPARE(w.column("Cleared").join(' '), cleared);
    QCOMPARE(w.column("ID"), (QStringList{"1", "2", "3"}));
    QCOMPARE(w.table().RecNo(), currentAfter + 1);
    QCOMPARE(w.window->gridRegister->currentIndex().row(), currentAfter);
    QCOMPARE(RegisterModified, modified);
    // Income and Expense keep their empty sides wherever the rows went.
    const QStringList incomes = w.column("Income");
    QCOMPARE(incomes.count(QString()), 2);
    QCOMPARE(w.table().RecordCount(), 3);
}

// Catches Move Up swapping with the row above on screen instead of in the natural order, or
// leaving the title sort in force.
void RowCommandsTest::moveUpUnderTitleSort()
{
    RegisterWindow w;
    w.fill({{"ATM", "D", {}, 1.0}, {"ATM", "A", {}, 2.0}, {"ATM", "C", {}, 3.0},
            {"ATM", "B", {}, 4.0}});
    w.window->gridRegisterTitleButtonClick("Payee"); // shows A B C D
    QVERIFY(w.window->LocateID(3));                  // C, below B on screen
    RegisterModified = false;

    w.window->actUpExecute();
    QCOMPARE(w.table().IndexFieldNames(), QString());
    QVERIFY(!w.window->TitleSortOptions());
    QCOMPARE(w.column("Payee").join(' '), QString("D C A B"));
    QCOMPARE(w.window->CurrentID(), 2);
    QCOMPARE(w.column("Balance"), (QStringList{"-1", "-4", "-6", "-10"}));
    QVERIFY(RegisterModified);
}

// Catches balances left in the order of a cancelled title sort when nothing is swapped.
void RowCommandsTest::moveThatChangesNothingStillFollowsShownOrder()
{
    RegisterWindow w;
    w.fill({{"ATM", "B", {}, 1.0}, {"ATM", "A", {}, 2.0}});
    w.window->gridRegisterTitleButtonClick("Payee"); // A (-2), B (-3)
    QVERIFY(w.window->LocateID(1));                  // B, first in the natural order
    RegisterModified = false;

    w.window->actUpExecute();
    QCOMPARE(w.column("Payee").join(' '), QString("B A"));
    QCOMPARE(w.column("Balance"), (QStringList{"-1", "-3"}));
    QCOMPARE(w.window->CurrentID(), 1);
    QVERIFY(!RegisterModified);
}

// Catches a deletion without the question or after No, or the wrong current row afterwards.
void RowCommandsTest::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("payees");
    QTest::addColumn<QString>("actual");

    QTest::newRow("yes") << true << "A C" << " Actual Balance:  95.00";
    QTest::newRow("no") << false << "A B C" << " Actual Balance:  85.00";
}

void RowCommandsTest::deleteAsksFirst()
{
    QFETCH(bool, yes);
    QFETCH(QString, payees);
    QFETCH(QString, actual);
    RegisterWindow w;
    w.fill(ThreeRows, 1);
    w.interaction.confirmAnswers.enqueue(yes);
    w.window->actDeleteExecute();

    QCOMPARE(w.interaction.log, QStringList{"confirm: Delete selected transaction?"});
    QCOMPARE(w.column("Payee").join(' '), payees);
    QCOMPARE(w.window->lblActual->text(), actual);
    QCOMPARE(RegisterModified, yes);
    if (yes)
        QCOMPARE(w.table().RecNo(), w.table().RecordCount());
}

// Catches a copied check keeping its number or its Void, a blank pay type filled, a word
// changed, the source's date kept, or "NewIncomeCleared" ignored or applied to expenses.
void RowCommandsTest::copyAppendsFromCurrentRow_data()
{
    QTest::addColumn<Row>("source");
    QTest::addColumn<bool>("newIncomeCleared");
    QTest::addColumn<QString>("payType");
    QTest::addColumn<bool>("cleared");

    QTest::newRow("voided check") << Row{"Void 105", "S", {}, 3.0} << false << "106" << false;
    QTest::newRow("check") << Row{"  104", "S", {}, 3.0, true} << false << "106" << true;
    QTest::newRow("word") << Row{"ATM", "S", {}, 3.0} << false << "ATM" << false;
    QTest::newRow("blank") << Row{"   ", "S", {}, 3.0} << false << "" << false;
    QTest::newRow("income, setting on") << Row{"", "S", 3.0, {}} << true << "" << true;
    QTest::newRow("income, setting off") << Row{"", "S", 3.0, {}} << false << "" << false;
    QTest::newRow("expense, setting on") << Row{"ATM", "S", {}, 3.0} << true << "ATM" << false;
}

void RowCommandsTest::copyAppendsFromCurrentRow()
{
    QFETCH(Row, source);
    QFETCH(bool, newIncomeCleared);
    QFETCH(QString, payType);
    QFETCH(bool, cleared);

    RegisterWindow w;
    w.window->FIniFile->WriteBool("Preferences", "NewIncomeCleared", newIncomeCleared);
    source.date = QDate(2020, 5, 5);
    w.fill({{"101", "First", {}, 1.0}, source, {"Void 105", "Last", {}, 7.0}}, 1);
    w.window->actCopyExecute();

    TMemTable &t = w.table();
    QCOMPARE(t.RecordCount(), 4);
    QCOMPARE(t.RecNo(), 4);
    QCOMPARE(t.AsString("Pay Type"), payType);
    QCOMPARE(t.AsBoolean("Cleared"), cleared);
    QCOMPARE(t.AsDate("Date"), QDate::currentDate());
    QCOMPARE(t.AsString("Payee"), QString("S"));
    QCOMPARE(t.Value("Income"), source.income);
    QCOMPARE(t.Value("Expense"), source.expense);
    QCOMPARE(t.AsInteger("ID"), 4);
    QVERIFY(!t.IsNull("Balance"));
    QVERIFY(RegisterModified);
}

// Catches a copied check stored with a number past the highest, which would wrap to a negative
// one that is no check number.
void RowCommandsTest::copyRefusedAfterTheHighestCheck()
{
    RegisterWindow w;
    w.fill({{"2147483647", "Last check", {}, 1.0}, {"Void 5", "Voided", {}, 2.0}}, 1);
    w.window->actCopy->trigger();
    QCOMPARE(w.interaction.messages(),
             QStringList{"The check cannot be copied: no check number follows 2147483647, the "
                         "highest."});
    QCOMPARE(w.column("Payee"), (QStringList{"Last check", "Voided"}));
    QCOMPARE(w.window->CurrentID(), 2);
    QVERIFY(!RegisterModified);
}

// Catches a mark that does not invert, the wrong row current, or a change of the actual total.
void RowCommandsTest::markClearedTwice()
{
    RegisterWindow w;
    w.fill(ThreeRows, 0);
    const QString actual = w.window->lblActual->text();
    QCOMPARE(w.window->lblBank->text(), QString(" Bank Balance:  -10.00"));

    w.window->miClearedClick();
    QCOMPARE(w.column("Cleared").join(' '), QString("True True False"));
    QCOMPARE(w.window->lblBank->text(), QString(" Bank Balance:  90.00"));
    QCOMPARE(w.window->lblActual->text(), actual);
    QCOMPARE(w.window->CurrentID(), 1);
    QVERIFY(RegisterModified);

    w.window->miClearedClick();
    QCOMPARE(w.column("Cleared").join(' '), QString("False True False"));
    QCOMPARE(w.window->lblBank->text(), QString(" Bank Balance:  -10.00"));
    QCOMPARE(w.window->CurrentID(), 1);
}

// Catches a question asked, a row made or the register marked changed with nothing to work on.
void RowCommandsTest::commandsOnEmptyRegisterDoNothing()
{
    RegisterWindow w;
    w.window->actUpExecute();
    w.window->actDownExecute();
    w.window->actDeleteExecute();
    w.window->actCopyExecute();
    w.window->miClearedClick();
    w.window->actEditExecute();
    QVERIFY(w.table().IsEmpty());
    QVERIFY(w.interaction.log.isEmpty());
    QVERIFY(!RegisterModified);
}

QTEST_MAIN(RowCommandsTest)
#include "tst_rowcommands.moc"
