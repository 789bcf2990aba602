// The check list: blank-check runs, the register's checks, the Print marks and the grid model.
#include "printing/CheckList.h"
#include "printing/CheckListModel.h"
#include "printing/WizardTables.h"
#include "register/MemTable.h"
#include "register/Utility.h"

#include "platform/PennyloftError.h"

#include <QAbstractItemModelTester>
#include <QtTest>
#include <memory>

namespace {

QList<int> checkNumbers(TMemTable &list)
{
    QList<int> numbers;
    for (list.First(); !list.Eof() && !list.IsEmpty(); list.Next())
        numbers.append(list.AsInteger("CheckNo"));
    list.First();
    return numbers;
}

struct Row
{
    QString payType;
    QString payee;
    QVariant expense;
};

std::unique_ptr<TMemTable> registerOf(const QList<Row> &rows)
{
    std::unique_ptr<TMemTable> table(CreateRegisterTable());
    int day = 1;
    for (const Row &row : rows) {
        table->Append();
        table->SetValue("Date", QDate(2026, 3, day++));
        table->SetValue("Pay Type", row.payType);
        table->SetValue("Payee", row.payee);
        table->SetValue("Memo", "memo " + row.payee);
        table->SetValue("Expense", row.expense);
        table->Post();
    }
    return table;
}

} // namespace

class tst_CheckList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init() { list.reset(CreateWizardRegisterTable()); }
    void blankRun_data();
    void blankRun();
    void registerChecks();
    void rebuildDropsMarks();
    void allPrint();
    void model();
    void modelEditsAndSort();
    void modelContract();

private:
    std::unique_ptr<TMemTable> list;
};

void tst_CheckList::blankRun_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<bool>("refused");

    QTest::newRow("101 x 3") << "101" << "3" << QList<int>{101, 102, 103} << false;
    QTest::newRow("start 0") << "0" << "3" << QList<int>{} << false;
    QTest::newRow("start abc") << "abc" << "3" << QList<int>{} << false;
    QTest::newRow("start empty") << "" << "3" << QList<int>{} << false;
    QTest::newRow("count 0") << "101" << "0" << QList<int>{} << false;
    QTest::newRow("-5 with -2") << "-5" << "-2" << QList<int>{5, 6} << false;
    QTest::newRow("up to the largest") << "2147483646" << "2" << QList<int>{2147483646, 2147483647}
                                       << false;
    QTest::newRow("past the largest") << "2147483647" << "2" << QList<int>{} << true;
    QTest::newRow("smallest start") << "-2147483648" << "1" << QList<int>{} << true;
    QTest::newRow("too long a run") << "1" << QString::number(MaxBlankChecks + 1) << QList<int>{}
                                    << true;
}

// Catches a wrong first number or count, signs kept, texts that are no number taken as some
// number, and numbers that wrap past the 32-bit range instead of being refused.
void tst_CheckList::blankRun()
{
    QFETCH(QString, start);
    QFETCH(QString, count);
    QFETCH(QList<int>, numbers);
    QFETCH(bool, refused);

    // An earlier list is dropped whatever happens.
    FillBlankCheckList(*list, "7", "1");
    try {
        FillBlankCheckList(*list, start, count);
        QVERIFY(!refused);
    } catch (const PennyloftError &error) {
        QVERIFY2(refused, qPrintable(error.message()));
        QVERIFY(!error.message().isEmpty());
    }
    QCOMPARE(checkNumbers(*list), numbers);
    for (list->First(); !list->Eof() && !list->IsEmpty(); list->Next()) {
        for (const char *field : {"Date", "Payee", "Memo", "Expense", "Print", "Cleared"})
            QVERIFY2(list->IsNull(field), field);
    }
}

