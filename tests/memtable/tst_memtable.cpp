// The memory table: cursor, edit modes, ID numbering, cut texts, Locate, Delete and the signals
// that views rely on.
#include "platform/PennyloftError.h"
#include "TableWalk.h"
#include "register/MemTable.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

std::unique_ptr<TMemTable> RegisterWithPayees(const QStringList &payees)
{
    std::unique_ptr<TMemTable> table(CreateRegisterTable());
    for (const QString &payee : payees) {
        table->Append();
        table->SetValue(QStringLiteral("Payee"), payee);
        table->Post();
    }
    return table;
}

// Every signal of a table as text, with the row count it has when the signal is sent, so an
// announcement that comes after the change shows; a move names the ID at each end.
QStringList *LogSignals(TMemTable &table)
{
    auto *log = new QStringList;
    QObject::connect(&table, &QObject::destroyed, [log] { delete log; });
    const auto add = [&table, log](const QString &text) {
        *log << text + QStringLiteral(" #%1").arg(table.RecordCount());
    };
    const auto pair = [add](const char *name) {
        return [add, name](int first, int last) {
            add(QStringLiteral("%1 %2-%3").arg(QLatin1String(name)).arg(first).arg(last));
        };
    };
    const auto move = [&table, add](const char *name) {
        return [&table, add, name](int from, int to) {
            const int id = table.FieldIndex(QStringLiteral("ID"));
            add(QStringLiteral("%1 %2-%3 %4|%5")
                    .arg(QLatin1String(name))
                    .arg(from)
                    .arg(to)
                    .arg(table.ValueAt(from, id).toInt())
                    .arg(table.ValueAt(to, id).toInt()));
        };
    };
    QObject::connect(&table, &TMemTable::rowsAboutToBeInserted, &table, pair("insert?"));
    QObject::connect(&table, &TMemTable::rowsInserted, &table, pair("inserted"));
    QObject::connect(&table, &TMemTable::rowsAboutToBeRemoved, &table, pair("remove?"));
    QObject::connect(&table, &TMemTable::rowsRemoved, &table, pair("removed"));
    QObject::connect(&table, &TMemTable::rowAboutToBeMoved, &table, move("move?"));
    QObject::connect(&table, &TMemTable::rowMoved, &table, move("moved"));
    QObject::connect(&table, &TMemTable::rowsChanged, &table, pair("changed"));
    QObject::connect(&table, &TMemTable::tableAboutToBeReset, &table, [add] { add("reset?"); });
    QObject::connect(&table, &TMemTable::tableReset, &table, [add] { add("reset"); });
    QObject::connect(&table, &TMemTable::currentRowChanged, &table,
                     [add](int row) { add(QStringLiteral("current %1").arg(row)); });
    return log;
}

} // namespace

class TstMemTable : public QObject
{
    Q_OBJECT

private slots:
    void registerTableStructure();
    void cursorWalksAndStops();
    void editModesBufferUntilPost();
    void idNumbering();
    void identityInsert();
    void longTextsAreCut();
    void locate();
    void deleteKeepsPosition();
    void swapRowsKeepsEachOrder();
    void signalsOutsideBracket();
    void postValueWritesOneField();
    void bracketHoldsSignalsUntilOutermostEnd();
};

// Catches a register table whose fields, sizes or starting order differ from what every
// routine addresses by name.
void TstMemTable::registerTableStructure()
{
    std::unique_ptr<TMemTable> table(CreateRegisterTable());
    QStringList names;
    for (const TFieldDef &field : table->Fields())
        names << field.name;
    QCOMPARE(names, QStringList({"ID", "Date", "Pay Type", "Payee", "Memo", "Income", "Expense",
                                 "Balance", "Cleared"}));
    QCOMPARE(table->FieldDef(QStringLiteral("Pay Type")).size, 30);
    QCOMPARE(table->FieldDef(QStringLiteral("Memo")).size, 100);
    QCOMPARE(table->FieldDef(QStringLiteral("Balance")).type, TFieldType::Float);
    QCOMPARE(table->FieldIndex(QStringLiteral("cleared")), 8);
    QCOMPARE(table->FieldIndex(QStringLiteral("Nope")), -1);
    QVERIFY_THROWS_EXCEPTION(PennyloftError, table->FieldDef(QStringLiteral("Nope")));
    QCOMPARE(table->IndexFieldNames(), QStringLiteral("ID"));
}

