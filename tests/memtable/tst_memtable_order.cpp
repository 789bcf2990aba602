// Sort orders of the memory table: IndexFieldNames, stable ties, nulls, rows that move when
// their key changes, walks that edit the key inside an update bracket, and a large register.
#include "platform/PennyloftError.h"
#include "TableWalk.h"
#include "register/MemTable.h"

#include <QTest>
#include <memory>

namespace {

struct Sample
{
    const char *payee; // nullptr for no value
    QVariant income;
    QDate date;
};

// IDs 1..6 in entry order.
std::unique_ptr<TMemTable> SampleRegister()
{
    const Sample samples[] = {
        {"bob", 5.0, QDate(2024, 2, 1)},     {nullptr, QVariant(), QDate(2024, 1, 1)},
        {"Alice", 20.0, QDate(2023, 12, 31)}, {"BOB", QVariant(), QDate(2024, 2, 1)},
        {"alice", -3.5, QDate()},             {"Bob", 5.0, QDate(2024, 2, 1)},
    };
    std::unique_ptr<TMemTable> table(CreateRegisterTable());
    for (const Sample &sample : samples) {
        table->Append();
        if (sample.payee)
            table->SetValue(QStringLiteral("Payee"), QString::fromLatin1(sample.payee));
        table->SetValue(QStringLiteral("Income"), sample.income);
        table->SetValue(QStringLiteral("Date"), sample.date);
        table->Post();
    }
    return table;
}

} // namespace

class TstMemTableOrder : public QObject
{
    Q_OBJECT

private slots:
    void orders_data();
    void orders();
    void unknownSortFieldKeepsOrder();
    void changingOrderKeepsCurrentRow();
    void editedKeyMovesRow();
    void walkEditingSortKeyVisitsEveryRowOnce_data();
    void walkEditingSortKeyVisitsEveryRowOnce();
    void rowsPostedInBracketFindTheirPlace();
    void changesInBracketPlacedByFirst_data();
    void changesInBracketPlacedByFirst();
    void rowsKeepTheirValuesWhenOthersComeAndGo();
    void largeTableFillsAndSortsInOrder();
};

// Catches case-sensitive title sorts, unstable ties (they must stay in entry order), nulls in
// the wrong place, and descending orders that reverse the ties too.
void TstMemTableOrder::orders_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QList<int>>("ids");

    QTest::newRow("natural") << "" << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("ID") << "ID" << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("ID descending") << "ID:D" << QList<int>{6, 5, 4, 3, 2, 1};
    QTest::newRow("payee ascending") << "Payee:AN" << QList<int>{2, 3, 5, 1, 4, 6};
    QTest::newRow("payee descending") << "Payee:DN" << QList<int>{1, 4, 6, 3, 5, 2};
    QTest::newRow("payee lower-case options") << "Payee:an" << QList<int>{2, 3, 5, 1, 4, 6};
    QTest::newRow("payee case-sensitive") << "Payee" << QList<int>{2, 3, 4, 6, 5, 1};
    QTest::newRow("income ascending") << "Income:AN" << QList<int>{2, 4, 5, 1, 6, 3};
    QTest::newRow("income descending") << "Income:DN" << QList<int>{3, 1, 6, 5, 2, 4};
    QTest::newRow("date descending") << "Date:DN" << QList<int>{1, 4, 6, 2, 3, 5};
    QTest::newRow("two fields") << "Income:A;Payee:DN" << QList<int>{4, 2, 5, 1, 6, 3};
    QTest::newRow("ID decides first") << "ID;Payee:AN" << QList<int>{1, 2, 3, 4, 5, 6};
}

void TstMemTableOrder::orders()
{
    QFETCH(QString, index);
    QFETCH(QList<int>, ids);
    std::unique_ptr<TMemTable> table = SampleRegister();
    table->SetIndexFieldNames(index);
    QCOMPARE(IdsInOrder(*table), ids);
    QCOMPARE(IdsByPosition(*table), ids);
    QCOMPARE(table->IndexFieldNames(), index);
}

// Catches a half-applied order when the field name is wrong.
void TstMemTableOrder::unknownSortFieldKeepsOrder()
{
    std::unique_ptr<TMemTable> table = SampleRegister();
    table->SetIndexFieldNames(QStringLiteral("Payee:DN"));
    QVERIFY_THROWS_EXCEPTION(PennyloftError,
                             table->SetIndexFieldNames(QStringLiteral("Nope:AN")));
    QCOMPARE(table->IndexFieldNames(), QStringLiteral("Payee:DN"));
    QCOMPARE(IdsInOrder(*table), QList<int>({1, 4, 6, 3, 5, 2}));
}

