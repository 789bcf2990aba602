// The check table of a preview: the amount line with its fillers, the MICR field and the
// marked checks copied from the list.
#include "printing/CheckTable.h"
#include "printing/CheckList.h"
#include "printing/WizardTables.h"
#include "register/MemTable.h"

#include "platform/PennyloftError.h"

#include <QtTest>
#include <memory>

namespace {

const QString Fillers = ' ' + StarFill + ' ' + StarFill;

// A list row as the check list holds it.
void appendCheck(TMemTable &list, int checkNo, const QString &payee, const QString &expense,
                 bool print)
{
    list.Append();
    list.SetValue("Date", "3/1/2026");
    list.SetValue("CheckNo", checkNo);
    list.SetValue("Payee", payee);
    list.SetValue("Memo", "memo " + payee);
    list.SetValue("Expense", expense);
    list.SetValue("Print", print);
    list.Post();
}

} // namespace

class tst_CheckTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        list.reset(CreateWizardRegisterTable());
        checks.reset(CreateCheckTable());
    }
    void amountLine_data();
    void amountLine();
    void amountsBeyondWords_data();
    void amountsBeyondWords();
    void micrField();
    void markedChecks();
    void noMarkedCheck();
    void failureKeepsListRow();

private:
    std::unique_ptr<TMemTable> list;
    std::unique_ptr<TMemTable> checks;
};

void tst_CheckTable::amountLine_data()
{
    QTest::addColumn<QString>("expense");
    QTest::addColumn<QString>("line");

    QTest::newRow("1,234.56") << "1234.56"
                              << "One Thousand, Two Hundred and Thirty Four Dollars and Fifty "
                                 "Six Cents" + Fillers;
    QTest::newRow("12.5") << "12.5" << "Twelve Dollars and Fifty Cents" + Fillers;
    QTest::newRow("100") << "100" << "One Hundred Dollars" + Fillers;
    QTest::newRow("777,777.77 cut inside the second filler")
        << "777777.77"
        << ("Seven Hundred and Seventy Seven Thousand, Seven Hundred and Seventy Seven Dollars "
            "and Seventy Seven Cents" + Fillers)
               .left(200);
    QTest::newRow("blank check") << "" << "";
    QTest::newRow("blanks") << "  " << "";
    QTest::newRow("largest") << "999999999.99"
                             << ("Nine Hundred and Ninety Nine Million, Nine Hundred and Ninety "
                                 "Nine Thousand, Nine Hundred and Ninety Nine Dollars and "
                                 "Ninety Nine Cents" + Fillers)
                                    .left(200);
}

// Catches a missing blank or filler, words for a blank check, and a line not cut at 200.
void tst_CheckTable::amountLine()
{
    QFETCH(QString, expense);
    QFETCH(QString, line);
    const QString result = CheckAmountLine(expense);
    QCOMPARE(result, line);
    QVERIFY(result.size() <= 200);
}

void tst_CheckTable::amountsBeyondWords_data()
{
    QTest::addColumn<QString>("expense");
    QTest::newRow("a billion") << "1000000000";
    QTest::newRow("rounds up to a billion") << "999999999.999";
    QTest::newRow("past 32 bits") << "3000000000";
    QTest::newRow("negative") << "-1000000000";
    QTest::newRow("huge") << "1e300";
}

// Catches the integer-conversion error (or a wrapped number) instead of the words' own limit.
void tst_CheckTable::amountsBeyondWords()
{
    QFETCH(QString, expense);
    try {
        CheckAmountLine(expense);
        QFAIL("no error");
    } catch (const PennyloftError &error) {
        QCOMPARE(error.message(), QString("Can't express more than 999,999,999 in words"));
    }
}

