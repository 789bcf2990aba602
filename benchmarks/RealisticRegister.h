// Benchmark registers shaped like real ones: the date moves on by 0 to 2 days a row (about a third
// of rows share the day before's date), some 200 payees recur, a third of memos are one-offs,
// amounts have cents, a tenth of rows are cleared, and checks, voided checks, pay-type words and
// incomes are mixed. The same seed always gives the same register.
#pragma once

#include <QString>
#include <QStringList>

class TMemTable;

// The 200 payees the registers use, as a pick list would hold them.
QStringList RealisticPayees();

// Fills the table (expected empty) with rowCount such rows and works out their balances; the
// open register's context must be installed (GetAmounts reaches the table through it).
void FillRealisticRegister(TMemTable &table, int rowCount);

// Writes a register of rowCount such rows to path, protected when password is not empty, through
// the program's own Save. Needs an installed register context, whose table it empties.
void WriteRealisticRegister(const QString &path, int rowCount, const QString &password = {});