// Catches a title sort that leaves the cursor on another transaction.
void TstMemTableOrder::changingOrderKeepsCurrentRow()
{
    std::unique_ptr<TMemTable> table = SampleRegister();
    table->Locate(QStringLiteral("ID"), 3);
    table->SetIndexFieldNames(QStringLiteral("Payee:AN"));
    QCOMPARE(table->AsInteger(QStringLiteral("ID")), 3);
    QCOMPARE(table->RecNo(), 2);
    table->SetIndexFieldNames(QString());
    QCOMPARE(table->RecNo(), 3);
}

// Catches a row that keeps its old place after its sort key was edited, or a cursor that stays
// behind at the old place.
void TstMemTableOrder::editedKeyMovesRow()
{
    std::unique_ptr<TMemTable> table = SampleRegister();
    table->SetIndexFieldNames(QStringLiteral("Payee:AN"));
    table->Locate(QStringLiteral("ID"), 2);
    table->Edit();
    table->SetValue(QStringLiteral("Payee"), "zed");
    table->Post();
    QCOMPARE(table->AsInteger(QStringLiteral("ID")), 2);
    QCOMPARE(table->RecNo(), 6);
    QCOMPARE(IdsInOrder(*table), QList<int>({3, 5, 1, 4, 6, 2}));
}

// Catches the running-balance walk under a Balance sort skipping or repeating rows: inside the
// bracket rows keep their places while the walk goes on with Next, by an edit or a one-step
// write; the next First puts them in their new order, and the outermost EndUpdate leaves a walk
// that ran to the end on the last row.
void TstMemTableOrder::walkEditingSortKeyVisitsEveryRowOnce_data()
{
    QTest::addColumn<bool>("oneStep");
    QTest::newRow("Edit and Post") << false;
    QTest::newRow("PostValue") << true;
}

void TstMemTableOrder::walkEditingSortKeyVisitsEveryRowOnce()
{
    QFETCH(bool, oneStep);
    std::unique_ptr<TMemTable> table = SampleRegister();
    table->SetIndexFieldNames(QStringLiteral("Balance:AN"));
    const int balanceField = table->FieldIndex(QStringLiteral("Balance"));
    const QList<int> before = IdsInOrder(*table);
    QList<int> visited;
    double balance = 0;
    table->BeginUpdate();
    for (table->First(); !table->Eof(); table->Next()) {
        visited.append(table->AsInteger(QStringLiteral("ID")));
        balance -= 10; // each row's new key is lower than all before it
        if (oneStep) {
            table->PostValue(balanceField, balance);
        } else {
            table->Edit();
            table->SetValue(balanceField, balance);
            table->CheckBrowseMode();
        }
    }
    QCOMPARE(visited, before);
    const QList<int> reversed(before.crbegin(), before.crend());
    QCOMPARE(IdsInOrder(*table), reversed); // a new walk sees the new order

    table->First();
    table->PostValue(balanceField, 0.0); // its place is now the end
    int rowsWalked = 1;
    for (table->Next(); !table->Eof(); table->Next())
        ++rowsWalked;
    QCOMPARE(rowsWalked, before.size());
    table->EndUpdate();
    QCOMPARE(IdsByPosition(*table), reversed.mid(1) + reversed.mid(0, 1));
    QCOMPARE(table->RecNo(), table->RecordCount());
}

// Catches a row inserted inside a bracket under a title sort that is walked at the end instead
// of at its sorted place (the Copy command inserts, then recomputes balances in one bracket).
void TstMemTableOrder::rowsPostedInBracketFindTheirPlace()
{
    std::unique_ptr<TMemTable> table = SampleRegister();
    table->SetIndexFieldNames(QStringLiteral("Payee:AN"));
    table->BeginUpdate();
    table->Insert();
    table->SetValue(QStringLiteral("Payee"), "Bert");
    table->Post();
    QCOMPARE(table->AsInteger(QStringLiteral("ID")), 7);
    QCOMPARE(IdsInOrder(*table), QList<int>({2, 3, 5, 7, 1, 4, 6}));
    table->Append();
    table->SetValue(QStringLiteral("Payee"), "Aaron");
    table->Post();
    table->EndUpdate();
    QCOMPARE(IdsByPosition(*table), QList<int>({2, 8, 3, 5, 7, 1, 4, 6}));
    QCOMPARE(table->AsInteger(QStringLiteral("ID")), 8);
    QCOMPARE(table->RecNo(), 2);
}

