// The five reports of the print wizard: their rows, copied from the register table into the
// wizard's own table, and their layout, built on the report engine.
#pragma once

#include <QDate>
#include <QString>

class TMemTable;
class TReport;

// In the order of the wizard's report radio buttons.
enum class TReportKind { TransactionsList, PayeeIncome, PayeeExpense, MemoIncome, MemoExpense };

// "Transactions List Report", "Payee Income Report"...
QString ReportTitle(TReportKind kind);
// The title without "Report": "Transactions List"; it names the report's print jobs.
QString ReportName(TReportKind kind);

// Empties rows (the wizard's tblRegister) and fills it from every register row dated from begin
// to end, both included, walking the register table from its first row and leaving it on its
// last. The transactions list copies each row; a grouped report makes one row per key (payee or
// memo, compared case-sensitively) with the key's single amount as stored or its sum as "#.00",
// and orders the rows by key. As in the balances, a voided check's expense counts as zero, and
// so does an income beside an expense. Returns the grouped report's total as "#.00", or empty
// when no row counts (and always for the transactions list).
QString FillReportRows(TReportKind kind, TMemTable &registerTable, const QDate &begin,
                       const QDate &end, TMemTable &rows);

// What the title band prints besides the report's name.
struct TReportTitleTexts
{
    QString BeginDate; // as the wizard shows it
    QString EndDate;
    QString Caption;   // the main window's caption; its file name is printed
};

// Clears report and builds the report's page on the rows of dataSet: title, column header,
// one band per row and the summary with totalText.
void BuildReport(TReport &report, TReportKind kind, TMemTable &dataSet,
                 const TReportTitleTexts &texts, const QString &totalText);

// The part of a window caption after its last "/"; the whole caption when it has none.
QString FileNameFromCaption(const QString &caption);
