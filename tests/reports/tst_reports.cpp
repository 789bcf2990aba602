// The five reports: their rows for a small register and date range, read back from the prepared
// pages, and one report written to PDF and read back as text.
#include "printing/Reports.h"
#include "printing/WizardTables.h"
#include "printing/report/Report.h"
#include "register/MemTable.h"
#include "platform/PennyloftError.h"
#include "register/Utility.h"

#include "DrawnText.h"
#include "PdfText.h"
#include "Prerequisites.h"
#include "TestRegisterContext.h"

#include <QGuiApplication>
#include <QtTest>
#include <memory>

namespace {

const QDate March1(2026, 3, 1);
const QDate March5(2026, 3, 5);

struct Transaction
{
    QDate date;
    QString payType;
    QString payee;
    QString memo;
    QVariant income;
    QVariant expense;
    bool cleared = false;
};

// Incomes and expenses inside March 1 to 5, and one of each just outside.
const QList<Transaction> Fixture{
    {QDate(2026, 2, 28), {}, "Alice", "Gift", 1000.0, {}},
    {March1, {}, "Alice", "Gift", 12.5, {}, true},
    {QDate(2026, 3, 2), {}, "Bob", "Pay", 10.0, {}},
    {QDate(2026, 3, 3), {}, "Bob", "Pay", 2.5, {}},
    {QDate(2026, 3, 4), "101", "bob", "food", {}, 40.0},
    {March5, "ATM", "Bob", "Food", {}, 5.0},
    {QDate(2026, 3, 6), "102", "Alice", "Gift", {}, 7.0},
};

std::unique_ptr<TMemTable> registerOf(const QList<Transaction> &transactions)
{
    std::unique_ptr<TMemTable> table(CreateRegisterTable());
    double balance = 0;
    for (const Transaction &t : transactions) {
        balance += t.income.toDouble() - t.expense.toDouble();
        table->Append();
        table->SetValue("Date", t.date);
        table->SetValue("Pay Type", t.payType);
        table->SetValue("Payee", t.payee);
        table->SetValue("Memo", t.memo);
        table->SetValue("Income", t.income);
        table->SetValue("Expense", t.expense);
        table->SetValue("Balance", balance);
        table->SetValue("Cleared", t.cleared);
        table->Post();
    }
    table->First();
    return table;
}

// Puts balances as the register works them out, where the test's own sums would differ (a
// voided check) or lose cents (amounts near the register's limit).
void setBalances(TMemTable &table, const QList<std::pair<QString, double>> &balances)
{
    for (const auto &[payee, balance] : balances) {
        table.Locate("Payee", payee);
        table.Edit();
        table.SetValue("Balance", balance);
        table.Post();
    }
}

// One entry per printed band of this kind: the texts inside it, left to right, joined by "|".
QStringList bandTexts(const TPreparedReport &prepared, TBandKind kind)
{
    QStringList result;
    for (const TPreparedPage &page : prepared.Pages) {
        for (const TPreparedBand &band : page.Bands) {
            if (band.Kind != kind)
                continue;
            QList<TPreparedObject> inside;
            for (const TPreparedObject &object : page.Objects) {
                const double top = object.Bounds.top();
                if (object.Kind == TPreparedKind::Text && top >= band.Bounds.top()
                    && top < band.Bounds.bottom())
                    inside.append(object);
            }
            std::stable_sort(inside.begin(), inside.end(), [](const auto &a, const auto &b) {
                return a.Bounds.left() < b.Bounds.left();
            });
            QStringList texts;
            for (const TPreparedObject &object : std::as_const(inside))
                texts.append(object.Text);
            result.append(texts.join('|'));
        }
    }
    return result;
}

const TPreparedObject *findText(const TPreparedReport &prepared, const QString &text)
{
    for (const TPreparedPage &page : prepared.Pages)
        for (const TPreparedObject &object : page.Objects)
            if (object.Kind == TPreparedKind::Text && object.Text == text)
                return &object;
    return nullptr;
}

const QString HomeCaption = QStringLiteral("Pennyloft - /Users/a/Documents/home.pnl");

// Fills the rows and builds and prepares the report, as Finish does.
struct RunReport
{
    std::unique_ptr<TMemTable> rows{CreateWizardRegisterTable()};
    TReport report;
    QString total;

