// The find window, its search over the register's text columns and the Find command.
#include "PrivateHome.h"
#include "ScriptedInteraction.h"
#include "TestRegisterContext.h"
#include "WindowTimeout.h"
#include "register/MemTable.h"
#include "ui/RegisterFind.h"
#include "ui/frmFindu.h"
#include "ui/frmMainu.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

namespace {
// Appends a row with these texts (and a date and an amount, which the search must skip) and
// returns its ID.
int addRow(TMemTable &table, const QString &payType, const QString &payee, const QString &memo,
           double expense = 12.5)
{
    table.Append();
    table.SetValue("Date", QDate(2024, 3, 15));
    table.SetValue("Pay Type", payType);
    table.SetValue("Payee", payee);
    table.SetValue("Memo", memo);
    table.SetValue("Expense", expense);
    table.Post();
    return table.AsInteger("ID");
}

int currentId(const TMemTable &table)
{
    return table.AsInteger("ID");
}

// The options a find window shows.
QString shownOptions(const TfrmFind &window)
{
    return QStringLiteral("case %1, partial %2, beginning %3, current %4")
        .arg(window.chkCase->isChecked())
        .arg(window.chkPartial->isChecked())
        .arg(window.rbBeginning->isChecked())
        .arg(window.rbCurrent->isChecked());
}
} // namespace

class TestFind : public QObject
{
    Q_OBJECT

private slots:
    void matchRules_data();
    void matchRules();
    void fromCurrentStepsDownAndStopsAtLastMatch();
    void fromBeginningFindsFirstInCurrentOrder();
    void failedSearchKeepsCurrentRow_data();
    void failedSearchKeepsCurrentRow();
    void searchesOnlyTextColumns();
    void blankTextOrEmptyRegisterFindsNothing();
    void windowSearchesWithItsOptions();
    void optionsDefaultWithoutStoredKeys();
    void optionsSurviveWindowClosedByEscape();
    void findCommandOpensNewWindowUnlessEmpty();
};

// Catches a wrong matching rule: case folding beyond a to z, trimming, partial/exact mix-ups.
void TestFind::matchRules_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("partial");
    QTest::addColumn<bool>("matches");

    QTest::newRow("any case, exact") << "Grocery" << "gROCERY" << false << false << true;
    QTest::newRow("any case, exact, longer field") << "Grocery Store" << "grocery" << false
                                                   << false << false;
    QTest::newRow("any case, partial") << "Grocery Store" << "STORE" << false << true << true;
    QTest::newRow("case, exact, other case") << "Grocery" << "grocery" << true << false << false;
    QTest::newRow("case, exact, same") << "Grocery" << "Grocery" << true << false << true;
    QTest::newRow("case, partial, same case") << "Grocery Store" << "Sto" << true << true << true;
    QTest::newRow("case, partial, other case") << "Grocery Store" << "sto" << true << true
                                               << false;
    QTest::newRow("leading blank, exact") << "Grocery" << " Grocery" << false << false << false;
    QTest::newRow("leading blank, partial") << "The Grocery" << " grocery" << false << true
                                            << true;
    QTest::newRow("accent, same case") << "café" << "CAFé" << false << false << true;
    QTest::newRow("accent, other case") << "café" << "CAFÉ" << false << false << false;
    QTest::newRow("empty field, case, exact") << "" << "x" << true << false << false;
    QTest::newRow("empty field, partial") << "" << "x" << false << true << false;
}

void TestFind::matchRules()
{
    QFETCH(QString, field);
    QFETCH(QString, search);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, partial);
    QFETCH(bool, matches);
    QCOMPARE(FindTextMatches(field, search, caseSensitive, partial), matches);
}

// Catches a From Current search that finds its own row again, wraps around or moves on failure.
void TestFind::fromCurrentStepsDownAndStopsAtLastMatch()
{
    TestRegisterContext context;
    TMemTable &table = context.Table();
    const int market = addRow(table, "101", "Acme Market", "Food");
    addRow(table, "", "Employer", "Salary");
    const int hardware = addRow(table, "102", "Acme Hardware", "Tools");
    const int coffee = addRow(table, "Cash", "Corner Cafe", "acme coffee");
    table.Locate("ID", market);

    const FindOptions options{false, true, false};
    QVERIFY(FindInRegister(table, "Acme", options));
    QCOMPARE(currentId(table), hardware);
    QVERIFY(FindInRegister(table, "Acme", options));
    QCOMPARE(currentId(table), coffee);
    QVERIFY(!FindInRegister(table, "Acme", options));
    QCOMPARE(currentId(table), coffee);

    // A match only in the current row is not found either.
    table.Locate("ID", market);
    QVERIFY(!FindInRegister(table, "Market", options));
    QCOMPARE(currentId(table), market);
}

// Catches a From Beginning search that walks entry order instead of the title sort in force.
void TestFind::fromBeginningFindsFirstInCurrentOrder()
{
    TestRegisterContext context;
    TMemTable &table = context.Table();
    const int market = addRow(table, "101", "Acme Market", "Food");
    const int hardware = addRow(table, "102", "Acme Hardware", "Tools");
    const FindOptions options{false, true, true};

    QVERIFY(FindInRegister(table, "acme", options));
    QCOMPARE(currentId(table), market);
    QVERIFY(FindInRegister(table, "acme", options));
    QCOMPARE(currentId(table), market);

    table.SetIndexFieldNames("Payee:AN");
    table.Last();
    QVERIFY(FindInRegister(table, "acme", options));
    QCOMPARE(currentId(table), hardware);
}

