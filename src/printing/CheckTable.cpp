// Building the check table of a preview.
#include "printing/CheckTable.h"

#include "platform/PennyloftError.h"
#include "printing/NumWords.h"
#include "printing/TableScopes.h"
#include "register/MemTable.h"
#include "register/Utility.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int AmountLineSize = 200;
constexpr int MicrSize = 40;
// The words stop below a billion; the check's own message says so whatever the sign or size,
// instead of an integer-conversion error for amounts past the 32-bit range.
constexpr double WordsLimit = 1e9;

// Digits, the four symbols (A to D) and blanks: all a MICR line can carry.
bool MicrCanPrint(QChar c)
{
    return c.isSpace() || (c >= u'0' && c <= u'9') || (c.toUpper() >= u'A' && c.toUpper() <= u'D');
}

// The amount line of one check of several: a refusal says which check it is.
QString AmountLineOfCheck(const QString &expenseText, int checkNo, const QString &payee)
{
    try {
        return CheckAmountLine(expenseText);
    } catch (const PennyloftError &error) {
        const QString check = payee.isEmpty()
                                  ? QStringLiteral("Check %1").arg(checkNo)
                                  : QStringLiteral("Check %1 to \"%2\"").arg(checkNo).arg(payee);
        throw PennyloftError(check + QStringLiteral(": ") + error.message());
    }
}

} // namespace

QString CheckAmountLine(const QString &expenseText)
{
    if (TrimText(expenseText).isEmpty())
        return {};
    double amount = 0;
    if (!ParseNumberText(expenseText, amount))
        throw PennyloftError(QStringLiteral("'%1' is not a valid amount").arg(expenseText));
    // Amounts carry four decimals.
    if (!std::isfinite(amount) || std::fabs(amount) >= WordsLimit)
        throw PennyloftError(QStringLiteral("Can't express more than 999,999,999 in words"));
    const long double fourDecimals = std::round(static_cast<long double>(amount) * 10000) / 10000;
    const QString words = TheNumWords.EMoney(fourDecimals, false);
    return (words + QLatin1Char(' ') + StarFill + QLatin1Char(' ') + StarFill)
        .left(AmountLineSize);
}

QString MicrFieldText(const QString &routingNumber, const QString &accountNumber, int checkNo)
{
    const QString line = QStringLiteral("A") + routingNumber + QStringLiteral("A ") + accountNumber
                         + QStringLiteral("C ") + QString::number(checkNo);
    // Cut short, or with a character the line cannot carry (a letter, a minus sign) left blank,
    // the line a bank's reader sees would carry another account or check number.
    const bool printed = !routingNumber.isEmpty() && !accountNumber.isEmpty();
    const auto unprintable = std::find_if_not(line.cbegin(), line.cend(), MicrCanPrint);
    if (printed && unprintable != line.cend()) {
        throw PennyloftError(QStringLiteral("The MICR line of check %1 holds \"%2\", which a "
                                            "MICR line cannot print. Check the routing and "
                                            "account numbers.")
                                 .arg(checkNo)
                                 .arg(*unprintable));
    }
    if (printed && line.size() > MicrSize) {
        throw PennyloftError(QStringLiteral("The MICR line of check %1 takes %2 characters; a "
                                            "check holds %3. Check the routing and account "
                                            "numbers.")
                                 .arg(checkNo)
                                 .arg(line.size())
                                 .arg(MicrSize));
    }
    return line.left(MicrSize);
}

bool FillCheckTable(TMemTable &list, TMemTable &checks, const QString &routingNumber,
                    const QString &accountNumber)
{
    checks.EmptyDataSet();
    checks.SetIndexFieldNames(QString());
    bool anyMarked = false;
    {
        HeldControls held(list);
        KeepCurrentRow keep(list);
        for (list.First(); !list.Eof() && !list.IsEmpty(); list.Next()) {
            if (!list.AsBoolean(QStringLiteral("Print")))
                continue;
            anyMarked = true;
            const int checkNo = list.AsInteger(QStringLiteral("CheckNo"));
            const QString expense = list.AsString(QStringLiteral("Expense"));
            // Worked out before the row is begun, so a failure leaves no half-made check.
            const QString amountLine =
                AmountLineOfCheck(expense, checkNo, list.AsString(QStringLiteral("Payee")));
            const QString micr = MicrFieldText(routingNumber, accountNumber, checkNo);
            checks.Append();
            for (const QString &field : {QStringLiteral("Date"), QStringLiteral("Payee"),
                                        QStringLiteral("Memo")})
                checks.SetValue(field, list.AsString(field));
            checks.SetValue(QStringLiteral("CheckNo"), list.Value(QStringLiteral("CheckNo")));
            checks.SetValue(QStringLiteral("Expense"), expense);
            checks.SetValue(QStringLiteral("AmountInWords"), amountLine);
            checks.SetValue(QStringLiteral("MICR"), micr);
            checks.Post();
        }
    }
    if (!anyMarked)
        return false;
    checks.SetIndexFieldNames(QStringLiteral("CheckNo"));
    checks.First();
    return true;
}
