// The checks of a check preview, kept in the wizard's tblCheck: the marked rows of the check
// list with the amount in words and the text of the MICR line added.
#pragma once

#include <QString>

class TMemTable;

// Fills the rest of the amount line after the words.
inline const QString StarFill =
    QStringLiteral("* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *");

// The amount line of a check: the words of the amount (number text in the user's locale), a
// blank, StarFill, a blank and StarFill, cut at 200 characters; empty for a blank amount.
// Throws PennyloftError "Can't express more than 999,999,999 in words" for an amount of a
// billion or more (either sign), and an error naming the text when it is not a number.
QString CheckAmountLine(const QString &expenseText);

// The MICR field: "A" routing "A", a blank, account "C", a blank and the check number, at most
// 40 characters. In the MICR font A draws the transit symbol and C the on-us symbol. Throws
// PennyloftError naming the check when the line prints (routing and account numbers both
// given) and is longer; a line that does not print is cut.
QString MicrFieldText(const QString &routingNumber, const QString &accountNumber, int checkNo);

// Empties checks and appends a check for every row of list whose Print is ticked, walking the
// list in its current order and keeping its current row; then orders checks by CheckNo on its
// first row. Returns false when no row is ticked. A check whose amount line cannot be made
// throws the refusal of CheckAmountLine after "Check <number> to "<payee>": ". On an error the
// checks built so far stay and the list keeps its row.
bool FillCheckTable(TMemTable &list, TMemTable &checks, const QString &routingNumber,
                    const QString &accountNumber);