    void run(TReportKind kind, TMemTable &registerTable, QDate begin, QDate end)
    {
        total = FillReportRows(kind, registerTable, begin, end, *rows);
        BuildReport(report, kind, *rows, {DateText(begin), DateText(end), HomeCaption}, total);
        report.PrepareReport();
    }
    const TPreparedReport &prepared() const { return report.PreparedPages(); }
};

} // namespace

Q_DECLARE_METATYPE(QList<Transaction>)

class tst_Reports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void transactionsList();
    void groupedReports_data();
    void groupedReports();
    void rowsCountAsInTheBalances_data();
    void rowsCountAsInTheBalances();
    void sumsBeyondRangeStopTheReport_data();
    void sumsBeyondRangeStopTheReport();
    void emptyRange_data();
    void emptyRange();
    void titleBand_data();
    void titleBand();
    void userTextIsNotMarkup();
    void amountsPrintWhole_data();
    void amountsPrintWhole();
    void largeAmountsToTheCent_data();
    void largeAmountsToTheCent();
    void figuresKeepToTheirColumns_data();
    void figuresKeepToTheirColumns();
    void figureBesideFigureRefusesTheList();
    void pdfText();
    void pdfShowsWhatThePageShows();
};

// Catches a wrong range test (ends excluded), wrong column order or positions, amounts in the
// screen's "#.00" form, and a list that keeps the key order an earlier grouped report set.
void tst_Reports::transactionsList()
{
    auto registerTable = registerOf(Fixture);
    RunReport r;
    r.run(TReportKind::PayeeExpense, *registerTable, March1, March5);
    r.run(TReportKind::TransactionsList, *registerTable, March1, March5);

    QCOMPARE(bandTexts(r.prepared(), TBandKind::Header),
             QStringList{"Date|Pay Type|Payee|Memo|Income|Expense|Balance|Cleared"});
    const QStringList rows = bandTexts(r.prepared(), TBandKind::MasterData);
    const QStringList expected{
        DateText(March1) + "||Alice|Gift|12.5||1012.5|True",
        "3/2/2026||Bob|Pay|10||1022.5|False",
        "3/3/2026||Bob|Pay|2.5||1025|False",
        "3/4/2026|101|bob|food||40|985|False",
        "3/5/2026|ATM|Bob|Food||5|980|False",
    };
    QCOMPARE(rows, expected);
    QCOMPARE(bandTexts(r.prepared(), TBandKind::ReportSummary), QStringList{""});
    QVERIFY(r.total.isEmpty());

    // Column lefts within the band: the Memo column starts 60 units after Payee ends.
    const TPreparedPage &page = r.prepared().Pages.first();
    QList<double> lefts;
    for (const TPreparedObject &object : page.Objects)
        if (object.Name.startsWith("Memo") && object.Text == "Bob")
            lefts.append(object.Bounds.left() - page.Bands.first().Bounds.left());
    QCOMPARE(lefts.value(0), 170.0);
    QCOMPARE(findText(r.prepared(), "Pay")->Bounds.left() - page.Bands.first().Bounds.left(),
             380.0);
    // The walk leaves the register on its last row.
    QCOMPARE(registerTable->RecNo(), registerTable->RecordCount());
}

void tst_Reports::groupedReports_data()
{
    QTest::addColumn<TReportKind>("kind");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");

    // One transaction keeps its plain text, several show their sum; case splits groups.
    QTest::newRow("payee income") << TReportKind::PayeeIncome
                                  << QStringList{"Alice|12.5", "Bob|12.50"} << "25.00";
    QTest::newRow("payee expense") << TReportKind::PayeeExpense
                                   << QStringList{"Bob|5", "bob|40"} << "45.00";
    QTest::newRow("memo income") << TReportKind::MemoIncome
                                 << QStringList{"Gift|12.5", "Pay|12.50"} << "25.00";
    QTest::newRow("memo expense") << TReportKind::MemoExpense
                                  << QStringList{"Food|5", "food|40"} << "45.00";
}