// Catches a walk that skips or repeats rows, or Eof/Bof flags that differ from the classic
// "First; while not Eof ... Next" contract.
void TstMemTable::cursorWalksAndStops()
{
    std::unique_ptr<TMemTable> table(CreateRegisterTable());
    QVERIFY(table->IsEmpty() && table->Eof() && table->Bof());
    table->First();
    QVERIFY(table->Eof());
    QCOMPARE(table->RecNo(), 0);
    QVERIFY(table->Value(QStringLiteral("Payee")).isNull());

    table = RegisterWithPayees({"A", "B", "C"});
    QCOMPARE(IdsInOrder(*table), QList<int>({1, 2, 3}));
    QCOMPARE(table->RecNo(), 3); // Next past the end stays on the last row
    QCOMPARE(table->AsString(QStringLiteral("Payee")), QStringLiteral("C"));

    table->First();
    QVERIFY(table->Bof() && !table->Eof());
    table->Prior();
    QVERIFY(table->Bof());
    QCOMPARE(table->RecNo(), 1);
    table->Last();
    QVERIFY(table->Eof());
    table->Prior();
    QVERIFY(!table->Eof() && !table->Bof());
    QCOMPARE(table->RecNo(), 2);
    table->SetRecNo(3);
    QCOMPARE(table->AsString(QStringLiteral("Payee")), QStringLiteral("C"));
    table->SetRecNo(9);
    QCOMPARE(table->RecNo(), 3);
}

// Catches edits that reach the table before Post, survive Cancel, or are lost when the cursor
// moves (moving commits, as GetAmounts and Copy rely on).
void TstMemTable::editModesBufferUntilPost()
{
    std::unique_ptr<TMemTable> table = RegisterWithPayees({"A", "B"});
    const int payee = table->FieldIndex(QStringLiteral("Payee"));
    QVERIFY_THROWS_EXCEPTION(PennyloftError, table->SetValue(QStringLiteral("Payee"), "X"));

    table->First();
    table->Edit();
    QCOMPARE(table->GetState(), TMemTable::State::Edit);
    table->SetValue(QStringLiteral("Payee"), "Changed");
    QCOMPARE(table->AsString(QStringLiteral("Payee")), QStringLiteral("Changed"));
    QCOMPARE(table->ValueAt(0, payee).toString(), QStringLiteral("A"));
    table->Cancel();
    QCOMPARE(table->AsString(QStringLiteral("Payee")), QStringLiteral("A"));

    table->Edit();
    table->SetValue(QStringLiteral("Payee"), "Posted");
    table->Next(); // commits
    QCOMPARE(table->GetState(), TMemTable::State::Browse);
    QCOMPARE(table->ValueAt(0, payee).toString(), QStringLiteral("Posted"));

    table->Insert();
    table->SetValue(QStringLiteral("Payee"), "New");
    QCOMPARE(table->RecordCount(), 2);
    table->First(); // commits the new row
    QCOMPARE(table->RecordCount(), 3);
    QCOMPARE(table->TextAt(2, payee), QStringLiteral("New"));

    table->Insert();
    table->Cancel();
    table->CheckBrowseMode();
    QCOMPARE(table->RecordCount(), 3);
    QCOMPARE(table->GetState(), TMemTable::State::Browse);

    table->EmptyDataSet();
    table->Edit(); // an empty table starts a new row instead
    QCOMPARE(table->GetState(), TMemTable::State::Insert);
}

// Catches IDs that restart or repeat after Delete or EmptyDataSet, which would make a Locate
// by ID find the wrong row.
void TstMemTable::idNumbering()
{
    std::unique_ptr<TMemTable> table = RegisterWithPayees({"A", "B", "C"});
    table->Last();
    table->Delete();
    table->Append();
    table->Post();
    QCOMPARE(table->AsInteger(QStringLiteral("ID")), 4);
    table->EmptyDataSet();
    QVERIFY(table->IsEmpty() && table->Eof());
    table->Append();
    table->Post();
    QCOMPARE(table->AsInteger(QStringLiteral("ID")), 5);
    QCOMPARE(table->RecNo(), 1);
}

