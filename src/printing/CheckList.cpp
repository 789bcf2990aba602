// Building the check list and marking its rows.
#include "printing/CheckList.h"

#include "platform/PennyloftError.h"
#include "printing/TableScopes.h"
#include "register/MemTable.h"
#include "register/Utility.h"

#include <cstdlib>
#include <limits>

namespace {

// The one field name both fills and orders the list, so the order orderByCheckNumber sets is on
// the very numbers just written.
const QString CheckNoField = QStringLiteral("CheckNo");

// Each fill that returns normally ends here, even with the list left empty, so the list comes back
// ordered by check number with its first row current.
void orderByCheckNumber(TMemTable &list)
{
    list.SetIndexFieldNames(CheckNoField);
    list.First();
}

// A null Expense becomes empty text rather than the text of 0, and CheckAmountLine treats empty
// text as a blank amount.
QString expenseText(const TMemTable &registerTable)
{
    const QString expense = QStringLiteral("Expense");
    return registerTable.IsNull(expense) ? QString() : NumberText(registerTable.AsFloat(expense));
}

} // namespace

void FillBlankCheckList(TMemTable &list, const QString &startingCheckNo,
                        const QString &numberOfChecks)
{
    TableUpdate update(list);
    list.EmptyDataSet();
    // Magnitudes of the typed values: "-5" counts as 5, and text that is no number gives 0.
    const qint64 first = std::llabs(IntegerValue(startingCheckNo));
    const qint64 count = std::llabs(IntegerValue(numberOfChecks));
    if (first != 0 && count != 0) {
        if (count > MaxBlankChecks) {
            throw PennyloftError(QStringLiteral("A run of blank checks can hold at most %1 "
                                                "checks.")
                                     .arg(MaxBlankChecks));
        }
        // Both limits are tested before the first Append, so a throw leaves the list emptied; the
        // sum is taken in 64 bits so it cannot wrap. Example: starting at 2147483600 with 100
        // checks would end at 2147483699, past the limit, and throws.
        constexpr qint64 largest = std::numeric_limits<qint32>::max();
        if (first + count - 1 > largest) {
            throw PennyloftError(QStringLiteral("The blank checks would be numbered past %1. "
                                                "Choose a lower starting check number or fewer "
                                                "checks.")
                                     .arg(largest));
        }
        const int checkNo = list.FieldIndex(CheckNoField);
        for (qint64 number = first; number < first + count; ++number) {
            list.Append();
            // Within int range by the test above.
            list.SetValue(checkNo, int(number));
            list.Post();
        }
    }
    orderByCheckNumber(list);
}

void FillRegisterCheckList(TMemTable &list, TMemTable &registerTable)
{
    TableUpdate update(list);
    list.EmptyDataSet();
    {
        // The inner block closes before the list is ordered, so the register's current row is back
        // in place first.
        HeldControls held(registerTable);
        KeepCurrentRow keep(registerTable);
        for (registerTable.First(); !registerTable.Eof() && !registerTable.IsEmpty();
             registerTable.Next()) {
            // The check number is the pay type read as an integer: "1042" gives 1042, while words
            // and 0 give 0 and the row is skipped.
            const int checkNo = IntegerValue(registerTable.AsString(QStringLiteral("Pay Type")));
            if (checkNo == 0)
                continue;
            list.Append();
            list.SetValue(QStringLiteral("Date"),
                          DateText(registerTable.AsDate(QStringLiteral("Date"))));
            list.SetValue(CheckNoField, checkNo);
            list.SetValue(QStringLiteral("Payee"), registerTable.AsString(QStringLiteral("Payee")));
            list.SetValue(QStringLiteral("Memo"), registerTable.AsString(QStringLiteral("Memo")));
            list.SetValue(QStringLiteral("Expense"), expenseText(registerTable));
            list.Post();
        }
    }
    orderByCheckNumber(list);
}

void SetAllPrint(TMemTable &list, bool print)
{
    TableUpdate update(list);
    KeepCurrentRow keep(list);
    const QString printField = QStringLiteral("Print");
    // The IsEmpty test keeps the walk from running at all on an empty list.
    for (list.First(); !list.Eof() && !list.IsEmpty(); list.Next()) {
        list.Edit();
        list.SetValue(printField, print);
        list.Post();
    }
}
