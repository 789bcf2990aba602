// The print wizard's list of candidate checks, kept in the wizard's tblRegister: either a run of
// blank checks with consecutive numbers or the register's transactions paid by check. The user
// ticks Print on the ones to print (CheckListModel.h); the check layouts print those.
#pragma once

#include <QString>

class TMemTable;

// The most blank checks one run may list: far more than anyone prints at once, and few enough
// that a slip of the finger does not make the program fill memory for minutes.
inline constexpr int MaxBlankChecks = 100000;

// Empties list and appends blank checks: as many as the magnitude of numberOfChecks, numbered
// on from the magnitude of startingCheckNo (integer values of the texts, so -5 counts as 5).
// Either value 0 (not a number, empty) leaves the list empty. Only CheckNo is filled. Throws
// PennyloftError, with the list left empty, when the numbers would pass 2147483647 or the run
// is longer than MaxBlankChecks. The list ends ordered by CheckNo on its first row.
void FillBlankCheckList(TMemTable &list, const QString &startingCheckNo,
                        const QString &numberOfChecks);

// Empties list and appends every row of registerTable, walked in its current order, whose pay
// type has a non-zero integer value: the date as text, the check number, payee, memo and the
// expense as number text (empty without one). Incomes, voided checks, pay-type words and 0 are
// skipped. registerTable's current row is current again afterwards. The list ends ordered by
// CheckNo on its first row.
void FillRegisterCheckList(TMemTable &list, TMemTable &registerTable);

// Ticks (or clears) Print on every row of list; the current row stays current.
void SetAllPrint(TMemTable &list, bool print);