// Catches explicit IDs that are overwritten, duplicated, placed out of ID order, or that the
// counter later hands out again.
void TstMemTable::identityInsert()
{
    std::unique_ptr<TMemTable> table = RegisterWithPayees({"A", "B"});
    table->Append();
    table->SetValue(QStringLiteral("ID"), 10);
    table->Post();
    table->Append();
    table->Post();
    QCOMPARE(table->AsInteger(QStringLiteral("ID")), 11);

    table->Insert();
    table->SetAsString(QStringLiteral("ID"), QStringLiteral("5"));
    table->Post();
    QCOMPARE(table->RecNo(), 3); // natural order is ascending ID
    QCOMPARE(IdsInOrder(*table), QList<int>({1, 2, 5, 10, 11}));

    table->Append();
    table->SetValue(QStringLiteral("ID"), 2);
    QVERIFY_THROWS_EXCEPTION(PennyloftError, table->Post());
    QCOMPARE(table->GetState(), TMemTable::State::Insert);
    table->Cancel();
    QCOMPARE(table->RecordCount(), 5);

    table->First();
    table->Edit();
    QVERIFY_THROWS_EXCEPTION(PennyloftError, table->SetValue(QStringLiteral("ID"), 99));
}

// Catches texts stored longer than their field (the file would then not match the table), or
// an invalid date stored as a value.
void TstMemTable::longTextsAreCut()
{
    std::unique_ptr<TMemTable> table(CreateRegisterTable());
    table->Append();
    table->SetValue(QStringLiteral("Pay Type"), QString(31, u'x'));
    table->SetAsString(QStringLiteral("Payee"), QString(100, u'p') + QStringLiteral("tail"));
    table->SetValue(QStringLiteral("Memo"), QString());
    table->Post();
    QCOMPARE(table->AsString(QStringLiteral("Pay Type")), QString(30, u'x'));
    QCOMPARE(table->AsString(QStringLiteral("Payee")), QString(100, u'p'));
    QVERIFY(table->IsNull(QStringLiteral("Memo")));

    // A text of exactly the field's size stays whole; an invalid date is no date.
    table->Append();
    table->SetValue(QStringLiteral("Pay Type"), QString(30, u'y'));
    table->SetValue(QStringLiteral("Date"), QDate());
    table->Post();
    QCOMPARE(table->AsString(QStringLiteral("Pay Type")), QString(30, u'y'));
    QVERIFY(table->IsNull(QStringLiteral("Date")));

    // A character beyond U+FFFF across the limit goes whole: half of it would be saved as "?".
    table->Append();
    table->SetValue(QStringLiteral("Pay Type"), QString(29, u'z') + QStringLiteral("\U0001F600"));
    table->SetAsString(QStringLiteral("Payee"), QString(98, u'z') + QStringLiteral("\U0001F600"));
    table->Post();
    QCOMPARE(table->AsString(QStringLiteral("Pay Type")), QString(29, u'z'));
    QCOMPARE(table->AsString(QStringLiteral("Payee")),
             QString(98, u'z') + QStringLiteral("\U0001F600"));
}

// Catches Locate finding the wrong row under a sort, matching case-insensitively, or moving
// the cursor when nothing matches.
void TstMemTable::locate()
{
    std::unique_ptr<TMemTable> table = RegisterWithPayees({"Cat", "apple", "Bob", "cat"});
    table->SetIndexFieldNames(QStringLiteral("Payee:AN"));
    QVERIFY(table->Locate(QStringLiteral("ID"), 2));
    QCOMPARE(table->RecNo(), 1);
    QVERIFY(table->Locate(QStringLiteral("ID"), QStringLiteral("4")));
    QCOMPARE(table->AsString(QStringLiteral("Payee")), QStringLiteral("cat"));
    QCOMPARE(table->RecNo(), 4);

    QVERIFY(table->Locate(QStringLiteral("Payee"), QStringLiteral("Cat")));
    QCOMPARE(table->AsInteger(QStringLiteral("ID")), 1);
    QVERIFY(!table->Locate(QStringLiteral("Payee"), QStringLiteral("CAT")));
    QVERIFY(!table->Locate(QStringLiteral("ID"), 99));
    QCOMPARE(table->AsInteger(QStringLiteral("ID")), 1);

    table->Locate(QStringLiteral("ID"), 3);
    table->Edit();
    table->SetValue(QStringLiteral("Income"), 12.5);
    table->SetValue(QStringLiteral("Date"), QDate(2024, 3, 1));
    table->Post();
    table->First();
    QVERIFY(table->Locate(QStringLiteral("Income"), 12.5));
    QVERIFY(table->Locate(QStringLiteral("Date"), QDate(2024, 3, 1)));
    QCOMPARE(table->AsInteger(QStringLiteral("ID")), 3);
}

