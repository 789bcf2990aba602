// Renders the main window with a small sample register to a PNG file, without a screen:
//   QT_QPA_PLATFORM=offscreen pennyloft_screenshot main-window.png
// It runs under a temporary HOME, so neither the user's settings nor lists are read or written.
#include "register/MemTable.h"
#include "register/Utility.h"
#include "ui/QtInteraction.h"
#include "ui/frmMainu.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {
// One sample row; day counts from 1 within the month, and a zero income or expense means that
// column stays unset.
struct SampleRow
{
    int day;
    const char *payType;
    const char *payee;
    const char *memo;
    double income;
    double expense;
    bool cleared;
};

const SampleRow kSample[] = {
    {1, "", "Acme Tools Ltd", "Salary", 2450.00, 0, true},
    {2, "1001", "City Apartments", "Rent", 0, 1150.00, true},
    {4, "Debit", "Green Grocer", "Groceries", 0, 86.42, true},
    {6, "1002", "Northern Power", "Electricity", 0, 74.10, false},
    {9, "Void 1003", "", "Spoiled check", 0, 0, false},
    {11, "ATM", "Cash", "Pocket money", 0, 60.00, false},
    {15, "1004", "Garage Miller", "Car service", 0, 1320.00, false},
    {18, "", "Tax Office", "Refund", 112.35, 0, false},
};

// Each row is appended, filled and posted before the next one starts, so the rows land in the
// order of kSample.
void FillSampleRegister(TMemTable &table)
{
    const QDate month(2026, 3, 1);
    for (const SampleRow &sample : kSample) {
        table.Append();
        // For example, day 4 gives month.addDays(3), the fourth day of that month.
        table.SetValue(QStringLiteral("Date"), month.addDays(sample.day - 1));
        table.SetValue(QStringLiteral("Pay Type"), QString::fromUtf8(sample.payType));
        table.SetValue(QStringLiteral("Payee"), QString::fromUtf8(sample.payee));
        table.SetValue(QStringLiteral("Memo"), QString::fromUtf8(sample.memo));
        // Only non-zero amounts are stored, so each row carries either income or expense; the void
        // row carries neither.
        if (sample.income != 0)
            table.SetValue(QStringLiteral("Income"), sample.income);
        if (sample.expense != 0)
            table.SetValue(QStringLiteral("Expense"), sample.expense);
        table.SetValue(QStringLiteral("Cleared"), sample.cleared);
        table.Post();
    }
}
} // namespace

int main(int argc, char *argv[])
{
    // HOME is set before QApplication is built, so the program's settings go to a directory
    // removed when main returns.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    // Exactly one argument, the output path, is accepted; anything else exits with code 2.
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: pennyloft_screenshot <file.png>\n";
        return 2;
    }

    QtInteraction interaction;
    Interaction::install(&interaction);
    int result = 0;
    {
        TfrmMain window;
        {
            // Filling the table and GetAmounts both run inside the guard's scope, which closes
            // before the caption is set and the window shown.
            GridUpdateGuard update(window);
            FillSampleRegister(*window.tblRegister);
            GetAmounts();
        }
        RegisterFileName = QStringLiteral("/home/alex/Documents/Household.pnl");
        window.UpdateCaption();
        window.LocateID(3);
        window.show();
        // Pending layout and paint events run first so that grab renders the filled window.
        QApplication::processEvents();
        if (!window.grab().save(arguments.at(1))) {
            QTextStream(stderr) << "cannot write " << arguments.at(1) << '\n';
            result = 1;
        }
    }
    // The interaction is uninstalled after the window is destroyed and before the interaction
    // itself goes out of scope.
    Interaction::install(nullptr);
    return result;
}
