// The five reports: one frame (title, column header, a band per row, summary) and the rows and
// positions in which they differ.
#include "Reports.h"

#include "printing/report/Report.h"
#include "register/MemTable.h"
#include "platform/PennyloftError.h"
#include "register/Utility.h"

namespace {

// What sets one report apart from the others.
struct TReportLayout
{
    QString name; // the title without its last word, "Report"
    QString key;    // grouping field, empty for the transactions list
    QString amount; // summed field, empty for the transactions list
    double dataTop = 0;
    double summaryLineTop = 3;
    bool fileRow = true;
    double endDateTop = 55;
};

const TReportLayout &layoutOf(TReportKind kind)
{
    static const QString payee = QStringLiteral("Payee");
    static const QString memo = QStringLiteral("Memo");
    static const QString income = QStringLiteral("Income");
    static const QString expense = QStringLiteral("Expense");
    static const TReportLayout layouts[] = {
        {QStringLiteral("Transactions List"), {}, {}},
        {QStringLiteral("Payee Income"), payee, income},
        {QStringLiteral("Payee Expense"), payee, expense},
        {QStringLiteral("Memo Income"), memo, income, 2, 2},
        {QStringLiteral("Memo Expense"), memo, expense, 0, 3, false, 65},
    };
    return layouts[static_cast<int>(kind)];
}

QString titleOf(const TReportLayout &layout)
{
    return layout.name + QStringLiteral(" Report");
}

// An amount as the reports carry it: number text, empty when the field has no value.
QString amountText(const TMemTable &table, const QString &field)
{
    return table.IsNull(field) ? QString() : NumberText(table.AsFloat(field));
}

void copyTransaction(const TMemTable &registerTable, TMemTable &rows)
{
    rows.Append();
    rows.SetValue(QStringLiteral("Date"), DateText(registerTable.AsDate(QStringLiteral("Date"))));
    for (const QString &field : {QStringLiteral("Pay Type"), QStringLiteral("Payee"),
                                QStringLiteral("Memo")})
        rows.SetValue(field, registerTable.AsString(field));
    for (const QString &field : {QStringLiteral("Income"), QStringLiteral("Expense"),
                                QStringLiteral("Balance")})
        rows.SetValue(field, amountText(registerTable, field));
    rows.SetValue(QStringLiteral("Cleared"), registerTable.AsBoolean(QStringLiteral("Cleared")));
    rows.Post();
}

// A row adds to a report what it adds to the register's balances: a voided check's expense
// counts as zero, and so does an income beside an expense, which decides.
bool countsAsZero(const TReportLayout &layout, const TMemTable &registerTable)
{
    if (layout.amount == QLatin1String("Expense"))
        return IsVoid(TrimmedView(registerTable.AsString(QStringLiteral("Pay Type"))));
    return !registerTable.IsNull(QStringLiteral("Expense"));
}

// A report's sums are checked like the register's balances: a sum that cannot be held stops
// the report rather than printing a wrong figure.
void addToSum(qint64 &sum, qint64 amount, const QString &what)
{
    if (!AddMoney(sum, amount))
        throw PennyloftError(QStringLiteral("The %1 would be beyond what a report can hold (up to "
                                            "%2 either way).")
                                 .arg(what, FixedToMoneyText(MoneyLimit - 100)));
}

// Adds one transaction to its group; a group of one keeps the amount's own text. The sums are
// worked out before the group's row is touched, so a sum that cannot be held leaves no half-made
// row behind.
void addToGroup(const TReportLayout &layout, const TMemTable &registerTable, TMemTable &rows,
                qint64 &total)
{
    const QString key = registerTable.AsString(layout.key);
    const bool groupExists = rows.Locate(layout.key, key); // exact and case-sensitive
    const bool zero = countsAsZero(layout, registerTable);
    const qint64 amount = zero ? 0 : ToFixed(registerTable.AsFloat(layout.amount));
    const QString sumSoFar = groupExists ? rows.AsString(layout.amount) : QString();
    QString groupText;
    if (sumSoFar.isEmpty()) {
        groupText = zero ? NumberText(0) : amountText(registerTable, layout.amount);
    } else {
        double value = 0;
        ParseNumberText(sumSoFar, value);
        qint64 groupSum = ToFixed(value);
        addToSum(groupSum, amount, QStringLiteral("sum of %1 \"%2\"").arg(layout.key, key));
        groupText = FloatToMoneyText(FromFixed(groupSum));
    }
    qint64 newTotal = total;
    addToSum(newTotal, amount, QStringLiteral("total"));

    if (groupExists)
        rows.Edit();
    else
        rows.Append();
    rows.SetValue(QStringLiteral("Date"), DateText(registerTable.AsDate(QStringLiteral("Date"))));
    rows.SetValue(layout.key, key);
    rows.SetValue(layout.amount, groupText);
    rows.Post();
    total = newTotal;
}

TMemoView *addText(TReportBand *band, const QString &text, const QRectF &bounds, double fontSize,
                   THAlign hAlign, TObjectAlign align = TObjectAlign::None)
{
    TMemoView *memo = band->AddMemo();
    memo->CreateUniqueName();
    memo->Font.Size = fontSize;
    memo->Text = text;
    memo->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    memo->Align = align;
    memo->HAlign = hAlign;
    return memo;
}

TMemoView *addField(TReportBand *band, const QString &field, const QRectF &bounds,
                    THAlign hAlign, TObjectAlign align = TObjectAlign::None)
{
    TMemoView *memo = addText(band, QString(), bounds, 8, hAlign, align);
    memo->DataSet = band->DataSet;
    memo->DataField = field;
    return memo;
}

// The title's dates never lose a character: too long for their box, they shrink to a readable
// size, then take free room beside them.
TMemoView *whole(TMemoView *memo)
{
    memo->Fit = TTextFit::Whole;
    memo->MinFontSize = ReadableFontSize;
    return memo;
}

// Names the row being printed in a message, as "the transaction of 3/2/2026 with "Acme"".
using TRowName = std::function<QString()>;

// Figures (amounts, sums, dates) print whole on the side of their column or not at all: too long
// for it, they shrink to a readable size, then take free room on the side they grow to, where a
// name beside them gives way. Beside another figure, or past the room there is, the report is
// refused with a message naming the row.
TMemoView *figure(TMemoView *memo, const QString &what, const TRowName &row)
{
    memo->Fit = TTextFit::WholeOrFail;
    memo->MinFontSize = ReadableFontSize;
    memo->FitFailure = [what, row](const QString &text) {
        QString subject = QStringLiteral("The %1 %2").arg(what, text);
        if (row)
            subject += QLatin1Char(' ') + row();
        return subject + QStringLiteral(" is too long to print in its column.");
    };
    return memo;
}

TRowName transactionRow(const TMemTable &rows)
{
    return [&rows] {
        const QString payee = rows.AsString(QStringLiteral("Payee"));
        const QString row = QStringLiteral("of the transaction of %1")
                                .arg(rows.AsString(QStringLiteral("Date")));
        return payee.isEmpty() ? row : row + QStringLiteral(" with \"%1\"").arg(payee);
    };
}

void addRule(TReportBand *band, double top)
{
    TLineView *line = band->AddLine();
    line->Top = top;
    line->Align = TObjectAlign::Width;
}

TReportBand *addBand(TReportPage *page, TBandKind kind, double top, double height)
{
    TReportBand *band = page->AddBand(kind);
    band->CreateUniqueName();
    band->Top = top;
    band->Height = height;
    return band;
}

void addTitleBand(TReportPage *page, const TReportLayout &layout, const TReportTitleTexts &texts)
{
    TReportBand *band = addBand(page, TBandKind::ReportTitle, 0, 95);
    const auto row = [band](const QString &caption, const QString &value, double top,
                            double valueWidth) {
        addText(band, caption, {0, top, 70, 15}, 8, THAlign::Right, TObjectAlign::Width);
        return addText(band, value, {100, top, valueWidth, 15}, 8, THAlign::Left,
                       TObjectAlign::Width);
    };
    addText(band, titleOf(layout), {0, 0, 150, 20}, 12, THAlign::Left, TObjectAlign::Width);
    whole(row(QStringLiteral("Begin Date:"), texts.BeginDate, 35, 100));
    whole(row(QStringLiteral("End Date:"), texts.EndDate, layout.endDateTop, 100));
    if (layout.fileRow)
        row(QStringLiteral("File:"), FileNameFromCaption(texts.Caption), 75, 300);
}

// How a column of the transactions list fits text too long for it.
enum class TColumnFit { Name, ShrinkingName, Whole };

struct TListColumn
{
    QString field;
    double left;
    double width;
    THAlign dataAlign;
    TColumnFit fit;
};

void addTransactionColumns(TReportBand *header, TReportBand *data, const TRowName &row)
{
    // A pay type shrinks before it is cut short: it may be a long check number ("Void 123...").
    static const TListColumn columns[] = {
        {QStringLiteral("Date"), 0, 70, THAlign::Center, TColumnFit::Whole},
        {QStringLiteral("Pay Type"), 70, 100, THAlign::Left, TColumnFit::ShrinkingName},
        {QStringLiteral("Payee"), 170, 150, THAlign::Left, TColumnFit::Name},
        {QStringLiteral("Memo"), 380, 150, THAlign::Left, TColumnFit::Name},
        {QStringLiteral("Income"), 530, 65, THAlign::Right, TColumnFit::Whole},
        {QStringLiteral("Expense"), 595, 65, THAlign::Right, TColumnFit::Whole},
        {QStringLiteral("Balance"), 660, 65, THAlign::Right, TColumnFit::Whole},
        {QStringLiteral("Cleared"), 725, 65, THAlign::Center, TColumnFit::Name},
    };
    for (const TListColumn &c : columns)
        addText(header, c.field, {c.left, 0, c.width, 20}, 8, THAlign::Center,
                TObjectAlign::Width);
    for (const TListColumn &c : columns) {
        TMemoView *memo = addField(data, c.field, {c.left, 0, c.width, 25}, c.dataAlign,
                                   TObjectAlign::Width);
        if (c.fit == TColumnFit::Whole)
            figure(memo, c.field.toLower(), row);
        else if (c.fit == TColumnFit::ShrinkingName)
            memo->MinFontSize = ReadableFontSize;
    }
}

void addGroupColumns(const TReportLayout &layout, TReportBand *header, TReportBand *data)
{
    addText(header, layout.key, {0, 0, 100, 20}, 8, THAlign::Left);
    addText(header, layout.amount, {550, 0, 100, 20}, 8, THAlign::Right);
    addField(data, layout.key, {0, layout.dataTop, 300, 25}, THAlign::Left);
    // A column as wide as this holds the largest sum at a readable size.
    figure(addField(data, layout.amount, {550, layout.dataTop, 100, 25}, THAlign::Right),
           layout.amount.toLower(), {});
}

} // namespace