// Catches Delete leaving the cursor on a stale position, losing values of the row moved into
// the freed storage, or deleting from an empty table.
void TstMemTable::deleteKeepsPosition()
{
    std::unique_ptr<TMemTable> table = RegisterWithPayees({"A", "B", "C", "D"});
    table->SetRecNo(2);
    table->Delete();
    QCOMPARE(table->RecNo(), 2);
    QCOMPARE(table->AsString(QStringLiteral("Payee")), QStringLiteral("C"));
    QCOMPARE(table->ValueAt(2, table->FieldIndex(QStringLiteral("Payee"))), QVariant("D"));
    table->Last();
    table->Delete();
    QCOMPARE(table->AsString(QStringLiteral("Payee")), QStringLiteral("C"));
    QVERIFY(table->Locate(QStringLiteral("ID"), 1)); // the ID index survives the moves
    QCOMPARE(IdsInOrder(*table), QList<int>({1, 3}));

    table->Insert();
    table->Delete(); // drops the unposted row only
    QCOMPARE(table->RecordCount(), 2);
    table->Delete();
    table->Delete();
    QVERIFY(table->IsEmpty() && table->Eof() && table->Bof());
    QCOMPARE(table->RecNo(), 0);
    QVERIFY_THROWS_EXCEPTION(PennyloftError, table->Delete());
}

// Catches rows that lose their IDs, values or current row when moved aside and back, a table
// that numbers new rows over IDs it took in, and views left unaware of the exchange.
void TstMemTable::swapRowsKeepsEachOrder()
{
    std::unique_ptr<TMemTable> shown = RegisterWithPayees({"C", "A", "B"});
    shown->SetIndexFieldNames(QStringLiteral("Payee:AN"));
    QVERIFY(shown->Locate(QStringLiteral("ID"), 3));
    std::unique_ptr<TMemTable> aside(new TMemTable(shown->Fields()));
    aside->SetIndexFieldNames(QStringLiteral("Payee:DN"));
    QSignalSpy resets(shown.get(), &TMemTable::tableReset);

    aside->SwapRows(*shown);
    QVERIFY(shown->IsEmpty());
    QCOMPARE(IdsByPosition(*aside), QList<int>({1, 3, 2})); // C, B, A under the aside's order
    QCOMPARE(aside->AsString(QStringLiteral("Payee")), QStringLiteral("B"));
    aside->Append();
    aside->Post();
    QCOMPARE(aside->AsInteger(QStringLiteral("ID")), 4);

    shown->Append();
    shown->SetValue(QStringLiteral("Payee"), QStringLiteral("new"));
    shown->Post();
    QCOMPARE(shown->AsInteger(QStringLiteral("ID")), 4); // the shown table counts on
    shown->SwapRows(*aside);
    QCOMPARE(IdsByPosition(*shown), QList<int>({4, 2, 3, 1})); // blank payee first, then A, B, C
    QCOMPARE(IdsByPosition(*aside), QList<int>({4}));
    QCOMPARE(resets.count(), 2);

    TMemTable other({{QStringLiteral("Name"), TFieldType::String, 10}});
    QVERIFY_THROWS_EXCEPTION(PennyloftError, shown->SwapRows(other));
}