// Catches groups merged across letter case, the other kind's rows counted, sums not in "#.00",
// rows out of key order and a total that misses rows.
void tst_Reports::groupedReports()
{
    QFETCH(TReportKind, kind);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);

    auto registerTable = registerOf(Fixture);
    RunReport r;
    r.run(kind, *registerTable, March1, March5);
    QCOMPARE(bandTexts(r.prepared(), TBandKind::MasterData), rows);
    QCOMPARE(bandTexts(r.prepared(), TBandKind::ReportSummary), QStringList{"Total: |" + total});
    const bool payee = kind == TReportKind::PayeeIncome || kind == TReportKind::PayeeExpense;
    const bool income = kind == TReportKind::PayeeIncome || kind == TReportKind::MemoIncome;
    QCOMPARE(bandTexts(r.prepared(), TBandKind::Header),
             QStringList{QString(payee ? "Payee" : "Memo") + '|'
                         + (income ? "Income" : "Expense")});
}

void tst_Reports::rowsCountAsInTheBalances_data()
{
    QTest::addColumn<TReportKind>("kind");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");
    QTest::newRow("payee expense") << TReportKind::PayeeExpense
                                   << QStringList{"Bob|5.00", "Carol|0", "Dan|20"} << "25.00";
    QTest::newRow("memo expense") << TReportKind::MemoExpense
                                  << QStringList{"Food|5.00", "Pay|20", "Rent|0"} << "25.00";
    QTest::newRow("payee income") << TReportKind::PayeeIncome << QStringList{"Bob|8", "Dan|0"}
                                  << "8.00";
    QTest::newRow("memo income") << TReportKind::MemoIncome << QStringList{"Pay|8.00"} << "8.00";
}

// Catches a voided check's stored expense, or an income stored beside an expense, added to its
// group and the total, while the register's balances count it as zero (the void test trims the
// pay type, as the actual balance does; an expense decides over an income).
void tst_Reports::rowsCountAsInTheBalances()
{
    QFETCH(TReportKind, kind);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    auto registerTable = registerOf({
        {March1, "Void 103", "Bob", "Food", {}, 30.0},
        {March1, "ATM", "Bob", "Food", {}, 5.0},
        {March1, " Void 104", "Carol", "Rent", {}, 700.0},
        {March1, {}, "Dan", "Pay", 50.0, 20.0},
        {March1, {}, "Bob", "Pay", 8.0, {}},
    });
    RunReport r;
    r.run(kind, *registerTable, March1, March1);
    QCOMPARE(bandTexts(r.prepared(), TBandKind::MasterData), rows);
    QCOMPARE(bandTexts(r.prepared(), TBandKind::ReportSummary), QStringList{"Total: |" + total});
}

void tst_Reports::sumsBeyondRangeStopTheReport_data()
{
    QTest::addColumn<QStringList>("payees");
    QTest::addColumn<QList<double>>("incomes");
    QTest::addColumn<QString>("error");
    QTest::newRow("group sum") << QStringList{"Ann", "Ann"} << QList<double>{6e12, 5e12}
                               << "sum of Payee \"Ann\"";
    QTest::newRow("total") << QStringList{"Ann", "Bob"} << QList<double>{6e12, 5e12} << "total";
    QTest::newRow("largest fits") << QStringList{"Ann", "Ann"}
                                  << QList<double>{9999999999999.0, 0.99} << "";
}