QString ReportName(TReportKind kind)
{
    return layoutOf(kind).name;
}

QString ReportTitle(TReportKind kind)
{
    return titleOf(layoutOf(kind));
}

QString FillReportRows(TReportKind kind, TMemTable &registerTable, const QDate &begin,
                       const QDate &end, TMemTable &rows)
{
    const TReportLayout &layout = layoutOf(kind);
    const bool grouped = !layout.key.isEmpty();
    rows.EmptyDataSet();
    // An order left by an earlier report or check list would change the transactions list:
    // it prints in the order of the walk.
    rows.SetIndexFieldNames(QString());
    qint64 total = 0;
    bool anyCounted = false;
    for (registerTable.First(); !registerTable.Eof(); registerTable.Next()) {
        const QDate date = registerTable.AsDate(QStringLiteral("Date"));
        if (!date.isValid() || date < begin || end < date)
            continue;
        if (!grouped) {
            copyTransaction(registerTable, rows);
        } else if (!TrimText(amountText(registerTable, layout.amount)).isEmpty()) {
            addToGroup(layout, registerTable, rows, total);
            anyCounted = true;
        }
    }
    rows.First();
    if (grouped)
        rows.SetIndexFieldNames(layout.key);
    return anyCounted ? FloatToMoneyText(FromFixed(total)) : QString();
}