// Catches rows posted in a bracket that are placed wrongly: an edited key, new rows, and a row
// deleted while others wait (its storage takes the last row's), with few rows waiting (each
// placed on its own) and many (the table sorted again).
void TstMemTableOrder::changesInBracketPlacedByFirst_data()
{
    QTest::addColumn<int>("newRows");
    QTest::newRow("few") << 3;
    QTest::newRow("many") << 20;
}

void TstMemTableOrder::changesInBracketPlacedByFirst()
{
    QFETCH(int, newRows);
    std::unique_ptr<TMemTable> table = SampleRegister();
    const int payee = table->FieldIndex(QStringLiteral("Payee"));
    table->SetIndexFieldNames(QStringLiteral("Payee:AN"));
    table->BeginUpdate();
    table->Locate(QStringLiteral("ID"), 3);
    table->PostValue(payee, QStringLiteral("Carl"));
    for (int i = newRows; i > 0; --i) {
        table->Append();
        table->SetValue(payee, QStringLiteral("New %1").arg(i, 2, 10, QLatin1Char('0')));
        table->Post();
    }
    // Back to a row in an early slot with Prior, which leaves the waiting rows where they are.
    while (table->AsInteger(QStringLiteral("ID")) != 2)
        table->Prior();
    table->Delete();

    QList<std::pair<QString, int>> expected;
    for (int row = 0; row < table->RecordCount(); ++row) {
        expected.append({table->ValueAt(row, payee).toString().toCaseFolded(),
                         table->ValueAt(row, 0).toInt()});
    }
    std::sort(expected.begin(), expected.end());
    QList<int> ids;
    for (const auto &entry : expected)
        ids.append(entry.second);
    QCOMPARE(IdsInOrder(*table), ids);
    table->EndUpdate();
    QCOMPARE(IdsByPosition(*table), ids);
}

// Catches a sorted view whose rows lose their values, or a Locate by ID that finds another row,
// when a row in the middle is deleted or a row with a lower ID than the last is inserted (the
// rows after it in entry order move in storage).
void TstMemTableOrder::rowsKeepTheirValuesWhenOthersComeAndGo()
{
    std::unique_ptr<TMemTable> table = SampleRegister();
    table->SetIndexFieldNames(QStringLiteral("Payee:AN"));
    const auto shown = [&] {
        QStringList rows;
        for (int row = 0; row < table->RecordCount(); ++row)
            rows << table->TextAt(row, 0) + u'=' + table->TextAt(row, 3);
        return rows;
    };

    table->Locate(QStringLiteral("ID"), 3);
    table->Delete();
    table->Insert();
    table->SetValue(QStringLiteral("ID"), 3);
    table->SetValue(QStringLiteral("Payee"), "Carl");
    table->Post();
    QCOMPARE(shown(), QStringList({"2=", "5=alice", "1=bob", "4=BOB", "6=Bob", "3=Carl"}));
    QVERIFY(table->Locate(QStringLiteral("ID"), 4));
    QCOMPARE(table->AsString(QStringLiteral("Payee")), QStringLiteral("BOB"));
    table->SetIndexFieldNames(QString());
    QCOMPARE(IdsInOrder(*table), QList<int>({1, 2, 3, 4, 5, 6}));
}

// Catches rows lost or misplaced when a large register is filled under one sort and re-sorted
// by another (the speed of both is measured in benchmarks/bench_memtable.cpp).
void TstMemTableOrder::largeTableFillsAndSortsInOrder()
{
    const int rows = 100000;
    std::unique_ptr<TMemTable> table(CreateRegisterTable());
    table->SetIndexFieldNames(QStringLiteral("Payee:DN"));
    const int payee = table->FieldIndex(QStringLiteral("Payee"));
    const int income = table->FieldIndex(QStringLiteral("Income"));
    table->BeginUpdate();
    for (int i = 0; i < rows; ++i) {
        table->Append();
        table->SetValue(payee, QStringLiteral("Payee %1").arg((i * 7919) % 1000));
        table->SetValue(income, double((i * 31) % 977));
        table->Post();
    }
    table->EndUpdate();
    table->SetIndexFieldNames(QStringLiteral("Payee:AN"));
    table->SetIndexFieldNames(QStringLiteral("Income:DN"));
    QVERIFY(table->Locate(QStringLiteral("ID"), rows / 2));

    QCOMPARE(table->RecordCount(), rows);
    QCOMPARE(table->AsInteger(QStringLiteral("ID")), rows / 2);
    for (int row = 1; row < rows; ++row)
        QVERIFY(table->ValueAt(row - 1, income).toDouble()
                >= table->ValueAt(row, income).toDouble());
}

QTEST_GUILESS_MAIN(TstMemTableOrder)
#include "tst_memtable_order.moc"