// Catches a report sum that wraps or rounds: the largest sum a register holds prints to the
// cent, one beyond it stops the report with a message.
void tst_Reports::sumsBeyondRangeStopTheReport()
{
    QFETCH(QStringList, payees);
    QFETCH(QList<double>, incomes);
    QFETCH(QString, error);
    QList<Transaction> transactions;
    for (int i = 0; i < incomes.size(); ++i)
        transactions.append({March1, {}, payees[i], "Pay", incomes[i], {}});
    auto registerTable = registerOf(transactions);
    RunReport r;
    if (error.isEmpty()) {
        r.run(TReportKind::PayeeIncome, *registerTable, March1, March1);
        QCOMPARE(r.total, "9999999999999.99");
        return;
    }
    try {
        r.run(TReportKind::PayeeIncome, *registerTable, March1, March1);
        QFAIL("the report was prepared");
    } catch (const PennyloftError &e) {
        QVERIFY2(e.message().contains(error), qPrintable(e.message()));
    }
    QCOMPARE(r.rows->GetState(), TMemTable::State::Browse); // no half-made group row
}

void tst_Reports::emptyRange_data()
{
    QTest::addColumn<TReportKind>("kind");
    QTest::addColumn<QDate>("begin");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("summary");
    QTest::newRow("list, no dates") << TReportKind::TransactionsList << QDate(2025, 1, 1)
                                    << QDate(2025, 1, 2) << "";
    QTest::newRow("grouped, begin after end") << TReportKind::PayeeIncome << March5 << March1
                                              << "Total: |";
    // Only expenses fall on March 4: the income report finds nothing to sum.
    QTest::newRow("grouped, other kind only") << TReportKind::PayeeIncome << QDate(2026, 3, 4)
                                              << QDate(2026, 3, 4) << "Total: |";
}

// Catches rows that leak from a reversed or empty range and a total of "0" or ".00" where
// nothing was summed; the frame (title, column titles, summary) still prints.
void tst_Reports::emptyRange()
{
    QFETCH(TReportKind, kind);
    QFETCH(QDate, begin);
    QFETCH(QDate, end);
    QFETCH(QString, summary);

    auto registerTable = registerOf(Fixture);
    RunReport r;
    r.run(kind, *registerTable, begin, end);
    QVERIFY(bandTexts(r.prepared(), TBandKind::MasterData).isEmpty());
    QCOMPARE(bandTexts(r.prepared(), TBandKind::ReportSummary), QStringList{summary});
    QCOMPARE(bandTexts(r.prepared(), TBandKind::ReportTitle).size(), 1);
    QCOMPARE(bandTexts(r.prepared(), TBandKind::Header).size(), 1);
}

void tst_Reports::titleBand_data()
{
    QTest::addColumn<TReportKind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("endDateBelowBegin");

    const QString untitled = QStringLiteral("Pennyloft - Untitled");
    QTest::newRow("list") << TReportKind::TransactionsList << HomeCaption
                          << "Transactions List Report|home.pnl" << 20.0;
    QTest::newRow("untitled") << TReportKind::PayeeIncome << untitled
                              << "Payee Income Report|" + untitled << 20.0;
    QTest::newRow("payee expense") << TReportKind::PayeeExpense << HomeCaption
                                   << "Payee Expense Report|home.pnl" << 20.0;
    QTest::newRow("memo income") << TReportKind::MemoIncome << HomeCaption
                                 << "Memo Income Report|home.pnl" << 20.0;
    // The memo expense report prints no file and its end date lower.
    QTest::newRow("memo expense") << TReportKind::MemoExpense << HomeCaption
                                  << "Memo Expense Report|" << 30.0;
}

// Catches a wrong title, a file name not cut at the last "/", and the memo expense report's
// differences lost.
void tst_Reports::titleBand()
{
    QFETCH(TReportKind, kind);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(double, endDateBelowBegin);

    auto registerTable = registerOf(Fixture);
    auto rows = std::unique_ptr<TMemTable>(CreateWizardRegisterTable());
    TReport report;
    const QString total = FillReportRows(kind, *registerTable, March1, March5, *rows);
    BuildReport(report, kind, *rows, {"3/1/2026", "3/5/2026", caption}, total);
    report.PrepareReport();

    QCOMPARE(ReportTitle(kind), title.section('|', 0, 0));
    const TPreparedReport &prepared = report.PreparedPages();
    QVERIFY(findText(prepared, title.section('|', 0, 0)));
    const QString file = title.section('|', 1);
    QCOMPARE(findText(prepared, "File:") != nullptr, !file.isEmpty());
    if (!file.isEmpty())
        QCOMPARE(findText(prepared, "File:")->Bounds.top(),
                 findText(prepared, file)->Bounds.top());
    const double beginTop = findText(prepared, "Begin Date:")->Bounds.top();
    QCOMPARE(findText(prepared, "End Date:")->Bounds.top() - beginTop, endDateBelowBegin);
    QCOMPARE(findText(prepared, "3/5/2026")->Bounds.top() - beginTop, endDateBelowBegin);
}