// Catches a view that is told the wrong rows, told after the change instead of before, or not
// told at all; a moved row must be announced while it still stands at its old place.
void TstMemTable::signalsOutsideBracket()
{
    std::unique_ptr<TMemTable> table = RegisterWithPayees({"B", "D"});
    table->SetIndexFieldNames(QStringLiteral("Payee:AN"));
    const QStringList &log = *LogSignals(*table);

    table->Append();
    table->SetValue(QStringLiteral("Payee"), "C");
    table->Post();
    table->Edit();
    table->SetValue(QStringLiteral("Memo"), "m");
    table->Post();
    table->Edit();
    table->SetValue(QStringLiteral("Payee"), "E"); // moves to the end
    table->Post();
    table->First();
    table->PostValue(table->FieldIndex(QStringLiteral("Payee")), "F"); // and to the end again
    table->Delete();
    table->SetIndexFieldNames(QString());
    table->EmptyDataSet();
    QCOMPARE(log, QStringList({"insert? 1-1 #2", "inserted 1-1 #3", "current 1 #3",
                               "changed 1-1 #3",
                               "changed 1-1 #3", "move? 1-2 3|2 #3", "moved 1-2 2|3 #3", "current 2 #3",
                               "current 0 #3",
                               "changed 0-0 #3", "move? 0-2 1|3 #3", "moved 0-2 2|1 #3", "current 2 #3",
                               "remove? 2-2 #3", "removed 2-2 #2", "current 1 #2",
                               "reset? #2", "reset #2", "current 1 #2",
                               "reset? #2", "reset #0", "current -1 #0"}));
}

// Catches a one-step write that skips the conversion, the signal, the ID guard or the move of a
// row whose sort key changed.
void TstMemTable::postValueWritesOneField()
{
    std::unique_ptr<TMemTable> table = RegisterWithPayees({"B", "D"});
    const int payee = table->FieldIndex(QStringLiteral("Payee"));
    QSignalSpy changed(table.get(), &TMemTable::rowsChanged);
    table->First();
    table->PostValue(table->FieldIndex(QStringLiteral("Income")), QStringLiteral("12.5"));
    QCOMPARE(table->GetState(), TMemTable::State::Browse);
    QCOMPARE(table->AsFloat(QStringLiteral("Income")), 12.5);
    QCOMPARE(changed.size(), 1);
    QVERIFY_THROWS_EXCEPTION(PennyloftError, table->PostValue(0, 7));

    table->SetIndexFieldNames(QStringLiteral("Payee:AN"));
    table->First();
    table->PostValue(payee, QStringLiteral("E")); // moves to the end, and stays current
    QCOMPARE(table->RecNo(), 2);
    QCOMPARE(table->AsString(QStringLiteral("Payee")), QStringLiteral("E"));
    QCOMPARE(table->TextAt(0, payee), QStringLiteral("D"));
    QCOMPARE(table->ValueAt(1, payee), QVariant(QStringLiteral("E")));
    QVERIFY(table->ValueAt(2, payee).isNull());
}

// Catches per-row repaints during bulk changes, a signal sent by an inner EndUpdate, a reset
// where changed values in place would do (a reset loses the views' selection and scroll
// position), and a signal sent when nothing changed.
void TstMemTable::bracketHoldsSignalsUntilOutermostEnd()
{
    std::unique_ptr<TMemTable> table = RegisterWithPayees({"A", "B", "C", "D"});
    const QStringList &log = *LogSignals(*table);
    const int memo = table->FieldIndex(QStringLiteral("Memo"));

    table->BeginUpdate();
    table->BeginUpdate();
    for (int i = 0; i < 3; ++i) {
        table->Append();
        table->Post();
    }
    table->EndUpdate();
    QVERIFY(table->Updating());
    QVERIFY(log.isEmpty());
    table->EndUpdate();
    QCOMPARE(log, QStringList({"reset? #7", "reset #7", "current 6 #7"}));

    table->BeginUpdate();
    table->First();
    table->Last();
    table->EndUpdate();
    QCOMPARE(log.size(), 3); // the cursor ended where it started

    table->BeginUpdate();
    table->SetRecNo(2);
    table->PostValue(memo, "x");
    table->SetRecNo(4);
    table->Edit();
    table->SetValue(memo, "y");
    table->Post();
    table->EndUpdate();
    QCOMPARE(log.mid(3), QStringList({"changed 1-3 #7", "current 3 #7"}));

    table->DisableControls();
    table->First();
    table->Delete();
    QVERIFY(table->ControlsDisabled());
    table->EnableControls();
    QCOMPARE(log.mid(5), QStringList({"reset? #6", "reset #6", "current 0 #6"}));
}

QTEST_GUILESS_MAIN(TstMemTable)
#include "tst_memtable.moc"