// Catches rows that should not be checks (incomes, voided checks, words, 0), a lost row among
// equal numbers, amounts in another form than number text, and the main row not kept.
void tst_CheckList::registerChecks()
{
    auto main = registerOf({
        {"1001", "Alice", 12.5},
        {"", "Salary", {}},
        {"Void 101", "Voided", 3.0},
        {"ATM", "Cash", 40.0},
        {"0", "Zero", 1.0},
        {"+7", "Plus", 100.0},
        {"1001", "Twin", {}},
    });
    main->SetRecNo(4);
    FillRegisterCheckList(*list, *main);

    QCOMPARE(main->RecNo(), 4);
    QCOMPARE(main->AsString("Payee"), QString("Cash"));
    QCOMPARE(list->IndexFieldNames(), QString("CheckNo"));
    QCOMPARE(list->RecNo(), 1);
    QStringList rows;
    for (list->First(); !list->Eof(); list->Next()) {
        rows.append(QStringList{list->AsString("Date"), list->AsString("CheckNo"),
                                list->AsString("Payee"), list->AsString("Memo"),
                                list->AsString("Expense")}
                        .join('|'));
        for (const char *field : {"Pay Type", "Income", "Balance", "Cleared", "Print"})
            QVERIFY2(list->IsNull(field) || list->AsString(field).isEmpty(), field);
    }
    QCOMPARE(rows, QStringList({"3/6/2026|7|Plus|memo Plus|100",
                                "3/1/2026|1001|Alice|memo Alice|12.5",
                                "3/7/2026|1001|Twin|memo Twin|"}));
}

// Catches Print marks or edited numbers that survive a new list.
void tst_CheckList::rebuildDropsMarks()
{
    auto main = registerOf({{"5", "A", 1.0}, {"6", "B", 2.0}});
    FillRegisterCheckList(*list, *main);
    SetAllPrint(*list, true);
    list->Edit();
    list->SetValue("CheckNo", 99);
    list->Post();
    FillRegisterCheckList(*list, *main);
    QCOMPARE(checkNumbers(*list), QList<int>({5, 6}));
    for (list->First(); !list->Eof(); list->Next())
        QVERIFY(!list->AsBoolean("Print"));
}

// Catches a mark missed on a row, the selected row lost, and a failure on an empty list.
void tst_CheckList::allPrint()
{
    SetAllPrint(*list, true);
    QVERIFY(list->IsEmpty());

    FillBlankCheckList(*list, "10", "4");
    list->SetRecNo(3);
    SetAllPrint(*list, true);
    QCOMPARE(list->RecNo(), 3);
    for (int row = 0; row < 4; ++row)
        QVERIFY(list->ValueAt(row, list->FieldIndex("Print")).toBool());
    SetAllPrint(*list, false);
    QCOMPARE(list->RecNo(), 3);
    for (int row = 0; row < 4; ++row)
        QVERIFY(!list->ValueAt(row, list->FieldIndex("Print")).toBool());
}

// Catches wrong titles or fields, columns other than "Check No." and "Print" open to edits,
// and an empty Print shown as anything but unticked.
void tst_CheckList::model()
{
    CheckListModel model(*list);
    QCOMPARE(model.columnCount(), 7);
    QStringList titles;
    for (int column = 0; column < model.columnCount(); ++column)
        titles.append(model.headerData(column, Qt::Horizontal).toString());
    QCOMPARE(titles, QStringList({"Date", "Check No.", "Payee", "Memo", "Amount", "Cleared",
                                  "Print"}));

    auto main = registerOf({{"1001", "Alice", 12.5}});
    FillRegisterCheckList(*list, *main);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0, CheckListModel::ColAmount)).toString(), QString("12.5"));
    QCOMPARE(model.data(model.index(0, CheckListModel::ColCheckNo)).toString(), QString("1001"));
    QCOMPARE(model.data(model.index(0, CheckListModel::ColPrint), Qt::CheckStateRole),
             QVariant(Qt::Unchecked));
    QCOMPARE(model.data(model.index(0, CheckListModel::ColCleared), Qt::CheckStateRole),
             QVariant(Qt::Unchecked));
    for (int column = 0; column < model.columnCount(); ++column) {
        const Qt::ItemFlags flags = model.flags(model.index(0, column));
        QCOMPARE(bool(flags & Qt::ItemIsEditable), column == CheckListModel::ColCheckNo);
        QCOMPARE(bool(flags & Qt::ItemIsUserCheckable), column == CheckListModel::ColPrint);
        if (column != CheckListModel::ColCheckNo)
            QVERIFY(!model.setData(model.index(0, column), "x"));
    }
}