// Catches symbols or blanks in the wrong place, and a line that prints cut short (a bank would
// read another account or check number) where only a line that never prints may be cut.
void tst_CheckTable::micrField()
{
    QCOMPARE(MicrFieldText("111", "222", 333), QString("A111A 222C 333"));
    QCOMPARE(MicrFieldText("", "", 5), QString("AA C 5"));
    QCOMPARE(MicrFieldText("", QString(50, '2'), 7), ("AA " + QString(37, '2')));
    QCOMPARE(MicrFieldText("1", QString(33, '2'), 7).size(), 40);
    try {
        MicrFieldText("1", QString(33, '2'), 77);
        QFAIL("a line of 41 characters was cut");
    } catch (const PennyloftError &error) {
        QVERIFY2(error.message().contains("check 77 takes 41 characters"),
                 qPrintable(error.message()));
    }
    // A character the line cannot carry would print as a gap in the number the bank reads.
    QCOMPARE(MicrFieldText(" 12 ", "d34", 5), QString("A 12 A d34C 5"));
    for (const auto &[routing, account, checkNo, shown] :
         {std::tuple("12E4", "222", 5, "E"), std::tuple("111", "22-2", 5, "-"),
          std::tuple("111", "222", -5, "-")}) {
        try {
            MicrFieldText(routing, account, checkNo);
            QFAIL(qPrintable(QString("printed with a gap: ") + shown));
        } catch (const PennyloftError &error) {
            QCOMPARE(error.message(),
                     QString("The MICR line of check %1 holds \"%2\", which a MICR line cannot "
                             "print. Check the routing and account numbers.")
                         .arg(checkNo)
                         .arg(shown));
        }
    }
}

// Catches unmarked rows printed, checks out of number order, a lost edited number or amount
// text, and the list's current row moved by the walk.
void tst_CheckTable::markedChecks()
{
    appendCheck(*list, 30, "C", "12.5", true);
    appendCheck(*list, 10, "A", "1234.56", true);
    appendCheck(*list, 20, "B", "5", false);
    appendCheck(*list, 5, "Blank", "", true);
    list->SetRecNo(3);

    QVERIFY(FillCheckTable(*list, *checks, "111", "222"));
    QCOMPARE(list->RecNo(), 3);
    QCOMPARE(checks->RecNo(), 1);
    QStringList rows;
    for (checks->First(); !checks->Eof(); checks->Next()) {
        rows.append(QStringList{checks->AsString("CheckNo"), checks->AsString("Payee"),
                                checks->AsString("Memo"), checks->AsString("Date"),
                                checks->AsString("Expense"), checks->AsString("MICR")}
                        .join('|'));
    }
    QCOMPARE(rows, QStringList({"5|Blank|memo Blank|3/1/2026||A111A 222C 5",
                                "10|A|memo A|3/1/2026|1234.56|A111A 222C 10",
                                "30|C|memo C|3/1/2026|12.5|A111A 222C 30"}));
    checks->Locate("CheckNo", 10);
    QCOMPARE(checks->AsString("AmountInWords").size(), 197);
    checks->Locate("CheckNo", 5);
    QVERIFY(checks->AsString("AmountInWords").isEmpty());
}

// Catches a preview built from nothing and checks left from an earlier preview.
void tst_CheckTable::noMarkedCheck()
{
    appendCheck(*list, 1, "A", "1", true);
    QVERIFY(FillCheckTable(*list, *checks, "", ""));
    SetAllPrint(*list, false);
    QVERIFY(!FillCheckTable(*list, *checks, "", ""));
    QVERIFY(checks->IsEmpty());
    list->EmptyDataSet();
    QVERIFY(!FillCheckTable(*list, *checks, "", ""));
}

// Catches a failed check that leaves a half-made row or the list on another row, or a refusal
// that does not say which check it is (a check without a payee by its number alone).
void tst_CheckTable::failureKeepsListRow()
{
    appendCheck(*list, 1, "A", "1", true);
    appendCheck(*list, 2, "", "2000000000", true);
    appendCheck(*list, 3, "C", "3", true);
    list->SetRecNo(3);
    try {
        FillCheckTable(*list, *checks, "1", "2");
        QFAIL("no error");
    } catch (const PennyloftError &error) {
        QCOMPARE(error.message(), QString("Check 2: Can't express more than 999,999,999 in words"));
    }
    QCOMPARE(list->RecNo(), 3);
    QVERIFY(!list->ControlsDisabled());
    QCOMPARE(checks->GetState(), TMemTable::State::Browse);
    QCOMPARE(checks->RecordCount(), 1);
}

QTEST_GUILESS_MAIN(tst_CheckTable)
#include "tst_checktable.moc"