// Catches text from the register read as markup: it prints as typed, in the plain style.
void tst_Reports::userTextIsNotMarkup()
{
    auto registerTable = registerOf({{March1, {}, "<b>Ann</b> &amp; co", "<i>x", 3.0, {}}});
    RunReport r;
    r.run(TReportKind::PayeeIncome, *registerTable, March1, March1);
    QCOMPARE(bandTexts(r.prepared(), TBandKind::MasterData), QStringList{"<b>Ann</b> &amp; co|3"});
    const TPreparedObject *payee = findText(r.prepared(), "<b>Ann</b> &amp; co");
    QVERIFY(payee);
    QCOMPARE(payee->Runs.size(), 1);
    QVERIFY(!payee->Runs.first().Bold);
}

void tst_Reports::amountsPrintWhole_data()
{
    QTest::addColumn<TReportKind>("kind");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");
    QTest::newRow("list") << TReportKind::TransactionsList
                          << QStringList{
                                 "3/1/2026||Alice|Gift|3864.85||3864.85|False",
                                 "3/2/2026|1234567|Bob|Tools||123456789.99|-123452925.14|False",
                                 "3/3/2026|Void 2147483647|Carol|Rent||5|-123452925.14|False",
                                 "3/4/2026||Dan|Sale|999999999999.99||999876547074.85|False",
                                 "3/5/2026|2147483647|Eve|Loss||999999999999.99|-123452925.14|"
                                 "False"}
                          << "";
    QTest::newRow("payee income") << TReportKind::PayeeIncome
                                  << QStringList{"Alice|3864.85", "Dan|999999999999.99"}
                                  << "1000000003864.84";
    QTest::newRow("payee expense") << TReportKind::PayeeExpense
                                   << QStringList{"Bob|123456789.99", "Carol|0",
                                                  "Eve|999999999999.99"}
                                   << "1000123456789.98";
    QTest::newRow("memo expense") << TReportKind::MemoExpense
                                  << QStringList{"Loss|999999999999.99", "Rent|0",
                                                 "Tools|123456789.99"}
                                  << "1000123456789.98";
}

// Catches amounts, balances, totals and long check numbers that lose leading digits or their
// sign at their column's edge, or print over the next column.
void tst_Reports::amountsPrintWhole()
{
    QFETCH(TReportKind, kind);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    auto registerTable = registerOf({
        {March1, {}, "Alice", "Gift", 3864.85, {}},
        {QDate(2026, 3, 2), "1234567", "Bob", "Tools", {}, 123456789.99},
        {QDate(2026, 3, 3), "Void 2147483647", "Carol", "Rent", {}, 5.0},
        {QDate(2026, 3, 4), {}, "Dan", "Sale", 999999999999.99, {}},
        {March5, "2147483647", "Eve", "Loss", {}, 999999999999.99},
    });
    // The voided check counts as zero.
    setBalances(*registerTable, {{"Carol", -123452925.14},
                                 {"Dan", 999876547074.85},
                                 {"Eve", -123452925.14}});
    RunReport r;
    r.run(kind, *registerTable, March1, March5);
    QCOMPARE(bandTexts(r.prepared(), TBandKind::MasterData), rows);
    if (!total.isEmpty())
        QCOMPARE(bandTexts(r.prepared(), TBandKind::ReportSummary), QStringList{"Total: |" + total});
    for (const TPreparedPage &page : r.prepared().Pages) {
        VERIFY_TEXT_FITS(page);
        for (const TPreparedObject &object : page.Objects)
            QVERIFY2(object.Font.Size >= ReadableFontSize, qPrintable(object.Text));
    }
}

