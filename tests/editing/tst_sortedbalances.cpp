// Running balances under a title sort: after every command, as a user drives it (title clicks
// and row clicks in the grid, the commands through their actions), each row's Balance is the
// running sum of the rows in the order the grid shows.
#include "PrivateHome.h"
#include "RegisterWindow.h"
#include "WindowTimeout.h"
#include "ui/RegisterTableModel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// Incomes under an ascending sort, expenses under a descending one: then a Balance sort has an
// order whose running sums are sorted too, and the check below holds for it as well.
QList<Row> Fixture(bool ascending)
{
    QList<Row> rows{{"Debit", "Alma", 100.0, {}, false, QDate(2026, 1, 1), "rent"},
                    {"ATM", "Cyril", 10.0, {}, true, QDate(2026, 1, 5), "fuel"},
                    {"Web", "Bea", 5.0, {}, false, QDate(2026, 1, 3), "gift"},
                    {"POS", "Dora", 1.25, {}, true, QDate(2026, 1, 7), "cake"}};
    for (Row &row : rows) {
        if (ascending)
            row.payType.clear();
        else
            std::swap(row.income, row.expense);
    }
    return rows;
}

// Incomes and expenses mixed: a Balance sort then orders the rows by balances that no longer
// hold once they are summed in that order.
QList<Row> MixedFixture()
{
    QList<Row> rows = Fixture(true);
    std::swap(rows[1].income, rows[1].expense);
    std::swap(rows[3].income, rows[3].expense);
    rows[1].payType = "ATM";
    rows[3].payType = "POS";
    return rows;
}

// Fills the dialog with the values that sort a row last in the given direction, so an edit of
// the first row shown moves it whatever the sort field.
void FillLast(TfrmTransaction &d, bool ascending)
{
    d.setDate(ascending ? QDate(2026, 12, 31) : QDate(2025, 1, 1));
    if (!ascending)
        d.cboPayType->setEditText("AAA");
    d.cboPayee->setEditText(ascending ? "Zed" : "Abe");
    d.cboMemo->setEditText(ascending ? "zzz" : "aaa");
    d.edtAmount->setText(ascending ? "1000" : ".5");
    d.chkCleared->setChecked(ascending);
}

// Fills the dialog with a new row of the fixture's kind that sorts between its rows.
void FillNew(TfrmTransaction &d, bool ascending)
{
    if (ascending)
        d.rbIncome->click();
    else
        d.cboPayType->setEditText("Card");
    d.setDate(QDate(2026, 1, 4));
    d.cboPayee->setEditText("Bo");
    d.edtAmount->setText("7");
}

} // namespace

class SortedBalancesTest : public QObject
{
    Q_OBJECT

private slots:
    void balancesFollowShownOrder_data();
    void balancesFollowShownOrder();

private:
    PrivateHome home;
};

// Catches balances computed in the order before a row moved (an edited sort field, a new row, a
// changed mark) while the grid shows, and Save writes, the rows in their new order.
void SortedBalancesTest::balancesFollowShownOrder_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<bool>("mixed");

    for (const Command command : {Command::Add, Command::Copy, Command::Edit, Command::Delete,
                                  Command::Up, Command::Down, Command::MarkCleared,
                                  Command::Open}) {
        const char *name = CommandName(command);
        for (int column = 0; column < RegisterTableModel::ColumnCount; ++column) {
            const QString field = RegisterTableModel::FieldName(column);
            for (const bool ascending : {true, false}) {
                QTest::addRow("%s, %s %s", name, qPrintable(field),
                              ascending ? "ascending" : "descending")
                    << command << field << ascending << false;
            }
        }
        for (const bool ascending : {true, false}) {
            QTest::addRow("%s, Balance %s, incomes and expenses mixed", name,
                          ascending ? "ascending" : "descending")
                << command << QString("Balance") << ascending << true;
        }
    }
}

void SortedBalancesTest::balancesFollowShownOrder()
{
    QFETCH(Command, command);
    QFETCH(QString, field);
    QFETCH(bool, ascending);
    QFETCH(bool, mixed);

    RegisterWindow w;
    TfrmMain &window = *w.window;
    w.fill(mixed ? MixedFixture() : Fixture(ascending));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, WindowTimeoutMs));

    TRegisterGrid &grid = *window.gridRegister;
    QHeaderView &header = *grid.horizontalHeader();
    const int column = RegisterTableModel::ColumnOfField(field);
    const QPoint title(header.sectionViewportPosition(column) + 5, header.height() / 2);
    for (int click = 0; click < (ascending ? 1 : 2); ++click)
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, title);
    QCOMPARE(w.table().IndexFieldNames(), field + (ascending ? ":AN" : ":DN"));

    // The first row shown becomes current, as a click on it makes it.
    const QRect firstRow = grid.visualRect(window.registerModel->index(0, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, firstRow.center());
    QCOMPARE(w.table().RecNo(), 1);

    w.run(command, [command, ascending](TfrmTransaction &d) {
        command == Command::Edit ? FillLast(d, ascending) : FillNew(d, ascending);
    });
    QVERIFY2(w.interaction.messages().isEmpty(), qPrintable(w.interaction.messages().join('\n')));

    // Read as the grid shows it: the model's rows, top to bottom.
    const RegisterTableModel &model = *window.registerModel;
    QCOMPARE(model.rowCount(), w.table().RecordCount());
    const int income = w.table().FieldIndex("Income");
    const int expense = w.table().FieldIndex("Expense");
    double balance = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        balance += w.table().ValueAt(row, income).toDouble();
        balance -= w.table().ValueAt(row, expense).toDouble();
        QCOMPARE(model.data(model.index(row, RegisterTableModel::ColBalance)).toString(),
                 FloatToMoneyText(balance));
    }
}

QTEST_MAIN(SortedBalancesTest)
#include "tst_sortedbalances.moc"
