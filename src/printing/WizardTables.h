// The print wizard's own memory tables: the report rows or check list (the wizard's tblRegister)
// and the checks of a check preview (tblCheck). Every value in them is text apart from ID,
// CheckNo, Cleared and Print.
#pragma once

#include <QObject>

class TMemTable;

// ID, Date, Pay Type, CheckNo, Payee, Memo, Income, Expense, Balance, Cleared, Print.
TMemTable *CreateWizardRegisterTable(QObject *parent = nullptr);
// The same fields with AmountInWords (200) and MICR (40) between Cleared and Print.
TMemTable *CreateCheckTable(QObject *parent = nullptr);