void tst_Reports::largeAmountsToTheCent_data()
{
    QTest::addColumn<TReportKind>("kind");
    QTest::addColumn<QList<Transaction>>("transactions");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");

    const QList<Transaction> fourRows{
        {March1, {}, "Big Income", {}, 9999999999999.99, {}},
        {QDate(2026, 3, 2), "1001", "Big Expense", {}, {}, 9999999999987.5},
        {QDate(2026, 3, 3), {}, "Income B", {}, 950000000000.01, {}},
        {QDate(2026, 3, 4), "1002", "Expense B", {}, {}, 950000000000.0}};
    QTest::newRow("list") << TReportKind::TransactionsList << fourRows
                          << QStringList{
                                 "3/1/2026||Big Income||9999999999999.99||9999999999999.99|False",
                                 "3/2/2026|1001|Big Expense|||9999999999987.5|12.49|False",
                                 "3/3/2026||Income B||950000000000.01||950000000012.5|False",
                                 "3/4/2026|1002|Expense B|||950000000000|12.5|False"}
                          << "";
    // Incomes stored negative take the group and the total across zero and back, four times.
    QList<Transaction> swings;
    for (int i = 0; i < 4; ++i) {
        swings.append({March1, {}, "Ann", {}, 9999999999987.5, {}});
        swings.append({March1, {}, "Ann", {}, -9999999999987.54, {}});
    }
    swings.append({March1, {}, "Bob", {}, 950000000000.01, {}});
    QTest::newRow("sums across zero") << TReportKind::PayeeIncome << swings
                                      << QStringList{"Ann|-.16", "Bob|950000000000.01"}
                                      << "949999999999.85";
}

// Catches balances and sums printed with digits beyond the cents, or a cent off, once amounts
// pass about 4.5 * 10^11: the register's own balances print as exact decimal arithmetic gives.
void tst_Reports::largeAmountsToTheCent()
{
    QFETCH(TReportKind, kind);
    QFETCH(QList<Transaction>, transactions);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    TestRegisterContext context;
    for (const Transaction &t : transactions)
        context.appendRow({{"Date", t.date}, {"Pay Type", t.payType}, {"Payee", t.payee},
                           {"Income", t.income}, {"Expense", t.expense}});
    GetAmounts();
    RunReport r;
    r.run(kind, context.Table(), March1, March5);
    QCOMPARE(bandTexts(r.prepared(), TBandKind::MasterData), rows);
    QCOMPARE(r.total, total);
}

void tst_Reports::figuresKeepToTheirColumns_data()
{
    QTest::addColumn<TReportKind>("kind");
    QTest::newRow("list") << TReportKind::TransactionsList;
    QTest::newRow("payee income") << TReportKind::PayeeIncome;
    QTest::newRow("payee expense") << TReportKind::PayeeExpense;
    QTest::newRow("memo income") << TReportKind::MemoIncome;
    QTest::newRow("memo expense") << TReportKind::MemoExpense;
}