void BuildReport(TReport &report, TReportKind kind, TMemTable &dataSet,
                 const TReportTitleTexts &texts, const QString &totalText)
{
    const TReportLayout &layout = layoutOf(kind);
    report.Clear();
    report.AddDataPage();
    TReportPage *page = report.AddPage();
    page->CreateUniqueName();

    addTitleBand(page, layout, texts);
    TReportBand *header = addBand(page, TBandKind::Header, 60, 25);
    addRule(header, 21);
    TReportBand *data = addBand(page, TBandKind::MasterData, 100, 25);
    data->DataSet = &dataSet;
    data->Stretched = true;
    if (layout.key.isEmpty())
        addTransactionColumns(header, data, transactionRow(dataSet));
    else
        addGroupColumns(layout, header, data);

    TReportBand *summary = addBand(page, TBandKind::ReportSummary, 0, 40);
    summary->Stretched = true;
    if (!layout.key.isEmpty()) {
        addText(summary, QStringLiteral("Total: "), {530, 10, 50, 25}, 8, THAlign::Right);
        figure(addText(summary, totalText, {580, 10, 70, 25}, 8, THAlign::Right),
               QStringLiteral("total"), {});
    }
    addRule(summary, layout.summaryLineTop);
}

QString FileNameFromCaption(const QString &caption)
{
    return caption.mid(caption.lastIndexOf(QLatin1Char('/')) + 1);
}