// Catches a check number that is no number taken as 0, an edit that does not move the row to
// its place, and a title sort that does not order by the column.
void tst_CheckList::modelEditsAndSort()
{
    CheckListModel model(*list);
    auto main = registerOf({{"1", "Carol", 1.0}, {"2", "alice", 2.0}, {"3", "Bob", 3.0}});
    FillRegisterCheckList(*list, *main);

    const QModelIndex first = model.index(0, CheckListModel::ColCheckNo);
    QVERIFY(!model.setData(first, "abc"));
    QCOMPARE(list->ValueAt(0, list->FieldIndex("CheckNo")).toInt(), 1);
    QVERIFY(model.setData(first, 250));
    QCOMPARE(checkNumbers(*list), QList<int>({2, 3, 250}));
    QCOMPARE(model.data(model.index(2, CheckListModel::ColPayee)).toString(), QString("Carol"));

    QVERIFY(model.setData(model.index(0, CheckListModel::ColPrint), Qt::Checked,
                          Qt::CheckStateRole));
    QCOMPARE(model.data(model.index(0, CheckListModel::ColPrint), Qt::CheckStateRole),
             QVariant(Qt::Checked));

    model.SortByColumn(CheckListModel::ColPayee);
    QCOMPARE(model.SortColumn(), int(CheckListModel::ColPayee));
    QStringList payees;
    for (int row = 0; row < model.rowCount(); ++row)
        payees.append(model.data(model.index(row, CheckListModel::ColPayee)).toString());
    QCOMPARE(payees, QStringList({"alice", "Bob", "Carol"}));
}

// Breaks Qt's model contract (row counts, indexes, signals) while checks come, go, move and are
// sorted, announces a move only after the row moved, or loses a persistent index (what a
// selection or an open editor holds) on the way; the invalid index must not warn.
void tst_CheckList::modelContract()
{
    CheckListModel model(*list);
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
    FillBlankCheckList(*list, "100", "3"); // 100 101 102
    const QPersistentModelIndex check102 = model.index(2, CheckListModel::ColCheckNo);
    // Before the move the views still see the row where it was.
    QStringList seenBeforeMove;
    connect(&model, &QAbstractItemModel::rowsAboutToBeMoved, this, [&](auto, int first) {
        seenBeforeMove << model.index(first, CheckListModel::ColCheckNo).data().toString();
    });

    QVERIFY(model.setData(model.index(0, CheckListModel::ColCheckNo), 150)); // 101 102 150
    QCOMPARE(check102.row(), 1);
    QVERIFY(model.setData(model.index(2, CheckListModel::ColCheckNo), 50)); // 50 101 102
    QCOMPARE(check102.row(), 2);
    QCOMPARE(seenBeforeMove, QStringList({"150", "50"}));
    QCOMPARE(moves.count(), 2);

    list->Append();
    list->SetValue("CheckNo", 99); // 50 99 101 102
    list->Post();
    QCOMPARE(check102.row(), 3);
    list->First();
    list->Delete(); // 99 101 102
    QCOMPARE(check102.row(), 2);
    QCOMPARE(check102.data().toString(), QString("102"));

    model.SortByColumn(CheckListModel::ColPrint);
    QCOMPARE(model.rowCount(), 3);
    QTest::failOnWarning(QRegularExpression(".*"));
    QCOMPARE(model.data(QModelIndex()), QVariant());
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
}

QTEST_GUILESS_MAIN(tst_CheckList)
#include "tst_checklist.moc"