// Catches a figure too wide for its column that runs on past the column's right edge (pushed
// there by a long memo, or beside the "Total: " caption), loses a character, or is drawn closer
// than a blank to the text beside it; and a caption cut short where moving over would do.
void tst_Reports::figuresKeepToTheirColumns()
{
    QFETCH(TReportKind, kind);
    const QString memo = "Quarterly estimated tax payment for the federal and state returns";
    auto registerTable = registerOf({
        {March1, {}, "Alice", memo, 9999999999999.99, {}},
        {QDate(2026, 3, 2), "1001", "Bob", memo, {}, 9999999999987.49},
        {QDate(2026, 3, 3), "1002", "Carol", "Gift", {}, 12.5},
    });
    setBalances(*registerTable, {{"Alice", 9999999999999.99}, {"Bob", 12.5}, {"Carol", 0}});
    RunReport r;
    r.run(kind, *registerTable, March1, March5);

    const QRegularExpression number("^-?[0-9]*\\.?[0-9]+$");
    QStringList figures;
    for (const TPreparedPage &page : r.prepared().Pages) {
        VERIFY_TEXT_FITS(page);
        for (const TPreparedObject &object : page.Objects) {
            if (object.HAlign != THAlign::Right || !number.match(object.Text).hasMatch())
                continue;
            figures.append(object.Text);
            QCOMPARE(object.TextBox.right(), object.Bounds.right());
            QVERIFY2(object.Font.Size >= ReadableFontSize, qPrintable(object.Text));
        }
    }
    QVERIFY2(figures.contains("9999999999999.99"), qPrintable(figures.join(' ')));
    if (kind == TReportKind::TransactionsList) {
        QVERIFY(figures.contains("9999999999987.49"));
        // The memo beside the largest income gives it the room it needs.
        const QStringList memos = bandTexts(r.prepared(), TBandKind::MasterData);
        QVERIFY2(memos.first().section('|', 3, 3).endsWith(u'\u2026'), qPrintable(memos.first()));
    } else {
        QVERIFY(findText(r.prepared(), "Total: "));
    }
}

// Catches a balance run on to the right of its column against the expense beside it (printing
// as "1 9999999999998.99"), shrunk below a readable size, or refused without naming the row.
void tst_Reports::figureBesideFigureRefusesTheList()
{
    auto registerTable = registerOf({
        {March1, {}, "Alice", "Gift", 9999999999999.99, {}},
        {QDate(2026, 3, 2), "1001", "Big Expense", "Tools", {}, 1.0},
    });
    setBalances(*registerTable, {{"Alice", 9999999999999.99}, {"Big Expense", 9999999999998.99}});
    RunReport r;
    try {
        r.run(TReportKind::TransactionsList, *registerTable, March1, March5);
        QFAIL("the report was prepared");
    } catch (const PennyloftError &e) {
        QCOMPARE(e.message(), "The balance 9999999999998.99 of the transaction of 3/2/2026 with "
                              "\"Big Expense\" is too long to print in its column.");
    }
}

// Catches a report whose rows or totals do not reach the PDF file as text.
void tst_Reports::pdfText()
{
    REQUIRE_TOOL("pdftotext");

    auto registerTable = registerOf(Fixture);
    RunReport r;
    r.run(TReportKind::PayeeIncome, *registerTable, March1, March5);
    const QString text = ExportedPdfText(r.prepared(), true);
    for (const char *expected : {"Payee Income Report", "home.pnl", "Alice", "12.5", "Bob",
                                 "12.50", "Total:", "25.00"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
}

// Catches an exported report that loses digits or signs, or whose text says more than its page
// shows: a payee shortened on the page keeps its ellipsis, not its whole name, in the PDF.
void tst_Reports::pdfShowsWhatThePageShows()
{
    REQUIRE_TOOL("pdftotext");
    const QString payee = QStringLiteral("Springfield Hardware, Garden and Household Supplies "
                                         "Incorporated of Greater Illinois and Wisconsin");
    auto registerTable = registerOf({
        {March1, {}, "Alice", "Gift", 3864.85, {}},
        {QDate(2026, 3, 2), "1234567", payee, "Tools", {}, 123456789.99},
    });
    RunReport r;
    r.run(TReportKind::TransactionsList, *registerTable, March1, March5);
    const TPreparedObject *shortened = nullptr;
    for (const TPreparedObject &object : r.prepared().Pages[0].Objects) {
        if (object.Text.startsWith("Springfield"))
            shortened = &object;
    }
    QVERIFY(shortened && shortened->Text.endsWith(u'\u2026'));
    const QString text = ExportedPdfText(r.prepared());
    for (const QString &expected : {QString("123456789.99"), QString("-123452925.14"),
                                    QString("1234567"), shortened->Text})
        QVERIFY2(text.contains(expected), qPrintable(expected + " in: " + text));
    QVERIFY(!text.contains("Wisconsin"));
}

// Painting the PDF needs fonts, so a GUI application even though no window opens.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    tst_Reports test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_reports.moc"