// Catches a failed search that leaves the cursor at the end or on the first row.
void TestFind::failedSearchKeepsCurrentRow_data()
{
    QTest::addColumn<bool>("fromBeginning");
    QTest::newRow("from beginning") << true;
    QTest::newRow("from current") << false;
}

void TestFind::failedSearchKeepsCurrentRow()
{
    QFETCH(bool, fromBeginning);
    TestRegisterContext context;
    TMemTable &table = context.Table();
    addRow(table, "101", "Acme Market", "Food");
    const int middle = addRow(table, "", "Employer", "Salary");
    addRow(table, "102", "Acme Hardware", "Tools");
    table.Locate("ID", middle);

    QVERIFY(!FindInRegister(table, "Nowhere", FindOptions{false, true, fromBeginning}));
    QCOMPARE(currentId(table), middle);
}

// Catches a search that compares dates, amounts or the cleared mark.
void TestFind::searchesOnlyTextColumns()
{
    TestRegisterContext context;
    TMemTable &table = context.Table();
    addRow(table, "101", "Acme Market", "Food", 777.25);
    const QString dateText = table.AsString("Date");
    const FindOptions partial{false, true, true};

    for (const QString &text : {QStringLiteral("777"), dateText, QStringLiteral("2024"),
                                QStringLiteral("False")})
        QVERIFY2(!FindInRegister(table, text, partial), qPrintable(text));

    const int memo = addRow(table, "", "Shop", "refund 777");
    table.First();
    QVERIFY(FindInRegister(table, "777", partial));
    QCOMPARE(currentId(table), memo);
}

// Catches a search that runs on blanks, matches trailing blanks exactly, or fails on a
// register emptied while a window is open.
void TestFind::blankTextOrEmptyRegisterFindsNothing()
{
    TestRegisterContext context;
    TMemTable &table = context.Table();
    QVERIFY(!FindInRegister(table, "Acme", FindOptions{false, true, false}));

    const int first = addRow(table, "  ", "Acme", "x");
    const int second = addRow(table, "  ", "Acme", "x");
    table.Locate("ID", first);
    QVERIFY(!FindInRegister(table, "  ", FindOptions{true, true, false}));
    QCOMPARE(currentId(table), first);
    QVERIFY(!FindInRegister(table, "Acme ", FindOptions{false, false, false}));
    QCOMPARE(currentId(table), first);
    QVERIFY(FindInRegister(table, "Acme", FindOptions{false, false, false}));
    QCOMPARE(currentId(table), second);
}

// Catches a window that ignores the options it shows at the time of the click.
void TestFind::windowSearchesWithItsOptions()
{
    PrivateHome home;
    TestRegisterContext context;
    TMemTable &table = context.Table();
    const int lower = addRow(table, "", "acme", "");
    const int upper = addRow(table, "", "ACME", "");
    TfrmFind window;
    window.edtFind->setText("ACME");

    window.btnOk->click();
    QCOMPARE(currentId(table), lower);
    window.chkCase->setChecked(true);
    window.btnOk->click();
    QCOMPARE(currentId(table), upper);
}

// Catches wrong defaults when the "Find" section is missing.
void TestFind::optionsDefaultWithoutStoredKeys()
{
    PrivateHome home;
    TestRegisterContext context;
    TfrmFind window;
    QCOMPARE(shownOptions(window), "case 0, partial 0, beginning 1, current 0");
}

// Catches options lost on Escape, written without a flush, or not read by the next window.
void TestFind::optionsSurviveWindowClosedByEscape()
{
    PrivateHome home;
    {
        TestRegisterContext context;
        TfrmFind first;
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first, WindowTimeoutMs));
        first.chkCase->setChecked(true);
        first.chkPartial->setChecked(true);
        first.rbCurrent->setChecked(true);
        QTest::keyRelease(first.edtFind, Qt::Key_Escape);
        QVERIFY(first.isHidden());
    }
    TestRegisterContext context; // a fresh store reads what the first one synchronised
    TfrmFind second;
    QCOMPARE(shownOptions(second), "case 1, partial 1, beginning 0, current 1");
}

// Catches a window opened on an empty register, a command that reuses the last window, or one
// that is not moved right of the centre.
void TestFind::findCommandOpensNewWindowUnlessEmpty()
{
    PrivateHome home;
    ScriptedInteraction interaction;
    TfrmMain main;
    main.actFind->trigger();
    QVERIFY(main.findChildren<TfrmFind *>().isEmpty());

    addRow(*main.tblRegister, "101", "Acme", "");
    main.actFind->trigger();
    QPointer<TfrmFind> first = frmFind;
    main.actFind->trigger();
    QVERIFY(first && frmFind && first != frmFind);
    QCOMPARE(main.findChildren<TfrmFind *>().size(), 2);
    QVERIFY(first->isVisible() && frmFind->isVisible());
    const QRect screen = frmFind->screen()->availableGeometry();
    QCOMPARE(frmFind->x(), screen.center().x() - frmFind->rect().center().x() + 200);
    QVERIFY(interaction.log.isEmpty());
}

QTEST_MAIN(TestFind)
#include "tst_find.moc"
